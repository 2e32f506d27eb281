/*
 * Keeps a node's links in the scene tree and its orientation as two vectors, Direction and Haut.
 * The turns and Pointe_Vers rewrite these vectors; the matrices are made from them at each
 * request, up the parent chain, with nothing cached. Changes made through the methods raise
 * Generation, while a direct write to a public field does not.
 */
#include "platform/scene3d/Noeud3D.h"

#include <algorithm>

uint64_t TNoeud3D::Generation = 0;

float Angle_Normalise(float degres)
{
    if (!std::isfinite(degres))
        return degres;
    // The remainder lies strictly between -360 and 360, so one correction is enough: 270 gives -90
    // and -180 gives 180.
    double a = std::fmod(double(degres), 360.0);
    if (a <= -180)
        a += 360;
    else if (a > 180)
        a -= 360;
    return float(a);
}

TNoeud3D::TNoeud3D(TSorte3D sorte) : sorte(sorte)
{
    if (sorte == TSorte3D::Camera)
        Direction = {0, 0, -1};
}

TNoeud3D::~TNoeud3D()
{
    Attache(nullptr);
    Detache_Enfants();
    // Attache returns early for a node without a parent and Detache_Enfants counts nothing, so the
    // change is counted here.
    ++Generation;
}

void TNoeud3D::Detache_Enfants()
{
    for (TNoeud3D* e : enfants)
        e->parent = nullptr;
    enfants.clear();
}

// p must not be this node or one below it: the walks up the parents end only at a null parent.
void TNoeud3D::Attache(TNoeud3D* p)
{
    if (p == parent)
        return;
    if (parent) {
        auto& v = parent->enfants;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent = p;
    if (p)
        p->enfants.push_back(this);
    ++Generation;
}

bool TNoeud3D::Descend_De(const TNoeud3D* o) const
{
    for (const TNoeud3D* n = this; n; n = n->parent)
        if (n == o)
            return true;
    return false;
}

void TNoeud3D::Tourne_Tangage(float degres)
{
    // Taken once, before Direction moves, so that both vectors turn about the same axis.
    const TVec3 axe = Normalise(Vectoriel(Direction, Haut));
    Direction = Normalise(Tourne_Autour(Direction, axe, degres));
    Haut = Normalise(Tourne_Autour(Haut, axe, degres));
    ++Generation;
}

void TNoeud3D::Tourne_Lacet(float degres)
{
    const TVec3 axe = Normalise(Haut);
    Direction = Normalise(Tourne_Autour(Direction, axe, degres));
    ++Generation;
}

void TNoeud3D::Tourne_Roulis(float degres)
{
    const TVec3 axe = Normalise(Direction);
    Haut = Normalise(Tourne_Autour(Haut, axe, degres));
    ++Generation;
}

// From a stored 170, a call with 190 turns by 20 and stores -170. The axes are the current ones,
// so the order of the angle setters matters.
void TNoeud3D::Pose_Tangage(float degres)
{
    if (degres != tangage)
        Tourne_Tangage(degres - tangage);
    tangage = Angle_Normalise(degres);
}

void TNoeud3D::Pose_Lacet(float degres)
{
    if (degres != lacet)
        Tourne_Lacet(degres - lacet);
    lacet = Angle_Normalise(degres);
}

void TNoeud3D::Pose_Roulis(float degres)
{
    if (degres != roulis)
        Tourne_Roulis(degres - roulis);
    roulis = Angle_Normalise(degres);
}

void TNoeud3D::Avance(float distance)
{
    Position = Position + Direction * distance;
    ++Generation;
}

TMat4 TNoeud3D::Matrice_Locale() const
{
    const TVec3 d = Normalise(Direction), h = Normalise(Haut);
    return Matrice_Lignes(Vectoriel(h, d) * Echelle.x, h * Echelle.y, d * Echelle.z, Position);
}

TMat4 TNoeud3D::Matrice_Absolue() const
{
    TMat4 m = Matrice_Locale();
    // Vectors are rows: the node's own matrix stands left, then the parents from the nearest to
    // the root.
    for (const TNoeud3D* p = parent; p; p = p->parent)
        m = m * p->Matrice_Locale();
    return m;
}

TVec3 TNoeud3D::Position_Absolue() const
{
    return parent ? Transforme_Point(Position, parent->Matrice_Absolue()) : Position;
}

TVec3 TNoeud3D::Direction_Absolue() const
{
    return Normalise(parent ? Transforme_Vecteur(Direction, parent->Matrice_Absolue()) : Direction);
}

TVec3 TNoeud3D::Haut_Absolu() const
{
    return Normalise(parent ? Transforme_Vecteur(Haut, parent->Matrice_Absolue()) : Haut);
}

void TNoeud3D::Pointe_Vers(TVec3 cible, TVec3 haut)
{
    const TVec3 ici = Position_Absolue();
    const TVec3 vers = cible - ici;
    const float l = Longueur(vers);
    if (!(l > 0) || !std::isfinite(l))
        return;
    const TVec3 d = vers * (1.0f / l);
    // The first of the given up, the previous up and the previous backward
    // direction that is not parallel to the new direction.
    const TVec3 candidats[3] = {Normalise(haut), Haut_Absolu(), -Direction_Absolue()};
    TVec3 h{0, 0, 0};
    for (TVec3 c : candidats) {
        // The part of c perpendicular to d: for d (0, 0, -1) and c (0, 1, 0) it is (0, 1, 0); for
        // c along d it vanishes and the next candidate is tried.
        const TVec3 p = Vectoriel(Vectoriel(d, c), d);
        if (Longueur(p) > 1e-6f) {
            h = Normalise(p);
            break;
        }
    }
    if (Longueur(h) == 0)
        return;
    TVec3 dl = d, hl = h;
    if (parent) {
        TMat4 inv;
        // A parent scaled to zero on an axis has no inverse. The node then stays as it was, since
        // both vectors are stored only at the end.
        if (!Inverse(parent->Matrice_Absolue(), inv))
            return;
        dl = Normalise(Transforme_Vecteur(d, inv));
        hl = Normalise(Transforme_Vecteur(h, inv));
    }
    Direction = dl;
    Haut = hl;
    ++Generation;
}
