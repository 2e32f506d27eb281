// The functions of sprites: whether one exists, its size and its position
// in its scene.
#include "controls/TSprite.h"
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "evaluator/functions/ArgumentChecks.h"
#include "evaluator/functions/FunctionRegistry.h"

namespace {

void SPRITE_EXISTS(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    // The bounds come first so that Not_Object_SPRITE is asked only about 1 to NB_SPT. Zero, a
    // negative or a too large number gives 0, not a failure.
    a.Nombre(n >= 1 && n <= Form1->NB_SPT && !Form1->Not_Object_SPRITE(n) ? 1 : 0);
}

// One reading of a checked sprite.
template <int (*Lecture)(const TSprite&)> void Lit(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    if (!Controle_Sprite(a, n))
        return;
    // A number past the end of the list, an empty entry or an entry of another class gives a null
    // pointer, and the reading is then 0. The cast to size_t makes a negative number huge, so it
    // fails the same test.
    const auto* s = size_t(n) < Liste_TSprite.size() ? dynamic_cast<const TSprite*>(Liste_TSprite[size_t(n)]) : nullptr;
    a.Nombre(s ? Lecture(*s) : 0);
}

int Largeur(const TSprite& s) { return s.width(); }
int Hauteur(const TSprite& s) { return s.height(); }
int Gauche(const TSprite& s) { return s.SLeft; }
int Haut(const TSprite& s) { return s.STop; }

} // namespace

// The last entry has neither name nor function; new functions go above it.
const Enregistrement Fonctions_Sprites[] = {
    {Regle::F_N, "SPRITE_EXISTS", SPRITE_EXISTS},
    {Regle::F_N, "SPRITE_HEIGHT", Lit<Hauteur>},
    {Regle::F_N, "SPRITE_WIDTH", Lit<Largeur>},
    {Regle::F_N, "SPRITE_X_POSITION", Lit<Gauche>},
    {Regle::F_N, "SPRITE_Y_POSITION", Lit<Haut>},
    {Regle::F_N, nullptr, nullptr},
};
