// Blocks and loops: IF (block and one-line), ELSE, END_IF, FOR, NEXT, WHILE,
// END_WHILE, REPEAT, UNTIL, SELECT, CASE, END_SELECT and the EXIT_ commands.
// The preparation matched every structure into its table; each handler
// finds its entry by the current statement index.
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

#include <vector>

namespace {

int32_t Courant() { return Form1->Num_Ligne_Source; }
void Saute(int32_t index) { Form1->Num_Ligne_Source = index; }

// ---- IF ----

void Cmd_IF_Bloc()
{
    bool vrai = false;
    if (!Arg_Logique(Partie_Ligne_Brute(4), ERR_LOGIQUE, vrai) || vrai)
        return;
    for (int32_t e = 1; e <= Nbre_IF; ++e) {
        const Tableau_IF& t = Table_IF[size_t(e)];
        if (t.lif == Courant()) {
            Saute(t.lel != 0 ? t.lel : t.eif);
            return;
        }
    }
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
    for (int32_t e = 1; e <= Nbre_IF; ++e) {
        const Tableau_IF& t = Table_IF[size_t(e)];
        if (t.lel == Courant()) {
            Saute(t.eif);
            return;
        }
    }
    Erreur_Execution(65);
}

// ---- FOR / NEXT ----

void Cmd_FOR()
{
    TForm1& f = *Form1;
    const QString nom = Nom_Variable_For;
    int32_t index = 0;
    if (!Cherche_Variable(nom, index)) {
        Erreur_Execution(28);
        return;
    }
    const int32_t type = Type_Variable(nom);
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
    Tableau_Boucles_For* boucle = nullptr;
    for (int32_t e = 1; e <= Nbre_Boucles_For; ++e)
        if (Table_Boucles_For[size_t(e)].Var_For == Courant())
            boucle = &Table_Boucles_For[size_t(e)];
    if (!boucle) {
        Erreur_Execution(58);
        return;
    }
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

// NEXT's variable lookup, kept per statement index for the name it was
// made for.
struct Memo_NEXT {
    QString nom;
    Recherche_Variable variable;
};
std::vector<Memo_NEXT> memosNext;

Recherche_Variable& Memo_Variable_NEXT(const QString& nom)
{
    static Recherche_Variable aucun;
    const int32_t c = Courant();
    if (c < 0 || c > (1 << 24)) {
        aucun = Recherche_Variable();
        return aucun;
    }
    if (memosNext.size() <= size_t(c))
        memosNext.resize(size_t(c) + 1);
    Memo_NEXT& m = memosNext[size_t(c)];
    const bool meme = m.nom.constData() == nom.constData() && m.nom.size() == nom.size();
    if (!meme && !(m.nom == nom))
        m = Memo_NEXT{nom, Recherche_Variable()};
    return m.variable;
}

void Cmd_NEXT()
{
    TForm1& f = *Form1;
    int32_t index = 0;
    if (!Cherche_Variable(f.Param1, index, Memo_Variable_NEXT(f.Param1))) {
        Erreur_Execution(28);
        return;
    }
    const Tableau_Boucles_For* boucle = nullptr;
    for (int32_t e = 1; e <= Nbre_Boucles_For && !boucle; ++e)
        if (Table_Boucles_For[size_t(e)].Var_Next == Courant())
            boucle = &Table_Boucles_For[size_t(e)];
    if (!boucle || boucle->Var_Nom != f.Param1) {
        Erreur_Execution(58);
        return;
    }
    double v = 0;
    if (boucle->Var_Typ == VT_Int) {
        const int32_t pas = Arrondi(boucle->Var_Ex3);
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
// erreur.
template <class Record>
void Sort_De_Boucle(const std::vector<Record>& table, int32_t nombre, int32_t Record::*ouverture,
                    int32_t Record::*fermeture, int32_t erreur)
{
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
    if (meilleure < 0)
        Erreur_Execution(erreur);
    else
        Saute(meilleure);
}

void Cmd_EXIT_FOR()
{
    Sort_De_Boucle(Table_Boucles_For, Nbre_Boucles_For, &Tableau_Boucles_For::Var_For,
                   &Tableau_Boucles_For::Var_Next, 94);
}

void Cmd_EXIT_WHILE() { Sort_De_Boucle(Table_WI, Nbre_WI, &Tableau_WI::lwi, &Tableau_WI::ewi, 95); }
void Cmd_EXIT_REPEAT() { Sort_De_Boucle(Table_RP, Nbre_RP, &Tableau_RP::lrp, &Tableau_RP::lun, 96); }

// ---- WHILE / END_WHILE, REPEAT / UNTIL ----

// Pending events, repaints and timers run here. An event taken now becomes a
// GOSUB to its label; a jump the statement then makes replaces it.
void Traite_Messages() { plat::ProcessPendingMessages(); }

void Cmd_WHILE()
{
    Traite_Messages();
    bool vrai = false;
    if (!Arg_Logique(Partie_Ligne_Brute(7), ERR_LOGIQUE, vrai) || vrai)
        return;
    for (int32_t e = 1; e <= Nbre_WI; ++e) {
        const Tableau_WI& t = Table_WI[size_t(e)];
        if (t.lwi == Courant()) {
            Saute(t.ewi);
            return;
        }
    }
    Erreur_Execution(66);
}

void Cmd_END_WHILE()
{
    for (int32_t e = 1; e <= Nbre_WI; ++e) {
        const Tableau_WI& t = Table_WI[size_t(e)];
        if (t.ewi == Courant()) {
            Saute(t.ret - 1);
            return;
        }
    }
    Erreur_Execution(106);
}

void Cmd_UNTIL()
{
    Traite_Messages();
    bool vrai = false;
    if (!Arg_Logique(Partie_Ligne_Brute(7), ERR_LOGIQUE, vrai) || vrai)
        return;
    for (int32_t e = 1; e <= Nbre_RP; ++e) {
        const Tableau_RP& t = Table_RP[size_t(e)];
        if (t.lun == Courant()) {
            Saute(t.lrp);
            return;
        }
    }
    Erreur_Execution(67);
}

// ---- SELECT / CASE ----

void Cmd_SELECT()
{
    int32_t v = 0;
    if (!Arg_Entier(Form1->Param1, ERR_ARITHMETIQUE, v))
        return;
    for (int32_t k = 1; k <= Nbre_SL; ++k) {
        const Tableau_SL& t = Table_SL[size_t(k)];
        if (t.lsl != Courant())
            continue;
        for (int32_t j = 1; j <= t.nbc; ++j) {
            if (Valeurs_CASE[size_t(k)][size_t(j)] == v) {
                Saute(Lignes_CASE[size_t(k)][size_t(j)]);
                return;
            }
        }
        Saute(t.esl);
        return;
    }
    Erreur_Execution(64);
}

void Cmd_CASE()
{
    for (int32_t k = 1; k <= Nbre_SL; ++k) {
        const Tableau_SL& t = Table_SL[size_t(k)];
        for (int32_t j = 1; j <= t.nbc; ++j) {
            if (Lignes_CASE[size_t(k)][size_t(j)] == Courant()) {
                Saute(t.esl);
                return;
            }
        }
    }
    Erreur_Execution(64);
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
