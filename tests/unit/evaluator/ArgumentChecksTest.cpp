/*
 * Checks the tests that evaluator functions apply to window-object and file numbers before using
 * them. Each case passes one prepared call and a candidate number, then compares both the returned
 * boolean and the reason left in the evaluator's globals.
 */
#include "EvaluatorFixture.h"
#include "core/DNoyau.h"
#include "evaluator/Expression.h"
#include "evaluator/functions/ArgumentChecks.h"

namespace {

class ArgumentChecks : public EvaluatorTest {
protected:
    Expression e;
    std::unique_ptr<Appel> appel;
    void SetUp() override
    {
        EvaluatorTest::SetUp();
        // Only the first character picks the token's kind: LEFT gives F, 1 gives N, and a
        // parenthesis stands for itself, so e holds four tokens.
        for (const char* t : {"LEFT", "(", "1", ")"})
            e.Ajoute(t[0] == 'L' ? 'F' : t[0] == '1' ? 'N' : t[0], Jeton(QString::fromLatin1(t)));
        appel = std::make_unique<Appel>(e, 0, 4, 'N', QStringLiteral("LEFT"));
    }
    // Reading the reason also clears the flag and text; otherwise an earlier failure would still
    // show where a later check expects "ok".
    QString Reason()
    {
        const QString r = Erreur_Evaluation ? Texte_Erreur_Evaluation : QStringLiteral("ok");
        Erreur_Evaluation = 0;
        Texte_Erreur_Evaluation.clear();
        return r;
    }
};

TEST_F(ArgumentChecks, WindowObjects)
{
    EXPECT_FALSE(Controle_Objet_Win(*appel, -1));
    EXPECT_EQ(Reason(), QStringLiteral("OBJECT number out of range"));
    EXPECT_FALSE(Controle_Objet_Win(*appel, Form1->NB_TWN + 1));
    EXPECT_EQ(Reason(), QStringLiteral("OBJECT number out of range"));
    // 3 passes the range test, so the reason moves on to the missing object.
    EXPECT_FALSE(Controle_Objet_Win(*appel, 3));
    EXPECT_EQ(Reason(), QStringLiteral("OBJECT does not exist (not created)"));
    EXPECT_TRUE(Controle_Objet_Win(*appel, 0));
    EXPECT_EQ(Reason(), QStringLiteral("ok"));
    // The main form has kind 0: refused unless the function names it.
    EXPECT_FALSE(Controle_Type_Objet_Win(*appel, 0, {5, 6}));
    EXPECT_EQ(Reason(), QStringLiteral("Not successful function for this kind of OBJECT"));
    EXPECT_TRUE(Controle_Type_Objet_Win(*appel, 0, {0, 5}));
    // Failures leave the call in place.
    EXPECT_EQ(e.Taille(), 4);
}

TEST_F(ArgumentChecks, Files)
{
    EXPECT_FALSE(Controle_Numero_Fichier(*appel, 0, Form1->NB_FIC));
    EXPECT_EQ(Reason(), QStringLiteral("FILE number out of range"));
    // The upper bound is inclusive, while 0 is refused above.
    EXPECT_TRUE(Controle_Numero_Fichier(*appel, Form1->NB_FIC, Form1->NB_FIC));
    EXPECT_FALSE(Controle_Fichier_Lecture(*appel, 1, Form1->NB_FIC, Table_Fichiers_Texte));
    EXPECT_EQ(Reason(), QStringLiteral("FILE number not used for reading"));
    // Switches the reasons to French; SetUp puts Langue back to 1 for the next test.
    Langue = 2;
    EXPECT_FALSE(Controle_Numero_Fichier(*appel, 99, Form1->NB_FIC));
    EXPECT_EQ(Reason(), QString::fromUtf8("Numéro de FICHIER hors limites"));
}

} // namespace
