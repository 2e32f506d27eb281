// The operations of the 3D-object table: clearing, the test for a free
// number, registration and deletion. The table and the per-type lists are
// in core/DObj3D.h; the scene objects themselves are freed through
// Libere_Objet_3D, which the 3D layer sets.
#pragma once
#include "core/DObj3D.h"
#include <cstdint>

// Count 0; every entry 1..NB_T3D free: numbers and counters 0, not
// chained, O3D_Per -1.
void Init_Table_3D();
// True when entry n is free (O3D_Num differs from n). n within 0..NB_T3D;
// entry 0 holds 0 and therefore reads as registered, with type 0.
bool Not_Object_3D(int32_t n);
// Registers n with its type; beyond NB_T3D registered objects it sets the
// evaluation-error flag and text and changes nothing.
void Nouvel_Objet_3D(int32_t n, int32_t type);
// Frees 3D object n by its type (a sky box's material library first) and
// frees its entry; the chain fields stay. A free entry is left alone.
void Objet_3D_Delete(int32_t n);
// Objet_3D_Delete for every number 1..NB_T3D.
void Objet_3D_Delete_All();
// The 3D objects of scene n (O3D_Per n), as the deletion of the scene does.
void Objet_3D_Delete_Scene(int32_t scene);

// The scene object of registered number n (its type's list, slot n);
// nullptr when none.
void* Objet_3D(int32_t n);
// The list of a type (the sky box's own list for 14), nullptr for a type
// without one.
std::vector<void*>* Liste_3D_Du_Type(int32_t type);

// Frees one scene object of the per-type lists. Set by the 3D layer.
extern void (*Libere_Objet_3D)(void* objet);
