// Assignments to plain variables and to array elements.
#include "executor/flow/Assignment.h"

#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/Execute_Ligne.h"
#include "platform/Text.h"

bool Coupe_Indice(const QString& texte, QString& gauche, QString& droite)
{
    const int32_t p = Virgule_De_Niveau_Zero(texte);
    if (p == 0)
        return false;
    gauche = texte.left(p - 1);
    droite = texte.mid(p);
    return true;
}

namespace {

// Arg_Nombre for a value that is only stored: the evaluation leaves its
// result's text unwritten until something reads SL_Express.
bool Valeur_A_Stocker(const QString& texte, long double& valeur)
{
    valeur = Evalue_Numerique_A_Stocker(texte);
    if (Erreur_Evaluation) {
        Erreur_Execution(ERR_ARITHMETIQUE);
        return false;
    }
    return true;
}

} // namespace

void Affecte_Expression(int32_t index, int32_t type, const QString& expression, int32_t i, int32_t j, int32_t k)
{
    switch (type) {
    case VT_Int: case VT_Int1: case VT_Int2: case VT_Int3: {
        long double r = 0;
        if (!Valeur_A_Stocker(expression, r))
            return;
        const int32_t v = Arrondi(r);
        if (type == VT_Int) Affecte_Variable_Int(index, v);
        else if (type == VT_Int1) Affecte_Tableau_Int1(index, i, v);
        else if (type == VT_Int2) Affecte_Tableau_Int2(index, i, j, v);
        else Affecte_Tableau_Int3(index, i, j, k, v);
        return;
    }
    case VT_String: case VT_String1: case VT_String2: case VT_String3: {
        QString v;
        if (!Arg_Chaine(expression, ERR_CHAINE, v))
            return;
        if (type == VT_String) Affecte_Variable_String(index, v);
        else if (type == VT_String1) Affecte_Tableau_String1(index, i, v);
        else if (type == VT_String2) Affecte_Tableau_String2(index, i, j, v);
        else Affecte_Tableau_String3(index, i, j, k, v);
        return;
    }
    default: {
        long double v = 0;
        if (!Valeur_A_Stocker(expression, v))
            return;
        if (type == VT_Real) Affecte_Variable_Real(index, double(v));
        else if (type == VT_Real1) Affecte_Tableau_Real1(index, i, double(v));
        else if (type == VT_Real2) Affecte_Tableau_Real2(index, i, j, double(v));
        else Affecte_Tableau_Real3(index, i, j, k, double(v));
        return;
    }
    }
}

namespace {

Resultat_Affectation Affecte_Element(const QString& cible, const QString& expression)
{
    const int p = rtl::Pos(QStringLiteral("("), cible);
    if (p == 0) {
        Erreur_Execution(27);
        return Resultat_Affectation::Faite;
    }
    const QString nom = rtl::Copy(cible, 1, p - 1);
    if (!Syntaxe_Variable(nom)) {
        Erreur_Execution(27);
        return Resultat_Affectation::Faite;
    }
    int32_t index = 0;
    if (!Cherche_Variable(nom, index)) {
        Erreur_Execution(28);
        return Resultat_Affectation::Faite;
    }
    const int32_t type = Table_Variables[index].Var_Typ;
    const QString indices = rtl::Copy(cible, p + 1, int(cible.size()) - p - 1);
    int32_t i = 0, j = 0, k = 0;
    switch (type) {
    case VT_Int1: case VT_String1: case VT_Real1:
        if (!Arg_Entier(indices, ERR_ARITHMETIQUE, i))
            return Resultat_Affectation::Faite;
        if (!Controle_Indice1(nom, i)) {
            Erreur_Execution(30);
            return Resultat_Affectation::Faite;
        }
        break;
    case VT_Int2: case VT_String2: case VT_Real2: {
        QString a, b;
        if (!Coupe_Indice(indices, a, b)) {
            Erreur_Execution(31);
            return Resultat_Affectation::Faite;
        }
        if (!Arg_Entier(a, ERR_ARITHMETIQUE, i) || !Arg_Entier(b, ERR_ARITHMETIQUE, j))
            return Resultat_Affectation::Faite;
        if (!Controle_Indice2(nom, i, j)) {
            Erreur_Execution(30);
            return Resultat_Affectation::Faite;
        }
        break;
    }
    case VT_Int3: case VT_String3: case VT_Real3: {
        QString a, reste, b, c;
        if (!Coupe_Indice(indices, a, reste) || !Coupe_Indice(reste, b, c)) {
            Erreur_Execution(31);
            return Resultat_Affectation::Faite;
        }
        if (!Arg_Entier(a, ERR_ARITHMETIQUE, i) || !Arg_Entier(b, ERR_ARITHMETIQUE, j)
            || !Arg_Entier(c, ERR_ARITHMETIQUE, k))
            return Resultat_Affectation::Faite;
        if (!Controle_Indice3(nom, i, j, k)) {
            Erreur_Execution(30);
            return Resultat_Affectation::Faite;
        }
        break;
    }
    default:
        // A plain variable written with parentheses.
        return Resultat_Affectation::Pas_Affectation;
    }
    Affecte_Expression(index, type, expression, i, j, k);
    return Resultat_Affectation::Faite;
}

} // namespace

Resultat_Affectation Essaie_Affectation(const QString& cible, const QString& expression)
{
    if (cible.endsWith(u')'))
        return Affecte_Element(cible, expression);
    if (!Syntaxe_Variable(cible))
        return Resultat_Affectation::Pas_Affectation_Sans_Label;
    int32_t index = 0;
    if (!Cherche_Variable(cible, index)) {
        Erreur_Execution(28);
        return Resultat_Affectation::Faite;
    }
    const int32_t type = Table_Variables[index].Var_Typ;
    if (type < VT_Int || type > VT_Real)
        return Resultat_Affectation::Pas_Affectation;   // an array without indices
    Affecte_Expression(index, type, expression);
    return Resultat_Affectation::Faite;
}

Resultat_Affectation Essaie_Affectation(const QString& cible, const QString& expression,
                                        const QString& expressionNette, Recherche_Variable& memo)
{
    if (cible.endsWith(u')'))
        return Affecte_Element(cible, expression);
    if (!Syntaxe_Variable(cible))
        return Resultat_Affectation::Pas_Affectation_Sans_Label;
    int32_t index = 0;
    if (!Cherche_Variable(cible, index, memo)) {
        Erreur_Execution(28);
        return Resultat_Affectation::Faite;
    }
    const int32_t type = Table_Variables[index].Var_Typ;
    if (type < VT_Int || type > VT_Real)
        return Resultat_Affectation::Pas_Affectation;   // an array without indices
    // Evalue_Numerique trims its text first: the trimmed text evaluates the
    // same.
    Affecte_Expression(index, type, type == VT_String ? expression : expressionNette);
    return Resultat_Affectation::Faite;
}
