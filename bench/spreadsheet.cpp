// The spreadsheet commands on a real headless LibreOffice Calc: a program
// writes 100 x 100 cells with EXCEL_WRITE_MATRIX, then reads them back with
// EXCEL_READ_MATRIX$, timing each half with NUMBER_TICKS. Counters: cells
// written and read per second (goal: 2,000 each way). One iteration: the
// instance starts once per run. Needs tolvane-calc beside the interpreter.
#include "OffscreenMain.h"
#include "WholeProgram.h"

#include "evaluator/Variables.h"

#include <QCoreApplication>

namespace {

void BM_WriteThenReadCells(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString source = QStringLiteral(
        "DIM R%, C%, T1, T2, T3, BAD%, S$\n"
        "EXCEL_START\nEXCEL_FILE_NEW 1\n"
        "T1 = NUMBER_TICKS\n"
        "FOR R% = 1 TO %1\n  FOR C% = 1 TO 100\n    EXCEL_WRITE_MATRIX R%, C%, STR$(R% * C%)\n  NEXT C%\nNEXT R%\n"
        "T2 = NUMBER_TICKS\n"
        "FOR R% = 1 TO %1\n  FOR C% = 1 TO 100\n    S$ = EXCEL_READ_MATRIX$(R%, C%)\n"
        "    IF S$ <> STR$(R% * C%) THEN BAD% = BAD% + 1\n  NEXT C%\nNEXT R%\n"
        "T3 = NUMBER_TICKS\nEXCEL_STOP\n").arg(n);
    const double cells = double(n) * 100;
    double written = 0, read = 0;
    Lance_Programme(state, source, int64_t(cells) * 2, [&] {
        const double t1 = Valeur_Variable_Real(QStringLiteral("T1")), t2 = Valeur_Variable_Real(QStringLiteral("T2")),
                     t3 = Valeur_Variable_Real(QStringLiteral("T3"));
        written = cells * 1000 / std::max(1.0, t2 - t1);
        read = cells * 1000 / std::max(1.0, t3 - t2);
        return Valeur_Variable_Int(QStringLiteral("BAD%")) == 0 && t3 > 0;
    });
    state.counters["written cells/s"] = written;
    state.counters["read cells/s"] = read;
}
BENCHMARK(BM_WriteThenReadCells)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // The interpreter's folder holds the office helper.
    qputenv("PATH", QByteArray(TOLVANE_APP_DIR) + ':' + qgetenv("PATH"));
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
