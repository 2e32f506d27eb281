// The string grid: a program fills 1000 rows x 100 columns by GRID_WRITE
// (items are GRID_WRITE statements); the grid is saved to a file and loaded
// into a second grid; 900 rows are deleted one by one.
#include "OffscreenMain.h"
#include "controls/GridModel.h"
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "executor/windows/GridFiles.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The program text of BM_GridWriteStatements repeats these sizes as literals, so they must change
// together.
constexpr int kLignes = 1000, kColonnes = 100;

// Sets the size before the cells. Rows and columns count from 0 here and SetCell takes the column
// first: column 34 of row 12 gets "r12c34".
void Remplit(TGrilleModele& g)
{
    g.SetRowCount(kLignes);
    g.SetColCount(kColonnes);
    for (int r = 0; r < kLignes; ++r)
        for (int c = 0; c < kColonnes; ++c)
            g.SetCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
}

void BM_GridWriteStatements(benchmark::State& state)
{
    TForm1 form;
    Form1 = &form;
    SetEditorLink(nullptr);
    TMainWindow window;
    form.Window = &window;
    form.Dimensionne_Tableaux_Dynamiques();
    // Grid 1 is created at the start and deleted at the end of the program, so each iteration
    // begins without it; both steps are part of the time.
    form.SL_Source.SetText(QStringLiteral(
        "DIM R%, C%\nGRID 1\nGRID_ROW 1, 1000\nGRID_COLUMN 1, 100\nFOR R% = 1 TO 1000\n"
        "  FOR C% = 1 TO 100\n    GRID_WRITE 1, R%, C%, \"cell\"\n  NEXT C%\nNEXT R%\nDELETE 1\n"));
    for (auto _ : state) {
        form.Analyse_Source();
        if (!Erreur_Message.isEmpty())
            state.SkipWithError("the program failed");
    }
    // 1000 * 100 gives 100,000 GRID_WRITE statements per run; the loops and the set-up statements
    // are not counted.
    state.SetItemsProcessed(state.iterations() * kLignes * kColonnes);
    // Cleared before window, declared after form, is destroyed ahead of it.
    form.Window = nullptr;
    Form1 = nullptr;
}
BENCHMARK(BM_GridWriteStatements)->Unit(benchmark::kMillisecond);

void BM_GridSave(benchmark::State& state)
{
    QTemporaryDir dir;
    TGrilleModele g;
    Remplit(g);
    for (auto _ : state)
        Enregistre_Grille(g, kLignes, kColonnes, dir.filePath("g.txt"));
}
BENCHMARK(BM_GridSave)->Unit(benchmark::kMillisecond);

void BM_GridLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    TGrilleModele g;
    Remplit(g);
    // Written once, outside the timing; the iterations read this same file.
    Enregistre_Grille(g, kLignes, kColonnes, dir.filePath("g.txt"));
    for (auto _ : state) {
        // A new model per iteration, so a load does not start from the cells of the previous one.
        // Its construction and destruction are timed too.
        TGrilleModele second;
        Charge_Grille(second, dir.filePath("g.txt"));
        benchmark::DoNotOptimize(second.Version());
    }
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond);

void BM_GridDelete900Rows(benchmark::State& state)
{
    for (auto _ : state) {
        // The deletions use up the grid, so it is filled again for each iteration with the clock
        // stopped.
        state.PauseTiming();
        TGrilleModele g;
        Remplit(g);
        state.ResumeTiming();
        // Index 1 stays valid throughout, as the count goes from 1000 rows down to 100; row 0 is
        // left alone.
        for (int k = 0; k < 900; ++k)
            g.DeleteRow(1);
    }
}
BENCHMARK(BM_GridDelete900Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
