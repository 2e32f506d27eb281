// Blocks and loops: IF (block and one-line), ELSE, END_IF, FOR, NEXT, WHILE,
// END_WHILE, REPEAT, UNTIL, SELECT, CASE, END_SELECT and the EXIT_ commands.
// The preparation matched every structure into its table; each handler
// finds its entry by the current statement index, once per preparation
// (Place_Bloc keeps it per index, with the text the statement cut).
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/Execute_Ligne.h"
#include "executor/HandlerTable.h"
#include "platform/Text.h"
#include "platform/Messages.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

int32_t Courant() { return Form1->Num_Ligne_Source; }
void Saute(int32_t index) { Form1->Num_Ligne_Source = index; }

// ---- What the program's block structure decides, per statement ----

// Per statement index: the structure entries it belongs to, read from the
// tables once per preparation (Generation_Structures), and what it cut
// from its text. A statement that runs again neither searches nor cuts. A
// statement without entry of its kind searches, and raises its error, each
// time. One field per kind, since a one-line IF's THEN part runs at the
// IF's own index.
struct Place_Bloc {
    // Entry numbers (0: none).
    int32_t si = 0, sinon = 0, pour = 0, suivant = 0;
    int32_t tantQue = 0, finTantQue = 0, jusqua = 0;
    int32_t selon = 0, selonCas = 0;
    // Where the entry sends the statement: a false IF, ELSE, a false WHILE,
    // END_WHILE, a false UNTIL, CASE (valid with the entry).
    int32_t sautSi = 0, sautSinon = 0, sautTantQue = 0, sautFinTantQue = 0, sautJusqua = 0, sautCas = 0;
    // The closing statement that EXIT_FOR, EXIT_WHILE, EXIT_REPEAT jump to
    // (0: not chosen yet).
    int32_t sortie[3] = {0, 0, 0};
    // A condition: the text of the statement as written from position
    // debut on, cut from texte.
    QString texte, condition;
    int debut = 0;
    // The FOR or NEXT variable's lookup for the name it was made for, and
    // NEXT's loop name (Var_Nom) already found equal to it.
    QString nomVariable, nomBoucle;
    Recherche_Variable variable;
    // NEXT of an integer loop: the step (Var_Ex3) last seen, rounded.
    double pasVu = 0;
    int32_t pasArrondi = 0;
};
std::vector<Place_Bloc> Places;
int32_t nombrePlaces = 0;
uint64_t generationPlaces = 0;
Place_Bloc horsListe;

// The entries of every statement, from the tables as the preparation left
// them: of several entries at one index, the first (FOR: the last), as the
// searches below find them.
// Where an entry sends its statement: a false IF (to its ELSE, else its
// END_IF), ELSE, a false WHILE, END_WHILE (back to its WHILE), a false
// UNTIL (back to its REPEAT).
int32_t Cible_Si(const Tableau_IF& t) { return t.lel != 0 ? t.lel : t.eif; }
int32_t Cible_Sinon(const Tableau_IF& t) { return t.eif; }
int32_t Cible_TantQue(const Tableau_WI& t) { return t.ewi; }
int32_t Cible_FinTantQue(const Tableau_WI& t) { return t.ret - 1; }
int32_t Cible_Jusqua(const Tableau_RP& t) { return t.lrp; }

template <class Record>
void Releve(const std::vector<Record>& table, int32_t nombre, int32_t Record::*champ, int32_t Place_Bloc::*place,
            bool derniere = false)
{
    const int32_t fin = int32_t(std::min<int64_t>(nombre, int64_t(table.size()) - 1));
    for (int32_t e = 1; e <= fin; ++e) {
        const int32_t i = table[size_t(e)].*champ;
        if (i >= 0 && size_t(i) < Places.size() && (derniere || Places[size_t(i)].*place == 0))
            Places[size_t(i)].*place = e;
    }
}

[[gnu::noinline]] void Releve_Structures()
{
    nombrePlaces = std::max(Form1->SL_Ligne_Source.Count(), 0);
    Places.assign(size_t(nombrePlaces), Place_Bloc());
    generationPlaces = Generation_Structures();
    Releve(Table_IF, Nbre_IF, &Tableau_IF::lif, &Place_Bloc::si);
    Releve(Table_IF, Nbre_IF, &Tableau_IF::lel, &Place_Bloc::sinon);
    Releve(Table_Boucles_For, Nbre_Boucles_For, &Tableau_Boucles_For::Var_For, &Place_Bloc::pour, true);
    Releve(Table_Boucles_For, Nbre_Boucles_For, &Tableau_Boucles_For::Var_Next, &Place_Bloc::suivant);
    Releve(Table_WI, Nbre_WI, &Tableau_WI::lwi, &Place_Bloc::tantQue);
    Releve(Table_WI, Nbre_WI, &Tableau_WI::ewi, &Place_Bloc::finTantQue);
    Releve(Table_RP, Nbre_RP, &Tableau_RP::lun, &Place_Bloc::jusqua);
    Releve(Table_SL, Nbre_SL, &Tableau_SL::lsl, &Place_Bloc::selon);
    const int32_t fin = int32_t(std::min<int64_t>(Nbre_SL, int64_t(Table_SL.size()) - 1));
    for (int32_t k = 1; k <= fin && size_t(k) < Lignes_CASE.size(); ++k) {
        const std::vector<int32_t>& lignes = Lignes_CASE[size_t(k)];
        for (int32_t j = 1; j <= Table_SL[size_t(k)].nbc && size_t(j) < lignes.size(); ++j) {
            const int32_t i = lignes[size_t(j)];
            if (i >= 0 && size_t(i) < Places.size() && Places[size_t(i)].selonCas == 0)
                Places[size_t(i)].selonCas = k;
        }
    }
    for (Place_Bloc& p : Places) {
        if (p.si)
            p.sautSi = Cible_Si(Table_IF[size_t(p.si)]);
        if (p.sinon)
            p.sautSinon = Cible_Sinon(Table_IF[size_t(p.sinon)]);
        if (p.tantQue)
            p.sautTantQue = Cible_TantQue(Table_WI[size_t(p.tantQue)]);
        if (p.finTantQue)
            p.sautFinTantQue = Cible_FinTantQue(Table_WI[size_t(p.finTantQue)]);
        if (p.jusqua)
            p.sautJusqua = Cible_Jusqua(Table_RP[size_t(p.jusqua)]);
        if (p.selonCas)
            p.sautCas = Table_SL[size_t(p.selonCas)].esl;
    }
}

// The place of no statement of the list: new at every call, with no entry.
[[gnu::noinline]] Place_Bloc& Place_Hors_Liste()
{
    horsListe = Place_Bloc();
    return horsListe;
}

inline Place_Bloc& Place_Courante()
{
    if (generationPlaces != Generation_Structures())
        Releve_Structures();
    const int32_t c = Courant();
    if (uint32_t(c) >= uint32_t(nombrePlaces))
        return Place_Hors_Liste();
    return Places[size_t(c)];
}

// The entry of table (1..nombre) whose field champ is the current index:
// the first one, or with derniere the last one; 0 when none.
template <class Record>
[[gnu::noinline]] int32_t Cherche_Entree(const std::vector<Record>& table, int32_t nombre, int32_t Record::*champ,
                                         bool derniere = false)
{
    const int32_t c = Courant();
    const int32_t fin = int32_t(std::min<int64_t>(nombre, int64_t(table.size()) - 1));
    if (derniere) {
        for (int32_t e = fin; e >= 1; --e)
            if (table[size_t(e)].*champ == c)
                return e;
    } else {
        for (int32_t e = 1; e <= fin; ++e)
            if (table[size_t(e)].*champ == c)
                return e;
    }
    return 0;
}

// The entry the statement's place holds, or the search's answer.
template <class Record>
inline int32_t Entree(int32_t releve, const std::vector<Record>& table, int32_t nombre, int32_t Record::*champ,
                      bool derniere = false)
{
    return releve != 0 ? releve : Cherche_Entree(table, nombre, champ, derniere);
}

// Jumps where the statement's entry of one kind sends it: the kept entry's
// target, else that of the entry a search finds; false when there is none
// (the caller raises its error).
template <class Record>
inline bool Saute_Par(int32_t garde, int32_t saut, const std::vector<Record>& table, int32_t nombre,
                      int32_t Record::*champ, int32_t (*cible)(const Record&))
{
    if (garde) {
        Saute(saut);
        return true;
    }
    if (const int32_t e = Cherche_Entree(table, nombre, champ)) {
        Saute(cible(table[size_t(e)]));
        return true;
    }
    return false;
}

[[gnu::noinline]] void Coupe_Condition(Place_Bloc& p, int debut, const QString& brute)
{
    p.texte = brute;
    p.condition = rtl::CopyFrom(brute, debut);
    p.debut = debut;
}

// The statement as written from position debut on (rtl::CopyFrom), cut
// once per statement text.
inline const QString& Condition(Place_Bloc& p, int debut)
{
    const QString& brute = Ligne_Brute.Vue();
    if (p.debut != debut || !rtl::SameString(p.texte, brute) || p.texte.isNull())
        Coupe_Condition(p, debut, brute);
    return p.condition;
}

// ---- IF ----

void Cmd_IF_Bloc()
{
    Place_Bloc& p = Place_Courante();
    bool vrai = false;
    if (!Arg_Logique(Condition(p, 4), ERR_LOGIQUE, vrai) || vrai)
        return;
    if (!Saute_Par(p.si, p.sautSi, Table_IF, Nbre_IF, &Tableau_IF::lif, Cible_Si))
        Erreur_Execution(34);
}

void Cmd_IF_Ligne()
{
    const int t = Position_Then;
    const QString condition = Partie_Ligne_Brute(4, t - 4);
    bool vrai = false;
    if (!Arg_Logique(condition, ERR_LOGIQUE, vrai) || !vrai)
        return;
    Form1->Then_A_traiter = true;
    Form1->Ligne_A_Executer = Partie_Ligne_Brute(t + 5);
}

void Cmd_ELSE()
{
    const Place_Bloc& p = Place_Courante();
    if (!Saute_Par(p.sinon, p.sautSinon, Table_IF, Nbre_IF, &Tableau_IF::lel, Cible_Sinon))
        Erreur_Execution(65);
}

// ---- FOR / NEXT ----

// The variable named nom (Cherche_Variable), through the place's kept
// lookup, which serves one name: another name starts a new one.
[[gnu::always_inline]] inline bool Variable_De(Place_Bloc& p, const QString& nom, int32_t& index)
{
    if (!rtl::SameString(p.nomVariable, nom) && !(p.nomVariable == nom && !p.nomVariable.isNull())) {
        p.nomVariable = nom;
        p.nomBoucle.clear();
        p.variable = Recherche_Variable();
    }
    return Cherche_Variable(nom, index, p.variable);
}

void Cmd_FOR()
{
    TForm1& f = *Form1;
    Place_Bloc& p = Place_Courante();
    const QString nom = Nom_Variable_For;
    int32_t index = 0;
    if (!Variable_De(p, nom, index)) {
        Erreur_Execution(28);
        return;
    }
    // The entry found (Type_Variable looks up the same one).
    const int32_t type = Table_Variables[index].Var_Typ;
    if (type != VT_Int && type != VT_Real) {
        Erreur_Execution(41);
        return;
    }
    long double debut = 0;
    if (!Arg_Nombre(f.Param2, 42, debut))
        return;
    if (type == VT_Int)
        Affecte_Variable_Int(index, Arrondi(debut));
    else
        Affecte_Variable_Real(index, double(debut));
    const int32_t e = Entree(p.pour, Table_Boucles_For, Nbre_Boucles_For, &Tableau_Boucles_For::Var_For, true);
    if (e == 0) {
        Erreur_Execution(58);
        return;
    }
    Tableau_Boucles_For* boucle = &Table_Boucles_For[size_t(e)];
    boucle->Var_Nom = nom;
    boucle->Var_Typ = type;
    long double fin = 0, pas = 0;
    if (!Arg_Nombre(f.Param3, 44, fin))
        return;
    boucle->Var_Ex2 = double(fin);
    if (!Arg_Nombre(f.Param4, 45, pas))
        return;
    boucle->Var_Ex3 = double(pas);
}

void Cmd_NEXT()
{
    TForm1& f = *Form1;
    Place_Bloc& p = Place_Courante();
    const QString& nom = f.Param1.Vue();
    int32_t index = 0;
    if (!Variable_De(p, nom, index)) {
        Erreur_Execution(28);
        return;
    }
    const int32_t e = Entree(p.suivant, Table_Boucles_For, Nbre_Boucles_For, &Tableau_Boucles_For::Var_Next);
    if (e == 0) {
        Erreur_Execution(58);
        return;
    }
    const Tableau_Boucles_For* boucle = &Table_Boucles_For[size_t(e)];
    // The FOR writes the same kept string into Var_Nom at every entry: once
    // found equal to this NEXT's name, it is not compared again.
    if (boucle->Var_Nom.isEmpty() || !rtl::SameString(p.nomBoucle, boucle->Var_Nom)) {
        if (boucle->Var_Nom != nom) {
            Erreur_Execution(58);
            return;
        }
        p.nomBoucle = boucle->Var_Nom;
    }
    double v = 0;
    if (boucle->Var_Typ == VT_Int) {
        // The FOR writes the step at each entry; rounded again only when it
        // is another (a NaN, never equal, always is).
        if (!(boucle->Var_Ex3 == p.pasVu)) {
            p.pasVu = boucle->Var_Ex3;
            p.pasArrondi = Arrondi(boucle->Var_Ex3);
        }
        const int32_t pas = p.pasArrondi;
        const int32_t n = int32_t(uint32_t(Table_Variables[index].Var_Int) + uint32_t(pas));
        Affecte_Variable_Int(index, n);
        v = n;
    } else {
        v = Table_Variables[index].Var_Rel + boucle->Var_Ex3;
        Affecte_Variable_Real(index, v);
    }
    const bool encore = boucle->Var_Ex3 > 0 ? !(v > boucle->Var_Ex2) : !(v < boucle->Var_Ex2);
    if (encore)
        Saute(boucle->Var_For);
}

// ---- EXIT_FOR, EXIT_WHILE, EXIT_REPEAT ----

// Jumps to the closing statement of the innermost loop around the current
// statement: of the loops whose opening lies before it and whose closing lies
// after it, the shortest (the first of equal ones). No such loop raises
// erreur. The choice depends on the tables alone: kept in garde.
template <class Record>
void Sort_De_Boucle(int32_t& garde, const std::vector<Record>& table, int32_t nombre, int32_t Record::*ouverture,
                    int32_t Record::*fermeture, int32_t erreur)
{
    if (garde > 0) {
        Saute(garde);
        return;
    }
    const int32_t ici = Courant();
    int32_t meilleure = -1;
    int64_t distance = 0;
    for (int32_t e = 1; e <= nombre; ++e) {
        const Record& t = table[size_t(e)];
        const int32_t o = t.*ouverture, c = t.*fermeture;
        if (o < ici && c > ici && (meilleure < 0 || int64_t(c) - o < distance)) {
            meilleure = c;
            distance = int64_t(c) - o;
        }
    }
    if (meilleure < 0) {
        Erreur_Execution(erreur);
        return;
    }
    garde = meilleure;
    Saute(meilleure);
}

void Cmd_EXIT_FOR()
{
    Sort_De_Boucle(Place_Courante().sortie[0], Table_Boucles_For, Nbre_Boucles_For, &Tableau_Boucles_For::Var_For,
                   &Tableau_Boucles_For::Var_Next, 94);
}

void Cmd_EXIT_WHILE()
{
    Sort_De_Boucle(Place_Courante().sortie[1], Table_WI, Nbre_WI, &Tableau_WI::lwi, &Tableau_WI::ewi, 95);
}

void Cmd_EXIT_REPEAT()
{
    Sort_De_Boucle(Place_Courante().sortie[2], Table_RP, Nbre_RP, &Tableau_RP::lrp, &Tableau_RP::lun, 96);
}

// ---- WHILE / END_WHILE, REPEAT / UNTIL ----

// Pending events, repaints and timers run here. An event taken now becomes a
// GOSUB to its label; a jump the statement then makes replaces it.
void Traite_Messages() { plat::ProcessPendingMessages(); }

void Cmd_WHILE()
{
    Traite_Messages();
    Place_Bloc& p = Place_Courante();
    bool vrai = false;
    if (!Arg_Logique(Condition(p, 7), ERR_LOGIQUE, vrai) || vrai)
        return;
    if (!Saute_Par(p.tantQue, p.sautTantQue, Table_WI, Nbre_WI, &Tableau_WI::lwi, Cible_TantQue))
        Erreur_Execution(66);
}

void Cmd_END_WHILE()
{
    const Place_Bloc& p = Place_Courante();
    if (!Saute_Par(p.finTantQue, p.sautFinTantQue, Table_WI, Nbre_WI, &Tableau_WI::ewi, Cible_FinTantQue))
        Erreur_Execution(106);
}

void Cmd_UNTIL()
{
    Traite_Messages();
    Place_Bloc& p = Place_Courante();
    bool vrai = false;
    if (!Arg_Logique(Condition(p, 7), ERR_LOGIQUE, vrai) || vrai)
        return;
    if (!Saute_Par(p.jusqua, p.sautJusqua, Table_RP, Nbre_RP, &Tableau_RP::lun, Cible_Jusqua))
        Erreur_Execution(67);
}

// ---- SELECT / CASE ----

void Cmd_SELECT()
{
    int32_t v = 0;
    if (!Arg_Entier(Form1->Param1.Vue(), ERR_ARITHMETIQUE, v))
        return;
    Place_Bloc& p = Place_Courante();
    const int32_t k = Entree(p.selon, Table_SL, Nbre_SL, &Tableau_SL::lsl);
    if (k == 0) {
        Erreur_Execution(64);
        return;
    }
    const Tableau_SL& t = Table_SL[size_t(k)];
    const std::vector<int32_t>& valeurs = Valeurs_CASE[size_t(k)];
    for (int32_t j = 1; j <= t.nbc; ++j) {
        if (valeurs[size_t(j)] == v) {
            Saute(Lignes_CASE[size_t(k)][size_t(j)]);
            return;
        }
    }
    Saute(t.esl);
}

// The SELECT entry k with a CASE j at the current index: the first k, then
// the first j; false when none.
bool Cherche_CASE(int32_t& k, int32_t& j)
{
    for (k = 1; k <= Nbre_SL; ++k)
        for (j = 1; j <= Table_SL[size_t(k)].nbc; ++j)
            if (Lignes_CASE[size_t(k)][size_t(j)] == Courant())
                return true;
    return false;
}

void Cmd_CASE()
{
    const Place_Bloc& p = Place_Courante();
    if (p.selonCas) {
        Saute(p.sautCas);
        return;
    }
    int32_t k = 0, j = 0;
    if (!Cherche_CASE(k, j)) {
        Erreur_Execution(64);
        return;
    }
    Saute(Table_SL[size_t(k)].esl);
}

const HandlerRow kRows[] = {
    {2001, Cmd_IF_Bloc},
    {2002, Cmd_IF_Ligne},
    {4022, Cmd_ELSE},
    {6006, Handler_No_Effect},   // END_IF
    {3004, Cmd_FOR},
    {4003, Cmd_NEXT},
    {8019, Cmd_EXIT_FOR},
    {5002, Cmd_WHILE},
    {9016, Cmd_END_WHILE},
    {10012, Cmd_EXIT_WHILE},
    {6002, Handler_No_Effect},   // REPEAT
    {5005, Cmd_UNTIL},
    {11025, Cmd_EXIT_REPEAT},
    {6013, Cmd_SELECT},
    {4021, Cmd_CASE},
    {10011, Handler_No_Effect},  // END_SELECT
};

} // namespace

TV_REGISTER_HANDLERS(Blocks, kRows)
