// The source editor in numbers. Goals: the highlighter scans at least
// 50 MB of program text per second; a 10,000-line program put into an
// editor with TEXT and highlighted, under 300 ms; 10,000 ITEM_ADD in a
// program, under 1 s. All three must stay linear in the text's size.
#include "controls/SynTolvaneSyn.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/StartUp.h"
#include "executor/windows/EditText.h"
#include "core/DObjOS.h"
#include "platform/SynEdit.h"

#include "OffscreenMain.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A program of n lines in the usual mix: keywords, names, numbers,
// strings, comments, indentation.
QStringList Lignes_Programme(int n)
{
    const char* modeles[] = {
        "FOR I% = 1 TO 100",
        "  PRINT \"Line \" + STR$(I%) + \" of the report\"",
        "  IF MOD(I%, 7) = 0 THEN ITEM_ADD 3, \"seven \" + STR$(I%)",
        "  ' a comment about what the loop does }",
        "  total = total + SQR(I% * 2.5) - ABS(delta)",
        "NEXT I%",
        "SUB draw_frame(x, y)",
        "  2D_RECTANGLE x, y, x + 40, y + 20 : 2D_PEN_COLOR 255, 0, 0",
        "END_SUB",
        "",
    };
    QStringList r;
    r.reserve(n);
    for (int i = 0; i < n; ++i)
        r << QString::fromLatin1(modeles[i % std::size(modeles)]);
    return r;
}

void BM_LexerScan(benchmark::State& state)
{
    const QStringList lignes = Lignes_Programme(int(state.range(0)));
    qint64 caracteres = 0;
    for (const QString& l : lignes)
        caracteres += l.size() + 2;
    TSynTolvaneSyn h;
    for (auto _ : state) {
        int jetons = 0;
        for (const QString& l : lignes) {
            h.SetLine(l);
            while (!h.GetEol()) {
                benchmark::DoNotOptimize(h.GetTokenAttribute());
                ++jetons;
                h.Next();
            }
        }
        benchmark::DoNotOptimize(jetons);
    }
    // Bytes of the program as a file (one byte per character, CR LF).
    state.SetBytesProcessed(state.iterations() * caracteres);
}
BENCHMARK(BM_LexerScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// TEXT of a whole program into a shown editor, highlighted and drawn.
void BM_EditorText(benchmark::State& state)
{
    Form1->SL_Source.SetText(QStringLiteral("SYNEDIT 1\n"));
    Form1->Analyse_Source();
    auto* e = qobject_cast<TSynEdit*>(Table_Obj_Windows[1].Win_Int);
    if (!e) {
        state.SkipWithError("no editor");
        return;
    }
    const QString texte = Lignes_Programme(int(state.range(0))).join(QLatin1String("\r\n"));
    for (auto _ : state) {
        Ecrit_Texte_Controle(e, texte);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditorText)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A program that adds n lines to an editor, one ITEM_ADD each.
void BM_EditorItemAdd(benchmark::State& state)
{
    const QString source =
        QStringLiteral("DIM I%\nSYNEDIT 1\nFOR I% = 1 TO %1\n  ITEM_ADD 1, \"PRINT \" + STR$(I%)\nNEXT I%\n")
            .arg(state.range(0));
    for (auto _ : state) {
        Form1->SL_Source.SetText(source);
        Form1->Analyse_Source();
        if (!Erreur_Message.isEmpty())
            state.SkipWithError("the program failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditorItemAdd)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return Lance_Benchmarks_Avec_Fiche(argc, argv); }
