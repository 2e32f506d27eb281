// SUB and FNC calls, their returns (END_SUB, EXIT_SUB, END_FNC, EXIT_FNC)
// and RESULT.
#include "executor/flow/Routines.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/Execute_Ligne.h"
#include "executor/HandlerTable.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The statement as NAME "(" arguments ")": false when it has not that shape
// or the name is no valid variable name.
bool Forme_Appel(const QString& s, QString& nom, QString& arguments)
{
    if (!s.endsWith(u')'))
        return false;
    const QString sans = s.left(s.size() - 1);
    const qsizetype p = sans.indexOf(u'(');
    if (p < 0)
        return false;
    nom = sans.left(p);
    arguments = sans.mid(p + 1);
    return Syntaxe_Variable(nom);
}

// Number of items of an argument text: 0 when it is empty, else the commas
// outside double quotes and at parenthesis depth 0, plus one.
int Nombre_Arguments(QString texte)
{
    if (texte.isEmpty())
        return 0;
    int n = 1;
    for (;;) {
        const int c = Form1->Position_Virgule_Entre_Parametres(texte);
        if (c == 0)
            return n;
        ++n;
        texte = rtl::CopyFrom(texte, c + 1);
    }
}

// Takes the next argument off the argument text.
QString Argument_Suivant(QString& texte)
{
    const int c = Form1->Position_Virgule_Entre_Parametres(texte);
    if (c == 0) {
        QString a = texte;
        texte.clear();
        return a;
    }
    QString a = rtl::Copy(texte, 1, c - 1);
    texte = rtl::CopyFrom(texte, c + 1);
    return a;
}

// The last entry 1..nombre of the routine table named nom; 0 when none.
template <class Record>
int32_t Entree_Nommee(const std::vector<Record>& table, int32_t nombre, const QString& nom)
{
    int32_t entree = 0;
    for (int32_t e = 1; e <= nombre; ++e)
        if (table[size_t(e)].Var_Name == nom)
            entree = e;
    return entree;
}

// What a statement's text decides about it as a call: its shape, the SUB
// and FNC entries its name finds, and its items cut at the top-level commas
// as the call cuts them. Kept per statement index while the text and the
// routine tables are those it was made from; the parameters' lookups are
// kept beside it.
struct Appel_Prepare {
    QString source;
    uint64_t routines = 0;   // Generation_Routines when made; 0: nothing kept
    bool forme = false;      // NAME(arguments) with a valid name
    int32_t sub = 0, fnc = 0;
    int donnes = 0;          // items in the parentheses
    std::vector<QString> items;
    // The items trimmed, for numeric parameters: the numeric evaluation
    // trims its text first, so it gets the same text without the copy.
    std::vector<QString> nets;
    QString resultat;        // the last item trimmed: an FNC call's result variable
    std::vector<Recherche_Variable> parametres;
};

std::vector<Appel_Prepare> Appels;
Appel_Prepare Appel_Hors_Liste;

void Prepare_Appel(Appel_Prepare& a, const QString& texte)
{
    a = Appel_Prepare();
    a.source = texte;
    a.routines = Generation_Routines;
    QString nom, arguments;
    a.forme = Forme_Appel(texte, nom, arguments);
    if (!a.forme)
        return;
    const QString capitales = rtl::UpperCase(nom);
    a.sub = Nbre_Sub > 0 ? Entree_Nommee(Table_Sub, Nbre_Sub, capitales) : 0;
    a.fnc = Nbre_Fnc > 0 ? Entree_Nommee(Table_Fnc, Nbre_Fnc, capitales) : 0;
    a.donnes = Nombre_Arguments(arguments);
    for (int k = 0; k < a.donnes; ++k) {
        a.items.push_back(Argument_Suivant(arguments));
        a.nets.push_back(rtl::Trim(a.items.back()));
    }
    if (!a.items.empty())
        a.resultat = rtl::Trim(a.items.back());
    a.parametres.resize(a.items.size());
}

// The prepared call of the statement being run (Ligne_Brute at
// Num_Ligne_Source).
Appel_Prepare& Appel_Courant()
{
    const QString& texte = Ligne_Brute.Vue();
    const int32_t index = Form1->Num_Ligne_Source;
    Appel_Prepare* a = &Appel_Hors_Liste;
    if (index >= 0 && index < Form1->SL_Ligne_Source.Count()) {
        if (Appels.size() < size_t(Form1->SL_Ligne_Source.Count()))
            Appels.resize(size_t(Form1->SL_Ligne_Source.Count()));
        a = &Appels[size_t(index)];
    }
    if (a->routines == Generation_Routines) {
        if (rtl::SameString(a->source, texte))
            return *a;
        if (a->source == texte) {
            a->source = texte;
            return *a;
        }
    }
    Prepare_Appel(*a, texte);
    return *a;
}

// Evaluates an argument in the caller's context by its parameter type and
// stores it into the parameter variable (dropped when the program freed it).
// net is the argument trimmed, which the numeric evaluation is given.
bool Passe_Argument(const QString& argument, const QString& net, int32_t type, const QString& parametre,
                    Recherche_Variable& memo)
{
    int32_t index = 0;
    switch (type) {
    case VT_Int: {
        int32_t v = 0;
        if (!Arg_Entier(net, ERR_ARITHMETIQUE, v))
            return false;
        if (Cherche_Variable(parametre, index, memo))
            Affecte_Variable_Int(index, v);
        return true;
    }
    case VT_String: {
        QString v;
        if (!Arg_Chaine(argument, ERR_CHAINE, v))
            return false;
        if (Cherche_Variable(parametre, index, memo))
            Affecte_Variable_String(index, v);
        return true;
    }
    default: {
        long double v = 0;
        if (!Arg_Nombre(net, ERR_ARITHMETIQUE, v))
            return false;
        if (Cherche_Variable(parametre, index, memo))
            Affecte_Variable_Real(index, double(v));
        return true;
    }
    }
}

char16_t Capitale(char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u; }

// Item k (from 1) of the call to parameter k of the routine.
bool Passe_Item(Appel_Prepare& a, int k, int32_t type, const QString& parametre)
{
    const size_t i = size_t(k - 1);
    return Passe_Argument(a.items[i], a.nets[i], type, parametre, a.parametres[i]);
}

// Var_Nom is nom followed by "!".
bool Commence_Par_Portee(const StoreString& nomVariable, const QString& nom)
{
    const int32_t n = int32_t(nom.size());
    if (nomVariable.Length() <= n)
        return false;
    const char16_t* u = nomVariable.Units();
    return u[n] == u'!' && std::memcmp(u, nom.constData(), size_t(n) * 2) == 0;
}

// Var_Nom, its ASCII letters upper-cased, equals one of the parameter names
// of the routine (as Is_Parametre_SUB and Is_Parametre_FNC compare them).
template <class Record>
bool Est_Parametre_De(const StoreString& nomVariable, const Record& routine)
{
    const int32_t longueur = nomVariable.Length();
    const char16_t* u = nomVariable.Units();
    const int32_t n = std::min<int32_t>(routine.Var_Nbr, PARAMETRES_MAX);
    for (int32_t i = 1; i <= n; ++i) {
        const QString& p = routine.Var_Nam[size_t(i)];
        if (p.size() != longueur)
            continue;
        const char16_t* q = reinterpret_cast<const char16_t*>(p.constData());
        int32_t k = 0;
        while (k < longueur && Capitale(u[k]) == q[k])
            ++k;
        if (k == longueur)
            return true;
    }
    return false;
}

// Per routine entry: the variable table's generation after the last return
// from it had freed its locals. The locals found since then are among the
// entries added since then (the table's last changes say which); while the
// table's names are still those, there are none.
struct Sans_Locales {
    uint64_t variables = 0, routines = 0;
    QString nom;
};

// Frees the locals of the routine named nom, entry position of table: its
// variables "NOM!..." that are not parameters of that entry.
template <class Record>
void Libere_Locales(const QString& nom, const std::vector<Record>& table, int32_t position,
                    std::vector<Sans_Locales>& sans)
{
    if (position < 0)
        position = 0;
    if (sans.size() <= size_t(position))
        sans.resize(size_t(position) + 1);
    Sans_Locales& s = sans[size_t(position)];
    const bool suivi = s.routines == Generation_Routines && (rtl::SameString(s.nom, nom) || s.nom == nom);
    if (suivi && s.variables == Generation_Variables())
        return;
    const Record* routine = size_t(position) < table.size() ? &table[size_t(position)] : nullptr;
    const auto locale = [&](int32_t i) {
        const Tableau_Variables& v = Table_Variables[i];
        return Commence_Par_Portee(v.Var_Nom, nom) && !(routine && Est_Parametre_De(v.Var_Nom, *routine));
    };
    static std::vector<int32_t> ajoutees;
    if (suivi && Entrees_Ajoutees_Depuis(s.variables, nom, ajoutees)) {
        // Highest first, as the scan below.
        for (const int32_t i : ajoutees)
            if (i >= 1 && i < Nbre_Variables && locale(i))
                Libere_Variable(i);
    } else {
        // From the end: a removal moves only the entries after it down.
        for (int32_t i = Nbre_Variables - 1; i >= 1; --i)
            if (locale(i))
                Libere_Variable(i);
    }
    s.variables = Generation_Variables();
    s.routines = Generation_Routines;
    s.nom = nom;
}

void Retire_Derniere_Ligne(rtl::TStringList& liste)
{
    if (liste.Count() > 0)
        liste.Delete(liste.Count() - 1);
}

QString Derniere_Ligne(const rtl::TStringList& liste)
{
    return liste.Count() > 0 ? liste[liste.Count() - 1] : QString();
}

// The run-time state of the calls of one kind of routine, on Form1 and in
// its return stack: SUB and FNC keep the same state in fields of their own.
struct Sorte_Routine {
    int32_t sans_appel; // the error of a return with no call running
    int32_t& profondeur;
    std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1>& pile;
    bool TForm1::*execution;
    QString TForm1::*nom;
    int32_t TForm1::*position;
    rtl::TStringList TForm1::*noms; // the routines being run, innermost last
    const QString& marque;          // its entry in SUB_FNC
    // Beside the return stack: the entry entered at each depth.
    std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1>& entrees;
    std::vector<Sans_Locales>& sans_locales;
};

const QString marque_sub = QStringLiteral("SUB");
const QString marque_fnc = QStringLiteral("FNC");
std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1> Entrees_SUB{}, Entrees_FNC{};
std::vector<Sans_Locales> Sans_Locales_SUB, Sans_Locales_FNC;

const Sorte_Routine sorte_sub{152, Profondeur_SUB, Pile_Retour_SUB, &TForm1::SUB_Execution,
                              &TForm1::SUB_Name, &TForm1::SUB_Position, &TForm1::SUB_SL_Name,
                              marque_sub, Entrees_SUB, Sans_Locales_SUB};
const Sorte_Routine sorte_fnc{217, Profondeur_FNC, Pile_Retour_FNC, &TForm1::FNC_Execution,
                              &TForm1::FNC_Name, &TForm1::FNC_Position, &TForm1::FNC_SL_Name,
                              marque_fnc, Entrees_FNC, Sans_Locales_FNC};

// Enters routine entree (its return already pushed): from here its first
// statement after the declaration runs.
void Entre(const Sorte_Routine& s, int32_t entree, const QString& nom, int32_t declaration)
{
    TForm1& f = *Form1;
    f.*s.execution = true;
    f.SUB_FNC.Add(s.marque);
    f.*s.position = entree;
    f.*s.nom = nom;
    (f.*s.noms).Add(nom);
    s.entrees[size_t(s.profondeur)] = entree;
    f.Ligne_Multiple = false;
    f.Num_Ligne_Source = declaration;
}

// END_SUB and EXIT_SUB, END_FNC and EXIT_FNC.
template <class Record>
void Retour(const Sorte_Routine& s, const std::vector<Record>& table, int32_t nombre)
{
    TForm1& f = *Form1;
    if (s.profondeur == 0) {
        Erreur_Execution(s.sans_appel);
        return;
    }
    Libere_Locales(f.*s.nom, table, f.*s.position, s.sans_locales);
    f.Num_Ligne_Source = s.pile[size_t(s.profondeur)];
    s.profondeur -= 1;
    Retire_Derniere_Ligne(f.*s.noms);
    Retire_Derniere_Ligne(f.SUB_FNC);
    if (s.profondeur == 0) {
        f.*s.execution = false;
        return;
    }
    f.*s.nom = Derniere_Ligne(f.*s.noms);
    // The entry entered at this depth is the one the name finds (routine
    // names are unique); the search stays for anything else.
    const int32_t e = s.entrees[size_t(s.profondeur)];
    if (e >= 1 && e <= nombre && table[size_t(e)].Var_Name == f.*s.nom)
        f.*s.position = e;
    else if (const int32_t t = Entree_Nommee(table, nombre, f.*s.nom))
        f.*s.position = t;
}

void Retour_SUB() { Retour(sorte_sub, Table_Sub, Nbre_Sub); }

void Retour_FNC()
{
    // The routine's result slot names the caller's variable again.
    if (Profondeur_FNC > 0) {
        Resultat_Appelant& r = Pile_Resultat_FNC[size_t(Profondeur_FNC)];
        if (r.entree >= 1 && r.entree <= Nbre_Fnc) {
            Tableau_Fnc& fnc = Table_Fnc[size_t(r.entree)];
            fnc.Var_Nam[size_t(fnc.Var_Nbr + 1)] = std::move(r.nom);
        }
        r = Resultat_Appelant{};
    }
    Retour(sorte_fnc, Table_Fnc, Nbre_Fnc);
}

// Per FNC entry: the lookup of the result variable its RESULT statements
// last wrote, with the name it serves.
struct Memo_Resultat {
    QString nom;
    Recherche_Variable recherche;
};
std::vector<Memo_Resultat> Memos_Resultat;

void Cmd_RESULT()
{
    TForm1& f = *Form1;
    if (!f.FNC_Execution) {
        Erreur_Execution(219);
        return;
    }
    const Tableau_Fnc& fnc = Table_Fnc[size_t(f.FNC_Position)];
    const QString& nom = fnc.Var_Nam[size_t(fnc.Var_Nbr + 1)];
    if (Memos_Resultat.size() <= size_t(f.FNC_Position))
        Memos_Resultat.resize(size_t(f.FNC_Position) + 1);
    Memo_Resultat& m = Memos_Resultat[size_t(f.FNC_Position)];
    if (!rtl::SameString(m.nom, nom)) {
        m.nom = nom;
        m.recherche = Recherche_Variable();
    }
    const QString& expression = f.Param1.Vue();
    Passe_Argument(expression, expression, fnc.Var_Ftp, nom, m.recherche);
}

const HandlerRow kRows[] = {
    {7025, Retour_SUB},   // END_SUB
    {8044, Retour_SUB},   // EXIT_SUB
    {7038, Retour_FNC},   // END_FNC
    {8045, Retour_FNC},   // EXIT_FNC
    {6022, Cmd_RESULT},   // RESULT
};

} // namespace

TV_REGISTER_HANDLERS(Routines, kRows)

Resultat_Appel Essaie_Appel_SUB()
{
    if (Nbre_Sub <= 0)
        return Resultat_Appel::Pas_Appel;
    Appel_Prepare& a = Appel_Courant();
    if (!a.forme || a.sub == 0)
        return Resultat_Appel::Pas_Appel;
    const Tableau_Sub& sub = Table_Sub[size_t(a.sub)];
    const int n = sub.Var_Nbr;
    // More arguments than parameters: no call of this SUB.
    if (n >= 1 && a.donnes > n)
        return Resultat_Appel::Vers_Commande_Declaree;
    if (a.donnes != n) {
        Erreur_Execution(156);
        return Resultat_Appel::Fait;
    }
    for (int k = 1; k <= n; ++k)
        if (!Passe_Item(a, k, sub.Var_Typ[size_t(k)], sub.Var_Nam[size_t(k)]))
            return Resultat_Appel::Fait;
    if (Empile_Retour_SUB())
        Entre(sorte_sub, a.sub, sub.Var_Name, sub.Var_Sub);
    return Resultat_Appel::Fait;
}

Resultat_Appel Essaie_Appel_FNC()
{
    if (Nbre_Fnc <= 0)
        return Resultat_Appel::Pas_Appel;
    Appel_Prepare& a = Appel_Courant();
    if (!a.forme || a.fnc == 0)
        return Resultat_Appel::Pas_Appel;
    const int32_t entree = a.fnc;
    Tableau_Fnc& fnc = Table_Fnc[size_t(entree)];
    const int n = fnc.Var_Nbr;
    if (a.donnes != n + 1 || n + 1 > PARAMETRES_MAX) {
        Erreur_Execution(218);
        return Resultat_Appel::Fait;
    }
    for (int k = 1; k <= n; ++k)
        if (!Passe_Item(a, k, fnc.Var_Typ[size_t(k)], fnc.Var_Nam[size_t(k)]))
            return Resultat_Appel::Fait;
    if (!Empile_Retour_FNC())
        return Resultat_Appel::Fait;
    QString& resultat = fnc.Var_Nam[size_t(n + 1)];
    Pile_Resultat_FNC[size_t(Profondeur_FNC)] = Resultat_Appelant{entree, std::move(resultat)};
    resultat = a.resultat;
    Entre(sorte_fnc, entree, fnc.Var_Name, fnc.Var_Fnc);
    return Resultat_Appel::Fait;
}
