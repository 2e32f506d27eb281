// Visible window objects in numbers: creating 2,000 buttons on the main form
// (all at one place, where a new button lands, and laid out in a grid), then
// 200 prints on the main form over them. Goals: the 2,000 buttons under
// 1 s, the 200 prints under 50 ms. Both must stay linear in the number of buttons: creating
// a button and printing let the platform process messages, which repaint
// what lies under the changed area.
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/StartUp.h"

#include "OffscreenMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void Lance_Visible(benchmark::State& state, const QString& source)
{
    for (auto _ : state) {
        Form1->SL_Source.SetText(source);
        Form1->Analyse_Source();
        if (!Erreur_Message.isEmpty())
            state.SkipWithError("the program failed");
    }
}

QString Boutons(int n)
{
    return QStringLiteral("DIM I%\nFOR I% = 1 TO %1\n  BUTTON I%\nNEXT I%\n").arg(n);
}

void BM_VisibleButtons(benchmark::State& state)
{
    const int n = int(state.range(0));
    Lance_Visible(state, Boutons(n));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VisibleButtons)->Arg(200)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same buttons laid out in a grid of 50 columns.
void BM_VisibleButtonsInAGrid(benchmark::State& state)
{
    const int n = int(state.range(0));
    Lance_Visible(state, QStringLiteral("DIM I%\nFOR I% = 1 TO %1\n  BUTTON I%\n"
                                        "  LEFT I%, MOD(I% - 1, 50) * 20\n  TOP I%, ((I% - 1) / 50) * 12\n"
                                        "NEXT I%\n").arg(n));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_VisibleButtonsInAGrid)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 200 prints on the main form over n buttons made once, outside the timing.
void BM_PrintsOverButtons(benchmark::State& state)
{
    const int n = int(state.range(0));
    Form1->SL_Source.SetText(Boutons(n));
    Form1->Analyse_Source();
    for (auto _ : state)
        for (int i = 1; i <= 200; ++i)
            Form1->Imprime(QString::number(i), 0);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PrintsOverButtons)->Arg(0)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return Lance_Benchmarks_Avec_Fiche(argc, argv); }
