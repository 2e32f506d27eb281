/*
 * Checks the functions of two and three numbers in one table, each call going through the text
 * entry point and coming back as text. Negative arguments stand in their own parentheses, which
 * turn them into numbers before the call is reduced.
 */
#include "EvaluatorFixture.h"

namespace {

class NumericFunctions : public EvaluatorTest {};

TEST_F(NumericFunctions, Table)
{
    // The BIN functions round a half to the even neighbour, so 2.5 and 3 give 2 AND 3, which is 2,
    // while 3.5 becomes 4. They work on the low 32 bits: 4294967296 counts as 0. MOD takes the
    // sign of its first argument. MAX depends on the order when one side is NaN, giving 1 for
    // (0/0,1) and NAN for (1,0/0).
    const Case cases[] = {
        {"BIN_AND(2.5,3)", "2"},
        {"BIN_AND(3.5,4)", "4"},
        {"BIN_XOR((-1),0)", "-1"},
        {"BIN_OR(4294967296,1)", "1"},
        {"BIN_OR(1/0,0/0)", "0"},
        {"BIN_AND(12,10)", "8"},
        {"BIN_OR(12,10)", "14"},
        {"BIN_XOR(12,10)", "6"},
        {"MAX(2,2)", "2"},
        {"MIN(2,2)", "2"},
        {"MAX(1,2)", "2"},
        {"MIN(1,2)", "1"},
        {"MAX(0/0,1)", "1"},
        {"MAX(1,0/0)", "NAN"},
        {"max(3,1)", "3"},
        {"MOD(7,3)", "1"},
        {"MOD((-7),3)", "-1"},
        {"MOD(7,(-3))", "1"},
        {"MOD(7.5,2)", "1.5"},
        {"MOD(5,0)", "NAN"},
        {"POWER(2,10)", "1024"},
        {"POWER(2,(-2))", "0.25"},
        {"POWER(0,0)", "1"},
        {"POWER(0,(-1))", "INF"},
        {"POWER(0,(-0.5))", "0"},
        {"POWER((-8),1/3)", "NAN"},
        {"POWER((-2),3)", "-8"},
        {"POWER(10,400)", "INF"},
        {"POWER(2,0.5)", "1.4142135623731"},
        {"POWER(0/0,0)", "1"},
        {"CURVE_VALUE(10,2,2)", "6"},
        {"CURVE_VALUE(10,2,0)", "2"},
        {"CURVE_VALUE(10,2,4)", "10"},
        {"CURVE_ANGLE(10,2,8)", "18"},
        // a minus after a comma is an operator: the call does not reduce
        {"MAX(1,-2)", "!"},
        {"MAX(1,2)+MIN(3,4)*2", "8"},
        {"MOD(1.2.3,2)", "!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

} // namespace
