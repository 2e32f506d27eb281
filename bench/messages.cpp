// What a statement that lets messages through pays: the pending test when
// nothing waits, the gated call, and a processing of the queue.
#include "OffscreenMain.h"
#include "platform/Messages.h"

#include <QTimer>

namespace {

// Runs f per iteration with a timer registered that is not due, as the
// interpreter's own tick is.
template <class F> void Mesure(benchmark::State& state, F f)
{
    QTimer tick;
    tick.start(1000);
    plat::ProcessMessages();
    for (auto _ : state)
        f();
    state.SetItemsProcessed(state.iterations());
}

void BM_MessagesPending(benchmark::State& state)
{
    Mesure(state, [] { benchmark::DoNotOptimize(plat::MessagesPending()); });
}
BENCHMARK(BM_MessagesPending);

void BM_ProcessPendingMessages(benchmark::State& state) { Mesure(state, plat::ProcessPendingMessages); }
BENCHMARK(BM_ProcessPendingMessages);

void BM_ProcessMessages(benchmark::State& state) { Mesure(state, plat::ProcessMessages); }
BENCHMARK(BM_ProcessMessages);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
