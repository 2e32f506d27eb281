/*
 * Checks the conversion between text as Qt holds it, with one LF per line break, and text as
 * programs see it, with CR LF, for whole strings, positions and the contents of a memo.
 */
#include "executor/windows/EditText.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(EditText, LineBreaksCountTwoForPrograms)
{
    const QString qt = "ab\ncd\n\ne";
    EXPECT_EQ(Texte_Vers_CRLF(qt), "ab\r\ncd\r\n\r\ne");
    EXPECT_EQ(Texte_Depuis_CRLF("ab\r\ncd\r\n\r\ne"), qt);
    EXPECT_EQ(Texte_Depuis_CRLF("a\rb\nc"), "a\nb\nc");
    // Each break before a position adds one. Position 7 has three breaks before it and becomes 10,
    // and the end, 8, becomes 11. Positions past the end are held at the end.
    struct Case { int qt, crlf; } cases[] = {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}, {7, 10}, {8, 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(Position_Vers_CRLF(qt, c.qt), c.crlf) << c.qt;
        EXPECT_EQ(Position_Depuis_CRLF(qt, c.crlf), c.qt) << c.crlf;
    }
    EXPECT_EQ(Position_Depuis_CRLF(qt, 3), 2);    // between CR and LF: the break
    EXPECT_EQ(Position_Depuis_CRLF(qt, 99), 8);
    EXPECT_EQ(Position_Vers_CRLF(qt, 99), 11);
}

TEST(EditText, AMemoGivesItsTextWithCrLf)
{
    QPlainTextEdit memo;
    ASSERT_TRUE(Ecrit_Texte_Controle(&memo, "one\r\ntwo"));
    EXPECT_EQ(memo.toPlainText(), "one\ntwo");
    EXPECT_EQ(Texte_Controle(&memo), "one\r\ntwo");
    EXPECT_EQ(Texte_Controle(&memo).size(), 8);
}
