/*
 * Pins down how numbers become text and back, and how long doubles are rounded, truncated or cut
 * into fifteen decimal digits. Writing and reading share the global decimal separator, which one
 * test changes under a guard. Most tests run tables of exact expected values, so a change in the
 * last digit or in a boundary case is noticed.
 */
#include "platform/NumberText.h"
#include "platform/RtlErrors.h"
#include <cmath>
#include <string>
#include <gtest/gtest.h>

using namespace rtl;

namespace {

// Sets the global separator for one scope and restores the saved one on leaving, also when the
// test ends early.
struct SeparatorGuard {
    explicit SeparatorGuard(QChar c) : saved(FormatSettings.DecimalSeparator) { FormatSettings.DecimalSeparator = c; }
    ~SeparatorGuard() { FormatSettings.DecimalSeparator = saved; }
    QChar saved;
};

} // namespace

TEST(NumberText, WritesFifteenDigitTexts)
{
    struct Case { long double v; const char* want; };
    // Fifteen significant digits are kept and trailing zeros dropped. Plain notation reaches
    // 999999999999999 and goes down to 0.0001; 1E15 and 1E-5 take an exponent. Rounding comes
    // first, so 9999999999999999 is written as 1E16, and minus zero loses its sign.
    const Case cases[] = {
        {2, "2"}, {-1, "-1"}, {0.5L, "0.5"}, {0, "0"}, {-0.0L, "0"},
        {1.0L / 3.0L, "0.333333333333333"}, {2.0L / 3.0L, "0.666666666666667"},
        {1e15L, "1E15"}, {1.5e-5L, "1.5E-5"}, {1.0L / 100000.0L, "1E-5"},
        {1234567890123456.0L, "1.23456789012346E15"}, {0.0001L, "0.0001"},
        {0.00012345L, "0.00012345"}, {999999999999999.0L, "999999999999999"},
        {9999999999999999.0L, "1E16"}, {0.1L + 0.2L, "0.3"}, {100, "100"},
        {-123.456L, "-123.456"}, {1e300L, "1E300"}, {-2.5e-300L, "-2.5E-300"},
        {1e-4L * 0.99999L, "9.9999E-5"}, {123456789012345.6L, "123456789012346"},
        {0.1L, "0.1"}, {1e4000L, "1E4000"},
        {HUGE_VALL, "INF"}, {-HUGE_VALL, "-INF"}, {NAN, "NAN"},
        {6.0L / 7.0L, "0.857142857142857"}, {0.428571428571429L * 2, "0.857142857142858"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.v), QString(c.want)) << c.want;
}

TEST(NumberText, WritesAndReadsWithTheSeparatorInForce)
{
    SeparatorGuard g(QLatin1Char(','));
    EXPECT_EQ(FloatToStr(2.5L), "2,5");
    EXPECT_EQ(FloatToStr(1.5e-5L), "1,5E-5");
    EXPECT_EQ(StrToFloat("2,5"), 2.5L);
    // With the comma in force, a point is no longer accepted as the separator.
    EXPECT_THROW(StrToFloat("2.5"), EConvertError);
}

TEST(NumberText, ReadsNumbers)
{
    struct Case { const char* s; long double want; };
    // Blanks on both sides, a missing digit on one side of the point and INF in small letters are
    // accepted. A blank inside the number, a lone sign or an exponent without digits is refused
    // below.
    const Case cases[] = {
        {"2", 2}, {"-1", -1}, {"+3.25", 3.25L}, {".5", 0.5L}, {"5.", 5}, {"1E3", 1000},
        {"1.5e-5", 1.5e-5L}, {"2.50", 2.5L}, {" 7 ", 7}, {"1E4000", 1e4000L},
        {"0.333333333333333", 0.333333333333333L}, {"12345678901234567890123", 12345678901234567890123.0L},
        {"0.1", 0.1L}, {"INF", HUGE_VALL}, {"-INF", -HUGE_VALL}, {"inf", HUGE_VALL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToFloat(c.s), c.want) << c.s;
    EXPECT_TRUE(std::isnan(StrToFloat("NAN")));
    for (const char* bad : {"", "abc", "1E", "1E+", "--1", "1.2.3", "1,5", "1 2", "E5", "-", ".", "0x10", "NAN1"})
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
}

TEST(NumberText, RoundTripsEveryWrittenText)
{
    // Texts are compared and not values, since fifteen digits do not determine every long double.
    for (long double v : {1.0L / 3, 2.0L / 7, 1e15L, 1.5e-5L, 123.456L, -9.87654321012345e100L}) {
        const QString t = FloatToStr(v);
        EXPECT_EQ(FloatToStr(StrToFloat(t)), t);
    }
}

TEST(NumberText, ReadsIntegerTexts)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(StrToInt("+2147483647"), INT32_MAX);
    EXPECT_EQ(StrToInt(" 5"), 5);
    // Unlike StrToFloat, a blank after the number is refused, while one before it is accepted.
    // Values one beyond either end of the 32-bit range throw instead of wrapping.
    for (const char* bad : {"2147483648", "-2147483649", "1.5", "1E3", "", "-", "12a", "INF", "NAN", "5 "})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    try {
        StrToInt("1.5");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("'1.5' n'est pas une valeur entière correcte"));
    }
}

TEST(NumberText, RoundsHalfToEvenIntoTheLow32Bits)
{
    struct Case { long double v; int32_t want; };
    // Halves go to the even neighbour, then the low 32 bits are kept: 1e10 - 2 * 4294967296 =
    // 1410065408. In the same way 2147483647.5 rounds to 2147483648, which reads as INT32_MIN.
    // 1e30, the infinities and NAN give 0.
    const Case cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2}, {0.5L, 0}, {1.5L, 2},
        {1e10L, 1410065408}, {1e30L, 0}, {HUGE_VALL, 0}, {-HUGE_VALL, 0}, {NAN, 0},
        {4294967296.0L, 0}, {2147483648.0L, INT32_MIN}, {-1, -1},
        // Whole numbers at and beyond the ends of the 32-bit range, and halves
        // next to them.
        {2147483647.0L, INT32_MAX}, {-2147483648.0L, INT32_MIN}, {-2147483649.0L, INT32_MAX},
        {2147483646.5L, 2147483646}, {2147483647.5L, INT32_MIN}, {-2147483647.5L, INT32_MIN},
        {-2147483648.5L, INT32_MIN}, {-0.0L, 0}, {0.0L, 0}, {-0.5L, 0}, {100000.0L, 100000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.v), c.want) << double(c.v);
    // The 64-bit variant keeps the whole value that RoundToInt cuts down.
    EXPECT_EQ(Round64(1e10L), 10000000000LL);
}

TEST(NumberText, TruncatesTowardZero)
{
    EXPECT_EQ(TruncToInt(0.9L), 0);
    EXPECT_EQ(TruncToInt(30000.7L), 30000);
    EXPECT_EQ(TruncToInt(-1.9L), -1);
    EXPECT_EQ(TruncToInt(NAN), 0);
    EXPECT_EQ(TruncToInt(1e30L), 0);
}

TEST(NumberText, DigitsOfWholeNumbersAreTheirOwn)
{
    struct Case { long double v; uint64_t m; int e; };
    // The value equals m * 10^(e - 14), with m always fifteen digits long for these inputs: 123456
    // gives 123456000000000 and 5. 999999999999999.5 rounds up to a sixteenth digit, so m falls
    // back to 100000000000000 and e becomes 15.
    const Case cases[] = {
        {1, 100000000000000ULL, 0}, {9, 900000000000000ULL, 0}, {10, 100000000000000ULL, 1},
        {123456, 123456000000000ULL, 5}, {999999999999999.0L, 999999999999999ULL, 14},
        {100000000000000.0L, 100000000000000ULL, 14}, {1e15L, 100000000000000ULL, 15},
        {4294967296.0L, 429496729600000ULL, 9}, {2.5L, 250000000000000ULL, 0},
        {0.5L, 500000000000000ULL, -1}, {999999999999999.5L, 100000000000000ULL, 15},
    };
    for (const Case& c : cases) {
        uint64_t m = 0;
        int e = 0;
        Digits15(c.v, m, e);
        EXPECT_EQ(m, c.m) << double(c.v);
        EXPECT_EQ(e, c.e) << double(c.v);
    }
    // Whole numbers and their neighbours just off them agree on the digits
    // when the difference is beyond the fifteenth.
    for (long double v = 3; v < 1e15L; v = v * 7 + 1) {
        uint64_t m1, m2;
        int e1, e2;
        Digits15(v, m1, e1);
        // A relative step of 1e-18 is just large enough to change an 80-bit long double, yet far
        // below the fifteenth digit.
        Digits15(v + v * 1e-18L, m2, e2);
        EXPECT_EQ(m1, m2) << double(v);
        EXPECT_EQ(e1, e2) << double(v);
    }
}

TEST(NumberText, DigitsOfEveryPowerOfTenAndItsNeighbours)
{
    uint64_t p = 1;
    for (int k = 0; k < 15; ++k, p *= 10) {
        // These are the smallest number with k + 1 digits, its successor, one just under twice it,
        // and the largest with that many digits; for k = 1 they are 10, 11, 19 and 99.
        for (uint64_t u : {p, p + 1, 2 * p - 1, 10 * p - 1}) {
            if (u >= 1000000000000000ULL)
                continue;
            uint64_t m = 0;
            int e = 0;
            Digits15(static_cast<long double>(u), m, e);
            const int digits = int(std::to_string(u).size());
            EXPECT_EQ(e, digits - 1) << u;
            // Fills the number up to fifteen digits: 19 has two, so scale is 10^13 and m must be
            // 190000000000000 with e = 1.
            uint64_t scale = 1;
            for (int i = digits; i < 15; ++i)
                scale *= 10;
            EXPECT_EQ(m, u * scale) << u;
        }
    }
}
