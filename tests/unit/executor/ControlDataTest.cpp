// Program control and settings; variables and DATA.
#include "ProgramFixture.h"

#include "core/DObjOS.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Control = ProgramTest;
using Variables = ProgramTest;

TEST_F(Control, EndStopsTheMainPart)
{
    // END is a normal stop, so no error is reported, and the assignment after it does not run.
    EXPECT_EQ(Run(QStringLiteral("DIM A\nA = 1\nEND\nA = 2")), QString());
    EXPECT_DOUBLE_EQ(Real("A"), 1);
    EXPECT_EQ(Programme_Arrete, 1);
}

TEST_F(Control, WaitAndPauseRange)
{
    // SetUp is called by hand because the test framework runs it once per test, not once per pass.
    // The value 0.9 is refused rather than rounded up to 1, and PAUSE reports with the text of
    // WAIT.
    for (const char* p : {"WAIT 0", "WAIT 30001", "WAIT 0.9", "PAUSE 0", "PAUSE 40000"}) {
        SetUp();
        EXPECT_EQ(Run(QString::fromLatin1(p)), QStringLiteral("1/(57) WAIT value must be between 1 and 30000")) << p;
    }
    EXPECT_EQ(Run(QStringLiteral("WAIT 1.9\nPAUSE 2\nDISPLAY")), QString());
    EXPECT_EQ(Head(Run(QStringLiteral("WAIT 1+"))), QStringLiteral("1/(29)"));
}

TEST_F(Control, StopAsksInTheLanguageInForce)
{
    dialogs.answers = {plat::mrYes, plat::mrNo};
    EXPECT_EQ(Run(QStringLiteral("DIM A\nSTOP\nA = 1\nERROR_FRENCH\nSTOP\nA = 2")), QStringLiteral("5/(61) STOP"));
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("STOP at line 2. Continue or Not ?"));
    EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("STOP en ligne 5. Continue ou Non ?"));
    EXPECT_EQ(dialogs.boxes[0].type, plat::DlgType::Warning);
    EXPECT_DOUBLE_EQ(Real("A"), 1);
}

TEST_F(Control, Settings)
{
    // These settings are globals that outlive the program, so the second run checks the opposite
    // commands and also leaves radians, the decimal point and English in force.
    EXPECT_EQ(Run(QStringLiteral("DEGREES\nSEPARATOR_IS_COMMA\nERROR_FRENCH")), QString());
    EXPECT_FALSE(Form1->Radians);
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(Langue, 2);
    EXPECT_EQ(Run(QStringLiteral("RADIANS\nSEPARATOR_IS_POINT\nERROR_ENGLISH")), QString());
    EXPECT_TRUE(Form1->Radians);
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(Langue, 1);
}

TEST_F(Control, CommandTargetIs)
{
    EXPECT_EQ(Run(QStringLiteral("COMMAND_TARGET_IS 0")), QString());
    EXPECT_EQ(Form1->Target_Obj_Win, 0);
    // A value of -0.2 is refused rather than rounded to the 0 accepted above. It shares its code
    // with 36, while 5 is refused for another reason, with 51.
    EXPECT_EQ(Head(Run(QStringLiteral("COMMAND_TARGET_IS -0.2"))), QStringLiteral("1/(47)"));
    EXPECT_EQ(Head(Run(QStringLiteral("COMMAND_TARGET_IS 36"))), QStringLiteral("1/(47)"));
    EXPECT_EQ(Head(Run(QStringLiteral("COMMAND_TARGET_IS 5"))), QStringLiteral("1/(51)"));
    EXPECT_EQ(Head(Run(QStringLiteral("COMMAND_TARGET_IS 1+"))), QStringLiteral("1/(46)"));
}

TEST_F(Control, TestBoxes)
{
    EXPECT_EQ(Run(QStringLiteral("TESTIII 1.5, 2.5, -3\nTESTRRR 0.1, 1/3, 2\nTESTSSS \"a\", \"b\" + \"c\", \"\"")),
              QString());
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    // TESTIII rounds its arguments to integers with halves going to the even neighbour, so 1.5 and
    // 2.5 both show 2. The lines are joined by a line feed followed by a carriage return, in that
    // order.
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("TESTIII\n\rP1=2\n\rP2=2\n\rP3=-3"));
    EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("TESTRRR\n\rP1=0.1\n\rP2=0.333333333333333\n\rP3=2"));
    EXPECT_EQ(dialogs.boxes[2].text, QStringLiteral("TESTSSS\n\rP1=a\n\rP2=bc\n\rP3="));
}

TEST_F(Control, Terminate)
{
    EXPECT_EQ(Run(QStringLiteral("DIM A\nTERMINATE\nA = 1")), QString());
    // The variable table outlives TERMINATE, so A can still be read and shows that the line after
    // it did not run. The source itself is emptied.
    EXPECT_DOUBLE_EQ(Real("A"), 0);
    EXPECT_TRUE(Form1->Action_Terminate);
    EXPECT_TRUE(Form1->StandAlone);
    EXPECT_FALSE(Form1->SL_Source_A_Traiter);
    EXPECT_EQ(Form1->Nbre_Lignes_Source, 0);
}

TEST_F(Control, ChainLoadsTheNextSource)
{
    QTemporaryDir dir;
    QFile next(dir.filePath(QStringLiteral("Next.BAS")));
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    // Writes a byte order mark that must not end up in the first source line. The literal is split
    // because the D of DIM is a hex digit and would be read as part of the escape.
    next.write("\xEF\xBB\xBF" "DIM A\nA = 2\n");
    next.close();
    // Found as written, and ignoring the case of the name in its folder.
    const QString base = dir.path() + QStringLiteral("/next");
    // The name has neither the extension nor the capital of Next.BAS, so both must be worked out.
    // CHAIN ends the running program, which is why B is not declared, and leaves the new source
    // loaded and marked as waiting.
    EXPECT_EQ(Run(QStringLiteral("CHAIN \"") + base + QStringLiteral("\"\nDIM B")), QString());
    EXPECT_TRUE(Form1->SL_Source_A_Traiter);
    EXPECT_TRUE(Form1->StandAlone);
    EXPECT_EQ(Form1->SL_Source.Count(), 2);
    EXPECT_EQ(Form1->SL_Source[0], QStringLiteral("DIM A"));
    EXPECT_FALSE(Exists("B"));
    SetUp();
    EXPECT_EQ(Head(Run(QStringLiteral("CHAIN \"") + dir.path() + QStringLiteral("/missing\""))),
              QStringLiteral("1/(99)"));
    SetUp();
    EXPECT_EQ(Head(Run(QStringLiteral("CHAIN \"\""))), QStringLiteral("1/(99)"));
}

TEST_F(Control, TraceOnAndOff)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.txt"));
    EXPECT_EQ(Run(QStringLiteral("TRACE_ON \"") + file + QStringLiteral("\"\nDIM A\nTRACE_OFF")), QString());
    EXPECT_EQ(Trace_On, 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the final line break, so the last entry is the
    // closing marker. The markers are compared by their endings since other text may precede them
    // on the line.
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("*** TRACE ON ***"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("*** TRACE OFF ***"))) << lines.last().toStdString();
    // The two commands must alternate: TRACE_OFF without a trace gives 147 and TRACE_ON during one
    // gives 146.
    EXPECT_EQ(Head(Run(QStringLiteral("TRACE_OFF"))), QStringLiteral("1/(147)"));
    EXPECT_EQ(Head(Run(QStringLiteral("TRACE_ON \"") + file + QStringLiteral("\"\nTRACE_ON \"") + file
                       + QStringLiteral("\""))),
              QStringLiteral("2/(146)"));
}

TEST_F(Control, ChainToAMissingFileHasFreedTheLibrarySlots)
{
    EXPECT_EQ(Run(QStringLiteral("DIM A")), QString());
    Lib_Chargee[1] = 1;   // a slot marked loaded, without a library behind it
    // Execute runs one statement on the state left by Run, so the mark set by hand is still there.
    // The slot is freed even though the load then fails.
    Execute(QStringLiteral("CHAIN \"/nonexistent-folder/next\""));
    EXPECT_EQ(editor.reports.join(QString()), QStringLiteral("1/(99) Impossible to load the FILE"));
    EXPECT_EQ(Lib_Chargee[1], 0);
    EXPECT_FALSE(Form1->SL_Source_A_Traiter);
}

TEST_F(Control, TraceOnThatCannotCreateItsFileStartsNoTrace)
{
    QTemporaryDir dir;
    EXPECT_EQ(Run(QStringLiteral("DIM A")), QString());
    // A file that cannot be created surfaces as an exception, not as a report. Trace_On must still
    // be 0 afterwards, or the next TRACE_ON would be refused with error 146.
    EXPECT_ANY_THROW(Execute(QStringLiteral("TRACE_ON \"") + dir.path() + QStringLiteral("/no/such/t.txt\"")));
    EXPECT_EQ(Trace_On, 0);
    Execute(QStringLiteral("TRACE_ON \"") + dir.filePath(QStringLiteral("t.txt")) + QStringLiteral("\""));
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_EQ(Trace_On, 1);
    Execute(QStringLiteral("TRACE_OFF"));
    EXPECT_EQ(Trace_On, 0);
}

TEST_F(Variables, DimDeclaresKinds)
{
    // The suffix decides the base type, none for real, % for integer and $ for string, and the
    // number of sizes decides the dimensions. The declared size is itself a valid index, so B
    // accepts 10 but not 11.
    EXPECT_EQ(Run(QStringLiteral("DIM A, B(10), C$(2,3), D%(1,2,3), E%, F$")), QString());
    EXPECT_EQ(Type_Variable(QStringLiteral("A")), VT_Real);
    EXPECT_EQ(Type_Variable(QStringLiteral("B")), VT_Real1);
    EXPECT_EQ(Type_Variable(QStringLiteral("C$")), VT_String2);
    EXPECT_EQ(Type_Variable(QStringLiteral("D%")), VT_Int3);
    EXPECT_EQ(Type_Variable(QStringLiteral("E%")), VT_Int);
    EXPECT_EQ(Type_Variable(QStringLiteral("F$")), VT_String);
    EXPECT_TRUE(Controle_Indice1(QStringLiteral("B"), 10));
    EXPECT_FALSE(Controle_Indice1(QStringLiteral("B"), 11));
    EXPECT_TRUE(Controle_Indice2(QStringLiteral("C$"), 2, 3));
}

TEST_F(Variables, DimErrors)
{
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A\nDIM A"))), QStringLiteral("2/(35)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A(1,2,3,4)"))), QStringLiteral("1/(36)"));
    // Items are declared one after another, so A exists when the empty item stops the statement,
    // and B is not reached.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A,,B"))), QStringLiteral("1/(27)"));
    EXPECT_TRUE(Exists("A"));
    EXPECT_FALSE(Exists("B"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM 1A"))), QStringLiteral("1/(27)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A)"))), QStringLiteral("1/(27)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(N+)"))), QStringLiteral("1/(38)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM SIN(2,2)"))), QStringLiteral("1/(37)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(-5)"))), QStringLiteral("1/(39)"));
}

TEST_F(Variables, DimSizeIsEvaluatedWhenRun)
{
    // The size comes from N% at the time DIM runs, 4 * 2 = 8. A size of -1 is accepted and gives
    // an array without a valid index, not even 0, whereas -5 is refused with 39.
    EXPECT_EQ(Run(QStringLiteral("DIM N%\nN% = 4\nDIM T(N% * 2)\nDIM U(-1)")), QString());
    EXPECT_TRUE(Controle_Indice1(QStringLiteral("T"), 8));
    EXPECT_FALSE(Controle_Indice1(QStringLiteral("U"), 0));
}

TEST_F(Variables, DimLocal)
{
    EXPECT_EQ(Head(Run(QStringLiteral("DIM_LOCAL X"))), QStringLiteral("1/(153)"));
    // Inside S the name X finds the local first, so the 9 does not touch the global. The return
    // removes the locals but keeps the parameter P, and a local with a parameter's name counts as
    // declared twice.
    const QString program = QStringLiteral(
        "DIM X\nX = 5\nS(1)\nEND\nSUB S(P)\n  DIM_LOCAL X, T$(3)\n  X = 9\n  T$(1) = \"a\"\nEND_SUB\n");
    EXPECT_EQ(Run(program), QString());
    EXPECT_DOUBLE_EQ(Real("X"), 5);
    EXPECT_FALSE(Exists("S!X"));
    EXPECT_FALSE(Exists("S!T$"));
    EXPECT_TRUE(Exists("S!P"));
    EXPECT_EQ(Head(Run(QStringLiteral("S(1)\nEND\nSUB S(P)\n  DIM_LOCAL P\nEND_SUB"))), QStringLiteral("4/(35)"));
}

TEST_F(Variables, Free)
{
    // FREE with an index removes the whole array, and names match in either case. The index must
    // still be valid: 99 gives 28, the code for an unknown variable.
    EXPECT_EQ(Run(QStringLiteral("DIM T(10), A\nFREE T(1)\nFREE a\nDIM A$")), QString());
    EXPECT_FALSE(Exists("T"));
    EXPECT_EQ(Type_Variable(QStringLiteral("A$")), VT_String);
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(10)\nFREE T(99)"))), QStringLiteral("2/(28)"));
    EXPECT_EQ(Head(Run(QStringLiteral("FREE Q"))), QStringLiteral("1/(28)"));
}

TEST_F(Variables, DataReadRestore)
{
    // DATA lines are found although they stand after END. Their items are expressions evaluated
    // when read, so X*2 gives 8 from the X of that moment, and RESTORE goes back to the first
    // item.
    const QString program = QStringLiteral(
        "DIM A, S$, X, T%(2), B, C\nX = 4\n"
        "READ A\nREAD S$\nREAD T%(1)\nREAD B\nRESTORE\nREAD C\nEND\n"
        "DATA 1, \"a,b\", X*2\nDATA 7,");
    EXPECT_EQ(Run(program), QString());
    EXPECT_DOUBLE_EQ(Real("A"), 1);
    EXPECT_EQ(Str("S$"), QStringLiteral("a,b"));
    EXPECT_EQ(Valeur_Tableau_Int1(QStringLiteral("T%"), 1), 8);
    EXPECT_DOUBLE_EQ(Real("B"), 7);
    EXPECT_DOUBLE_EQ(Real("C"), 1);
}

TEST_F(Variables, DataErrors)
{
    // A program without DATA gives 59, while reading past the last item gives 60. The trailing
    // comma in DATA 1,2, adds no item, so the third READ is the one that fails.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A\nREAD A"))), QStringLiteral("2/(59)"));
    EXPECT_EQ(Head(Run(QStringLiteral("RESTORE"))), QStringLiteral("1/(59)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A\nREAD A\nREAD A\nREAD A\nDATA 1,2,"))), QStringLiteral("4/(60)"));
    EXPECT_EQ(Head(Run(QStringLiteral("READ Q\nDATA 1"))), QStringLiteral("1/(28)"));
    // A failing item is consumed.
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A\nREAD A\nDATA 1+, 2"))), QStringLiteral("2/(29)"));
    Execute(QStringLiteral("READ A"), 1);
    // This READ gets the second item, 2, and not the broken 1+ again.
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_DOUBLE_EQ(Real("A"), 2);
}

} // namespace
