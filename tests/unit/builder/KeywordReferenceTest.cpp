// The keyword reference on small databases: the list, the lookup, the page
// line for line in both languages, damaged data, and the -L and -K jobs
// with the clipboard seam.
#include "BuilderFixture.h"
#include "builder/KeywordReference.h"

#include <QLocale>

namespace {

// One record: the 19 sections, value lines separated by "|".
QStringList Record(const QString& name, const QString& see = QStringLiteral("-"), const QString& description = {})
{
    const QString d = description.isEmpty() ? QStringLiteral("Does it.") : description;
    // Tags and values alternate, and each French section is followed by its English partner: 2 and
    // B, a and C, 3 and D, up to 8 and J. Sections 0, 1 and 9 have no partner because both
    // languages use them.
    const QStringList sections = {
        QStringLiteral("0"), name, QStringLiteral("1"), name + QStringLiteral(" a,b"),
        QStringLiteral("2"), QStringLiteral("RÉSUMÉ"), QStringLiteral("B"), QStringLiteral("SUMMARY"),
        QStringLiteral("a"), QStringLiteral("résumé"), QStringLiteral("C"), QStringLiteral("summary"),
        QStringLiteral("3"), QStringLiteral("Type: Commande|Paramètres: 2|Groupe: Dessin"),
        QStringLiteral("D"), QStringLiteral("Type: Command|Parameters: 2|Group: Drawing"),
        QStringLiteral("4"), QStringLiteral("Le fait."), QStringLiteral("E"), d,
        QStringLiteral("5"), name + QStringLiteral(" a,b|a : un|b : deux"),
        QStringLiteral("G"), name + QStringLiteral(" a,b|a: one|b: two"),
        QStringLiteral("6"), QStringLiteral("Partout."), QStringLiteral("H"), QStringLiteral("Anywhere."),
        QStringLiteral("7"), QStringLiteral("-"), QStringLiteral("I"), QStringLiteral("(47) out of range: never"),
        QStringLiteral("8"), QStringLiteral("' exemple|") + name + QStringLiteral(" 1,2"),
        QStringLiteral("J"), QStringLiteral("' example|") + name + QStringLiteral(" 1,2"),
        QStringLiteral("9"), see,
    };
    QStringList out;
    // Each pair gives the tag as one line, then one line for each part of its value.
    // "CLS|2D_CIRCLE" under tag 9 therefore becomes three lines: "9", "CLS" and "2D_CIRCLE".
    for (int i = 0; i < sections.size(); i += 2) {
        out << sections[i];
        out << sections[i + 1].split(QLatin1Char('|'));
    }
    return out;
}

QStringList Trailer(int count)
{
    // The count is passed in and not worked out, so it has to be kept in step with the number of
    // records by the caller.
    return {"F", "F", "F", "F", "F", QString::number(count), QStringLiteral("27/12/2026")};
}

KeywordReference Db(const QStringList& lines)
{
    // The lines are set directly, past FromBytes. Decoding and line splitting play no part in
    // tests that use this, and a list may be as damaged as the test needs.
    KeywordReference r;
    r.KeywordLines = lines;
    return r;
}

QByteArray Bytes(const QStringList& lines)
{
    QByteArray b;
    // Latin-1 is enough for the accented letters of Record and gives the same bytes as
    // Windows-1252 for them. Characters found only in Windows-1252, such as the oe ligature, would
    // be lost here, so a test that needs one puts its byte in afterwards.
    for (const QString& l : lines)
        b += l.toLatin1() + "\r\n";
    return b;
}

// The page of the second record of TwoRecords, one element for each line. Stored values stand on
// lines of their own between the markup, but the name in the title line is joined to its markup.
const QStringList EnglishPage = {
    "<html>", "<head>", "<title>Untitled Document</title>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", "</head>",
    "<body bgcolor=\"#CCFFFF\">",
    "<p align=\"center\"><b><font color=\"#990000\" size=\"6\">TOLVANE : 2D_LINE</font></b></p>", "<hr>",
    "<p align=\"center\"><b><font size=\"5\">", "2D_LINE a,b", "</font></b></p>",
    "<p align=\"center\"><b><font size=\"4\">", "SUMMARY", "</font></b></p>",
    "<div align=\"center\">", "<ul>",
    "<li>", "<div align=\"left\"><b><font size=\"3\">", "Type: Command", "</font></b></div>", "</li>",
    "<li>", "<div align=\"left\"><b><font size=\"3\">", "Parameters: 2", "</font></b></div>", "</li>",
    "<li>", "<div align=\"left\"><b><font size=\"3\">", "Group: Drawing", "</font></b></div>", "</li>",
    "</ul>", "</div>", "<hr>",
    "<p><font size=\"4\"><b>ACTION</b></font></p>", "<blockquote>", "<blockquote>",
    "<p>", "Does it.", "</p>", "</blockquote>", "</blockquote>",
    "<p><font size=\"4\"><b>SYNTAX : <font color=\"#FF0000\">", "2D_LINE a,b", "</font></b></font></p>", "<ul>",
    "<li>", "a: one", "</li>", "<li>", "b: two", "</li>", "</ul>",
    "<p><b><font size=\"4\">USE</font></b></p>", "<ul>", "<li>", "Anywhere.", "</li>", "</ul>",
    "<p><b><font size=\"4\">ERROR</font></b></p>", "<ul>", "<li>", "(47) out of range: never", "</li>", "</ul>",
    "<p><b><font size=\"4\">EXAMPLE</font></b></p>", "<p>", "' example", "</p>", "<p>", "2D_LINE 1,2", "</p>",
    "</ul>", "</blockquote>",
    "<p><b><font size=\"4\">SEE ALSO</font></b></p>", "<p>", "CLS", "</p>", "<p>", "2D_CIRCLE", "</p>",
    "</body>", "</html>",
};

// The same record in French. The headings and the paired sections change; the name, the syntax
// line and the see-also list stay. The French error section holds "-", which is printed as an
// ordinary list item.
const QStringList FrenchPage = {
    "<html>", "<head>", "<title>Untitled Document</title>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", "</head>",
    "<body bgcolor=\"#CCFFFF\">",
    "<p align=\"center\"><b><font color=\"#990000\" size=\"6\">TOLVANE : 2D_LINE</font></b></p>", "<hr>",
    "<p align=\"center\"><b><font size=\"5\">", "2D_LINE a,b", "</font></b></p>",
    "<p align=\"center\"><b><font size=\"4\">", "RÉSUMÉ", "</font></b></p>",
    "<div align=\"center\">", "<ul>",
    "<li>", "<div align=\"left\"><b><font size=\"3\">", "Type: Commande", "</font></b></div>", "</li>",
    "<li>", "<div align=\"left\"><b><font size=\"3\">", "Paramètres: 2", "</font></b></div>", "</li>",
    "<li>", "<div align=\"left\"><b><font size=\"3\">", "Groupe: Dessin", "</font></b></div>", "</li>",
    "</ul>", "</div>", "<hr>",
    "<p><font size=\"4\"><b>ACTION</b></font></p>", "<blockquote>", "<blockquote>",
    "<p>", "Le fait.", "</p>", "</blockquote>", "</blockquote>",
    "<p><font size=\"4\"><b>SYNTAXE : <font color=\"#FF0000\">", "2D_LINE a,b", "</font></b></font></p>", "<ul>",
    "<li>", "a : un", "</li>", "<li>", "b : deux", "</li>", "</ul>",
    "<p><b><font size=\"4\">UTILISATION</font></b></p>", "<ul>", "<li>", "Partout.", "</li>", "</ul>",
    "<p><b><font size=\"4\">ERREUR</font></b></p>", "<ul>", "<li>", "-", "</li>", "</ul>",
    "<p><b><font size=\"4\">EXEMPLE</font></b></p>", "<p>", "' exemple", "</p>", "<p>", "2D_LINE 1,2", "</p>",
    "</ul>", "</blockquote>",
    "<p><b><font size=\"4\">EN RAPPORT</font></b></p>", "<p>", "CLS", "</p>", "<p>", "2D_CIRCLE", "</p>",
    "</body>", "</html>",
};

// 2D_LINE comes second on purpose: it borders on the trailer, while 2D_CIRCLE borders on another
// record, so both ways for a record to end are covered.
const QStringList TwoRecords =
    Record(QStringLiteral("2D_CIRCLE")) + Record(QStringLiteral("2D_LINE"), QStringLiteral("CLS|2D_CIRCLE")) + Trailer(2);

} // namespace

TEST(KeywordReferencePage, EnglishLineForLine)
{
    // The language is left at its default here, which makes this the test that a new reference
    // builds English pages.
    KeywordReference r = Db(TwoRecords);
    ASSERT_EQ(r.FindKeywordRecord(QStringLiteral("2D_LINE")), 2);
    EXPECT_EQ(r.BuildKeywordHtmlPage(2), EnglishPage);
}

TEST(KeywordReferencePage, FrenchLineForLine)
{
    KeywordReference r = Db(TwoRecords);
    r.PageInEnglish = false;
    EXPECT_EQ(r.BuildKeywordHtmlPage(2), FrenchPage);
}

TEST(KeywordReferencePage, TheLastRecordsSeeAlsoEndsAtTheFirstF)
{
    // The trailer's count and date are not see-also lines.
    const QStringList page = Db(TwoRecords).BuildKeywordHtmlPage(2);
    // Two see-also names take three lines each and the closing tags two, which makes the last
    // eight. Had the read gone on past the "F", the count 2 and the date would stand among them.
    EXPECT_EQ(page.mid(page.size() - 8),
              (QStringList{"<p>", "CLS", "</p>", "<p>", "2D_CIRCLE", "</p>", "</body>", "</html>"}));
    // A record before another ends its see-also at the next "0".
    const QStringList first = Db(TwoRecords).BuildKeywordHtmlPage(1);
    EXPECT_EQ(first.mid(first.size() - 5), (QStringList{"<p>", "-", "</p>", "</body>", "</html>"}));
}

TEST(KeywordReferencePage, TheFirstOfTwoRecordsOfOneName)
{
    const QStringList lines = Record(QStringLiteral("CLS"), QStringLiteral("-"), QStringLiteral("First.")) +
                              Record(QStringLiteral("CLS"), QStringLiteral("-"), QStringLiteral("Second.")) + Trailer(2);
    KeywordReference r = Db(lines);
    // The lookup stops at the first match, and page 1 must end where the second record begins;
    // otherwise "Second." would show up as well.
    ASSERT_EQ(r.FindKeywordRecord(QStringLiteral("CLS")), 1);
    EXPECT_TRUE(r.BuildKeywordHtmlPage(1).contains(QStringLiteral("First.")));
    EXPECT_FALSE(r.BuildKeywordHtmlPage(1).contains(QStringLiteral("Second.")));
}

TEST(KeywordReferencePage, SubLinesAreLinesOfTheirOwn)
{
    // A lone LF inside a stored line splits it: each part is a paragraph.
    QByteArray bytes = Bytes(Record(QStringLiteral("CLS")) + Trailer(1));
    // The one description line now has a lone LF and a lone CR inside it, and both must split it.
    // The CR LF at the end is still a single break, so no empty fourth paragraph may appear.
    bytes.replace("Does it.\r\n", "One.\nTwo.\rThree.\r\n");
    KeywordReference r = KeywordReference::FromBytes(bytes);
    const QStringList page = r.BuildKeywordHtmlPage(1);
    const qsizetype at = page.indexOf(QStringLiteral("One."));
    // At least 1, because the slice below starts one line before the text, at its opening tag.
    // Three parts of three lines each make the nine compared.
    ASSERT_GE(at, 1);
    EXPECT_EQ(page.mid(at - 1, 9), (QStringList{"<p>", "One.", "</p>", "<p>", "Two.", "</p>", "<p>", "Three.", "</p>"}));
}

TEST(KeywordReferencePage, TextReachesThePageUnescaped)
{
    // The page builder copies text as it is, so the data itself must write "&lt;" where a browser
    // could take the character for markup. Escaping here as well would spoil the entities already
    // stored.
    KeywordReference r = Db(Record(QStringLiteral("IF"), QStringLiteral("-"), QStringLiteral("A% < 3 & B > 2")) + Trailer(1));
    EXPECT_TRUE(r.BuildKeywordHtmlPage(1).contains(QStringLiteral("A% < 3 & B > 2")));
}

TEST(KeywordReferencePage, WindowsAnsiWithoutAMark)
{
    QByteArray bytes = Bytes(Record(QStringLiteral("CLS")) + Trailer(1));
    // Byte 9C tells the two encodings apart: it is the oe ligature in Windows-1252 but a control
    // character in Latin-1. E9 and E0 mean the same letters in both.
    bytes.replace("Le fait.", "D\xE9j\xE0 \x9C");
    KeywordReference r = KeywordReference::FromBytes(bytes);
    // The replaced text is the French description in section 4, which the default English page
    // does not print.
    r.PageInEnglish = false;
    EXPECT_TRUE(r.BuildKeywordHtmlPage(1).contains(QStringLiteral("Déjà œ")));
    EXPECT_TRUE(r.BuildKeywordHtmlPage(1).contains(QStringLiteral("RÉSUMÉ")));
}

TEST(KeywordReferenceLookup, CaseParenthesesAndTags)
{
    const QStringList lines = Record(QStringLiteral("ABS()")) + Record(QStringLiteral("PRINT")) + Trailer(2);
    const KeywordReference r = Db(lines);
    // A name must match exactly, with its case, parentheses and spaces. "0", "F", "2" and "-" do
    // occur as lines of this database, but as tags, trailer or values; only the line after a "0"
    // tag is a name, so they must give 0.
    struct Case {
        const char* name;
        int ordinal;
    } cases[] = {
        {"ABS()", 1}, {"PRINT", 2}, {"print", 0}, {"ABS", 0}, {" PRINT", 0}, {"", 0}, {"0", 0}, {"F", 0},
        {"2", 0}, {"-", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.FindKeywordRecord(QString::fromLatin1(c.name)), c.ordinal) << c.name;
    EXPECT_EQ(r.FindKeywordRecord(QString(10000, QLatin1Char('A'))), 0);
    // Ordinals run from 1 to the number of records. 0, which the lookup returns for an unknown
    // name, and 3, one past the end, both give an empty page and not a bare frame.
    EXPECT_TRUE(r.BuildKeywordHtmlPage(0).isEmpty());
    EXPECT_TRUE(r.BuildKeywordHtmlPage(3).isEmpty());
}

TEST(KeywordReferenceLookup, DamagedDatabasesRenderWhatTheyHold)
{
    // A record cut after its description, with no trailer.
    QStringList cut = Record(QStringLiteral("CLS"));
    // The cut keeps everything up to section E, the English description. All later sections are
    // gone, and the list simply ends, with no "F" to stop at.
    cut = cut.mid(0, cut.indexOf(QStringLiteral("5")));
    KeywordReference r = Db(cut);
    QStringList page = r.BuildKeywordHtmlPage(1);
    EXPECT_TRUE(page.contains(QStringLiteral("Does it.")));
    EXPECT_EQ(page.last(), QStringLiteral("</html>"));
    const qsizetype syntax = page.indexOf(QStringLiteral("<p><font size=\"4\"><b>SYNTAX : <font color=\"#FF0000\">"));
    ASSERT_GE(syntax, 0);
    // The heading is printed although section G is missing, and the place of the syntax line is
    // left empty.
    EXPECT_EQ(page[syntax + 1], QString());

    // A missing section is empty: the seek does not take the next record's.
    QStringList noUse = Record(QStringLiteral("CLS"));
    const qsizetype h = noUse.indexOf(QStringLiteral("H"));
    // Removes the tag H and its single value. The next record still has an H with "Anywhere.",
    // which a seek running past the record's end would pick up.
    noUse.remove(h, 2);
    r = Db(noUse + Record(QStringLiteral("END")) + Trailer(2));
    page = r.BuildKeywordHtmlPage(1);
    const qsizetype use = page.indexOf(QStringLiteral("<p><b><font size=\"4\">USE</font></b></p>"));
    ASSERT_GE(use, 0);
    // The heading and its <ul> are followed at once by </ul>: an empty section gives no list item.
    // The error section after it must still be found.
    EXPECT_EQ(page[use + 2], QStringLiteral("</ul>"));
    EXPECT_TRUE(page.contains(QStringLiteral("(47) out of range: never")));

    // "0" as the last line names no record; only "F" lines hold none.
    r = Db({QStringLiteral("0")});
    EXPECT_EQ(r.FindKeywordRecord(QStringLiteral("0")), 0);
    EXPECT_TRUE(r.BuildKeywordHtmlPage(1).isEmpty());
    EXPECT_TRUE(r.KeywordList().isEmpty());
    r = Db({"F", "F", "F", "F", "F"});
    EXPECT_TRUE(r.KeywordList().isEmpty());
    EXPECT_EQ(r.FindKeywordRecord(QStringLiteral("F")), 0);
    // A name line alone.
    r = Db({QStringLiteral("0"), QStringLiteral("CLS")});
    // One name is enough for a record: the page has its title and runs on to its closing tag, with
    // the other sections empty.
    page = r.BuildKeywordHtmlPage(1);
    EXPECT_TRUE(page.contains(QStringLiteral("<p align=\"center\"><b><font color=\"#990000\" size=\"6\">TOLVANE : CLS</font></b></p>")));
    EXPECT_EQ(page.last(), QStringLiteral("</html>"));
}

TEST(KeywordReferenceList, TheUsersLocaleCaseInsensitive)
{
    QStringList lines;
    for (const char* n : {"b", "AB", "a", "A_B", "ab", "_X", "ABS()", "2D_LINE"})
        lines << Record(QString::fromLatin1(n));
    lines << Trailer(8);
    // A name after the first "F" is not listed.
    lines << QStringLiteral("0") << QStringLiteral("LATE");
    // The locale is named so that the expected order does not depend on the machine that runs the
    // test.
    const QStringList list = Db(lines).KeywordList(QLocale(QStringLiteral("en_US")));
    // Signs and digits come before letters, and case does not separate names: "a" stands before
    // "AB", which a comparison by character code would turn round. "AB" and "ab", alike but for
    // case, stay in the order they were stored.
    EXPECT_EQ(list, (QStringList{"_X", "2D_LINE", "a", "A_B", "AB", "ab", "ABS()", "b"}));
}

TEST(KeywordReferenceList, ClipboardTextEndsWithALineBreak)
{
    // The last line gets its CR LF too, so two lines give two breaks, while an empty list gives no
    // text at all and not a lone break.
    EXPECT_EQ(ClipboardText({"A", "B"}), QStringLiteral("A\r\nB\r\n"));
    EXPECT_EQ(ClipboardText({}), QString());
}

// Runs the keyword jobs with the clipboard redirected to a file in the fixture's folder, so their
// output can be read back and the real clipboard is not touched.
class KeywordJobs : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        clip = dir.filePath(QStringLiteral("clipboard.txt"));
        // Set after the base SetUp, because the path is made from the fixture's folder. The
        // variable belongs to the whole process, which is why TearDown removes it: later tests
        // would otherwise write to this test's file.
        qputenv("TOLVANE_CLIPBOARD", ("file:" + clip).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("TOLVANE_CLIPBOARD");
        BuilderTest::TearDown();
    }
    plat::ResourceReader With(const QByteArray& keywords)
    {
        const QString path = dir.filePath(QStringLiteral("own/with"));
        // A few plain bytes stand for the executable image, and the resource is added to them.
        // Each call rewrites the same path, so the file holds the keywords of the latest call.
        Write(path, "image");
        plat::ResourceUpdater u;
        EXPECT_TRUE(u.Begin(path));
        // "#10" is the number form of the Win32 type RCDATA. The bytes go in unchanged, so a test
        // can pass damaged data as well.
        EXPECT_TRUE(u.Update(QStringLiteral("#10"), QStringLiteral("KEYWORDS"), 1036, keywords));
        EXPECT_TRUE(u.End());
        return plat::ResourceReader::FromFile(path);
    }
    QString clip;
};

TEST_F(KeywordJobs, ThePageAndTheListGoToTheClipboard)
{
    const plat::ResourceReader r = With(Bytes(TwoRecords));
    // The first argument chooses the language: false gives the English page, true the French one.
    ASSERT_TRUE(ProduceKeywordPage(false, QStringLiteral("2D_LINE"), r));
    // The clipboard file is read as UTF-8, unlike the database, which is single-byte. The French
    // page below depends on this for its accented letters.
    EXPECT_EQ(QString::fromUtf8(Read(clip)), ClipboardText(EnglishPage));
    ASSERT_TRUE(ProduceKeywordPage(true, QStringLiteral("2D_LINE"), r));
    EXPECT_EQ(QString::fromUtf8(Read(clip)), ClipboardText(FrenchPage));
    ASSERT_TRUE(ProduceKeywordList(r));
    EXPECT_EQ(Read(clip), QByteArray("2D_CIRCLE\r\n2D_LINE\r\n"));
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(KeywordJobs, FailuresLeaveTheClipboardAlone)
{
    // Known text is put in the clipboard first, so that a failing job that empties or overwrites
    // it is noticed at the end.
    Write(clip, "before");
    const plat::ResourceReader good = With(Bytes(TwoRecords));
    EXPECT_FALSE(ProduceKeywordPage(false, QStringLiteral("2d_line"), good));
    // The very long name must come back whole in the message box; the comparison below would show
    // any shortening.
    EXPECT_FALSE(ProduceKeywordPage(false, QString(10000, QLatin1Char('X')), good));
    EXPECT_FALSE(ProduceKeywordList(own)); // no KEYWORDS at all
    EXPECT_FALSE(ProduceKeywordPage(true, QStringLiteral("CLS"), own));
    // The resource exists here but holds no record before its first "F", and the "0" after the
    // trailer does not count. An empty list is reported like missing data and does not clear the
    // clipboard.
    EXPECT_FALSE(ProduceKeywordList(With("F\r\nF\r\nF\r\nF\r\nF\r\n0\r\n")));
    // One box for each of the five failures, in the order of the calls. An unknown name is quoted
    // as it was typed, in small letters; the three cases without usable data share one message.
    EXPECT_EQ(boxes.Texts(), (QStringList{"Keyword not found : 2d_line", "Keyword not found : " + QString(10000, 'X'),
                                          "Impossible to use KEYWORDS", "Impossible to use KEYWORDS",
                                          "Impossible to use KEYWORDS"}));
    EXPECT_EQ(Read(clip), QByteArray("before"));
}
