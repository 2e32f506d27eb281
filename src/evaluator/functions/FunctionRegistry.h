// The families of built-in functions that this interpreter has, each an
// array of its functions ending with a null name.
#pragma once
#include "evaluator/functions/FunctionRules.h"

extern const Enregistrement Fonctions_Mathematiques[];  // one-number mathematics
extern const Enregistrement Fonctions_Numeriques[];     // numbers of several numbers
extern const Enregistrement Fonctions_Chaines[];        // texts
extern const Enregistrement Fonctions_Dialogues[];      // message boxes, input box, test functions
extern const Enregistrement Fonctions_Mesures_Texte[];  // text measures, FIND
extern const Enregistrement Fonctions_Objets_3D[];      // 3D objects
extern const Enregistrement Fonctions_Sprites[];        // sprites
extern const Enregistrement Fonctions_Objets_Win[];     // window objects: state, geometry, identity, mouse
extern const Enregistrement Fonctions_Fichiers[];       // files, disks, names of the program
extern const Enregistrement Fonctions_Lecture_Controles[]; // what controls hold
extern const Enregistrement Fonctions_DLL[];            // library calls, addresses, LIBRARY$
extern const Enregistrement Fonctions_Memoire[];        // PEEK, PEEK16, PEEK32

extern const Enregistrement Fonctions_Ports[];          // serial and parallel ports
extern const Enregistrement Fonctions_Excel[];          // spreadsheet cells

// Every family, ending with nullptr. A family of a later area is added here.
extern const Enregistrement* const Familles_De_Fonctions[];
// The families whose functions compute from their arguments alone (RND
// aside), ending with nullptr.
extern const Enregistrement* const Familles_Sans_Effet[];
