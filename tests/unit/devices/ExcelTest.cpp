// The EXCEL_ commands and readers on the recording spreadsheet: the calls
// they make and in which order, the order of their checks, the state they
// change only once the calls returned.
#include "unit/devices/DevicesFixture.h"

#include "evaluator/Evaluation.h"
#include "platform/spreadsheet/RecordingSpreadsheet.h"

namespace {

// Runs the EXCEL_ commands against a recording application instead of a real one. The spreadsheets
// made by the installed factory write to the shared record; a test reads the calls there and sets
// the failures it wants.
class ExcelTest : public DevicesTest {
protected:
    // Shared with the factory, so the counts and the log outlast a spreadsheet that the program
    // has released. GoogleTest builds a new fixture for each test, which gives each one an empty
    // record.
    std::shared_ptr<plat::RecordingSpreadsheet::Record> record =
        std::make_shared<plat::RecordingSpreadsheet::Record>();
    void SetUp() override
    {
        DevicesTest::SetUp();
        plat::RecordingSpreadsheet::Install(record);
    }
    void TearDown() override
    {
        // The base tear-down runs an empty program, whose reset lets go of a spreadsheet still
        // held, so it comes before the factory is taken away.
        DevicesTest::TearDown();
        plat::SetSpreadsheetFactory({});
    }
    // The calls logged since the last look.
    QStringList Calls()
    {
        // Reading empties the log. Tests also call this and drop the result, to discard the calls
        // of their set-up before they compare.
        QStringList r = record->calls;
        record->calls.clear();
        return r;
    }
    // A string expression's value, or "!" and the reason when it fails.
    static QString Read(const QString& expression)
    {
        QString r;
        Evalue_Chaine(expression, r);
        // The error state is global and has to be cleared here, or the failure would carry over to
        // the next expression. A failure without a reason yields just the mark and its space.
        if (Erreur_Evaluation) {
            r = QStringLiteral("! ") + Texte_Erreur_Evaluation;
            Erreur_Evaluation = 0;
            Texte_Erreur_Evaluation.clear();
        }
        return r;
    }
    // A number is the index into the table as it stands; an empty type means that the number is
    // free.
    static QString Typ(int f) { return Table_Fichiers_Excel[size_t(f)].Typ; }
};

// Each command makes one call to the application, except EXCEL_FILE_TARGET_IS, which changes the
// program's state alone: fourteen commands give thirteen calls.
TEST_F(ExcelTest, EveryCommandCallsItsChainInOrder)
{
    ASSERT_EQ(Run("EXCEL_START\n"
                  "EXCEL_FILE_NEW 1\n"
                  "EXCEL_WRITE \"B2\", \"12\"\n"
                  "EXCEL_WRITE_MATRIX 2, 3, \"x\"\n"
                  "EXCEL_WRITE_FORMULA \"A3\", \"=A1+A2\"\n"
                  "EXCEL_WRITE \"A4\", \"=A1+A2\"\n"
                  "EXCEL_WRITE_MATRIX_FORMULA 1.4, 2.6, \"=B2*2\"\n"
                  "EXCEL_SHEET_TARGET_IS 2\n"
                  "EXCEL_WRITE \"a1:B2\", \"two\"\n"
                  "EXCEL_FILE_OPEN 2, \"data.xlsx\"\n"
                  "EXCEL_FILE_TARGET_IS 1\n"
                  "EXCEL_FILE_SAVE 1, \"out.ods\"\n"
                  "EXCEL_FILE_CLOSE 2\n"
                  "EXCEL_STOP\n"
                  "END"),
              "");
    // Cell numbers are rounded to the nearest, so 1.4, 2.6 becomes Cells(1, 3). A text starting
    // with an equals sign goes to Value when written by EXCEL_WRITE; the command decides between
    // Value and Formula, not the text.
    const QStringList expected = {
        "visible := True",
        "Workbooks.Add",
        "Workbooks(1).Worksheets(1).Range(\"B2\").Value := \"12\"",
        "Workbooks(1).Worksheets(1).Cells(2, 3).Value := \"x\"",
        "Workbooks(1).Worksheets(1).Range(\"A3\").Formula := \"=A1+A2\"",
        "Workbooks(1).Worksheets(1).Range(\"A4\").Value := \"=A1+A2\"",
        "Workbooks(1).Worksheets(1).Cells(1, 3).Formula := \"=B2*2\"",
        "Workbooks(1).Worksheets.Item(2).Select",
        "Workbooks(1).Worksheets(2).Range(\"a1:B2\").Value := \"two\"",
        "Workbooks.Open(\"data.xlsx\")",
        "Workbooks(1).SaveAs(\"out.ods\")",
        "Workbooks.Close",
        "Quit",
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(record->started, 1);
    EXPECT_EQ(record->released, 1);
    EXPECT_FALSE(Excel_On);
    EXPECT_FALSE(Excel_Fichier_On);
    // The numbers stay in use after EXCEL_STOP.
    EXPECT_EQ(Typ(1), "I");
    EXPECT_EQ(Typ(2), "");
    // Stopping leaves the target file as it was. The worksheet target, 2 in mid-program, was put
    // back to 1 by a later command.
    EXPECT_EQ(Excel_Fichier_Cible, 1);
    EXPECT_EQ(Excel_Feuille_Cible, 1);
}

// Three tables for three states: Excel off, Excel on without a file, and one file open. Many
// statements hold two faults, and the number reported shows which check comes first. An expression
// such as 1 + is unfinished and fails when it is evaluated.
TEST_F(ExcelTest, TheChecksComeInTheirOrderAndCallNothing)
{
    struct Case { const char* statement; const char* error; };
    // With Excel off even an unfinished argument gives (107), so the running test precedes the
    // reading of arguments.
    const Case before[] = {
        {"EXCEL_STOP", "(107)"},                    {"EXCEL_FILE_NEW 1 +", "(107)"},
        {"EXCEL_FILE_OPEN 0, 1 +", "(107)"},        {"EXCEL_FILE_SAVE 1, \"a\"", "(107)"},
        {"EXCEL_FILE_CLOSE 1", "(107)"},            {"EXCEL_FILE_TARGET_IS 1", "(107)"},
        {"EXCEL_SHEET_TARGET_IS 1 +", "(107)"},     {"EXCEL_WRITE \"A1\", \"x\"", "(107)"},
        {"EXCEL_WRITE_FORMULA \"A1\", \"=1\"", "(107)"}, {"EXCEL_WRITE_MATRIX 1 +, 1, \"x\"", "(107)"},
        {"EXCEL_WRITE_MATRIX_FORMULA 1, 1, \"=1\"", "(107)"},
    };
    ASSERT_EQ(Run("END"), "");
    for (const Case& c : before)
        EXPECT_EQ(Report(c.statement), c.error) << c.statement;
    EXPECT_EQ(record->started, 0);

    // The file number is read, then checked for range, and then the name is evaluated: 0 with a
    // bad name gives (78), 1 with the same name gives (52). The range is tested after rounding, as
    // 0.4 counts as 0. The writing commands stop at (112) before they look at their arguments.
    const Case started[] = {
        {"EXCEL_START", "(110)"},                   {"EXCEL_WRITE \"A1\", \"x\" +", "(112)"},
        {"EXCEL_WRITE_MATRIX 1 +, 1, \"x\"", "(112)"}, {"EXCEL_FILE_NEW 1 +", "(55)"},
        {"EXCEL_FILE_NEW 0", "(78)"},               {"EXCEL_FILE_NEW -1", "(78)"},
        {"EXCEL_FILE_NEW 0.4", "(78)"},             {"EXCEL_FILE_NEW 1000001", "(78)"},
        {"EXCEL_FILE_OPEN 0, 1 +", "(78)"},         {"EXCEL_FILE_OPEN 1, 1 +", "(52)"},
        {"EXCEL_FILE_CLOSE 3", "(93)"},             {"EXCEL_FILE_CLOSE 50", "(93)"},
        {"EXCEL_FILE_CLOSE 0", "(78)"},             {"EXCEL_FILE_TARGET_IS 3", "(108)"},
        {"EXCEL_FILE_TARGET_IS 2000000", "(78)"},   {"EXCEL_FILE_SAVE 1, \"a\" +", "(112)"},
        {"EXCEL_FILE_SAVE 1 +, \"a\"", "(55)"},     {"EXCEL_SHEET_TARGET_IS \"a\"", "(55)"},
    };
    ASSERT_EQ(Run("EXCEL_START\nEND"), "");
    // Drops the call made by the start, so that the empty log below proves that the refused
    // commands called nothing.
    Calls();
    for (const Case& c : started)
        EXPECT_EQ(Report(c.statement), c.error) << c.statement;
    EXPECT_EQ(Calls(), QStringList());
    // Neither a refused number nor closing number 50 has grown the table.
    EXPECT_EQ(Form1->NB_EXEL_FIC, 2);

    // Now that a file is open the arguments are evaluated, in the order written. A number in use
    // gives (122) before the name of the file to open is read.
    const Case opened[] = {
        {"EXCEL_FILE_NEW 1", "(122)"},              {"EXCEL_FILE_OPEN 1, 1 +", "(122)"},
        {"EXCEL_WRITE \"A1\" +, 1 +", "(52)"},      {"EXCEL_WRITE \"A1\", 1 +", "(52)"},
        {"EXCEL_WRITE_FORMULA 1 +, \"=1\"", "(52)"}, {"EXCEL_WRITE_MATRIX \"a\", 1 +, 1 +", "(29)"},
        {"EXCEL_WRITE_MATRIX 1, 1 +, 1 +", "(29)"},  {"EXCEL_WRITE_MATRIX_FORMULA 1, 1, 1 +", "(52)"},
        {"EXCEL_FILE_SAVE 1, \"a\" +", "(52)"},     {"EXCEL_FILE_SAVE 2, \"a\"", "(112)"},
        {"EXCEL_FILE_CLOSE 2", "(93)"},
    };
    // Running a program resets first, which lets go of the Excel left on by the previous table;
    // otherwise this start would be refused with (110).
    ASSERT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEND"), "");
    Calls();
    for (const Case& c : opened)
        EXPECT_EQ(Report(c.statement), c.error) << c.statement;
    EXPECT_EQ(Calls(), QStringList());
}

TEST_F(ExcelTest, NumbersGrowTheTableAndAddressTheApplicationsWorkbooks)
{
    ASSERT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 5\nEND"), "");
    EXPECT_EQ(Form1->NB_EXEL_FIC, 5);
    // The number plus two, as for the other file tables: 5 + 2.
    EXPECT_EQ(Table_Fichiers_Excel.size(), 7u);
    EXPECT_EQ(Excel_Fichier_Cible, 5);
    // Number 5 is the fifth workbook of the application, which has one.
    Calls();
    // The program's file number is passed on as the application's workbook index. The call is
    // logged before it fails, and the failure is an exception, not a numbered report.
    EXPECT_THROW(Execute("EXCEL_WRITE \"A1\", \"x\""), rtl::Exception);
    EXPECT_EQ(Calls(), QStringList{"Workbooks(5).Worksheets(1).Range(\"A1\").Value := \"x\""});
    EXPECT_THROW(Read("EXCEL_READ$(\"A1\")"), rtl::Exception);
    // The closing command does not grow the table.
    EXPECT_EQ(Report("EXCEL_FILE_CLOSE 9"), "(93)");
    EXPECT_EQ(Form1->NB_EXEL_FIC, 5);
}

// The close call names no workbook, so it closes the lot, while the program frees just the number
// it was given. Number 2 stays marked as used, but no file counts as open any more and writes are
// refused with (112).
TEST_F(ExcelTest, ClosingClosesEveryWorkbookButFreesOneNumber)
{
    ASSERT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_FILE_NEW 2\nEXCEL_FILE_CLOSE 1\nEND"), "");
    EXPECT_EQ(Calls().last(), "Workbooks.Close");
    EXPECT_EQ(Typ(1), "");
    EXPECT_EQ(Typ(2), "I");
    EXPECT_FALSE(Excel_Fichier_On);
    EXPECT_EQ(Report("EXCEL_WRITE \"A1\", \"x\""), "(112)");
    EXPECT_EQ(Read("EXCEL_READ$(\"A1\")"), "! No FILE opened");
    // Accepted because the check looks at the table entry of number 2, which is still in use.
    EXPECT_EQ(Report("EXCEL_FILE_TARGET_IS 2"), "");
    EXPECT_EQ(Excel_Fichier_Cible, 2);
    // After EXCEL_STOP and a new start, number 2 is still in use.
    EXPECT_EQ(Report("EXCEL_STOP"), "");
    EXPECT_EQ(Report("EXCEL_START"), "");
    // Stopping does not clear the table, unlike the reset before a program: 2 is still taken, and
    // 1 is free because it was closed.
    EXPECT_EQ(Report("EXCEL_FILE_NEW 2"), "(122)");
    EXPECT_EQ(Report("EXCEL_FILE_NEW 1"), "");
    EXPECT_EQ(record->started, 2);
}

// A command makes its call first and updates the state once the call has returned, so an exception
// leaves flags, types and target file unchanged. The worksheet number is the exception and is set
// before the call.
TEST_F(ExcelTest, StateChangesOnlyAfterTheCallsButTheWorksheetNumber)
{
    ASSERT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEND"), "");
    struct Case { const char* statement; const char* failing; };
    const Case cases[] = {
        {"EXCEL_FILE_NEW 2", "Workbooks.Add"},
        {"EXCEL_FILE_OPEN 2, \"a.xls\"", "Workbooks.Open"},
        {"EXCEL_FILE_CLOSE 1", "Workbooks.Close"},
        {"EXCEL_STOP", "Quit"},
        {"EXCEL_SHEET_TARGET_IS 3", "Workbooks(1).Worksheets.Item(3)"},
    };
    for (const Case& c : cases) {
        // Holds part of the text of the call that is to fail.
        record->failOn = QString::fromLatin1(c.failing);
        // Execute does not reset, so the cases run on the same state one after the other, and a
        // change left by one would show in the next.
        EXPECT_THROW(Execute(c.statement), rtl::Exception) << c.statement;
        EXPECT_TRUE(Excel_On) << c.statement;
        EXPECT_TRUE(Excel_Fichier_On) << c.statement;
        EXPECT_EQ(Typ(1), "I") << c.statement;
        EXPECT_EQ(Typ(2), "") << c.statement;
        EXPECT_EQ(Excel_Fichier_Cible, 1) << c.statement;
    }
    // The last case failed on worksheet 3, yet the number has been kept.
    EXPECT_EQ(Excel_Feuille_Cible, 3);
    // From here on the failures must come from the arguments themselves.
    record->failOn.clear();
    // The application's own failures: a worksheet or a cell it does not have.
    const char* failures[] = {
        "EXCEL_SHEET_TARGET_IS 0",      "EXCEL_SHEET_TARGET_IS 4",
        "EXCEL_WRITE \"\", \"x\"",       "EXCEL_WRITE \"A0\", \"x\"",
        "EXCEL_WRITE \"1A\", \"x\"",     "EXCEL_WRITE \"ZZZZ1\", \"x\"",
        "EXCEL_WRITE \"Sheet2!A1\", \"x\"", "EXCEL_WRITE_MATRIX 0, 1, \"x\"",
        "EXCEL_WRITE_MATRIX 1, 16385, \"x\"",
    };
    // The commands do not check these values: they reach the application and come back as
    // exceptions. Column 16385 is one past the last column of an xlsx sheet, 16384.
    for (const char* f : failures) {
        EXPECT_THROW(Execute(f), rtl::Exception) << f;
    }
}

// There are two ways to fail, with the same error: no application at all, or one that fails when
// it is made visible.
TEST_F(ExcelTest, StartingFailsWith111AndLeavesExcelOff)
{
    record->failStart = true;
    EXPECT_EQ(Run("EXCEL_START\nEND"), "1/(111) Impossible to run Excel");
    EXPECT_FALSE(Excel_On);
    record->failStart = false;
    record->failOn = QStringLiteral("visible");
    EXPECT_EQ(Run("EXCEL_START\nEND"), "1/(111) Impossible to run Excel");
    EXPECT_FALSE(Excel_On);
    // One release after two failed starts: the application obtained by the second has to be let
    // go, or it would stay behind with Excel_On false.
    EXPECT_EQ(record->released, 1);
    record->failOn.clear();
    EXPECT_EQ(Run("EXCEL_START\nEXCEL_START\nEND"), "2/(110) Excel already running");
}

// A failed save becomes a numbered error, where other failing calls throw. That is what lets
// ON_ERROR_GOTO catch it and ERROR_NUMBER give 105.
TEST_F(ExcelTest, ASaveThatCannotWriteIsError105AndCanBeTrapped)
{
    record->failSave = true;
    EXPECT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_FILE_SAVE 1, \"x.xlsx\"\nEND"),
              "3/(105) Impossible to save to the FILE");
    EXPECT_EQ(Run("DIM e\nLABEL E1\nON_ERROR_GOTO E1\nEXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_FILE_SAVE 1, \"x.xlsx\"\n"
                  "E1:\ne = ERROR_NUMBER\nEND"),
              "");
    EXPECT_EQ(Real("e"), 105);
}

// The reset releases the application without Quit or Close in the log. It also frees the file
// numbers, which EXCEL_STOP does not do, so the last run can take number 1 again.
TEST_F(ExcelTest, TheResetLetsTheApplicationGoWithoutCallingIt)
{
    ASSERT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEND"), "");
    Calls();
    ASSERT_EQ(Run("END"), "");
    EXPECT_EQ(Calls(), QStringList());
    EXPECT_EQ(record->released, 1);
    EXPECT_FALSE(Excel_On);
    EXPECT_EQ(Typ(1), "");
    EXPECT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEND"), "");
}

// The readers run inside expressions, so a missing application or file is an evaluation error with
// a reason, not a command number. An address the application refuses still throws.
TEST_F(ExcelTest, TheReadersReadTheCurrentWorksheet)
{
    ASSERT_EQ(Run("END"), "");
    struct Case { const char* expression; const char* value; };
    const Case off[] = {
        {"EXCEL_READ$(\"A1\")", "! Excel not running"},
        {"EXCEL_READ_FORMULA$(\"A1\")", "! Excel not running"},
        {"EXCEL_READ_MATRIX$(1, 1)", "! Excel not running"},
        {"EXCEL_READ_MATRIX_FORMULA$(1, 1)", "! Excel not running"},
        // The numbers are read before the tests: a fraction fails the
        // evaluation without a reason.
        {"EXCEL_READ_MATRIX$(1.5, 1)", "! "},
        {"EXCEL_READ_MATRIX_FORMULA$(1, 0.5)", "! "},
    };
    for (const Case& c : off)
        EXPECT_EQ(Read(c.expression), c.value) << c.expression;
    ASSERT_EQ(Run("EXCEL_START\nEND"), "");
    EXPECT_EQ(Read("EXCEL_READ$(\"A1\")"), "! No FILE opened");
    EXPECT_EQ(Read("EXCEL_READ_MATRIX_FORMULA$(1, 1)"), "! No FILE opened");
    ASSERT_EQ(Run("EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE \"B1\", \"3.5\"\nEXCEL_WRITE \"A2\", \"abc\"\n"
                  "EXCEL_WRITE_FORMULA \"A3\", \"=B1*2\"\nEXCEL_SHEET_TARGET_IS 2\nEXCEL_WRITE \"A1\", \"two\"\n"
                  "EXCEL_SHEET_TARGET_IS 1\nEND"),
              "");
    Calls();
    // The matrix form takes the row first: 1, 2 is B1. Addresses ignore case, an empty cell reads
    // as an empty text, and the formula reader gives the plain value for a cell without a formula.
    const Case on[] = {
        {"EXCEL_READ$(\"A1\")", ""},           {"EXCEL_READ$(\"b1\")", "3.5"},
        {"EXCEL_READ_MATRIX$(1, 2)", "3.5"},   {"EXCEL_READ$(\"A2\")", "abc"},
        {"EXCEL_READ_FORMULA$(\"A3\")", "=B1*2"}, {"EXCEL_READ_MATRIX_FORMULA$(1, 2)", "3.5"},
    };
    for (const Case& c : on)
        EXPECT_EQ(Read(c.expression), c.value) << c.expression;
    EXPECT_EQ(Calls().first(), "Workbooks(1).Worksheets(1).Range(\"A1\").Value");
    // The decimal separator is applied on reading: the cell still holds 3.5.
    Execute("SEPARATOR_IS_COMMA");
    EXPECT_EQ(Read("EXCEL_READ$(\"B1\")"), "3,5");
    Execute("EXCEL_SHEET_TARGET_IS 2");
    EXPECT_EQ(Read("EXCEL_READ$(\"A1\")"), "two");
    // A range of several cells can be written with one value, as the first test does, but it
    // cannot be read as one.
    EXPECT_THROW(Read("EXCEL_READ$(\"A1:B2\")"), rtl::Exception);
    EXPECT_THROW(Read("EXCEL_READ_MATRIX$(0, 1)"), rtl::Exception);
    Execute("EXCEL_STOP");
    EXPECT_EQ(Read("EXCEL_READ$(\"A1\")"), "! Excel not running");
}

} // namespace
