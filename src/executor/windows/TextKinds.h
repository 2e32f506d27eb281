// What the text, item, font, colour and clipboard commands and the
// functions that read controls accept of each window-object kind: one row
// per kind, its accepted operations as flags and the hooks that change its
// colour and font. A kind without a row accepts none of them.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QObject;

enum TOperationTexte : uint64_t {
    oTexte = 1ull << 0,         // TEXT, TEXT_INSERT/DELETE, SELECT_*, CARET_POSITION, TEXT$, SELECT_READ$
    oCaption = 1ull << 1,       // CAPTION
    oCaptionLue = 1ull << 2,    // CAPTION$
    oVide = 1ull << 3,          // CLEAR
    oAjout = 1ull << 4,         // ITEM_ADD
    oElements = 1ull << 5,      // ITEM_INSERT, ITEM_DELETE, ITEM_READ$
    oSelElement = 1ull << 6,    // ITEM_SELECT
    oTri = 1ull << 7,           // SORT, SORT_ON, SORT_OFF
    oFiltre = 1ull << 8,        // FILTER, FILE_NAME$
    oDeroule = 1ull << 9,       // DROP_DOWN
    oMarque = 1ull << 10,       // MARK_ON, MARK_OFF
    oSecret = 1ull << 11,       // SECRET_ON, SECRET_OFF
    oBarres = 1ull << 12,       // BAR_*
    oSourceCopie = 1ull << 13,  // CONTENT_COPY's source
    oCompte = 1ull << 14,       // COUNT
    oIndex = 1ull << 15,        // ITEM_INDEX, ITEM_INDEX$
    oCaretXY = 1ull << 16,      // CARET_X_POSITION, CARET_Y_POSITION
    oCoche = 1ull << 17,        // CHECKED
    oNomsPolices = 1ull << 18,  // FONT_NAMES_ADD, FONT_NAMES_LOAD
    oClipCopie = 1ull << 19,    // CLIPBOARD_COPY
    oClipCoupe = 1ull << 20,    // CLIPBOARD_CUT
    oClipColle = 1ull << 21,    // CLIPBOARD_PASTE
    oPoliceSansNomTaille = 1ull << 22, // FONT_NAME, FONT_SIZE accepted and change nothing
    oPixels = 1ull << 23,       // COLOR_PIXEL_*
    oOptionCochee = 1ull << 24, // CHECKED_OPTION
    oRemplace = 1ull << 25,     // REPLACE
    oPosition = 1ull << 26,     // POSITION
    oGrille = 1ull << 27,       // the GRID_ commands and functions
};

// The font of a kind: read it, write it back, colour its text.
struct TPoliceGenre {
    QFont (*lit)(QObject* objet);
    void (*ecrit)(QObject* objet, const QFont& police);
    void (*couleur)(QObject* objet, const QColor& c);
};

struct TGenreTexte {
    int32_t kind;
    uint64_t operations;
    // COLOR; nullptr: the kind refuses it (error 50).
    void (*couleur)(QObject* objet, const QColor& c);
    // The font commands; nullptr: refused.
    const TPoliceGenre* police;
    // Kinds whose platform object is not a stock Qt button, menu item or
    // tab: MARK_ON/MARK_OFF, DROP_DOWN, CONTENT_COPY into a kind of the
    // same family (nullptr: the stock handling).
    void (*marque)(int32_t n, bool on) = nullptr;
    void (*deroule)(QObject* objet) = nullptr;
    void (*copie)(QObject* source, QObject* cible) = nullptr;
    // CHECKED and COUNT of kinds that keep them elsewhere (COUNT gets the
    // object number).
    bool (*coche)(QObject* objet) = nullptr;
    int (*compte)(int32_t n) = nullptr;
    // FIND and REPLACE of kinds with a search engine of their own
    // (nullptr: the shared one); see Cherche_Texte.
    qsizetype (*cherche)(QObject* objet, const QString& motif, qsizetype depart) = nullptr;
    // CAPTION of kinds that show it otherwise (nullptr: Pose_Caption).
    void (*caption)(QObject* objet, const QString& s) = nullptr;
};

// The row of a kind; nullptr when it has none (object 0, the main form,
// has kind 0 and its own row).
const TGenreTexte* Genre_Texte(int32_t kind);
// True when kind accepts one of the operations.
bool Accepte(int32_t kind, uint64_t operations);

// The kind of window object n (0 for the main form, -1 for a free number).
int32_t Genre_De(int32_t n);
// The platform object of window object n (the main window for 0).
QObject* Objet_De(int32_t n);

// The hooks shared by the kinds: the colour of a control's background (the
// base role for text controls, the window role for others) and of a drawing
// surface, which fills its backing image; a widget's font and text colour.
void Couleur_Controle(QObject* objet, const QColor& c);
void Couleur_Surface(QObject* objet, const QColor& c);
void Couleur_Image(QObject* objet, const QColor& c);
extern const TPoliceGenre kPoliceWidget;

// FIND and REPLACE: the first place (from 0) of motif at or after depart
// in the text of object n as programs see it (ASCII letters without
// regard to case), -1 when none.
qsizetype Cherche_Texte(int32_t n, const QString& motif, qsizetype depart);

// Error 50 unless window object n's kind accepts one of the operations.
bool Genre_Accepte(int32_t n, uint64_t operations);

// The caption of a window object: a window's title, a button's or label's
// text, a group's title, a menu item's text, a tab's text.
QString Caption_De(const QObject* objet);
void Pose_Caption(QObject* objet, const QString& texte);
