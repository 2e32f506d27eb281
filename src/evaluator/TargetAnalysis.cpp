// Analyse_Variable_Cible: an assignment target taken apart into its variable
// and its evaluated, checked indices.
#include "core/Error.h"
#include "evaluator/Evaluation.h"
#include "evaluator/NameText.h"
#include "evaluator/Variables.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace {

// Langue 2 selects French, any other value English. The literals are read as UTF-8 because the
// French ones contain accented letters.
QString texte(const char* anglais, const char* francais)
{
    return QString::fromUtf8(Langue == 2 ? francais : anglais);
}

QString nomIncorrect() { return texte("Illegal variable name", "Nom de variable incorrect"); }
QString nonDeclaree() { return texte("Not defined variable (DIM)", "Variable non déclarée (DIM)"); }
QString horsLimites() { return texte("Array index overflow or underflow", "Indice de tableau hors limites"); }
QString virguleManquante()
{
    return texte("Not correct expression in variable index of array",
                 "Expression incorrecte dans une variable indexant un tableau");
}

// Position of the first comma outside parentheses, -1 when none.
qsizetype virgule(const QString& s)
{
    // The depth keeps the commas of nested calls or elements out: in "A(1,2),3" the comma at 3
    // lies at depth 1 and the one at 6 is returned.
    int profondeur = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(')
            ++profondeur;
        else if (c == u')')
            --profondeur;
        else if (c == u',' && profondeur == 0)
            return i;
    }
    return -1;
}

// One index evaluated and rounded; false with the message on failure.
bool indice(const QString& expression, int32_t& valeur, QString& message)
{
    const double v = Evalue_Numerique(expression);
    // The error flag must be tested before the value is used, since a failed evaluation still
    // returns a number.
    if (Erreur_Evaluation) {
        message = texte("Not correct expression : ", "Expression incorrecte : ") + Texte_Erreur_Evaluation;
        return false;
    }
    valeur = rtl::RoundToInt(static_cast<long double>(v));
    return true;
}

} // namespace

// The name is checked and looked up before any index is evaluated, so an unknown array fails
// without running the functions in its indices. Success is told by the result, not by an empty
// message. On failure some outputs may already be filled.
bool Analyse_Variable_Cible(const QString& cible, QString& nom, int32_t& type, int32_t& index,
                            int32_t& i, int32_t& j, int32_t& k, QString& message)
{
    const QString t = rtl::Trim(cible);
    message.clear();
    i = j = k = 0;
    // The closing parenthesis alone decides that this is an element, which is why the blanks are
    // trimmed first.
    const bool element = t.endsWith(QLatin1Char(')'));
    const qsizetype ouvrante = t.indexOf(QLatin1Char('('));
    if (element && ouvrante < 0) {
        message = nomIncorrect();
        return false;
    }
    nom = Majuscules_Ascii(element ? t.left(ouvrante) : t);
    if (!Syntaxe_Variable(nom)) {
        message = nomIncorrect();
        return false;
    }
    if (!Cherche_Variable(nom, index)) {
        message = nonDeclaree();
        return false;
    }
    // Without indices the target is accepted whatever its type, an array name included, and i, j
    // and k stay 0.
    type = Type_Variable(nom);
    if (!element)
        return true;

    // The text between the first "(" and the final ")": for "T(A(1),2)" this is "A(1),2".
    const QString indices = t.mid(ouvrante + 1, t.size() - ouvrante - 2);
    // The range tests rely on the integer, string and real kinds of one rank having consecutive
    // type values.
    if (type >= VT_Int1 && type <= VT_Real1) {
        if (!indice(indices, i, message))
            return false;
        if (!Controle_Indice1(nom, i)) {
            message = horsLimites();
            return false;
        }
        return true;
    }
    if (type >= VT_Int2 && type <= VT_Real2) {
        const qsizetype c = virgule(indices);
        if (c < 0) {
            message = virguleManquante();
            return false;
        }
        // The indices are evaluated from left to right and the first failure ends the work, so its
        // message is the one kept.
        if (!indice(indices.left(c), i, message) || !indice(indices.mid(c + 1), j, message))
            return false;
        if (!Controle_Indice2(nom, i, j)) {
            message = horsLimites();
            return false;
        }
        return true;
    }
    if (type >= VT_Int3 && type <= VT_Real3) {
        const qsizetype c = virgule(indices);
        if (c < 0) {
            message = virguleManquante();
            return false;
        }
        // The second comma is searched in the remainder, so d counts from the start of reste:
        // "1,2,3" gives c = 1, reste "2,3" and d = 1.
        const QString reste = indices.mid(c + 1);
        const qsizetype d = virgule(reste);
        if (d < 0) {
            message = virguleManquante();
            return false;
        }
        if (!indice(indices.left(c), i, message) || !indice(reste.left(d), j, message)
            || !indice(reste.mid(d + 1), k, message))
            return false;
        // The limits are checked only when all three indices are known.
        if (!Controle_Indice3(nom, i, j, k)) {
            message = horsLimites();
            return false;
        }
        return true;
    }
    // A simple variable written with an index.
    return false;
}
