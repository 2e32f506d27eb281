/*
 * Checks how an expression's text is cut into classed tokens, mostly by running Decoupe_Expression
 * through Cut and comparing a dump of class:text pairs. Whole evaluations are used where the
 * failure message or the declared function names matter. The cutter and the tests share global
 * state: the token lists, the language and the table of declared names.
 */
#include "EvaluatorFixture.h"
#include "evaluator/Tokenizer.h"

namespace {

class Tokenizer : public EvaluatorTest {
protected:
    // Empties both token lists first, so the dump shows this text alone. After a refusal the
    // tokens already closed stay visible behind FAIL.
    static QString Cut(const char* text)
    {
        Form1->SL_Express.Clear();
        Types_Express.clear();
        const bool ok = Decoupe_Expression(QString::fromUtf8(text));
        return (ok ? QString() : QStringLiteral("FAIL ")) + Tokens();
    }
};

TEST_F(Tokenizer, CutsTokensAsTheCharacterClassesSay)
{
    // A minus joins the number at the start or after an operator, comparison or opening
    // parenthesis, but not after an operand or a comma: 3--2 gives 3, minus, -2. Only a capital E
    // makes an exponent.
    const Case cases[] = {
        {"2E5", "N:2E5"},
        {"2E+5", "N:2E+5"},
        {"2E-5", "N:2E-5"},
        {"2e5", "N:2 V:e5"},
        {"2E", "N:2 V:E"},
        {"A-1", "V:A -:- N:1"},
        {"A -1", "V:A -:- N:1"},
        {"(-1)", "(:( N:-1 ):)"},
        {"2 * -3", "N:2 *:* N:-3"},
        {"X=-3", "V:X C:= N:-3"},
        {"-1", "N:-1"},
        {"   -1", "N:-1"},
        {"MAX(1,-2)", "F:MAX (:( N:1 ,:, -:- N:2 ):)"},
        {"-A", "N:- V:A"},
        {"-(A)", "N:- (:( V:A ):)"},
        {"A<=B", "V:A C:<= V:B"},
        {"A<>B", "V:A C:<> V:B"},
        {"A==B", "V:A C:== V:B"},
        {"A.B1", "V:A.B1"},
        {"1.2.3", "N:1.2.3"},
        {"\"ab\"\"cd\"", "T:\"ab\" T:\"cd\""},
        {"\"a b\"", "T:\"a b\""},
        {"\"\"", "T:\"\""},
        {"\"ABC", "T:\"ABC"},
        {"\"a\tb\"", "T:\"a\tb\""},
        {"sin(x)", "F:sin (:( V:x ):)"},
        {"SIN$", "V:SIN$"},
        {"HEX(A)+HEX$(1)", "W:HEX (:( V:A ):) +:+ W:HEX$ (:( N:1 ):)"},
        {"ITEM_INDEX(1)", "F:ITEM_INDEX (:( N:1 ):)"},
        {"ITEM_INDEX$(1)", "W:ITEM_INDEX$ (:( N:1 ):)"},
        {"A§1", "V:A§1"},
        {"1<2", "N:1 C:< N:2"},
        {"X=\"a\"", "V:X C:= T:\"a\""},
        {"A1B", "V:A1B"},
        {"1A", "N:1 V:A"},
        {"3--2", "N:3 -:- N:-2"},
        {"1,-2", "N:1 ,:, -:- N:2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cut(c.expr), QString::fromUtf8(c.want)) << c.expr;
}

TEST_F(Tokenizer, RefusesCharactersOfNoClassOutsideQuotes)
{
    // The token in progress is not closed: only those before it stay.
    EXPECT_EQ(Cut("1\t+2"), QStringLiteral("FAIL "));
    EXPECT_EQ(Cut("2+\t3"), QStringLiteral("FAIL N:2 +:+"));
    // The space had closed A before the semicolon came, so A stays.
    EXPECT_EQ(Cut("A ;B"), QStringLiteral("FAIL V:A"));
    EXPECT_EQ(Cut("\"é\"+1"), QStringLiteral("T:\"é\" +:+ N:1"));
    EXPECT_EQ(Cut("é"), QStringLiteral("FAIL "));
}

TEST_F(Tokenizer, ABadCharacterFailsTheEvaluationWithItsReason)
{
    EXPECT_EQ(Numerique("1\t+2"), QStringLiteral("!Sequence error, bad character"));
    Langue = 2;
    EXPECT_EQ(Chaine("A#"), QString::fromUtf8("!Erreur dans la séquence, mauvais caractère"));
}

TEST_F(Tokenizer, DeclaredFunctionNamesAreFunctionsOfClassF)
{
    if (Fct_Nom.size() < 2)
        Fct_Nom.resize(2);
    // Declared names are stored from index 1, hence the minimum size of 2.
    Fct_Nom[1] = QStringLiteral("MYFN");
    Nbre_Fonctions_DLL = 1;
    EXPECT_EQ(Cut("myfn(1)"), QStringLiteral("F:myfn (:( N:1 ):)"));
    // A prepared text is rebuilt when the declared names change.
    EXPECT_TRUE(Chaine("myfn(1)").startsWith(QLatin1Char('!')));
    // A count of 0 hides the name still held in slot 1, so the same spelling can be a variable.
    Nbre_Fonctions_DLL = 0;
    Real("MYFN", 4);
    EXPECT_EQ(Chaine("myfn"), QStringLiteral("4"));
}

} // namespace
