// The language's tables and the pushes of the return stacks.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/Growth.h"

#include <QFile>

// Holds the interpreter's shared tables and counters as process-wide variables, and gives them
// their push and grow operations. A GOSUB, SUB or FNC call saves Form1->Num_Ligne_Source on its
// own stack, and the push answers false with structural error 27 when the stack is at its limit.
// The other functions raise one capacity of Form1 together with the tables that depend on it, so
// they need Form1 to exist. Parallel columns are always passed in one call, which keeps one index
// valid in all of them.
std::vector<Tableau_Labels> Table_Labels;
int32_t Nbre_Labels = 1;

std::vector<Tableau_IF> Table_IF;
std::vector<Tableau_Boucles_For> Table_Boucles_For;
std::vector<Tableau_WI> Table_WI;
std::vector<Tableau_RP> Table_RP;
std::vector<Tableau_SL> Table_SL;
int32_t Nbre_IF = 0, Nbre_Boucles_For = 0, Nbre_WI = 0, Nbre_RP = 0, Nbre_SL = 0;
std::vector<std::vector<int32_t>> Lignes_CASE;
std::vector<std::vector<int32_t>> Valeurs_CASE;
uint64_t Generation_Structures_Courante = 1;

std::vector<Tableau_Gos> Table_Gos;
int32_t Nbre_Gos = 0;

std::vector<Tableau_Sub> Table_Sub;
std::vector<Tableau_Fnc> Table_Fnc;
int32_t Nbre_Sub = 0, Nbre_Fnc = 0;
uint64_t Generation_Routines = 1;

// Entry 0 stays unused because the depth is also the index of the top entry. That is why the
// arrays need one entry more than the limit: at depth 1000 the top is entry 1000.
std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1> Pile_Retour_SUB{};
std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1> Pile_Retour_FNC{};
int32_t Profondeur_SUB = 0, Profondeur_FNC = 0;
std::array<Resultat_Appelant, PROFONDEUR_MAX_ROUTINES + 1> Pile_Resultat_FNC;

std::vector<Tableau_Fichiers> Table_Fichiers_Texte;
std::vector<std::shared_ptr<TFichierTexte>> Fichiers_Texte;
std::vector<Tableau_Fichiers> Table_Fichiers_Binaires;
std::vector<std::shared_ptr<QFile>> Flux_Fichiers_Binaires;
std::vector<Tableau_Fichiers> Table_Fichiers_Excel;

plat::Spreadsheet* Excel_Application = nullptr;
bool Excel_On = false, Excel_Fichier_On = false;
int32_t Excel_Fichier_Cible = 0, Excel_Feuille_Cible = 0;

std::vector<QString> Lib_Fichier;
std::vector<int32_t> Lib_Chargee;
std::vector<void*> Lib_Instance;

std::vector<QString> Com_Fichier;
std::vector<int32_t> Com_Lib;
std::vector<QString> Com_Nom;
std::vector<QString> Com_Procedure;
std::vector<QString> Com_Types;
std::vector<int32_t> Com_Nbre_Param;
std::vector<QString> Com_Convention;
int32_t Nbre_Commandes = 0, Commande_Courante = 0;

std::vector<QString> Fct_Fichier;
std::vector<int32_t> Fct_Lib;
std::vector<QString> Fct_Nom;
std::vector<QString> Fct_Procedure;
std::vector<QString> Fct_Types;
std::vector<int32_t> Fct_Nbre_Param;
std::vector<QString> Fct_Convention;
int32_t Nbre_Fonctions_DLL = 0, Fonction_DLL_Courante = 0;

bool Parallel_On = false;
void* Parallel_Instance = nullptr;
void* Out32_Proc = nullptr;
void* Inp32_Proc = nullptr;
QObject* Archiveur_Zip = nullptr;

bool Empile_Retour_Gos()
{
    // The refused push is not counted: at most 999 returns stay pending and
    // a later RETURN finds the entry it pushed.
    if (Nbre_Gos + 1 > PROFONDEUR_MAX_GOS) {
        Erreur_Structure(27);
        return false;
    }
    Nbre_Gos += 1;
    // The growth must come before the store. With NB_GOS at its start value 5 the table ends at
    // entry 5, so the sixth push has no entry 6 to write until this call has made it.
    Agrandit_Par_Compte(Table_Gos, Form1->NB_GOS, Nbre_Gos);
    Table_Gos[size_t(Nbre_Gos)].Var_Gos = Form1->Num_Ligne_Source;
    Form1->Ligne_Multiple = false;
    return true;
}

namespace {
// Shared by both routine stacks. At depth 999 the push still succeeds and fills entry 1000; at
// depth 1000 it is refused before anything is written. The arrays have a fixed size, so no growth
// step is needed here.
bool empile(std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1>& pile, int32_t& profondeur)
{
    if (profondeur >= PROFONDEUR_MAX_ROUTINES) {
        Erreur_Structure(27);
        return false;
    }
    profondeur += 1;
    pile[size_t(profondeur)] = Form1->Num_Ligne_Source;
    return true;
}
} // namespace

bool Empile_Retour_SUB() { return empile(Pile_Retour_SUB, Profondeur_SUB); }
// Stores the return index only; the Pile_Resultat_FNC entry of the same depth is not written here.
bool Empile_Retour_FNC() { return empile(Pile_Retour_FNC, Profondeur_FNC); }

void Agrandit_Fichiers_Texte(int32_t n)
{
    Agrandit_Par_Numero(Form1->NB_FIC, n, 2, Table_Fichiers_Texte, Fichiers_Texte);
}

void Agrandit_Fichiers_Binaires(int32_t n)
{
    Agrandit_Par_Numero(Form1->NB_FBN, n, 2, Table_Fichiers_Binaires, Flux_Fichiers_Binaires);
}

void Agrandit_Fichiers_Excel(int32_t n)
{
    Agrandit_Par_Numero(Form1->NB_EXEL_FIC, n, 2, Table_Fichiers_Excel);
}

void Agrandit_Librairies(int32_t n)
{
    Agrandit_Par_Numero(Form1->NB_LIB, n, 1, Lib_Fichier, Lib_Chargee, Lib_Instance);
}

void Agrandit_Commandes(int32_t count)
{
    // These seven columns describe one command at one index. A new column has to be added here and
    // in Dimensionne_Tableaux_Dynamiques, or it will be shorter than the others.
    Agrandit_Par_Numero(Form1->NB_COM, count, 1, Com_Fichier, Com_Lib, Com_Nom, Com_Procedure,
                        Com_Types, Com_Nbre_Param, Com_Convention);
}

void Agrandit_Fonctions_DLL(int32_t count)
{
    Agrandit_Par_Numero(Form1->NB_FCT_DLL, count, 1, Fct_Fichier, Fct_Lib, Fct_Nom, Fct_Procedure,
                        Fct_Types, Fct_Nbre_Param, Fct_Convention);
}
