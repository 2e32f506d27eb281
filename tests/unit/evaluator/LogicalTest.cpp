/*
 * Feeds conditions to the logical entry point and compares the answer with T, F, or an exclamation
 * mark followed by the reason for the failure, which may be empty. SetUp adds the variables to
 * what the base fixture prepares, before each test. Short conditions are checked row by row, then
 * the same operators are repeated on long token lists. The last test checks that an arithmetic
 * failure under a comparison ends the condition instead of giving T or F.
 */
#include "EvaluatorFixture.h"

namespace {

class Logical : public EvaluatorTest {
protected:
    void SetUp() override
    {
        EvaluatorTest::SetUp();
        // Y and Z stay at 0 so that one side of an OR or AND can fail. With A and B at 1, A=(B+1)
        // compares 1 with 2.
        Int("A", 1);
        Int("B", 1);
        Int("C", 1);
        Int("X", 1);
        Int("Y", 0);
        Int("Z", 0);
        Str("S$", QStringLiteral("abc"));
    }
};

TEST_F(Logical, Conditions)
{
    // X=1 OR Y=2 AND Z=3 runs as (T OR F) AND F, which is F; with AND first it would be T. The sum
    // 0.1+0.2 is rounded to 15 digits before it is compared, so it equals 0.3. Infinity is above
    // 1, and NaN does not even equal itself.
    const Case cases[] = {
        {"1<2", "T"},
        {"2<1", "F"},
        {"1=1", "T"},
        {"1<>2", "T"},
        {"1><2", "T"},
        {"1<=1", "T"},
        {"1=<1", "T"},
        {"2>=3", "F"},
        {"3=>2", "T"},
        {"A+1>1", "T"},
        {"2*3=6", "T"},
        {"0.1+0.2=0.3", "T"},
        // AND and OR have equal precedence and act from left to right
        {"X=1 OR Y=2 AND Z=3", "F"},
        {"X=1 or Y=2", "T"},
        {"X=1 and Y=0", "T"},
        {"NOT(A=1)", "F"},
        {"not(A=2)", "T"},
        {"NOT A=1", "!"},
        {"(A=1) AND (B=2)", "F"},
        {"(A=1) AND (B=1)", "T"},
        {"(A=1) AND NOT(B=2)", "T"},
        {"NOT(A=1) OR (B=1)", "T"},
        {"((A=1))", "T"},
        {"((A=1) OR (B=2)) AND (C=1)", "T"},
        // the sum between a comparison and AND has no context to act in
        {"A=B+1 AND C=1", "!"},
        {"A=(B+1) AND C=1", "F"},
        {"A+1=(B+1) AND C=1", "T"},
        {"1<2<3", "!"},
        {"1==1", "!"},
        // texts
        {"S$=\"abc\"", "T"},
        {"S$<>\"abc\"", "F"},
        {"S$=\"ABC\"", "F"},
        {"S$><\"x\"", "!"},
        {"S$<\"x\"", "!"},
        {"\"T\"", "T"},
        {"\"F\"", "F"},
        {"\"x\"", "!"},
        {"1", "!"},
        {"", "!"},
        {"1=\"a\"", "!"},
        {"1/0>1", "T"},
        {"0/0=0/0", "F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logique(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

// Conditions of 64 tokens and more, where the searches keep what they knew
// from one round to the next.
TEST_F(Logical, LongConditions)
{
    auto joint = [](const char* terme, const char* op, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QString::fromUtf8(terme);
        return l.join(QString::fromUtf8(op));
    };
    // In the last row 40 true terms come before the one false term, so F can come only from the
    // end of the list; losing that tail would give T.
    const struct {
        QString expr;
        const char* want;
    } cases[] = {
        {joint("(1=2)", " OR ", 30), "F"},
        {joint("(1=1)", " AND ", 30) + QStringLiteral(" AND NOT(1=2)"), "T"},
        {joint("(1=1) OR NOT(2=1)", " AND ", 12), "T"},
        {QStringLiteral("NOT(") + joint("(1=2)", " OR ", 20) + QStringLiteral(")"), "T"},
        {joint("NOT(1=1)", " OR ", 20) + QStringLiteral(" OR (2=2)"), "T"},
        {joint("(X=1)", " AND ", 40) + QStringLiteral(" AND (Y=1)"), "F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Logique(c.expr), QString::fromUtf8(c.want)) << c.expr.left(40).toStdString();
}

TEST_F(Logical, AnArithmeticFailureEndsTheEvaluationWithItsReason)
{
    Form1->Create_Dyn_Tab_Int1();
    Declare_Tableau_Int1(QStringLiteral("T%"), 2);
    EXPECT_EQ(Logique("T%(3)=1"), QStringLiteral("!Index overflow"));
    EXPECT_EQ(Logique("1.2.3=1"), QStringLiteral("!"));
}

} // namespace
