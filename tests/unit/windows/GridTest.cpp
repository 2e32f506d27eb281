// The string grid's model alone, its files (written byte for byte, damaged
// ones refused without a half-changed grid) and the checks of the GRID_
// commands.
#include "unit/windows/CommandsFixture.h"

#include "controls/GridModel.h"
#include "executor/windows/GridFiles.h"
#include "platform/RtlErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(GridModel, StartsAsThePlatformGrid)
{
    TGrilleModele g;
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.DefaultRowHeight(), 24);
    EXPECT_EQ(g.DefaultColWidth(), 64);
    EXPECT_EQ(g.FixedColor, QColor(240, 240, 240));
}

TEST(GridModel, ACountAtTheFixedCountLowersIt)
{
    TGrilleModele g;
    // The fixed rows must stay below the row count: with 5 rows, 5 is refused with false and 4 is
    // the largest number accepted.
    EXPECT_FALSE(g.SetFixedRows(5));
    EXPECT_TRUE(g.SetFixedRows(4));
    // Shrinking to 3 rows with 4 of them fixed pulls the fixed count down to 2, and a single
    // remaining row leaves none fixed.
    g.SetRowCount(3);
    EXPECT_EQ(g.FixedRows(), 2);
    g.SetRowCount(1);
    EXPECT_EQ(g.FixedRows(), 0);
    // A count past the limit throws before anything changes, so the 5 columns are still there.
    EXPECT_THROW(g.SetColCount(TGrilleModele::kCompteMax + 1), rtl::Exception);
    EXPECT_EQ(g.ColCount(), 5);
}

TEST(GridModel, CellsOutsideTheCountsKeepTheirText)
{
    TGrilleModele g;
    // Cells are addressed column first, then row. This row lies far beyond the 5 that the grid
    // has.
    g.SetCell(0, 1999999999, "far");
    EXPECT_EQ(g.Cell(0, 1999999999), "far");
    // Lowering a count only hides cells. Column 7 is outside the 5 columns, yet its text is stored
    // and survives the row count going to 2 and back.
    g.SetRowCount(2);
    g.SetCell(7, 1, "out");
    g.SetRowCount(5);
    EXPECT_EQ(g.Cell(7, 1), "out");
    // The row count comes first here: 2 rows by 8 columns cover column 7 of row 1. With the
    // arguments swapped, column 7 would be missed.
    g.ClearRange(2, 8);
    EXPECT_EQ(g.Cell(7, 1), "");
    EXPECT_EQ(g.Cell(0, 1999999999), "far");
}

TEST(GridModel, RowMovesKeepWhatLiesBeyondTheCount)
{
    TGrilleModele g; // 5 rows
    // Row 5 is one past the count and serves to show that the moves below stop at the last counted
    // row.
    for (int r = 0; r < 6; ++r)
        g.SetCell(0, r, QString::number(r));
    g.DeleteRow(1);
    EXPECT_EQ(g.RowCount(), 4);
    // Rows 2 to 4 move up by one and the old last row 4 is emptied. The "5" beyond the count does
    // not move in.
    const char* apres[] = {"0", "2", "3", "4", "", "5"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(g.Cell(0, r), apres[r]) << r;
    g.InsertRow(0); // 5 rows: what stood at row 4 is overwritten
    const char* insere[] = {"", "0", "2", "3", "4", "5"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(g.Cell(0, r), insere[r]) << r;
    g.DeleteRow(4); // the last row: emptied, nothing beyond moves in
    // Growing back to 5 rows uncovers row 4 again. It held "4" before the deletion and must now be
    // empty instead of showing "5".
    g.SetRowCount(5);
    EXPECT_EQ(g.Cell(0, 4), "");
    EXPECT_EQ(g.Cell(0, 5), "5");
}

TEST(GridModel, ColumnMovesAndSizes)
{
    TGrilleModele g;
    g.SetCell(0, 0, "a");
    g.SetCell(1, 0, "b");
    g.SetCell(2, 3, "c");
    // The width belongs to the column, so it has to travel with the text when columns are deleted
    // or inserted.
    g.SetColWidth(1, 30);
    // Everything shifts left by one: "b" goes from column 1 to 0, "c" from 2 to 1, and the width
    // 30 from 1 to 0.
    g.DeleteCol(0);
    EXPECT_EQ(g.Cell(0, 0), "b");
    EXPECT_EQ(g.Cell(1, 3), "c");
    EXPECT_EQ(g.ColWidth(0), 30);
    g.InsertCol(0);
    EXPECT_EQ(g.Cell(1, 0), "b");
    EXPECT_EQ(g.Cell(0, 0), "");
    EXPECT_EQ(g.ColWidth(1), 30);
    // Rows count from 0, so in a grid of 5 the last one with a settable height is row 4.
    EXPECT_THROW(g.SetRowHeight(5, 10), rtl::Exception);
    // A new default width discards the widths set one by one: column 1 had 30 and now reads 40.
    // Reading the width of a column outside the count gives the default and does not throw.
    g.SetDefaultColWidth(40);
    EXPECT_EQ(g.ColWidth(1), 40);
    EXPECT_EQ(g.ColWidth(99), 40);
}

// Gives each test its own temporary folder. Files are opened without text mode, so line ends reach
// the disk and come back byte for byte.
class GridFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const char* name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(GridFiles, SaveWritesAnsiWithCrLf)
{
    TGrilleModele g;
    g.SetCell(0, 0, QString::fromUtf8("é"));
    g.SetCell(1, 0, QString::fromUtf8("ж"));
    g.SetCell(0, 1, "x");
    Enregistre_Grille(g, 2, 2, Path("g.txt"));
    // The two counts come first, then the cells row by row, one per line. The accented letter
    // becomes the single byte E9, the Cyrillic one has no ANSI code and becomes a question mark,
    // and the empty last cell still gets its line.
    EXPECT_EQ(Read("g.txt"), QByteArray("2\r\n2\r\n\xe9\r\n?\r\nx\r\n\r\n"));
}

TEST_F(GridFiles, LoadTakesAnyLineEndsAndAMark)
{
    // The cases are bare LF, bare CR without a final line end, a UTF-8 mark that switches the
    // decoding, surplus lines that are ignored, a short file that empties the remaining cells, and
    // a negative count that leaves the grid as it was.
    struct Case { const char* bytes; const char* cells[4]; } cases[] = {
        {"2\n2\na\nb\nc\nd\n", {"a", "b", "c", "d"}},
        {"2\r2\ra\rb\rc\rd", {"a", "b", "c", "d"}},
        {"\xef\xbb\xbf" "2\r\n2\r\n\xc3\xa9\r\nb\r\nc\r\nd\r\n", {"é", "b", "c", "d"}},
        {"2\r\n2\r\na\r\nb\r\nc\r\nd\r\nextra\r\n", {"a", "b", "c", "d"}},
        {"2\r\n2\r\na\r\n", {"a", "", "", ""}},
        {"-3\r\n2\r\na\r\n", {"old", "old", "old", "old"}},
    };
    for (const Case& c : cases) {
        TGrilleModele g;
        // k runs row by row: k = 2 is column 0 of row 1. The "old" text tells a cell that was
        // emptied from one that was not touched.
        for (int k = 0; k < 4; ++k)
            g.SetCell(k % 2, k / 2, "old");
        Write("l.txt", c.bytes);
        Charge_Grille(g, Path("l.txt"));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(g.Cell(k % 2, k / 2), QString::fromUtf8(c.cells[k])) << c.bytes << " " << k;
    }
}

TEST_F(GridFiles, AHugeCountClearsOnlyWhatIsStored)
{
    TGrilleModele g;
    g.SetCell(5, 1000, "old");
    g.SetCell(0, 2000000001, "kept");
    // Visiting each cell of such a range would not finish in any useful time, so the load has to
    // go through the stored cells. Row 1000 lies inside the range and is cleared, while row
    // 2000000001 lies just outside and is kept.
    Write("h.txt", "2000000000\r\n2000000000\r\na\r\n");
    Charge_Grille(g, Path("h.txt"));
    EXPECT_EQ(g.Cell(0, 0), "a");
    EXPECT_EQ(g.Cell(5, 1000), "");
    EXPECT_EQ(g.Cell(0, 2000000001), "kept");
}

TEST_F(GridFiles, DamagedFilesAreRefusedBeforeAnyCell)
{
    // An empty file, a count that is no number, a fractional count and a missing second count.
    struct Case { const char* bytes; } cases[] = {{""}, {"abc\r\n2\r\na\r\n"}, {"2\r\n1.5\r\na\r\n"}, {"2\r\n"}};
    for (const Case& c : cases) {
        TGrilleModele g;
        g.SetCell(0, 0, "old");
        Write("d.txt", c.bytes);
        EXPECT_THROW(Charge_Grille(g, Path("d.txt")), rtl::EConvertError) << c.bytes;
        EXPECT_EQ(g.Cell(0, 0), "old");
    }
    TGrilleModele g;
    // Trouble with the file itself, including an empty path, raises a different exception type
    // from bad contents.
    EXPECT_THROW(Charge_Grille(g, Path("missing.txt")), rtl::EInOutError);
    EXPECT_THROW(Enregistre_Grille(g, 1, 1, Path("no/such/folder/g.txt")), rtl::EInOutError);
    EXPECT_THROW(Charge_Grille(g, QString()), rtl::EInOutError);
}

class GridCommands : public CommandsTest {
protected:
    QString Error(const QString& statement)
    {
        // Only what follows the first slash of the joined reports goes to Head. Reports without a
        // slash give an empty section, so a statement that succeeds compares equal to "".
        Execute(statement);
        return Head(editor.reports.join("|").section(u'/', 1));
    }
};

TEST_F(GridCommands, ChecksComeInTheOrderOfEachCommand)
{
    ASSERT_EQ(Run("GRID 1\nEDIT 2\nEND"), "");
    // Statements with two faults reveal the order of the checks. GRID_ROW 9, -2 reports the bad
    // count before the missing object, whereas GRID_FIXED_COLOR 9, 300, 0, 0 reports the missing
    // object before the bad colour.
    struct Case { const char* statement; const char* error; } cases[] = {
        {"GRID_ROW 1, 0", "(79)"},
        {"GRID_ROW 9, -2", "(79)"},
        {"GRID_ROW 9, 2", "(51)"},
        {"GRID_ROW 2, 2", "(50)"},
        {"GRID_ROW 0, 2", "(50)"},
        {"GRID_ROW 99999, 2", "(47)"},
        {"GRID_ROW 1, 1 +", "(29)"},
        {"GRID_ROW_FIXED 1, -1", "(176)"},
        {"GRID_ROW_FIXED 1, 5", "(159)"},
        {"GRID_COLUMN_FIXED 1, 4", ""},
        {"GRID_WRITE 9, 0, 1, \"a\"", "(51)"},
        {"GRID_WRITE 1, 0.5, 1, \"a\"", "(79)"},
        {"GRID_WRITE 2, 1, 1, \"a\"", "(50)"},
        {"GRID_WRITE 1, 1, 1, \"a\" +", "(52)"},
        {"GRID_CLEAR 9, 0, 0", "(51)"},
        {"GRID_SAVE 9, 0, 0, \"x\"", "(51)"},
        {"GRID_FIXED_COLOR 9, 300, 0, 0", "(51)"},
        {"GRID_FIXED_COLOR 1, 0, 256, 0", "(75)"},
        {"GRID_FIXED_COLOR 2, 0, 0, 0", "(50)"},
        {"GRID_LOAD 9, \"a\" +", "(52)"},
        {"GRID_LOAD 9, \"a\"", "(51)"},
        {"GRID_ONE_ROW_HEIGHT 1, 1, 0", "(79)"},
        {"GRID_ROW_DELETE 1, 6", "(158)"},
        {"GRID_ROW_INSERT 1, 7", "(160)"},
        {"GRID_ROW_INSERT 1, 6", ""},
        {"GRID_COLUMN_DELETE 1, 6", "(158)"},
        {"GRID_COLUMN_INSERT 1, 7", "(160)"},
        {"GRID_ROW_SIZING_ON 2", "(50)"},
        {"GRID_COLUMN_SIZING_OFF 1", ""},
    };
    // One grid serves the whole list, so a case that succeeds changes what later ones meet.
    // Commands count rows from 1: with 5 rows, inserting at 6 appends and 7 is refused.
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.statement), c.error) << c.statement;
}

TEST_F(GridCommands, FunctionsReadCountsSizesAndCells)
{
    ASSERT_EQ(Run("DIM A, B, S$\nGRID 1\nEDIT 2\nEND"), "");
    // Object 2 is an edit. With a negative position the value is reported, and only with a valid
    // one does the wrong kind show, so the value is checked first.
    struct Case { const char* statement; const char* reason; } cases[] = {
        {"A = GRID_ROW(2)", "Not successful function for this kind of OBJECT"},
        {"A = GRID_ONE_COLUMN_WIDTH(1, 0 - 1)", "Function call with negative value"},
        {"A = GRID_X_TO_COLUMN(2, 0 - 1)", "Function call with negative value"},
        {"A = GRID_X_TO_COLUMN(2, 1)", "Not successful function for this kind of OBJECT"},
        {"S$ = GRID_READ$(1, 0 - 1, 1)", "Function call with negative value"},
        {"S$ = GRID_READ$(9, 1, 1)", "OBJECT does not exist (not created)"},
    };
    for (const Case& c : cases) {
        Execute(c.statement);
        EXPECT_TRUE(editor.reports.join("|").endsWith(c.reason)) << c.statement;
    }
    Execute("GRID_ONE_ROW_HEIGHT 1, 2, 40");
    Execute("A = GRID_ONE_ROW_HEIGHT(1, 2)");
    Execute("B = GRID_ROW_HEIGHT(1)");
    // A height set with 40 reads back as 41, while the default height reads back as it is.
    EXPECT_EQ(Real("A"), 41);
    EXPECT_EQ(Real("B"), 24);
    // These faults leave Execute as exceptions and not as reports. The refused row count must
    // leave the old 5 in place, which the last check reads back.
    EXPECT_THROW(Execute("GRID_ONE_COLUMN_WIDTH 1, 9, 10"), rtl::Exception);
    EXPECT_THROW(Execute("GRID_ROW 1, 2000000000"), rtl::Exception);
    Execute("A = GRID_ROW(1)");
    EXPECT_EQ(Real("A"), 5);
}

} // namespace
