// Error tables and reporting: both languages, editor and stand-alone, with
// and without a trap and a trace.
#include "CoreFixture.h"
#include "platform/Encoding.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST(ErrorTables, EveryRunTimeNumberHasBothTexts)
{
    // 24 and 230 are the first and the last number with a row; the neighbours on both sides give
    // null, so a number has to be checked before its row is used.
    for (int n = 24; n <= 230; ++n) {
        const Texte_Erreur* row = Ligne_Erreur_Execution(n);
        ASSERT_NE(row, nullptr) << n;
        // Guards against a row missing or out of place, which would show the text of another
        // error.
        EXPECT_EQ(row->numero, n);
        EXPECT_STRNE(row->anglais, "") << n;
        EXPECT_STRNE(row->francais, "") << n;
    }
    EXPECT_EQ(Ligne_Erreur_Execution(23), nullptr);
    EXPECT_EQ(Ligne_Erreur_Execution(231), nullptr);
}

TEST(ErrorTables, EveryStructuralNumberHasBothTexts)
{
    // The structural errors have a table and numbers of their own: 24 to 32 are valid in both
    // tables, so a number means nothing without its kind.
    for (int n = 2; n <= 32; ++n) {
        const Texte_Erreur* row = Ligne_Erreur_Structure(n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_STRNE(row->anglais, "") << n;
        EXPECT_STRNE(row->francais, "") << n;
    }
    EXPECT_EQ(Ligne_Erreur_Structure(1), nullptr);
    EXPECT_EQ(Ligne_Erreur_Structure(33), nullptr);
}

TEST(ErrorTables, ReasonIsAppendedToTheEvaluationErrors)
{
    const int appended[] = {29, 33, 42, 44, 45, 46, 52, 53, 54, 55, 128};
    int count = 0;
    // Used without a null check because every number in this range has a row. The total and the
    // list together prove that exactly these 11 numbers take a reason.
    for (int n = 24; n <= 230; ++n)
        count += Ligne_Erreur_Execution(n)->raison_ajoutee ? 1 : 0;
    EXPECT_EQ(count, int(std::size(appended)));
    for (int n : appended)
        EXPECT_TRUE(Ligne_Erreur_Execution(n)->raison_ajoutee) << n;
}

TEST(ErrorTables, SettledFrenchTexts)
{
    EXPECT_EQ(QString::fromUtf8(Ligne_Erreur_Execution(73)->francais),
              QStringLiteral("La valeur doit être supérieure à 1"));
    EXPECT_EQ(QString::fromUtf8(Ligne_Erreur_Execution(186)->francais),
              QStringLiteral("La valeur doit être comprise entre 1 et 20"));
    EXPECT_EQ(QString::fromUtf8(Ligne_Erreur_Execution(217)->francais),
              QStringLiteral("END_FNC trouvé sans appel de fonction"));
    EXPECT_EQ(QString::fromUtf8(Ligne_Erreur_Execution(25)->anglais), QStringLiteral("\"=\" is missing"));
}

class ErrorReport : public CoreTest {
protected:
    void SetUp() override
    {
        // The base must run first: it prepares the fresh Form1 that the lines below fill.
        CoreTest::SetUp();
        Statements({"A=1", "B=2", "C=3"});
        // Gives the statement at index 1 the source line "12", so that a report that confused the
        // index with the line number would show.
        Form1->SL_Num_Ligne_Source.Put(1, QStringLiteral("12"));
        // The cursor is an index into the statement list that counts from 0, so it stands on
        // "B=2".
        Form1->Num_Ligne_Source = 1;
    }
};

struct ReportCase {
    const char* name;
    bool structural;
    int number;
    int langue;
    bool standAlone;
    const char* reason;
    const char* expected; // the box text or the editor report
};

// Joins the three statements of ErrorReport with one row of the table for each test.
class Report : public ErrorReport, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(Report, ShowsOrSendsTheNumberedText)
{
    const ReportCase& c = GetParam();
    Langue = uint8_t(c.langue);
    Form1->StandAlone = c.standAlone;
    Texte_Erreur_Evaluation = QString::fromUtf8(c.reason);
    // Both routines return true after reporting.
    EXPECT_TRUE(c.structural ? Erreur_Structure(c.number) : Erreur_Execution(c.number));
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_TRUE(plat::TerminateRequested());
    // Exactly one channel is used: a stand-alone program shows a box, otherwise the editor gets
    // the report, and the other one must stay silent.
    if (c.standAlone) {
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, QString::fromUtf8(c.expected));
        EXPECT_TRUE(editor.reports.isEmpty());
    } else {
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(editor.reports, QStringList{QString::fromUtf8(c.expected)});
    }
}

// The editor gets "line/(number) text", while the box puts the line last, with "Line :" in both
// languages. Structural errors belong to no statement: the editor gets -1 and the box no line at
// all. The reason is added only to numbers flagged for it, so 29 shows "1+*" and 34 drops
// "ignored".
const ReportCase report_cases[] = {
    {"RunTimeEditorEnglish", false, 29, 1, false, "1+*",
     "12/(29) Not correct arithmetic expression : 1+*"},
    {"RunTimeEditorFrench", false, 34, 2, false, "ignored",
     "12/(34) END_IF correspondant introuvable"},
    {"RunTimeStandAloneFrench", false, 29, 2, true, "X",
     "(29) Expression arithmétique incorrecte : X. Line : 12"},
    {"RunTimeStandAloneEnglish", false, 230, 1, true, "", "(230) No Archiver used. Line : 12"},
    {"StructuralEditor", true, 13, 1, false, "", "-1/(13) More WHILE than END_WHILE"},
    {"StructuralEditorFrench", true, 13, 2, false, "", "-1/(13) Plus de WHILE que de END_WHILE"},
    {"StructuralStandAlone", true, 27, 1, true, "",
     "(27) Too much nested GOSUB or EVENTS (more than 1000)"},
    {"StructuralStop", true, 61, 1, false, "", "-1/(61) STOP at Line1"},
    {"StructuralStopFrench", true, 61, 2, true, "", "(61) STOP à la Ligne1"},
    {"StructuralEmptyText", true, 35, 1, false, "", "-1/(35) "},
};

// Names each case after its first field. googletest allows only letters, digits and underscores
// there, and each name once.
INSTANTIATE_TEST_SUITE_P(Cases, Report, ::testing::ValuesIn(report_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorReport, UnknownNumberKeepsThePreviousMessage)
{
    Erreur_Message = QStringLiteral("previous");
    // A number without a row does not clear Erreur_Message, so the old text goes out under the new
    // number.
    Erreur_Execution(500);
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("12/(500) previous")});
    Erreur_Structure(50);
    EXPECT_EQ(editor.reports.last(), QStringLiteral("-1/(50) previous"));
}

TEST_F(ErrorReport, TrapJumpsToTheLabelWithoutReport)
{
    Erreur_Goto_Actif = 1;
    // The trap's target is an index into the statement list, like the cursor it is copied to.
    Erreur_Goto_Ligne = 2;
    EXPECT_TRUE(Erreur_Execution(52));
    EXPECT_EQ(Form1->Num_Ligne_Source, 2);
    EXPECT_EQ(Erreur_Numero, 52);
    // The line is taken from the cursor before the jump moves it: "12" belongs to index 1,
    // although the cursor is now at 2.
    EXPECT_EQ(Erreur_Ligne, QStringLiteral("12"));
    // 52 is one of the numbers that take a reason; the reason is empty here, so the text ends with
    // the separator.
    EXPECT_EQ(Erreur_Message, QStringLiteral("Not correct string expression : "));
    EXPECT_EQ(Programme_Arrete, 0);
    EXPECT_TRUE(editor.reports.isEmpty());
    EXPECT_TRUE(dialogs.boxes.empty());
    // The trap stays set after it was used, so the next error jumps as well.
    EXPECT_EQ(Erreur_Goto_Actif, 1);

    // The trap silences a structural error too, but the line kept for the program is then "-1".
    Erreur_Structure(27);
    EXPECT_EQ(Erreur_Numero, 27);
    EXPECT_EQ(Erreur_Ligne, QStringLiteral("-1"));
    EXPECT_TRUE(editor.reports.isEmpty());
}

TEST_F(ErrorReport, CursorOutsideTheListReportsNoLine)
{
    // An index far outside the list must not be used to read it; the report just leaves out its
    // line part.
    Form1->Num_Ligne_Source = 9999999;
    Form1->StandAlone = true;
    Erreur_Execution(32);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("(32) Illegal instruction"));
}

TEST_F(ErrorReport, AfficheErreurOfTheWindowTable)
{
    Affiche_Erreur(QStringLiteral("(1) More OBJECTS than Allowed Number"), QStringLiteral("7"));
    EXPECT_EQ(editor.reports, QStringList{QStringLiteral("7/(1) More OBJECTS than Allowed Number")});
}

// Reads the trace back as text. The checks are EXPECT because googletest's ASSERT macros return
// without a value and cannot be used in a function that returns one.
QStringList trace_lines(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = rtl::DecodeAnsi(bytes).split(QStringLiteral("\r\n"));
    // The file ends with a line break, so the split leaves an empty last piece that is not a trace
    // line.
    lines.removeLast();
    return lines;
}

TEST_F(ErrorReport, TraceOfTrappedAndUntrappedErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    Fichier_Trace.Ouvre(path);
    Trace_On = 1;

    Erreur_Goto_Actif = 1;
    // "€" exists in Windows-1252 but not in Latin-1, so it survives the way through the file only
    // with the right code page.
    Texte_Erreur_Evaluation = QStringLiteral("é€");
    Erreur_Execution(29);
    // A trapped error is written to the trace but leaves it running, as the program goes on.
    EXPECT_EQ(Trace_On, 1);
    EXPECT_TRUE(Fichier_Trace.Ouvert());

    Erreur_Goto_Actif = 0;
    // The trapped error above moved the cursor, so it is put back on a known statement.
    Form1->Num_Ligne_Source = 1;
    Erreur_Structure(13); // no trace line for structural errors
    Erreur_Execution(83);
    // An error without a trap stops the program, so it also writes the closing line and closes the
    // file.
    EXPECT_EQ(Trace_On, 0);
    EXPECT_FALSE(Fichier_Trace.Ouvert());

    const QStringList lines = trace_lines(path);
    // The lines are those of errors 29 and 83 and the closing one; a line for the structural error
    // 13 would make four.
    ASSERT_EQ(lines.size(), 3);
    // Asks for two non-empty fields with a bar between them before the stars, whatever they
    // contain.
    const QRegularExpression prefix(QStringLiteral("^[^|]+\\|[^|]+\\*\\*\\* "));
    for (const QString& l : lines)
        EXPECT_TRUE(prefix.match(l).hasMatch()) << l.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("*** ERROR n°29: Not correct arithmetic expression : é€")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("*** ERROR n°83: RETURN without GOSUB")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("*** ERROR TRACE OFF ***")));

    // Windows-1252 on disk: "°" is one byte.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is in two parts because a hex escape takes every hex digit that follows: in one
    // piece, the 2 and the 9 would become part of the escape.
    EXPECT_TRUE(f.readAll().contains("ERROR n\xB0" "29"));
}

} // namespace
