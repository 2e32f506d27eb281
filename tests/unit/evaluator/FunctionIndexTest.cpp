// The function rules know exactly the names of the two classes, each once per
// rule, and the index of built functions says which of them are built.
#include "EvaluatorFixture.h"
#include "evaluator/FunctionNames.h"
#include "evaluator/functions/FunctionRules.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

TEST(FunctionIndex, RulesKnowEveryFunctionNameOfBothClasses)
{
    int n = 0;
    const Nom_De_Regle* noms = Noms_Des_Regles(n);
    QSet<QString> f, w;
    for (int i = 0; i < n; ++i) {
        const QString nom = QString::fromLatin1(noms[i].nom);
        const bool classeF = Motif_De_Regle(noms[i].regle)[0] == 'F';
        EXPECT_TRUE(classeF ? Is_Fonction_F(nom) : Is_Fonction_W(nom)) << noms[i].nom;
        QSet<QString>& s = classeF ? f : w;
        EXPECT_FALSE(s.contains(nom)) << noms[i].nom;
        s.insert(nom);
    }
    EXPECT_EQ(f.size(), Nombre_Fonctions_F);
    EXPECT_EQ(w.size(), Nombre_Fonctions_W);
}

TEST(FunctionIndex, MatchesTheBuiltFunctions)
{
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/src/evaluator/functions/INDEX.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Rows in rule order: "| `NAME` | built |" or "| `NAME` | later |".
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\| (built|later) \\|"));
    QStringList listed;
    for (const QString& l : lines) {
        const auto m = row.match(l);
        if (m.hasMatch())
            listed << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    int n = 0;
    const Nom_De_Regle* noms = Noms_Des_Regles(n);
    QStringList expected;
    for (int i = 0; i < n; ++i) {
        const QString nom = QString::fromLatin1(noms[i].nom);
        expected << nom + (Fonction_De(noms[i].regle, nom) ? QStringLiteral(" built") : QStringLiteral(" later"));
    }
    EXPECT_EQ(listed, expected);
}

class WrongShapes : public EvaluatorTest {};

// A call whose arguments do not fit its rule's shape stays in place, as an
// unknown function does.
TEST_F(WrongShapes, StayInPlaceAsUnknownFunctionsDo)
{
    const char* cases[] = {"EXCEL_READ$(1,2)", "EXCEL_READ_MATRIX$(\"a\")"};
    for (const char* c : cases) {
        EXPECT_EQ(Chaine(QString::fromUtf8(c)), QStringLiteral("!")) << c;
        EXPECT_TRUE(Texte_Erreur_Evaluation.isEmpty()) << c;
    }
}

} // namespace
