// The block-structure passes over small programs: the tables they leave and
// every error they raise, with its report.
#include "CoreFixture.h"

namespace {

// Checks the passes that pair the opening and closing statements of IF, FOR, WHILE, REPEAT and
// SELECT. Each pass reads the statement list and fills global tables whose entries start at 1 and
// hold 0-based statement indices. An error sets Programme_Arrete and leaves a report. Run loads
// the statements before calling the pass, so a test can run several programs in turn.
class Structures : public CoreTest {
protected:
    // Runs a pass over the statements (source line i + 1 for statement i).
    void Run(void (*pass)(), const QStringList& stmts)
    {
        Statements(stmts);
        // Clears a stop left by an earlier run, so that the value checked afterwards comes from
        // this pass.
        Programme_Arrete = 0;
        pass();
    }
};

TEST_F(Structures, IfElseEndIf)
{
    Run(Passe_Structure_IF, {"IF A", "B=1", "ELSE", "C=1", "END_IF"});
    EXPECT_EQ(Programme_Arrete, 0);
    // An ASSERT, because the checks below read entry 1.
    ASSERT_EQ(Nbre_IF, 1);
    EXPECT_EQ(Table_IF[1].lif, 0);
    EXPECT_EQ(Table_IF[1].lel, 2);
    EXPECT_EQ(Table_IF[1].eif, 4);
}

TEST_F(Structures, NestedIfsAreInTheOrderOfTheirOpenings)
{
    // The running ELSE count may not pass the IF count, so two ELSE of one
    // level need an enclosing IF.
    Run(Passe_Structure_IF, {"IF A", "IF B", "ELSE", "ELSE", "END_IF", "END_IF"});
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_IF, 2);
    EXPECT_EQ(Table_IF[1].lif, 0);
    // No ELSE belongs to the outer IF, and 0 marks that. Both ELSE lines, at 2 and 3, fall to the
    // inner one.
    EXPECT_EQ(Table_IF[1].lel, 0);
    EXPECT_EQ(Table_IF[1].eif, 5);
    EXPECT_EQ(Table_IF[2].lif, 1);
    EXPECT_EQ(Table_IF[2].lel, 3); // the later ELSE of the same level wins
    EXPECT_EQ(Table_IF[2].eif, 4);
}

TEST_F(Structures, OneLineIfsTakeNoPartButThenInALiteralDoes)
{
    // The first line ends in a colon and is a whole one-line IF, so it opens no block. The THEN in
    // the literal does not make the second line such an IF. A bare IF opens nothing, so one block
    // remains, from 1 to 3.
    Run(Passe_Structure_IF, {"IF A THEN B:", "if a$=\" THEN \"", "IF", "end_if"});
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_IF, 1);
    EXPECT_EQ(Table_IF[1].lif, 1);
    EXPECT_EQ(Table_IF[1].eif, 3);
}

TEST_F(Structures, IfTableGrows)
{
    QStringList stmts;
    for (int i = 0; i < 50; ++i)
        stmts << QStringLiteral("IF A");
    for (int i = 0; i < 50; ++i)
        stmts << QStringLiteral("END_IF");
    Run(Passe_Structure_IF, stmts);
    ASSERT_EQ(Nbre_IF, 50);
    EXPECT_GE(Form1->NB_IF, 49);
    EXPECT_EQ(Table_IF[50].lif, 49);
    // The innermost IF, at 49, is closed by the first END_IF, at 50; the outermost, at 0, by the
    // last, at 99.
    EXPECT_EQ(Table_IF[50].eif, 50);
    EXPECT_EQ(Table_IF[1].eif, 99);
}

TEST_F(Structures, EndIfFirstIsARunTimeError)
{
    Run(Passe_Structure_IF, {"END_IF", "IF A"});
    EXPECT_EQ(Programme_Arrete, 1);
    // The totals balance, one IF and one END_IF, but the running count goes below zero at the
    // first statement and is reported there.
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("1/(211) END_IF without corresponding IF")});
}

TEST_F(Structures, ElseWithoutIf)
{
    Run(Passe_Structure_IF, {"X=1", "ELSE"});
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("2/(210) ELSE without corresponding IF")});
}

TEST_F(Structures, OpenIfIsReportedBeforeError6)
{
    Run(Passe_Structure_IF, {"X=1", "IF A", "END_IF", "if b", "IF C", "END_IF"});
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_EQ(editor.reports, (QStringList{QStringLiteral("4/IF without corresponding END_IF"),
                                           QStringLiteral("-1/(6) More IF than END_IF")}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Structures, OpenIfStandAloneFrench)
{
    Langue = 2;
    Form1->StandAlone = true;
    Run(Passe_Structure_IF, {"IF A=1"});
    // Both messages appear as dialog boxes, the first with line and statement added. The editor
    // receives the first one alone.
    EXPECT_EQ(dialogs.Texts(), (QStringList{QStringLiteral("IF sans END_IF correspondant. Ligne : 1\n\rIF A=1"),
                                            QStringLiteral("(6) Plus de IF que de END_IF")}));
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("1/IF sans END_IF correspondant")});
}

TEST_F(Structures, ForNext)
{
    Run(Passe_Structure_FOR, {"FOR I=1 TO 2", "FOR J=1 TO 3", "NEXT J", "NEXT I"});
    ASSERT_EQ(Nbre_Boucles_For, 2);
    EXPECT_EQ(Table_Boucles_For[1].Var_For, 0);
    EXPECT_EQ(Table_Boucles_For[1].Var_Next, 3);
    EXPECT_EQ(Table_Boucles_For[2].Var_For, 1);
    EXPECT_EQ(Table_Boucles_For[2].Var_Next, 2);
    EXPECT_EQ(Table_Boucles_For[2].Var_Ex3, 1.0);
    // Pairing does not fill in the loop variable: Var_Nom is still empty although both FOR lines
    // name one.
    EXPECT_TRUE(Table_Boucles_For[2].Var_Nom.isEmpty());
}

TEST_F(Structures, NextBeforeForPassesWithoutMatch)
{
    Run(Passe_Structure_FOR, {"NEXT I", "FOR I=1 TO 2"});
    // One NEXT and one FOR balance, so there is no error even though the NEXT comes first. The IF
    // pass is stricter about order.
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_Boucles_For, 1);
    EXPECT_EQ(Table_Boucles_For[1].Var_Next, 0);
}

// One faulty program, the pass to run on it and the full report. The function pointer lets a
// single table serve all the passes.
struct ErrorCase {
    const char* name;
    void (*pass)();
    QStringList stmts;
    const char* report;
};

class StructureError : public Structures, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(StructureError, ReportsOnce)
{
    const ErrorCase& c = GetParam();
    Run(c.pass, c.stmts);
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_EQ(editor.reports, QStringList{QString::fromUtf8(c.report)});
}

// Several cases rest on statements that are not counted: a bare NEXT, WHILE or SELECT, and a
// REPEAT followed by text. Their partner is then left over, so WHILE with END_WHILE gives more
// END_WHILE than WHILE. CASE takes whole-number constants, which are compared by value: 05 repeats
// 5. These reports carry -1 instead of a line.
const ErrorCase error_cases[] = {
    {"NextAlone", Passe_Structure_FOR, {"FOR I=1 TO 2", "NEXT"}, "-1/(10) More FOR than NEXT"},
    {"MoreNext", Passe_Structure_FOR, {"NEXT I"}, "-1/(9) More NEXT than FOR"},
    {"MoreEndWhile", Passe_Structure_WHILE, {"WHILE", "END_WHILE"}, "-1/(12) More END_WHILE than WHILE"},
    {"MoreWhile", Passe_Structure_WHILE, {"WHILE A>1"}, "-1/(13) More WHILE than END_WHILE"},
    {"RepeatWithText", Passe_Structure_REPEAT, {"REPEAT X", "UNTIL A"}, "-1/(16) More UNTIL than REPEAT"},
    {"MoreRepeat", Passe_Structure_REPEAT, {"REPEAT"}, "-1/(17) More REPEAT than UNTIL"},
    {"MoreEndSelect", Passe_Structure_SELECT, {"SELECT", "END_SELECT"},
     "-1/(18) More END_SELECT than SELECT"},
    {"MoreSelect", Passe_Structure_SELECT, {"SELECT A"}, "-1/(19) More SELECT than END_SELECT"},
    {"CaseReal", Passe_Structure_SELECT, {"SELECT A", "CASE 1.5", "END_SELECT"},
     "-1/(22) Error in Value after CASE"},
    {"CaseName", Passe_Structure_SELECT, {"SELECT A", "CASE X", "END_SELECT"},
     "-1/(22) Error in Value after CASE"},
    {"CaseTwice", Passe_Structure_SELECT, {"SELECT A", "CASE 5", "X=1", "CASE 05", "END_SELECT"},
     "-1/(23) Two CASE with the Same value"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StructureError, ::testing::ValuesIn(error_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Structures, WhileAndRepeat)
{
    Run(Passe_Structure_WHILE, {"WHILE A", "WHILE B", "END_WHILE", "END_WHILE"});
    ASSERT_EQ(Nbre_WI, 2);
    EXPECT_EQ(Table_WI[1].lwi, 0);
    EXPECT_EQ(Table_WI[1].ewi, 3);
    // Without hoisted calls before the loop, ret is the WHILE line itself.
    EXPECT_EQ(Table_WI[1].ret, 0);
    EXPECT_EQ(Table_WI[2].ewi, 2);

    Run(Passe_Structure_REPEAT, {"REPEAT", "repeat", "UNTIL B", "UNTIL A"});
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_RP, 2);
    EXPECT_EQ(Table_RP[1].lrp, 0);
    EXPECT_EQ(Table_RP[1].lun, 3);
    // The inner REPEAT, at 1, takes the nearer UNTIL, at 2. Lower case is accepted.
    EXPECT_EQ(Table_RP[2].lun, 2);
}

TEST_F(Structures, SelectWithNestedSelect)
{
    // CASE 1 appears in both blocks without an error, because values must differ within one SELECT
    // only.
    Run(Passe_Structure_SELECT,
        {"SELECT A", "CASE 1", "CASE -2", "SELECT B", "CASE 1", "END_SELECT", "CASE  3", "END_SELECT"});
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_SL, 2);
    EXPECT_EQ(Table_SL[1].lsl, 0);
    EXPECT_EQ(Table_SL[1].esl, 7);
    EXPECT_EQ(Table_SL[1].nbc, 3);
    EXPECT_EQ(Lignes_CASE[1][1], 1);
    EXPECT_EQ(Lignes_CASE[1][2], 2);
    // After the inner END_SELECT at 5 the outer block goes on: the CASE at 6 becomes its third,
    // not the second of the inner one.
    EXPECT_EQ(Lignes_CASE[1][3], 6);
    EXPECT_EQ(Valeurs_CASE[1][2], -2);
    EXPECT_EQ(Valeurs_CASE[1][3], 3);
    EXPECT_EQ(Table_SL[2].lsl, 3);
    EXPECT_EQ(Table_SL[2].esl, 5);
    EXPECT_EQ(Table_SL[2].nbc, 1);
    EXPECT_EQ(Lignes_CASE[2][1], 4);
}

TEST_F(Structures, ManySelectsAndManyCases)
{
    // Many short blocks come first and one long block last, so the tables must grow in both
    // directions without losing earlier entries.
    QStringList stmts;
    for (int s = 0; s < 41; ++s)
        stmts << QStringLiteral("SELECT A") << QStringLiteral("CASE %1").arg(s) << QStringLiteral("END_SELECT");
    stmts << QStringLiteral("SELECT B");
    for (int c = 1; c <= 45; ++c)
        stmts << QStringLiteral("CASE %1").arg(c);
    stmts << QStringLiteral("END_SELECT");
    Run(Passe_Structure_SELECT, stmts);
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_SL, 42);
    for (int s = 1; s <= 41; ++s) {
        // Each short block takes three statements: block 2 has its SELECT at 3 and its CASE at 4,
        // with value 1.
        EXPECT_EQ(Table_SL[s].lsl, (s - 1) * 3);
        EXPECT_EQ(Lignes_CASE[s][1], (s - 1) * 3 + 1);
        EXPECT_EQ(Valeurs_CASE[s][1], s - 1);
    }
    EXPECT_EQ(Table_SL[42].nbc, 45);
    EXPECT_EQ(Valeurs_CASE[42][45], 45);
    // The 41 short blocks fill indices 0 to 122, SELECT B is at 123, and so CASE 45 is at 168.
    EXPECT_EQ(Lignes_CASE[42][45], 123 + 45);
    EXPECT_GE(Form1->NB_CA, 44);
    for (const auto& row : Lignes_CASE)
        EXPECT_GE(row.size(), 46u);
}

TEST_F(Structures, CaseOutsideSelectIsNoError)
{
    // A CASE with no open SELECT is passed over and leaves no entry.
    Run(Passe_Structure_SELECT, {"CASE 1", "X=1"});
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(Nbre_SL, 0);
}

TEST_F(Structures, ProgramWithoutStructures)
{
    Statements({"PRINT 1", "X=2"});
    // The five passes run one after the other on the same statements, which none of them may
    // refuse.
    for (auto pass : {Passe_Structure_IF, Passe_Structure_FOR, Passe_Structure_WHILE, Passe_Structure_REPEAT,
                      Passe_Structure_SELECT})
        pass();
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(Nbre_IF + Nbre_Boucles_For + Nbre_WI + Nbre_RP + Nbre_SL, 0);
}

} // namespace
