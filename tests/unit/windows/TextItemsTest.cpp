// The text and item commands check their arguments in the order of their
// rows; the functions that read controls refuse the kinds they do not serve.
#include "unit/windows/CommandsFixture.h"

#include "executor/windows/ItemLists.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Runs single statements against objects made by a setup program, then checks either the report or
// the state of the controls.
class TextItemsTest : public CommandsTest {
protected:
    // Runs one statement after the objects of the setup and returns its
    // report without the line ("(50) ...") or "" when none.
    QString Report(const QString& statement)
    {
        Execute(statement);
        QString r = editor.reports.join("|");
        // Cuts at the first slash, so "1/(50) x" becomes "(50) x"; a report without a slash comes
        // back whole.
        const qsizetype slash = r.indexOf(u'/');
        return slash < 0 ? r : r.mid(slash + 1);
    }
};

TEST_F(TextItemsTest, ChecksComeInTheOrderOfEachCommand)
{
    // Objects 1 to 5 exist and 9 does not; 0 is the main form. List 3 stays empty, which makes
    // item 1 out of range for it.
    ASSERT_EQ(Run("DIM S$\nEDIT 1\nMEMO 2\nLIST 3\nBUTTON 4\nDLIST 5\nEND"), "");
    // Many rows hold two faults, and the number reported tells which check comes first.
    // ITEM_SELECT 9, -1 gives (51) for the missing object, but ITEM_SELECT 4, -1 gives (125)
    // before the wrong kind (50): existence, then sign, then kind. TEXT 9 with a broken expression
    // gives (52), so the expression is read before the object is looked up. CARET_POSITION refuses
    // -0.4 although it accepts 0, so the sign is judged before any rounding.
    struct Case { const char* statement; const char* error; } cases[] = {
        {"TEXT 0, \"a\"", "(50)"},
        {"TEXT 4, \"a\"", "(50)"},
        {"TEXT 9, \"a\"", "(51)"},
        {"TEXT -1, \"a\"", "(47)"},
        {"TEXT 9, \"a\" +", "(52)"},
        {"TEXT 1 +, \"a\"", "(46)"},
        {"CAPTION 1, \"a\"", "(50)"},
        {"CLEAR 1", "(50)"},
        {"ITEM_ADD 9, \"a\"", "(51)"},
        {"ITEM_INSERT 9, 1 +, \"a\"", "(29)"},
        {"ITEM_INSERT 9, 1, \"a\" +", "(52)"},
        {"ITEM_DELETE 1, 1", "(50)"},
        {"ITEM_SELECT 9, 1 +", "(48)"},
        {"ITEM_SELECT 9, -1", "(51)"},
        {"ITEM_SELECT 4, -1", "(125)"},
        {"ITEM_SELECT 4, 1", "(50)"},
        {"ITEM_SELECT 3, 1", "(206)"},
        {"ITEM_SELECT 3, 0", ""},
        {"SELECT_TEXT 9, 0, 1", "(79)"},
        {"SELECT_TEXT 9, 1, 1 +", "(29)"},
        {"SELECT_TEXT 9, 1, -0.2", "(79)"},
        {"SELECT_TEXT 9, 1, 1", "(51)"},
        {"SELECT_TEXT 3, 1, 1", "(50)"},
        {"CARET_POSITION 9, -0.4", "(125)"},
        {"CARET_POSITION 1, 0", ""},
        {"SORT 1", "(50)"},
        {"DROP_DOWN 3", "(50)"},
        {"MARK_ON 1", "(50)"},
        {"SECRET_ON 2", "(50)"},
        {"BAR_BOTH 1", "(50)"},
        {"CONTENT_COPY 1, 1", "(223)"},
        {"CONTENT_COPY 1, 2", "(224)"},
        {"CONTENT_COPY 4, 1", "(50)"},
        {"CONTENT_COPY 1, 9", "(51)"},
        {"CONTENT_COPY 3, 5", ""},
        {"CHECKED_MENU 1, 5", "(50)"},
        {"CHECKED_MENU 9, 99999", "(47)"},
    };
    // The rows share one program state and run in order, so an accepted statement acts on the
    // objects the later rows use.
    for (const Case& c : cases)
        EXPECT_EQ(Head(Report(c.statement)), c.error) << c.statement;
}

TEST_F(TextItemsTest, ReadFunctionsRefuseKindsTheyDoNotServe)
{
    ASSERT_EQ(Run("DIM S$, V\nEDIT 1\nMEMO 2\nLIST 3\nBUTTON 4\nEND"), "");
    // The order of checks differs by function. ITEM_READ$(9, 0) reports the missing object before
    // the bad item number, whereas REPLACE with position 0 reports the position.
    struct Case { const char* statement; const char* reason; } cases[] = {
        {"S$ = TEXT$(0)", "Not successful function for this kind of OBJECT"},
        {"S$ = TEXT$(4)", "Not successful function for this kind of OBJECT"},
        {"S$ = TEXT$(9)", "OBJECT does not exist (not created)"},
        {"S$ = TEXT$(99999)", "OBJECT number out of range"},
        {"S$ = CAPTION$(1)", "Not successful function for this kind of OBJECT"},
        {"S$ = ITEM_READ$(3, 0)", "Function call with negative or zero value"},
        {"S$ = ITEM_READ$(9, 0)", "OBJECT does not exist (not created)"},
        {"S$ = ITEM_READ$(1, 1)", "Not successful function for this kind of OBJECT"},
        {"V = CARET_POSITION(0)", "Not successful function for this kind of OBJECT"},
        {"V = CHECKED(0)", "Not successful function for this kind of OBJECT"},
        {"V = COUNT(0)", "Not successful function for this kind of OBJECT"},
        {"V = COUNT(1)", "Not successful function for this kind of OBJECT"},
        {"V = CARET_X_POSITION(1)", "Not successful function for this kind of OBJECT"},
        {"V = REPLACE(\"a\", \"b\", 2, 0)", "Position must be greater than or equal to 1"},
        {"V = REPLACE(\"a\", \"b\", 1, 1)", "Not successful function for this kind of OBJECT"},
        {"V = COLOR_PIXEL_RED(1, 0, 0)", "Not successful function for this kind of OBJECT"},
        {"V = COLOR_PIXEL_RED(0, 0 - 1, 0)", "Function call with negative value"},
    };
    // Only the end of the report is compared, as other text precedes the reason. On a failure the
    // statement runs a second time to put its report in the message.
    for (const Case& c : cases)
        EXPECT_TRUE(Report(c.statement).endsWith(c.reason)) << c.statement << ": " << Report(c.statement).toStdString();
}

TEST_F(TextItemsTest, MemoLinesFollowTheEditControl)
{
    ASSERT_EQ(Run("MEMO 1\nEND"), "");
    auto* memo = Objet<QPlainTextEdit>(1);
    // An empty memo counts no lines, although a QPlainTextEdit document holds one empty block even
    // then.
    EXPECT_EQ(Nombre_Elements(memo), 0);
    Execute("ITEM_ADD 1, \"a\"");
    EXPECT_EQ(memo->toPlainText(), "a\n");
    // The empty line after the final break is not counted, so "a\n" is one element.
    EXPECT_EQ(Nombre_Elements(memo), 1);
    Execute("TEXT 1, \"a\"");
    Execute("ITEM_ADD 1, \"b\"");
    // The last line was not empty this time, so the new item starts after a break and gets none
    // behind it.
    EXPECT_EQ(memo->toPlainText(), "a\nb");
    // Position 9 lies beyond the two lines, and the insertion is dropped without an effect on the
    // text.
    Execute("ITEM_INSERT 1, 9, \"z\"");
    EXPECT_EQ(memo->toPlainText(), "a\nb");
    Execute("ITEM_DELETE 1, 2");
    // Deleting the last line leaves the break in front of it.
    EXPECT_EQ(memo->toPlainText(), "a\n");
    // A lone CR counts as a line break and is stored as a newline.
    Execute("TEXT 1, \"x\" + CHR$(13) + \"y\"");
    EXPECT_EQ(memo->toPlainText(), "x\ny");
    EXPECT_FALSE(memo->toPlainText().contains(u'\r'));
}

TEST_F(TextItemsTest, ControlsIgnoreItemNumbersOutsideTheirListButAStringListRaises)
{
    ASSERT_EQ(Run("LIST 1\nDLIST 2\nEND"), "");
    Execute("ITEM_INSERT 1, 5, \"a\"");
    Execute("ITEM_DELETE 1, 3");
    EXPECT_EQ(Objet<QListWidget>(1)->count(), 0);
    // The string list's exception passes out of Execute instead of becoming a report.
    EXPECT_THROW(Execute("ITEM_DELETE 2, 3"), rtl::EListError);
}

} // namespace

namespace {

TEST_F(TextItemsTest, MenusTabsPanelsAndSpinBoxesTakeTheirRows)
{
    ASSERT_EQ(Run("DIM S$, V\nMAIN_MENU 1\nSUB_MENU 2\nSUB_MENU 3\nDLIST 4\n"
                  "PANEL 5\nSPIN 6\nMEMO_RICH 7\nHVIEWER 8\nEND"),
              "");
    // The parents are set directly in the object table, so that both items belong to menu 1 when
    // CHECKED_MENU collects them.
    Table_Obj_Windows[2].Win_Per = 1; // items directly under the menu bar
    Table_Obj_Windows[3].Win_Per = 1;
    Execute("MARK_ON 3");
    // Fills string list 4 with the numbers of the marked items. Only 3 is marked, so the list has
    // one entry, "3", and item 2 is absent.
    Execute("CHECKED_MENU 1, 4");
    Execute("S$ = ITEM_READ$(4, 1)");
    EXPECT_EQ(Str("S$"), "3");
    Execute("V = COUNT(4)");
    EXPECT_EQ(Real("V"), 1);
    Execute("CAPTION 5, \"panel\"");
    Execute("S$ = CAPTION$(5)");
    EXPECT_EQ(Str("S$"), "panel");
    Execute("TEXT 6, \"12\"");
    Execute("S$ = TEXT$(6)");
    EXPECT_EQ(Str("S$"), "12");
    Execute("TEXT 7, \"a\" + CHR$(13) + CHR$(10) + \"bc\"");
    // Selects a whole line: the second is "bc", without its break.
    Execute("ITEM_SELECT 7, 2");
    Execute("S$ = SELECT_READ$(7)");
    EXPECT_EQ(Str("S$"), "bc");
    Execute("V = CARET_POSITION(7)");
    EXPECT_EQ(Real("V"), 3);
    // Kinds serve commands one by one: the viewer takes ITEM_ADD but not ITEM_INSERT, and the spin
    // box takes TEXT but not CAPTION.
    EXPECT_EQ(Head(Report("ITEM_ADD 8, \"x\"")), "");
    EXPECT_EQ(Head(Report("ITEM_INSERT 8, 1, \"x\"")), "(50)");
    EXPECT_EQ(Head(Report("CAPTION 6, \"x\"")), "(50)");
}

} // namespace
