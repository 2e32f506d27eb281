// Execute_Ligne: recognition, argument forms, the FOR header, one-line IF,
// the fall-through chain and the shared handler of unbuilt commands.
#include "ProgramFixture.h"

#include "executor/HandlerTable.h"
#include "executor/KeywordIndex.h"
#include "executor/Keywords.h"

#include <QFile>

namespace {

// Stands in for a command's handler: records that it ran and the
// arguments it received.
struct Sonde {
    // The counters and copies are static because a handler is a plain function without an object
    // to write to. SetUp resets only appels, so p keeps the arguments of the last probe run until
    // the next one.
    static inline int appels = 0;
    static inline QString p[6];
    static void Handler()
    {
        ++appels;
        // The fields of Form1 are copied at the moment of the call, so a test can still read what
        // the handler saw after later statements have changed them.
        const TForm1& f = *Form1;
        p[0] = f.Param1; p[1] = f.Param2; p[2] = f.Param3;
        p[3] = f.Param4; p[4] = f.Param5; p[5] = f.Param6;
    }
};

class Recognition : public ProgramTest {
protected:
    // TOP (2 arguments), 2D_LINE (4) and LEFT (2) run the probe.
    void SetUp() override
    {
        ProgramTest::SetUp();
        Sonde::appels = 0;
        // The same three codes stand in TearDown and in the skip list of
        // UnbuiltKeywordsShareOneHandler. A code added here alone would leave the probe installed
        // after the test and make that other test fail on it.
        for (int32_t code : {3006, 7014, 4014})
            Installe_Handler(code, &Sonde::Handler);
    }
    void TearDown() override
    {
        for (int32_t code : {3006, 7014, 4014})
            Installe_Handler(code, nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(Recognition, CaseDoesNotMatterAndArgumentsKeepTheirs)
{
    EXPECT_EQ(Run(QStringLiteral("top \"a\",B")), QString());
    EXPECT_EQ(Sonde::appels, 1);
    EXPECT_EQ(Form1->Code_Mot_Cle, 3006);
    EXPECT_EQ(Sonde::p[0], QStringLiteral("\"a\""));
    EXPECT_EQ(Sonde::p[1], QStringLiteral("B"));
    // Ligne_A_Executer holds the whole statement in capitals, quoted text included, so the
    // arguments above, with their "a" still small, cannot have been cut from it.
    EXPECT_EQ(Form1->Ligne_A_Executer, QStringLiteral("TOP \"A\",B"));
    EXPECT_EQ(Ligne_Brute, QStringLiteral("top \"a\",B"));
    // Long is the length of the statement: 3 for top, 1 blank, 3 for "a" with its quotes, the
    // comma and B give 9.
    EXPECT_EQ(Form1->Long, 9);
}

// The report is compared whole. The number before the slash is the statement's, counted from 1,
// the one in parentheses is the error's, and an empty report means the program ran without error.
struct Case {
    const char* source;
    const char* report;
};

// Some rows differ by a single character. TOP = 1 is the command with one argument of the two it
// needs, while TOP=1 is an assignment to a variable never declared. In the last row T0 ends in the
// digit zero, so no TO is found.
const Case kCases[] = {
    // Statements that do nothing.
    {"REM text", ""},
    {"DATA 1,2", ""},
    {"JJD", ""},
    {"DLL_PROCEDURE x", ""},
    {"2D_FILL_SOLID", ""},
    {"end", ""},
    {"End", ""},
    // Not recognised: error 32.
    {"END 1", "1/(32) Illegal instruction"},
    {"GOTO", "1/(32) Illegal instruction"},
    {"GOTO\tX", "1/(32) Illegal instruction"},
    {"PRINT(1)", "1/(32) Illegal instruction"},
    {"NAME:", "1/(32) Illegal instruction"},
    {"HELLO", "1/(32) Illegal instruction"},
    // Too few arguments: error 24; a keyword followed by "=" with a blank is
    // the command.
    {"TOP 1", "1/(24) Not correct expression : error in parameter number"},
    {"TOP = 1", "1/(24) Not correct expression : error in parameter number"},
    {"TOP=1", "1/(28) Not defined variable (DIM)"},
    // The FOR header.
    {"FOR I 1 TO 10\nNEXT I", "1/(25) \"=\" is missing"},
    {"FOR I=1 T0 10\nNEXT I", "1/(26) \"TO\" is missing"},
};

TEST_F(Recognition, Cases)
{
    for (const Case& c : kCases) {
        // The framework calls SetUp once for the whole test; this call repeats it before each
        // case, so that a case does not start directly on what the previous one left.
        SetUp();
        EXPECT_EQ(Run(QString::fromUtf8(c.source)), QString::fromUtf8(c.report)) << c.source;
    }
}

TEST_F(Recognition, SurplusArgumentsStayInTheLast)
{
    Run(QStringLiteral("2D_LINE 1,2,3,4,5"));
    EXPECT_EQ(Sonde::p[0], QStringLiteral("1"));
    EXPECT_EQ(Sonde::p[2], QStringLiteral("3"));
    // Splitting stops once the fourth argument has begun, so that one takes the rest of the text
    // with its comma and Param5 stays empty.
    EXPECT_EQ(Sonde::p[3], QStringLiteral("4,5"));
    EXPECT_EQ(Sonde::p[4], QString());
    // Commas inside parentheses do not split; quotes are not considered.
    Run(QStringLiteral("LEFT F(1,2), \"a,b\""));
    EXPECT_EQ(Sonde::p[0], QStringLiteral("F(1,2)"));
    // The blank after the separating comma belongs to the argument. The comma in "a,b" survives
    // only because LEFT takes two arguments and this is the last one, not because of the quotes.
    EXPECT_EQ(Sonde::p[1], QStringLiteral(" \"a,b\""));
    // Too few: error 24 and the handler does not run.
    EXPECT_EQ(Run(QStringLiteral("2D_LINE 1,2,3")), QStringLiteral("1/(24) Not correct expression : error in parameter number"));
    // The count covers the whole test: one run for the first 2D_LINE, one for LEFT, none for the
    // statement that was refused.
    EXPECT_EQ(Sonde::appels, 2);
}

TEST_F(Recognition, RestFormIsInCapitalsAndTrimmed)
{
    EXPECT_EQ(Run(QStringLiteral("DLL_PROCEDURE   x$, y  ")), QString());   // does nothing
    EXPECT_EQ(Form1->Code_Mot_Cle, 13015);
    // This keyword takes its rest as one argument: the comma does not split it, the blanks at both
    // ends go and the one inside stays.
    EXPECT_EQ(Form1->Param1, QStringLiteral("X$, Y"));
}

TEST_F(Recognition, ForHeaderParts)
{
    // A string loop variable fails after the header was split.
    EXPECT_EQ(Run(QStringLiteral("DIM X$\nFOR x$ = 1 TO n+1 STEP 2*k\nNEXT X$")),
              QStringLiteral("2/(41) Loop FOR/NEXT : variable must be simple integer or simple real"));
    // The loop variable goes to Nom_Variable_For and not to Param1, which stays empty; start, end
    // and step follow in Param2 to Param4, all in capitals. Since the FOR fails, nothing runs
    // afterwards that could overwrite them.
    EXPECT_EQ(Nom_Variable_For, QStringLiteral("X$"));
    EXPECT_EQ(Form1->Param1, QString());
    EXPECT_EQ(Form1->Param2, QStringLiteral("1"));
    EXPECT_EQ(Form1->Param3, QStringLiteral("N+1"));
    EXPECT_EQ(Form1->Param4, QStringLiteral("2*K"));
    Run(QStringLiteral("DIM X$\nFOR X$=1 TO 10\nNEXT X$"));
    EXPECT_EQ(Form1->Param3, QStringLiteral("10"));
    // Without STEP the step is filled in as the text 1.
    EXPECT_EQ(Form1->Param4, QStringLiteral("1"));
}

TEST_F(Recognition, OneLineIfHandsItsThenPartToTheLoop)
{
    // The variables are declared by a program of their own; the Execute calls below then work on
    // them, with A still 0.
    Run(QStringLiteral("DIM A, B$"));
    Execute(QStringLiteral("IF A=0 THEN b$=\"x THEN y\""));
    EXPECT_EQ(Form1->Code_Mot_Cle, 2002);
    EXPECT_TRUE(Form1->Then_A_traiter);
    // The cut is at the first THEN, and the rest comes from the text as written, so b$ stays small
    // and the THEN inside the string is left alone.
    EXPECT_EQ(Form1->Ligne_A_Executer, QStringLiteral("b$=\"x THEN y\""));
    Execute(QStringLiteral("IF A=1 THEN B$=\"z\""));
    // The flag was still true from the statement before, so a false condition has to clear it.
    EXPECT_FALSE(Form1->Then_A_traiter);
    // Both quoted strings contain THEN; neither may end the condition, which runs up to the third
    // one.
    Execute(QStringLiteral("IF \"A THEN\"=\"A THEN\" THEN A=5"));
    EXPECT_TRUE(Form1->Then_A_traiter);
    EXPECT_EQ(Form1->Ligne_A_Executer, QStringLiteral("A=5"));
}

TEST_F(Recognition, DeclaredLabelLineDoesNothing)
{
    // Label names are compared without regard to case, so Here: and here: count as two. The error
    // is reported at statement 1, the LABEL declaration, and not at the second label.
    EXPECT_EQ(Run(QStringLiteral("LABEL Here\nHere:\nhere:")),
              QStringLiteral("1/(149) LABEL found several times"));
    EXPECT_EQ(Run(QStringLiteral("LABEL Here\nHere:")), QString());
}

TEST_F(Recognition, UnbuiltKeywordsShareOneHandler)
{
    EXPECT_NE(HandlerOf(3002), &Handler_Not_Built);   // END
    EXPECT_EQ(HandlerOf(12345), nullptr);             // no keyword has it
    for (int i = 0; i < KeywordRowCount(); ++i) {
        const int32_t code = KeywordRows()[i].code;
        if (code == 3006 || code == 7014 || code == 4014)
            continue;   // the probe
        EXPECT_NE(HandlerOf(code), nullptr) << KeywordRows()[i].keyword;
        // Both directions are checked: a keyword on the shared handler has no handler file, and a
        // keyword with a handler of its own has one.
        EXPECT_EQ(HandlerOf(code) == &Handler_Not_Built, HandlerFileOf(code) == nullptr)
            << KeywordRows()[i].keyword;
    }
}

TEST_F(Recognition, NoCodeRegisteredTwice)
{
    std::map<int32_t, int> seen;
    int count = 0;
    const HandlerGroup* const* groups = HandlerGroups(count);
    for (int g = 0; g < count; ++g)
        for (int i = 0; i < groups[g]->count; ++i) {
            const int32_t code = groups[g]->rows[i].code;
            // A new map entry starts at 0, so the first registration of a code gives 1 and a
            // second one gives 2 and fails.
            EXPECT_EQ(++seen[code], 1) << code;
            EXPECT_TRUE(code == kCodeDeclaredCommand || KeywordByCode(code)) << code;
        }
}

TEST_F(Recognition, KeywordIndexFileIsCurrent)
{
    QFile f(QStringLiteral(TOLVANE_SOURCE_DIR "/src/executor/KEYWORDS.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "run keywords_index src/executor/KEYWORDS.md";
    // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, does not print both whole texts on failure,
    // which leaves the hint readable.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()) == KeywordIndexMarkdown())
        << "src/executor/KEYWORDS.md is out of date: run keywords_index src/executor/KEYWORDS.md";
}

} // namespace

TEST_F(Recognition, EachStatementSeesOnlyItsOwnArguments)
{
    // After four arguments and an assignment, a statement of two arguments
    // and one without keyword see none of the others.
    EXPECT_EQ(Run(QStringLiteral("DIM X\n2D_LINE 1,2,3,4\nX = 1\nTOP 5,6")), QString());
    EXPECT_EQ(Sonde::appels, 2);
    // The four elements not listed are empty strings, so the 3 and 4 left by 2D_LINE must be gone
    // when TOP runs.
    const QString attendu[6] = {QStringLiteral("5"), QStringLiteral("6")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Sonde::p[i], attendu[i]) << i;
    EXPECT_EQ(Head(Run(QStringLiteral("2D_LINE 1,2,3,4\nnosuch"))), QStringLiteral("2/(32)"));
    for (const QString* p : {&Form1->Param1.Texte(), &Form1->Param2.Texte(), &Form1->Param3.Texte(), &Form1->Param4.Texte(),
                             &Form1->Param5.Texte(), &Form1->Param6.Texte()})
        EXPECT_TRUE(p->isEmpty());
    EXPECT_EQ(Ligne_Brute, QStringLiteral("nosuch"));
}

TEST_F(Recognition, ArgumentsFollowTheTextWhenTheirAnalysisIsReplaced)
{
    // Outside the statement list one analysis serves every text: each
    // statement replaces the one the fields stood for.
    Run(QStringLiteral("DIM X"));
    // An empty argument list marks a statement that does not reach the probe; its p still holds
    // the previous statement's arguments, so the loop skips the comparison.
    const struct {
        const char* statement;
        QStringList arguments;
    } cases[] = {
        {"top 1,2", {"1", "2"}},
        {"X = 1", {}},
        {"2d_line 5,6,7,8", {"5", "6", "7", "8"}},
        {"left 3,4", {"3", "4"}},
    };
    for (const auto& c : cases) {
        Execute(QString::fromLatin1(c.statement), 99);
        if (c.arguments.isEmpty())
            continue;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Sonde::p[i], c.arguments.value(i)) << c.statement << " " << i;
        EXPECT_EQ(Ligne_Brute, QString::fromLatin1(c.statement));
    }
    EXPECT_EQ(Sonde::appels, 3);
    EXPECT_EQ(Real("X"), 1.0);
}
