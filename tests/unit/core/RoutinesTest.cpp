// The SUB and FNC passes and the hoisting of FNC calls.
#include "CoreFixture.h"
#include "evaluator/Variables.h"

namespace {

// Checks the SUB and FNC tables, then the hoisting that moves each recognised FNC call into a
// statement of its own before the line using it. A call F(X) becomes F(X,F§0), and the line reads
// F§0 instead. Prepare_Fnc must run the FNC pass first, because hoisting looks for the names in
// Table_Fnc and shifts the positions stored there. The WHILE tests then run Passe_Structure_WHILE
// on the rewritten list.
class Routines : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        Init_Table_Variables();
    }

    // FNC pass, hoisting, WHILE pass, in the driver's order.
    void Prepare_Fnc(const QStringList& stmts)
    {
        Statements(stmts);
        Passe_Structure_FNC();
        // A failed ASSERT leaves this helper, not the calling test, which goes on with its own
        // checks.
        ASSERT_EQ(Programme_Arrete, 0) << editor.reports.join(QLatin1Char(';')).toStdString();
        if (Nbre_Fnc != 0)
            Form1->Traite_Lignes_Appel_Fonction();
    }

    static QString List()
    {
        return Form1->SL_Ligne_Source.ToQStringList().join(QStringLiteral(" | "));
    }

    static bool Exists(const QString& name)
    {
        // Cherche_Variable needs somewhere to put the index; the tests look at the result alone.
        int32_t index = 0;
        return Cherche_Variable(name, index);
    }
};

TEST_F(Routines, FncTableAndParameters)
{
    Statements({"fnc Sq%(X, n$)", "RESULT X", "END_FNC", "FNC F()", "END_FNC", "FNC G(A,)", "END_FNC"});
    Passe_Structure_FNC();
    EXPECT_EQ(Programme_Arrete, 0);
    // An ASSERT, because the lines below index the table. Entries start at 1, so Table_Fnc[3] is
    // the last.
    ASSERT_EQ(Nbre_Fnc, 3);
    const Tableau_Fnc& sq = Table_Fnc[1];
    EXPECT_EQ(sq.Var_Name, QStringLiteral("SQ%"));
    EXPECT_EQ(sq.Var_Fnc, 0);
    EXPECT_EQ(sq.Var_EndFnc, 2);
    EXPECT_EQ(sq.Var_Ftp, 1);
    EXPECT_EQ(sq.Var_Nbr, 2);
    // A parameter is declared as a variable under the upper-case function name, an exclamation
    // mark and its own name, so equal parameter names in two routines do not clash.
    EXPECT_EQ(sq.Var_Nam[1], QStringLiteral("SQ%!X"));
    // Type codes follow the suffix: 1 for %, 2 for $, 3 for none. Var_Ftp uses the same codes for
    // the function name.
    EXPECT_EQ(sq.Var_Typ[1], 3);
    EXPECT_EQ(sq.Var_Nam[2], QStringLiteral("SQ%!N$"));
    EXPECT_EQ(sq.Var_Typ[2], 2);
    EXPECT_TRUE(Exists(QStringLiteral("SQ%!X")));
    EXPECT_TRUE(Exists(QStringLiteral("SQ%!N$")));
    EXPECT_EQ(Table_Fnc[2].Var_Nbr, 0);
    EXPECT_EQ(Table_Fnc[2].Var_Ftp, 3);
    // The comma after A adds no empty second parameter.
    EXPECT_EQ(Table_Fnc[3].Var_Nbr, 1);
}

TEST_F(Routines, SubTableSharesTheFirstEndSub)
{
    Statements({"SUB A(X%)", "SUB B(Y)", "END_SUB", "END_SUB"});
    Passe_Structure_SUB();
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_Sub, 2);
    // A opens at 0 and B at 1; each takes the first END_SUB after its opening, at index 2, so the
    // one at 3 belongs to neither.
    EXPECT_EQ(Table_Sub[1].Var_EndSub, 2);
    EXPECT_EQ(Table_Sub[2].Var_EndSub, 2);
    EXPECT_EQ(Table_Sub[1].Var_Typ[1], 1);
    EXPECT_TRUE(Exists(QStringLiteral("A!X%")));
}

TEST_F(Routines, TablesGrowByCount)
{
    QStringList stmts;
    for (int i = 0; i < 7; ++i)
        stmts << QStringLiteral("SUB S%1(A)").arg(i) << QStringLiteral("END_SUB");
    Statements(stmts);
    Passe_Structure_SUB();
    EXPECT_EQ(Nbre_Sub, 7);
    // Each SUB takes two statements, so the seventh opens at 6 * 2 = 12.
    EXPECT_EQ(Table_Sub[7].Var_Sub, 12);
    EXPECT_GE(Form1->NB_SUB, 6);
}

// One refused declaration: sub picks the SUB pass, otherwise the FNC pass runs, and report is the
// complete expected text.
struct DeclarationError {
    const char* name;
    bool sub;
    QStringList stmts;
    const char* report;
};

class Declaration : public Routines, public ::testing::WithParamInterface<DeclarationError> {};

TEST_P(Declaration, ReportsOnce)
{
    const DeclarationError& c = GetParam();
    Statements(c.stmts);
    c.sub ? Passe_Structure_SUB() : Passe_Structure_FNC();
    EXPECT_EQ(Programme_Arrete, 1);
    // Comparing the whole list also proves that no second report follows the first.
    EXPECT_EQ(editor.reports, QStringList{QString::fromUtf8(c.report)});
}

const DeclarationError declaration_errors[] = {
    {"BlankBeforeParenthesis", false, {"FNC F (X)", "END_FNC"}, "1/(215) Not correct function name"},
    {"NoParenthesis", false, {"FNC F", "END_FNC"}, "1/(214) Not correct function parameter"},
    {"NoClosing", false, {"FNC F(X", "END_FNC"}, "1/(48) Not correct expression"},
    {"ParameterEndsInParenthesis", false, {"FNC F(A(1))", "END_FNC"},
     "1/(214) Not correct function parameter"},
    {"DuplicateFnc", false, {"FNC F(X)", "END_FNC", "FNC F(Y)", "END_FNC"},
     "3/(216) Function name is already used"},
    {"DuplicateParameter", false, {"FNC F(X, x)", "END_FNC"}, "1/(35) Name already defined"},
    {"EmptyFirstParameter", true, {"SUB S(,A)", "END_SUB"}, "1/(27) Illegal variable name"},
    {"IllegalParameter", true, {"SUB S(A-B)", "END_SUB"}, "1/(27) Illegal variable name"},
    {"SubNoParenthesis", true, {"SUB S", "END_SUB"}, "1/(155) Not correct SUB parameter"},
    {"SubBadName", true, {"SUB 1S(A)", "END_SUB"}, "1/(150) Not correct SUB name"},
    {"DuplicateSub", true, {"SUB S()", "END_SUB", "SUB s()", "END_SUB"}, "3/(151) SUB name is already used"},
    {"NoEndFnc", false, {"FNC F(X)", "RESULT X"}, "-1/(32) END_FNC not found"},
    {"NoEndSub", true, {"END_SUB", "SUB S(X)"}, "-1/(31) END_SUB not found"},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Declaration, ::testing::ValuesIn(declaration_errors),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a parameter list such as P1,P2,P3 for n = 3.
QString parameters(int n)
{
    QStringList p;
    for (int i = 1; i <= n; ++i)
        p << QStringLiteral("P%1").arg(i);
    return p.join(QLatin1Char(','));
}

TEST_F(Routines, ParameterLimits)
{
    Statements({"SUB S(" + parameters(255) + ")", "END_SUB"});
    Passe_Structure_SUB();
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(Table_Sub[1].Var_Nbr, 255);

    // Empties the variables so that S!P1 and the others declared by the first run do not exist
    // when the second declares them.
    Init_Table_Variables();
    Statements({"SUB S(" + parameters(256) + ")", "END_SUB"});
    Passe_Structure_SUB();
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("1/(155) Not correct SUB parameter")});

    // An FNC keeps the slot after its last parameter for the result.
    editor.reports.clear();
    // The refused SUB has stopped the program and left a report; both are cleared so that the last
    // check sees the FNC alone.
    Programme_Arrete = 0;
    Init_Table_Variables();
    Statements({"FNC F(" + parameters(255) + ")", "END_FNC"});
    Passe_Structure_FNC();
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("1/(214) Not correct function parameter")});
}

TEST_F(Routines, WorkedExampleOfHoisting)
{
    QStringList stmts;
    for (int i = 0; i < 5; ++i)
        stmts << QStringLiteral("X=%1").arg(i);
    stmts << QStringLiteral("A = F(X) + 2 * F(Y)") << QStringLiteral("END") << QStringLiteral("PRINT 1")
          << QStringLiteral("PRINT 2") << QStringLiteral("FNC F(V)") << QStringLiteral("RESULT V*V")
          << QStringLiteral("END_FNC");
    Statements(stmts);
    Form1->SL_Num_Ligne_Source.Put(5, QStringLiteral("12"));
    Passe_Structure_FNC();
    // The position before hoisting: five X lines, the call, END and two PRINT lines put FNC at
    // index 9.
    ASSERT_EQ(Table_Fnc[1].Var_Fnc, 9);
    Form1->Traite_Lignes_Appel_Fonction();
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(Form1->SL_Ligne_Source[5], QStringLiteral("F(X,F§0)"));
    EXPECT_EQ(Form1->SL_Ligne_Source[6], QStringLiteral("F(Y,F§1)"));
    EXPECT_EQ(Form1->SL_Ligne_Source[7], QStringLiteral("A = F§0 + 2 * F§1"));
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(Form1->SL_Num_Ligne_Source[i], QStringLiteral("12"));
    // END moved from index 6 to 8 and keeps its own source line, 7.
    EXPECT_EQ(Form1->SL_Num_Ligne_Source[8], QStringLiteral("7"));
    // Two inserted calls push the function down by two: FNC from 9 to 11, END_FNC from 11 to 13.
    EXPECT_EQ(Table_Fnc[1].Var_Fnc, 11);
    EXPECT_EQ(Table_Fnc[1].Var_EndFnc, 13);
    // The field holds the last index, not the count: 12 statements plus 2 make 14, indexed 0 to
    // 13.
    EXPECT_EQ(Form1->Nbre_Lignes_Source, 13);
    // The temporaries must be declared as variables, since the rewritten lines read them by name.
    EXPECT_TRUE(Exists(QStringLiteral("F§0")));
    EXPECT_TRUE(Exists(QStringLiteral("F§1")));
}

// A program and the whole list expected after hoisting, joined as List does it.
struct HoistCase {
    const char* name;
    QStringList stmts;
    const char* result;
};

class Hoist : public Routines, public ::testing::WithParamInterface<HoistCase> {};

TEST_P(Hoist, RewritesTheStatementList)
{
    const HoistCase& c = GetParam();
    Prepare_Fnc(c.stmts);
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_EQ(List(), QString::fromUtf8(c.result));
}

// Temporaries are numbered in one series over all functions. In NestedCalls the outer call takes
// §0 and the inner §1, yet the inner statement comes first because the outer needs its value. In
// TableOrder F is handled before G, as in Table_Fnc, though G stands first in the line. A call
// directly after a semicolon or a less-than sign is not recognised, nor is one inside a literal. A
// call without its closing parenthesis is given one.
const HoistCase hoist_cases[] = {
    {"NoParameters", {"A = F()", "FNC F()", "END_FNC"}, "F(F§0) | A = F§0 | FNC F() | END_FNC"},
    {"NestedCalls", {"A = F(F(1))", "FNC F(X)", "END_FNC"},
     "F(1,F§1) | F(F§1,F§0) | A = F§0 | FNC F(X) | END_FNC"},
    {"InsideIfCondition", {"IF F(1) > 0", "END_IF", "FNC F(X)", "END_FNC"},
     "F(1,F§0) | IF F§0 > 0 | END_IF | FNC F(X) | END_FNC"},
    {"OneLineIfLeftWhole", {"IF F(1) THEN PRINT 1:", "FNC F(X)", "END_FNC"},
     "F(1,F§0) | IF F§0 THEN PRINT 1: | FNC F(X) | END_FNC"},
    {"SemicolonAndLessDoNotIntroduce", {"PRINT A;F(1)", "X = A<F(1)", "FNC F(X)", "END_FNC"},
     "PRINT A;F(1) | X = A<F(1) | FNC F(X) | END_FNC"},
    {"CallInLiteral", {"PRINT \"F(1)\" + F(2) + \"F(3)\"", "FNC F(X)", "END_FNC"},
     "F(2,F§0) | PRINT \"F(1)\" + F§0 + \"F(3)\" | FNC F(X) | END_FNC"},
    {"LowerCaseCallsWaitForTheNextSweep", {"a = f(1) + f(2)", "FNC F(X)", "END_FNC"},
     "f(1,F§0) | f(2,F§1) | a = F§0 + F§1 | FNC F(X) | END_FNC"},
    {"TableOrder", {"A = G(1) + F(2)", "FNC F(X)", "END_FNC", "FNC G(X)", "END_FNC"},
     "F(2,F§0) | G(1,G§1) | A = G§1 + F§0 | FNC F(X) | END_FNC | FNC G(X) | END_FNC"},
    {"UnclosedCall", {"A = F(1", "FNC F(X)", "END_FNC"}, "F(1,F§0) | A = F§0 | FNC F(X) | END_FNC"},
    {"NeverCalled", {"PRINT FF", "FNC F(X)", "END_FNC"}, "PRINT FF | FNC F(X) | END_FNC"},
    {"CallInBodyMovesEndFnc", {"FNC F(X)", "RESULT G(X)", "END_FNC", "FNC G(Y)", "END_FNC"},
     "FNC F(X) | G(X,G§0) | RESULT G§0 | END_FNC | FNC G(Y) | END_FNC"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Hoist, ::testing::ValuesIn(hoist_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, CallInBodyShiftsTheRoutineTable)
{
    Prepare_Fnc({"FNC F(X)", "RESULT G(X)", "END_FNC", "FNC G(Y)", "END_FNC"});
    EXPECT_EQ(Table_Fnc[1].Var_Fnc, 0);
    // The call goes in at index 1, inside the body: END_FNC of F moves from 2 to 3 and all of G by
    // one, while the opening of F at 0 stays.
    EXPECT_EQ(Table_Fnc[1].Var_EndFnc, 3);
    EXPECT_EQ(Table_Fnc[2].Var_Fnc, 4);
    EXPECT_EQ(Table_Fnc[2].Var_EndFnc, 5);
}

TEST_F(Routines, SubNamedLikeAnFncIsRewrittenAndRefused)
{
    Prepare_Fnc({"SUB G(Y)", "END_SUB", "FNC G(X)", "END_FNC"});
    // G(Y) in the SUB line is taken for a call and moved to index 0, which leaves the SUB without
    // the parenthesis its pass requires. The line number stays 1.
    EXPECT_EQ(Form1->SL_Ligne_Source[1], QStringLiteral("SUB G§0"));
    Passe_Structure_SUB();
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("1/(155) Not correct SUB parameter")});
}

TEST_F(Routines, WhileRestartsAtTheCallsOfItsCondition)
{
    Prepare_Fnc({"X=1", "WHILE F(X) > G(F(2))", "X=X+1", "END_WHILE", "FNC F(A)", "END_FNC", "FNC G(B)",
                 "END_FNC"});
    // F(X,F§0) | F(2,F§1) | G(F§1,G§2) | WHILE F§0 > G§2 ...
    Passe_Structure_WHILE();
    EXPECT_EQ(Programme_Arrete, 0);
    ASSERT_EQ(Nbre_WI, 1);
    EXPECT_EQ(Form1->SL_Ligne_Source[Table_WI[1].lwi], QStringLiteral("WHILE F§0 > G§2"));
    EXPECT_EQ(Table_WI[1].lwi, 4);
    // The loop returns to index 1, not 4, so all three calls run again before each test of the
    // condition. F§1 is not named in the condition, but the call of G needs it.
    EXPECT_EQ(Table_WI[1].ret, 1);
    EXPECT_EQ(Form1->SL_Ligne_Source[1], QStringLiteral("F(X,F§0)"));
}

TEST_F(Routines, WhileCountsOnlyItsOwnTemporaries)
{
    // Twelve earlier calls make F§1 ... F§11 exist; the condition names F§12
    // only, and PI (a system name) appears in it too.
    QStringList stmts;
    for (int i = 0; i < 12; ++i)
        stmts << QStringLiteral("A = F(%1)").arg(i);
    stmts << QStringLiteral("WHILE F(PI) > PIX") << QStringLiteral("END_WHILE") << QStringLiteral("FNC F(Z)")
          << QStringLiteral("END_FNC");
    Prepare_Fnc(stmts);
    // PI now exists as a variable and is also the start of PIX; neither may move the restart
    // point.
    Declare_Variable_Real(QStringLiteral("PI"));
    Passe_Structure_WHILE();
    ASSERT_EQ(Nbre_WI, 1);
    EXPECT_EQ(Form1->SL_Ligne_Source[Table_WI[1].lwi], QStringLiteral("WHILE F§12 > PIX"));
    // The twelve pairs fill indices 0 to 23, F(PI,F§12) is at 24 and WHILE at 25, so ret is 24.
    // Taking F§1 for a match inside F§12 would send the loop too far back.
    EXPECT_EQ(Table_WI[1].ret, Table_WI[1].lwi - 1);
}

TEST_F(Routines, WhileWithoutCallsKeepsItsIndex)
{
    Prepare_Fnc({"A = F(1)", "WHILE A > 0", "END_WHILE", "FNC F(Z)", "END_FNC"});
    Passe_Structure_WHILE();
    // The call before the loop feeds A, not the condition, so the loop returns to the WHILE line
    // itself.
    EXPECT_EQ(Table_WI[1].ret, Table_WI[1].lwi);
}

TEST_F(Routines, HoistingSweepsPastTheSourceLineCount)
{
    // Nbre_Lignes_Source left at a smaller value by a caller: the whole list
    // is still swept.
    Statements({"X=1", "FNC F(A)", "END_FNC", "A = F(1)", "B = F(2)"});
    Passe_Structure_FNC();
    Form1->Nbre_Lignes_Source = 1;
    Form1->Traite_Lignes_Appel_Fonction();
    EXPECT_EQ(List(), QStringLiteral("X=1 | FNC F(A) | END_FNC | F(1,F§0) | A = F§0 | F(2,F§1) | B = F§1"));
    // The count is set again from the list: seven statements, last index 6.
    EXPECT_EQ(Form1->Nbre_Lignes_Source, 6);
}

} // namespace
