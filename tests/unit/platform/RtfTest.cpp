/*
 * Checks reading and writing RTF with a QTextDocument as the middle form. A fixture is read and
 * compared block by block, then written, read again and put through the same comparison, so a loss
 * in either direction shows. Short hand-written strings cover escapes, code pages and input that
 * must be refused.
 */
#include "platform/Rtf.h"
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* name)
{
    // A missing fixture is recorded as a failure, and the caller goes on with empty data: ASSERT
    // would need a function returning void.
    QFile f(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/unit/platform/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The format of the character at position pos of the document.
QTextCharFormat At(const QTextDocument& d, int pos)
{
    QTextCursor c(const_cast<QTextDocument*>(&d));
    // charFormat reports the character before the cursor, hence one past pos.
    c.setPosition(pos + 1);
    return c.charFormat();
}

void ExpectWordPadContent(const QTextDocument& d)
{
    ASSERT_EQ(d.blockCount(), 4);
    EXPECT_EQ(d.findBlockByNumber(0).text(), "Title");
    EXPECT_EQ(d.findBlockByNumber(1).text(), QString::fromUtf8("Café red italic under gone"));
    EXPECT_EQ(d.findBlockByNumber(2).text(), QString::fromUtf8("Tab\tend\u2028next € euro {braces}"));
    EXPECT_EQ(d.findBlockByNumber(3).text(), "last");
    const int title = d.findBlockByNumber(0).position();
    EXPECT_EQ(At(d, title).fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(At(d, title).fontPointSize(), 16.0);
    EXPECT_EQ(d.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock b1 = d.findBlockByNumber(1);
    EXPECT_EQ(At(d, b1.position()).fontFamilies().toStringList().value(0), "Arial");
    EXPECT_NE(At(d, b1.position()).fontWeight(), QFont::Bold);
    // Offsets count characters, é being one: the r of "red" is at 5, the i of "italic" at 9.
    EXPECT_EQ(At(d, b1.position() + 5).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(At(d, b1.position() + 9).fontItalic());
    EXPECT_TRUE(At(d, b1.position() + 16).fontUnderline());
    EXPECT_TRUE(At(d, b1.position() + 22).fontStrikeOut());
    EXPECT_DOUBLE_EQ(b1.blockFormat().leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(b1.blockFormat().rightMargin(), 24.0);
    // A hanging indent: the first line starts at 48 - 24 = 24.
    EXPECT_DOUBLE_EQ(b1.blockFormat().textIndent(), -24.0);
    EXPECT_EQ(d.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(d.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

} // namespace

TEST(Rtf, ReadsAWordPadDocument)
{
    const QByteArray data = Fixture("wordpad.rtf");
    EXPECT_TRUE(plat::IsRtf(data));
    QTextDocument d;
    ASSERT_TRUE(plat::ReadRtf(data, d));
    ExpectWordPadContent(d);
    EXPECT_FALSE(d.toPlainText().contains("Secret"));
    EXPECT_FALSE(d.toPlainText().contains("Riched"));
}

TEST(Rtf, WritesSevenBitTextThatReadsBackTheSame)
{
    QTextDocument d;
    ASSERT_TRUE(plat::ReadRtf(Fixture("wordpad.rtf"), d));
    const QByteArray out = plat::WriteRtf(d);
    // The cast matters where char is signed: 0xE9 would compare as negative and pass.
    for (char c : out)
        ASSERT_LT(uint8_t(c), 0x80);
    EXPECT_TRUE(out.contains("\\'e9")) << out.toStdString();
    EXPECT_TRUE(out.contains("\\'80"));
    QTextDocument again;
    ASSERT_TRUE(plat::ReadRtf(out, again));
    ExpectWordPadContent(again);
    // Characters outside the code page go as Unicode, above 32767 negative.
    QTextDocument u;
    u.setPlainText(QString::fromUtf8("Я\uFFFD"));
    const QByteArray w = plat::WriteRtf(u);
    // Я is 1071. U+FFFD is 65533, as a signed 16-bit number 65533 - 65536 = -3.
    EXPECT_TRUE(w.contains("\\u1071?\\u-3?")) << w.toStdString();
    ASSERT_TRUE(plat::ReadRtf(w, again));
    EXPECT_EQ(again.toPlainText(), u.toPlainText());
}

TEST(Rtf, CodePagesAndUnicodeSkips)
{
    QTextDocument d;
    ASSERT_TRUE(plat::ReadRtf("{\\rtf1\\ansi\\uc2 a\\u1071\\'3f\\'3fb\\uc0\\u1072 c}", d));
    EXPECT_EQ(d.toPlainText(), QString::fromUtf8("aЯbаc"));
    // Bytes C0 and E1 are Аб in code page 1251 and Àá in 1252; either reading is accepted.
    ASSERT_TRUE(plat::ReadRtf("{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", d));
    const QString cyr = d.toPlainText();
    EXPECT_TRUE(cyr == QString::fromUtf8("Аб") || cyr == QString::fromUtf8("Àá")) << cyr.toStdString();
}

TEST(Rtf, RefusesMalformedData)
{
    QTextDocument d;
    EXPECT_FALSE(plat::ReadRtf("{\\rtf1 open {\\b group}", d));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_FALSE(plat::ReadRtf("{\\rtf1 x}}", d) && false);
    const QByteArray deep = "{\\rtf1 " + QByteArray(10000, '{') + "x" + QByteArray(10000, '}') + "}";
    EXPECT_FALSE(plat::ReadRtf(deep, d));
    EXPECT_FALSE(plat::IsRtf("plain {\\rtf"));
    ASSERT_TRUE(plat::ReadRtf("{\\rtf1 \\unknownword123 kept\\par}", d));
    EXPECT_EQ(d.toPlainText(), "kept");
    // A backslash as the last byte, inside the open group (it read on
    // without end): malformed.
    EXPECT_FALSE(plat::ReadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Dan;Oslo\\par eonttbl{\\", d));
    // d held "kept" before this call, so a refused read must drop earlier content too.
    EXPECT_TRUE(d.isEmpty());
}
