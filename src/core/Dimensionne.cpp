// Sizing of every capacity-sized table to its start capacity, at start-up
// and at every reset.
#include "core/DNoyau.h"
#include "core/DObj3D.h"
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/Growth.h"
#include "evaluator/Variables.h"

// Brings the interpreter's tables back to their start sizes. The capacities are set first, because
// every length after them is computed from these fields of the form. The tables follow, with the
// parallel columns of one family sharing one capacity, and the lists of window kinds and 3D types
// are reached through their lookup functions.
void TForm1::Dimensionne_Tableaux_Dynamiques()
{
    // Capacities to their start values.
#define TOLVANE_START_CAPACITY(name, start) name = start;
    TOLVANE_CAPACITIES(TOLVANE_START_CAPACITY)
#undef TOLVANE_START_CAPACITY
#define TOLVANE_START_NB_W(k) NB_W##k = NB_W_START;
    TOLVANE_WINDOW_KINDS(TOLVANE_START_NB_W)
#undef TOLVANE_START_NB_W

    // Lengths, capacity + 1, in a fixed order.
    Dimensionne(Table_Labels, NB_LAB);
    // Advances the generation, so that answers remembered from the old block tables no longer
    // count as current.
    Structures_Changees();
    Dimensionne(Table_IF, NB_IF);
    Dimensionne(Table_Boucles_For, NB_FOR);
    Dimensionne(Table_WI, NB_WI);
    Dimensionne(Table_RP, NB_RP);
    Dimensionne(Table_SL, NB_SL);
    for (auto* cases : {&Lignes_CASE, &Valeurs_CASE}) {
        // The outer vector is sized before its rows, since the loop below can only size rows that
        // exist. With both capacities at 40 this gives 41 rows of 41 entries.
        Dimensionne(*cases, NB_SL);
        for (std::vector<int32_t>& row : *cases)
            Dimensionne(row, NB_CA);
    }
    Dimensionne(Table_Gos, NB_GOS);
    Dimensionne(Table_Sub, NB_SUB);
    Dimensionne(Table_Fnc, NB_FNC);
    Dimensionne(Lib_Fichier, NB_LIB);
    Dimensionne(Lib_Chargee, NB_LIB);
    Dimensionne(Lib_Instance, NB_LIB);
    Dimensionne(Com_Fichier, NB_COM);
    Dimensionne(Com_Lib, NB_COM);
    Dimensionne(Com_Nom, NB_COM);
    Dimensionne(Com_Procedure, NB_COM);
    Dimensionne(Com_Types, NB_COM);
    Dimensionne(Com_Nbre_Param, NB_COM);
    Dimensionne(Com_Convention, NB_COM);
    Dimensionne(Fct_Fichier, NB_FCT_DLL);
    Dimensionne(Fct_Lib, NB_FCT_DLL);
    Dimensionne(Fct_Nom, NB_FCT_DLL);
    Dimensionne(Fct_Procedure, NB_FCT_DLL);
    Dimensionne(Fct_Types, NB_FCT_DLL);
    Dimensionne(Fct_Nbre_Param, NB_FCT_DLL);
    Dimensionne(Fct_Convention, NB_FCT_DLL);
    Dimensionne(Table_Fichiers_Texte, NB_FIC);
    Dimensionne(Fichiers_Texte, NB_FIC);
    Dimensionne(Table_Fichiers_Binaires, NB_FBN);
    Dimensionne(Flux_Fichiers_Binaires, NB_FBN);
    Dimensionne(Table_Fichiers_Excel, NB_EXEL_FIC);
    Dimensionne_Table_Variables();

    // The window-object table: entries 0 (the main form) and 1 keep their
    // contents, every other entry starts free.
    if (Table_Obj_Windows.size() > 2)
        Table_Obj_Windows.resize(2);
    // After the cut to two entries, the entries from 2 up to NB_TWN (35 at the start) are newly
    // made and so hold the free state of a default record.
    Dimensionne(Table_Obj_Windows, NB_TWN);

    // Kinds without lists simply give an empty inner loop.
    for (int kind = 1; kind <= 49; ++kind)
        for (std::vector<QObject*>* list : Listes_Du_Type(kind))
            Dimensionne(*list, NB_W(kind));
    Dimensionne(Liste_TSprite, NB_SPT);
    Dimensionne(Table_Objets_SPRITE, NB_SPT);
    Dimensionne(Table_Objets_3D, NB_T3D);
    for (std::vector<void*>* list : Listes_3D())
        Dimensionne(*list, NB_O3D);
}
