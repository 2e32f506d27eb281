// The language's tables: labels, block structures, routines, the GOSUB and
// routine return stacks, the file tables, and the declared-library,
// command and function columns. All live for the whole process; the reset
// sizes them back to their start capacities (TForm1::Dimensionne_...).
#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QFile;
class QObject;
namespace plat { class Spreadsheet; }
class TFichierTexte; // an open text file of the file commands

// ---- Labels ----
struct Tableau_Labels {
    QString Var_Nom;     // upper case, without the colon
    int32_t Var_Lgn = 0; // index of the label line
};
extern std::vector<Tableau_Labels> Table_Labels;
extern int32_t Nbre_Labels; // next free entry; 1 after the reset
// Empties the label table: Nbre_Labels := 1, entry 1 empty.
void Init_Table_Labels();

// ---- Block structures ----
struct Tableau_IF {
    int32_t lif = 0, lel = 0, eif = 0;
};
struct Tableau_Boucles_For {
    QString Var_Nom;
    int32_t Var_Typ = 0;
    int32_t Var_For = 0;
    int32_t Var_Next = 0;
    double Var_Ex2 = 0.0;
    double Var_Ex3 = 1.0;
};
struct Tableau_WI {
    int32_t lwi = 0, ewi = 0, ret = 0;
};
struct Tableau_RP {
    int32_t lrp = 0, lun = 0;
};
struct Tableau_SL {
    int32_t lsl = 0, esl = 0, nbc = 0;
};
extern std::vector<Tableau_IF> Table_IF;
extern std::vector<Tableau_Boucles_For> Table_Boucles_For;
extern std::vector<Tableau_WI> Table_WI;
extern std::vector<Tableau_RP> Table_RP;
extern std::vector<Tableau_SL> Table_SL;
extern int32_t Nbre_IF, Nbre_Boucles_For, Nbre_WI, Nbre_RP, Nbre_SL;
// [SELECT entry][CASE number]: the CASE statement's index and its value.
extern std::vector<std::vector<int32_t>> Lignes_CASE;
extern std::vector<std::vector<int32_t>> Valeurs_CASE;
// Changes whenever a preparation pass rebuilds one of the block structure
// tables above (never 0): what a statement found in them stays the answer
// while it is the same.
extern uint64_t Generation_Structures_Courante;
inline uint64_t Generation_Structures() { return Generation_Structures_Courante; }
inline void Structures_Changees() { ++Generation_Structures_Courante; }

// ---- GOSUB return stack ----
struct Tableau_Gos {
    int32_t Var_Gos = 0; // statement index to come back to
};
extern std::vector<Tableau_Gos> Table_Gos;
extern int32_t Nbre_Gos; // depth: entries 1..Nbre_Gos in use
inline constexpr int32_t PROFONDEUR_MAX_GOS = 999;
// Pushes Num_Ligne_Source (GOSUB, events while statements run, the user
// event). Beyond depth 999 raises structural error 27 and pushes nothing
// (false); otherwise grows the stack by the count rule, stores the index,
// clears Ligne_Multiple and returns true.
bool Empile_Retour_Gos();

// ---- Routines (SUB and FNC) ----
inline constexpr int PARAMETRES_MAX = 255;
struct Tableau_Sub {
    int32_t Var_Sub = 0;    // index of the SUB statement
    int32_t Var_EndSub = 0; // index of the first END_SUB after it
    int32_t Var_Nbr = 0;    // number of parameters
    QString Var_Name;       // upper case
    std::array<QString, PARAMETRES_MAX + 1> Var_Nam; // 1..255: full parameter names
    std::array<int32_t, PARAMETRES_MAX + 1> Var_Typ{}; // 1 integer, 2 string, 3 real
};
struct Tableau_Fnc {
    int32_t Var_Fnc = 0;
    int32_t Var_EndFnc = 0;
    int32_t Var_Ftp = 0;    // result type: 1 integer, 2 string, 3 real
    int32_t Var_Nbr = 0;
    QString Var_Name;
    std::array<QString, PARAMETRES_MAX + 1> Var_Nam; // slot Var_Nbr + 1: the call's result variable
    std::array<int32_t, PARAMETRES_MAX + 1> Var_Typ{};
};
extern std::vector<Tableau_Sub> Table_Sub;
extern std::vector<Tableau_Fnc> Table_Fnc;
extern int32_t Nbre_Sub, Nbre_Fnc;
// Changes whenever the SUB or FNC table is built again (what a call
// statement's text found in them may differ from then on).
extern uint64_t Generation_Routines;

// Return indexes of SUB and FNC calls, entries 1 to 1000.
inline constexpr int32_t PROFONDEUR_MAX_ROUTINES = 1000;
extern std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1> Pile_Retour_SUB;
extern std::array<int32_t, PROFONDEUR_MAX_ROUTINES + 1> Pile_Retour_FNC;
extern int32_t Profondeur_SUB, Profondeur_FNC;
// Beside each FNC return: the routine entered and the name its result slot
// (Var_Nam entry Var_Nbr + 1) held before the call, put back at its return,
// so that a recursive call hands each caller its own result variable.
struct Resultat_Appelant {
    int32_t entree = 0;
    QString nom;
};
extern std::array<Resultat_Appelant, PROFONDEUR_MAX_ROUTINES + 1> Pile_Resultat_FNC;
// Push Num_Ligne_Source for a call; a call that would nest deeper than 1000
// raises structural error 27, writes nothing and returns false.
bool Empile_Retour_SUB();
bool Empile_Retour_FNC();

// ---- File tables ----
struct Tableau_Fichiers {
    QString Typ; // "" free, "R" reading, "W" writing, "I" workbook
    QString Nom; // the file name as the program gave it
};
extern std::vector<Tableau_Fichiers> Table_Fichiers_Texte;
extern std::vector<std::shared_ptr<TFichierTexte>> Fichiers_Texte;
extern std::vector<Tableau_Fichiers> Table_Fichiers_Binaires;
extern std::vector<std::shared_ptr<QFile>> Flux_Fichiers_Binaires;
extern std::vector<Tableau_Fichiers> Table_Fichiers_Excel;
// Grows a file table (and its parallel array) by the number rule when n
// exceeds the capacity: capacity := n, length n + 2.
void Agrandit_Fichiers_Texte(int32_t n);
void Agrandit_Fichiers_Binaires(int32_t n);
void Agrandit_Fichiers_Excel(int32_t n);

// Spreadsheet automation: the application EXCEL_START started (owned here,
// null while none runs).
extern plat::Spreadsheet* Excel_Application;
extern bool Excel_On, Excel_Fichier_On;
extern int32_t Excel_Fichier_Cible, Excel_Feuille_Cible;

// ---- Libraries, declared commands and declared functions ----
extern std::vector<QString> Lib_Fichier;  // NB_LIB + 1
extern std::vector<int32_t> Lib_Chargee;
extern std::vector<void*> Lib_Instance;

extern std::vector<QString> Com_Fichier; // NB_COM + 1
extern std::vector<int32_t> Com_Lib;
extern std::vector<QString> Com_Nom;
extern std::vector<QString> Com_Procedure;
extern std::vector<QString> Com_Types;
extern std::vector<int32_t> Com_Nbre_Param;
extern std::vector<QString> Com_Convention;
extern int32_t Nbre_Commandes, Commande_Courante;

extern std::vector<QString> Fct_Fichier; // NB_FCT_DLL + 1
extern std::vector<int32_t> Fct_Lib;
extern std::vector<QString> Fct_Nom;
extern std::vector<QString> Fct_Procedure;
extern std::vector<QString> Fct_Types;
extern std::vector<int32_t> Fct_Nbre_Param;
extern std::vector<QString> Fct_Convention;
extern int32_t Nbre_Fonctions_DLL, Fonction_DLL_Courante;
// Grow the library columns when n exceeds NB_LIB (length NB_LIB + 1), and the
// command / function columns when a count exceeds its capacity.
void Agrandit_Librairies(int32_t n);
void Agrandit_Commandes(int32_t count);
void Agrandit_Fonctions_DLL(int32_t count);

// ---- Parallel port and archiver ----
extern bool Parallel_On;
extern void* Parallel_Instance;
extern void* Out32_Proc;
extern void* Inp32_Proc;
extern QObject* Archiveur_Zip;
