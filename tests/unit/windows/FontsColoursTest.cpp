// COLOR, the font and the clipboard commands check their arguments in the
// order of their rows and change one style flag at a time.
#include "unit/windows/CommandsFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class FontsColoursTest : public CommandsTest {
protected:
    // Runs one statement and returns the code of its report, cut from the text after the slash
    // that follows the line number. An empty result means that the statement was accepted.
    QString Error(const QString& statement)
    {
        Execute(statement);
        return Head(editor.reports.join("|").section(u'/', 1));
    }
};

TEST_F(FontsColoursTest, ChecksComeInTheOrderOfEachCommand)
{
    ASSERT_EQ(Run("EDIT 1\nPICTURE 2\nMEMO 3\nBUTTON 4\nDLIST 5\nEND"), "");
    // COLOR looks for the object first, so object 9 with red 256 gives (51). FONT_SIZE, FONT_NAME
    // and FONT_COLOR judge their values first, so size 0.5 for the missing object 9 gives (73).
    // Colour parts are checked before rounding: 255.4 is refused although it would round to 255.
    struct Case { const char* statement; const char* error; } cases[] = {
        {"COLOR 9, 256, 0, 0", "(51)"},
        {"COLOR 1, 256, 0, 0", "(75)"},
        {"COLOR 1, 0, -1, 0", "(75)"},
        {"COLOR 1, 0, 0, 255.4", "(75)"},
        {"COLOR 1, 0, 0, 254.6", ""},
        {"COLOR 1, 0, 1 +, 0", "(29)"},
        {"COLOR 4, 1, 1, 1", "(50)"},
        {"COLOR 5, 1, 1, 1", "(50)"},
        {"COLOR 0, 1, 1, 1", ""},
        {"FONT_COLOR 4, 1, 1, 1", ""},
        {"FONT_COLOR 5, 1, 1, 300", "(75)"},
        {"FONT_COLOR 5, 1, 1, 1", "(50)"},
        {"FONT_SIZE 9, 0.5", "(73)"},
        {"FONT_SIZE 9, 1 +", "(29)"},
        {"FONT_SIZE 9, 1", "(51)"},
        {"FONT_SIZE 1, 1", ""},
        {"FONT_NAME 9, \"a\" +", "(52)"},
        {"FONT_NAME 5, \"Arial\"", "(50)"},
        {"FONT_NAME 0, \"Arial\"", ""},
        {"FONT_BOLD 5", "(50)"},
        {"FONT_STRIKE_OFF 9", "(51)"},
        {"FONT_NAMES_ADD 0", "(50)"},
        {"FONT_NAMES_LOAD 1", "(50)"},
        {"CLIPBOARD_COPY 1", "(50)"},
        {"CLIPBOARD_CUT 2", "(50)"},
        {"CLIPBOARD_PASTE 4", "(50)"},
        {"CLIPBOARD_PASTE 9", "(51)"},
        {"CLIPBOARD_STRING_COPY \"a\" +", "(52)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.statement), c.error) << c.statement;
}

TEST_F(FontsColoursTest, StylesChangeOneFlagEach)
{
    ASSERT_EQ(Run("BUTTON 1\nFONT_BOLD 1\nFONT_ITALIC 1\nEND"), "");
    auto* b = Objet<QPushButton>(1);
    EXPECT_TRUE(b->font().bold());
    EXPECT_TRUE(b->font().italic());
    Execute("FONT_BOLD_OFF 1");
    EXPECT_FALSE(b->font().bold());
    EXPECT_TRUE(b->font().italic());
    Execute("FONT_UNDERLINE 1");
    Execute("FONT_STRIKE 1");
    EXPECT_TRUE(b->font().underline());
    EXPECT_TRUE(b->font().strikeOut());
    // 2.5 is rounded to the even 2.
    Execute("FONT_SIZE 1, 2.5");
    EXPECT_EQ(b->font().pointSize(), 2);
    Execute("FONT_NAME 1, \"Courier New\"");
    // A QFont's family is the one that was asked for, not the one the system matched, so the
    // replacement of Courier New is made before the font is set.
    EXPECT_EQ(b->font().family(), "DejaVu Sans Mono");
}

TEST_F(FontsColoursTest, FontNamesAreAddedOncePerCommand)
{
    ASSERT_EQ(Run("DIM A, B\nLIST 1\nFONT_NAMES_ADD 1\nA = COUNT(1)\nFONT_NAMES_ADD 1\nB = COUNT(1)\n"
                  "FONT_NAMES_LOAD 1\nEND"),
              "");
    // With an empty font list the comparisons below would hold as 0 = 0 and prove nothing.
    EXPECT_GT(Real("A"), 0);
    EXPECT_EQ(Real("B"), 2 * Real("A"));
    Execute("A = COUNT(1)");
    // FONT_NAMES_ADD appends the whole list again and doubles the count, while FONT_NAMES_LOAD
    // replaces the items and brings it back to one list.
    EXPECT_EQ(Real("A"), Real("B") / 2);
}

} // namespace

#include "controls/TSpriteBox.h"

namespace {

TEST_F(FontsColoursTest, AScene2DTakesItsColourAndTheFontOfItsBackground)
{
    ASSERT_EQ(Run("SCENE2D 1\nCOLOR 1, 10, 20, 30\nFONT_BOLD 1\nFONT_COLOR 1, 1, 2, 3\nEND"), "");
    auto* b = dynamic_cast<TSpriteBox*>(Table_Obj_Windows[1].Win_Int);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Color(), QColor(10, 20, 30));
    // FONT_BOLD and FONT_COLOR reach the box's own Font and FontColor members, and FONT_COLOR
    // leaves the background set by COLOR as it was.
    EXPECT_TRUE(b->Font.bold());
    EXPECT_EQ(b->FontColor, QColor(1, 2, 3));
}

} // namespace
