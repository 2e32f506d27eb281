// The window-object kinds that creation commands make, one row each: kind
// number, keyword and code, default size, how the command target is used,
// the handlers attached at creation and the factory of the platform object.
// One creation routine (Cree_Objet_Win) serves every row; a new kind is a
// new row of the table in Kinds.cpp.
#pragma once
#include <QString>
#include <cstdint>

class QObject;
class QWidget;

// How the creation uses the command target Target_Obj_Win.
enum class TRegleParent : uint8_t {
    Parent,        // placed into the target (the main form, a FORM, CONTAINER, PANEL or TAB)
    Proprietaire,  // owned by the target, not placed into it (FORM, dialogs)
    FormeSeule,    // only the main form or a FORM may be the target (menus)
    Aucun,         // the target is not used, no parent is recorded
};

// What CREATE_SHOW / CREATE_HIDE do to a new object of the kind.
enum class TVisibilite : uint8_t {
    Controle,      // hidden after CREATE_HIDE
    Fenetre,       // a top-level window: shown after CREATE_SHOW, hidden otherwise
    Jamais,        // always hidden
    SansEffet,     // no window: not affected
};

struct TGenreObjet {
    int32_t kind;             // Win_Typ
    int32_t code;             // command code of the creating keyword
    const char* keyword;
    int width, height;        // 0 x 0: no position or size is set
    TRegleParent parent;
    uint32_t handlers;        // TGestionnaire flags attached at creation
    bool processMessages;     // pending messages processed before the visibility step
    TVisibilite visibility;
    // Makes the platform object; owner is the parent or owner widget (the
    // main form's window, or the target's widget), possibly null.
    QObject* (*factory)(QWidget* owner);
};

// The row of a kind, or of a creating command code; nullptr when none.
const TGenreObjet* Genre_Objet(int32_t kind);
const TGenreObjet* Genre_Objet_Par_Code(int32_t code);

// The keyword that creates a kind ("BUTTON" for 2), empty when none.
QString Mot_Cle_Du_Genre(int32_t kind);

// The creation template for a row: checks the number in Param1 (errors 46,
// 47, 62), grows the lists and the table, chooses the owner (error 50),
// creates, places, sizes, attaches the handlers, shows or hides and
// registers the object. False after an error.
bool Cree_Objet_Win(const TGenreObjet& genre);

// The widget in which new objects are placed for the current command
// target: the main form's window for 0, else the target's FORM, CONTAINER,
// PANEL or TAB widget. False (error 50 raised) when the target no longer
// names one of those kinds.
bool Widget_Cible(QWidget*& widget);
