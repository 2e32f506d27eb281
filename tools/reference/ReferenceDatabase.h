// The keyword help database written from the data: the records sorted by
// name, each of the 19 tagged sections, the generated fields filled from
// the interpreter's tables; five "F" lines, the record count, the date.
#pragma once
#include "ReferenceSource.h"
#include <QByteArray>
#include <QMap>

namespace ref {

// The lines of the database. Records whose names no table knows are left
// out (the check names them). Problems of the data go to problems.
QStringList DatabaseLines(const Source& source, QStringList& problems);

// The lines in Windows-1252, CR LF after each. A character the code page
// lacks, a value line that is a tag or "F": a problem naming the record,
// and an empty result.
QByteArray EncodeDatabase(const QStringList& lines, QStringList& problems);

// A record of a written database: its sections by tag.
using DatabaseRecord = QMap<QChar, QStringList>;
// The records of database lines, up to the first "F" line.
QList<DatabaseRecord> DatabaseRecords(const QStringList& lines);

// Upper case for the summaries in capitals, every letter, accents kept; the
// character references (&lt; ...) stay as they are.
QString Capitals(const QString& text);
// The text a reader sees: &lt; &gt; &amp; &quot; as their characters.
QString PlainText(const QString& text);
// True when the text has a "<", ">" or an "&" that starts no reference.
bool HasBareMarkup(const QString& text);

// The tags of a record in their order.
inline constexpr char kTags[] = "012BaC3D4E5G6H7I8J9";

} // namespace ref
