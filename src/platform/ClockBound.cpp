#include "platform/ClockBound.h"

#include <cstdio>
#include <cstring>

namespace plat {

ClockBound::ClockBound(bool usable) : usable(usable) {}

bool ClockBound::Usable()
{
#if defined(__x86_64__)
    // The kernel keeps its time by the counter only once it found it
    // constant, not stopping and in step on every processor.
    std::FILE* f = std::fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "r");
    if (!f)
        return false;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, f) != nullptr;
    std::fclose(f);
    return read && std::strcmp(name, "tsc\n") == 0;
#else
    return false;
#endif
}

void ClockBound::Note(uint64_t before, std::int64_t ns, uint64_t after)
{
    if (!usable)
        return;
    if (after < before) {
        usable = calibrated = false;
        return;
    }
    if (calibrated) {
        // The counter went back, or the clock passed the bound: no bound
        // from the counter any more.
        std::int64_t limite = 0;
        if (after < reference || (UpperBound(after, limite) && ns > limite)) {
            usable = calibrated = false;
            return;
        }
    } else if (start == 0 || before <= start || ns < startNs) {
        start = after;
        startNs = ns;
    } else if (ns - startNs >= kCalibrationNs) {
        // The clock moved by no more than the rate times the ticks between
        // the counter after the first reading and before this one.
        nsPerTickMax = double(ns - startNs) / double(before - start) * 1.25;
        calibrated = true;
    }
    reference = before;
    referenceNs = ns;
}

ClockBound::Clock::time_point ClockBound::Read(uint64_t counter)
{
    const Clock::time_point now = Clock::now();
    Note(counter, std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count(), Counter());
    return now;
}

} // namespace plat
