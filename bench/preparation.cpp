// The preparation passes over a generated program of a few thousand lines:
// comment removal, statement split, FNC declarations and call hoisting, DATA
// location and the block-structure passes. Then the two that must stay
// linear in the size of the program: many LABEL statements (each looks its
// label line up in the statement list) and many statements joined on one
// line by ":".
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "WholeProgram.h"

#include <benchmark/benchmark.h>

namespace {

QStringList programme(int blocs)
{
    QStringList l;
    l << QStringLiteral("DIM A, B, I%, S$") << QStringLiteral("DATA 1, 2, \"x:y\"");
    for (int b = 0; b < blocs; ++b) {
        l << QStringLiteral("REM bloc %1").arg(b)
          << QStringLiteral("IF A > %1 THEN B = SQ(A) : PRINT \"then: %1\"").arg(b)
          << QStringLiteral("FOR I% = 1 TO 10 : A = A + SQ(I%) : NEXT I%")
          << QStringLiteral("WHILE SQ(A) < %1").arg(b)
          << QStringLiteral("  A = A + 1 ' step")
          << QStringLiteral("END_WHILE")
          << QStringLiteral("SELECT B")
          << QStringLiteral("CASE 1 : S$ = \"one\"")
          << QStringLiteral("CASE 2 : S$ = \"two\"")
          << QStringLiteral("END_SELECT");
    }
    l << QStringLiteral("END") << QStringLiteral("FNC SQ(X)") << QStringLiteral("RESULT X * X")
      << QStringLiteral("END_FNC");
    return l;
}

void BM_Preparation(benchmark::State& state)
{
    TForm1 form;
    Form1 = &form;
    const QStringList source = programme(int(state.range(0)));
    for (auto _ : state) {
        form.Dimensionne_Tableaux_Dynamiques();
        Init_Table_Variables();
        form.SL_Source.Clear();
        for (const QString& line : source)
            form.SL_Source.Add(line);
        form.SL_Ligne_Source.Clear();
        form.SL_Num_Ligne_Source.Clear();
        Programme_Arrete = 0;
        Supprime_Commentaires_REM();
        Supprime_Commentaires_Apostrophe();
        form.Traite_Lignes_Multiples_Source();
        Passe_Structure_FNC();
        form.Traite_Lignes_Appel_Fonction();
        form.Passe_De_Localisation_DATA(QString());
        for (void (*passe)() : {Passe_Structure_IF, Passe_Structure_FOR, Passe_Structure_WHILE,
                                Passe_Structure_REPEAT, Passe_Structure_SELECT, Passe_Structure_SUB})
            passe();
        benchmark::DoNotOptimize(Nbre_WI);
    }
    state.SetItemsProcessed(state.iterations() * source.size());
    Form1 = nullptr;
}
BENCHMARK(BM_Preparation)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// A whole program prepared and run: n LABEL statements, each before its
// label line.
void BM_Labels(benchmark::State& state)
{
    const int n = int(state.range(0));
    QString source;
    for (int i = 1; i <= n; ++i)
        source += QStringLiteral("LABEL L%1\nL%1:\n").arg(i);
    Lance_Programme(state, source, n, [n] { return Nbre_Labels == n + 1; });
}
BENCHMARK(BM_Labels)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The statement split of one line of n statements joined by ":".
void BM_JoinedStatements(benchmark::State& state)
{
    const int n = int(state.range(0));
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QStringLiteral("A% = %1").arg(i);
    const QString line = parts.join(QStringLiteral(" : "));
    TForm1 form;
    Form1 = &form;
    for (auto _ : state) {
        form.SL_Source.Clear();
        form.SL_Source.Add(line);
        form.SL_Ligne_Source.Clear();
        form.SL_Num_Ligne_Source.Clear();
        Programme_Arrete = 0;
        form.Traite_Lignes_Multiples_Source();
        if (form.SL_Ligne_Source.Count() != n)
            state.SkipWithError("the line was not split");
    }
    state.SetItemsProcessed(state.iterations() * n);
    Form1 = nullptr;
}
BENCHMARK(BM_JoinedStatements)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
