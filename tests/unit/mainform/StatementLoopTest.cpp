// The statement loop with a scripted executor: order, jumps, the second call
// for a THEN part, the stop flag, empty statements and the trace lines.
#include "MainFormFixture.h"
#include "platform/Encoding.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using LoopTest = MainFormTest;

struct LoopCase {
    const char* name;
    QStringList program;
    QStringList expected; // "index:statement" of each executor call
    uint8_t stopped;      // Programme_Arrete afterwards
};

TEST_F(LoopTest, Cases)
{
    const LoopCase cases[] = {
        {"in order, empty statements skipped", {"A", "", "B"}, {"0:A", "2:B"}, 0},
        {"a jump continues after the label line", {"GOTO L", "X", "L:", "Y"}, {"0:GOTO L", "3:Y"}, 0},
        {"a jump to the last statement ends the loop", {"GOTO L", "X", "L:"}, {"0:GOTO L"}, 0},
        {"a jump over statements", {"A", "GOTO L", "X", "L:", "END", "B"}, {"0:A", "1:GOTO L", "4:END"}, 1},
        {"THEN part runs as a second call", {"IF T THEN B", "C"}, {"0:IF T THEN B", "0:B", "1:C"}, 0},
        {"false condition: no second call", {"IF F THEN B", "C"}, {"0:IF F THEN B", "1:C"}, 0},
        {"THEN part that jumps", {"IF T THEN GOTO L", "X", "L:", "Y"},
         {"0:IF T THEN GOTO L", "0:GOTO L", "3:Y"}, 0},
        {"a nested THEN part does not run",
         {"IF T THEN IF T THEN B", "C"}, {"0:IF T THEN IF T THEN B", "0:IF T THEN B", "1:C"}, 0},
        {"the stop flag leaves the loop", {"A", "END", "B"}, {"0:A", "1:END"}, 1},
        {"a stopping THEN part", {"IF T THEN END", "B"}, {"0:IF T THEN END", "0:END"}, 1},
        {"TERMINATE ends the loop", {"TERMINATE", "B"}, {"0:TERMINATE"}, 0},
        {"only empty statements", {"", ""}, {}, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        Programme_Arrete = 0;
        Form1->Action_Terminate = false;
        Form1->StandAlone = false; // TERMINATE sets it; keep the application alive
        on[QStringLiteral("TERMINATE")] = [] {
            Form1->Nbre_Lignes_Source = 0;
            Form1->Num_Ligne_Source = 9999999;
        };
        Run(c.program);
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(Programme_Arrete, c.stopped);
    }
}

TEST_F(LoopTest, BackwardJumpRepeats)
{
    int count = 0;
    on[QStringLiteral("COUNT")] = [&] {
        if (++count == 3)
            Programme_Arrete = 1;
    };
    Run({"A", "L:", "COUNT", "GOTO L"});
    EXPECT_EQ(ran, (QStringList{"0:A", "1:L:", "2:COUNT", "3:GOTO L", "2:COUNT", "3:GOTO L", "2:COUNT"}));
}

TEST_F(LoopTest, EmptyStatementListRunsNothing)
{
    Run({});
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(Form1->Num_Ligne_Source, 0);
}

TEST_F(LoopTest, IndexAndLastIndexAreReadAfresh)
{
    // A statement that shrinks the list's last index ends the loop early,
    // one that moves the index beyond it too.
    on[QStringLiteral("SHRINK")] = [] { Form1->Nbre_Lignes_Source = 1; };
    Run({"A", "SHRINK", "B", "C"});
    EXPECT_EQ(ran, (QStringList{"0:A", "1:SHRINK"}));
}

TEST_F(LoopTest, TheExecutorsUpperCasingNeverReachesTheList)
{
    on[QStringLiteral("PRINT")] = [] { Form1->Ligne_A_Executer = rtl::UpperCase(Form1->Ligne_A_Executer); };
    Run({"print a$", "print b$"});
    EXPECT_EQ(Form1->SL_Ligne_Source[0], QStringLiteral("print a$"));
    EXPECT_EQ(ran, (QStringList{"0:print a$", "1:print b$"}));
}

TEST_F(LoopTest, AnEventDuringAStatementJumpsAfterIt)
{
    // An event that arrives while statement 1 runs acts as a GOSUB to its
    // label once the statement has returned; RETURN comes back after it.
    on[QStringLiteral("WAIT")] = [] { Declenche_Label_Evenement(Index_Of(QStringLiteral("H:"))); };
    Run({"A", "WAIT", "B", "END", "H:", "IN HANDLER", "RETURN"});
    EXPECT_EQ(ran, (QStringList{"0:A", "1:WAIT", "5:IN HANDLER", "6:RETURN", "2:B", "3:END"}));
    EXPECT_EQ(Nbre_Gos, 0);
}

TEST_F(LoopTest, TraceLinesForEachStatementAndTheClosingLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("trace.txt"));
    Statements({"TRACE_ON " + file, "A", "", "B"});
    Form1->SL_Num_Ligne_Source.Put(1, QStringLiteral("7"));
    Form1->SL_Num_Ligne_Source.Put(3, QStringLiteral("12"));
    Form1->Num_Ligne_Source = 0;
    Form1->Ligne_A_Executer = Form1->SL_Ligne_Source[0];
    Form1->Analyse_From_Ligne_Source();

    EXPECT_EQ(Trace_On, 0);
    EXPECT_FALSE(Fichier_Trace.Ouvert());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = rtl::DecodeAnsi(f.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << text.toStdString(); // four lines and the final CR LF
    EXPECT_EQ(lines[4], QString());
    // Each line is date "|" time, then the text.
    QStringList after;
    for (int i = 0; i < 4; ++i) {
        const QString& l = lines[i];
        ASSERT_TRUE(l.contains(QLatin1Char('|'))) << l.toStdString();
        after << l.mid(l.indexOf(QRegularExpression(QStringLiteral("->|\\*\\*\\*"))));
    }
    EXPECT_EQ(after, (QStringList{"*** TRACE ON ***", "->line=7", "->line=12", "*** TRACE OFF ***"}));
}

TEST_F(LoopTest, TheTraceClosesAlsoAtEnd)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.txt"));
    Run({"TRACE_ON " + file, "END", "B"});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("*** TRACE OFF ***\r\n"));
    EXPECT_EQ(bytes.count("->line="), 1); // the END, not TRACE_ON itself (no trace yet)
    EXPECT_EQ(Trace_On, 0);
}

TEST_F(LoopTest, AnExceptionLeavesTheLoopWhereItIs)
{
    QTemporaryDir dir;
    Statements({"TRACE_ON " + dir.filePath(QStringLiteral("x.txt")), "THROW", "B"});
    Form1->Num_Ligne_Source = 0;
    Form1->Ligne_A_Executer = Form1->SL_Ligne_Source[0];
    EXPECT_THROW(Form1->Analyse_From_Ligne_Source(), rtl::EConvertError);
    EXPECT_EQ(Form1->Num_Ligne_Source, 1);
    EXPECT_EQ(Trace_On, 1); // the steps after the loop did not run
    EXPECT_EQ(Boucles_En_Cours(), 0);
}

TEST_F(LoopTest, TerminateInAStandAloneProgramEndsTheApplication)
{
    // Asking the application to end cannot be taken back: run it in a child.
    EXPECT_EXIT(
        {
            Run({"TERMINATE", "B"});
            std::exit(plat::TerminateRequested() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(LoopTest, ActionTerminateWithoutStandAloneKeepsTheApplication)
{
    EXPECT_EXIT(
        {
            on[QStringLiteral("TERMINATE")] = [] {
                Form1->Action_Terminate = true;
                Form1->Nbre_Lignes_Source = 0;
            };
            Run({"TERMINATE", "B"});
            std::exit(plat::TerminateRequested() ? 3 : 4);
        },
        ::testing::ExitedWithCode(4), "");
}

} // namespace
