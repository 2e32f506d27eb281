// The text functions: search, cut, build, convert and measure. Texts are
// UTF-16 code units; positions start at 1.
#include "evaluator/Expression.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "platform/NumberText.h"
#include "platform/RtlErrors.h"
#include "platform/Text.h"
#include <algorithm>
#include <new>

namespace {

// The longest text a function builds; a longer one counts as a failure to
// obtain memory.
constexpr int64_t kTexteMax = TEXTE_MAX_EVALUATION;

// Works on a copy and reverses code units, so unit k of the result is unit k counted from the end
// of s. The search from the right relies on this.
QString renverse(const QString& s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

// ---- Searches ---------------------------------------------------------------

// A search whose text operation fails leaves the call in place.
template <class F> void cherche(Appel& a, F f)
{
    int64_t r;
    try {
        r = f();
    } catch (const std::bad_alloc&) {
        return a.Echec(ErreurEval::Fonction);
    }
    // Outside the try block, so that only the search itself is covered. Exceptions other than
    // bad_alloc pass through to the caller.
    a.Nombre(r);
}

void INSTR(Appel& a)
{
    cherche(a, [&]() -> int64_t {
        const QString& t = a.Texte(1);
        const QString& s = a.Texte(2);
        return t.isEmpty() ? 0 : rtl::Pos(s, t);
    });
}

// Position of the reversed s in the reversed t.
int64_t dernier(const QString& t, const QString& s)
{
    if (t.isEmpty() || s.isEmpty())
        return 0;
    // The result counts from the right end, 1 being a match that touches it. For t = "abcab" and s
    // = "ab", "ba" is sought in "bacba" and found at 1. INSTR_RIGHT returns this number as it is.
    return rtl::Pos(renverse(s), renverse(t));
}

void INSTR_RIGHT(Appel& a)
{
    cherche(a, [&] { return dernier(a.Texte(1), a.Texte(2)); });
}

void INSTR_LAST(Appel& a)
{
    cherche(a, [&]() -> int64_t {
        const QString& t = a.Texte(1);
        const QString& s = a.Texte(2);
        const int64_t q = dernier(t, s);
        // Turns the count from the right into the position of the match's first character from the
        // left: with "abcab" and "ab", 5 - 1 - 2 + 2 = 4. The 0 of no match must bypass the
        // formula, which would make a position of it.
        return q ? int64_t(t.size()) - q - int64_t(s.size()) + 2 : 0;
    });
}

void INSTR_POS(Appel& a)
{
    const int32_t p = a.Entier(3);
    // Checked before the texts are looked at, so a start below 1 fails even when the text is
    // empty.
    if (p < 1)
        return a.Echec(ErreurEval::ValeurNegativeOuNulle);
    const QString& t = a.Texte(1);
    const QString& s = a.Texte(2);
    int64_t r = 0;
    if (!t.isEmpty() && !s.isEmpty() && p <= t.size()) {
        // Qt counts from 0, hence p - 1 going in and q + 1 coming out. For "ab" in "abcab" from
        // position 2, indexOf starts at 1 and finds 3, so the result is 4. A start beyond the text
        // never gets here and gives 0.
        const qsizetype q = t.indexOf(s, p - 1);
        r = q < 0 ? 0 : q + 1;
    }
    a.Nombre(r);
}

// ---- Number results -------------------------------------------------------

void ASC(Appel& a)
{
    const QString& t = a.Texte(1);
    // Only the first code unit counts, and it may exceed 255, the highest code CHR$ accepts. An
    // empty text gives 0, the same as a text starting with character 0.
    a.Nombre(t.isEmpty() ? 0 : t[0].unicode());
}

void LEN(Appel& a)
{
    a.Nombre(a.Texte(1).size());
}

// The text read as "$" and hexadecimal digits, up to FFFFFFFF; 80000000 and
// above give the negative number of the same bits. Any other text raises the
// conversion error.
void HEX(Appel& a)
{
    const QString& t = a.Texte(1);
    uint64_t v = 0;
    bool ok = !t.isEmpty();
    for (QChar c : t) {
        const char16_t u = c.unicode();
        int d;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else {
            ok = false;
            break;
        }
        v = v * 16 + uint64_t(d);
        // Tested after each digit, so the 64-bit v cannot overflow however long the text is. The
        // value is limited, not the number of digits: leading zeros are accepted.
        if (v > 0xFFFFFFFFull) {
            ok = false;
            break;
        }
    }
    if (!ok)
        throw rtl::EConvertError(QStringLiteral("'$%1' n'est pas une valeur entière correcte").arg(t));
    // The two casts keep the bits and change the sign: "7FFFFFFF" gives 2147483647, "FFFFFFFF"
    // gives -1.
    a.Nombre(int32_t(uint32_t(v)));
}

void NUMERIC(Appel& a)
{
    long double v;
    // The same conversion as in VAL, so a text that gives 1 here is one that VAL converts.
    a.Nombre(rtl::TryStrToFloat(a.Texte(1), v) ? 1 : 0);
}

void VAL(Appel& a)
{
    long double v;
    if (!rtl::TryStrToFloat(a.Texte(1), v))
        return a.Echec(ErreurEval::Fonction);
    a.Double(static_cast<double>(v));
}

// ---- Text results ---------------------------------------------------------

// A text built inside the protected block: a failure to obtain memory still
// replaces the call, by the empty text.
template <class F> void construit(Appel& a, F f)
{
    QString r;
    try {
        r = f();
    } catch (const std::bad_alloc&) {
        // Unlike in cherche, there is no return here: the failure is set and Chaine below still
        // runs. Only bad_alloc is caught, so a conversion error raised in f would pass through;
        // the callers read their number arguments beforehand.
        a.Echec(ErreurEval::Fonction);
        r.clear();
    }
    a.Chaine(std::move(r));
}

// n for LEFT$, RIGHT$ and RIGHT_POS$: below 0 fails.
bool compte(Appel& a, int32_t& n)
{
    n = a.Entier(2);
    if (n < 0) {
        a.Echec(ErreurEval::ValeurNegative);
        return false;
    }
    return true;
}

void LEFT_S(Appel& a)
{
    int32_t n;
    // left, like right in RIGHT_S, gives the whole text when n exceeds its length, so no upper
    // check is needed.
    if (compte(a, n))
        construit(a, [&] { return a.Texte(1).left(n); });
}

void RIGHT_S(Appel& a)
{
    int32_t n;
    if (compte(a, n))
        construit(a, [&] { return a.Texte(1).right(n); });
}

void RIGHT_POS_S(Appel& a)
{
    int32_t n;
    // Here n is a position, not a length. compte lets 0 through, which is no position in a text
    // counted from 1, so it gives the empty text.
    if (compte(a, n))
        construit(a, [&] { return n == 0 ? QString() : rtl::CopyFrom(a.Texte(1), n); });
}

void MID_S(Appel& a)
{
    const int32_t p = a.Entier(2);
    // The position is judged before the length is read: when both are wrong, the position's reason
    // is the one reported.
    if (p < 1)
        return a.Echec(ErreurEval::ValeurNegativeOuNulle);
    const int32_t n = a.Entier(3);
    if (n < 0)
        return a.Echec(ErreurEval::ValeurNegative);
    construit(a, [&] { return rtl::Copy(a.Texte(1), p, n); });
}

void INSERT_S(Appel& a)
{
    const int32_t p = a.Entier(3);
    if (p < 1)
        return a.Echec(ErreurEval::ValeurNegativeOuNulle);
    construit(a, [&] {
        const QString& t = a.Texte(1);
        const QString& s = a.Texte(2);
        // Added in 64 bits and tested before anything is copied. construit catches the throw, so a
        // too long result sets the failure and gives the empty text.
        if (int64_t(t.size()) + s.size() > kTexteMax)
            throw std::bad_alloc();
        QString r = t;
        rtl::Insert(s, r, p);
        return r;
    });
}

void STRING_S(Appel& a)
{
    const int32_t n = a.Entier(1);
    if (n < 1)
        return a.Echec(ErreurEval::ValeurNegativeOuNulle);
    const QString& c = a.Texte(2);
    // Exactly one code unit: an empty text is refused, and so is a character that takes a
    // surrogate pair.
    if (c.size() != 1)
        return a.Echec(ErreurEval::CaractereInvalide);
    construit(a, [&] {
        if (n > kTexteMax)
            throw std::bad_alloc();
        return QString(qsizetype(n), c[0]);
    });
}

void CHR_S(Appel& a)
{
    const int32_t n = a.Entier(1);
    if (n < 0)
        return a.Echec(ErreurEval::ValeurNegative);
    if (n > 255)
        return a.Echec(ErreurEval::ValeurSup255);
    // Code 0 is accepted and gives a text of length 1, not an empty one.
    a.Chaine(QString(QChar(char16_t(n))));
}

// Upper-case digits of the 32-bit two's complement.
void HEX_S(Appel& a)
{
    const int32_t n = a.Entier(1);
    // The unsigned cast gives negative numbers their bit pattern: -1 becomes FFFFFFFF, which HEX
    // reads back as -1. Nothing is padded, so 10 gives A.
    a.Chaine(rtl::UpperCase(QString::number(uint32_t(n), 16)));
}

void STR_S(Appel& a)
{
    a.Chaine(rtl::FloatToStr(a.Reel(1)));
}

// The system's case mapping of every letter, one code point to one.
template <class F> QString casse(const QString& t, F f)
{
    QString r = t;
    // The non-const data() detaches r from t, so writing through p leaves the argument unchanged.
    char16_t* p = reinterpret_cast<char16_t*>(r.data());
    const qsizetype n = r.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(p[i]) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t c = f(QChar::surrogateToUcs4(p[i], p[i + 1]));
            // A mapping is stored only when it takes as many units as the original, here and in
            // the single-unit branch; otherwise the letter stays. The length of the text therefore
            // never changes.
            if (QChar::requiresSurrogates(c)) {
                p[i] = QChar::highSurrogate(c);
                p[i + 1] = QChar::lowSurrogate(c);
            }
            // Steps over the low half, which would otherwise be mapped as a character of its own.
            ++i;
        } else {
            const char32_t c = f(char32_t(p[i]));
            if (!QChar::requiresSurrogates(c))
                p[i] = char16_t(c);
        }
    }
    return r;
}

void LOWER_S(Appel& a)
{
    a.Chaine(casse(a.Texte(1), [](char32_t c) { return QChar::toLower(c); }));
}
void UPPER_S(Appel& a)
{
    a.Chaine(casse(a.Texte(1), [](char32_t c) { return QChar::toUpper(c); }));
}
void TRIM_S(Appel& a) { a.Chaine(rtl::Trim(a.Texte(1))); }
void LTRIM_S(Appel& a) { a.Chaine(rtl::TrimLeft(a.Texte(1))); }
void RTRIM_S(Appel& a) { a.Chaine(rtl::TrimRight(a.Texte(1))); }
void REVERSE_S(Appel& a) { a.Chaine(renverse(a.Texte(1))); }

} // namespace

const Enregistrement Fonctions_Chaines[] = {
    {Regle::F_TT, "INSTR", INSTR},
    {Regle::F_TT, "INSTR_LAST", INSTR_LAST},
    {Regle::F_TT, "INSTR_RIGHT", INSTR_RIGHT},
    {Regle::F_TTN, "INSTR_POS", INSTR_POS},
    {Regle::W_T1, "ASC", ASC},
    {Regle::W_T1, "HEX", HEX},
    {Regle::W_T1, "LEN", LEN},
    {Regle::W_T1, "NUMERIC", NUMERIC},
    {Regle::W_T1, "VAL", VAL},
    {Regle::W_N, "CHR$", CHR_S},
    {Regle::W_N, "HEX$", HEX_S},
    {Regle::W_N, "STR$", STR_S},
    {Regle::W_T2, "LOWER$", LOWER_S},
    {Regle::W_T2, "LTRIM$", LTRIM_S},
    {Regle::W_T2, "REVERSE$", REVERSE_S},
    {Regle::W_T2, "RTRIM$", RTRIM_S},
    {Regle::W_T2, "TRIM$", TRIM_S},
    {Regle::W_T2, "UPPER$", UPPER_S},
    {Regle::W_TN, "LEFT$", LEFT_S},
    {Regle::W_TN, "RIGHT$", RIGHT_S},
    {Regle::W_TN, "RIGHT_POS$", RIGHT_POS_S},
    {Regle::W_TTN, "INSERT$", INSERT_S},
    {Regle::W_NT, "STRING$", STRING_S},
    {Regle::W_TNN, "MID$", MID_S},
    {Regle::F_N, nullptr, nullptr},
};
