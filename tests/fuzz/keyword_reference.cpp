// The builder's keyword reference database as -L and -K read it: the bytes
// are the "KEYWORDS" resource. What reads as a database gives the list of
// -L and, for each record, the page of -K in both languages; the jobs
// themselves then run on a container holding the bytes, with the clipboard
// in a file. Properties: every listed name finds its record; each page is
// whole, titled with its record's name, and shows no line from outside its
// record; a record in the database's own format shows every line of the
// sections of its language; the clipboard gets the text of the list and of
// the page, line for line.
#include "support/FuzzSupport.h"

#include "builder/KeywordReference.h"
#include "platform/ResourceReader.h"
#include "platform/ResourceUpdater.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>

namespace {

// At most this many records rendered per input: the lookup of a record is
// linear, so every record of a large input would cost its square.
constexpr int kPages = 24;

const QString Tag0 = QStringLiteral("0");
const QString TagF = QStringLiteral("F");
// The tags of a record after its "0" and name lines, in their order.
const char kTags[] = "12BaC3D4E5G6H7I8J9";
// The sections a page shows, by language: type, description, parameters,
// use, errors, example, see also.
const char kEnglish[] = "DEGHIJ9";
const char kFrench[] = "3456789";

QString Title(const QString& name)
{
    return QStringLiteral("<p align=\"center\"><b><font color=\"#990000\" size=\"6\">TOLVANE : ") + name +
           QStringLiteral("</font></b></p>");
}

bool IsTag(const QString& l)
{
    if (l.size() != 1 || l[0].unicode() == 0 || l[0].unicode() > 0x7f)
        return false;
    return l == Tag0 || std::strchr(kTags, char(l[0].unicode()));
}

// The lines of the page format itself: those of a page of a record whose
// every value line is "\x01".
QSet<QString> Markup()
{
    QStringList lines = {Tag0, QStringLiteral("\x01")};
    for (const char* t = kTags; *t; ++t)
        lines << QString(QLatin1Char(*t)) << QStringLiteral("\x01");
    KeywordReference r;
    r.KeywordLines = lines;
    QSet<QString> markup;
    for (bool english : {true, false}) {
        r.PageInEnglish = english;
        for (const QString& l : r.BuildKeywordHtmlPage(1))
            markup.insert(l);
    }
    markup.remove(QStringLiteral("\x01"));
    markup.remove(Title(QStringLiteral("\x01")));
    markup.insert(QString());
    return markup;
}

// The value lines of each section of a record whose tag lines are exactly
// those of the format, in order; empty when the record is not so.
QHash<char, QStringList> WellFormed(const QStringList& record)
{
    QHash<char, QStringList> sections;
    const char* t = kTags;
    char current = 0;
    for (qsizetype i = 1; i < record.size(); ++i) {
        if (IsTag(record[i])) {
            if (*t == 0 || record[i][0].toLatin1() != *t)
                return {};
            current = *t++;
            sections[current];
        } else if (current) {
            sections[current] << record[i];
        } else {
            return {};
        }
    }
    return *t == 0 ? sections : QHash<char, QStringList>();
}

// True when needles appear in haystack in order (not necessarily together).
bool InOrder(const QStringList& needles, const QStringList& haystack)
{
    qsizetype j = 0;
    for (const QString& n : needles) {
        while (j < haystack.size() && haystack[j] != n)
            ++j;
        if (j++ >= haystack.size())
            return false;
    }
    return true;
}

QString ClipboardFile()
{
    return fuzz::Path("clipboard.txt");
}

// The clipboard's bytes (UTF-8).
QByteArray ReadClipboard()
{
    QFile f(ClipboardFile());
    fuzz::Check(f.open(QIODevice::ReadOnly), "the job put nothing on the clipboard");
    return f.readAll();
}

// The -L and -K jobs on a container that holds the bytes as the builder
// carries them; their clipboard must be the text of list and page.
void RunJobs(const QByteArray& bytes, const QStringList& list, const QString& name, const QStringList& frenchPage)
{
    const QString path = fuzz::Path("stampel");
    fuzz::WriteFile(path, "image");
    plat::ResourceUpdater u;
    fuzz::Check(u.Begin(path) && u.Update(QStringLiteral("#10"), QStringLiteral("KEYWORDS"), 1036, bytes) && u.End(),
                "cannot write the container");
    const plat::ResourceReader own = plat::ResourceReader::FromFile(path);
    QFile::remove(ClipboardFile());
    fuzz::Check(ProduceKeywordList(own), "-L failed on a database with records");
    fuzz::Check(ReadClipboard() == ClipboardText(list).toUtf8(), "-L put another text on the clipboard");
    fuzz::Check(ProduceKeywordPage(true, name, own), "-K failed on a record's name");
    fuzz::Check(ReadClipboard() == ClipboardText(frenchPage).toUtf8(), "-K put another page on the clipboard");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    qputenv("TOLVANE_CLIPBOARD", ("file:" + ClipboardFile()).toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QSet<QString> markup = Markup();
    const QByteArray bytes = fuzz::Bytes(data, size);
    KeywordReference db = KeywordReference::FromBytes(bytes);
    const QStringList& lines = db.KeywordLines;
    for (const QString& l : lines)
        fuzz::Check(!l.contains(u'\r') && !l.contains(u'\n'), "a line holds a line break");

    // The records: each "0" line with a line after it, its name; the
    // ordinals count every "0" line. The list holds the names of the records
    // before the first "F" line that is not itself a name.
    struct Record {
        qsizetype name;
        int ordinal;
    };
    QList<Record> records;
    int zeros = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i] == Tag0 && (++zeros, i + 1 < lines.size()))
            records.append({i + 1, zeros});
    QStringList listed;
    for (qsizetype i = 0; i < lines.size() && lines[i] != TagF; ++i)
        if (lines[i] == Tag0 && i + 1 < lines.size())
            listed << lines[++i];
    const QStringList list = db.KeywordList();
    QStringList sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::sort(listed.begin(), listed.end());
    fuzz::Check(sorted == listed, "the list does not hold the names of the records");

    fuzz::Check(db.BuildKeywordHtmlPage(0).isEmpty() && db.BuildKeywordHtmlPage(-1).isEmpty() &&
                    db.BuildKeywordHtmlPage(zeros + 1).isEmpty(),
                "a page for no record");

    QStringList frenchPage;
    for (qsizetype r = 0; r < records.size() && r < kPages; ++r) {
        const qsizetype k = records[r].name;
        const int ordinal = records[r].ordinal;
        qsizetype end = k + 1;
        while (end < lines.size() && lines[end] != Tag0 && lines[end] != TagF)
            ++end;
        const QStringList record = lines.mid(k, end - k);
        const QSet<QString> own(record.begin(), record.end());
        const int found = db.FindKeywordRecord(lines[k]);
        fuzz::Check(found >= 1 && found <= ordinal, "a record's name does not find a record");
        const QHash<char, QStringList> sections = WellFormed(record);
        for (bool english : {true, false}) {
            db.PageInEnglish = english;
            const QStringList page = db.BuildKeywordHtmlPage(ordinal);
            fuzz::Check(page.size() > 7 && page.first() == QStringLiteral("<html>") &&
                            page.last() == QStringLiteral("</html>"),
                        "a page is not whole");
            fuzz::Check(page[6] == Title(lines[k]), "a page is not titled with its record's name");
            for (qsizetype i = 0; i < page.size(); ++i)
                fuzz::Check(i == 6 || markup.contains(page[i]) || own.contains(page[i]),
                            "a page shows a line from outside its record");
            if (!sections.isEmpty()) {
                QStringList shown;
                for (const char* t = english ? kEnglish : kFrench; *t; ++t)
                    shown << sections[*t];
                fuzz::Check(InOrder(shown, page), "a well-formed record's page leaves out a line");
            }
            if (!english && r == 0)
                frenchPage = page;
        }
    }
    // The first record's name finds that record: -K shows its page.
    if (!records.isEmpty())
        RunJobs(bytes, list, lines[records[0].name], frenchPage);
    return 0;
}
