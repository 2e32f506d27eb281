// Window objects and sprites: the window-object table, one list of objects
// per window-object kind, and the sprite table.
#pragma once
#include "core/Capacities.h"
#include <cstdint>
#include <vector>

class QObject;

// One window object. A label line is the statement index of the label's own
// statement; -1 means no label is bound. A default record is in the free
// state.
struct Tableau_Obj_Windows {
    int32_t Win_Typ = 0;        // kind number, 0 when free
    int32_t Win_Num = 0;        // its own number while registered
    int32_t Win_Per = -1;       // parent object, 0 the main form, -1 none
    QObject* Win_Int = nullptr; // the object itself
    int32_t Win_Clk = -1, Win_Dbk = -1, Win_Clo = -1, Win_Chg = -1, Win_Tim = -1;
    int32_t Win_Tap = -1, Win_Act = -1, Win_Shw = -1, Win_Mmv = -1, Win_Mup = -1;
    int32_t Win_Mdn = -1, Win_Kpr = -1, Win_Kup = -1, Win_Kdn = -1;
    int32_t Win_Ock = 0, Win_Odc = 0, Win_Omx = 0, Win_Omy = 0;
    int32_t Win_Mru = 0, Win_Mrd = 0, Win_Mlu = 0, Win_Mld = 0;
    int32_t Win_Xru = 0, Win_Yru = 0, Win_Xrd = 0, Win_Yrd = 0;
    int32_t Win_Xlu = 0, Win_Ylu = 0, Win_Xld = 0, Win_Yld = 0;
    int32_t Win_Rcv = -1;
    int32_t Win_Cnt = 0;
    int32_t Win_Rsz = -1, Win_Mov = -1;
};
extern std::vector<Tableau_Obj_Windows> Table_Obj_Windows; // NB_TWN + 1; entry 0 the main form
extern int32_t Nbre_Obj_Windows;
extern bool Objet_Create_Show;

// Counters of live objects per kind: Nbre_W01 ... Nbre_W49.
#define TOLVANE_DECLARE_NBRE_W(k) extern int32_t Nbre_W##k;
TOLVANE_WINDOW_KINDS(TOLVANE_DECLARE_NBRE_W)
#undef TOLVANE_DECLARE_NBRE_W
// The counter of kind k (1..49), by reference.
int32_t& Nbre_W(int kind);

// The per-kind object lists: X(kind, list). Kind 1 (a 3D scene) has nine
// lists, kind 46 (a source editor) three; kinds 44, 45, 47 to 49 none. The
// first list of a kind holds its window object (a scene's viewer).
#define TOLVANE_KIND_LISTS(X)                                                \
    X(1, Liste_TGLSceneViewer) X(1, Liste_TGLScene) X(1, Liste_TGLCamera)    \
    X(1, Liste_TGLLightSource) X(1, Liste_TGLDummyCube)                      \
    X(1, Liste_TGLDummyCube_Point) X(1, Liste_TGLCollisionManager)           \
    X(1, Liste_TGLCadencer) X(1, Liste_TTimer_Scene)                         \
    X(2, Liste_TButton) X(3, Liste_TEdit) X(4, Liste_TMemo)                  \
    X(5, Liste_TComboBox) X(6, Liste_TLabel) X(7, Liste_TForm)               \
    X(8, Liste_TListBox) X(9, Liste_TImage) X(10, Liste_TCheckBox)           \
    X(11, Liste_TRadioButton) X(12, Liste_TMainMenu) X(13, Liste_TMenuItem)  \
    X(14, Liste_TMediaPlayer) X(15, Liste_TAnimate) X(16, Liste_TTrackBar)   \
    X(17, Liste_TOpenDialog) X(18, Liste_TSaveDialog)                        \
    X(19, Liste_TScrollBar) X(20, Liste_TProgressBar)                        \
    X(21, Liste_TSpinEdit) X(22, Liste_TStringGrid) X(23, Liste_TGroupBox)   \
    X(24, Liste_TRichEdit) X(25, Liste_TBitBtn) X(26, Liste_TStringList)     \
    X(27, Liste_TSpriteBox) X(28, Liste_TTimer) X(29, Liste_TPanel)          \
    X(30, Liste_TDrawGrid) X(31, Liste_TPopupMenu) X(32, Liste_TRadioGroup)  \
    X(33, Liste_TOpenPictureDialog) X(34, Liste_TSavePictureDialog)          \
    X(35, Liste_TShape) X(36, Liste_THtmlViewer) X(37, Liste_TComPort)       \
    X(38, Liste_TAutoLed) X(39, Liste_TAfficheur1)                           \
    X(40, Liste_Tinterrupteur) X(41, Liste_TBitmap)                          \
    X(42, Liste_TPageControl) X(43, Liste_TTabSheet)                         \
    X(46, Liste_TSynEdit) X(46, Liste_TSynTolvaneSyn)                        \
    X(46, Liste_TSynEditSearch)

#define TOLVANE_DECLARE_LIST(kind, list) extern std::vector<QObject*> list;
TOLVANE_KIND_LISTS(TOLVANE_DECLARE_LIST)
#undef TOLVANE_DECLARE_LIST

// The lists of kind k (none for 44, 45, 47 to 49).
std::vector<std::vector<QObject*>*> Listes_Du_Type(int kind);

// Grows the lists of kind k when n exceeds its capacity NB_Wk (capacity :=
// n, every list of the kind n + 1 entries), and Table_Obj_Windows when n
// exceeds NB_TWN (new entries free).
void Agrandit_Type_Win(int kind, int32_t n);
void Agrandit_Table_Obj_Windows(int32_t n);

// ---- Sprites ----
struct Tableau_Objets_SPRITE {
    int32_t SPT_Num = 0; // its own number while registered
    int32_t SPT_S2D = 0; // the 2D scene (window object of kind 27)
    int32_t SPT_Typ = 0; // 1 for a sprite of the SPRITE command
};
extern std::vector<Tableau_Objets_SPRITE> Table_Objets_SPRITE; // NB_SPT + 1
extern std::vector<QObject*> Liste_TSprite;
extern int32_t Nbre_Objets_SPRITE;
extern bool Sprite_Create_Show;
extern uint8_t Sprite_Transparent_rouge, Sprite_Transparent_vert, Sprite_Transparent_bleu;
// Grows the sprite table and list when n exceeds NB_SPT (length n + 2) and
// clears entry n.
void Agrandit_Sprites(int32_t n);
// The reset's clearing: no sprite in use (SPT_Num and SPT_S2D of entries
// 1 to NB_SPT := 0), Nbre_Objets_SPRITE := 0.
void Init_Table_SPRITE();
