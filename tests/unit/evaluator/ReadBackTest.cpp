// What a 64-bit real the direct computation gave reads back as: the shortcut
// must give what rounding that real to 15 digits again gives, field by field.
#include "evaluator/NativeForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

bool MemeReel(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// x's 15-digit number, its real stored as a variable stores it, and that
// real rounded again: the shortcut, when it answers, gives the same.
void Compare(long double x, int& answered)
{
    Nombre_Natif v, attendu, relu;
    if (!Arrondi_Natif(x, v) || !Nombre_Relu(v, relu))
        return;
    ++answered;
    ASSERT_TRUE(Arrondi_Natif(static_cast<long double>(static_cast<double>(v.n)), attendu)) << double(x);
    EXPECT_TRUE(MemeReel(relu.n, attendu.n)) << double(x);
    EXPECT_EQ(relu.chiffres, attendu.chiffres) << double(x);
    EXPECT_EQ(relu.exposant, attendu.exposant) << double(x);
    EXPECT_EQ(relu.negatif, attendu.negatif) << double(x);
    EXPECT_EQ(relu.entier, attendu.entier) << double(x);
}

} // namespace

TEST(ReadBack, GivesWhatRoundingTheStoredRealGives)
{
    int n = 200000;
    if (const char* c = std::getenv("TOLVANE_COMPARISONS"))
        n = std::atoi(c);
    std::mt19937_64 g(20261227);
    int answered = 0;
    // Random magnitudes over the whole range, values next to 15-digit
    // rounding boundaries and to whole numbers, and the edges of the range
    // where the shortcut stops.
    for (int i = 0; i < n && !HasFailure(); ++i) {
        // Mostly where reals keep their 15 digits (their tokens' reals are
        // read from their digits), now and then anywhere.
        const int e = i % 8 == 7 ? int(g() % 640) - 320 : int(g() % 60) - 30;
        const long double m = 1 + (long double)(g() >> 11) / (long double)(1ULL << 53) * 9;
        long double x = m * powl(10.0L, e);
        switch (i % 4) {
        case 1: {
            // Next to m.dddddddddddddd5 * 10^e, a halfway of 15 digits.
            const long double d = floorl(m * 1e14L) + 0.5L;
            x = (d + (long double)(int64_t(g() % 2001) - 1000) * 1e-4L) * powl(10.0L, e - 14);
            break;
        }
        case 2:
            // Next to a whole number below 1E15.
            x = floorl(m * powl(10.0L, int(g() % 15))) + (long double)(int64_t(g() % 2001) - 1000) * 1e-12L;
            break;
        default:
            break;
        }
        if (g() % 2)
            x = -x;
        Compare(x, answered);
    }
    for (long double x : {1e-300L, 1.0000000000001e-300L, 9.99999999999999e299L, 1e300L, 1e14L + 0.5L,
                          999999999999999.5L, 0.1L, 1.0L / 3, 2.0L / 3, 1e15L + 1, 123456789012345.6L})
        Compare(x, answered);
    EXPECT_GT(answered, n / 2);
}
