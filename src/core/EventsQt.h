// How the platform's events reach the handlers of ClasseEvents: a bridge
// attached to a Qt object turns its mouse, key, window and change events
// into the calls of the handlers that were attached to it, in the order of
// the original platform (mouse down, click, mouse up), with Windows
// virtual-key codes and the mouse tracked also without a pressed button.
#pragma once
#include "core/Events.h"
#include <Qt>
#include <cstdint>

class QKeyEvent;
class QObject;

// Handlers that can be attached to an object's events.
enum TGestionnaire : uint32_t {
    gClik = 1u << 0, gDbcl = 1u << 1, gChng = 1u << 2, gTim = 1u << 3,
    gMmove = 1u << 4, gMup = 1u << 5, gMdown = 1u << 6, gKpress = 1u << 7,
    gKup = 1u << 8, gKdown = 1u << 9, gClos = 1u << 10, gActiv = 1u << 11,
    gShow = 1u << 12, gRsize = 1u << 13,
};

// The handlers the reset attaches to the main form.
inline constexpr uint32_t kGestionnairesFenetrePrincipale =
    gClik | gDbcl | gClos | gKpress | gKup | gKdown | gMmove | gMup | gMdown | gActiv | gShow | gRsize;

// Attaches the handlers to objet's events (in addition to those already
// attached). The events are reported with expediteur as sender (objet when
// null): a scene's viewer, for example, reports as itself.
void Attache_Gestionnaires(QObject* objet, uint32_t gestionnaires, QObject* expediteur = nullptr);
// The handlers attached to objet so far.
uint32_t Gestionnaires_Attaches(const QObject* objet);
// The number of platform events of program objects whose handlers are
// running now (0 while no object's own code waits below the running
// statement).
int32_t Livraisons_En_Cours();

// The Windows virtual-key code of a key event (0 when it has none).
uint16_t Code_Touche_Virtuelle(const QKeyEvent* e);
uint16_t Code_Touche_Virtuelle(int qtKey, Qt::KeyboardModifiers modifiers);
// The shift state of modifiers and held buttons.
TShiftState Etat_Shift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
