// Text files and object contents in process: 100,000 lines written by
// FILE_WRITELN, read back by FILE_READLN, and loaded into a LIST and a MEMO
// by FILE_LOAD. Items are lines.
#include "OffscreenMain.h"
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Lines per run, for the item count. Both program texts below repeat it as their FOR limit and
// must change with it.
constexpr int kLignes = 100000;

// Serves both as the measured program of BM_WriteLines and as the preparation of the three others,
// which read the lines.txt it leaves.
const QString kEcrit = QStringLiteral(
    "DIM I%\nFILE_OPEN_WRITE 1, \"lines.txt\"\nFOR I% = 1 TO 100000\n"
    "  FILE_WRITELN 1, \"line number \" + STR$(I%)\nNEXT I%\nFILE_CLOSE 1\n");
const QString kLit = QStringLiteral(
    "DIM I%, A$\nFILE_OPEN_READ 1, \"lines.txt\"\nFOR I% = 1 TO 100000\n"
    "  FILE_READLN 1, A$\nNEXT I%\nFILE_CLOSE 1\n");

// Makes a temporary folder current for its lifetime. avant is initialised before the constructor
// body changes folder, so it holds the previous one; the destructor body returns there before tmp
// deletes the folder.
struct Dossier {
    QTemporaryDir tmp;
    QString avant = QDir::currentPath();
    Dossier() { QDir::setCurrent(tmp.path()); }
    ~Dossier() { QDir::setCurrent(avant); }
};

void Lance(benchmark::State& state, const QString& preparation, const QString& source)
{
    // Declared first so that it is destroyed last: form goes while the folder still exists.
    Dossier dossier;
    TForm1 form;
    Form1 = &form;
    SetEditorLink(nullptr);
    form.Dimensionne_Tableaux_Dynamiques();
    // Runs once, outside the timing; an empty text means that the measured program needs no file
    // beforehand.
    if (!preparation.isEmpty()) {
        form.SL_Source.SetText(preparation);
        form.Analyse_Source();
    }
    form.SL_Source.SetText(source);
    for (auto _ : state) {
        form.Analyse_Source();
        if (!Erreur_Message.isEmpty())
            state.SkipWithError("the program failed");
    }
    state.SetItemsProcessed(state.iterations() * kLignes);
    // Cleared while form still exists, so the global does not outlast it.
    Form1 = nullptr;
}

void BM_WriteLines(benchmark::State& state) { Lance(state, QString(), kEcrit); }
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state) { Lance(state, kEcrit, kLit); }
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State& state)
{
    // A single FILE_LOAD brings in the whole file, yet the items remain its 100,000 lines, which
    // makes the rate comparable with BM_ReadLines.
    Lance(state, kEcrit, QStringLiteral("LIST 1\nFILE_LOAD 1, \"lines.txt\"\n"));
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

void BM_LoadMemo(benchmark::State& state)
{
    Lance(state, kEcrit, QStringLiteral("MEMO 1\nFILE_LOAD 1, \"lines.txt\"\n"));
}
BENCHMARK(BM_LoadMemo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
