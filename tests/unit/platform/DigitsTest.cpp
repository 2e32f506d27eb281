// The 15 digits of a number against the routine they replaced: the loop that
// estimates the decimal exponent with floor, scales in up to two steps and
// rounds with llrintl, correcting the exponent until the digits are 15 (the
// shortcut for whole numbers is checked against it too).
// Every sample must give the same digits, the same exponent and so the same
// text and the same real read back. The sample in CI is small; a larger one
// runs by hand with TOLVANE_DIGITS_SAMPLE=N (values per kind).
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// ---- The routine replaced, as it was ----------------------------------------

struct OldPowers {
    long double p[28];
    OldPowers()
    {
        long double v = 1.0L;
        for (int i = 0; i <= 27; ++i) {
            p[i] = v;
            v *= 10.0L;
        }
    }
};
const OldPowers kOld;

long double oldScale10(long double a, int k)
{
    if (k >= -27 && k <= 27)
        return k >= 0 ? a * kOld.p[k] : a / kOld.p[-k];
    const int half = k / 2;
    return oldScale10(oldScale10(a, half), k - half);
}

void oldDigits15(long double a, uint64_t& m, int& e)
{
    constexpr uint64_t kE14 = 100000000000000ULL, kE15 = 1000000000000000ULL;
    int exp2;
    frexpl(a, &exp2);
    e = int(floor((exp2 - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 4; ++attempt) {
        const long long r = llrintl(oldScale10(a, 14 - e));
        if (r >= static_cast<long long>(kE15)) {
            ++e;
            continue;
        }
        if (r < static_cast<long long>(kE14)) {
            --e;
            continue;
        }
        m = uint64_t(r);
        return;
    }
    m = kE14;
}

// ---- Samples -------------------------------------------------------------------

long double FromParts(uint64_t mantissa, unsigned exponent)
{
    long double v = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &mantissa, 8);
    bytes[8] = uint8_t(exponent & 0xFF);
    bytes[9] = uint8_t((exponent >> 8) & 0x7F);
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

size_t SampleSize()
{
    const char* n = std::getenv("TOLVANE_DIGITS_SAMPLE");
    return n && std::atol(n) > 0 ? size_t(std::atol(n)) : 20000;
}

// v and its neighbours, up to three steps each way.
void WithNeighbours(std::vector<long double>& out, long double v)
{
    long double up = v, down = v;
    out.push_back(v);
    for (int i = 0; i < 3; ++i) {
        up = nextafterl(up, HUGE_VALL);
        down = nextafterl(down, 0.0L);
        out.push_back(up);
        out.push_back(down);
    }
}

struct Mismatch {
    int count = 0;
    void Check(long double v)
    {
        if (!(v > 0) || !std::isfinite(v))
            return;
        uint64_t m1, m2;
        int e1, e2;
        oldDigits15(v, m1, e1);
        rtl::Digits15(v, m2, e2);
        if (m1 != m2 || e1 != e2) {
            if (++count <= 10)
                ADD_FAILURE() << "digits differ for " << double(v) << " (" << std::hexfloat << v
                              << "): " << m1 << "e" << e1 << " against " << m2 << "e" << e2;
        }
    }
    void Check(const std::vector<long double>& vs)
    {
        for (long double v : vs)
            Check(v);
    }
};

TEST(Digits15, SameAsTheLoopOverRandomBitPatterns)
{
    std::mt19937_64 rng(20261227);
    const size_t n = SampleSize();
    Mismatch bad;
    for (size_t i = 0; i < n; ++i) {
        // Any finite extended value above zero: normals over every exponent,
        // and denormals.
        const uint64_t mant = rng();
        const unsigned exponent = unsigned(rng() % 0x7FFF);
        bad.Check(FromParts(exponent ? mant | (1ULL << 63) : mant >> 1, exponent));
        // Any double.
        uint64_t bits = rng() & 0x7FFFFFFFFFFFFFFFULL;
        double d;
        std::memcpy(&d, &bits, 8);
        bad.Check(static_cast<long double>(d));
    }
    EXPECT_EQ(bad.count, 0);
}

TEST(Digits15, SameAsTheLoopOverWhatProgramsCompute)
{
    std::mt19937_64 rng(1857);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const size_t n = SampleSize();
    Mismatch bad;
    long double x = 0;
    for (size_t i = 0; i < n; ++i) {
        // Reals of a few digits, over the ranges of the fixed notation.
        const int k = int(rng() % 24) - 8;
        bad.Check(static_cast<long double>(unit(rng)) * powl(10.0L, k));
        // The loop benchmark's recurrence, and sums and quotients of small
        // numbers.
        x = x * 1.000001L + 0.5L;
        bad.Check(x);
        const long double a = static_cast<long double>(rng() % 100000) / 100;
        const long double b = static_cast<long double>(rng() % 1000 + 1) / 7;
        bad.Check(a + b);
        bad.Check(a / b);
        bad.Check(a * b);
    }
    EXPECT_EQ(bad.count, 0);
}

TEST(Digits15, SameAsTheLoopAtHalfwayValues)
{
    // Values whose 16th significant digit is a 5 and nothing follows, at
    // many scales, and their neighbours: the rounding of the last digit.
    std::mt19937_64 rng(55);
    const size_t n = SampleSize() / 8 + 1;
    Mismatch bad;
    std::vector<long double> vs;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t m = 100000000000000ULL + rng() % 900000000000000ULL;
        const long double half = static_cast<long double>(m * 10 + 5);
        const int k = int(rng() % 80) - 50;
        vs.clear();
        WithNeighbours(vs, half * powl(10.0L, k));
        bad.Check(vs);
    }
    // Exact halves of 16-digit whole numbers.
    for (uint64_t m : {100000000000000ULL, 123456789012345ULL, 999999999999999ULL, 500000000000000ULL}) {
        vs.clear();
        WithNeighbours(vs, static_cast<long double>(m) + 0.5L);
        WithNeighbours(vs, (static_cast<long double>(m) + 0.5L) / 10);
        bad.Check(vs);
    }
    EXPECT_EQ(bad.count, 0);
}

TEST(Digits15, SameAsTheLoopAtPowersOfTenAndTheirBoundaries)
{
    Mismatch bad;
    std::vector<long double> vs;
    // Every power of ten of the format, as read from its text, and the
    // values where 15 digits round up to the next power.
    for (int k = -4950; k <= 4932; ++k) {
        vs.clear();
        const long double p = strtold(("1e" + std::to_string(k)).c_str(), nullptr);
        WithNeighbours(vs, p);
        WithNeighbours(vs, strtold(("9.999999999999995e" + std::to_string(k)).c_str(), nullptr));
        WithNeighbours(vs, strtold(("9.999999999999994999e" + std::to_string(k)).c_str(), nullptr));
        bad.Check(vs);
    }
    // Around 10^15, where whole numbers stop taking the exact road, and
    // around 10^14.
    vs.clear();
    for (long double v : {1e15L, 999999999999999.5L, 999999999999999.0L, 1e14L, 99999999999999.95L,
                          1e15L + 1, 1e15L + 2, 1e15L - 0.25L})
        WithNeighbours(vs, v);
    bad.Check(vs);
    // Every binary exponent, at the bottom and the top of its octave (the
    // decimal estimate is taken from it).
    for (unsigned x = 1; x < 0x7FFF; ++x) {
        bad.Check(FromParts(1ULL << 63, x));
        bad.Check(FromParts(~0ULL, x));
    }
    EXPECT_EQ(bad.count, 0);
}

TEST(Digits15, SameAsTheLoopForDenormalsAndExtremes)
{
    Mismatch bad;
    std::vector<long double> vs;
    WithNeighbours(vs, LDBL_MIN);
    WithNeighbours(vs, LDBL_MAX);
    WithNeighbours(vs, LDBL_TRUE_MIN);
    WithNeighbours(vs, static_cast<long double>(DBL_MIN));
    WithNeighbours(vs, static_cast<long double>(DBL_MAX));
    WithNeighbours(vs, static_cast<long double>(DBL_TRUE_MIN));
    for (int shift = 0; shift < 64; ++shift)
        vs.push_back(FromParts(1ULL << shift, 0));
    bad.Check(vs);
    EXPECT_EQ(bad.count, 0);
}

TEST(Digits15, TextsOfSpecialValues)
{
    struct Case { long double v; const char* text; };
    const Case cases[] = {
        {0.0L, "0"}, {-0.0L, "0"}, {HUGE_VALL, "INF"}, {-HUGE_VALL, "-INF"}, {NAN, "NAN"},
        {1e15L, "1E15"}, {999999999999999.0L, "999999999999999"}, {999999999999999.5L, "1E15"},
        {99999999999999.95L, "100000000000000"}, {0.0001L, "0.0001"}, {0.00009999999999999995L, "0.0001"},
        {LDBL_TRUE_MIN, "3.64519953188247E-4951"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::FloatToStr(c.v), QString::fromLatin1(c.text)) << c.text;
}

TEST(Digits15, TheRealReadBackIsTheSame)
{
    // Same digits give the same text, so the same real: checked through the
    // codec on a sample of what programs compute.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const long double v = static_cast<long double>(unit(rng)) * powl(10.0L, int(rng() % 40) - 20);
        uint64_t m;
        int e;
        oldDigits15(v, m, e);
        const QString text = rtl::FloatToStrDigits(false, m, e);
        EXPECT_EQ(rtl::FloatToStr(v), text);
        EXPECT_EQ(rtl::StrToFloat(rtl::FloatToStr(v)), rtl::StrToFloat(text));
    }
}

} // namespace
