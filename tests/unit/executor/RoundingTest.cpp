// The handlers' rounding: the shortcut for whole numbers gives what the
// general rounding gives, on whole numbers, halves, the 32-bit edges, values
// between two doubles and the non-numbers.
#include "executor/Common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(Rounding, WholeNumbersTakeTheShortRoadToTheSameResult)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double cases[] = {
        0.0L, -0.0L, 1, -1, 7, 0.5L, 1.5L, 2.5L, -0.5L, -1.5L, -2.5L, 0.49999999999999994L,
        2147483647.0L, 2147483647.4L, 2147483647.5L, 2147483648.0L, 2147483648.5L, 4294967296.0L,
        4294967297.0L, -2147483648.0L, -2147483648.5L, -2147483649.0L, -2147483647.5L,
        1e15L, -1e15L, 9007199254740993.0L, 1e19L, -1e19L, 1e300L,
        1.0L + 0x1p-60L, 100.0L - 0x1p-58L, -3.0L - 0x1p-61L, 2147483647.0L + 0x1p-40L,
        inf, -inf, std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::denorm_min(),
    };
    for (const long double v : cases)
        EXPECT_EQ(Arrondi(v), rtl::RoundToInt(v)) << double(v);

    std::mt19937_64 gen(27);
    std::uniform_int_distribution<int64_t> entier(-5000000000LL, 5000000000LL);
    std::uniform_int_distribution<int> quart(0, 3);
    for (int n = 0; n < 200000; ++n) {
        const long double v = (long double)entier(gen) + quart(gen) * 0.25L;
        ASSERT_EQ(Arrondi(v), rtl::RoundToInt(v)) << double(v);
    }
}

} // namespace
