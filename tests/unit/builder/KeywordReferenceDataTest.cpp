// The data of the keyword reference (src/builder/reference/) against the
// interpreter's tables: every name has its one record, every text is there
// in both languages, the written database reads back the same, each example
// passes the preparation passes; and the check itself on small data.
#include "BuilderFixture.h"
#include "builder/KeywordReference.h"
#include "support/FreshForm.h"
#include "platform/Encoding.h"

#include "ReferenceCheck.h"
#include "ReferenceDatabase.h"
#include "ReferenceTables.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

const ref::Source& Data()
{
    // The folder is read on the first call and kept for the whole run, so the tests share one
    // parsed source. It is const because a change made by one test would reach the others.
    static const ref::Source s = ref::ReadSourceFolder(QStringLiteral(TOLVANE_SOURCE_DIR "/src/builder/reference"));
    return s;
}

QStringList Lines()
{
    // Problems found while the lines are made are dropped here; the test that runs CheckSource on
    // the same data is the one that reports them.
    QStringList problems;
    return ref::DatabaseLines(Data(), problems);
}

// The problems of the check that name the record name.
QStringList ProblemsOf(const QString& text, const QString& name)
{
    // The record under test comes from t.txt, and p.txt supplies what it refers to: a date, the
    // shared condition of error 46 and the phrase "any". ResolvePhrases has to wait until both are
    // read, since the record uses @any before the phrase is defined. Problems starting with
    // another name are left out of the result.
    ref::Source s;
    ref::ReadSourceText(QStringLiteral("t.txt"), text, s);
    ref::ReadSourceText(QStringLiteral("p.txt"),
                        QStringLiteral("date 1/2/2026\ncond 46 | bad | mauvais\nphrase any | Anywhere. | Partout.\n"), s);
    ref::ResolvePhrases(s);
    QStringList out;
    for (const QString& p : ref::CheckSource(s))
        if (p.startsWith(name + QLatin1Char(':')) || p.startsWith(QLatin1String("t.txt")))
            out << p;
    return out;
}

// A record with no problems, from which the fault cases are made by replacing one piece of text.
// The pieces they look for must stay here word for word: a replace that finds nothing leaves the
// record sound, and the case then fails for lack of a problem.
const char* const GoodRecord =
    "== HIDE\n"
    "syntax HIDE N\n"
    "sum hides an object | cache un objet\n"
    "en.desc Hides it.\n"
    "fr.desc Le cache.\n"
    "par @any\n"
    "use @any\n"
    "err 46\n"
    "ex HIDE 0\n"
    "see -\n";

} // namespace

TEST(KeywordReferenceData, EveryNameHasItsRecordAndEveryTextIsSound)
{
    const QStringList problems = ref::CheckSource(Data());
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " problems:\n" << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(KeywordReferenceData, TheWrittenDatabaseReadsBackTheSame)
{
    const QStringList lines = Lines();
    QStringList problems;
    const QByteArray bytes = ref::EncodeDatabase(lines, problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // These three bytes are the UTF-8 byte order mark. The database is single-byte Windows text
    // and must start directly with its first tag.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const KeywordReference r = KeywordReference::FromBytes(bytes);
    ASSERT_EQ(r.KeywordLines, lines);

    const QList<ref::DatabaseRecord> records = ref::DatabaseRecords(lines);
    // The trailer starts at the first line that is exactly "F". That works only because the source
    // check refuses a value line that looks like a tag, so no text inside a record can be mistaken
    // for it.
    const qsizetype f = lines.indexOf(QStringLiteral("F"));
    ASSERT_GT(f, 0);
    EXPECT_EQ(lines.mid(f, 5), QStringList(5, QStringLiteral("F")));
    // Five "F" lines, the record count and the date make seven, and nothing may follow them. The
    // size is asserted before the last two lines are read by index.
    ASSERT_EQ(lines.size(), f + 7);
    EXPECT_EQ(lines[f + 5], QString::number(records.size()));
    EXPECT_EQ(lines[f + 6], Data().date);
    QStringList names;
    for (const ref::DatabaseRecord& rec : records) {
        // The 19 sections are the name, the syntax line and the see-also list, which both
        // languages share, and eight pairs with one French and one English section each.
        EXPECT_EQ(rec.keys().size(), 19) << rec.value(QLatin1Char('0')).value(0).toStdString();
        for (const QStringList& section : rec)
            EXPECT_FALSE(section.isEmpty()) << rec.value(QLatin1Char('0')).value(0).toStdString();
        names << rec.value(QLatin1Char('0')).value(0);
    }
    // The expected order is that of QString's own comparison, by character code, so it is the same
    // on every machine. The list shown to users is sorted by locale instead.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // Each record is found by its name and is the one that carries it.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(r.FindKeywordRecord(names[i]), i + 1) << names[i].toStdString();
    EXPECT_EQ(r.KeywordList().size(), names.size());
}

TEST(KeywordReferenceData, TheGeneratedFieldsComeFromTheTables)
{
    const QList<ref::DatabaseRecord> records = ref::DatabaseRecords(Lines());
    QHash<QString, ref::DatabaseRecord> byName;
    for (const ref::DatabaseRecord& rec : records)
        byName.insert(rec.value(QLatin1Char('0')).value(0), rec);
    struct Case {
        const char* name;
        QStringList english, french;
    } cases[] = {
        {"ARCHIVER_ADD", {"Type: Command", "Parameters: 2", "Group: Archives"},
         {"Type: Commande", "Paramètres: 2", "Groupe: Archives"}},
        {"ARCHIVER_ON", {"Type: Command", "Parameters: 0", "Group: Archives"},
         {"Type: Commande", "Paramètres: 0", "Groupe: Archives"}},
    };
    for (const Case& c : cases) {
        if (!byName.contains(QLatin1String(c.name)))
            continue; // its texts are still to come
        const ref::DatabaseRecord& rec = byName[QLatin1String(c.name)];
        EXPECT_EQ(rec.value(QLatin1Char('D')), c.english) << c.name;
        EXPECT_EQ(rec.value(QLatin1Char('3')), c.french) << c.name;
        // Section B is the summary of section C in capitals; the source gives only the
        // small-letter form.
        EXPECT_EQ(rec.value(QLatin1Char('B')).value(0), rec.value(QLatin1Char('C')).value(0).toUpper()) << c.name;
    }
    const ref::DatabaseRecord& add = byName[QStringLiteral("ARCHIVER_ADD")];
    // Only the fixed head of the error line, number and message, is compared: 36 characters here
    // and 34 in the French line below. The condition that follows it may be reworded without
    // touching this test.
    EXPECT_EQ(add.value(QLatin1Char('I')).value(0).left(36), QStringLiteral("(52) Not correct string expression: "));
    EXPECT_EQ(add.value(QLatin1Char('7')).value(0).left(34), QStringLiteral("(52) Expression string incorrecte "));
    EXPECT_EQ(add.value(QLatin1Char('G')).value(0), add.value(QLatin1Char('1')).value(0));
    // A plain toUpper would also turn "&lt;" into "&LT;". Capitals leaves the entity as it is and
    // still raises accented letters and the ligature.
    EXPECT_EQ(ref::Capitals(QStringLiteral("si a &lt; b, ça œuvre")), QStringLiteral("SI A &lt; B, ÇA ŒUVRE"));
}

class KeywordReferenceExamples : public FreshFormTest {};

TEST_F(KeywordReferenceExamples, PassThePreparationWithoutAStructuralError)
{
    int checked = 0;
    for (const ref::SourceRecord& r : Data().records) {
        // A record may have an example in one field and none in the other, so empty ones are
        // skipped and each filled one is prepared as a program of its own.
        for (const QStringList* example : {&r.example, &r.exampleFr}) {
            if (example->isEmpty())
                continue;
            QStringList lines;
            for (const QString& l : *example)
                lines << ref::PlainText(l);
            Source(lines);
            // Reports gather in the editor, so they are cleared before each run; a failure message
            // then quotes only what the current example caused.
            editor.reports.clear();
            const bool prepared = Form1->Prepare_Source();
            EXPECT_TRUE(prepared) << r.name.toStdString() << ": " << editor.reports.join(QLatin1Char(' ')).toStdString();
            ++checked;
        }
    }
    // With no records or no examples the loops would pass without testing anything, so at least
    // one example must have gone through.
    EXPECT_GT(checked, 0);
    // The check sees a structural error: an IF without its END_IF.
    Source({QStringLiteral("IF 1 = 1"), QStringLiteral("PRINT 1")});
    EXPECT_FALSE(Form1->Prepare_Source());
}

TEST(KeywordReferenceCheck, EachFaultIsNamedWithItsRecord)
{
    // The unchanged record must be free of problems first, otherwise a problem found below could
    // not be put down to the one replacement.
    ASSERT_EQ(ProblemsOf(QString::fromLatin1(GoodRecord), QStringLiteral("HIDE")), QStringList());
    // An empty problem means the changed record must still pass. The two characters given as UTF-8
    // bytes show the limit: the euro sign has a place in Windows-1252, the left arrow has none. In
    // "HIDE N,M" the syntax counts 2 parameters while the tables give 1.
    struct Case {
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"see -", "see NOWHERE", "unknown see-also name: NOWHERE"},
        {"see -", "", "no see-also line"},
        {"fr.desc Le cache.\n", "", "description missing in French"},
        {"en.desc Hides it.", "en.desc Hides it if A &lt; 3 & B", "a bare"},
        {"en.desc Hides it.", "en.desc Hides \xE2\x82\xAC it.", ""},
        {"en.desc Hides it.", "en.desc Hides \xE2\x86\x90 it.", "a character Windows-1252 lacks"},
        {"en.desc Hides it.", "en.desc F", "a value line is a tag"},
        {"en.desc Hides it.", "en.desc 9", "a value line is a tag"},
        {"syntax HIDE N", "syntax HIDE N,M", "the syntax has 2 parameters, the form 1"},
        {"syntax HIDE N", "syntax SHOW N", "does not start with the name"},
        {"syntax HIDE N\n", "syntax HIDE N\ncount 1\n", "a count line where the table gives the count"},
        {"err 46", "err 999 | never | jamais", "no such error: 999"},
        {"err 46", "err S5", "no shared condition for error S5"},
        {"err 46", "err 47", "no shared condition for error 47"},
        {"err 46\n", "", "no errors"},
        {"par @any", "par @none", "unknown phrase"},
        {"par @any", "en.par N: one", "parameters missing in French"},
        {"sum hides an object", "sum Hides an object", "a summary in small letters expected"},
        {"ex HIDE 0\n", "", "no example"},
        {"== HIDE", "== HIDDEN_THING", "no table knows this name"},
        {"sum hides an object | cache un objet", "sum hides an object", "\"English | French\" expected"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(GoodRecord);
        text.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        // Problems are filtered by record name, so a case that renames the record must be looked
        // up under its new name: "== HIDDEN_THING" without its first three characters.
        const QString name = QString::fromUtf8(c.to).startsWith(QLatin1String("== ")) ? QString::fromUtf8(c.to).mid(3)
                                                                                       : QStringLiteral("HIDE");
        const QStringList problems = ProblemsOf(text, name);
        if (!*c.problem) {
            EXPECT_TRUE(problems.isEmpty()) << c.to << ": " << problems.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // A part of the text is enough, because one replacement may bring further problems along
        // with the expected one.
        EXPECT_TRUE(problems.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.problem)))
            << c.to << " gave: " << problems.join(QLatin1Char('\n')).toStdString();
    }
    // Two records of one name; a pending name with its record.
    EXPECT_TRUE(ProblemsOf(QString::fromLatin1(GoodRecord) + QString::fromLatin1(GoodRecord), QStringLiteral("HIDE"))
                    .contains(QStringLiteral("HIDE: 2 records")));
    EXPECT_TRUE(ProblemsOf(QString::fromLatin1(GoodRecord) + QStringLiteral("pending HIDE\n"), QStringLiteral("HIDE"))
                    .contains(QStringLiteral("HIDE: pending, but it has its record")));
}

TEST(KeywordReferenceCheck, SyntaxArguments)
{
    // The last argument is true for names written with parentheses. The count is one more than the
    // commas, as in x1,y1,x2,y2 giving 4, and 0 for a bare name. PRINTX begins with PRINT but is a
    // different word, so the answer is -1 and not 0.
    EXPECT_EQ(ref::SyntaxArgumentCount(QStringLiteral("CLS"), QStringLiteral("CLS"), false), 0);
    EXPECT_EQ(ref::SyntaxArgumentCount(QStringLiteral("2D_LINE"), QStringLiteral("2D_LINE x1,y1,x2,y2"), false), 4);
    EXPECT_EQ(ref::SyntaxArgumentCount(QStringLiteral("MID$()"), QStringLiteral("MID$(T$,N,M)"), true), 3);
    EXPECT_EQ(ref::SyntaxArgumentCount(QStringLiteral("RND()"), QStringLiteral("RND(N)"), true), 1);
    EXPECT_EQ(ref::SyntaxArgumentCount(QStringLiteral("PRINT"), QStringLiteral("PRINTX"), false), -1);
}

// Pages of the real data set into a browser view: the document shows the
// name, the syntax and the headings in order. Each page is kept as .html
// with a picture of the view as .png in the test's work folder.
TEST(KeywordReferenceBrowser, PagesShowTheirPartsInOrder)
{
    QStringList problems;
    const KeywordReference db = KeywordReference::FromBytes(ref::EncodeDatabase(Lines(), problems));
    // The pages go to the build tree and not to a temporary folder, so they can be looked at after
    // the run. Names already there are overwritten.
    const QString work = QStringLiteral(TOLVANE_BINARY_DIR "/tests/keyword-pages");
    ASSERT_TRUE(QDir().mkpath(work));
    // The first name of each group and family in the data.
    QStringList names;
    QSet<QString> groups;
    for (const ref::DatabaseRecord& rec : ref::DatabaseRecords(db.KeywordLines)) {
        // The third line of section D is the group, for example "Group: Archives" after the type
        // and the parameter count. Records come in name order, so the first of a group is its
        // lowest name.
        const QString group = rec.value(QLatin1Char('D')).value(2);
        if (!groups.contains(group)) {
            groups.insert(group);
            names << rec.value(QLatin1Char('0')).value(0);
        }
    }
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        for (bool english : {true, false}) {
            // The language is a member of the reference, so each page is built from a copy and db
            // stays unchanged.
            KeywordReference r = db;
            r.PageInEnglish = english;
            const QStringList page = r.BuildKeywordHtmlPage(r.FindKeywordRecord(name));
            const QString html = ClipboardText(page);
            QTextBrowser view;
            view.resize(640, 900);
            view.setHtml(html);
            const QString text = view.document()->toPlainText();
            // Index 9 relies on the fixed page head: five lines up to </head>, then the body tag,
            // the title, a rule and an opening paragraph tag, at 0 to 8. A line added to the head
            // shifts it.
            const QStringList expected = {
                QStringLiteral("TOLVANE : ") + name,
                page[9], // the syntax line
                QStringLiteral("ACTION"),
                english ? QStringLiteral("SYNTAX : ") : QStringLiteral("SYNTAXE : "),
                english ? QStringLiteral("USE") : QStringLiteral("UTILISATION"),
                english ? QStringLiteral("ERROR") : QStringLiteral("ERREUR"),
                english ? QStringLiteral("EXAMPLE") : QStringLiteral("EXEMPLE"),
                english ? QStringLiteral("SEE ALSO") : QStringLiteral("EN RAPPORT"),
            };
            // Each part is searched from the end of the one before, so a part that stands too
            // early counts as missing. After a miss the position stays put, and the later parts
            // are still checked.
            qsizetype at = 0;
            for (const QString& e : expected) {
                const qsizetype found = text.indexOf(e, at);
                EXPECT_GE(found, 0) << name.toStdString() << ": " << e.toStdString();
                if (found >= 0)
                    at = found + e.size();
            }
            QString file = name;
            // Names may hold characters unfit for a file name; each becomes a dash, so "MID$()" is
            // saved as "MID---".
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("-"));
            file = work + QLatin1Char('/') + file + (english ? QStringLiteral(".en") : QStringLiteral(".fr"));
            QFile out(file + QStringLiteral(".html"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // The page declares a single-byte charset in its head, so it is written in ANSI; as
            // UTF-8 its accented letters would show wrongly in a browser.
            out.write(rtl::EncodeAnsi(html));
            out.close();
            view.show();
            // The picture holds the 640 by 900 view only, so a longer page is cut off at the
            // bottom. The .html file has the whole text.
            EXPECT_TRUE(view.grab().save(file + QStringLiteral(".png")));
        }
}
