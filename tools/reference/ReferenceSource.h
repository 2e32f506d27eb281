// The hand-written data of the keyword reference (src/builder/reference/,
// format in its README.md): records of texts in English and French, shared
// phrases and error conditions, the date of the data and the names whose
// texts are still to be written.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace ref {

// Text in both languages.
struct Bilingual {
    QStringList en;
    QStringList fr;
};

// One error a record names: its number, of the run-time table or of the
// structural one, and its condition.
struct ErrorCase {
    bool structural = false;
    int number = 0;
    QString en;
    QString fr;
    bool sharedCondition = false; // the condition comes from a "cond" line
};

struct SourceRecord {
    QString name;
    QString where;                 // "file:line" of its "==" line
    QString family;                // functions: the family of the file
    QString syntax;
    std::optional<int> count;      // "count" line
    QString summaryEn, summaryFr;
    Bilingual description, parameters, use;
    QList<ErrorCase> errors;
    bool noErrors = false;         // "err -"
    bool noParameters = false;     // "par -"
    QStringList example, exampleFr;
    QStringList seeAlso;           // empty with noSeeAlso for "see -"
    bool noSeeAlso = false;
};

struct Source {
    QList<SourceRecord> records;
    QMap<QString, QPair<QString, QString>> phrases;   // key: English, French
    QMap<QString, QPair<QString, QString>> conditions; // "29", "S5": English, French
    QString date;                                      // day/month/year
    QStringList pending;                               // names without texts yet
    QStringList problems;                              // "file:line: what"
};

// Reads the data of one file (its name for the problems).
void ReadSourceText(const QString& fileName, const QString& text, Source& out);
// Replaces the "@KEY" lines of the records by their phrases (a problem for
// an unknown key). ReadSourceFolder does it after reading every file.
void ResolvePhrases(Source& s);
// Reads every .txt file of folder, in the order of their names.
Source ReadSourceFolder(const QString& folder);

} // namespace ref
