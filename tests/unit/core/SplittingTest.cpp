// Comment removal and statement splitting.
#include "CoreFixture.h"

namespace {

// A source text and the statements it must give. Checks that comments are removed and lines split
// at colons and at THEN, each statement keeping the 1-based number of its source line. Prepare
// does the work and Statements without arguments renders the result as text.
struct SplitCase {
    const char* name;
    QStringList source;
    const char* statements; // "stmt@line | ..."
};

class Split : public CoreTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Split, GivesStatementsWithTheirSourceLines)
{
    const SplitCase& c = GetParam();
    Prepare(c.source);
    EXPECT_EQ(Statements(), QString::fromUtf8(c.statements));
    // Splitting must raise no error on these lines, even where a literal is left open.
    EXPECT_EQ(Programme_Arrete, 0);
}

const SplitCase split_cases[] = {
    {"OneLineIf", {"IF A=1 THEN PRINT A"}, "IF A=1@1 | PRINT A@1 | END_IF@1"},
    {"OneLineIfTwoStatements", {"IF A=1 THEN B=2 : C=3"}, "IF A=1@1 | B=2@1 | C=3@1 | END_IF@1"},
    {"NestedOneLineIf", {"X=0 : IF A THEN IF B THEN C=1"},
     "X=0@1 | IF A@1 | IF B@1 | C=1@1 | END_IF@1 | END_IF@1"},
    {"EmptyStatement", {"A=1 :: B=2"}, "A=1@1 | B=2@1"},
    {"LabelLine", {"START:"}, "START:@1"},
    {"ColonAlone", {":"}, ":@1"},
    {"LeadingColon", {": A=1"}, "A=1@1"},
    {"ColonInLiteral", {"PRINT \"a:b\" : X=1"}, "PRINT \"a:b\"@1 | X=1@1"},
    {"RemInLiteral", {"PRINT \"REM x\" : X=1"}, "PRINT \"REM x\"@1 | X=1@1"},
    {"ThenInLiteral", {"PRINT \"x THEN y\" : Z=1"}, "PRINT \"x THEN y\"@1 | Z=1@1"},
    {"ThenInConditionLiteral", {"IF A$=\"x THEN y\" THEN PRINT 1"},
     "IF A$=\"x THEN y\"@1 | PRINT 1@1 | END_IF@1"},
    {"LowerCaseIf", {"if a then b = 1"}, "if a@1 | b = 1@1 | END_IF@1"},
    {"ThenBeforeColonOnly", {"IF A THEN : B=1"}, "IF A@1 | B=1@1 | END_IF@1"},
    {"IfEndingInColonStaysWhole", {"IF A THEN B:"}, "IF A THEN B:@1"},
    {"WordEndingInRemKeepsLine", {"LOREM = 5 : PRINT LOREM"}, "LOREM = 5 : PRINT LOREM@1"},
    {"RemAfterColon", {"A=1 : REM comment"}, "A=1@1"},
    {"RemWithoutColonStays", {"A=1 REM comment"}, "A=1 REM comment@1"},
    {"RemLines", {"REM", "  rem Hello", "REM x", "B=1"}, "B=1@4"},
    {"ApostropheLines", {"'", "' note", "  ' note", "B=1"}, "B=1@4"},
    {"ApostropheAfterColon", {"PRINT \"a\" : ' note"}, "PRINT \"a\"@1"},
    {"ApostropheWithoutColonStays", {"PRINT \"a\" ' note"}, "PRINT \"a\" ' note@1"},
    {"ApostropheInsideWord", {"A$=\"it's\" : B=1"}, "A$=\"it's\"@1 | B=1@1"},
    {"RemThenColonKeepsWhole", {"A=1 REM x : B=2"}, "A=1 REM x : B=2@1"},
    {"BlankAndCommentsOnly", {"", "   ", "REM a", "' b"}, ""},
    {"LineNumbers", {"A=1", "", "B=2 : C=3", "  D=4  "}, "A=1@1 | B=2@3 | C=3@3 | D=4@4"},
    {"IfStatementsKeepTheirLine", {"X=1", "IF A THEN B=1 : C=2"},
     "X=1@1 | IF A@2 | B=1@2 | C=2@2 | END_IF@2"},
    {"ControlCharacters", {"\tA=1\t:\tB=2\x01"}, "A=1@1 | B=2@1"},
    {"NonAsciiLetters", {"é=1 : ü$=\"ß\""}, "é=1@1 | ü$=\"ß\"@1"},
    {"UnterminatedWithoutColon", {"PRINT \"abc"}, "PRINT \"abc@1"},
    {"ThenAnywhere", {"X = A THEN B"}, "X = A@1 | B@1 | END_IF@1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Split, ::testing::ValuesIn(split_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, SplitOfAnEmptySourceGivesNothing)
{
    Prepare({});
    EXPECT_EQ(Form1->SL_Ligne_Source.Count(), 0);
}

TEST_F(CoreTest, SplitOfAVeryLongLine)
{
    QString line;
    for (int i = 0; i < 2000; ++i)
        line += QStringLiteral("A=1:");
    const QString wide = QStringLiteral("PRINT \"") + QString(200000, QLatin1Char('x')) + QStringLiteral("\"");
    Prepare({line, wide});
    // The closing colon of the long line adds no empty statement: 2000 statements plus the wide
    // line make 2001.
    EXPECT_EQ(Form1->SL_Ligne_Source.Count(), 2001);
    EXPECT_EQ(Form1->SL_Ligne_Source[2000], wide);
}

TEST_F(CoreTest, SplitLeavesUnterminatedLiteralOfALineWithColonToTheError)
{
    Form1->StandAlone = true;
    // The colon inside the open literal sends the line to the splitter, which finds no closing
    // quote. Without a colon the same mistake passes, as in UnterminatedWithoutColon.
    Prepare({"A=1", "PRINT \"abc:def", "B=2"});
    EXPECT_EQ(Programme_Arrete, 1);
    // Work stops at the failing line: A=1 was already stored and B=2 is not reached.
    EXPECT_EQ(Statements(), QStringLiteral("A=1@1"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("Not correct string expression. Line : 2\n\rPRINT \"abc:def"));
    // In stand-alone mode the message goes to a dialog box and the program is asked to end; the
    // editor gets nothing.
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_TRUE(plat::TerminateRequested());
}

TEST_F(CoreTest, UnterminatedLiteralInEditorModeIsReported)
{
    // Language 2 selects the French message. StandAlone is not set here, so the text goes to the
    // editor with the line number in front.
    Langue = 2;
    Prepare({"PRINT \"abc:def"});
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(editor.reports,
              QStringList{QStringLiteral("1/Expression string incorrecte. Ligne : 1\n\rPRINT \"abc:def")});
}

TEST_F(CoreTest, SeparateInstructionsSetsTheRest)
{
    QString s = QStringLiteral("A=1 : B=2");
    Separe_Instructions_Ligne(s);
    EXPECT_TRUE(Form1->Ligne_Multiple);
    // The string is both input and output: it keeps the first statement, and Reste_Ligne receives
    // what follows the colon.
    EXPECT_EQ(s, QStringLiteral("A=1 "));
    EXPECT_EQ(Reste_Ligne, QStringLiteral(" B=2"));

    s = QStringLiteral("IF A THEN B");
    Separe_Instructions_Ligne(s);
    EXPECT_EQ(s, QStringLiteral("IF A"));
    // The END_IF is added to the rest as one more statement, so a one-line IF becomes a block. The
    // leading blanks do not show in the final list.
    EXPECT_EQ(Reste_Ligne, QStringLiteral("    B:END_IF"));

    s = QString();
    Separe_Instructions_Ligne(s);
    // The flag was true after the first call; an empty line must leave it false.
    EXPECT_FALSE(Form1->Ligne_Multiple);
}

} // namespace
