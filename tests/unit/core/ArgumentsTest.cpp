// Argument splitting: every routine's rule of separators, quotes and
// parentheses.
#include "CoreFixture.h"

namespace {

// One call and its outcome; n chooses the routine and also says how many pieces are compared.
struct SepareCase {
    int n;                 // 2 .. 6
    const char* text;
    QStringList pieces;    // Param1 .. ParamN when no error
    bool error;
};

// CoreTest gives each case a fresh Form1, so neither the pieces nor the error flag can come from
// the case before.
class Separe : public CoreTest, public ::testing::WithParamInterface<SepareCase> {};

TEST_P(Separe, SplitsAtTopLevelCommas)
{
    const SepareCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    switch (c.n) {
    case 2: Form1->Separe_Expression2(text); break;
    case 3: Form1->Separe_Expression3(text); break;
    case 4: Form1->Separe_Expression4(text); break;
    case 5: Form1->Separe_Expression5(text); break;
    case 6: Form1->Separe_Expression6(text); break;
    }
    EXPECT_EQ(Erreur_Separation, c.error ? 1 : 0);
    // After an error the pieces are not compared; what a failed split leaves behind is tested
    // further down, for the routine of two.
    if (!c.error) {
        const QString got[] = {Form1->Param1, Form1->Param2, Form1->Param3,
                               Form1->Param4, Form1->Param5, Form1->Param6};
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(got[i], c.pieces[i]) << "piece " << i + 1;
    }
}

// A split into n needs n - 1 commas at depth 0, and the last piece takes all the rest, further
// commas included: "1,2,3,4,5,6" in four ends with "4,5,6". Empty pieces are valid and blanks are
// kept. The depth may fall below 0 and then hides commas just as an open parenthesis does: in
// "A),B),(C,D" they stand at -1, -2 and -1, so no cut is found.
const SepareCase separe_cases[] = {
    {2, "A,B,C", {"A", "B,C"}, false},
    {2, "(1,2)", {}, true},
    {2, "\"a,b\",c", {"\"a", "b\",c"}, false},      // quotes are not recognised
    {2, "A),B", {}, true},                           // depth -1 hides the comma
    {2, "A),B),(C,D", {}, true},
    {2, "", {}, true},
    {2, ",", {"", ""}, false},
    {3, "X, (A+B)*2, C", {"X", " (A+B)*2", " C"}, false},
    {3, "1,2", {}, true},
    {4, "1,2,3,4,5,6", {"1", "2", "3", "4,5,6"}, false},
    {5, "a , b , c , d , e", {"a ", " b ", " c ", " d ", " e"}, false},
    {5, "a,b,c,d", {}, true},
    {6, "f(1,2),g(3),4,5,6,7", {"f(1,2)", "g(3)", "4", "5", "6", "7"}, false},
    {6, "1,2,3,4,5,6,7,8", {"1", "2", "3", "4", "5", "6,7,8"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Separe, ::testing::ValuesIn(separe_cases));

TEST_F(CoreTest, SeparationFailureLeavesParamsOfTwoUnchanged)
{
    Form1->Param1 = QStringLiteral("p1");
    Form1->Param2 = QStringLiteral("p2");
    // The flag is the only sign of failure: the old values stay in place, so a caller that does
    // not test it would go on with the arguments of an earlier statement.
    Form1->Separe_Expression2(QStringLiteral("no comma"));
    EXPECT_EQ(Erreur_Separation, 1);
    EXPECT_EQ(Form1->Param1, QStringLiteral("p1"));
    EXPECT_EQ(Form1->Param2, QStringLiteral("p2"));
}

TEST_F(CoreTest, ExtractRightFrom)
{
    // Positions count from 1 and the character at the position is included, so 3 gives "c". A
    // position past the end gives an empty text, not an error.
    EXPECT_EQ(Form1->Extract_Right_From(QStringLiteral("abc"), 1), QStringLiteral("abc"));
    EXPECT_EQ(Form1->Extract_Right_From(QStringLiteral("abc"), 3), QStringLiteral("c"));
    EXPECT_EQ(Form1->Extract_Right_From(QStringLiteral("abc"), 4), QString());
    EXPECT_EQ(Form1->Extract_Right_From(QStringLiteral("abc"), 100), QString());
    EXPECT_EQ(Form1->Extract_Right_From(QString(), 1), QString());
}

TEST_F(CoreTest, PositionOfCommaBetweenParameters)
{
    // Positions count from 1, so 0 is free to mean that there is no comma. Unlike the Separe
    // routines this one knows quotes, but for commas only: the "(" in the second literal raises
    // the depth, nothing lowers it, and the comma after it is missed.
    const struct { const char* text; int pos; } cases[] = {
        {"A,B", 2},
        {"\"a,b\",c", 6},       // comma inside a literal does not count
        {"\"(\",1", 0},          // the parenthesis inside the literal is counted
        {"F(1,2),3", 7},
        {"A),B", 0},
        {"", 0},
        {"ABC", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form1->Position_Virgule_Entre_Parametres(QString::fromUtf8(c.text)), c.pos) << c.text;
}

TEST_F(CoreTest, LeftOfReadItems)
{
    // Without a comma outside quotes the whole text is the item.
    const struct { const char* text; const char* left; } cases[] = {
        {"1,2,3", "1"},
        {"\"a,b\",2", "\"a,b\""},
        {"(1,2)", "(1"},          // parentheses are not recognised
        {"single", "single"},
        {"", ""},
        {" x , y", " x "},        // not trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form1->Extrait_Gauche_READ(QString::fromUtf8(c.text)), QString::fromUtf8(c.left)) << c.text;
}

// Walks a list with a cutter, collecting every item.
template <class Cut>
QStringList walk(QString list, Cut cut)
{
    // The cutter shortens the list and fills in the item, and returns false once nothing is left.
    QStringList items;
    QString item;
    // The guard ends the walk after 100 items, so a cutter that stops shortening its list fails
    // the comparison and does not loop for ever.
    for (int guard = 0; guard < 100 && cut(list, item); ++guard)
        items << item;
    return items;
}

TEST_F(CoreTest, LeftOfDimItems)
{
    // Items are trimmed here, unlike those of READ and PRINT. In "A(B(1),2)" both "(" set the same
    // flag and the first ")" clears it, so the comma behind it cuts although one parenthesis is
    // still open.
    auto cut = [](QString& l, QString& g) { return Form1->Extrait_Gauche_DIM(l, g); };
    EXPECT_EQ(walk(QStringLiteral(" A%, B$(10) , C(2,3) "), cut),
              (QStringList{"A%", "B$(10)", "C(2,3)"}));
    // One-level flag: the first ")" clears it.
    EXPECT_EQ(walk(QStringLiteral("A(B(1),2)"), cut), (QStringList{"A(B(1)", "2)"}));
    EXPECT_EQ(walk(QStringLiteral("A,,B"), cut), (QStringList{"A", "", "B"}));
    EXPECT_EQ(walk(QStringLiteral("A, ,B"), cut), (QStringList{"A", "", "B"}));
    // A ")" with the flag off does nothing.
    EXPECT_EQ(walk(QStringLiteral("A),B"), cut), (QStringList{"A)", "B"}));

    QString empty;
    QString gauche = QStringLiteral("kept");
    // On an empty list the item is left untouched, so the result must be tested before the item is
    // used.
    EXPECT_FALSE(Form1->Extrait_Gauche_DIM(empty, gauche));
    EXPECT_EQ(gauche, QStringLiteral("kept"));

    QString blanks = QStringLiteral("   ");
    // A list of blanks is not empty: it yields one empty item, and only the next call would return
    // false.
    EXPECT_TRUE(Form1->Extrait_Gauche_DIM(blanks, gauche));
    EXPECT_EQ(gauche, QString());
    EXPECT_EQ(blanks, QString());
}

TEST_F(CoreTest, LeftOfPrintItems)
{
    // The result names the separator: 1 for a comma, 2 for a semicolon, 0 for none. With 0 the
    // item is the whole list and the list is not shortened, so a caller has to stop there or it
    // would read the same item again.
    const struct { const char* list; int result; const char* left; const char* rest; } cases[] = {
        {"A,B", 1, "A", "B"},
        {"A;B", 2, "A", "B"},
        {"\"x;y\";N$", 2, "\"x;y\"", "N$"},
        {"F(1,2);3", 2, "F(1,2)", "3"},
        {"\"(\",B", 1, "\"(\"", "B"},   // parentheses in literals are not counted
        {"A),B", 0, "A),B", "A),B"},    // depth -1: no cut
        {"single", 0, "single", "single"},
        {" a , b", 1, " a ", " b"},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        QString list = QString::fromUtf8(c.list);
        QString left;
        EXPECT_EQ(Form1->Extrait_Gauche_PRINT(list, left), c.result) << c.list;
        EXPECT_EQ(left, QString::fromUtf8(c.left)) << c.list;
        EXPECT_EQ(list, QString::fromUtf8(c.rest)) << c.list;
    }
}

TEST_F(CoreTest, LeftOfLabelItems)
{
    // This cutter trims its items and knows neither parentheses nor quotes, so every comma cuts,
    // even the one inside "A,B" in quotes.
    auto cut = [](QString& l, QString& g) { return Form1->Extrait_Gauche_LABEL(l, g); };
    EXPECT_EQ(walk(QStringLiteral(" A , B(1,2)"), cut), (QStringList{"A", "B(1", "2)"}));
    EXPECT_EQ(walk(QStringLiteral("\"A,B\""), cut), (QStringList{"\"A", "B\""}));
    EXPECT_EQ(walk(QStringLiteral("A,,B"), cut), (QStringList{"A", "", "B"}));
    EXPECT_EQ(walk(QString(), cut), QStringList{});
}

} // namespace
