// The evaluator's entry points and the tokenizer on arbitrary text. The
// first byte chooses the decimal separator (bit 0: the comma) and the entry
// point (bits 1-3); the rest is the expression, as UTF-8. A few variables of
// each type are declared, so that names find values.
#include "support/FuzzSupport.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/Expression.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/Tokenizer.h"
#include "evaluator/Variables.h"
#include "platform/NumberText.h"

#include <memory>

namespace {

// Cherche_Variable passes back in i the index that the following assignment needs, so each
// variable is declared, looked up and assigned in that order.
void Declare()
{
    int32_t i;
    Declare_Variable_Int(QStringLiteral("N"));
    Cherche_Variable(QStringLiteral("N"), i);
    Affecte_Variable_Int(i, 7);
    Declare_Variable_Real(QStringLiteral("R"));
    Cherche_Variable(QStringLiteral("R"), i);
    Affecte_Variable_Real(i, 2.5);
    Declare_Variable_String(QStringLiteral("T$"));
    Cherche_Variable(QStringLiteral("T$"), i);
    Affecte_Variable_String(i, QStringLiteral("abc"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    // Form1 is set from get() and owns nothing; the static keeps the form alive after this
    // function returns, for all the inputs that follow.
    static std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    Form1 = form.get();
    Langue = 1;
    Form1->Dimensionne_Tableaux_Dynamiques();
    Init_Table_Variables();
    Declare_Variables_Systeme();
    Declare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is nothing to choose by; a single byte is enough and gives an
    // empty expression.
    if (size < 1)
        return 0;
    const bool virgule = data[0] & 1;
    // Both settings are written for every input, so the separator of the previous one does not
    // carry over.
    Separateur_Decimal_Point = virgule ? 0 : 1;
    rtl::FormatSettings.DecimalSeparator = virgule ? QLatin1Char(',') : QLatin1Char('.');
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    fuzz::Allowing([&] {
        // For example, 0x0B is 1011 in binary: bit 0 selects the comma, and the remaining 101
        // selects case 5.
        switch ((data[0] >> 1) & 7) {
        case 0:
            Evalue_Numerique(texte);
            break;
        case 1:
            Evalue_Numerique_A_Stocker(texte);
            Publie_Express();
            break;
        case 2: {
            QString resultat;
            Evalue_Chaine(texte, resultat);
            break;
        }
        case 3:
            Evalue_Logique(texte);
            break;
        case 4: {
            Expression e;
            Decoupe(texte, e);
            break;
        }
        case 5: {
            QString nom, message;
            int32_t type, index, i, j, k;
            Analyse_Variable_Cible(texte, nom, type, index, i, j, k, message);
            break;
        }
        case 6: {
            Evalue_Numerique(texte);
            Corrige_Separateur_Resultat();
            break;
        }
        // Three bits give 0 to 7, so only 7 arrives here.
        default: {
            QString nombre = texte, corrige;
            Corrige_Separateur_Decimal(nombre, corrige);
            break;
        }
        }
    });
    // The error state is global and outlives the call; clearing it keeps one input's error from
    // reaching the next.
    Erreur_Evaluation = 0;
    Texte_Erreur_Evaluation.clear();
    return 0;
}
