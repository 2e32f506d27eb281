/*
 * Compares the parsed data with the interpreter's tables and gathers what is wrong as lines of
 * text, going on after each problem. CheckSource runs a Checker once: it takes over the reader's
 * problems, matches names in both directions, then goes through the records whose names a table
 * knows. Last it builds and encodes the database just for the problems this reports. The name
 * matching must come before the record checks, since it fills the lookup and the sets that they
 * read.
 */
#include "ReferenceCheck.h"

#include "ReferenceDatabase.h"
#include "ReferenceTables.h"

#include <QHash>
#include <QSet>

namespace ref {

namespace {

// Counts one part plus the commas at depth 0: "A,F(B,C),D" gives 3, as the comma inside the
// brackets is met at depth 1. Blank text gives 0, so empty brackets mean no arguments. Both kinds
// of bracket share one depth.
int countTopLevel(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    int depth = 0, n = 1;
    for (QChar c : text) {
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            ++n;
    }
    return n;
}

class Checker {
public:
    explicit Checker(const Source& s) : s(s) {}

    QStringList Run()
    {
        out = s.problems;
        names();
        for (const SourceRecord& r : s.records)
            if (known.contains(r.name))
                record(r, *known.value(r.name));
        // These two calls are made for their problems, and the encoded bytes are dropped. A
        // character outside the code page is named twice, with its record by the first call and
        // with its line number by the second.
        QStringList lines = DatabaseLines(s, out);
        EncodeDatabase(lines, out);
        return out;
    }

private:
    void problem(const SourceRecord& r, const QString& what) { out << r.name + QStringLiteral(": ") + what; }

    void names()
    {
        // The pointers are used long after this loop, so the elements DocumentedNames() hands out
        // must outlive the checker.
        for (const DocumentedName& d : DocumentedNames())
            known.insert(d.name, &d);
        QHash<QString, int> records;
        for (const SourceRecord& r : s.records) {
            ++records[r.name];
            if (!known.contains(r.name))
                out << r.name + QStringLiteral(": no table knows this name (") + r.where + QLatin1Char(')');
        }
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            if (it.value() > 1)
                out << it.key() + QStringLiteral(": %1 records").arg(it.value());
        const QSet<QString> pending(s.pending.cbegin(), s.pending.cend());
        for (const QString& p : s.pending) {
            if (!known.contains(p))
                out << p + QStringLiteral(": pending, but no table knows this name");
            if (records.contains(p))
                out << p + QStringLiteral(": pending, but it has its record");
        }
        for (const DocumentedName& d : DocumentedNames())
            if (!records.contains(d.name) && !pending.contains(d.name))
                out << d.name + QStringLiteral(": no record");
        written = QSet<QString>(records.keyBegin(), records.keyEnd());
        pendingNames = pending;
    }

    void bilingual(const SourceRecord& r, const Bilingual& b, const char* what, bool noneAllowed)
    {
        const QString w = QLatin1String(what);
        if (b.en.isEmpty() && !noneAllowed)
            problem(r, w + QStringLiteral(" missing in English"));
        if (b.fr.isEmpty() && !noneAllowed)
            problem(r, w + QStringLiteral(" missing in French"));
        // Compared only when both languages have lines, so a missing language is not reported a
        // second time as a difference in length.
        if (!b.en.isEmpty() && !b.fr.isEmpty() && b.en.size() != b.fr.size())
            problem(r, w + QStringLiteral(": %1 lines in English, %2 in French").arg(b.en.size()).arg(b.fr.size()));
        for (const QStringList* lines : {&b.en, &b.fr})
            for (const QString& l : *lines) {
                // A key without a value, such as "en.use" alone, arrives here as an empty line.
                if (l.trimmed().isEmpty())
                    problem(r, w + QStringLiteral(": an empty line"));
                markup(r, l);
            }
    }

    void markup(const SourceRecord& r, const QString& text)
    {
        if (HasBareMarkup(text))
            problem(r, QStringLiteral("a bare \"<\", \">\" or \"&\" (write &lt; &gt; &amp;): ") + text);
    }

    void record(const SourceRecord& r, const DocumentedName& d)
    {
        if (r.summaryEn.isEmpty() || r.summaryFr.isEmpty())
            problem(r, QStringLiteral("summary missing in a language"));
        markup(r, r.summaryEn);
        markup(r, r.summaryFr);
        // The test looks at the first two characters: "Shows" is reported, while "INPUT" passes
        // and so does "A line", whose second character is a blank.
        for (const QString* t : {&r.summaryEn, &r.summaryFr})
            // A keyword may open it ("INPUT shows ..."), a capital word may not.
            if (t->size() > 1 && t->at(0).isUpper() && t->at(1).isLower())
                problem(r, QStringLiteral("a summary in small letters expected: ") + *t);
        bilingual(r, r.description, "description", false);
        // Testing the English is enough: bilingual() has already reported a French description of
        // another length.
        if (r.description.en.size() > 4)
            problem(r, QStringLiteral("a description of more than four lines"));
        if (r.noParameters && (!r.parameters.en.isEmpty() || !r.parameters.fr.isEmpty()))
            problem(r, QStringLiteral("\"par -\" and parameter lines"));
        bilingual(r, r.parameters, "parameters", r.noParameters);
        if (d.count == 0 && !r.noParameters && d.kind != NameKind::Command)
            problem(r, QStringLiteral("no parameters: \"par -\" expected"));
        bilingual(r, r.use, "use", false);
        syntax(r, d);
        errors(r);
        if (r.example.isEmpty())
            problem(r, QStringLiteral("no example"));
        for (const QString& l : r.example + r.exampleFr)
            markup(r, l);
        // An empty French example is allowed, because appendRecord then writes the common example
        // in the French section.
        if (!r.exampleFr.isEmpty() && r.exampleFr.size() != r.example.size())
            problem(r, QStringLiteral("the French example has another number of lines"));
        if (r.seeAlso.isEmpty() && !r.noSeeAlso)
            problem(r, QStringLiteral("no see-also line (\"see -\" for none)"));
        for (const QString& n : r.seeAlso) {
            // A name whose texts are still to come is known already.
            if (!written.contains(n) && !pendingNames.contains(n))
                problem(r, QStringLiteral("unknown see-also name: ") + n);
            // The record's own name passes the test above, being a written one, so it needs a test
            // of its own.
            if (n == r.name)
                problem(r, QStringLiteral("names itself in see-also"));
        }
        if (d.kind == NameKind::Function && !FindFamily(r.family))
            problem(r, QStringLiteral("a function outside a known family (\"family KEY\")"));
    }

    void syntax(const SourceRecord& r, const DocumentedName& d)
    {
        if (r.syntax.isEmpty()) {
            problem(r, QStringLiteral("no syntax line"));
            return;
        }
        markup(r, r.syntax);
        if (d.count >= 0 && r.count)
            problem(r, QStringLiteral("a count line where the table gives the count"));
        if (d.count < 0 && !r.count)
            problem(r, QStringLiteral("the table gives no count: a count line is needed"));
        const bool function = d.kind == NameKind::Function;
        // Dropping the last two characters lets a function name that ends in "()" match a syntax
        // with arguments in the brackets: "LEFT$()" becomes "LEFT$", which "LEFT$(T,N)" starts
        // with.
        const QString bare = function ? r.name.chopped(2) : r.name;
        if (!r.syntax.startsWith(bare)) {
            problem(r, QStringLiteral("the syntax does not start with the name"));
            return;
        }
        if (!d.fixedArguments)
            return;
        // The test above is a mere prefix test: "CLSX" for CLS gets past it, then counts as -1
        // here and is reported if the form has 0 parameters.
        const int n = SyntaxArgumentCount(r.name, r.syntax, function);
        if (n != d.count)
            problem(r, QStringLiteral("the syntax has %1 parameters, the %2 %3").arg(n).arg(
                           function ? QStringLiteral("rule") : QStringLiteral("form")).arg(d.count));
    }

    void errors(const SourceRecord& r)
    {
        if (r.errors.isEmpty() && !r.noErrors)
            problem(r, QStringLiteral("no errors (\"err -\" for none)"));
        if (!r.errors.isEmpty() && r.noErrors)
            problem(r, QStringLiteral("\"err -\" and errors"));
        for (const ErrorCase& e : r.errors) {
            // The same key as in the "cond" lines of the data: "S12" for structural error 12, "12"
            // for the plain one, so the two numberings do not collide.
            const QString id = (e.structural ? QStringLiteral("S") : QString()) + QString::number(e.number);
            if (ErrorText(e.structural, e.number, false).isEmpty())
                problem(r, QStringLiteral("no such error: ") + id);
            if (e.sharedCondition && !s.conditions.contains(id))
                problem(r, QStringLiteral("no shared condition for error ") + id);
            if (!e.sharedCondition && (e.en.isEmpty() || e.fr.isEmpty()))
                problem(r, QStringLiteral("error %1 without its condition in a language").arg(id));
            markup(r, e.en);
            markup(r, e.fr);
        }
    }

    const Source& s;
    QStringList out;
    QHash<QString, const DocumentedName*> known;
    QSet<QString> written;
    QSet<QString> pendingNames;
};

} // namespace

// Gives -1 for a syntax of the wrong shape, which keeps it apart from 0, no arguments.
int SyntaxArgumentCount(const QString& name, const QString& syntax, bool function)
{
    if (function) {
        // Cut from the first opening to the last closing bracket, so nested ones stay inside:
        // "F(A(1),B)" leaves "A(1),B", which has 2 arguments.
        const qsizetype open = syntax.indexOf(QLatin1Char('('));
        const qsizetype close = syntax.lastIndexOf(QLatin1Char(')'));
        return open < 0 || close < open ? -1 : countTopLevel(syntax.mid(open + 1, close - open - 1));
    }
    if (syntax == name)
        return 0;
    if (!syntax.startsWith(name + QLatin1Char(' ')))
        return -1;
    return countTopLevel(syntax.mid(name.size() + 1));
}

QStringList CheckSource(const Source& source)
{
    return Checker(source).Run();
}

} // namespace ref
