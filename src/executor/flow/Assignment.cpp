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

// The kinds of string variables (bit VT_String ... VT_String3).
constexpr uint32_t Sortes_Chaine = 1u << VT_String | 1u << VT_String1 | 1u << VT_String2 | 1u << VT_String3;

bool Sorte_Chaine(int32_t type)
{
    return uint32_t(type) < 32 && (Sortes_Chaine >> type & 1u);
}

[[gnu::noinline]] void Affecte_Chaine(int32_t index, int32_t type, const QString& expression, int32_t i, int32_t j, int32_t k)
{
    QString v;
    if (!Arg_Chaine(expression, ERR_CHAINE, v))
        return;
    if (type == VT_String) Affecte_Variable_String(index, v);
    else if (type == VT_String1) Affecte_Tableau_String1(index, i, v);
    else if (type == VT_String2) Affecte_Tableau_String2(index, i, j, v);
    else Affecte_Tableau_String3(index, i, j, k, v);
}

// Affecte_Expression for the numeric kinds, written out where the
// statement's own steps run.
[[gnu::always_inline]] inline void Affecte_Nombre(int32_t index, int32_t type, const QString& expression, int32_t i, int32_t j, int32_t k)
{
    long double v = 0;
    if (!Valeur_A_Stocker(expression, v))
        return;
    switch (type) {
    case VT_Int: Affecte_Variable_Int(index, Arrondi(v)); return;
    case VT_Int1: Affecte_Tableau_Int1(index, i, Arrondi(v)); return;
    case VT_Int2: Affecte_Tableau_Int2(index, i, j, Arrondi(v)); return;
    case VT_Int3: Affecte_Tableau_Int3(index, i, j, k, Arrondi(v)); return;
    case VT_Real: Affecte_Variable_Real(index, double(v)); return;
    case VT_Real1: Affecte_Tableau_Real1(index, i, double(v)); return;
    case VT_Real2: Affecte_Tableau_Real2(index, i, j, double(v)); return;
    default: Affecte_Tableau_Real3(index, i, j, k, double(v)); return;
    }
}

} // namespace

void Affecte_Expression(int32_t index, int32_t type, const QString& expression, int32_t i, int32_t j, int32_t k)
{
    if (Sorte_Chaine(type))
        Affecte_Chaine(index, type, expression, i, j, k);
    else
        Affecte_Nombre(index, type, expression, i, j, k);
}

Affectation::Affectation(QString c, QString e)
    : cible(std::move(c)), expression(std::move(e)), expressionNette(rtl::Trim(expression))
{
}

namespace {

// Takes the target's text apart, once per name length limit (what the
// syntax of a name depends on besides its text).
[[gnu::noinline]] void Examine(Affectation& a, int32_t limite)
{
    a.nbCar = limite;
    a.element = a.cible.endsWith(u')');
    if (!a.element) {
        a.syntaxe = Syntaxe_Variable(a.cible);
        return;
    }
    const int p = rtl::Pos(QStringLiteral("("), a.cible);
    a.parenthese = p != 0;
    if (!a.parenthese)
        return;
    a.nom = rtl::Copy(a.cible, 1, p - 1);
    a.syntaxe = Syntaxe_Variable(a.nom);
    a.indices = rtl::Copy(a.cible, p + 1, int(a.cible.size()) - p - 1);
    a.indice = rtl::Trim(a.indices);
}

// The index texts of a two- or three-dimension element; false when a comma
// is missing (error 31).
bool Coupe_Indices(Affectation& a, int rang)
{
    const auto nettes = [](QString* parties, int n) {
        for (int i = 0; i < n; ++i)
            parties[i] = rtl::Trim(parties[i]);
    };
    if (rang == 2) {
        if (a.coupe2 < 0) {
            a.coupe2 = Coupe_Indice(a.indices, a.partie2[0], a.partie2[1]) ? 1 : 0;
            nettes(a.partie2, 2);
        }
        return a.coupe2 == 1;
    }
    if (a.coupe3 < 0) {
        QString reste;
        a.coupe3 = Coupe_Indice(a.indices, a.partie3[0], reste)
                && Coupe_Indice(reste, a.partie3[1], a.partie3[2]) ? 1 : 0;
        nettes(a.partie3, 3);
    }
    return a.coupe3 == 1;
}

// The indices lie within the array's bounds, the array looked up again (an
// index's evaluation may have changed the table).
bool Controle(Affectation& a, int rang, const int32_t* ix)
{
    int32_t e = 0;
    Cherche_Variable(a.nom, e, a.memo);
    return Controle_Indices(e, rang, ix);
}

[[gnu::noinline]] Resultat_Affectation Affecte_Element(Affectation& a)
{
    if (!a.parenthese || !a.syntaxe) {
        Erreur_Execution(27);
        return Resultat_Affectation::Faite;
    }
    int32_t index = 0;
    if (!Cherche_Variable(a.nom, index, a.memo)) {
        Erreur_Execution(28);
        return Resultat_Affectation::Faite;
    }
    const int32_t type = Table_Variables[index].Var_Typ;
    int32_t ix[3] = {0, 0, 0};
    int rang = 0;
    switch (type) {
    case VT_Int1: case VT_String1: case VT_Real1:
        rang = 1;
        if (!Arg_Entier(a.indice, ERR_ARITHMETIQUE, ix[0]))
            return Resultat_Affectation::Faite;
        break;
    case VT_Int2: case VT_String2: case VT_Real2:
        rang = 2;
        if (!Coupe_Indices(a, 2)) {
            Erreur_Execution(31);
            return Resultat_Affectation::Faite;
        }
        if (!Arg_Entier(a.partie2[0], ERR_ARITHMETIQUE, ix[0])
            || !Arg_Entier(a.partie2[1], ERR_ARITHMETIQUE, ix[1]))
            return Resultat_Affectation::Faite;
        break;
    case VT_Int3: case VT_String3: case VT_Real3:
        rang = 3;
        if (!Coupe_Indices(a, 3)) {
            Erreur_Execution(31);
            return Resultat_Affectation::Faite;
        }
        if (!Arg_Entier(a.partie3[0], ERR_ARITHMETIQUE, ix[0])
            || !Arg_Entier(a.partie3[1], ERR_ARITHMETIQUE, ix[1])
            || !Arg_Entier(a.partie3[2], ERR_ARITHMETIQUE, ix[2]))
            return Resultat_Affectation::Faite;
        break;
    default:
        // A plain variable written with parentheses.
        return Resultat_Affectation::Pas_Affectation;
    }
    if (!Controle(a, rang, ix)) {
        Erreur_Execution(30);
        return Resultat_Affectation::Faite;
    }
    // Evalue_Numerique trims its text first: the trimmed text evaluates the
    // same.
    if (Sorte_Chaine(type))
        Affecte_Chaine(index, type, a.expression, ix[0], ix[1], ix[2]);
    else
        Affecte_Nombre(index, type, a.expressionNette, ix[0], ix[1], ix[2]);
    return Resultat_Affectation::Faite;
}

} // namespace

Resultat_Affectation Essaie_Affectation(Affectation& a)
{
    if (const int32_t limite = Form1 ? Form1->NB_CAR : 200; a.nbCar != limite)
        Examine(a, limite);
    if (a.element)
        return Affecte_Element(a);
    if (!a.syntaxe)
        return Resultat_Affectation::Pas_Affectation_Sans_Label;
    int32_t index = 0;
    if (!Cherche_Variable(a.cible, index, a.memo)) {
        Erreur_Execution(28);
        return Resultat_Affectation::Faite;
    }
    const int32_t type = Table_Variables[index].Var_Typ;
    if (type < VT_Int || type > VT_Real)
        return Resultat_Affectation::Pas_Affectation;   // an array without indices
    // Evalue_Numerique trims its text first: the trimmed text evaluates the
    // same.
    if (type == VT_String)
        Affecte_Chaine(index, type, a.expression, 0, 0, 0);
    else
        Affecte_Nombre(index, type, a.expressionNette, 0, 0, 0);
    return Resultat_Affectation::Faite;
}
