// The bound of the clock from the time-stamp counter: none before it is
// calibrated or where it cannot be trusted, never below the clock after,
// and given up for good once a reading of the clock passes it.
#include "platform/ClockBound.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using plat::ClockBound;

// A counter of one tick per nanosecond from a start, and readings of the
// clock noted at given times (the counter read before and after each).
struct Horloge {
    ClockBound bound{true};
    uint64_t origine = 1000000;
    void Lit(std::int64_t ns, std::int64_t attente = 10)
    {
        bound.Note(origine + uint64_t(ns), ns, origine + uint64_t(ns + attente));
    }
    bool Borne(std::int64_t ns, std::int64_t& b) const { return bound.UpperBound(origine + uint64_t(ns), b); }
};

TEST(ClockBound, NoBoundUntilCalibratedThenNeverBelowTheClock)
{
    Horloge h;
    std::int64_t b = 0;
    EXPECT_FALSE(h.Borne(0, b));
    h.Lit(1000);
    h.Lit(20000000);
    EXPECT_FALSE(h.Borne(20000100, b)) << "20 ms are too short a calibration";
    h.Lit(60000000);
    ASSERT_TRUE(h.bound.Calibrated());
    for (const std::int64_t apres : {0, 1, 100, 5000, 1000000, 50000000}) {
        ASSERT_TRUE(h.Borne(60000000 + apres, b)) << apres;
        EXPECT_GE(b, 60000000 + apres) << apres;
        EXPECT_LE(b, 60000000 + apres * 13 / 10 + 3000) << apres;
    }
    // Readings that keep within the bound keep it.
    h.Lit(61000000);
    h.Lit(61000500);
    EXPECT_FALSE(h.bound.Broken());
    ASSERT_TRUE(h.Borne(61001000, b));
    EXPECT_GE(b, 61001000);
}

TEST(ClockBound, AReadingInterruptedDuringTheCalibrationStillGivesABound)
{
    Horloge h;
    h.Lit(1000, 30000000);   // 30 ms between the counter before and after
    h.Lit(60000000);
    ASSERT_TRUE(h.bound.Calibrated());
    std::int64_t b = 0;
    ASSERT_TRUE(h.Borne(70000000, b));
    EXPECT_GE(b, 70000000);
}

TEST(ClockBound, BrokenBoundsAreGivenUp)
{
    struct Cas {
        const char* what;
        std::int64_t before, ns, after;
    };
    const Cas cases[] = {
        {"the clock past the bound", 61000000, 63000000, 61000010},
        {"the counter gone back", 50000000, 61000000, 50000010},
        {"the counter after before the counter before", 61000000, 61000000, 60000000},
    };
    for (const Cas& c : cases) {
        Horloge h;
        h.Lit(1000);
        h.Lit(60000000);
        ASSERT_TRUE(h.bound.Calibrated()) << c.what;
        h.bound.Note(h.origine + uint64_t(c.before), c.ns, h.origine + uint64_t(c.after));
        EXPECT_TRUE(h.bound.Broken()) << c.what;
        std::int64_t b = 0;
        EXPECT_FALSE(h.Borne(70000000, b)) << c.what;
        h.Lit(80000000);
        h.Lit(200000000);
        EXPECT_FALSE(h.Borne(200000100, b)) << c.what << " (for good)";
    }
}

TEST(ClockBound, AnUnusableCounterGivesNoBound)
{
    ClockBound bound(false);
    bound.Note(1000, 1000, 1010);
    bound.Note(100000000, 100000000, 100000010);
    std::int64_t b = 0;
    EXPECT_FALSE(bound.UpperBound(100000100, b));
}

TEST(ClockBound, TheRealCounterBoundsTheRealClock)
{
    if (!ClockBound::Usable())
        GTEST_SKIP() << "the kernel does not keep time by the counter here";
    ClockBound bound;
    const auto debut = ClockBound::Clock::now();
    while (!bound.Calibrated() && ClockBound::Clock::now() - debut < std::chrono::seconds(10))
        bound.Read(ClockBound::Counter());
    ASSERT_TRUE(bound.Calibrated());
    for (int i = 0; i < 100000; ++i) {
        std::int64_t b = 0;
        const uint64_t c = ClockBound::Counter();
        ASSERT_TRUE(bound.UpperBound(c, b));
        bound.Read(c);
        ASSERT_FALSE(bound.Broken()) << i;
    }
}

} // namespace
