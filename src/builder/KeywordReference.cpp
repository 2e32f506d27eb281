/*
 * Turns the keyword database into a sorted name list or an HTML page and puts the result on the
 * clipboard. The resource is split into lines, and lines that consist of a tag alone mark where
 * records and sections begin. A keyword is first resolved to the ordinal of its record; the page
 * builder then finds that record again and reads its sections front to back through a
 * RecordReader. The Produce functions join these steps and show a message when one of them fails.
 */
#include "builder/KeywordReference.h"

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Encoding.h"
#include "platform/ResourceReader.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

const QString Tag0 = QStringLiteral("0");
const QString TagF = QStringLiteral("F");

// The sections of a record in their fixed order.
constexpr char kSectionOrder[] = "012BaC3D4E5G6H7I8J9";

// Gives the tag that ends a section: 'D' gives "4", while the last tag, '9', gives "0", the start
// of the next record. An unknown tag gives "0" too. The "- 1" keeps the string's terminating null
// out of the search.
QString following(char tag)
{
    const char* p = std::find(std::begin(kSectionOrder), std::end(kSectionOrder) - 1, tag);
    return p + 1 < std::end(kSectionOrder) - 1 ? QString(QLatin1Char(p[1])) : Tag0;
}

// The lines of one record, from its name line up to the next "0" line or
// the first "F" line (or the end of the lines): the seeks never leave it.
class RecordReader {
public:
    // Holds a reference to the lines, so they must outlive the reader; name is the index of the
    // name line, not of the "0" above it.
    RecordReader(const QStringList& lines, qsizetype name) : L(lines), pos(name)
    {
        end = name + 1;
        while (end < L.size() && L[end] != Tag0 && L[end] != TagF)
            ++end;
    }

    // Offsets count from the current position, which Section moves, so fixed offsets from the name
    // line hold just until the first section is read.
    QString LineAt(qsizetype offset) const
    {
        const qsizetype i = pos + offset;
        return i < end ? L[i] : QString();
    }

    // The section of tag: from the current position to the next line equal
    // to the tag, then its lines up to the tag of the section that follows
    // in the record order. A section the seek does not find is empty and
    // leaves the position where it was.
    QStringList Section(char tag)
    {
        // With the lines "D", "A", "B", "4", "C", Section('D') returns A and B and stops on "4".
        // The seek runs forward from there, so sections have to be asked for in record order; one
        // that lies behind the position is not found.
        const QString t = QString(QLatin1Char(tag));
        qsizetype i = pos;
        while (i < end && L[i] != t)
            ++i;
        if (i >= end)
            return {};
        const QString stop = following(tag);
        QStringList out;
        // If the following tag is missing, the section takes the rest of the record and later
        // sections come out empty.
        for (++i; i < end && L[i] != stop; ++i)
            out << L[i];
        // The position rests on the stop line itself, not after it, because the next call may be
        // looking for that very tag.
        pos = i;
        return out;
    }

private:
    const QStringList& L;
    qsizetype pos;
    qsizetype end;
};

// Index of the line after the ordinal-th "0" line, or -1.
qsizetype nameLine(const QStringList& lines, int ordinal)
{
    // Counts from 1. A "0" that is the very last line has no name after it and gives -1.
    int count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i] == Tag0 && ++count == ordinal)
            return i + 1 < lines.size() ? i + 1 : -1;
    return -1;
}

// The headings of the page, English then French.
struct Headings {
    const char* syntax;
    const char* use;
    const char* error;
    const char* example;
    const char* seeAlso;
    // The section tags of one language, listed in record order because the page reads them in that
    // order with a reader that does not go back.
    char type, description, parameters, useTag, errors, exampleTag;
};
const Headings English = {
    "<p><font size=\"4\"><b>SYNTAX : <font color=\"#FF0000\">",
    "<p><b><font size=\"4\">USE</font></b></p>",
    "<p><b><font size=\"4\">ERROR</font></b></p>",
    "<p><b><font size=\"4\">EXAMPLE</font></b></p>",
    "<p><b><font size=\"4\">SEE ALSO</font></b></p>",
    'D', 'E', 'G', 'H', 'I', 'J',
};
const Headings French = {
    "<p><font size=\"4\"><b>SYNTAXE : <font color=\"#FF0000\">",
    "<p><b><font size=\"4\">UTILISATION</font></b></p>",
    "<p><b><font size=\"4\">ERREUR</font></b></p>",
    "<p><b><font size=\"4\">EXEMPLE</font></b></p>",
    "<p><b><font size=\"4\">EN RAPPORT</font></b></p>",
    '3', '4', '5', '6', '7', '8',
};

// Adds three page lines per item: opening tag, text, closing tag. A start beyond the end adds
// nothing, so an empty list needs no check by the caller.
void items(QStringList& page, const QStringList& lines, const char* open, const char* close, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        page << QLatin1String(open) << lines[i] << QLatin1String(close);
}

// At least one "0" line with a name after it.
bool hasRecord(const QStringList& lines)
{
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == Tag0)
            return true;
    return false;
}

std::optional<KeywordReference> loadOwn(const plat::ResourceReader& own)
{
    const std::optional<QByteArray> bytes = own.Read(plat::ResourceId(10), QStringLiteral("KEYWORDS"));
    if (bytes) {
        // Data without a single named record is treated like a missing resource, so callers get
        // either a usable database or nullopt with the message already shown.
        KeywordReference r = KeywordReference::FromBytes(*bytes);
        if (hasRecord(r.KeywordLines))
            return r;
    }
    plat::ShowMessage(QStringLiteral("Impossible to use KEYWORDS"));
    return std::nullopt;
}

bool toClipboard(const QStringList& lines)
{
    if (plat::PutTextOnClipboard(ClipboardText(lines)))
        return true;
    plat::ShowMessage(QStringLiteral("Impossible to use the clipboard"));
    return false;
}

} // namespace

KeywordReference KeywordReference::FromBytes(const QByteArray& bytes)
{
    KeywordReference r;
    r.KeywordLines = rtl::SplitLines(rtl::DecodeWithBom(bytes));
    return r;
}

QStringList KeywordReference::KeywordList(const QLocale& locale) const
{
    QStringList names;
    for (qsizetype i = 0; i < KeywordLines.size() && KeywordLines[i] != TagF; ++i)
        if (KeywordLines[i] == Tag0 && i + 1 < KeywordLines.size())
            names << KeywordLines[++i];
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        // Names the collator holds equal, such as two differing just in case, still get a fixed
        // order.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int KeywordReference::FindKeywordRecord(const QString& name) const
{
    // Counts "0" lines the same way as nameLine, so the ordinal leads back to the same record.
    // Change both together.
    int count = 0;
    for (qsizetype i = 0; i < KeywordLines.size(); ++i)
        if (KeywordLines[i] == Tag0) {
            ++count;
            if (i + 1 < KeywordLines.size() && KeywordLines[i + 1] == name)
                return count;
        }
    return 0;
}

QStringList KeywordReference::BuildKeywordHtmlPage(int ordinal) const
{
    // Ordinal 0, which FindKeywordRecord returns for an unknown name, ends in the empty page as
    // well.
    const qsizetype k = ordinal > 0 ? nameLine(KeywordLines, ordinal) : -1;
    if (k < 0)
        return {};
    RecordReader r(KeywordLines, k);
    const Headings& h = PageInEnglish ? English : French;
    // The fixed offsets rely on the first sections holding one line each: 0 is the name, 1 the tag
    // "1", 2 its text, 3 the tag "2", 4 its text (French), 5 the tag "B", 6 its text (English).
    // They are read before the first Section call moves the position.
    QStringList page = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Untitled Document</title>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"#CCFFFF\">"),
        QStringLiteral("<p align=\"center\"><b><font color=\"#990000\" size=\"6\">TOLVANE : ") + r.LineAt(0) +
            QStringLiteral("</font></b></p>"),
        QStringLiteral("<hr>"),
        QStringLiteral("<p align=\"center\"><b><font size=\"5\">"),
        r.LineAt(2),
        QStringLiteral("</font></b></p>"),
        QStringLiteral("<p align=\"center\"><b><font size=\"4\">"),
        r.LineAt(PageInEnglish ? 6 : 4),
        QStringLiteral("</font></b></p>"),
        QStringLiteral("<div align=\"center\">"),
        QStringLiteral("<ul>"),
    };
    // The seek passes over the other language's sections: after '3' the French page stands on "D"
    // and moves on to "4".
    for (const QString& l : r.Section(h.type))
        page << QStringLiteral("<li>") << QStringLiteral("<div align=\"left\"><b><font size=\"3\">") << l
             << QStringLiteral("</font></b></div>") << QStringLiteral("</li>");
    page << QStringLiteral("</ul>") << QStringLiteral("</div>") << QStringLiteral("<hr>");

    page << QStringLiteral("<p><font size=\"4\"><b>ACTION</b></font></p>") << QStringLiteral("<blockquote>")
         << QStringLiteral("<blockquote>");
    items(page, r.Section(h.description), "<p>", "</p>");
    page << QStringLiteral("</blockquote>") << QStringLiteral("</blockquote>");

    // The first line completes the syntax heading and the rest become the list below it: of three
    // lines, one goes into the heading and two become items.
    const QStringList parameters = r.Section(h.parameters);
    page << QLatin1String(h.syntax) << (parameters.isEmpty() ? QString() : parameters.first())
         << QStringLiteral("</font></b></font></p>") << QStringLiteral("<ul>");
    items(page, parameters, "<li>", "</li>", 1);
    page << QStringLiteral("</ul>");

    page << QLatin1String(h.use) << QStringLiteral("<ul>");
    items(page, r.Section(h.useTag), "<li>", "</li>");
    page << QStringLiteral("</ul>");

    page << QLatin1String(h.error) << QStringLiteral("<ul>");
    items(page, r.Section(h.errors), "<li>", "</li>");
    page << QStringLiteral("</ul>");

    // The closing "</ul>" and "</blockquote>" after the example belong to
    // the page's format, although nothing they close is open.
    page << QLatin1String(h.example);
    items(page, r.Section(h.exampleTag), "<p>", "</p>");
    page << QStringLiteral("</ul>") << QStringLiteral("</blockquote>");

    page << QLatin1String(h.seeAlso);
    // Both languages share this section, so its tag is not part of Headings.
    items(page, r.Section('9'), "<p>", "</p>");
    page << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page;
}

QString ClipboardText(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

bool ProduceKeywordList(const plat::ResourceReader& own)
{
    const std::optional<KeywordReference> r = loadOwn(own);
    // A failed load stops here, so the clipboard is left alone.
    return r && toClipboard(r->KeywordList());
}

bool ProduceKeywordPage(bool french, const QString& keyword, const plat::ResourceReader& own)
{
    std::optional<KeywordReference> r = loadOwn(own);
    if (!r)
        return false;
    // Has to be set before the page is built, as it selects both the headings and the tags.
    r->PageInEnglish = !french;
    const int ordinal = r->FindKeywordRecord(keyword);
    // Checked here so that an unknown keyword gives a message instead of an empty text on the
    // clipboard.
    if (ordinal == 0) {
        plat::ShowMessage(QStringLiteral("Keyword not found : ") + keyword);
        return false;
    }
    return toClipboard(r->BuildKeywordHtmlPage(ordinal));
}
