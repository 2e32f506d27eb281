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

// What the commands of other groups do differently by kind, as flags; 0 is
// an ordinary control (placed, sized, shown, focused like any widget).
// Windowless kinds (SOUND, SERIAL ...) take tSansFenetre; SCENE3D, LED1,
// DIGIT1 and SWITCH1 take tSansFocus, SWITCH1 also tTailleFixe.
enum TTrait : uint32_t {
    tSansFenetre = 1u << 0, // windowless: no visibility, state, hint, cursor, focus or geometry
    tMenu = 1u << 1,        // a menu item: visibility and state only
    tPage = 1u << 2,        // a tab page: no position or size of its own, FULL_SPACE does nothing
    tSansFocus = 1u << 3,   // never takes the keyboard focus (SET_FOCUS refuses it)
    tTailleFixe = 1u << 4,  // sizes itself: FULL_SPACE does nothing
    tTexte = 1u << 5,       // an edit control: CURSOR_DEFAULT gives the text cursor
};

// Which parents PARENT accepts for a child of the kind (SOUND: Son,
// SERIAL: Ignore, the other controls: Controle).
enum class TParente : uint8_t {
    Controle,         // the main form, FORM, CONTAINER, PANEL, TAB
    Option,           // those and CONTAINER_OPTION
    Son,              // the main form or a FORM
    ConteneurOnglets, // the main form, FORM, CONTAINER, PANEL
    Onglet,           // a CONTAINER_TAB only (the page is added to it)
    ElementMenu,      // a MAIN_MENU, MAIN_MENU_POP or SUB_MENU (the item is added last)
    Ignore,           // accepted, nothing happens
    Refuse,           // error 50
};

// The value range of a slider-like kind (MIN, MAX, POSITION).
struct TPlage {
    int32_t (*min)(QObject* objet);
    int32_t (*max)(QObject* objet);
    int32_t (*position)(QObject* objet);
    void (*poseMin)(QObject* objet, int32_t v);
    void (*poseMax)(QObject* objet, int32_t v);
    void (*posePosition)(QObject* objet, int32_t v); // clamps to the range
};

// Per-kind adapters that the commands and functions of other groups use;
// each null member means the generic behaviour on the object's widget.
// Rows written with designated initialisers name only what they change.
struct TAdaptateur {
    // The widget that stands for object n (a 3D scene's viewer).
    QWidget* (*controle)(int32_t n) = nullptr;
    // Where the mouse and click handlers of objet are attached (a spin
    // box's line edit); the events still report objet as their sender.
    QObject* (*souris)(QObject* objet) = nullptr;
    // SHOW and HIDE of object n (a tab page becomes the current page), and
    // whether it is shown (its own flag, whatever its parents).
    void (*montre)(int32_t n, bool visible) = nullptr;
    bool (*estMontre)(int32_t n) = nullptr;
    // WIDTH (largeur) or HEIGHT of object n := v; true when handled.
    bool (*dimension)(int32_t n, bool largeur, int32_t v) = nullptr;
    // WIDTH or HEIGHT as the functions read them; true when handled.
    bool (*litDimension)(int32_t n, bool largeur, int32_t& v) = nullptr;
    // MIN, MAX and POSITION; null: the kind refuses them.
    const TPlage* plage = nullptr;
    // HORIZONTAL and VERTICAL; null: the kind refuses them.
    void (*oriente)(QObject* objet, bool vertical) = nullptr;
    // STRETCH_ON and STRETCH_OFF; null: the kind refuses them.
    void (*etire)(QObject* objet, bool etirer) = nullptr;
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
    // Step 7 of the template: the kind's own checks of the command target;
    // false after raising the error (nothing is created).
    bool (*precondition)() = nullptr;
    // After registration of object n (a glyph set, a context menu attached).
    void (*apresEnregistrement)(QObject* objet, int32_t n) = nullptr;
    uint32_t traits = 0;      // TTrait flags
    TParente parente = TParente::Controle;
    const TAdaptateur* adaptateur = nullptr;
    // Step 9 for a kind of several lists: the others get their objects from
    // the new object n (a source editor's highlighter and search engine).
    void (*autresListes)(QObject* objet, int32_t n) = nullptr;
};

// The row of a kind, or of a creating command code; nullptr when none.
const TGenreObjet* Genre_Objet(int32_t kind);
const TGenreObjet* Genre_Objet_Par_Code(int32_t code);

// The adapters of a kind (an empty set for a kind without a row or without
// adapters), and its traits (tSansFenetre for a kind without a row).
const TAdaptateur& Adaptateur_Du_Genre(int32_t kind);
uint32_t Traits_Du_Genre(int32_t kind);
// The widget that stands for object n (0: the main window); nullptr for a
// free number or a windowless object.
QWidget* Controle_Objet(int32_t n);

// Attaches handlers to objet of the kind: those of the mouse and the click
// where its adapter says (a spin box's line edit), the others to objet.
void Attache_Gestionnaires_Du_Genre(const TGenreObjet& genre, QObject* objet, uint32_t gestionnaires);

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
