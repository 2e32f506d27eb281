#include "platform/NumberText.h"
#include "platform/RtlErrors.h"
#include <cmath>
#include <clocale>
#include <cstring>
#include <limits>
#include <locale.h>

namespace rtl {

TFormatSettings FormatSettings;

namespace {

// Powers of ten that a long double holds exactly (5^27 < 2^64).
constexpr int kExactPow = 27;
struct PowTable {
    long double p[kExactPow + 1];
    constexpr PowTable() : p{}
    {
        long double v = 1.0L;
        for (int i = 0; i <= kExactPow; ++i) {
            p[i] = v;
            v *= 10.0L;
        }
    }
};
constexpr PowTable kPow;

constexpr uint64_t kE14 = 100000000000000ULL;
constexpr uint64_t kE15 = 1000000000000000ULL;

// a * 10^k with k possibly outside the exact range, in at most two steps so
// that large scales of tiny or huge values neither overflow nor underflow.
long double scale10(long double a, int k)
{
    if (k >= -kExactPow && k <= kExactPow)
        return k >= 0 ? a * kPow.p[k] : a / kPow.p[-k];
    const int half = k / 2;
    return scale10(scale10(a, half), k - half);
}

// llrintl in the default rounding mode (nearest, ties to even), inline: the
// x87 store that the library routine makes, without the call.
inline long long roundToInteger(long double v)
{
    long long r;
    asm("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// floor(x * log10(2)) for every binary exponent of the extended format
// (checked over that range by the unit tests).
inline int decimalEstimate(int x)
{
    return int((int64_t(x) * 1292913986LL) >> 32);
}

// The reference form: the estimate from the binary exponent, corrected by
// the loop when it is one off. Extreme exponents scale in two steps.
void digits15Loop(long double a, int e, uint64_t& m, int& eOut)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const long long r = roundToInteger(scale10(a, 14 - e));
        if (r >= static_cast<long long>(kE15)) {
            ++e;
            continue;
        }
        if (r < static_cast<long long>(kE14)) {
            --e;
            continue;
        }
        m = uint64_t(r);
        eOut = e;
        return;
    }
    m = kE14;
    eOut = e;
}

// 5^k for k = 0 .. kExactPow (all below 2^63).
struct FivePowers {
    uint64_t p[kExactPow + 1];
    constexpr FivePowers() : p{}
    {
        uint64_t v = 1;
        for (int i = 0; i <= kExactPow; ++i) {
            p[i] = v;
            v *= 5;
        }
    }
};
constexpr FivePowers kFive;

// roundToInteger(a * 10^k) for a = mant * 2^q (mant with its top bit set)
// and 0 <= k <= kExactPow, in integers: the exact product rounded to the 64
// bits of the extended format, then to a whole number, both to nearest with
// ties to even, as the x87 rounds them. False when the whole number would
// not be below 2^63 or would be 0 (the caller then takes the x87 road).
inline bool scaledInteger(uint64_t mant, int q, int k, uint64_t& r)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(mant) * kFive.p[k];
    const uint64_t high = uint64_t(product >> 64), low = uint64_t(product);
    // The product below 2^127: s bits beyond 64, s from 0 to 63.
    int s = high ? 64 - __builtin_clzll(high) : 0;
    uint64_t m64 = low;
    if (s) {
        m64 = (high << (64 - s)) | (low >> s);
        const uint64_t rest = low & ((uint64_t(1) << s) - 1), half = uint64_t(1) << (s - 1);
        if (rest > half || (rest == half && (m64 & 1))) {
            if (++m64 == 0) { // carried into bit 64: 2^63 one place up
                m64 = uint64_t(1) << 63;
                ++s;
            }
        }
    }
    // The product is m64 * 2^t; its whole number, rounded.
    const int t = s + q + k;
    if (t >= 0 || t <= -64)
        return false;
    const int u = -t;
    uint64_t w = m64 >> u;
    const uint64_t rest = m64 & ((uint64_t(1) << u) - 1), half = uint64_t(1) << (u - 1);
    if (rest > half || (rest == half && (w & 1)))
        ++w;
    if (w == 0 || (w >> 63))
        return false;
    r = w;
    return true;
}

// The 15 significant digits of a (> 0, finite), rounded to nearest, and
// the exponent e with a ~ m * 10^(e - 14), m in [1E14, 1E15). They are the
// digits of roundToInteger(a * 10^(14 - e)) for the one e that puts them in
// that range (the reference form above). Where the scale is one exact
// multiplication, the same roundings are made in integers.
void digits15(long double a, uint64_t& m, int& e)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format expected");
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &a, sizeof bytes);
    const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if (biased == 0) { // denormal
        int exp2;
        frexpl(a, &exp2);
        digits15Loop(a, decimalEstimate(exp2 - 1), m, e);
        return;
    }
    uint64_t mant;
    std::memcpy(&mant, bytes, sizeof mant);
    const int q = biased - 16383 - 63; // a = mant * 2^q

    // A whole number below 10^15: its digits scaled to 15 are exact, as the
    // scaling would give them.
    if (q < 0 && q > -64 && (mant & ((uint64_t(1) << -q) - 1)) == 0) {
        const uint64_t u = mant >> -q;
        if (u < kE15) {
            static constexpr uint64_t kTen[16] = {
                1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                1000000000000ULL, 10000000000000ULL, 100000000000000ULL, kE15};
            // The digit count from the bit count (1233 / 4096 ~ log10 2),
            // one too many at most.
            const int t = ((64 - __builtin_clzll(u)) * 1233) >> 12;
            const int d = t - (u < kTen[t] ? 1 : 0);
            e = d;
            m = u * kTen[14 - d];
            return;
        }
    }

    // The estimate from the binary exponent is the decimal exponent or one
    // below it: one more scaling settles which.
    const int e0 = decimalEstimate(q + 63);
    const int k = 14 - e0;
    if (k >= 0 && k <= kExactPow) {
        uint64_t r;
        if (scaledInteger(mant, q, k, r)) {
            int found = e0;
            if (r >= kE15) {
                if (k == 0 || !scaledInteger(mant, q, k - 1, r)) {
                    digits15Loop(a, e0, m, e);
                    return;
                }
                found = e0 + 1;
            }
            if (r >= kE14 && r < kE15) {
                m = r;
                e = found;
                return;
            }
        }
    }
    digits15Loop(a, e0, m, e);
}

QString convertError(const QString& s, bool integer)
{
    return integer ? QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(s)
                   : QStringLiteral("'%1' n'est pas une valeur à virgule flottante correcte").arg(s);
}

bool isSpecial(const QChar* p, qsizetype n, const char* word)
{
    const qsizetype len = qsizetype(std::strlen(word));
    if (n != len)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = p[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != char16_t(word[i]))
            return false;
    }
    return true;
}

bool parseFloat(const QString& s, long double& out)
{
    const QChar* p = s.constData();
    qsizetype n = s.size();
    // The library skips blanks before and after the number.
    while (n > 0 && p->unicode() == u' ') {
        ++p;
        --n;
    }
    while (n > 0 && p[n - 1].unicode() == u' ')
        --n;
    if (n == 0)
        return false;

    qsizetype i = 0;
    bool neg = false;
    if (p[0].unicode() == u'-' || p[0].unicode() == u'+') {
        neg = p[0].unicode() == u'-';
        i = 1;
    }
    if (isSpecial(p + i, n - i, "INF")) {
        out = neg ? -HUGE_VALL : HUGE_VALL;
        return true;
    }
    if (i == 0 && isSpecial(p, n, "NAN")) {
        out = NAN;
        return true;
    }

    const char16_t sep = FormatSettings.DecimalSeparator.unicode();
    uint64_t mant = 0;
    int mantDigits = 0;    // significant digits kept in mant
    int dropExp = 0;       // digits past the 19 kept, before the separator
    int fracExp = 0;       // digits kept after the separator
    int digits = 0;
    bool exact = true;     // mant holds every significant digit
    bool seenSep = false;
    char buf[96];
    int blen = 0;
    bool bufOverflow = false;
    auto put = [&](char c) {
        if (blen < int(sizeof buf) - 1)
            buf[blen++] = c;
        else
            bufOverflow = true;
    };
    if (neg)
        put('-');
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
            put(char(c));
            if (mantDigits < 19) {
                if (mant != 0 || c != u'0')
                    ++mantDigits;
                mant = mant * 10 + (c - u'0');
                if (seenSep)
                    ++fracExp;
            } else {
                if (c != u'0')
                    exact = false;
                if (!seenSep)
                    ++dropExp;
            }
        } else if (c == sep && !seenSep) {
            seenSep = true;
            put('.');
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    int exp10 = 0;
    if (i < n) {
        const char16_t c = p[i].unicode();
        if (c != u'e' && c != u'E')
            return false;
        ++i;
        bool eneg = false;
        if (i < n && (p[i].unicode() == u'-' || p[i].unicode() == u'+')) {
            eneg = p[i].unicode() == u'-';
            ++i;
        }
        if (i >= n)
            return false;
        for (; i < n; ++i) {
            const char16_t d = p[i].unicode();
            if (d < u'0' || d > u'9')
                return false;
            if (exp10 < 100000)
                exp10 = exp10 * 10 + (d - u'0');
        }
        if (eneg)
            exp10 = -exp10;
    }
    const int k = exp10 + dropExp - fracExp;
    if (exact && k >= -kExactPow && k <= kExactPow) {
        // One correctly rounded operation on exact operands.
        long double v = static_cast<long double>(mant);
        v = k >= 0 ? v * kPow.p[k] : v / kPow.p[-k];
        out = neg ? -v : v;
        return true;
    }
    if (bufOverflow) {
        long double v = scale10(static_cast<long double>(mant), k);
        out = neg ? -v : v;
        return true;
    }
    // Long or extreme forms: the C library's correctly rounded reading of
    // the same digits, written with a point and read in the C locale.
    blen += std::snprintf(buf + blen, sizeof buf - size_t(blen), "e%d", exp10);
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    out = strtold_l(buf, nullptr, cLocale);
    return true;
}

bool parseInt(const QString& s, int32_t& out)
{
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && p[i].unicode() == u' ')
        ++i;
    bool neg = false;
    if (i < n && (p[i].unicode() == u'-' || p[i].unicode() == u'+')) {
        neg = p[i].unicode() == u'-';
        ++i;
    }
    if (i >= n)
        return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > 2147483648LL)
            return false;
    }
    if (neg)
        v = -v;
    if (v > 2147483647LL)
        return false;
    out = int32_t(v);
    return true;
}

} // namespace

QString FloatToStr(long double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (v == 0)
        return QStringLiteral("0");

    const bool neg = v < 0;
    uint64_t m;
    int e;
    digits15(neg ? -v : v, m, e);
    return FloatToStrDigits(neg, m, e);
}

void Digits15(long double magnitude, uint64_t& m, int& e)
{
    digits15(magnitude, m, e);
}

QString FloatToStrDigits(bool neg, uint64_t m, int e)
{
    // m < 1E15: seven high digits and eight low ones, each half in 32 bits.
    char d[16];
    uint32_t hi = uint32_t(m / 100000000u), lo = uint32_t(m % 100000000u);
    for (int i = 14; i >= 7; --i) {
        d[i] = char('0' + lo % 10);
        lo /= 10;
    }
    for (int i = 6; i >= 0; --i) {
        d[i] = char('0' + hi % 10);
        hi /= 10;
    }
    int nd = 15;
    while (nd > 1 && d[nd - 1] == '0')
        --nd;

    const char16_t sep = FormatSettings.DecimalSeparator.unicode();
    char16_t out[40];
    int o = 0;
    if (neg)
        out[o++] = u'-';
    const int pointPos = e + 1; // digits before the separator
    if (pointPos >= -3 && pointPos <= 15) {
        if (pointPos <= 0) {
            out[o++] = u'0';
            out[o++] = sep;
            for (int i = 0; i < -pointPos; ++i)
                out[o++] = u'0';
            for (int i = 0; i < nd; ++i)
                out[o++] = char16_t(d[i]);
        } else {
            for (int i = 0; i < pointPos; ++i)
                out[o++] = i < nd ? char16_t(d[i]) : u'0';
            if (nd > pointPos) {
                out[o++] = sep;
                for (int i = pointPos; i < nd; ++i)
                    out[o++] = char16_t(d[i]);
            }
        }
    } else {
        out[o++] = char16_t(d[0]);
        if (nd > 1) {
            out[o++] = sep;
            for (int i = 1; i < nd; ++i)
                out[o++] = char16_t(d[i]);
        }
        out[o++] = u'E';
        int x = e;
        if (x < 0) {
            out[o++] = u'-';
            x = -x;
        }
        char16_t xd[8];
        int nx = 0;
        do {
            xd[nx++] = char16_t(u'0' + x % 10);
            x /= 10;
        } while (x > 0);
        while (nx > 0)
            out[o++] = xd[--nx];
    }
    return QString(reinterpret_cast<const QChar*>(out), o);
}

bool TryStrToFloat(const QString& s, long double& v)
{
    return parseFloat(s, v);
}

long double StrToFloat(const QString& s)
{
    long double v;
    if (!parseFloat(s, v))
        throw EConvertError(convertError(s, false));
    return v;
}

bool TryStrToInt(const QString& s, int32_t& v)
{
    return parseInt(s, v);
}

int32_t StrToInt(const QString& s)
{
    int32_t v;
    if (!parseInt(s, v))
        throw EConvertError(convertError(s, true));
    return v;
}

int64_t Round64(long double v)
{
    if (!(v >= -9223372036854775808.0L && v < 9223372036854775808.0L))
        return 0;
    return int64_t(rintl(v)); // the default rounding mode: half to even
}

int32_t RoundToInt(long double v)
{
    return int32_t(uint32_t(uint64_t(Round64(v))));
}

int32_t TruncToInt(long double v)
{
    if (!(v > -9223372036854775809.0L && v < 9223372036854775808.0L))
        return 0;
    return int32_t(uint32_t(uint64_t(int64_t(truncl(v)))));
}

} // namespace rtl
