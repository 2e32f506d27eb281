// Whole programs run in process through the preparation, the statement loop
// and the executor: the loop of three assignments and the nested FOR sum of
// bench/README.md. Items are statements executed.
#include "OffscreenMain.h"
#include "WholeProgram.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The assignments loop: the FOR header once, then per pass 3 assignments
// and the NEXT.
QString Boucle(int n)
{
    return QStringLiteral(
               "DIM K%, X, S$, A$, I%\nA$ = \"ab\"\nFOR I% = 1 TO %1\n  K% = K% + 3\n"
               "  X = X * 1.000001 + 0.5\n  S$ = A$ + \"xy\"\nNEXT I%\n").arg(n);
}

// The nested FOR sum: per inner pass one assignment and the NEXT.
QString Somme(int n)
{
    return QStringLiteral(
               "DIM I%, J%, S\nFOR I% = 1 TO %1\n  FOR J% = 1 TO %1\n    S = S + J%\n  NEXT J%\nNEXT I%\n").arg(n);
}

void BM_AssignmentLoop(benchmark::State& state)
{
    const int n = int(state.range(0));
    Lance_Programme(state, Boucle(n), int64_t(n) * 4 + 7);
}
BENCHMARK(BM_AssignmentLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NestedForSum(benchmark::State& state)
{
    const int n = int(state.range(0));
    Lance_Programme(state, Somme(n), int64_t(n) * n * 2 + int64_t(n) * 2 + 3);
}
BENCHMARK(BM_NestedForSum)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
