// The 3D creation check, the 3D object check and the lookups that every 3D
// command shares.
#include "executor/scene3d/Checks3D.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/PrObj3D.h"
#include "executor/Common.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/Viewer3D.h"

namespace {

// Numbers above this would need tables of gigabytes.
constexpr long double kNumero3DMax = 1000000;

} // namespace

bool Controle_Creation_3D(const QString& texte, int32_t& n)
{
    // Tested first, so without a scene the number's text is not even evaluated.
    if (Nbre_W01 == 0) {
        Erreur_Execution(ERR_PAS_DE_SCENE_RECEVOIR);
        return false;
    }
    long double v = 0;
    if (!Arg_Nombre(texte, ERR_NUMERO_3D, v))
        return false;
    // Tested before rounding so that a value too large for int32_t does not reach Arrondi.
    // 1000000.4 passes and rounds to 1000000. The negated form also refuses a value that is not a
    // number.
    if (!(v < kNumero3DMax + 0.5L)) {
        Erreur_Execution(ERR_3D_HORS_LIMITES);
        return false;
    }
    n = Arrondi(v);
    // Tested after rounding, so 0.4 is refused as 0.
    if (n <= 0) {
        Erreur_Execution(ERR_3D_HORS_LIMITES);
        return false;
    }
    Agrandit_Objets_3D(n);
    // Every 3D command changes what the viewers show.
    ++TNoeud3D::Generation;
    return true;
}

bool Arg_Numero_3D(const QString& texte, long double& v)
{
    if (!Arg_Nombre(texte, ERR_NUMERO_3D, v))
        return false;
    // The first two tests keep Arrondi within range and refuse values that are not numbers; the
    // third settles the half. With NB_O3D at 5, 5.4 passes as 5, while 5.5 rounds to 6 and is
    // refused. 0.4 passes and later names entry 0.
    if (!(v > 0) || !(v <= Form1->NB_O3D + 0.5L) || Arrondi(v) > Form1->NB_O3D) {
        Erreur_Execution(ERR_3D_HORS_LIMITES);
        return false;
    }
    ++TNoeud3D::Generation;
    return true;
}

// Kept apart from Arg_Numero_3D so that a command can evaluate its other arguments in between,
// which fixes the order of the errors. n is set even when error 92 is raised.
bool Controle_Existe_3D(long double v, int32_t& n)
{
    n = Arrondi(v);
    if (Not_Object_3D(n)) {
        Erreur_Execution(ERR_3D_INEXISTANT);
        return false;
    }
    return true;
}

bool Controle_Objet_3D(const QString& texte, int32_t& n)
{
    long double v = 0;
    return Arg_Numero_3D(texte, v) && Controle_Existe_3D(v, n);
}

int32_t Type_3D(int32_t n)
{
    // Numbers outside the table give 0, the same answer as entry 0, so callers need no bounds test
    // of their own.
    return n >= 0 && size_t(n) < Table_Objets_3D.size() ? Table_Objets_3D[size_t(n)].O3D_Typ : 0;
}

TNoeud3D* Noeud_3D(int32_t n)
{
    if (Type_3D(n) == 0)
        return nullptr;
    return static_cast<TNoeud3D*>(static_cast<TElement3D*>(Objet_3D(n)));
}

TNoeud3D* Noeud_Place(int32_t n)
{
    // Types 13 to 15 give nullptr, so callers must test the result even for a registered number.
    const int32_t t = Type_3D(n);
    return (t >= 1 && t <= 12) || t == 16 ? Noeud_3D(n) : nullptr;
}

TNoeud3D* Noeud_Chainable(int32_t n)
{
    const int32_t t = Type_3D(n);
    return t >= 1 && t <= 12 ? Noeud_3D(n) : nullptr;
}

TScene3D* Scene_De(int32_t n)
{
    if (n < 1 || size_t(n) >= Liste_TGLScene.size())
        return nullptr;
    // The window entry must carry its own number and type 1, as an entry in the scene list alone
    // is not enough. The cast then gives nullptr for an empty slot or another class.
    if (n >= int32_t(Table_Obj_Windows.size()) || Table_Obj_Windows[size_t(n)].Win_Num != n ||
        Table_Obj_Windows[size_t(n)].Win_Typ != 1)
        return nullptr;
    return qobject_cast<TScene3D*>(Liste_TGLScene[size_t(n)]);
}

// Raises the error itself, so callers only return on nullptr. A found scene counts as changed,
// which is why Generation goes up here.
TScene3D* Scene_Courante()
{
    TScene3D* s = Scene_De(Form1->Target_Obj_3D);
    if (!s)
        Erreur_Execution(ERR_PAS_DE_SCENE);
    else
        ++TNoeud3D::Generation;
    return s;
}

bool Arg_Taille(const QString& texte, float& v)
{
    // v is written only on success, and without rounding, so 0.001 is accepted as a size.
    long double x = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, x))
        return false;
    // Only 0 and below are refused: a value that is not a number is stored
    // as it converts.
    if (x <= 0) {
        Erreur_Execution(ERR_VALEUR_NEGATIVE);
        return false;
    }
    v = float(x);
    return true;
}
