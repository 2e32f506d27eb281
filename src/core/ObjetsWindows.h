// The operations of the window-object table: registration, the test for a
// free number, deletion with what depends on an object, and the clearing
// of the table. The table itself and the per-kind lists are in
// core/DObjOS.h.
#pragma once
#include "core/DObjOS.h"
#include <cstdint>

class QObject;

// True when entry n is free (Win_Num differs from n); false for 0, the main
// form. n must lie within 0..NB_TWN.
bool Not_Object_Win(int32_t n);

// Registers object n of the given kind once the executor has created it,
// stored it in its list and written Win_Per and Win_Int. Beyond NB_TWN
// registered objects it reports "(1) More OBJECTS than Allowed Number" and
// stops the program. Processes the pending messages once in every case.
void Nouvel_Objet_Win(int32_t n, int32_t kind);

// Frees every entry (the objects themselves are not touched; entry 0 keeps
// the main form) and sets the targets back.
void Init_Table_Win();

// Deletes object n and what depends on it: the objects in a container, the
// items of a menu, the 3D objects of a scene, the sprites of a 2D scene.
// Every target that named a deleted object goes back to the main form.
void Objet_Win_Delete(int32_t n);

// Deletes every registered program object (never the main form).
void Objet_Win_Delete_All();

// The object number kept on a platform object (its Tag); -1 when it has
// none.
void Pose_Tag(QObject* objet, int32_t n);
int32_t Tag_De(const QObject* objet);

// Takes a platform object out of use at once (hidden, stopped, its signals
// cut, its Tag removed) and frees it once control is back in the event loop,
// so that an event handler that is running on it never touches freed memory.
void Libere_Objet_Plateforme(QObject* objet);
// Frees the platform objects taken out of use so far, when no event of a
// program object is being delivered (none of them can be running then).
// Called before an object is created: a main part that creates and deletes
// objects in a loop, without returning to the event loop, keeps no growing
// heap of freed objects.
void Libere_Objets_En_Attente();

// Set by the areas that own these kinds of objects.
// Takes menu item `item` out of the items of its parent menu item.
extern void (*Detache_Element_Menu)(QObject* parent, QObject* item);
