/*
 * Checks the functions of one number through the text entry point, by value and by failure reason.
 * A good call gives its result rounded to 15 digits; a failing one gives an exclamation mark and
 * the reason, or the mark alone where no rule supplies one. The angle unit and the language are
 * global settings, so two tests change them before evaluating. Random draws are checked by their
 * range, since their values cannot be listed.
 */
#include "EvaluatorFixture.h"

namespace {

class MathFunctions : public EvaluatorTest {};

TEST_F(MathFunctions, Table)
{
    // SQR(2) is 1.41421356237310 to 15 digits and loses its final zero. SQR accepts 0 while RND
    // refuses it, though both use the same message. ODD(1E3) fails although 1E3 is whole: the
    // written form of the argument counts, not just its value. WRAP_VALUE brings angles to 0 or
    // more and below 360, so 360 gives 0 and -10 gives 350.
    const Case cases[] = {
        {"ABS(-2)+ABS(-3)", "5"},
        {"abs(-2.5)", "2.5"},
        {"Abs(2)", "2"},
        {"ACOS(1)", "0"},
        {"ACOS(-1)", "3.14159265358979"},
        {"ACOS(1.0000001)", "!Number not between -1 and 1"},
        {"ASIN(1)", "1.5707963267949"},
        {"ASIN(-2)", "!Number not between -1 and 1"},
        {"ATN(1)", "0.785398163397448"},
        {"COS(0)", "1"},
        {"SIN(0)", "0"},
        {"TAN(0)", "0"},
        {"DEGREE_TO_RADIAN(180)", "3.14159265358979"},
        {"RADIAN_TO_DEGREE(1)", "57.2957795130823"},
        {"EXP(1)", "2.71828182845905"},
        {"EXP(100000)", "INF"},
        {"LOG(1)", "0"},
        {"LOG(0)", "!LOG(number<=0) is not possible"},
        {"LOG(-1)", "!LOG(number<=0) is not possible"},
        {"LOG10(1000)", "3"},
        {"LOG10(0)", "!LOG10(number<=0) is not possible"},
        {"LOG2(8)", "3"},
        {"LOG2(-8)", "!LOG2(number<=0) is not possible"},
        {"SQR(16)", "4"},
        {"SQR(2)", "1.4142135623731"},
        {"SQR(0)", "0"},
        {"SQR(-1)", "!Function call with negative or zero value"},
        {"HCOS(0)", "1"},
        {"HSIN(0)", "0"},
        {"HTAN(0)", "0"},
        {"HCOS(100000)", "INF"},
        {"FRAC(-2.5)", "-0.5"},
        {"FRAC(2.25)", "0.25"},
        {"INT(-2.5)", "-3"},
        {"INT(-2)", "-3"},
        {"INT(2.7)", "2"},
        {"INT(0)", "0"},
        {"FIX(-2)", "-3"},
        {"SGN(-0.001)", "-1"},
        {"SGN(0)", "0"},
        {"SGN(7)", "1"},
        {"EVEN(4)", "1"},
        {"EVEN(-3)", "0"},
        {"ODD(-3)", "1"},
        {"ODD(0)", "0"},
        {"EVEN(2.5)", "!Error in function"},
        {"ODD(1E3)", "!Error in function"},
        {"RND(0)", "!Function call with negative or zero value"},
        {"RND(-5)", "!Function call with negative or zero value"},
        {"WRAP_VALUE(370)", "10"},
        {"WRAP_VALUE(-10)", "350"},
        {"WRAP_VALUE(-720)", "0"},
        {"WRAP_VALUE(360)", "0"},
        {"WRAP_VALUE(359.5)", "359.5"},
        {"SQR(0/0)", "NAN"},
        {"ABS(-1/0)", "INF"},
        {"SIN(1/0)", "NAN"},
        // an F name without a one-number function stays in place
        {"MAX(1)", "!"},
        // conversion errors that no guard catches leave the evaluation
        {"ABS(1.2.3)", "!"},
        {"LOG(1.2.3)", "!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(MathFunctions, DegreeMode)
{
    // Degrees now apply to the arguments of COS, SIN and TAN and to the results of ACOS, ASIN and
    // ATN. The two conversion functions give the same values as in radian mode.
    Form1->Radians = false;
    const Case cases[] = {
        {"COS(180)", "-1"},
        {"SIN(90)", "1"},
        {"TAN(45)", "1"},
        {"ACOS(-1)", "180"},
        {"ASIN(1)", "90"},
        {"ATN(1)", "45"},
        {"DEGREE_TO_RADIAN(180)", "3.14159265358979"},
        {"RADIAN_TO_DEGREE(1)", "57.2957795130823"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(MathFunctions, FailuresLeaveTheCallAndSpeakTheLanguageInForce)
{
    EXPECT_EQ(Chaine("LOG(0)"), QStringLiteral("!LOG(number<=0) is not possible"));
    // The failed call keeps its four tokens: the rule reports the reason without replacing
    // anything.
    EXPECT_EQ(Tokens(), QStringLiteral("F:LOG (:( N:0 ):)"));
    Langue = 2;
    EXPECT_EQ(Chaine("LOG(0)"), QString::fromUtf8("!LOG(nombre<=0) n'est pas possible"));
    EXPECT_EQ(Chaine("ACOS(2)"), QString::fromUtf8("!Nombre non compris entre -1 et 1"));
}

TEST_F(MathFunctions, RandomNumbersLieBelowTheirBound)
{
    for (int i = 0; i < 2000; ++i) {
        const double r = Evalue_Numerique("RND(1)");
        // A failed evaluation returns 0.0, which would pass both range checks below, so the flag
        // has to be tested first.
        ASSERT_FALSE(Erreur_Evaluation);
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    const double r = Evalue_Numerique("RND(1E-300)");
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1e-300);
}

} // namespace
