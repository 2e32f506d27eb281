/*
 * Recognises calls of built-in functions by their shape in the reduced expression and replaces
 * each with its result. Regles_Fonctions_F and Regles_Fonctions_W try their rules in enum order;
 * each rule finds a call, looks its name up in that rule's table and runs the function on an
 * Appel. The Appel fetches arguments and delivers one result, either inside an expression or, when
 * it has none, from an argument array to an output token. The lookup tables are filled once, on
 * first use, from the known names and the registered families.
 */
#include "evaluator/functions/FunctionRules.h"
#include "core/Error.h"
#include "evaluator/Expression.h"
#include "evaluator/NameText.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include <QHash>
#include <QSet>
#include <array>

namespace {

// A shape with its length, the letter that replaces the whole call, and the bit mask for a quick
// presence test. "F(N,N)" has length 6.
struct Forme {
    const char* motif;
    int longueur;
    char lettre;
    uint32_t bits;
};

constexpr int longueurDe(const char* m)
{
    int n = 0;
    while (m[n])
        ++n;
    return n;
}

// Indexed by the value of Regle, so the entries must follow the order of the enum.
constexpr Forme kFormes[] = {
#define TOLVANE_RULE(id, shape, letter) {shape, longueurDe(shape), letter, BitsMotif(shape)},
#include "evaluator/functions/FunctionRules.def"
#undef TOLVANE_RULE
};
constexpr int kNombreRegles = int(sizeof kFormes / sizeof kFormes[0]);

constexpr Nom_De_Regle kNoms[] = {
#define TOLVANE_FUNCTION(rule, name) {Regle::rule, name},
#include "evaluator/functions/FunctionTable.def"
#undef TOLVANE_FUNCTION
};

// Per rule: name -> function (nullptr for a name whose function is not built).
struct Tables {
    std::array<QHash<QString, Fonction>, kNombreRegles> parRegle;
    Tables()
    {
        // Names go in first without a function, because the second pass fills only names already
        // present.
        for (const Nom_De_Regle& n : kNoms)
            parRegle[size_t(n.regle)].insert(QString::fromLatin1(n.nom), nullptr);
        // The outer walk stops at the null family, the inner one at the null name. If two families
        // give the same name under one rule, the later one wins.
        for (const Enregistrement* const* f = Familles_De_Fonctions; *f; ++f)
            for (const Enregistrement* r = *f; r->nom; ++r) {
                auto& t = parRegle[size_t(r->regle)];
                const QString nom = QString::fromLatin1(r->nom);
                // A family may only give names that the rule knows.
                if (t.contains(nom))
                    t[nom] = r->calcul;
            }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// One rule: the first call of its shape, computed when the rule knows the
// name and has its function.
void regle(Expression& e, Regle r)
{
    const Forme& f = kFormes[size_t(r)];
    // A cheap test that avoids the search when the shape cannot be there.
    if (!e.Contient(f.bits))
        return;
    const int p = e.Premier(S_Fonctions + int(r), std::string_view(f.motif, size_t(f.longueur)));
    if (p < 0)
        return;
    QString nom = Majuscules_Ascii(e.Texte(p));
    const Fonction calcul = tables().parRegle[size_t(r)].value(nom, nullptr);
    // A name unknown to this rule, or without a function, leaves the expression as it is.
    if (!calcul)
        return;
    // The name is moved away here, so the lookup has to come before.
    Appel a(e, p, f.longueur, f.lettre, std::move(nom), calcul);
    calcul(a);
}

} // namespace

// Arguments count from 1 and are separated by one letter: in "F(N,N)" they stand at pos + 2 and
// pos + 4. Without an expression, argument k is entry k - 1 of the array.
long double Appel::Reel(int k) { return e ? e->Reel(pos + 2 * k) : Expression::ReelDe(*arguments[k - 1]); }
int32_t Appel::Arrondi(int k) { return e ? e->Arrondi(pos + 2 * k) : Expression::ArrondiDe(*arguments[k - 1]); }
int32_t Appel::Entier(int k) { return e ? e->Entier(pos + 2 * k) : Expression::EntierDe(*arguments[k - 1]); }
bool Appel::EssaieReel(int k, long double& v)
{
    return e ? e->EssaieReel(pos + 2 * k, v) : Expression::EssaieReelDe(*arguments[k - 1], v);
}
const QString& Appel::Texte(int k) const { return e ? e->Texte(pos + 2 * k) : arguments[k - 1]->Texte(); }

void Appel::Double(double v)
{
    resultat(Jeton::Nombre(static_cast<long double>(v)));
}

void Appel::Nombre(int64_t v)
{
    resultat(Jeton::Entier(v));
}

void Appel::Chaine(QString s)
{
    resultat(Jeton(std::move(s)));
}

// The first result counts and later ones are ignored. In an expression the call's letters collapse
// into one, so a function must read its arguments before giving its result.
void Appel::resultat(Jeton j)
{
    if (fait)
        return;
    fait = true;
    if (e)
        e->Remplace(pos, longueur, std::move(j), lettre, Operation::Fonction, this);
    else
        *sortie = std::move(j);
}

// Does not mark the call as done, so a result given afterwards is still accepted.
void Appel::Echec(ErreurEval r)
{
    Echec_Evaluation(r);
}

void Appel::Echec(const char* anglais, const char* francais)
{
    Echec_Evaluation(anglais, francais);
}

void Regles_Fonctions_F(Expression& e)
{
    if (!e.Contient(BitsMotif("F(")))
        return;
    // Relies on the F rules being contiguous in the enum. Each rule replaces at most one call per
    // pass.
    for (int r = int(Regle::F_N); r <= int(Regle::F_TNNNNNN); ++r)
        regle(e, Regle(r));
}

void Regles_Fonctions_W(Expression& e)
{
    if (!e.Contient(BitsMotif("W(")))
        return;
    // The W rules likewise have to lie between these two bounds.
    for (int r = int(Regle::W_T1); r <= int(Regle::W_TNN); ++r)
        regle(e, Regle(r));
}

const Nom_De_Regle* Noms_Des_Regles(int& nombre)
{
    nombre = int(sizeof kNoms / sizeof kNoms[0]);
    return kNoms;
}

const char* Motif_De_Regle(Regle r)
{
    return kFormes[size_t(r)].motif;
}

// The name must already be in upper case; nullptr means unknown or without a function.
Fonction Fonction_De(Regle r, const QString& nomMajuscule)
{
    return tables().parRegle[size_t(r)].value(nomMajuscule, nullptr);
}

bool Fonction_Sans_Effet(Fonction f)
{
    // Keyed by function, not by name, so names that share a function share the answer.
    static const QSet<Fonction> sansEffet = [] {
        QSet<Fonction> s;
        for (const Enregistrement* const* famille = Familles_Sans_Effet; *famille; ++famille)
            for (const Enregistrement* r = *famille; r->nom; ++r)
                s.insert(r->calcul);
        // Drawn from the random source: each call changes it.
        s.remove(Fonction_De(Regle::F_N, QStringLiteral("RND")));
        return s;
    }();
    return f && sansEffet.contains(f);
}
