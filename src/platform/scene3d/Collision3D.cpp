/*
 * Decides whether two scene nodes touch. Place turns each node into an oriented box with
 * scene-aligned bounds; Collision_Geometrique rejects pairs whose bounds are apart, then Formes
 * picks the test for the two modes: distances, a scaled ellipsoid, or separating axes. Faces
 * handles nodes with loaded triangles and tells Formes through decide whether its answer is final.
 * TGestionnaireCollision3D keeps no list: registering stores its number and a mode in the node,
 * and Collisionnent compares them before testing the geometry.
 */
#include "platform/scene3d/Collision3D.h"
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Modele3DS.h"
#include "platform/scene3d/Noeud3D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

// A node's box in its own unscaled coordinates, and where it lies.
struct TBoite {
    // Meaningful only while vide is false.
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
        // The wider end sets the box, whichever end it is.
        const float r = std::max(n.RayonBas, n.RayonHaut);
        demi({r, n.Hauteur / 2, r});
        break;
    }
    case TSorte3D::Lignes:
        // Starts from the first point, so the box need not contain the origin; without points it
        // stays empty.
        if (!n.Points.empty()) {
            b.min = b.max = n.Points.front();
            for (const TVec3& p : n.Points) {
                b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
            }
            b.vide = false;
        }
        break;
    case TSorte3D::FormeLibre:
        if (n.Forme && !n.Forme->Vide) {
            b.min = n.Forme->Min;
            b.max = n.Forme->Max;
            b.vide = false;
        }
        break;
    // The remaining kinds are measured on their mesh; when Bornes finds no bounds, the box stays
    // empty.
    default: b.vide = !Bornes(Maillage_De(n), b.min, b.max); break;
    }
    return b;
}

// A box placed in the scene: its centre, its three half-axes (scaled, in
// scene coordinates) and the matrix that placed it.
struct TPlace {
    TBoite locale;
    TMat4 m;
    // Each axis runs from the centre to the middle of a face, so its length is the scaled
    // half-extent.
    TVec3 centre, axes[3];
    TVec3 min, max;  // the world box
    bool vide = true;
};

TPlace Place(const TNoeud3D& n)
{
    TPlace p;
    p.locale = Boite_Locale(n);
    p.m = n.Matrice_Absolue();
    // Returns with vide still true, which callers must test before using the other fields.
    if (p.locale.vide || !Fini(p.m))
        return p;
    const TVec3 c = (p.locale.min + p.locale.max) * 0.5f, h = (p.locale.max - p.locale.min) * 0.5f;
    p.centre = Transforme_Point(c, p.m);
    p.axes[0] = Transforme_Vecteur({h.x, 0, 0}, p.m);
    p.axes[1] = Transforme_Vecteur({0, h.y, 0}, p.m);
    p.axes[2] = Transforme_Vecteur({0, 0, h.z}, p.m);
    // The scene-aligned half-extent is the sum of the axes' absolute components: (1,1,0), (-1,1,0)
    // and (0,0,1) give (2,2,1).
    TVec3 e{0, 0, 0};
    for (const TVec3& a : p.axes)
        e = e + TVec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    p.min = p.centre - e;
    p.max = p.centre + e;
    // No depth along the scene's z makes the box empty; the negated comparison also catches NaN.
    p.vide = !(p.max.z > p.min.z) || !Fini(p.min) || !Fini(p.max);
    return p;
}

// The comparisons are inclusive, so boxes sharing just a face pass on to the finer test.
bool Boites_Se_Touchent(const TPlace& a, const TPlace& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The length of the scaled half-extent vector.
float Rayon(const TPlace& p) { return Longueur(p.axes[0] + p.axes[1] + p.axes[2]); }
// Point mode uses the node's own position, which can differ from the centre of its box.
TVec3 Position(const TNoeud3D& n) { return n.Position_Absolue(); }

// q in p's unscaled local coordinates, relative to its box centre; false
// when p's matrix has no inverse.
bool Dans_Repere(const TPlace& p, TVec3 q, TVec3& local)
{
    TMat4 inv;
    if (!Inverse(p.m, inv))
        return false;
    // Subtracting the box centre lets callers compare the result directly with Demi, even when the
    // local box is off the origin.
    local = Transforme_Point(q, inv) - (p.locale.min + p.locale.max) * 0.5f;
    return true;
}

TVec3 Demi(const TPlace& p) { return (p.locale.max - p.locale.min) * 0.5f; }

// Testing in local coordinates takes care of rotation and scale through the inverse matrix; a
// matrix without an inverse counts as no contact.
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
        // r is in scene units but the test is local, so it is divided by the scale of this axis.
        // With a half-extent of 2 scaled to 6, the scale is 3, and r = 1.5 grows the 2 to 2.5.
        const float echelle = Longueur(p.axes[i]) / (demi[i] > 0 ? demi[i] : 1);
        const float e = demi[i] + (echelle > 0 ? r / echelle : 0);
        // A flat axis has scale 0 and is not grown, so a box without thickness in one direction
        // never contains the point.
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
    // Clamping to the half-extents gives the nearest point of the box; a centre inside the box
    // stays where it is and yields distance 0.
    const TVec3 proche{std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
    // The distance is measured back in the scene, because local units may be scaled and r is not.
    const TVec3 monde = Transforme_Point(proche + (p.locale.min + p.locale.max) * 0.5f, p.m);
    return Longueur(monde - c) <= r;
}

// Two oriented boxes by the separating axes.
bool Boites_Orientees(const TPlace& a, const TPlace& b)
{
    // Three directions of each box and the nine cross products of their edges: 3 + 3 + 9 = 15.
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
        // Parallel edges and flat boxes give a near-zero axis, which has no direction to normalise
        // and cannot separate anything.
        if (Longueur(brut) < 1e-12f)
            continue;
        const TVec3 l = Normalise(brut);
        float ra = 0, rb = 0;
        for (const TVec3& x : a.axes)
            ra += std::fabs(Scalaire(x, l));
        for (const TVec3& x : b.axes)
            rb += std::fabs(Scalaire(x, l));
        // The boxes are apart when the centres lie further apart on this axis than both reaches
        // together: 3 against 1 + 1 separates, 2 still touches.
        if (std::fabs(Scalaire(d, l)) > ra + rb)
            return false;
    }
    return true;
}

// A loaded mesh or actor: the nodes whose triangles "faces" tests.
bool A_Des_Triangles(const TNoeud3D& n)
{
    // The pointer must be set as well; without it the node is tested by its box.
    return (n.Sorte() == TSorte3D::FormeLibre && n.Forme) || (n.Sorte() == TSorte3D::Acteur && n.Modele);
}

// The triangles of a mesh or an actor in scene coordinates, three corners
// each, keeping those whose bounds meet the box [min, max]; none for the
// other kinds.
std::vector<TVec3> Triangles_Monde(const TNoeud3D& n, const TMat4& m, TVec3 min, TVec3 max)
{
    std::vector<TVec3> locaux;
    if (n.Sorte() == TSorte3D::FormeLibre && n.Forme) {
        // The parts are joined into one list, which relies on each holding whole triangles.
        for (const TPartie3DS& p : n.Forme->Parties)
            locaux.insert(locaux.end(), p.Maillage.Sommets.begin(), p.Maillage.Sommets.end());
    } else if (n.Sorte() == TSorte3D::Acteur && n.Modele) {
        locaux = Maillage_De(n).Sommets;
    }
    std::vector<TVec3> r;
    // Written as i + 2 < size so that an empty list gives no pass and leftover corners are
    // ignored.
    for (size_t i = 0; i + 2 < locaux.size(); i += 3) {
        const TVec3 t[3] = {Transforme_Point(locaux[i], m), Transforme_Point(locaux[i + 1], m),
                            Transforme_Point(locaux[i + 2], m)};
        bool dehors = false;
        for (int axe = 0; axe < 3 && !dehors; ++axe) {
            auto c = [axe](TVec3 v) { return axe == 0 ? v.x : axe == 1 ? v.y : v.z; };
            const float lo = std::min({c(t[0]), c(t[1]), c(t[2])}), hi = std::max({c(t[0]), c(t[1]), c(t[2])});
            // A triangle is dropped when it lies wholly beyond the box on one axis. A kept one may
            // still miss the box; the callers do the exact test.
            dehors = hi < c(min) || lo > c(max);
        }
        if (!dehors)
            r.insert(r.end(), t, t + 3);
    }
    return r;
}

// The interval of points projected on l.
void Projette(const TVec3* p, int n, TVec3 l, float& lo, float& hi)
{
    // Needs at least one point, as the first starts the interval.
    lo = hi = Scalaire(p[0], l);
    for (int i = 1; i < n; ++i) {
        const float x = Scalaire(p[i], l);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
}

// Separating axes of a triangle and an oriented box.
bool Triangle_Boite(const TVec3* t, const TPlace& b)
{
    const TVec3 e[3] = {t[1] - t[0], t[2] - t[1], t[0] - t[2]};
    // Three box directions, the triangle's normal and nine cross products: 3 + 1 + 9 = 13.
    TVec3 axes[13];
    int k = 0;
    for (const TVec3& a : b.axes)
        axes[k++] = a;
    axes[k++] = Vectoriel(e[0], e[1]);
    for (const TVec3& a : b.axes)
        for (const TVec3& x : e)
            axes[k++] = Vectoriel(a, x);
    for (const TVec3& l : axes) {
        if (Longueur(l) < 1e-12f)
            continue;
        float lo, hi;
        // The axis is not normalised: its length scales both intervals alike, so comparing them
        // still holds.
        Projette(t, 3, l, lo, hi);
        float r = 0;
        for (const TVec3& a : b.axes)
            r += std::fabs(Scalaire(a, l));
        const float c = Scalaire(b.centre, l);
        if (hi < c - r || lo > c + r)
            return false;
    }
    return true;
}

// The point of a triangle closest to p.
TVec3 Plus_Proche(const TVec3* t, TVec3 p)
{
    // The signs of the dot products tell which region p falls in: a corner, an edge or the inside.
    // The corner and edge cases must come first, because the last formula holds only inside.
    const TVec3 a = t[0], b = t[1], c = t[2];
    const TVec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Scalaire(ab, ap), d2 = Scalaire(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const TVec3 bp = p - b;
    const float d3 = Scalaire(ab, bp), d4 = Scalaire(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc is the unnormalised weight of corner c; not positive, it puts p beyond edge ab. For a
    // (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 = 4, d3 = -12 and vc = -128, so the result
    // is a quarter along ab: (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const TVec3 cp = p - c;
    const float d5 = Scalaire(ab, cp), d6 = Scalaire(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float somme = va + vb + vc;
    // Weights summing to zero would divide by zero; a corner is returned instead.
    if (!(std::fabs(somme) > 0))
        return a;
    return a + ab * (vb / somme) + ac * (vc / somme);
}

// Separating axes of two triangles: both normals, the edges' cross
// products, and each normal crossed with the edges for triangles in one
// plane.
bool Triangle_Triangle(const TVec3* p, const TVec3* q)
{
    const TVec3 ep[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
    const TVec3 eq[3] = {q[1] - q[0], q[2] - q[1], q[0] - q[2]};
    const TVec3 np = Vectoriel(ep[0], ep[1]), nq = Vectoriel(eq[0], eq[1]);
    // Two normals, nine edge products and three in-plane axes for each triangle: 2 + 9 + 3 + 3 =
    // 17.
    TVec3 axes[17];
    int k = 0;
    axes[k++] = np;
    axes[k++] = nq;
    for (const TVec3& a : ep)
        for (const TVec3& b : eq)
            axes[k++] = Vectoriel(a, b);
    // In one plane the edge products all point along the normal and cannot separate the triangles;
    // these axes lie in the plane and can.
    for (const TVec3& a : ep)
        axes[k++] = Vectoriel(np, a);
    for (const TVec3& b : eq)
        axes[k++] = Vectoriel(nq, b);
    for (const TVec3& l : axes) {
        if (Longueur(l) < 1e-12f)
            continue;
        float a0, a1, b0, b1;
        Projette(p, 3, l, a0, a1);
        Projette(q, 3, l, b0, b1);
        // Strict comparisons: triangles sharing only a corner or an edge count as touching.
        if (a1 < b0 || b1 < a0)
            return false;
    }
    return true;
}

// b, in "faces" mode with triangles, against a: a's triangles when it has
// some in "faces" mode, a sphere, else a's box (a point tests its position
// in b's box).
bool Faces(const TNoeud3D& na, const TPlace& a, TModeCollision ma, const TNoeud3D& nb, const TPlace& b,
           bool& decide)
{
    using M = TModeCollision;
    // While decide is false the return value means nothing, and Formes goes on to its other tests.
    decide = false;
    // Only triangles where both world boxes meet can touch.
    const TVec3 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y), std::max(a.min.z, b.min.z)};
    const TVec3 hi{std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y), std::min(a.max.z, b.max.z)};
    const bool b_faces = A_Des_Triangles(nb);
    if (!b_faces || ma == M::Point)
        return false;
    decide = true;
    const std::vector<TVec3> tb = Triangles_Monde(nb, b.m, lo, hi);
    if (ma == M::Faces) {
        const std::vector<TVec3> ta = Triangles_Monde(na, a.m, lo, hi);
        // Tested on the node and not on ta, which is also empty when no triangle lies near; that
        // case must answer no contact and not fall back to the box.
        const bool a_faces = A_Des_Triangles(na);
        if (a_faces) {
            for (size_t i = 0; i < ta.size(); i += 3)
                for (size_t j = 0; j < tb.size(); j += 3)
                    if (Triangle_Triangle(&ta[i], &tb[j]))
                        return true;
            return false;
        }
    }
    if (ma == M::Sphere) {
        const float r = Rayon(a);
        for (size_t j = 0; j < tb.size(); j += 3)
            if (Longueur(Plus_Proche(&tb[j], a.centre) - a.centre) <= r)
                return true;
        return false;
    }
    // Also reached by a node in "faces" mode that has no triangles of its own.
    for (size_t j = 0; j < tb.size(); j += 3)
        if (Triangle_Boite(&tb[j], a))
            return true;
    return false;
}

bool Formes(const TNoeud3D& na, const TPlace& a, TModeCollision ma, const TNoeud3D& nb, const TPlace& b,
            TModeCollision mb)
{
    using M = TModeCollision;
    // The tests below cover only ma <= mb and so depend on the order of the enumerators. Swapping
    // the nodes recurses once at most, since the swapped modes are in order.
    if (ma > mb)
        return Formes(nb, b, mb, na, a, ma);
    if (mb == M::Faces) {
        bool decide = false;
        bool touche = Faces(na, a, ma, nb, b, decide);
        if (decide)
            return touche;
        // Two nodes in "faces" mode, only the first with triangles.
        if (ma == M::Faces) {
            // The roles are swapped so that the node with triangles takes the place of b.
            touche = Faces(nb, b, mb, na, a, decide);
            if (decide)
                return touche;
        }
    }
    switch (ma) {
    case M::Point:
        switch (mb) {
        // Two points have no extent, so a small tolerance stands for contact.
        case M::Point: return Longueur(Position(na) - Position(nb)) <= 1e-4f;
        case M::Sphere: return Longueur(Position(na) - b.centre) <= Rayon(b);
        case M::Ellipsoide: return Point_Dans_Ellipsoide(Position(na), b, 0);
        default: return Point_Dans_Boite(Position(na), b);
        }
    case M::Sphere:
        switch (mb) {
        case M::Sphere: return Longueur(a.centre - b.centre) <= Rayon(a) + Rayon(b);
        // The sphere is shrunk to its centre and the ellipsoid grown by its radius instead.
        case M::Ellipsoide: return Point_Dans_Ellipsoide(a.centre, b, Rayon(a));
        default: return Sphere_Boite(a.centre, Rayon(a), b);
        }
    // Pairs that involve neither a point nor a sphere end here, so two ellipsoids are compared by
    // their boxes.
    default: return Boites_Orientees(a, b);
    }
}

// Atomic, so managers created on different threads get different numbers; counting starts at 1.
std::atomic<uint64_t> Prochain{1};

} // namespace

bool Collision_Geometrique(const TNoeud3D& na, const TNoeud3D& nb)
{
    if (&na == &nb)
        return false;
    const TPlace a = Place(na), b = Place(nb);
    // This cheap test comes first because the triangle tests compare every kept pair. It also
    // ensures that the overlap Faces computes is not inverted.
    if (a.vide || b.vide || !Boites_Se_Touchent(a, b))
        return false;
    return Formes(na, a, na.ModeCollision, nb, b, nb.ModeCollision);
}

TGestionnaireCollision3D::TGestionnaireCollision3D() : numero(Prochain++) {}

void TGestionnaireCollision3D::Inscrit(TNoeud3D& o, TModeCollision mode) const
{
    // A node holds one number, so registering it with another manager replaces the earlier
    // registration.
    o.Gestionnaire = numero;
    o.ModeCollision = mode;
}

bool TGestionnaireCollision3D::Inscrit_Ici(const TNoeud3D& o) const
{
    // Registering with mode Aucun thus takes a node out of the tests. Collision_Geometrique does
    // not look for that mode, so a direct call skips this rule.
    return o.Gestionnaire == numero && o.ModeCollision != TModeCollision::Aucun;
}

bool TGestionnaireCollision3D::Collisionnent(const TNoeud3D& a, const TNoeud3D& b) const
{
    return &a != &b && Inscrit_Ici(a) && Inscrit_Ici(b) && Collision_Geometrique(a, b);
}
