/*
 * Checks the string functions, the string list and the text decoding of the rtl namespace, mostly
 * through tables of input and expected result. String positions count from 1, while list indexes
 * count from 0. Positions out of range are clamped or ignored, but a list index out of range
 * raises EListError.
 */
#include "platform/Encoding.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include <gtest/gtest.h>

using namespace rtl;

TEST(Text, CopyClampsLikeTheLibrary)
{
    struct Case { const char* s; int index, count; const char* want; };
    // An index below 1 counts as 1 and the count stays whole: index -5 with count 2 gives "ab". A
    // count past the end stops there.
    const Case cases[] = {
        {"abcdef", 1, 3, "abc"}, {"abcdef", 0, 3, "abc"}, {"abcdef", -5, 2, "ab"},
        {"abcdef", 4, 100, "def"}, {"abcdef", 7, 1, ""}, {"abcdef", 6, 1, "f"},
        {"abcdef", 2, 0, ""}, {"abcdef", 2, -1, ""}, {"", 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Copy(c.s, c.index, c.count), QString(c.want)) << c.s << " " << c.index << " " << c.count;
}

TEST(Text, DeleteAndInsertClamp)
{
    struct Case { const char* s; int index, count; const char* want; };
    // Unlike Copy, Delete does not move index 0 up to 1: the string stays as it is.
    const Case del[] = {
        {"abcdef", 2, 2, "adef"}, {"abcdef", 0, 2, "abcdef"}, {"abcdef", 7, 1, "abcdef"},
        {"abcdef", 5, 99, "abcd"}, {"abcdef", 1, -1, "abcdef"},
    };
    for (const Case& c : del) {
        QString s = c.s;
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, QString(c.want)) << c.s << " " << c.index;
    }
    QString s = "abc";
    Insert("X", s, 0);
    EXPECT_EQ(s, "Xabc");
    Insert("Y", s, 99);
    EXPECT_EQ(s, "XabcY");
    // Position 3 of "XabcY" is b, and the new text goes before it.
    Insert("Z", s, 3);
    EXPECT_EQ(s, "XaZbcY");
}

TEST(Text, PosTrimAndCase)
{
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    // An empty search text counts as not found.
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // The search starts at 4, but the result still counts from the start of the string.
    EXPECT_EQ(PosEx("cd", "abcdcd", 4), 5);
    EXPECT_EQ(Trim(QString("\t\x01 a b \r\n")), "a b");
    const QString nbsp = QString(QChar(0xA0)) + "a";
    EXPECT_EQ(Trim(nbsp), nbsp); // only codes 0 to 32 are blanks
    // Case changes for ASCII letters; é stays.
    EXPECT_EQ(UpperCase(QString::fromUtf8("abzé1_")), QString::fromUtf8("ABZé1_"));
    EXPECT_EQ(LowerCase("AbZ"), "abz");
    EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
}

TEST(StringList, OutOfRangeAccessRaisesListError)
{
    TStringList sl;
    sl.Add("a");
    EXPECT_EQ(sl[0], "a");
    EXPECT_THROW(sl.Get(1), EListError);
    EXPECT_THROW(sl.Get(-1), EListError);
    EXPECT_THROW(sl.Delete(3), EListError);
    try {
        sl.Put(5, "x");
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "Index de liste hors limites (5)");
    }
    // An index equal to the count is valid for Insert and appends.
    sl.Insert(1, "b");
    EXPECT_EQ(sl.Count(), 2);
    // The search ignores case.
    EXPECT_EQ(sl.IndexOf("B"), 1);
}

TEST(Encoding, AnsiBothWays)
{
    // 0x81 has no character in Windows-1252; it maps to U+0081 so that the bytes come back
    // unchanged.
    const QByteArray bytes("\x80\x41\xE9\x9F\x81", 5);
    const QString text = DecodeAnsi(bytes);
    EXPECT_EQ(text, QString::fromUtf16(u"\u20AC" u"A" u"\u00E9" u"\u0178" u"\u0081"));
    EXPECT_EQ(EncodeAnsi(text), bytes);
    EXPECT_EQ(EncodeAnsi(QString::fromUtf16(u"a\u4E2D\u20AC")), QByteArray("a?\x80"));
}

TEST(Encoding, DecodeByByteOrderMark)
{
    EXPECT_EQ(DecodeWithBom(QByteArray("\xEF\xBB\xBFh\xC3\xA9", 6)), QString::fromUtf8("hé"));
    // The sizes are given because the zero bytes would otherwise end the data early.
    EXPECT_EQ(DecodeWithBom(QByteArray("\xFF\xFEh\0\xE9\0", 6)), QString::fromUtf8("hé"));
    EXPECT_EQ(DecodeWithBom(QByteArray("\xFE\xFF\0h\0\xE9", 6)), QString::fromUtf8("hé"));
    EXPECT_EQ(DecodeWithBom(QByteArray("h\xE9", 2)), QString::fromUtf8("hé"));
    EXPECT_EQ(DecodeWithBom(QByteArray("\xFF\xFEh", 3)), QString()); // odd byte dropped
    // Only the mark is taken off: a U+FEFF right after it is text.
    EXPECT_EQ(DecodeWithBom(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF", 12)),
              QString(3, QChar(0xFEFF)));
    EXPECT_EQ(DecodeUtf8OrAnsi(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFh", 7)), QString(QChar(0xFEFF)) + u'h');
}

TEST(Encoding, SplitLinesAtEveryLineEnd)
{
    struct Case { const char* text; QStringList want; };
    // CR LF is one line end, LF CR is two, with an empty line between. A line end closes its line
    // and opens no further one, so "a\n" is one line.
    const Case cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"", {}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.want) << c.text;
}
