// The pieces of the spreadsheet link that need no office: the reader of
// cell references and the line protocol with the office helper.
#include "platform/RtlErrors.h"
#include "platform/spreadsheet/A1Reference.h"
#include "platform/spreadsheet/CalcClient.h"
#include "platform/spreadsheet/CalcProtocol.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(A1Reference, CellsRectanglesNamesAndWhatIsNeither)
{
    // Columns and rows count from 0 and both corners are included: "$C$10" is column 2, row 9.
    // Rows of the table without coordinates leave them at 0, and they are not compared.
    struct Case { const char* text; a1::Kind kind; int c0, r0, c1, r1; };
    // Column letters are digits in base 26 with A as 1: XFD is 24 * 676 + 6 * 26 + 4 = 16384, so
    // index 16383. That is the last column and XFE is refused; row 1048577 is likewise one too
    // many. "C3:a1" shows that the corners are put in order.
    const Case cases[] = {
        {"A1", a1::Kind::Cells, 0, 0, 0, 0},
        {"b2", a1::Kind::Cells, 1, 1, 1, 1},
        {"$C$10", a1::Kind::Cells, 2, 9, 2, 9},
        {"c$3", a1::Kind::Cells, 2, 2, 2, 2},
        {"A1:C3", a1::Kind::Cells, 0, 0, 2, 2},
        {"C3:a1", a1::Kind::Cells, 0, 0, 2, 2},
        {"XFD1048576", a1::Kind::Cells, 16383, 1048575, 16383, 1048575},
        {"AA100", a1::Kind::Cells, 26, 99, 26, 99},
        {"Total", a1::Kind::Name},
        {"_rate.2", a1::Kind::Name},
        {"", a1::Kind::Invalid},
        {"A0", a1::Kind::Invalid},
        {"1A", a1::Kind::Invalid},
        {"ZZZZ1", a1::Kind::Invalid},
        {"XFE1", a1::Kind::Invalid},
        {"A1048577", a1::Kind::Invalid},
        {"A99999999999999", a1::Kind::Invalid},
        {"Sheet2!A1", a1::Kind::Invalid},
        {"A1:", a1::Kind::Invalid},
        {"A1:B0", a1::Kind::Invalid},
        {"A 1", a1::Kind::Invalid},
        {"$$A1", a1::Kind::Invalid},
    };
    for (const Case& c : cases) {
        a1::Rect r;
        std::string error;
        EXPECT_EQ(a1::Parse(c.text, r, error), c.kind) << c.text;
        if (c.kind == a1::Kind::Cells) {
            EXPECT_EQ(r.column0, c.c0) << c.text;
            EXPECT_EQ(r.row0, c.r0) << c.text;
            EXPECT_EQ(r.column1, c.c1) << c.text;
            EXPECT_EQ(r.row1, c.r1) << c.text;
        }
        // An error text must come with Invalid and with no other kind.
        EXPECT_EQ(error.empty(), c.kind != a1::Kind::Invalid) << c.text;
    }
    // The arguments are column, then row. Column 25 is still one letter, 26 carries over to AA.
    EXPECT_EQ(a1::CellName(0, 0), "A1");
    EXPECT_EQ(a1::CellName(25, 1), "Z2");
    EXPECT_EQ(a1::CellName(26, 2), "AA3");
    EXPECT_EQ(a1::CellName(16383, 1048575), "XFD1048576");
}

TEST(CalcProtocol, FieldsSurviveEveryEscapeAndBadLinesAreRefused)
{
    const std::vector<std::string> fields = {"set", "1", "", "tab\there", "line\nfeed\r", "back\\slash\\t", "é"};
    const std::string line = calcproto::Line(fields);
    // A raw tab separates fields and a raw newline ends the line, so both are escaped inside a
    // field. The backslash is doubled as well, or the literal \t at the end of "back\slash\t"
    // would come back as a tab. The empty field survives as two tabs in a row.
    EXPECT_EQ(line, "set\t1\t\ttab\\there\tline\\nfeed\\r\tback\\\\slash\\\\t\té\n");
    std::vector<std::string> back;
    // Split takes the line without its closing newline.
    ASSERT_TRUE(calcproto::Split(std::string_view(line).substr(0, line.size() - 1), back));
    EXPECT_EQ(back, fields);
    // An empty line is one empty field, not a list of none.
    EXPECT_TRUE(calcproto::Split("", back));
    EXPECT_EQ(back, std::vector<std::string>{""});
    // A backslash with nothing after it, or with an unknown letter, spoils the whole line.
    for (const char* bad : {"ok\\", "ok\\x", "a\tb\\q"})
        EXPECT_FALSE(calcproto::Split(bad, back)) << bad;
}

TEST(CalcProtocol, NumberFieldsReadWholeWithAPointOrNotAtAll)
{
    struct Case { const char* field; bool good; double value; };
    const Case numbers[] = {
        {"0.1", true, 0.1}, {"-2.5e-300", true, -2.5e-300}, {"1.7976931348623157e+308", true, 1.7976931348623157e308},
        {"12", true, 12}, {"", false, 0}, {"3,5", false, 0}, {" 1", false, 0}, {"1x", false, 0}, {"+1", false, 0},
    };
    for (const Case& c : numbers) {
        // A refused field must leave the target untouched, so -7 has to be still there afterwards.
        double v = -7;
        EXPECT_EQ(calcproto::Number(c.field, v), c.good) << c.field;
        EXPECT_EQ(v, c.good ? c.value : -7) << c.field;
    }
    struct Whole { const char* field; bool good; int32_t value; };
    // 2147483648 is one above the largest int32_t and must be refused, not wrapped to a negative
    // number.
    const Whole integers[] = {
        {"4711", true, 4711}, {"-3", true, -3}, {"2147483647", true, 2147483647}, {"2147483648", false, 0},
        {"", false, 0}, {"1.5", false, 0}, {"4 ", false, 0}, {"abc", false, 0},
    };
    for (const Whole& c : integers) {
        int32_t v = -7;
        EXPECT_EQ(calcproto::Integer(c.field, v), c.good) << c.field;
        EXPECT_EQ(v, c.good ? c.value : -7) << c.field;
    }
}

// A stand-in helper on PATH: its ready line names no process group, its
// cells hold 2.5, and "BAD" a number with a comma.
TEST(CalcClient, AHelperIsReadWhateverItsReadyLineAndNumbersSay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile script(dir.filePath(QStringLiteral("tolvane-calc")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The BAD pattern stands before get*, since the shell takes the first match and a request to
    // read BAD could fit both.
    script.write("#!/bin/sh\n"
                 "printf 'ok\\tnot a group\\t\\n'\n"
                 "while IFS= read -r line; do\n"
                 "  case \"$line\" in\n"
                 "    *BAD*) printf 'ok\\tnumber\\t2,5\\n' ;;\n"
                 "    get*) printf 'ok\\tnumber\\t2.5\\n' ;;\n"
                 "    quit*) printf 'ok\\n'; exit 0 ;;\n"
                 "    *) printf 'ok\\n' ;;\n"
                 "  esac\n"
                 "done\n");
    // Closing writes out what is still buffered, so the helper starts from a whole script.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so this script is found before an installed helper of the same
    // name.
    qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
    std::unique_ptr<plat::Spreadsheet> calc;
    // The exception is caught here so that PATH is put back even if the start fails; calc is
    // checked after that.
    EXPECT_NO_THROW(calc = plat::StartCalc());
    qputenv("PATH", path);
    ASSERT_TRUE(calc);
    const plat::CellValue v = calc->readValue({1, 1, QStringLiteral("A1")});
    EXPECT_EQ(v.kind, plat::CellValue::Kind::Number);
    EXPECT_EQ(v.number, 2.5);
    // "2,5" is not a number of the protocol, so the read must throw rather than return 2 or 25.
    EXPECT_THROW(calc->readValue({1, 1, QStringLiteral("BAD")}), rtl::Exception);
    calc->quit();
}

} // namespace
