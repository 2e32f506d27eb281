#include "platform/scene3d/Collision3D.h"
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Noeud3D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// A node's box in its own unscaled coordinates, and where it lies.
struct TBoite {
    TVec3 min, max;
    bool vide = true;
};

TBoite Boite_Locale(const TNoeud3D& n)
{
    TBoite b;
    auto demi = [&](TVec3 h) {
        b.min = -h;
        b.max = h;
        b.vide = false;
    };
    switch (n.Sorte()) {
    case TSorte3D::Cube: demi(n.Taille * 0.5f); break;
    case TSorte3D::Sphere: demi({n.Rayon, n.Rayon, n.Rayon}); break;
    case TSorte3D::Cone: demi({n.RayonBas, n.Hauteur / 2, n.RayonBas}); break;
    case TSorte3D::Cylindre: {
        const float r = std::max(n.RayonBas, n.RayonHaut);
        demi({r, n.Hauteur / 2, r});
        break;
    }
    case TSorte3D::Lignes:
        if (!n.Points.empty()) {
            b.min = b.max = n.Points.front();
            for (const TVec3& p : n.Points) {
                b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
            }
            b.vide = false;
        }
        break;
    default: b.vide = !Bornes(Maillage_De(n), b.min, b.max); break;
    }
    return b;
}

// A box placed in the scene: its centre, its three half-axes (scaled, in
// scene coordinates) and the matrix that placed it.
struct TPlace {
    TBoite locale;
    TMat4 m;
    TVec3 centre, axes[3];
    TVec3 min, max;  // the world box
    bool vide = true;
};

TPlace Place(const TNoeud3D& n)
{
    TPlace p;
    p.locale = Boite_Locale(n);
    p.m = n.Matrice_Absolue();
    if (p.locale.vide || !Fini(p.m))
        return p;
    const TVec3 c = (p.locale.min + p.locale.max) * 0.5f, h = (p.locale.max - p.locale.min) * 0.5f;
    p.centre = Transforme_Point(c, p.m);
    p.axes[0] = Transforme_Vecteur({h.x, 0, 0}, p.m);
    p.axes[1] = Transforme_Vecteur({0, h.y, 0}, p.m);
    p.axes[2] = Transforme_Vecteur({0, 0, h.z}, p.m);
    TVec3 e{0, 0, 0};
    for (const TVec3& a : p.axes)
        e = e + TVec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    p.min = p.centre - e;
    p.max = p.centre + e;
    p.vide = !(p.max.z > p.min.z) || !Fini(p.min) || !Fini(p.max);
    return p;
}

bool Boites_Se_Touchent(const TPlace& a, const TPlace& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The length of the scaled half-extent vector.
float Rayon(const TPlace& p) { return Longueur(p.axes[0] + p.axes[1] + p.axes[2]); }
TVec3 Position(const TNoeud3D& n) { return n.Position_Absolue(); }

// q in p's unscaled local coordinates, relative to its box centre; false
// when p's matrix has no inverse.
bool Dans_Repere(const TPlace& p, TVec3 q, TVec3& local)
{
    TMat4 inv;
    if (!Inverse(p.m, inv))
        return false;
    local = Transforme_Point(q, inv) - (p.locale.min + p.locale.max) * 0.5f;
    return true;
}

TVec3 Demi(const TPlace& p) { return (p.locale.max - p.locale.min) * 0.5f; }

bool Point_Dans_Boite(TVec3 q, const TPlace& p)
{
    TVec3 l;
    const TVec3 h = Demi(p);
    return Dans_Repere(p, q, l) && std::fabs(l.x) <= h.x && std::fabs(l.y) <= h.y && std::fabs(l.z) <= h.z;
}

// q in p's ellipsoid, its half-extents grown by r (scene units).
bool Point_Dans_Ellipsoide(TVec3 q, const TPlace& p, float r)
{
    TVec3 l;
    if (!Dans_Repere(p, q, l))
        return false;
    const TVec3 h = Demi(p);
    float s = 0;
    const float coord[3] = {l.x, l.y, l.z}, demi[3] = {h.x, h.y, h.z};
    for (int i = 0; i < 3; ++i) {
        const float echelle = Longueur(p.axes[i]) / (demi[i] > 0 ? demi[i] : 1);
        const float e = demi[i] + (echelle > 0 ? r / echelle : 0);
        if (!(e > 0))
            return false;
        s += coord[i] * coord[i] / (e * e);
    }
    return s <= 1;
}

bool Sphere_Boite(TVec3 c, float r, const TPlace& p)
{
    TVec3 l;
    if (!Dans_Repere(p, c, l))
        return false;
    const TVec3 h = Demi(p);
    const TVec3 proche{std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
    const TVec3 monde = Transforme_Point(proche + (p.locale.min + p.locale.max) * 0.5f, p.m);
    return Longueur(monde - c) <= r;
}

// Two oriented boxes by the separating axes.
bool Boites_Orientees(const TPlace& a, const TPlace& b)
{
    TVec3 axes[15];
    int k = 0;
    for (const TVec3& x : a.axes)
        axes[k++] = x;
    for (const TVec3& x : b.axes)
        axes[k++] = x;
    for (const TVec3& x : a.axes)
        for (const TVec3& y : b.axes)
            axes[k++] = Vectoriel(x, y);
    const TVec3 d = b.centre - a.centre;
    for (const TVec3& brut : axes) {
        if (Longueur(brut) < 1e-12f)
            continue;
        const TVec3 l = Normalise(brut);
        float ra = 0, rb = 0;
        for (const TVec3& x : a.axes)
            ra += std::fabs(Scalaire(x, l));
        for (const TVec3& x : b.axes)
            rb += std::fabs(Scalaire(x, l));
        if (std::fabs(Scalaire(d, l)) > ra + rb)
            return false;
    }
    return true;
}

bool Formes(const TNoeud3D& na, const TPlace& a, TModeCollision ma, const TNoeud3D& nb, const TPlace& b,
            TModeCollision mb)
{
    using M = TModeCollision;
    if (ma > mb)
        return Formes(nb, b, mb, na, a, ma);
    switch (ma) {
    case M::Point:
        switch (mb) {
        case M::Point: return Longueur(Position(na) - Position(nb)) <= 1e-4f;
        case M::Sphere: return Longueur(Position(na) - b.centre) <= Rayon(b);
        case M::Ellipsoide: return Point_Dans_Ellipsoide(Position(na), b, 0);
        default: return Point_Dans_Boite(Position(na), b);
        }
    case M::Sphere:
        switch (mb) {
        case M::Sphere: return Longueur(a.centre - b.centre) <= Rayon(a) + Rayon(b);
        case M::Ellipsoide: return Point_Dans_Ellipsoide(a.centre, b, Rayon(a));
        default: return Sphere_Boite(a.centre, Rayon(a), b);
        }
    default: return Boites_Orientees(a, b);
    }
}

std::atomic<uint64_t> Prochain{1};

} // namespace

bool Collision_Geometrique(const TNoeud3D& na, const TNoeud3D& nb)
{
    if (&na == &nb)
        return false;
    const TPlace a = Place(na), b = Place(nb);
    if (a.vide || b.vide || !Boites_Se_Touchent(a, b))
        return false;
    return Formes(na, a, na.ModeCollision, nb, b, nb.ModeCollision);
}

TGestionnaireCollision3D::TGestionnaireCollision3D() : numero(Prochain++) {}

void TGestionnaireCollision3D::Inscrit(TNoeud3D& o, TModeCollision mode) const
{
    o.Gestionnaire = numero;
    o.ModeCollision = mode;
}

bool TGestionnaireCollision3D::Inscrit_Ici(const TNoeud3D& o) const
{
    return o.Gestionnaire == numero && o.ModeCollision != TModeCollision::Aucun;
}

bool TGestionnaireCollision3D::Collisionnent(const TNoeud3D& a, const TNoeud3D& b) const
{
    return &a != &b && Inscrit_Ici(a) && Inscrit_Ici(b) && Collision_Geometrique(a, b);
}
