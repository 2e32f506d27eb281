/*
 * Reads the text files of the reference into one Source and notes problems with file and line
 * instead of stopping. ReadSourceFolder hands each file to ReadSourceText, whose Reader sorts the
 * lines by their first word and keeps the open record and the current family between them. Phrases
 * are just stored while reading. ResolvePhrases puts their texts in place once all files are read,
 * so a phrase may be defined after its use; a caller of ReadSourceText alone has to call it too.
 */
#include "ReferenceSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace ref {

namespace {

// Serves one file: the open record and the family end with it, while the results are added to the
// shared Source.
class Reader {
public:
    Reader(const QString& file, Source& out) : file(file), out(out) {}

    void Line(int number, const QString& raw)
    {
        here = number;
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            return;
        // Only the first blank separates, and the value is not trimmed here, so an example line
        // keeps its indentation: "ex   CLS" gives the value "  CLS".
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString key = blank < 0 ? line : line.left(blank);
        const QString value = blank < 0 ? QString() : line.mid(blank + 1);
        if (key == QLatin1String("==")) {
            startRecord(value.trimmed());
            return;
        }
        // File lines are tried first and so are also recognised inside a record. A family line and
        // a well-formed phrase or cond line close the open record; date and pending leave it open.
        if (fileLine(key, value))
            return;
        if (!record) {
            problem(QStringLiteral("\"%1\" outside a record").arg(key));
            return;
        }
        recordLine(key, value);
    }

private:
    QString where() const { return file + QLatin1Char(':') + QString::number(here); }
    void problem(const QString& what) { out.problems << where() + QStringLiteral(": ") + what; }

    // "EN | FR" split once at " | ".
    bool pair(const QString& value, QString& en, QString& fr)
    {
        const qsizetype bar = value.indexOf(QLatin1String(" | "));
        if (bar < 0) {
            problem(QStringLiteral("\"English | French\" expected"));
            return false;
        }
        en = value.left(bar).trimmed();
        fr = value.mid(bar + 3).trimmed();
        return true;
    }

    void startRecord(const QString& name)
    {
        if (name.isEmpty())
            problem(QStringLiteral("a record without a name"));
        out.records.append(SourceRecord());
        // Appending may move the records in memory, so the pointer is taken again after each
        // append. Adding to out.records anywhere else while a record is open could leave it
        // dangling.
        record = &out.records.last();
        record->name = name;
        record->where = where();
        record->family = family;
    }

    bool fileLine(const QString& key, const QString& value)
    {
        if (key == QLatin1String("date")) {
            // Checks the form, not the calendar: "99/99/9999" passes, a trailing blank does not.
            // The value is kept either way, and a later date line replaces an earlier one.
            if (!QRegularExpression(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$")).match(value).hasMatch())
                problem(QStringLiteral("date as day/month/year expected"));
            out.date = value;
        } else if (key == QLatin1String("pending")) {
            out.pending << value.trimmed();
        } else if (key == QLatin1String("family")) {
            family = value.trimmed();
            record = nullptr;
        } else if (key == QLatin1String("phrase") || key == QLatin1String("cond")) {
            // The first bar ends the name and pair() splits the rest: "cond S5 | too long | trop
            // long" stores the two texts under "S5", the key that errors with a shared condition
            // look up.
            const qsizetype bar = value.indexOf(QLatin1String(" | "));
            QString en, fr;
            if (bar < 0 || !pair(value.mid(bar + 3), en, fr))
                return true;
            auto& map = key == QLatin1String("phrase") ? out.phrases : out.conditions;
            const QString name = value.left(bar).trimmed();
            if (map.contains(name))
                problem(QStringLiteral("\"%1\" defined twice").arg(name));
            map.insert(name, {en, fr});
            record = nullptr;
        } else {
            return false;
        }
        return true;
    }

    void single(QString& field, const QString& value, const char* key)
    {
        // A repeated line is reported, yet its value replaces the first.
        if (!field.isEmpty())
            problem(QStringLiteral("a second \"%1\" line").arg(QLatin1String(key)));
        field = value;
    }

    void error(const QString& value)
    {
        if (value.trimmed() == QLatin1String("-")) {
            record->noErrors = true;
            return;
        }
        // "S12 | a | b" gives "S", "12" and "a | b", which pair() then splits. For "12" alone the
        // third group is empty, which marks the condition as shared.
        static const QRegularExpression number(QStringLiteral("^(S?)(\\d+)(?: \\| (.*))?$"));
        const QRegularExpressionMatch m = number.match(value.trimmed());
        if (!m.hasMatch()) {
            problem(QStringLiteral("\"err N\", \"err N | English | French\" or \"err -\" expected"));
            return;
        }
        ErrorCase e;
        e.structural = !m.captured(1).isEmpty();
        e.number = m.captured(2).toInt();
        if (m.captured(3).isEmpty())
            e.sharedCondition = true;
        else if (!pair(m.captured(3), e.en, e.fr))
            return;
        record->errors.append(e);
    }

    void recordLine(const QString& key, const QString& value)
    {
        SourceRecord& r = *record;
        if (key == QLatin1String("syntax"))
            single(r.syntax, value, "syntax");
        else if (key == QLatin1String("count")) {
            bool ok = false;
            const int n = value.toInt(&ok);
            if (!ok || n < 0)
                problem(QStringLiteral("a count of parameters expected"));
            // Set even after a bad value, so the check does not also complain that the count line
            // is missing.
            r.count = n;
        } else if (key == QLatin1String("sum")) {
            QString en, fr;
            if (pair(value, en, fr)) {
                single(r.summaryEn, en, "sum");
                r.summaryFr = fr;
            }
        } else if (key == QLatin1String("par") && value.trimmed() == QLatin1String("-"))
            r.noParameters = true;
        else if (Bilingual* b = texts(key.section(QLatin1Char('.'), -1))) {
            // In "en.desc" the last part chooses the list and the first the language. A key
            // without a language must bring an @phrase; it goes into both lists, and
            // ResolvePhrases later gives each its own text.
            const QString lang = key.contains(QLatin1Char('.')) ? key.section(QLatin1Char('.'), 0, 0) : QString();
            if (lang == QLatin1String("en"))
                b->en << value;
            else if (lang == QLatin1String("fr"))
                b->fr << value;
            else if (lang.isEmpty() && value.startsWith(QLatin1Char('@'))) {
                b->en << value;
                b->fr << value;
            } else
                problem(QStringLiteral("\"%1\": en., fr. or a @phrase expected").arg(key));
        } else if (key == QLatin1String("err"))
            error(value);
        else if (key == QLatin1String("ex"))
            r.example << value;
        else if (key == QLatin1String("ex.fr"))
            r.exampleFr << value;
        else if (key == QLatin1String("see")) {
            if (value.trimmed() == QLatin1String("-"))
                r.noSeeAlso = true;
            else
                r.seeAlso << value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        } else
            problem(QStringLiteral("unknown line \"%1\"").arg(key));
    }

    // Needs an open record, which Line() makes sure of. Null means the key is not a text key, and
    // recordLine goes on to its other keys.
    Bilingual* texts(const QString& what)
    {
        if (what == QLatin1String("desc"))
            return &record->description;
        if (what == QLatin1String("par"))
            return &record->parameters;
        if (what == QLatin1String("use"))
            return &record->use;
        return nullptr;
    }

    QString file;
    Source& out;
    int here = 0;
    SourceRecord* record = nullptr;
    // Copied into each record that starts after the family line, until the next such line or the
    // end of the file.
    QString family;
};

} // namespace

void ResolvePhrases(Source& s)
{
    for (SourceRecord& r : s.records)
        for (Bilingual* b : {&r.description, &r.parameters, &r.use})
            for (int lang = 0; lang < 2; ++lang)
                for (QString& line : lang == 0 ? b->en : b->fr) {
                    if (!line.startsWith(QLatin1Char('@')))
                        continue;
                    // The whole rest of the line is the name, so a trailing blank makes it
                    // unknown, as names are stored trimmed. An unknown phrase leaves its "@" line
                    // in place, and a phrase's text is not resolved again.
                    const auto it = s.phrases.constFind(line.mid(1));
                    if (it == s.phrases.cend()) {
                        s.problems << r.where + QStringLiteral(": ") + r.name +
                                          QStringLiteral(": unknown phrase \"%1\"").arg(line);
                        continue;
                    }
                    line = lang == 0 ? it->first : it->second;
                }
}

void ReadSourceText(const QString& fileName, const QString& text, Source& out)
{
    Reader reader(fileName, out);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        reader.Line(i + 1, lines[i]);
}

Source ReadSourceFolder(const QString& folder)
{
    Source s;
    const QDir dir(folder);
    // Sorted by name, so the order of the records, and which of two dates or equal phrases comes
    // last and wins, does not depend on the file system.
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        s.problems << folder + QStringLiteral(": no data files");
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            s.problems << f.fileName() + QStringLiteral(": cannot be read");
            continue;
        }
        const QByteArray bytes = f.readAll();
        QString text = QString::fromUtf8(bytes);
        // Decoding replaces invalid bytes, so encoding the text again no longer gives the same
        // bytes. The file is still read, to find its other problems.
        if (text.toUtf8() != bytes)
            s.problems << name + QStringLiteral(": not UTF-8");
        ReadSourceText(name, text, s);
    }
    ResolvePhrases(s);
    return s;
}

} // namespace ref
