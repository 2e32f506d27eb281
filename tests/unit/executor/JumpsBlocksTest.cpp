// Labels, GOTO, GOSUB, RETURN, RESTORE_LABEL; blocks and loops.
#include "ProgramFixture.h"

namespace {

using Jumps = ProgramTest;
using Blocks = ProgramTest;

TEST_F(Jumps, GotoNeedsADeclaredLabel)
{
    EXPECT_EQ(Head(Run(QStringLiteral("GOTO X\nX:"))), QStringLiteral("1/(56)"));
    EXPECT_EQ(Run(QStringLiteral("DIM A\nLABEL x\nGOTO X\nA = 1\nx:\nA = A + 2")), QString());
    EXPECT_DOUBLE_EQ(Real("A"), 2);
    EXPECT_EQ(Head(Run(QStringLiteral("LABEL X\nGOTO  X\nX:"))), QStringLiteral("2/(56)"));
}

TEST_F(Jumps, LabelErrors)
{
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I\nFOR I = 1 TO 2\nLABEL A\nNEXT I\nA:"))),
              QStringLiteral("3/(68)"));
    EXPECT_EQ(Head(Run(QStringLiteral("LABEL A, B\nA:"))), QStringLiteral("1/(70)"));
    EXPECT_EQ(Form1->Controle_Label(QStringLiteral("A")), true);
    EXPECT_EQ(Head(Run(QStringLiteral("LABEL A-B\nA-B:"))), QStringLiteral("1/(70)"));
    EXPECT_EQ(Head(Run(QStringLiteral("LABEL A\nA:\nA:"))), QStringLiteral("1/(149)"));
}

TEST_F(Jumps, GosubAndReturn)
{
    const QString program = QStringLiteral(
        "DIM N%\nLABEL ADD\nGOSUB ADD\nGOSUB ADD\nEND\nADD:\nN% = N% + 1\nRETURN");
    EXPECT_EQ(Run(program), QString());
    EXPECT_EQ(Int("N%"), 2);
    EXPECT_EQ(Nbre_Gos, 0);
    EXPECT_EQ(Head(Run(QStringLiteral("RETURN"))), QStringLiteral("1/(83)"));
    EXPECT_EQ(Head(Run(QStringLiteral("GOSUB NOWHERE"))), QStringLiteral("1/(56)"));
}

TEST_F(Jumps, GosubNestsUpTo999)
{
    const QString program = QStringLiteral(
        "DIM N%\nLABEL DEEP\nGOSUB DEEP\nEND\nDEEP:\nN% = N% + 1\nGOSUB DEEP\nRETURN");
    EXPECT_EQ(Run(program), QStringLiteral("-1/(27) Too much nested GOSUB or EVENTS (more than 1000)"));
    EXPECT_EQ(Int("N%"), 999);
    EXPECT_GE(Form1->NB_GOS, 999);
}

TEST_F(Jumps, RestoreLabel)
{
    const QString program = QStringLiteral(
        "DIM A, B\nLABEL L\nREAD A\nRESTORE_LABEL L\nREAD B\nEND\nDATA 1\nL:\nDATA 2, 3");
    EXPECT_EQ(Run(program), QString());
    EXPECT_DOUBLE_EQ(Real("A"), 1);
    EXPECT_DOUBLE_EQ(Real("B"), 2);
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A\nLABEL L\nRESTORE_LABEL L\nREAD A\nDATA 1\nL:"))),
              QStringLiteral("4/(59)"));
    EXPECT_EQ(Head(Run(QStringLiteral("RESTORE_LABEL L"))), QStringLiteral("1/(56)"));
}

TEST_F(Blocks, BlockIfElse)
{
    const QString program = QStringLiteral(
        "DIM A, B\nIF A = 0\n  B = 1\nELSE\n  B = 2\nEND_IF\nIF A = 1\n  B = B + 10\nELSE\n  B = B + 20\nEND_IF\n"
        "IF A = 1\n  B = 99\nEND_IF");
    EXPECT_EQ(Run(program), QString());
    EXPECT_DOUBLE_EQ(Real("B"), 21);
    EXPECT_EQ(Head(Run(QStringLiteral("IF 1 +\nEND_IF"))), QStringLiteral("1/(33)"));
    // Nothing after THEN: a block IF whose condition ends with "THEN".
    EXPECT_EQ(Head(Run(QStringLiteral("DIM A\nIF A=1 THEN\nEND_IF"))), QStringLiteral("2/(33)"));
}

TEST_F(Blocks, OneLineIfInASourceLine)
{
    EXPECT_EQ(Run(QStringLiteral("DIM A\nIF A = 0 THEN A = 5\nIF A = 0 THEN A = 7")), QString());
    EXPECT_DOUBLE_EQ(Real("A"), 5);
}

TEST_F(Blocks, OneLineIfInALoopRunsItsThenPartEachTime)
{
    EXPECT_EQ(Run(QStringLiteral("DIM I%, N%, M$\n"
                                 "FOR I% = 1 TO 6\n"
                                 "  IF I% > 3 THEN N% = N% + I%\n"
                                 "  IF I% < 3 THEN M$ = M$ + \"x\"\n"
                                 "  IF I% = 5 THEN IF N% = 9 THEN M$ = M$ + \"y\"\n"
                                 "NEXT I%")),
              QString());
    EXPECT_EQ(Int("N%"), 15);
    EXPECT_EQ(Str("M$"), QStringLiteral("xxy"));
}

struct ForCase {
    const char* program;
    const char* variable;
    double after;
    int passes;
};

TEST_F(Blocks, ForLoops)
{
    const ForCase cases[] = {
        {"DIM I%, P%\nFOR I% = 5 TO 1\n  P% = P% + 1\nNEXT I%", "I%", 6, 1},
        {"DIM I%, P%\nFOR I% = 1 TO 3\n  P% = P% + 1\nNEXT I%", "I%", 4, 3},
        {"DIM I%, P%\nFOR I% = 3 TO 1 STEP -1\n  P% = P% + 1\nNEXT I%", "I%", 0, 3},
        {"DIM X, P%\nFOR X = 0 TO 1 STEP 0.25\n  P% = P% + 1\nNEXT X", "X", 1.25, 5},
        {"DIM I%, P%\nFOR I% = 1 TO 6 STEP 1.5\n  P% = P% + 1\nNEXT I%", "I%", 7, 3},
        {"DIM I%, P%, N%\nN% = 3\nFOR I% = 1 TO N%\n  N% = 10\n  P% = P% + 1\nNEXT I%", "I%", 4, 3},
        // A step of 0 takes the branch of the negative steps: one pass.
        {"DIM I%, P%\nFOR I% = 1 TO 10 STEP 0\n  P% = P% + 1\nNEXT I%", "I%", 1, 1},
        // The body may change the loop variable.
        {"DIM I%, P%\nFOR I% = 1 TO 10\n  I% = I% + 4\n  P% = P% + 1\nNEXT I%", "I%", 11, 2},
    };
    for (const ForCase& c : cases) {
        SetUp();
        EXPECT_EQ(Run(QString::fromLatin1(c.program)), QString()) << c.program;
        const QString v = QString::fromLatin1(c.variable);
        const double after = v.endsWith(u'%') ? Valeur_Variable_Int(v) : Valeur_Variable_Real(v);
        EXPECT_DOUBLE_EQ(after, c.after) << c.program;
        EXPECT_EQ(Int("P%"), c.passes) << c.program;
    }
}

TEST_F(Blocks, ForErrors)
{
    EXPECT_EQ(Head(Run(QStringLiteral("FOR I = 1 TO 2\nNEXT I"))), QStringLiteral("1/(28)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I, J\nFOR I = 1 TO 2\nNEXT J"))), QStringLiteral("3/(58)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I\nFOR I = 1+ TO 2\nNEXT I"))), QStringLiteral("2/(42)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I\nFOR I = 1 TO 2+\nNEXT I"))), QStringLiteral("2/(44)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I\nFOR I = 1 TO 2 STEP 2+\nNEXT I"))), QStringLiteral("2/(45)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM T(2)\nFOR T = 1 TO 2\nNEXT T"))), QStringLiteral("2/(41)"));
}

TEST_F(Blocks, IntegerLoopWithHalfStepRunsUntilLeft)
{
    const QString program = QStringLiteral(
        "DIM I%, P%\nFOR I% = 1 TO 3 STEP 0.5\n  P% = P% + 1\n  IF P% = 50\n    EXIT_FOR\n  END_IF\nNEXT I%");
    EXPECT_EQ(Run(program), QString());
    EXPECT_EQ(Int("P%"), 50);
    EXPECT_EQ(Int("I%"), 1);
}

TEST_F(Blocks, WhileRepeatAndExits)
{
    const QString program = QStringLiteral(
        "DIM I%, W%, R%, F%\n"
        "WHILE W% < 0\n  W% = 100\nEND_WHILE\n"
        "WHILE W% < 5\n  W% = W% + 1\n  IF W% = 3\n    EXIT_WHILE\n  END_IF\nEND_WHILE\n"
        "REPEAT\n  R% = R% + 1\nUNTIL R% >= 1\n"
        "REPEAT\n  R% = R% + 1\n  IF R% = 4\n    EXIT_REPEAT\n  END_IF\nUNTIL 1 = 0\n"
        "FOR I% = 1 TO 10\n  WHILE 1 = 1\n    F% = F% + 1\n    EXIT_FOR\n  END_WHILE\nNEXT I%\n");
    EXPECT_EQ(Run(program), QString());
    EXPECT_EQ(Int("W%"), 3);
    EXPECT_EQ(Int("R%"), 4);
    EXPECT_EQ(Int("F%"), 1);
    EXPECT_EQ(Int("I%"), 1);
}

TEST_F(Blocks, ExitOutsideLoops)
{
    EXPECT_EQ(Head(Run(QStringLiteral("EXIT_FOR"))), QStringLiteral("1/(94)"));
    EXPECT_EQ(Head(Run(QStringLiteral("EXIT_WHILE"))), QStringLiteral("1/(95)"));
    EXPECT_EQ(Head(Run(QStringLiteral("EXIT_REPEAT"))), QStringLiteral("1/(96)"));
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I\nFOR I = 1 TO 2\nNEXT I\nEXIT_FOR"))), QStringLiteral("4/(94)"));
    EXPECT_EQ(Head(Run(QStringLiteral("WHILE 1+\nEND_WHILE"))), QStringLiteral("1/(33)"));
    EXPECT_EQ(Head(Run(QStringLiteral("REPEAT\nUNTIL 1+"))), QStringLiteral("2/(33)"));
}

TEST_F(Blocks, SelectCase)
{
    const QString program = QStringLiteral(
        "DIM R%, V\nV = 2.5\n"
        "SELECT V\n  R% = 99\nCASE 1\n  R% = 1\nCASE 2\n  R% = 2\nCASE 3\n  R% = 3\nEND_SELECT\n"
        "SELECT 7\nCASE 1\n  R% = 100\nEND_SELECT\n");
    EXPECT_EQ(Run(program), QString());
    EXPECT_EQ(Int("R%"), 2);
    EXPECT_EQ(Head(Run(QStringLiteral("SELECT 1+\nCASE 1\nEND_SELECT"))), QStringLiteral("1/(29)"));
}

// What a statement found in the structure tables holds for one preparation
// only: the next program has other structures at the same indices.
TEST_F(Blocks, EachProgramFindsItsOwnStructures)
{
    // Statement 3 is EXIT_FOR, statement 2 IF or FOR, statement 5 NEXT or
    // an assignment, in both.
    const QString first = QStringLiteral(
        "DIM I%, J%, R%\nFOR I% = 1 TO 3\n  IF I% = 2\n    EXIT_FOR\n  END_IF\nNEXT I%\nR% = I%");
    const QString second = QStringLiteral(
        "DIM I%, J%, R%\nFOR I% = 1 TO 3\n  FOR J% = 1 TO 3\n    EXIT_FOR\n  NEXT J%\n  R% = R% + 1\nNEXT I%");
    const QString third = QStringLiteral(
        "DIM I%, J%, R%\nSELECT 2\n  CASE 1\n    R% = 1\n  CASE 2\n    R% = 2\nEND_SELECT\n"
        "WHILE J% < 3\n  J% = J% + 1\nEND_WHILE");
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Run(first), QString());
        EXPECT_EQ(Int("R%"), 2);
        EXPECT_EQ(Run(second), QString());
        EXPECT_EQ(Int("R%"), 3);
        EXPECT_EQ(Int("J%"), 1);
        EXPECT_EQ(Run(third), QString());
        EXPECT_EQ(Int("R%"), 2);
        EXPECT_EQ(Int("J%"), 3);
    }
}

// A block statement run at an index where the tables hold no entry of its
// kind raises its structure error, also where that index's own statement
// has found its entries; that statement goes on finding them.
TEST_F(Blocks, BlockStatementsWithoutEntryRaiseTheirErrors)
{
    // 0 DIM, 1 IF, 2 ELSE, 3 END_IF, 4 WHILE, 5 END_WHILE, 6 SELECT, 7 CASE,
    // 8 END_SELECT, 9 REPEAT, 10 UNTIL, 11 FOR, 12 NEXT.
    EXPECT_EQ(Run(QStringLiteral("DIM I%, N%\nIF N% = 1\nELSE\nEND_IF\nWHILE N% > 2\nEND_WHILE\n"
                                 "SELECT 1\nCASE 1\nEND_SELECT\nREPEAT\nUNTIL 1 = 1\nFOR I% = 1 TO 2\nNEXT I%")),
              QString());
    struct Case { const char* statement; int32_t index; const char* report; };
    const Case cases[] = {
        {"IF 1 = 0", 2, "3/(34)"},        {"ELSE", 1, "2/(65)"},      {"WHILE 1 = 0", 5, "6/(66)"},
        {"END_WHILE", 4, "5/(106)"},  {"UNTIL 1 = 0", 9, "10/(67)"},  {"SELECT 1", 7, "8/(64)"},
        {"CASE 1", 6, "7/(64)"},      {"FOR I% = 1 TO 2", 12, "13/(58)"}, {"NEXT I%", 11, "12/(58)"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            Execute(QString::fromLatin1(c.statement), c.index);
            EXPECT_EQ(Head(editor.reports.join(QString())), QString::fromLatin1(c.report)) << c.statement;
        }
        // The statements at their own indices: where each jumps.
        const Case own[] = {{"IF 1 = 0", 1, "2"},     {"ELSE", 2, "3"},  {"WHILE 1 = 0", 4, "5"}, {"END_WHILE", 5, "3"},
                            {"UNTIL 1 = 0", 10, "9"}, {"SELECT 1", 6, "7"}, {"CASE 1", 7, "8"}};
        for (const Case& c : own) {
            Execute(QString::fromLatin1(c.statement), c.index);
            EXPECT_TRUE(editor.reports.isEmpty()) << c.statement;
            EXPECT_EQ(Form1->Num_Ligne_Source, QString::fromLatin1(c.report).toInt()) << c.statement;
        }
    }
}

// FOR and NEXT find the variable of the running scope: a SUB's local loop
// variable, declared and freed at every call, beside the global one.
TEST_F(Blocks, LoopVariablesFollowTheScope)
{
    EXPECT_EQ(Run(QStringLiteral("DIM I%, S%, T%\nFOR I% = 1 TO 2\n  COUNT(3)\n  S% = S% + 100\nNEXT I%\nEND\n"
                                 "SUB COUNT(N%)\n  DIM_LOCAL I%\n  FOR I% = 1 TO N%\n    T% = T% + I%\n  NEXT I%\n"
                                 "  FREE I%\nEND_SUB")),
              QString());
    EXPECT_EQ(Int("I%"), 3);
    EXPECT_EQ(Int("S%"), 200);
    EXPECT_EQ(Int("T%"), 12);
}

// A loop left by GOTO starts afresh at its next FOR; a NEXT reached by GOTO
// goes on from the variable's value; a NEXT whose FOR never ran, or that
// names another variable than its FOR, is a structure error.
TEST_F(Blocks, JumpsIntoAndOutOfLoops)
{
    EXPECT_EQ(Run(QStringLiteral("DIM I%, P%, K%\nLABEL A, B\nA:\nK% = K% + 1\nFOR I% = 1 TO 5\n"
                                 "  P% = P% + 1\n  IF I% = 2 THEN GOTO B\nNEXT I%\nB:\nIF K% < 3 THEN GOTO A")),
              QString());
    EXPECT_EQ(Int("P%"), 6);
    EXPECT_EQ(Int("I%"), 2);
    EXPECT_EQ(Run(QStringLiteral("DIM I%, P%\nLABEL L\nFOR I% = 1 TO 3\nL:\n  P% = P% + 1\nNEXT I%\n"
                                 "IF P% = 3 THEN GOTO L")),
              QString());
    EXPECT_EQ(Int("P%"), 4);
    EXPECT_EQ(Int("I%"), 5);
    EXPECT_EQ(Head(Run(QStringLiteral("DIM I%, P%\nLABEL L\nGOTO L\nFOR I% = 1 TO 3\nL:\n  P% = P% + 1\nNEXT I%"))),
              QStringLiteral("7/(58)"));
    EXPECT_EQ(Int("P%"), 1);
    // The NEXT of a loop that ran, at its own index, with another name and
    // then with its own.
    EXPECT_EQ(Run(QStringLiteral("DIM I%, J%\nFOR I% = 1 TO 3\nNEXT I%")), QString());
    Execute(QStringLiteral("NEXT J%"), 2);
    EXPECT_EQ(Head(editor.reports.join(QString())), QStringLiteral("3/(58)"));
    Execute(QStringLiteral("NEXT I%"), 2);
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_EQ(Int("I%"), 5);
}

} // namespace

namespace {

TEST_F(Jumps, ReturnEndsAQueuedEventHandler)
{
    const QString program = QStringLiteral("DIM N%\nLABEL H\nEND\nH:\nN% = N% + 1\nRETURN");
    EXPECT_EQ(Run(program), QString());
    int32_t h = 0;
    ASSERT_TRUE(Form1->Is_Label(QStringLiteral("H"), h));
    // After END an event is queued and its handler runs up to RETURN.
    EXPECT_TRUE(Declenche_Label_Evenement(h));
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_EQ(Int("N%"), 1);
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_FALSE(Form1->Evenement);
    EXPECT_TRUE(Declenche_Label_Evenement(h));
    EXPECT_EQ(Int("N%"), 2);
}

} // namespace

#include <QTimer>

namespace {

// An event that arrives while WHILE or UNTIL processes the pending messages
// runs its handler after the statement, also when the statement jumps.
TEST_F(Blocks, EventsTakenByWhileAndUntilAreNotLost)
{
    struct Case { const char* program; int n; };
    const Case cases[] = {
        // WHILE true, WHILE false (jumps past END_WHILE), UNTIL false (jumps
        // back), UNTIL true.
        {"DIM N%, E%\nWHILE N% < 3\n  N% = N% + 1\nEND_WHILE\nEND\nH:\nE% = E% + 1\nRETURN", 3},
        {"DIM N%, E%\nWHILE N% < 0\n  N% = N% + 1\nEND_WHILE\nEND\nH:\nE% = E% + 1\nRETURN", 0},
        {"DIM N%, E%\nREPEAT\n  N% = N% + 1\nUNTIL N% >= 3\nEND\nH:\nE% = E% + 1\nRETURN", 3},
        {"DIM N%, E%\nREPEAT\n  N% = N% + 3\nUNTIL N% >= 3\nEND\nH:\nE% = E% + 1\nRETURN", 3},
    };
    for (const Case& c : cases) {
        const char* p = c.program;
        SetUp();
        // Statement 5 is the label line "H:".
        QTimer::singleShot(0, [] { Declenche_Label_Evenement(5); });
        EXPECT_EQ(Run(QString::fromLatin1(p)), QString()) << p;
        EXPECT_EQ(Int("E%"), 1) << p;
        EXPECT_EQ(Int("N%"), c.n) << p;
        EXPECT_EQ(Nbre_Gos, 0) << p;
    }
}

} // namespace
