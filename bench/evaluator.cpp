// Evaluations per second of typical expressions: arithmetic with variables,
// array elements, string concatenation, built-in functions and conditions
// with AND/OR. Each iteration is one call of an entry point with the text
// of the expression, as a statement makes it.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Variables.h"

#include <benchmark/benchmark.h>

namespace {

// The interpreter state that the expressions need, without a source program: the tables are
// dimensioned first, then the variable table is set up, then system and ordinary variables are
// declared in it. Form1 must point at form before the first call made through it.
struct Program {
    TForm1 form;
    Program()
    {
        Form1 = &form;
        Langue = 1;
        Separateur_Decimal_Point = 1;
        Form1->Dimensionne_Tableaux_Dynamiques();
        Init_Table_Variables();
        Declare_Variables_Systeme();
        // R0 to R39 are declared ahead of the measured names, so the variable table holds far more
        // than the few names the expressions use.
        for (int i = 0; i < 40; ++i)
            Declare_Variable_Real(QStringLiteral("R%1").arg(i));
        real("X", 0.25);
        real("Y", 3);
        integer("I%", 4);
        integer("N%", 17);
        string("A$", QStringLiteral("hello"));
        string("B$", QStringLiteral("world"));
        // The two array tables are created before an array is declared in them. With I% at 4,
        // T(I%+1) reads element 5 of T and M%(I%,3) reads 4, 3, both well inside the declared
        // sizes.
        Form1->Create_Dyn_Tab_Real1();
        Form1->Create_Dyn_Tab_Int2();
        Declare_Tableau_Real1(QStringLiteral("T"), 100);
        Declare_Tableau_Int2(QStringLiteral("M%"), 10, 10);
    }
    // Declares the variable, has Cherche_Variable put its index in i, then assigns through that
    // index. integer and string follow the same three steps for their types.
    static void real(const char* n, double v)
    {
        int32_t i;
        Declare_Variable_Real(QString::fromLatin1(n));
        Cherche_Variable(QString::fromLatin1(n), i);
        Affecte_Variable_Real(i, v);
    }
    static void integer(const char* n, int32_t v)
    {
        int32_t i;
        Declare_Variable_Int(QString::fromLatin1(n));
        Cherche_Variable(QString::fromLatin1(n), i);
        Affecte_Variable_Int(i, v);
    }
    static void string(const char* n, const QString& v)
    {
        int32_t i;
        Declare_Variable_String(QString::fromLatin1(n));
        Cherche_Variable(QString::fromLatin1(n), i);
        Affecte_Variable_String(i, v);
    }
};

// A local static, so the state is built at the first call, once main is running, and not during
// static initialisation. The benchmarks share it: a value one of them assigns is what the next
// ones read.
Program& P()
{
    static Program p;
    return p;
}

void numeric(benchmark::State& state, const char* text)
{
    // Builds the shared state before the timing starts, as does the conversion of the text to a
    // QString; the loop then pays for the evaluation alone.
    P();
    const QString e = QString::fromLatin1(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(Evalue_Numerique(e));
    // Looked at once after the loop, so that the test adds nothing to the measured time.
    if (Erreur_Evaluation)
        state.SkipWithError("evaluation failed");
    state.SetItemsProcessed(state.iterations());
}

void chaine(benchmark::State& state, const char* text)
{
    P();
    const QString e = QString::fromLatin1(text);
    // Declared outside the loop, so the same result string is handed to each evaluation.
    QString r;
    for (auto _ : state) {
        Evalue_Chaine(e, r);
        benchmark::DoNotOptimize(r);
    }
    if (Erreur_Evaluation)
        state.SkipWithError("evaluation failed");
    state.SetItemsProcessed(state.iterations());
}

void logique(benchmark::State& state, const char* text)
{
    P();
    const QString e = QString::fromLatin1(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(Evalue_Logique(e));
    if (Erreur_Evaluation)
        state.SkipWithError("evaluation failed");
    state.SetItemsProcessed(state.iterations());
}

// The same real variable changing at every evaluation, as in a loop.
void changing(benchmark::State& state)
{
    P();
    int32_t i;
    // The index is looked up once, outside the timing; the loop pays for one assignment and one
    // evaluation.
    Cherche_Variable(QStringLiteral("X"), i);
    const QString e = QStringLiteral("X*1.000001+0.5");
    double x = 0;
    for (auto _ : state) {
        // X takes 0.001, 0.002, 0.003 and so on, so a result kept from the previous evaluation
        // would not serve. The first result is 0.001 * 1.000001 + 0.5, or 0.501000001.
        Affecte_Variable_Real(i, x += 0.001);
        benchmark::DoNotOptimize(Evalue_Numerique(e));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Runs first so that the figures after it are taken at full clock speed.
BENCHMARK_CAPTURE(numeric, warm_up, "X*1.000001+0.5")->MinTime(1.0);
// The same text as the warm-up and as changing, so the three figures can be compared directly.
BENCHMARK_CAPTURE(numeric, scaled_real, "X*1.000001+0.5");
BENCHMARK(changing);
BENCHMARK_CAPTURE(numeric, literal, "42");
BENCHMARK_CAPTURE(numeric, integer_sum, "I%+1");
BENCHMARK_CAPTURE(numeric, polynomial, "X*X*3+Y*2-1");
BENCHMARK_CAPTURE(numeric, parentheses, "(X+1)*(Y-2)/4");
BENCHMARK_CAPTURE(numeric, array_element, "T(I%+1)*2");
BENCHMARK_CAPTURE(numeric, array_2d, "M%(I%,3)+1");
BENCHMARK_CAPTURE(numeric, function, "SIN(X)+COS(Y)");
BENCHMARK_CAPTURE(numeric, two_args, "MAX(X,Y)+MOD(N%,5)");
BENCHMARK_CAPTURE(chaine, concatenation, "A$+\" \"+B$");
BENCHMARK_CAPTURE(chaine, string_functions, "LEFT$(A$,3)+UPPER$(B$)");
BENCHMARK_CAPTURE(chaine, number_text, "STR$(N%*2)");
BENCHMARK_CAPTURE(logique, comparison, "I%+1>2");
BENCHMARK_CAPTURE(logique, and_or, "X<1 AND Y>2 OR I%=4");
BENCHMARK_CAPTURE(logique, parenthesised, "(X<1) AND (A$=\"hello\")");

// This main makes no Qt application object, so an expression added here must not need one.
BENCHMARK_MAIN();
