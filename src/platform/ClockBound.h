// An upper bound of the monotonic clock from the processor's time-stamp
// counter, which costs a fraction of a reading of the clock. The bound
// starts from the last reading of the clock (the counter read just before
// it) and adds the ticks since then at a rate above the counter's own (the
// highest rate that two readings 50 ms apart allow, plus a quarter), and a
// margin for a counter read out of order. Where the kernel does not keep
// its time by that counter, or once a reading of the clock finds the bound
// broken (the counter went back, or ran slower than measured), it gives no
// bound and the clock is read as before.
#pragma once
#include <chrono>
#include <cstdint>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace plat {

class ClockBound {
public:
    using Clock = std::chrono::steady_clock;

    // usable: the counter runs at one constant rate on every processor, in
    // step with the clock (Usable() tells for this machine).
    explicit ClockBound(bool usable = Usable());

    // The counter now (0 where there is none).
    static uint64_t Counter()
    {
#if defined(__x86_64__)
        return __rdtsc();
#else
        return 0;
#endif
    }
    // True on x86-64 when the kernel's clock source is the counter.
    static bool Usable();

    // An upper bound, in the clock's nanoseconds, of the clock at the time
    // counter was read (read after the last Note); false when it cannot tell.
    bool UpperBound(uint64_t counter, std::int64_t& ns) const
    {
        if (!calibrated || counter < reference)
            return false;
        const uint64_t ticks = counter - reference;
        if (ticks > kMaxTicks)
            return false;
        ns = referenceNs + std::int64_t(double(ticks) * nsPerTickMax) + kSlackNs;
        return true;
    }

    // A reading of the clock, ns, made between two readings of the counter
    // (before, after): checks the bound against it (the clock cannot be
    // past the bound at after) and takes (before, ns) as the new reference
    // (the clock at before was not past ns).
    void Note(uint64_t before, std::int64_t ns, uint64_t after);
    // Reads the clock after counter, then the counter again, and notes them.
    Clock::time_point Read(uint64_t counter);

    bool Calibrated() const { return calibrated; }
    bool Broken() const { return !usable; }

private:
    static constexpr std::int64_t kSlackNs = 2000;
    static constexpr std::int64_t kCalibrationNs = 50000000;
    // About a minute of ticks at 10 GHz: longer gaps are read from the clock.
    static constexpr uint64_t kMaxTicks = uint64_t(1) << 39;

    bool usable;
    bool calibrated = false;
    double nsPerTickMax = 0;
    uint64_t reference = 0;
    std::int64_t referenceNs = 0;
    // The first reading of the calibration: the counter after it, and the clock.
    uint64_t start = 0;
    std::int64_t startNs = 0;
};

} // namespace plat
