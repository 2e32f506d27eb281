// Expressions with their values worked out from the rules: the round order
// decides precedence, every result is rounded to its 15-digit text before
// the next rule reads it, literals keep their written form until a rule
// consumes them.
#include "EvaluatorFixture.h"

namespace {

class Reduction : public EvaluatorTest {};

TEST_F(Reduction, WorkedExpressions)
{
    // In 2*3/7 the division goes first: 3/7 is rounded to 0.428571428571429, and twice that ends
    // in 858, where 6/7 would end in 857. In 100/10/5*2 the first round makes 10 from 100/10 and
    // also 10 from 5*2, which leaves 10/10. In 1 / 3 * 3 the rounded third, 0.333333333333333,
    // gives fifteen nines. A token can hold 1.5E600, far beyond a 64-bit real.
    const Case cases[] = {
        // precedence from the order of the round
        {"2*3/7", "0.857142857142858"},
        {"2 + 3 * 4", "14"},
        {"10-2-3", "5"},
        {"10-2+3", "11"},
        {"1-2-3-4", "-8"},
        {"1+2*3-4", "3"},
        {"2*3+4*5", "26"},
        {"8/2/2", "2"},
        {"2-3*4", "-10"},
        {"1-(2-3)", "2"},
        {"2 * (3 + 4)", "14"},
        {"(1+2)*3", "9"},
        {"((1+2))", "3"},
        {"(((1)))", "1"},
        {"3--2", "5"},
        {"2*-3", "-6"},
        {"-2*-3", "6"},
        {"1+2+3+4+5", "15"},
        {"100/10/5*2", "1"}, // the division and the product of one round meet: 10/(5*2)
        {"2*(3-1)*(4+1)", "20"},
        {"(2+3)*(4-1)/5", "3"},
        // rounding to 15 digits at every step
        {"1 / 3 * 3", "0.999999999999999"},
        {"1/3+1/3+1/3", "0.999999999999999"},
        {"2/3", "0.666666666666667"},
        {"0.1+0.2", "0.3"},
        {"1E15", "1E15"},
        {"1E15*1", "1E15"},
        {"123456789012345678*1", "1.23456789012346E17"},
        {"0.00001*1", "1E-5"},
        {"1.5E300*1E300", "1.5E600"},
        // literals keep their form until consumed
        {"2.50", "2.50"},
        {"(2.50)", "2.50"},
        {"007", "007"},
        {"2E5", "2E5"},
        {"2E5*1", "200000"},
        // infinities and NaN are values
        {"1/0", "INF"},
        {"-1/0", "-INF"},
        {"0/0", "NAN"},
        {"1/0-1/0", "NAN"},
        {"1/0*0", "NAN"},
        // texts
        {"\"ab\"+\"cd\"", "abcd"},
        {"\"a\"+\"b\"+\"c\"", "abc"},
        {"\"\"", ""},
        {"\"a b\"", "a b"},
        {"\"abc", "\"abc"},
        {"1+2", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(Reduction, ExpressionsThatDoNotReduceFailWithTheFlagAlone)
{
    // Most of these stop with several tokens left and no rule that fits, such as two numbers side
    // by side or a minus before a parenthesis. The empty and blank texts fail because they give no
    // token at all.
    const char* cases[] = {
        "2 3", "1+", "(1", "1)", "MAX(1,-2)", "-(2)", "UNKNOWN(1)", "\"a\"\"b\"", "(\"a\")+\"b\"",
        "", "   ", "1==1", "1 2 + 3",
    };
    for (const char* c : cases) {
        // The helper appends the reason to the exclamation mark, so this planted text would show
        // up in the answer if the entry point did not clear it.
        Texte_Erreur_Evaluation = QStringLiteral("stale");
        EXPECT_EQ(Chaine(QString::fromUtf8(c)), QStringLiteral("!")) << c;
    }
    // The inner parentheses reduce to the number -2 first, which then fits as an argument;
    // MAX(1,-2) in the list above keeps its minus as an operator and fails.
    EXPECT_EQ(Chaine("MAX(1,(-2))"), QStringLiteral("1"));
    // One token is a value whatever its letter: an unknown name is its text.
    EXPECT_EQ(Chaine("A"), QStringLiteral("A"));
    // The same single token that passes as a text fails here, because the numeric entry point must
    // also convert it.
    EXPECT_EQ(Numerique("A"), QStringLiteral("!"));
}

TEST_F(Reduction, NumericEntryPointTrimsAndReadsItemZero)
{
    EXPECT_EQ(Evalue_Numerique("  2*3  "), 6.0);
    EXPECT_FALSE(Erreur_Evaluation);
    EXPECT_EQ(Tokens(), QStringLiteral("N:6"));
    // The token holds 1.5E600, but the value is returned as a 64-bit real, where it becomes
    // infinity. The evaluation itself does not fail.
    EXPECT_EQ(Evalue_Numerique("1.5E300*1E300"), HUGE_VAL);
    // A failure returns 0.0, which is also a valid result, so callers must read the flag to tell
    // them apart.
    EXPECT_EQ(Evalue_Numerique("2 3"), 0.0);
    EXPECT_TRUE(Erreur_Evaluation);
    // A lone "-" or a text left as item 0 does not convert: a failure.
    EXPECT_EQ(Numerique("-A"), QStringLiteral("!"));
    EXPECT_EQ(Numerique("\"x\""), QStringLiteral("!"));
    // A quoted text is accepted when its content reads as a number, since item 0 is converted from
    // its text whatever its letter.
    EXPECT_EQ(Numerique("\"12\""), QStringLiteral("12"));
    EXPECT_EQ(Numerique("1.2.3"), QStringLiteral("!"));
    // The product and the sum let the conversion error leave the evaluation, so no reason is
    // recorded, unlike the division below.
    EXPECT_EQ(Numerique("1.2.3*2"), QStringLiteral("!"));
    EXPECT_EQ(Numerique("1.2.3+2"), QStringLiteral("!"));
    // Division catches what does not convert.
    EXPECT_EQ(Numerique("1.2.3/2"), QStringLiteral("!Error when dividing"));
    Langue = 2;
    // The unreadable number is now the divisor: the division catches it on either side. The reason
    // follows the language in force when the rule fails.
    EXPECT_EQ(Numerique("2/1.2.3"), QStringLiteral("!Erreur pendant la division"));
}

TEST_F(Reduction, EveryEntryPointClearsTheReasonOfAnEarlierFailure)
{
    EXPECT_EQ(Numerique("1.2.3/2"), QStringLiteral("!Error when dividing"));
    // This failure has no reason of its own, so any text found after it could only be left over
    // from the division above.
    EXPECT_EQ(Numerique("2 3"), QStringLiteral("!"));
    EXPECT_TRUE(Texte_Erreur_Evaluation.isEmpty());
}

TEST_F(Reduction, TheLastFailingRuleOfTheRoundGivesTheReason)
{
    // Division fails first, the array rule after it in the same round.
    Form1->Create_Dyn_Tab_Int1();
    Declare_Tableau_Int1(QStringLiteral("T%"), 2);
    EXPECT_EQ(Chaine("1.2.3/2+T%(5)"), QStringLiteral("!Index overflow"));
}

TEST_F(Reduction, VariablesAreReplacedByTheirValues)
{
    Int("A%", 5);
    Real("X", 0.5);
    // The stored value includes its own quotes. Reading S$ alone gives the text without them, as
    // for a quoted literal.
    Str("S$", QStringLiteral("\"quoted\""));
    Str("T$", QStringLiteral("ab"));
    // X*1.000001+0.5 goes through 0.5000005 to 1.0000005. A minus directly before a variable or a
    // parenthesis has no left operand and does not reduce, whereas 0-X is a plain subtraction. No
    // rule adds a text and a number, so T$+A% fails without a reason.
    const Case cases[] = {
        {"A%+1", "6"},
        {"a%*2", "10"},
        {"X*1.000001+0.5", "1.0000005"},
        {"X", "0.5"},
        {"S$", "quoted"},
        {"T$+\"c\"", "abc"},
        {"T$+A%", "!"},
        {"-X", "!"},
        {"-(X)", "!"},
        {"0-X", "-0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(Reduction, CommaSeparatorCorrectsLiteralsAndValues)
{
    Real("X", 0.5);
    // X was stored before the switch to the comma, so the checks below cover values that already
    // exist as well as literals written with a point.
    Virgule();
    EXPECT_EQ(Chaine("0.5"), QStringLiteral("0,5"));
    EXPECT_EQ(Chaine("X"), QStringLiteral("0,5"));
    EXPECT_EQ(Chaine("X+0.25"), QStringLiteral("0,75"));
    // The separator changes only the written form; the number returned is the same.
    EXPECT_EQ(Evalue_Numerique("1.5*2"), 3.0);
    Evalue_Numerique("X");
    // The result reads 0,5 at this point. The correction rewrites item 0 with a point, whatever
    // separator the evaluation used.
    Corrige_Separateur_Resultat();
    EXPECT_EQ(Form1->SL_Express[0], QStringLiteral("0.5"));
    // The flag and the runtime's separator are two separate settings and have to be changed
    // together. With the point back in force, the correction must leave the text as it is.
    Separateur_Decimal_Point = 1;
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    Evalue_Numerique("X");
    Corrige_Separateur_Resultat();
    EXPECT_EQ(Form1->SL_Express[0], QStringLiteral("0.5"));
}

TEST_F(Reduction, StoredValueIsPublishedWhenTheListIsRead)
{
    Real("X", 0.5);
    // The value comes back at once as 0.5/4, while its text may wait until the list is read. The
    // type letter is already in place before publication.
    EXPECT_EQ(Evalue_Numerique_A_Stocker("X/4"), 0.125);
    EXPECT_EQ(Types_Express, QStringLiteral("N"));
    // Call this before reading SL_Express after a stored evaluation; it writes the pending number
    // as the text of item 0.
    Publie_Express();
    ASSERT_EQ(Form1->SL_Express.Count(), 1);
    EXPECT_EQ(Form1->SL_Express[0], QStringLiteral("0.125"));
    // Written with the separator in force when it was computed.
    EXPECT_EQ(Evalue_Numerique_A_Stocker("X*3"), 1.5);
    Virgule();
    // Publie_Express is not called here, so the correction has to bring the pending value into the
    // list itself before it works on item 0.
    Corrige_Separateur_Resultat();
    EXPECT_EQ(Form1->SL_Express[0], QStringLiteral("1.5"));
    Separateur_Decimal_Point = 1;
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    // A reset after it, or another evaluation, wins.
    Evalue_Numerique_A_Stocker("X+1");
    // Clearing the list and its types discards the pending 1.5. Publishing afterwards must leave
    // the list empty rather than bring the value back.
    Form1->SL_Express.Clear();
    Types_Express.clear();
    Publie_Express();
    EXPECT_EQ(Form1->SL_Express.Count(), 0);
    Evalue_Numerique_A_Stocker("X+2");
    // The pending 2.5 is overtaken by this evaluation, so the later publication must not overwrite
    // 3.5 with it.
    EXPECT_EQ(Chaine("X+3"), QStringLiteral("3.5"));
    Publie_Express();
    EXPECT_EQ(Form1->SL_Express[0], QStringLiteral("3.5"));
    // A failure is published at once.
    EXPECT_EQ(Evalue_Numerique_A_Stocker("X+"), 0.0);
    EXPECT_TRUE(Erreur_Evaluation);
    // The tokens left by the failure, the value of X and the plus, are there without a call to
    // Publie_Express.
    EXPECT_EQ(Types_Express, QStringLiteral("N+"));
}

// Adds to the base fixture one array each of whole numbers, texts, two-dimensional reals and
// three-dimensional whole numbers, with one element set in each. The other elements are left unset
// and read as 0 in the numeric arrays tested below.
class Arrays : public EvaluatorTest {
protected:
    void SetUp() override
    {
        EvaluatorTest::SetUp();
        Form1->Create_Dyn_Tab_Int1();
        Form1->Create_Dyn_Tab_String1();
        Form1->Create_Dyn_Tab_Real2();
        Form1->Create_Dyn_Tab_Int3();
        // The declared bound is itself a valid index: A% accepts 0 to 10, and 11 is the first to
        // overflow.
        Declare_Tableau_Int1(QStringLiteral("A%"), 10);
        Declare_Tableau_String1(QStringLiteral("S$"), 3);
        Declare_Tableau_Real2(QStringLiteral("M"), 2, 2);
        Declare_Tableau_Int3(QStringLiteral("C%"), 1, 1, 1);
        int32_t i;
        // Each lookup overwrites i with the position of its variable, so it must come just before
        // the assignment that uses it.
        Cherche_Variable(QStringLiteral("A%"), i);
        Affecte_Tableau_Int1(i, 3, 7);
        Cherche_Variable(QStringLiteral("S$"), i);
        Affecte_Tableau_String1(i, 1, QStringLiteral("one"));
        Cherche_Variable(QStringLiteral("M"), i);
        Affecte_Tableau_Real2(i, 1, 2, 0.25);
        Cherche_Variable(QStringLiteral("C%"), i);
        Affecte_Tableau_Int3(i, 1, 1, 1, -4);
    }
};

TEST_F(Arrays, ElementsAreReadByTheirKind)
{
    Int("I%", 2);
    // An index must be written as plain digits: 1.5 fails, and so does 1E1, although its value 10
    // is within the bound. Both fail without a reason, whereas a whole index out of range reports
    // the overflow. An index may be an expression, so I%+1 is reduced to 3 before the element is
    // read.
    const Case cases[] = {
        {"A%(3)", "7"},
        {"a%(3)*2", "14"},
        {"A%(I%+1)", "7"},
        {"A%(0)", "0"},
        {"A%(10)", "0"},
        {"A%(11)", "!Index overflow"},
        {"A%(-1)", "!Index overflow"},
        {"A%(1.5)", "!"},
        {"A%(1E1)", "!"},
        {"S$(1)+\"!\"", "one!"},
        {"M(1,2)*4", "1"},
        {"M(2,3)", "!Index overflow"},
        {"C%(1,1,1)", "-4"},
        {"C%(1,1,2)", "!Index overflow"},
        // another number of dimensions: only index 0 passes, and reads 0
        {"M(0)", "0"},
        {"M(1)", "!Index overflow"},
        {"NOPE(1)", "!"},
        {"NOPE(1.5)", "!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
    Langue = 2;
    EXPECT_EQ(Chaine("A%(11)"), QString::fromUtf8("!Dépassement d'indice"));
}

TEST_F(Arrays, AssignmentTargetsAreTakenApart)
{
    Int("I%", 2);
    Form1->Create_Dyn_Tab_Real2();
    QString nom, msg;
    int32_t type = 0, index = 0, i = 0, j = 0, k = 0;
    // Outer blanks are dropped, the name is put in capitals, and the index is evaluated: I%+1
    // gives 3. The output variables are shared by all the calls below, so each check must follow
    // its own call.
    EXPECT_TRUE(Analyse_Variable_Cible(QStringLiteral(" a%(I%+1) "), nom, type, index, i, j, k, msg));
    EXPECT_EQ(nom, QStringLiteral("A%"));
    EXPECT_EQ(type, 4);
    EXPECT_EQ(i, 3);
    // The comma inside MAX belongs to the inner call and must not split the indexes: the first is
    // MAX(1,2), which is 2, and the second is 1.
    EXPECT_TRUE(Analyse_Variable_Cible(QStringLiteral("M(MAX(1,2),1)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(type, 9);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    EXPECT_TRUE(Analyse_Variable_Cible(QStringLiteral("C%(1,0,1)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(k, 1);
    // The third index is beyond its bound of 1. The message differs from the one an element read
    // gives inside an expression.
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("C%(1,1,99)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Array index overflow or underflow"));
    // A blank between the name and the parenthesis makes the name illegal, though blanks around
    // the whole target are accepted.
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("A% (1)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Illegal variable name"));
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("A%1)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Illegal variable name"));
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("Q(1)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Not defined variable (DIM)"));
    EXPECT_TRUE(Analyse_Variable_Cible(QStringLiteral("i%"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(type, 1);
    // I% exists but is not an array. This refusal leaves the message empty, so callers must go by
    // the returned value and not by the text.
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("I%(1)"), nom, type, index, i, j, k, msg));
    EXPECT_TRUE(msg.isEmpty());
    // M has two dimensions, so a single index is refused as a bad expression, not as an overflow.
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("M(1)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Not correct expression in variable index of array"));
    // The evaluation of 2 3 fails without a reason, so nothing follows the colon; the next case
    // shows a reason appended there.
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("A%(2 3)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Not correct expression : "));
    EXPECT_FALSE(Analyse_Variable_Cible(QStringLiteral("A%(1.2.3/2)"), nom, type, index, i, j, k, msg));
    EXPECT_EQ(msg, QStringLiteral("Not correct expression : Error when dividing"));
    // A half goes to the even neighbour.
    EXPECT_TRUE(Analyse_Variable_Cible(QStringLiteral("A%(2.5)"), nom, type, index, i, j, k, msg));
    // A target rounds a fractional index, whereas reading A%(1.5) in an expression fails.
    EXPECT_EQ(i, 2);
}

TEST_F(Reduction, AddressArgumentsStayNames)
{
    Int("A", 1);
    // The preparation step is called directly, without an entry point, so the list and its types
    // are emptied by hand first.
    Form1->SL_Express.Clear();
    Types_Express.clear();
    Prepare_Expression(QStringLiteral("ADR(A)+ADR(B)"));
    // A is declared with the value 1, yet as the argument of ADR it stays a name, marked T. B is
    // not declared and keeps the letter V.
    EXPECT_EQ(Tokens(), QStringLiteral("F:ADR (:( T:A ):) +:+ F:ADR (:( V:B ):)"));
}

// Patterns of 64 letters and more search the additive contexts one by one;
// the values are those of the rules, as on short patterns.
TEST_F(Reduction, AdditiveContextsOfLongPatterns)
{
    auto joint = [](const char* terme, const char* op, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QString::fromUtf8(terme);
        return l.join(QString::fromUtf8(op));
    };
    // The minus between terms reaches only the product that follows it: 2*3+1 joined 40 times is 7
    // + 39*(-6+1), which is -188. The last row has the same shape with 3 terms, 7-5-5, and stays
    // below 64 tokens, so the two searches can be compared. The row of products gives 2 to the
    // power 40.
    const struct {
        QString expr;
        const char* want;
    } cases[] = {
        {QStringLiteral("(") + joint("1", "-", 100) + QStringLiteral(")"), "-98"},
        {QStringLiteral("MAX(1,") + joint("1", "-", 100) + QStringLiteral(")"), "1"},
        {joint("2*3+1", "-", 40), "-188"},
        {joint("(2+1-1)", "*", 40), "1099511627776"},
        {joint("(1+1)", "+", 40), "80"},
        {QString(40, QLatin1Char('(')) + QStringLiteral("1") + joint("+1)", "", 40), "41"},
        {QStringLiteral("1-") + joint("(2-1+1)", "-", 30) + QStringLiteral("+4"), "-55"},
        {QStringLiteral("10-") + joint("(1-2-3+4)", "+", 30), "10"},
        {joint("2*3+1", "-", 3), "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chaine(c.expr), QString::fromUtf8(c.want)) << c.expr.left(40).toStdString();
}

// Expressions of 80 tokens and more, with their values worked out from the
// rules one rewrite at a time.
TEST_F(Reduction, LongExpressionsWorkedOutByTheRules)
{
    // In the first row the opening group is 72-8-5, or 59, and the second is 35. This leaves
    // 4+59-35-48-2-72+8-6-3-5+1, which is -99.
    const Case cases[] = {
        {"4+(0+((9*8)-(MAX(1,8))-5))-(4-4+7*ABS(MAX(5,2))+0)-ABS(8)*MAX(6,3)-2-8*9+8+0-((6))-3-5+0+1", "-99"},
        {"MAX(1*MAX((0),1*8)*8*3+MAX(3,3)-0*9*7*3*3-MAX(0,7),ABS(6)-MAX(1-2,9-2)+MAX(8+2,1)+3*8-8-2+8-8-0-2)+2-9+(MAX((8),4-8)+4+3-1)-(5-4)-7-3-MAX(6,5)-5+5+3+4+ABS((8+9))-2-1*3+8-8-MAX((7+2)*8+3+MAX(1,6),MAX(3*3,(2))-MAX(4-2,6))+MAX(5-0*8-3,6+0-4)-8-(MAX(9,8-8)-(ABS(0)))+((0))-MAX(0+1+(ABS(4))-MAX(7,6)+(0),(2))", "99"},
        {"(8-MAX(1,9)+8*(3)-0-0-6*1*5-3)+4-8*3*6+(0)-(8-6)*((1)-8-8)-2*8+9-0-(0-4)+(4+2+(7)+MAX(8,7)-2-8)+((2-4-4))+(1)*((4)+7-3)-5-4+7-ABS(3-(9)-9-(2)-(2*8))-6*1*6", "-181"},
        {"ABS(7-MAX(5,0*3+4*9+(0+1)+(6)-7-4))-2-(6+1-(7))-(ABS(9*5*3-3))-9-ABS(MAX(7,4-1+9))-(9+5)-5-4+((4)+(6+8))+MAX(9*ABS(MAX(1+6,2-0)+(9*8))-4,2)+7", "579"},
        {"((9)-ABS((7))-ABS(8)+(6)*5-8-0+(ABS(1-5))-ABS((2))+ABS((1))+ABS(7)*MAX(3,5)+MAX(2-4*8+5-1*8,5*1-(0)*MAX(9,5)+4+6)-ABS(3)+5*5+3-4-MAX(8,9-9)+1+9+6-8+((8))*0-((3+4))+(MAX(3,1)+4)-5-MAX(8,7)-(0))", "77"},
        {"ABS((MAX((7)+3,4+5*(7))*0+9-ABS(9)*0+(7+5+MAX(4,3)-8+5*6)))+(3-9+((9)-7)-ABS((3))*MAX(4,1)-6-2*1*6-2*9-3)-ABS(((1-ABS(2*6)-((2)))))*MAX(8,(ABS(5+5-2-8)+(1-6*4-8)))-MAX((6-4)+((3))*((ABS(4)))*(MAX(6,0))+MAX(5+0,1*4)+2,((MAX(1,8))*3)+7)", "-193"},
        {"6-((5)-MAX(5+0,(5))+6-5+7+8-7-5+ABS(5)-(4-9))+ABS(7+6+2+0-2+ABS(2*8*0*0))-ABS(1+6+MAX(2,7))-ABS(0+1)-9-(0)*((8))-MAX(MAX(9+MAX((MAX(7,7)),2-7-4+5)*(ABS(ABS(0))),((ABS(4))+0*ABS(9)-ABS((1+8)))),(6-MAX(8*1-4+5,3+4))*ABS(MAX(ABS(1-5),0-9-4-1))-ABS(3-5-ABS(1)))", "-28"},
        {"(5+(1*7-3-ABS(MAX(0,2))))-9*ABS(ABS((3))+7)+6-7-8+(4+4)-6-0*0-0+0-3*3-1+(3+MAX((6-2)*5+9+MAX(8,1),3)*ABS(ABS(0+8-1))-(ABS(9))-(1)-1-ABS(2)+0-6+MAX(5,5)-6+5-MAX(6+5,2)+6-7+ABS(0))", "135"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(Reduction, BadInputEndsQuickly)
{
    // Deep parentheses, long sums, long texts.
    QString deep = QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')'));
    // No time is measured here: a step that becomes too slow shows only in how long the test
    // takes.
    EXPECT_EQ(Chaine(deep), QStringLiteral("1"));
    // None of these parentheses is closed, so nothing can be unwrapped and the evaluation must
    // give up instead of looping.
    QString open = QString(3000, QLatin1Char('(')) + QStringLiteral("1");
    EXPECT_EQ(Chaine(open), QStringLiteral("!"));
    QString sum = QStringLiteral("1");
    for (int i = 0; i < 5000; ++i)
        sum += QStringLiteral("+1");
    EXPECT_EQ(Chaine(sum), QStringLiteral("5001"));
    // Three long chains, each built for a different rule: the sum is 20000 times 6, the text grows
    // by one letter per step to 20001, and the product stays at 1 until the final -1 brings it to
    // 0.
    QString mix = QStringLiteral("0"), cat = QStringLiteral("\"a\""), prod = QStringLiteral("1");
    for (int i = 0; i < 20000; ++i) {
        mix += QStringLiteral("+2*3");
        cat += QStringLiteral("+\"b\"");
        prod.prepend(QStringLiteral("1*"));
    }
    EXPECT_EQ(Chaine(mix), QStringLiteral("120000"));
    EXPECT_EQ(Chaine(cat).size(), 20001);
    EXPECT_EQ(Chaine(prod + QStringLiteral("-1")), QStringLiteral("0"));
    QString calls;
    for (int i = 0; i < 2000; ++i)
        calls += QStringLiteral("ABS(");
    // The innermost ABS turns -1 into 1, and the other 1999 calls leave it unchanged.
    EXPECT_EQ(Chaine(calls + QStringLiteral("-1") + QString(2000, QLatin1Char(')'))), QStringLiteral("1"));
    QString quote = QStringLiteral("\"") + QString(1000000, QLatin1Char('x'));
    // The quote is never closed, so it stays in the text and adds one to the million letters.
    EXPECT_EQ(Chaine(quote).size(), 1000001);
    EXPECT_EQ(Chaine(QStringLiteral("99999999999999999999999999999999*1")), QStringLiteral("1E32"));
    // 1E99999 is beyond even the extended reals the tokens hold, so it reads as infinity instead
    // of failing.
    EXPECT_EQ(Chaine(QStringLiteral("1E99999*1")), QStringLiteral("INF"));
}

} // namespace
