// A number token that a rule computes carries its real before its text is
// written: both must be exactly what writing the number text and reading it
// back give.
#include "EvaluatorFixture.h"
#include "evaluator/Expression.h"

#include <cmath>
#include <cstring>
#include <random>

namespace {

bool memes(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

void verifie(long double v, int& fautes)
{
    const QString texte = rtl::FloatToStr(v);
    long double attendu = 0;
    const bool lisible = rtl::TryStrToFloat(texte, attendu);
    Jeton j = Jeton::Nombre(v);
    long double lu = 0;
    const bool ok = Expression::Lit(j, lu);
    if (ok != lisible || (ok && !memes(lu, attendu)) || j.Texte() != texte) {
        if (++fautes < 10)
            ADD_FAILURE() << "value " << double(v) << " text " << texte.toStdString() << " token " << j.Texte().toStdString();
    }
}

class NumberTokens : public EvaluatorTest {};

TEST_F(NumberTokens, ReadAndWriteAsTheirTexts)
{
    int fautes = 0;
    for (QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
        rtl::FormatSettings.DecimalSeparator = separateur;
        std::mt19937_64 g(12345);
        // Values of every magnitude, random mantissas.
        for (int i = 0; i < 300000; ++i) {
            uint64_t bits = g();
            const int exp2 = int(g() % 400) - 200;
            long double v = std::ldexp(static_cast<long double>(bits | (1ull << 63)), exp2 - 63);
            if (g() & 1)
                v = -v;
            verifie(v, fautes);
        }
        // Extreme magnitudes.
        for (int i = 0; i < 20000; ++i) {
            const int exp2 = int(g() % 32000) - 16000;
            verifie(std::ldexp(static_cast<long double>(g() | (1ull << 63)), exp2 - 63), fautes);
        }
        // Near powers of ten and near the rounding boundaries of 15 digits.
        for (int k = -40; k <= 40; ++k) {
            const long double p = std::pow(10.0L, k);
            for (long double f : {1.0L, 0.9999999999999995L, 0.99999999999999949L, 1.0000000000000005L, 1.00000000000000049L,
                                  9.999999999999995L, 5.0L, 1.5L, 0.5L, 1.2345678901234549L, 1.2345678901234551L})
                for (int d = -3; d <= 3; ++d) {
                    long double x = p * f;
                    for (int s = 0; s < std::abs(d); ++s)
                        x = std::nextafter(x, d < 0 ? 0.0L : HUGE_VALL);
                    verifie(x, fautes);
                }
        }
        // Whole numbers, halves and the results of typical operations.
        for (int i = -3000; i <= 3000; ++i) {
            verifie(i, fautes);
            verifie(i + 0.5L, fautes);
            verifie(i / 7.0L, fautes);
            verifie(i * 1.000001L + 0.5L, fautes);
        }
        // Whole numbers of every size up to beyond 1E15, where the text
        // takes an exponent.
        for (int i = 0; i < 20000; ++i) {
            const long double w = truncl(std::ldexp(static_cast<long double>(g() >> 11), -int(g() % 54)));
            verifie(g() & 1 ? -w : w, fautes);
        }
        for (long double w : {1E15L, 1E15L - 1, 1E15L + 1, 999999999999999.0L, 1E14L, 9007199254740992.0L,
                              2147483647.0L, 2147483648.0L, -2147483648.0L, 4294967296.0L})
            verifie(w, fautes);
        for (long double v : {0.0L, -0.0L, HUGE_VALL, -HUGE_VALL, static_cast<long double>(NAN), 1e-4950L, 1e4931L,
                              999999999999999.5L, 999999999999999.4L, 99999999999999.95L, 0.00009999999999999995L})
            verifie(v, fautes);
    }
    EXPECT_EQ(fautes, 0);
}

} // namespace
