// The two checks of every 3D command, the current scene and the objects'
// scene nodes.
#pragma once
#include <QString>
#include <cstdint>

class TNoeud3D;
class TScene3D;

// Error numbers of the 3D commands.
enum : int32_t {
    ERR_NUMERO_3D = 53,       // "Not correct expression in 3D OBJECT number : " + reason
    ERR_3D_HORS_LIMITES = 76,
    ERR_VALEUR_NEGATIVE = 79,
    ERR_PAS_DE_SCENE_RECEVOIR = 80,
    ERR_PAS_DE_SCENE = 81,
    ERR_3D_DEJA_DEFINI = 82,
    ERR_LIAISON_IMPOSSIBLE = 89,
    ERR_3D_INEXISTANT = 92,
    ERR_SORTE_3D = 98,
    ERR_VALEUR_0_255 = 75,
};

// The 3D creation check on the number in texte: a scene exists (80), the
// number evaluates (53), is at least 1 (76; above 1,000,000 too, before
// anything grows), the tables grow to hold it. Freedom of the number is the
// caller's step (82).
bool Controle_Creation_3D(const QString& texte, int32_t& n);
// Steps 1 and 2 of the 3D object check: the number evaluates (53) and lies
// above 0 and, rounded, at most at NB_O3D (76). v is the value read.
bool Arg_Numero_3D(const QString& texte, long double& v);
// Step 4: v rounded names a registered number (92). Entry 0 always does,
// with type 0.
bool Controle_Existe_3D(long double v, int32_t& n);
// Steps 1, 2 and 4 at once, for commands without further arguments.
bool Controle_Objet_3D(const QString& texte, int32_t& n);

// The type of registered number n (0 for entry 0).
int32_t Type_3D(int32_t n);
// The scene node of n when its type is one of those the placement commands
// serve (1 to 12 and 16), else nullptr.
TNoeud3D* Noeud_Place(int32_t n);
// The scene node of n when its type is 1 to 12 (chaining and aiming).
TNoeud3D* Noeud_Chainable(int32_t n);
// The node of any registered number, a sky box's included (nullptr for 0
// and free numbers).
TNoeud3D* Noeud_3D(int32_t n);

// The scene of window object n (nullptr when n names no live scene).
TScene3D* Scene_De(int32_t n);
// The current scene (Target_Obj_3D); nullptr and error 81 when none.
TScene3D* Scene_Courante();

// A size argument: evaluates (29) and is above 0 (79).
bool Arg_Taille(const QString& texte, float& v);
