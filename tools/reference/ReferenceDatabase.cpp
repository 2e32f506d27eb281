/*
 * Turns the source records into the lines of the help database and then into Windows-1252 bytes,
 * and can sort such lines back into sections. DatabaseLines picks and orders the records,
 * appendRecord writes each one as tagged sections, and EncodeDatabase converts the finished lines;
 * problems go to the caller's list on the way. A tag is a line of one character with no other
 * mark, so a value line must not look like one. The writer reports such values, and
 * DatabaseRecords depends on there being none.
 */
#include "ReferenceDatabase.h"

#include "ReferenceTables.h"
#include "platform/Encoding.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>

namespace ref {

namespace {

// Just these four, in small letters and with the semicolon, count as references; HasBareMarkup
// reports the "&" of any other. PlainText has its own list of the same four, to be changed
// together with this one.
const QRegularExpression& reference()
{
    static const QRegularExpression r(QStringLiteral("&(lt|gt|amp|quot);"));
    return r;
}

// Gives "(N) text: condition", with a blank before the colon in French and no "S" before a
// structural number. A shared condition is found by its key, "S12" or "12"; if none is defined,
// the case's own text stays.
QString errorLine(const ErrorCase& e, const Source& s, bool french)
{
    const QString number = QLatin1Char('(') + QString::number(e.number) + QStringLiteral(") ");
    QString condition = french ? e.fr : e.en;
    if (e.sharedCondition) {
        const auto it = s.conditions.constFind((e.structural ? QStringLiteral("S") : QString()) +
                                               QString::number(e.number));
        if (it != s.conditions.cend())
            condition = french ? it->second : it->first;
    }
    return number + ErrorText(e.structural, e.number, french) + (french ? QStringLiteral(" : ") : QStringLiteral(": ")) +
           condition;
}

QStringList orDash(const QStringList& lines)
{
    return lines.isEmpty() ? QStringList{QStringLiteral("-")} : lines;
}

// A character the code page lacks does not survive the round trip. CR and LF do, but would break
// one value into two lines, so they are refused separately.
bool encodable(const QString& line)
{
    return rtl::DecodeAnsi(rtl::EncodeAnsi(line)) == line && !line.contains(QLatin1Char('\r')) &&
           !line.contains(QLatin1Char('\n'));
}

bool isTag(const QString& line)
{
    // "F" ends the records and is not in kTags, hence the separate test. Case counts: "a" is a
    // tag, "A" is not.
    return line == QLatin1String("F") || (line.size() == 1 && QLatin1String(kTags).contains(line[0]));
}

void appendRecord(QStringList& out, const SourceRecord& r, const DocumentedName& d, const Source& s,
                  QStringList& problems)
{
    QString groupEn = d.groupEn, groupFr = d.groupFr;
    if (d.kind == NameKind::Function)
        if (const FamilyName* f = FindFamily(r.family)) {
            groupEn = QString::fromUtf8(f->en);
            groupFr = QString::fromUtf8(f->fr);
        }
    // The table's count wins; a negative one means it has none, and the record's count line is
    // used, or 0 without one.
    const int count = d.count >= 0 ? d.count : r.count.value_or(0);
    QStringList errorsEn, errorsFr;
    for (const ErrorCase& e : r.errors) {
        errorsEn << errorLine(e, s, false);
        errorsFr << errorLine(e, s, true);
    }
    auto section = [&](char tag, const QStringList& lines) {
        out << QString(QLatin1Char(tag));
        for (const QString& l : orDash(lines)) {
            if (isTag(l))
                problems << r.name + QStringLiteral(": section %1: a value line is a tag (\"%2\")").arg(tag).arg(l);
            if (!encodable(l))
                problems << r.name + QStringLiteral(": a character Windows-1252 lacks in \"%1\"").arg(l);
            out << l;
        }
    };
    // The calls follow the order of kTags, and from the summaries to the examples each French
    // section stands directly before its English one. An empty list is written as "-", so each tag
    // has at least one line under it.
    section('0', {r.name});
    section('1', {r.syntax});
    section('2', {Capitals(r.summaryFr)});
    section('B', {Capitals(r.summaryEn)});
    section('a', {r.summaryFr});
    section('C', {r.summaryEn});
    section('3', {TypeLine(d.kind, true), QStringLiteral("Paramètres: %1").arg(count),
                  QStringLiteral("Groupe: ") + groupFr});
    section('D', {TypeLine(d.kind, false), QStringLiteral("Parameters: %1").arg(count),
                  QStringLiteral("Group: ") + groupEn});
    section('4', r.description.fr);
    section('E', r.description.en);
    section('5', QStringList{r.syntax} + orDash(r.parameters.fr));
    section('G', QStringList{r.syntax} + orDash(r.parameters.en));
    section('6', r.use.fr);
    section('H', r.use.en);
    section('7', errorsFr);
    section('I', errorsEn);
    section('8', r.exampleFr.isEmpty() ? r.example : r.exampleFr);
    section('J', r.example);
    section('9', r.seeAlso);
}

} // namespace

QStringList DatabaseLines(const Source& source, QStringList& problems)
{
    QHash<QString, const DocumentedName*> byName;
    for (const DocumentedName& d : DocumentedNames())
        byName.insert(d.name, &d);
    QList<const SourceRecord*> records;
    QSet<QString> seen;
    for (const SourceRecord& r : source.records) {
        // Of several records with one name the first is kept, so the count written at the end is
        // that of the records written.
        if (!byName.contains(r.name) || seen.contains(r.name))
            continue; // the check names them
        seen.insert(r.name);
        records << &r;
    }
    std::sort(records.begin(), records.end(),
              [](const SourceRecord* a, const SourceRecord* b) { return a->name < b->name; });
    QStringList out;
    for (const SourceRecord* r : records)
        appendRecord(out, *r, *byName.value(r->name), source, problems);
    for (int i = 0; i < 5; ++i)
        out << QStringLiteral("F");
    out << QString::number(records.size());
    if (source.date.isEmpty())
        problems << QStringLiteral("the data have no date line");
    out << source.date;
    return out;
}

QByteArray EncodeDatabase(const QStringList& lines, QStringList& problems)
{
    QByteArray bytes;
    bool failed = false;
    // The loop goes on after a failure so that each bad line is named, though one is enough to
    // empty the result.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray b = rtl::EncodeAnsi(lines[i]);
        if (!encodable(lines[i])) {
            problems << QStringLiteral("line %1: a character Windows-1252 lacks in \"%2\"").arg(i + 1).arg(lines[i]);
            failed = true;
        }
        bytes += b + "\r\n";
    }
    return failed ? QByteArray() : bytes;
}

QList<DatabaseRecord> DatabaseRecords(const QStringList& lines)
{
    static const QString tags = QString::fromLatin1(kTags);
    QList<DatabaseRecord> out;
    QChar current;
    for (const QString& l : lines) {
        // Stopping here keeps the count and the date out of the last record; a count such as 7
        // would otherwise be read as a tag.
        if (l == QLatin1String("F"))
            break;
        if (l.size() == 1 && tags.contains(l[0])) {
            current = l[0];
            if (current == QLatin1Char('0'))
                out.append(DatabaseRecord());
            if (!out.isEmpty())
                out.last()[current];
            continue;
        }
        if (!out.isEmpty())
            out.last()[current] << l;
    }
    return out;
}

QString Capitals(const QString& text)
{
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = reference().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text between references is raised and the reference copied: "a &lt; b" gives "A &lt;
        // B". Raising it all would give "&LT;", which is no reference here.
        out += text.mid(from, m.capturedStart() - from).toUpper() + m.captured();
        from = m.capturedEnd();
    }
    return out + text.mid(from).toUpper();
}

QString PlainText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // This must come last: "&amp;lt;" stands for the text "&lt;", and replacing "&amp;" first
    // would turn it into "<".
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

bool HasBareMarkup(const QString& text)
{
    QString t = text;
    t.remove(reference());
    return t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('>')) || t.contains(QLatin1Char('&'));
}

} // namespace ref
