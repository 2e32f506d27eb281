// The prepared token lists kept per text must give exactly what the steps
// give when they run on SL_Express one after the other, whatever changed in
// between: values, declarations, the separator, the declared functions.
#include "EvaluatorFixture.h"

namespace {

class PreparedTexts : public EvaluatorTest {
protected:
    // The steps one by one, on SL_Express and Types_Express.
    static QString Steps(const QString& expr)
    {
        Form1->SL_Express.Clear();
        Types_Express.clear();
        Erreur_Evaluation = 0;
        Texte_Erreur_Evaluation.clear();
        try {
            Prepare_Expression(expr);
            if (!Erreur_Evaluation)
                Reduit_Expression();
            // As the entry point ends: one token is a value.
            if (!Erreur_Evaluation && Form1->SL_Express.Count() != 1)
                Erreur_Evaluation = 1;
        } catch (const rtl::EConvertError&) {
            return QStringLiteral("!");
        }
        return (Erreur_Evaluation ? QStringLiteral("!") + Texte_Erreur_Evaluation + QLatin1Char(' ') : QString()) + Tokens();
    }
    // The entry point, leaving its tokens.
    static QString Entry(const QString& expr)
    {
        QString r;
        try {
            Evalue_Chaine(expr, r);
        } catch (const rtl::EConvertError&) {
            return QStringLiteral("!");
        }
        return (Erreur_Evaluation ? QStringLiteral("!") + Texte_Erreur_Evaluation + QLatin1Char(' ') : QString()) + Tokens();
    }
};

TEST_F(PreparedTexts, GiveWhatTheStepsGive)
{
    const char* corpus[] = {
        "X*1.000001+0.5", "A%+B", "S$+\"x\"", "\"\"\"a\"\"\"", "Q$", "ADR(X)+1", "ADR(NOPE)", "LEFT$(S$,2)",
        "2*3/7", "X=1", "1.5+X", "0.25", "T(1)+X", "UNKNOWN", "-X", "X-1", "(X)", "MAX(X,B)",
        "1.2.3", "1,5", "A%(1)", "LEN(Q$)",
    };
    Real("X", 0.5);
    Int("A%", 3);
    Real("B", 2);
    Str("S$", QStringLiteral("abc"));
    Str("Q$", QStringLiteral("\"q\""));
    auto check = [&](const char* stage) {
        for (const char* c : corpus) {
            const QString e = QString::fromUtf8(c);
            const QString first = Entry(e);
            const QString again = Entry(e);
            const QString steps = Steps(e);
            EXPECT_EQ(first, steps) << stage << ": " << c;
            EXPECT_EQ(again, steps) << stage << ": " << c;
        }
    };
    check("start");
    Real("X", 1.0 / 3.0);
    Int("A%", -7);
    check("new values");
    Form1->Create_Dyn_Tab_Real1();
    Declare_Tableau_Real1(QStringLiteral("T"), 3);
    Declare_Variable_Real(QStringLiteral("NOPE"));
    Declare_Variable_Real(QStringLiteral("UNKNOWN"));
    check("declarations");
    int32_t i;
    Cherche_Variable(QStringLiteral("UNKNOWN"), i);
    Libere_Variable(i);
    check("freed");
    Virgule();
    check("comma");
    Separateur_Decimal_Point = 1;
    rtl::FormatSettings.DecimalSeparator = QLatin1Char('.');
    if (Fct_Nom.size() < 2)
        Fct_Nom.resize(2);
    Fct_Nom[1] = QStringLiteral("X");
    Nbre_Fonctions_DLL = 1;
    check("declared function");
    Nbre_Fonctions_DLL = 0;
    check("no function");
}

} // namespace
