// Scalar and element access through the variable store's accessors, with
// the 55 system variables and 200 program variables declared.
#include "core/Form1.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Variables.h"

#include <benchmark/benchmark.h>

namespace {

// The constructor's order matters: Form1 is set before the table calls and is used again below to
// create the array storage, and the tables are dimensioned and initialized before anything is
// declared.
struct Store {
    TForm1 form;
    Store() {
        Form1 = &form;
        Dimensionne_Table_Variables();
        Init_Table_Variables();
        Declare_Variables_Systeme();
        // Each pass declares one real, one integer and one string, 600 names in all. Only %1 is
        // replaced, so for 150 the integer's name is I150%, its type sign kept.
        for (int i = 0; i < 200; ++i) {
            Declare_Variable_Real(QStringLiteral("R%1").arg(i));
            Declare_Variable_Int(QStringLiteral("I%1%").arg(i));
            Declare_Variable_String(QStringLiteral("S%1$").arg(i));
        }
        Declare_Variable_Real("SUBR!LOCAL");
        Form1->Create_Dyn_Tab_Real1();
        Declare_Tableau_Real1("ARR", 100);
    }
};

// Built on the first call and shared by all benchmarks here, so a value written by one is still
// there for the next. Each benchmark calls it before its loop, which keeps the declarations out of
// the timing.
Store& S() {
    static Store s;
    return s;
}

void BM_ReadReal(benchmark::State& state) {
    S();
    const QString name = QStringLiteral("r150");
    for (auto _ : state) benchmark::DoNotOptimize(Valeur_Variable_Real(name));
}
BENCHMARK(BM_ReadReal);

void BM_ReadInt(benchmark::State& state) {
    S();
    const QString name = QStringLiteral("I150%");
    for (auto _ : state) benchmark::DoNotOptimize(Valeur_Variable_Int(name));
}
BENCHMARK(BM_ReadInt);

void BM_WriteReal(benchmark::State& state) {
    S();
    const QString name = QStringLiteral("R150");
    double v = 0;
    for (auto _ : state) {
        // The index is searched again on every pass, so the figure covers lookup and assignment
        // together.
        int32_t i = 0;
        Cherche_Variable(name, i);
        Affecte_Variable_Real(i, v += 1.0);
    }
}
BENCHMARK(BM_WriteReal);

void BM_ReadString(benchmark::State& state) {
    S();
    int32_t i = 0;
    // Gives the variable its text here, so that the read does not depend on BM_WriteString having
    // run first.
    Cherche_Variable("S150$", i);
    Affecte_Variable_String(i, QStringLiteral("a text of some length"));
    const QString name = QStringLiteral("S150$");
    for (auto _ : state) benchmark::DoNotOptimize(Valeur_Variable_String(name));
}
BENCHMARK(BM_ReadString);

void BM_WriteString(benchmark::State& state) {
    S();
    const QString name = QStringLiteral("S150$");
    const QString value = QStringLiteral("a text of some length");
    for (auto _ : state) {
        int32_t i = 0;
        Cherche_Variable(name, i);
        Affecte_Variable_String(i, value);
    }
}
BENCHMARK(BM_WriteString);

// A global read from inside a SUB: the SUB's scope is tried first.
void BM_ReadRealInSub(benchmark::State& state) {
    S();
    Form1->SUB_Execution = true;
    Form1->SUB_Name = QStringLiteral("SUBR");
    const QString name = QStringLiteral("R150");
    for (auto _ : state) benchmark::DoNotOptimize(Valeur_Variable_Real(name));
    // The store is shared: with the flag left on, the benchmarks that follow would look names up
    // from inside SUBR too.
    Form1->SUB_Execution = false;
}
BENCHMARK(BM_ReadRealInSub);

void BM_ReadSystemReal(benchmark::State& state) {
    S();
    const QString name = QStringLiteral("NUMBER_CLICK");
    for (auto _ : state) benchmark::DoNotOptimize(Valeur_Variable_Real(name));
}
BENCHMARK(BM_ReadSystemReal);

void BM_ReadElement(benchmark::State& state) {
    S();
    const QString name = QStringLiteral("ARR");
    for (auto _ : state) benchmark::DoNotOptimize(Valeur_Tableau_Real1(name, 50));
}
BENCHMARK(BM_ReadElement);

} // namespace

BENCHMARK_MAIN();
