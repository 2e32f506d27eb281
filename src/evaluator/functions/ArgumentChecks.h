// The checks that the functions of window objects and files share,
// in the order they run. Each reports its failure through the call (reason
// in the language in force, flag set, tokens left) and answers false.
// Numbers are the rounded readings of the arguments (Appel::Arrondi).
#pragma once
#include "evaluator/functions/FunctionRules.h"
#include <initializer_list>

struct Tableau_Fichiers;

// Window object n: within 0 .. NB_TWN ("OBJECT number out of range"), then
// registered ("OBJECT does not exist (not created)"; 0, the main form,
// always is).
bool Controle_Objet_Win(Appel& a, int32_t n);
// The kind of object n is one of kinds ("Not successful function for this
// kind of OBJECT"); the main form has kind 0, which only a function that
// names it lists.
bool Controle_Type_Objet_Win(Appel& a, int32_t n, std::initializer_list<int32_t> kinds);

// Sprite n: within 1 .. NB_SPT ("SPRITE number out of range"), then in use
// ("SPRITE does not exist (not created)").
bool Controle_Sprite(Appel& a, int32_t n);

// 3D object n: within 0 .. NB_O3D ("3D OBJECT number out of range"), then
// registered ("3D OBJECT does not exist (not created)"; 0 always is, with
// type 0).
bool Controle_Objet_3D(Appel& a, int32_t n);

// File n: within 1 .. capacity (NB_FIC for text files, NB_FBN for binary
// ones): "FILE number out of range".
bool Controle_Numero_Fichier(Appel& a, int32_t n, int32_t capacite);
// The same, then the slot open for reading: "FILE number not used for
// reading".
bool Controle_Fichier_Lecture(Appel& a, int32_t n, int32_t capacite, const std::vector<Tableau_Fichiers>& table);
