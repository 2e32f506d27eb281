// The number codec: writing and reading the evaluator's number texts, and
// rounding to whole numbers.
#include "platform/NumberText.h"
#include <benchmark/benchmark.h>

namespace {

// The benchmarks pick an entry with i & 7, which reaches every value only while there are exactly
// eight; another length needs another mask.
const long double kValues[] = {2, 0.5L, 1.0L / 3, 1234.5678L, 1e15L, 1.5e-5L, -987654.321L, 42};

void BM_FloatToStr(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        QString s = rtl::FloatToStr(kValues[i++ & 7]);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStr);

// The 15 digits of what programs compute: reals with fractions over the
// fixed notation's range (whole numbers take a shortcut of their own).
void BM_Digits15(benchmark::State& state)
{
    long double values[256];
    long double x = 0.3L;
    for (long double& v : values) {
        x = x * 1.37L + 0.1L;
        // Keeps the growing sequence in range: a value just above 1e9 is stored as about 0.001,
        // and the next one is 0.001 * 1.37 + 0.1, about 0.101, from where it climbs again.
        if (x > 1e9L)
            x /= 1e12L;
        v = x;
    }
    size_t i = 0;
    uint64_t m;
    int e;
    for (auto _ : state) {
        rtl::Digits15(values[i++ & 255], m, e);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Digits15);

void BM_StrToFloat(benchmark::State& state)
{
    // The texts are built before the loop, so only the parsing is timed. They follow the order of
    // kValues, with one third cut to 15 digits.
    const QString texts[] = {"2", "0.5", "0.333333333333333", "1234.5678", "1E15", "1.5E-5", "-987654.321", "42"};
    size_t i = 0;
    for (auto _ : state) {
        long double v = rtl::StrToFloat(texts[i++ & 7]);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloat);

void BM_StrToInt(benchmark::State& state)
{
    // Four texts go with the mask 3. The last is the largest 32-bit signed integer, so the longest
    // conversion still fits an int.
    const QString texts[] = {"1", "-25", "1000", "2147483647"};
    size_t i = 0;
    for (auto _ : state) {
        int v = rtl::StrToInt(texts[i++ & 3]);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToInt);

void BM_RoundToInt(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        int v = rtl::RoundToInt(kValues[i++ & 7]);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundToInt);

} // namespace

BENCHMARK_MAIN();
