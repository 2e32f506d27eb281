// The events of the window objects: the handler object TClasseEvents, the
// event queue and its dispatcher.
//
// A handler records the event's data in the window-object table and, when
// a label is bound to that event of that object, runs the program from the
// label:
//  - while statements run (Programme_Arrete clear), as a GOSUB that takes
//    effect when the running statement returns: the statement loop calls
//    Applique_Evenements_En_Attente, which pushes the index that statement
//    left and continues at the label;
//  - once no statements run, by queueing the statement after the label in
//    SL_Evenements and dispatching the queue (Execute_Evenements).
#pragma once
#include "core/Form1.h"
#include "platform/StringList.h"
#include <cstdint>
#include <vector>

class QObject;

// Shift state of a mouse or key event: a set of these flags.
enum TShiftFlag : uint32_t {
    ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2,
    ssLeft = 1u << 3, ssRight = 1u << 4, ssMiddle = 1u << 5, ssDouble = 1u << 6,
};
using TShiftState = uint32_t;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TClasseEvents {
public:
    void Clik(QObject* Sender);
    void Dbcl(QObject* Sender);
    void Chng(QObject* Sender);
    void Tim(QObject* Sender);
    void Activ(QObject* Sender);
    void Show(QObject* Sender);
    void Rsize(QObject* Sender);
    void Fmove(QObject* Sender);
    void CadenceScene3D(QObject* Sender);
    void Mmove(QObject* Sender, TShiftState Shift, int X, int Y);
    void Mup(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Mdown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Kpress(QObject* Sender, QChar& Key);
    void Kup(QObject* Sender, uint16_t& Key, TShiftState Shift);
    void Kdown(QObject* Sender, uint16_t& Key, TShiftState Shift);
    void Clos(QObject* Sender, TCloseAction& Action);
    void Receive(QObject* Sender, int Count);
    void Collision(QObject* Sender, QObject* object1, QObject* object2);
    // The same for two objects known by their tags.
    void Collision(int32_t tag1, int32_t tag2);
};

// The one instance in use; the reset makes a new one.
extern TClasseEvents* ClasseEvents;

// The object number of an event's sender: its Tag, when the sender is the
// object registered under that number (0 for the main form); -1 otherwise.
int32_t Numero_Objet(const QObject* Sender);

// Set by the 3D area: advances the cadencer of scene n.
extern void (*Avance_Cadence_Scene3D)(int32_t scene);

// The event queue: pairs (statement index after the label, as text; that
// statement's text).
extern rtl::TStringList SL_Evenements;
extern int32_t Nbre_Evenements;     // pairs queued and not yet taken
extern bool Evenements_En_Cours;    // the dispatcher runs

// Nbre_Gos when the dispatcher started the running handler: a RETURN at that
// depth, with Evenement set, ends the handler.
extern int32_t Profondeur_Gos_Evenement;

// Object numbers of the last event of each kind that ran a label.
extern int32_t Objet_Click, Objet_Double_Click, Objet_Change, Objet_Activate, Objet_Show,
    Objet_Move, Objet_Resize, Objet_Key_Up, Objet_Key_Down, Objet_Mouse_Down,
    Objet_Mouse_Move, Objet_Mouse_Up;

// The dispatcher: runs the statement loop from each queued pair in turn.
void Execute_Evenements();

// Runs label line L as an event (the user event of a library uses it): a
// GOSUB after the running statement while statements run, else queued.
// Returns false when the depth or queue limit raised structural error 27.
bool Declenche_Label_Evenement(int32_t L);

// Called by the statement loop after every statement: the events that
// arrived while it ran take effect now, in the order they arrived (each
// pushes the index left by what ran before it and continues at its label).
// With the program stopped meanwhile, they are queued instead. The test
// whether any waits is inline: the loop makes it after every statement.
void Applique_Evenements_Attendus();
// Label lines of the events that arrived while the running statement ran.
extern std::vector<int32_t> Evenements_Attendus;
inline void Applique_Evenements_En_Attente()
{
    if (!Evenements_Attendus.empty())
        Applique_Evenements_Attendus();
}
// Number of events waiting for the running statement to return.
int Nombre_Evenements_En_Attente();

// Set back by the reset: empty queue and nothing waiting, the first seven
// last-event numbers -1, a new ClasseEvents.
void Init_Evenements();

// The test instrument TOLVANE_CLICKS: clicks planned once per process,
// counted from the first reset (core/EventsSynthese.cpp).
void Planifie_Clics_Synthetiques();

// Modifier code of KEY_UP_SPECIAL / KEY_DOWN_SPECIAL from a shift state
// (the left button counts for key down only).
int32_t Code_Modificateur(TShiftState Shift, bool KeyDown);
// The shift state that a modifier code of TRIGGER_KEY_DOWN/UP stands for.
TShiftState Etat_Du_Code_Modificateur(int32_t code);
