/*
 * Gathers the function tables that FunctionRules.cpp walks to fill its name lookup; a table left
 * out here leaves its names without a function.
 */
#include "evaluator/functions/FunctionRegistry.h"

const Enregistrement* const Familles_De_Fonctions[] = {
    Fonctions_Mathematiques,
    Fonctions_Numeriques,
    Fonctions_Chaines,
    Fonctions_Dialogues,
    Fonctions_Mesures_Texte,
    Fonctions_Objets_3D,
    Fonctions_Sprites,
    Fonctions_Objets_Win,
    Fonctions_Fichiers,
    Fonctions_Lecture_Controles,
    Fonctions_DLL,
    Fonctions_Memoire,
    Fonctions_Ports,
    Fonctions_Excel,
    nullptr,
};

// Fonction_Sans_Effet builds its set from these.
const Enregistrement* const Familles_Sans_Effet[] = {
    Fonctions_Mathematiques,
    Fonctions_Numeriques,
    Fonctions_Chaines,
    nullptr,
};
