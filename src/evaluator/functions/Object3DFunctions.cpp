// The functions of 3D objects: existence and type, position, angles and
// scale on each axis, and the animation counts of an actor. Placements are
// the scene's single-precision values widened to double.
#include "core/Form1.h"
#include "core/PrObj3D.h"
#include "evaluator/functions/ArgumentChecks.h"
#include "core/Events.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/RtlErrors.h"
#include "platform/scene3d/Scene3D.h"

namespace {

int32_t Type_De(int32_t n) { return Table_Objets_3D[size_t(n)].O3D_Typ; }

void O3D_OBJECT_EXISTS(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    a.Nombre(n >= 1 && n <= Form1->NB_O3D && !Not_Object_3D(n) ? 1 : 0);
}

void O3D_OBJECT_TYPE(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    a.Nombre(n >= 0 && n <= Form1->NB_O3D && !Not_Object_3D(n) ? Type_De(n) : -1);
}

// The node of a checked number whose type has a placement (1 to 12, 16).
const TNoeud3D* Place(int32_t n)
{
    const int32_t t = Type_De(n);
    if (n < 1 || !((t >= 1 && t <= 12) || t == 16))
        return nullptr;
    return static_cast<const TNoeud3D*>(static_cast<TElement3D*>(Objet_3D(n)));
}

// One reading of a placement: what of the node, 0 for the other types.
template <float (*Lecture)(const TNoeud3D&)> void Placement(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    if (!Controle_Objet_3D(a, n))
        return;
    const TNoeud3D* o = Place(n);
    a.Double(o ? double(Lecture(*o)) : 0.0);
}

float PosX(const TNoeud3D& o) { return o.Position.x; }
float PosY(const TNoeud3D& o) { return o.Position.y; }
float PosZ(const TNoeud3D& o) { return o.Position.z; }
float RotX(const TNoeud3D& o) { return o.Tangage(); }
float RotY(const TNoeud3D& o) { return o.Lacet(); }
float RotZ(const TNoeud3D& o) { return o.Roulis(); }
float EchX(const TNoeud3D& o) { return o.Echelle.x; }
float EchY(const TNoeud3D& o) { return o.Echelle.y; }
float EchZ(const TNoeud3D& o) { return o.Echelle.z; }

// The counts of an actor's loaded model.
template <int32_t TNoeud3D::*Compte> void Compte_Acteur(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    if (!Controle_Objet_3D(a, n))
        return;
    if (Type_De(n) != 12) {
        a.Echec(ErreurEval::ObjetMauvaisType);
        return;
    }
    const auto* o = static_cast<const TNoeud3D*>(static_cast<TElement3D*>(Objet_3D(n)));
    a.Nombre(o ? o->*Compte : 0);
}

// Animation k of actor o: its start and end frames.
template <int32_t (*Lecture)(const TAnimationMD2&)> void Trame_Animation(Appel& a)
{
    const int32_t n = a.Arrondi(1), k = a.Arrondi(2);
    if (!Controle_Objet_3D(a, n))
        return;
    if (Type_De(n) != 12) {
        a.Echec(ErreurEval::ObjetMauvaisType);
        return;
    }
    const TNoeud3D* o = Noeud_3D(n);
    // A number outside the model is the platform's index error: it reaches
    // the handler of unexpected exceptions.
    if (!o || !o->Modele || k < 0 || k >= int32_t(o->Modele->Animations.size()))
        throw rtl::EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(k));
    a.Nombre(Lecture(o->Modele->Animations[size_t(k)]));
}

int32_t Debut(const TAnimationMD2& x) { return x.Debut; }
int32_t Fin(const TAnimationMD2& x) { return x.Fin; }
int32_t Duree(const TAnimationMD2& x) { return x.Fin - x.Debut; }

// 1 when a and b touch, both enrolled with the collision manager of a's
// scene; an object never collides with itself, and entry 0 or an object
// whose scene is gone with nothing.
void O3D_COLLISION(Appel& a)
{
    const int32_t na = a.Arrondi(1), nb = a.Arrondi(2);
    if (!Controle_Objet_3D(a, na) || !Controle_Objet_3D(a, nb))
        return;
    Form1->Collision1 = na;
    Form1->Collision2 = nb;
    Form1->Collision3 = 0;
    const TScene3D* s = na > 0 && na != nb ? Scene_De(Table_Objets_3D[size_t(na)].O3D_Per) : nullptr;
    const TNoeud3D* oa = Noeud_3D(na);
    const TNoeud3D* ob = Noeud_3D(nb);
    if (s && oa && ob && s->Collisions.Collisionnent(*oa, *ob) && ClasseEvents)
        ClasseEvents->Collision(oa->Tag, ob->Tag);
    a.Nombre(Form1->Collision3);
}

} // namespace

const Enregistrement Fonctions_Objets_3D[] = {
    {Regle::F_N, "O3D_ANIMATION_COUNT", Compte_Acteur<&TNoeud3D::Animations>},
    {Regle::F_N, "O3D_FRAME_COUNT", Compte_Acteur<&TNoeud3D::Trames>},
    {Regle::F_N, "O3D_OBJECT_EXISTS", O3D_OBJECT_EXISTS},
    {Regle::F_N, "O3D_OBJECT_TYPE", O3D_OBJECT_TYPE},
    {Regle::F_N, "O3D_X_POSITION", Placement<PosX>},
    {Regle::F_N, "O3D_Y_POSITION", Placement<PosY>},
    {Regle::F_N, "O3D_Z_POSITION", Placement<PosZ>},
    {Regle::F_N, "O3D_X_ROTATE", Placement<RotX>},
    {Regle::F_N, "O3D_Y_ROTATE", Placement<RotY>},
    {Regle::F_N, "O3D_Z_ROTATE", Placement<RotZ>},
    {Regle::F_N, "O3D_X_SCALE", Placement<EchX>},
    {Regle::F_N, "O3D_Y_SCALE", Placement<EchY>},
    {Regle::F_N, "O3D_Z_SCALE", Placement<EchZ>},
    {Regle::F_NN, "O3D_COLLISION", O3D_COLLISION},
    {Regle::F_NN, "O3D_ANIMATION_FRAME_COUNT", Trame_Animation<Duree>},
    {Regle::F_NN, "O3D_ANIMATION_FRAME_END", Trame_Animation<Fin>},
    {Regle::F_NN, "O3D_ANIMATION_FRAME_START", Trame_Animation<Debut>},
    {Regle::F_N, nullptr, nullptr},
};
