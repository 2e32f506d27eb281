// The keyword reference of the builder's "KEYWORDS" resource (#10, French
// 1036): the bilingual database of every documented name, as lines. Its
// format (src/builder/reference/README.md): records of 19 tagged sections,
// then five "F" lines, the record count and the date of the data.
//
// -L puts the sorted list of the names on the clipboard, -K the HTML page of
// one name, in English or French. Every reader here stays within the lines
// it has: a damaged database renders what it holds.
#pragma once
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace plat { class ResourceReader; }

class KeywordReference {
public:
    // The database from the bytes of the resource: decoded by byte-order mark
    // (none: Windows-1252), split at CR LF, CR and LF alike, so the sub-lines
    // of a value are lines of their own.
    static KeywordReference FromBytes(const QByteArray& bytes);

    QStringList KeywordLines;
    bool PageInEnglish = true;

    // The names of the records, up to the first "F" line, in the order of the
    // locale (the user's), case-insensitive, ties by code unit.
    QStringList KeywordList(const QLocale& locale = QLocale::system()) const;
    // The 1-based ordinal of the first record whose name line equals name
    // (case counts); 0 when no record carries it.
    int FindKeywordRecord(const QString& name) const;
    // The page of the ordinal-th record in the language of PageInEnglish;
    // empty when there is no such record.
    QStringList BuildKeywordHtmlPage(int ordinal) const;
};

// Lines joined by CR LF, with a CR LF after the last one too.
QString ClipboardText(const QStringList& lines);

// -L. False (its message shown) when the job failed.
bool ProduceKeywordList(const plat::ResourceReader& own);
// -K: the page of keyword (compared as written), French or English.
bool ProduceKeywordPage(bool french, const QString& keyword, const plat::ResourceReader& own);
