/*
 * Evaluates expressions given as text through Chaine and compares the returned string, so numbers,
 * texts and failures are checked in one form. The table test covers ordinary and boundary
 * arguments of the string functions. The other two tests bind a variable with Str before they
 * evaluate, because their control characters, surrogate pairs and very long texts do not fit the
 * table. A result that begins with an exclamation mark stands for a failed evaluation.
 */
#include "EvaluatorFixture.h"

namespace {

class StringFunctions : public EvaluatorTest {};

// Positions count from 1, and 0 means not found. INSTR_RIGHT counts the last match from the right
// end: the last l of hello is at 4, so it gives 5 - 4 + 1 = 2.
TEST_F(StringFunctions, Table)
{
    // Negative arguments are written (-1) because the tokenizer cuts a minus after a comma as an
    // operator, not as part of the number. A bare "!" is a failure without a message, as for the
    // fraction 1.5. MID$ with 0 and 1.5 reports the zero, so the position is checked before the
    // length.
    const Case cases[] = {
        {"INSTR(\"hello\",\"l\")", "3"},
        {"INSTR_LAST(\"hello\",\"l\")", "4"},
        {"INSTR_RIGHT(\"hello\",\"l\")", "2"},
        {"INSTR(\"hello\",\"L\")", "0"},
        {"INSTR(\"hello\",\"\")", "0"},
        {"INSTR(\"\",\"a\")", "0"},
        {"INSTR_LAST(\"aaa\",\"aa\")", "2"},
        {"INSTR_RIGHT(\"abc\",\"\")", "0"},
        {"INSTR_POS(\"hello\",\"l\",4)", "4"},
        {"INSTR_POS(\"hello\",\"o\",5)", "5"},
        {"INSTR_POS(\"hello\",\"l\",6)", "0"},
        {"INSTR_POS(\"hello\",\"l\",0)", "!Function call with negative or zero value"},
        {"INSTR_POS(\"hello\",\"l\",1.5)", "!"},
        {"LEFT$(\"abc\",5)", "abc"},
        {"LEFT$(\"abc\",0)", ""},
        {"LEFT$(\"abc\",(-1))", "!Function call with negative value"},
        {"LEFT$(\"abc\",2)", "ab"},
        {"LEFT$(\"abc\",1.5)", "!"},
        {"RIGHT$(\"abc\",2)", "bc"},
        {"RIGHT$(\"abc\",9)", "abc"},
        {"RIGHT_POS$(\"abcdef\",3)", "cdef"},
        {"RIGHT_POS$(\"abc\",4)", ""},
        {"RIGHT_POS$(\"abc\",0)", ""},
        {"MID$(\"abcdef\",2,3)", "bcd"},
        {"MID$(\"abcdef\",5,9)", "ef"},
        {"MID$(\"abc\",7,2)", ""},
        {"MID$(\"abc\",2,0)", ""},
        {"MID$(\"abc\",0,2)", "!Function call with negative or zero value"},
        {"MID$(\"abc\",1,(-1))", "!Function call with negative value"},
        {"MID$(\"abc\",1.5,1)", "!"},
        {"MID$(\"abc\",0,1.5)", "!Function call with negative or zero value"},
        {"MID$(\"abc\",2147483647,2147483647)", ""},
        {"INSERT$(\"abc\",\"X\",2)", "aXbc"},
        {"INSERT$(\"abc\",\"X\",4)", "abcX"},
        {"INSERT$(\"abc\",\"X\",10)", "abcX"},
        {"INSERT$(\"abc\",\"X\",0)", "!Function call with negative or zero value"},
        {"STRING$(3,\"ab\")", "!Function call with invalid character"},
        {"STRING$(0,\"a\")", "!Function call with negative or zero value"},
        {"STRING$(3,\"a\")", "aaa"},
        {"CHR$(65)", "A"},
        {"CHR$(256)", "!Function call with value greater than 255"},
        {"CHR$((-1))", "!Function call with negative value"},
        {"HEX$(255)", "FF"},
        {"HEX$(0)", "0"},
        {"HEX$((-1))", "FFFFFFFF"},
        {"HEX(\"ff\")", "255"},
        {"HEX(\"FFFFFFFF\")", "-1"},
        {"HEX(\"000000000FF\")", "255"},
        {"HEX(\"80000000\")", "-2147483648"},
        {"HEX(\"100000000\")", "!"},
        {"HEX(\"xyz\")", "!"},
        {"HEX(\"\")", "!"},
        {"STR$(1/3)", "0.333333333333333"},
        {"STR$(2.50)", "2.5"},
        {"STR$(1/0)", "INF"},
        {"STR$(2)+\"x\"", "2x"},
        {"ASC(\"\")", "0"},
        {"ASC(\"A\")", "65"},
        {"LEN(\"\")", "0"},
        {"LEN(\"hello\")", "5"},
        {"VAL(\"1.5\")", "1.5"},
        {"VAL(\"abc\")", "!Error in function"},
        {"VAL(\"1E3\")", "1000"},
        {"VAL(\"INF\")", "INF"},
        {"NUMERIC(\"1,5\")", "0"},
        {"NUMERIC(\"1.5\")", "1"},
        {"NUMERIC(\"\")", "0"},
        {"LOWER$(\"AbC\")", "abc"},
        {"UPPER$(\"abc\")", "ABC"},
        {"UPPER$(\"é\")", "É"},
        {"LOWER$(\"É\")", "é"},
        {"UPPER$(\"ß\")", "ß"},
        {"TRIM$(\"  a b  \")", "a b"},
        {"TRIM$(\"   \")", ""},
        {"LTRIM$(\"  a \")", "a "},
        {"RTRIM$(\"  a \")", "  a"},
        {"REVERSE$(\"abc\")", "cba"},
        {"REVERSE$(\"\")", ""},
        {"left$(\"abc\",1)", "a"},
        // a call of the second W(T) rule before one of the first
        {"UPPER$(\"ab\")+STR$(LEN(\"abc\"))", "AB3"},
        {"LEN(UPPER$(\"ab\"))", "2"},
    };
    // The texts are decoded as UTF-8 for the rows with accents, and the streamed expression names
    // the row that failed.
    for (const Case& c : cases)
        EXPECT_EQ(Chaine(QString::fromUtf8(c.expr)), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(StringFunctions, ControlCharactersAndCodeUnits)
{
    Str("T$", QStringLiteral("\ta \r"));
    EXPECT_EQ(Chaine("TRIM$(T$)"), QStringLiteral("a"));
    // A NUL is an ordinary character here: one from the variable and one from CHR$(0) give length
    // 2, so no text ends at it.
    Str("C$", QString(QChar(0)));
    EXPECT_EQ(Chaine("LEN(C$+CHR$(0))"), QStringLiteral("2"));
    EXPECT_EQ(Chaine("LEN(CHR$(255))"), QStringLiteral("1"));
    EXPECT_EQ(Chaine("ASC(CHR$(233))"), QStringLiteral("233"));
    Str("P$", QString::fromUtf8("\xF0\x9F\x98\x80x")); // a surrogate pair and x
    // LEN counts UTF-16 code units, two for the pair and one for x. ASC likewise returns just the
    // first unit, the high surrogate.
    EXPECT_EQ(Chaine("LEN(P$)"), QStringLiteral("3"));
    EXPECT_EQ(Chaine("ASC(P$)"), QString::number(0xD83D));
    EXPECT_EQ(Chaine("UPPER$(P$)"), QString::fromUtf8("\xF0\x9F\x98\x80X"));
}

TEST_F(StringFunctions, HugeCountsAndLongTexts)
{
    Str("L$", QString(10000000, QLatin1Char('a')));
    EXPECT_EQ(Chaine("LEN(L$+\"b\")"), QStringLiteral("10000001"));
    EXPECT_EQ(Chaine("INSTR(L$,\"b\")"), QStringLiteral("0"));
    // Two characters remain from position 9999999 of 10000000. The count is cut to what is left,
    // although start plus count exceeds a 32-bit integer.
    EXPECT_EQ(Chaine("LEN(MID$(L$,9999999,2147483647))"), QStringLiteral("2"));
    EXPECT_EQ(Chaine("LEN(LEFT$(L$,2147483647))"), QStringLiteral("10000000"));
    // A text beyond what a function builds fails and still replaces the call.
    EXPECT_EQ(Chaine("STRING$(2147483647,\"a\")"), QStringLiteral("!Error in function"));
    // Tokens are dumped as class:text, so this is one text token without content; the name,
    // parentheses and arguments have left the list.
    EXPECT_EQ(Tokens(), QStringLiteral("T:"));
}

} // namespace
