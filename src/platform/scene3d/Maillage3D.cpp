/*
 * Builds triangle meshes for the primitive kinds of node and gives them texture coordinates.
 * Maillage_De picks a generator from the node's kind, then lays a texture over the result where
 * needed. The curved shapes sample a function of (u, v) on a grid through Surface, and the
 * generators here hand their triangles to the Triangle overload with normals, which settles the
 * winding, so they may list corners in either direction. Vertices are not shared between
 * triangles: positions, normals and, once filled, texture coordinates are parallel arrays read
 * three entries at a time.
 */
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Noeud3D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// A surface given by a function of (u, v) in [0, 1]^2 returning a point and
// its outward normal, cut into nu x nv quads.
template <class F> void Surface(TMaillage3D& m, int nu, int nv, F f)
{
    // Dividing the integer index gives exactly 0 and exactly 1 at the two ends, which the pole
    // tests in Maillage_Sphere and the tip of a cone rely on.
    auto sommet = [&](int i, int j, TVec3& p, TVec3& n) { f(float(i) / nu, float(j) / nv, p, n); };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            TVec3 p[4], n[4];
            sommet(i, j, p[0], n[0]);
            sommet(i + 1, j, p[1], n[1]);
            sommet(i + 1, j + 1, p[2], n[2]);
            sommet(i, j + 1, p[3], n[3]);
            // Both halves share the diagonal p[0]-p[2]. Where one edge of the quad shrinks to a
            // point, one half has no area and Triangle drops it, leaving a single triangle.
            m.Triangle(p[0], p[1], p[2], n[0], n[1], n[2]);
            m.Triangle(p[0], p[2], p[3], n[0], n[2], n[3]);
        }
}

// A flat disc at height y facing up (+Y) or down.
void Disque(TMaillage3D& m, float y, float rayon, bool dessus, int tranches)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones. A cone's upper cap ends here.
    if (!(rayon > 0))
        return;
    const TVec3 n{0, dessus ? 1.0f : -1.0f, 0};
    const TVec3 c{0, y, 0};
    for (int i = 0; i < tranches; ++i) {
        const float a = 2 * kPi * i / tranches, b = 2 * kPi * (i + 1) / tranches;
        const TVec3 p{rayon * std::sin(a), y, rayon * std::cos(a)};
        const TVec3 q{rayon * std::sin(b), y, rayon * std::cos(b)};
        // This order winds counter-clockwise seen from above; for a disc facing down, Triangle
        // swaps the last two corners.
        m.Triangle(c, p, q, n, n, n);
    }
}

} // namespace

static TMaillage3D Maillage_Sorte(const TNoeud3D& o);

void TMaillage3D::Triangle(TVec3 a, TVec3 b, TVec3 c, TVec3 na, TVec3 nb, TVec3 nc)
{
    // Counter-clockwise seen from the side the normals point to.
    const TVec3 face = Vectoriel(b - a, c - a);
    // Each normal is swapped together with its vertex, so a smooth surface keeps its shading. The
    // swap reverses the direction of the face vector but not its length, so the test for no area
    // below still holds.
    if (Scalaire(face, na + nb + nc) < 0)
        std::swap(b, c), std::swap(nb, nc);
    if (Longueur(face) == 0)
        return;
    Sommets.insert(Sommets.end(), {a, b, c});
    Normales.insert(Normales.end(), {na, nb, nc});
}

void TMaillage3D::Triangle(TVec3 a, TVec3 b, TVec3 c)
{
    // The normal follows the caller's corner order, so here the order decides which side is
    // outside. Unlike the other overload, this one neither reorders the corners nor drops a
    // triangle of no area.
    const TVec3 n = Normalise(Vectoriel(b - a, c - a));
    Sommets.insert(Sommets.end(), {a, b, c});
    Normales.insert(Normales.end(), {n, n, n});
}

bool Bornes(const TMaillage3D& m, TVec3& min, TVec3& max)
{
    // On an empty mesh min and max are left as the caller had them, so the result must be checked
    // before they are read.
    if (m.Sommets.empty())
        return false;
    // Starting from a real vertex rather than from zero keeps the origin out of the box of a mesh
    // that lies away from it.
    min = max = m.Sommets.front();
    for (const TVec3& p : m.Sommets) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    return true;
}

TMaillage3D Maillage_Cube(TVec3 t)
{
    TMaillage3D m;
    const TVec3 h = t * 0.5f;
    // Each face: its normal axis and sign.
    for (int axe = 0; axe < 3; ++axe)
        for (int signe : {1, -1}) {
            TVec3 n{0, 0, 0};
            (axe == 0 ? n.x : axe == 1 ? n.y : n.z) = float(signe);
            // Gives a corner of the current face from two signs along the other two axes. The
            // resulting winding differs from face to face, which Triangle corrects from n.
            auto coin = [&](float a, float b) {
                TVec3 p;
                const float c = float(signe);
                if (axe == 0)
                    p = {c * h.x, a * h.y, b * h.z};
                else if (axe == 1)
                    p = {a * h.x, c * h.y, b * h.z};
                else
                    p = {a * h.x, b * h.y, c * h.z};
                return p;
            };
            const TVec3 p0 = coin(-1, -1), p1 = coin(1, -1), p2 = coin(1, 1), p3 = coin(-1, 1);
            // A size of zero on one axis flattens four faces to no area: with t.z = 0 only the two
            // z faces remain, 4 triangles instead of 12.
            m.Triangle(p0, p1, p2, n, n, n);
            m.Triangle(p0, p2, p3, n, n, n);
        }
    return m;
}

TMaillage3D Maillage_Sphere(float r, int tranches, int piles)
{
    TMaillage3D m;
    Surface(m, tranches, piles, [r](float u, float v, TVec3& p, TVec3& n) {
        const float theta = 2 * kPi * u, phi = kPi * v;
        // The poles exactly: their triangles of no area are left out.
        const float sp = v <= 0 || v >= 1 ? 0 : std::sin(phi), cp = v <= 0 ? 1 : v >= 1 ? -1 : std::cos(phi);
        // The unit direction from the centre serves as the normal and, times r, as the position.
        // With 16 slices and 16 stacks, 512 triangles less 16 at each pole leave 480.
        n = {sp * std::sin(theta), cp, sp * std::cos(theta)};
        p = n * r;
    });
    return m;
}

TMaillage3D Maillage_Cylindre(float h, float bas, float haut, int tranches)
{
    TMaillage3D m;
    Surface(m, tranches, 1, [=](float u, float v, TVec3& p, TVec3& n) {
        const float a = 2 * kPi * u;
        const float r = bas + (haut - bas) * v;
        p = {r * std::sin(a), -h / 2 + h * v, r * std::cos(a)};
        // Perpendicular to the slanted side: for h = 2, bas = 1, haut = 0 the normal is 2 outward
        // and 1 up, the side goes 1 inward and 2 up, and 2 * -1 + 1 * 2 = 0.
        n = Normalise(TVec3{h * std::sin(a), bas - haut, h * std::cos(a)});
    });
    Disque(m, -h / 2, bas, false, tranches);
    Disque(m, h / 2, haut, true, tranches);
    return m;
}

TMaillage3D Maillage_Tore(float R, float r, int anneaux, int cotes)
{
    TMaillage3D m;
    Surface(m, anneaux, cotes, [=](float a, float b, TVec3& p, TVec3& n) {
        // u turns around the Z axis along the ring and v around the tube, so the normal points
        // away from the tube's centre line, not from the origin.
        const float u = 2 * kPi * a, v = 2 * kPi * b;
        n = {std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
        p = {(R + r * std::cos(v)) * std::cos(u), (R + r * std::cos(v)) * std::sin(u), r * std::sin(v)};
    });
    return m;
}

TMaillage3D Maillage_Dodecaedre()
{
    const float f = (1 + std::sqrt(5.0f)) / 2, g = 1 / f;
    std::vector<TVec3> s;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f})
                s.push_back({x, y, z});
            s.push_back({0, x * g, y * f});
            s.push_back({x * g, y * f, 0});
            s.push_back({x * f, 0, y * g});
        }
    // The 20 vertices all lie at distance sqrt(3) from the centre, since 1 + 1 + 1 = 3 and g * g +
    // f * f = 3; this brings them to 1.
    for (TVec3& p : s)
        p = p * (1 / std::sqrt(3.0f));
    // A face for each vertex direction of the dual icosahedron: the five
    // vertices farthest along it, taken in turn around it.
    std::vector<TVec3> normales;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            normales.push_back(Normalise({0, a, b * f}));
            normales.push_back(Normalise({a, b * f, 0}));
            normales.push_back(Normalise({a * f, 0, b}));
        }
    TMaillage3D m;
    for (const TVec3& n : normales) {
        std::vector<TVec3> face(s);
        std::sort(face.begin(), face.end(), [&](TVec3 a, TVec3 b) { return Scalaire(a, n) > Scalaire(b, n); });
        face.resize(5);
        TVec3 c{0, 0, 0};
        for (TVec3 p : face)
            c = c + p * 0.2f;
        const TVec3 e1 = Normalise(face[0] - c), e2 = Vectoriel(n, e1);
        std::sort(face.begin(), face.end(), [&](TVec3 a, TVec3 b) {
            return std::atan2(Scalaire(a - c, e2), Scalaire(a - c, e1)) <
                   std::atan2(Scalaire(b - c, e2), Scalaire(b - c, e1));
        });
        for (int i = 1; i + 1 < 5; ++i)
            m.Triangle(face[0], face[size_t(i)], face[size_t(i) + 1], n, n, n);
    }
    return m;
}

TMaillage3D Maillage_Plan(float l, float h)
{
    TMaillage3D m;
    const TVec3 n{0, 0, 1};
    const TVec3 a{-l / 2, -h / 2, 0}, b{l / 2, -h / 2, 0}, c{l / 2, h / 2, 0}, d{-l / 2, h / 2, 0};
    m.Triangle(a, b, c, n, n, n);
    m.Triangle(a, c, d, n, n, n);
    return m;
}

void Plaque_Texture(TMaillage3D& m, float tu, float tv)
{
    TVec3 min, max;
    // Cleared before the bounds test, so an empty mesh ends with no coordinates and a second call
    // replaces the first one's.
    m.Textures.clear();
    if (!Bornes(m, min, max))
        return;
    const TVec3 d = max - min;
    // Position within the bounds as a fraction from 0 to 1: with x from -1 to 1, x = 0.5 gives
    // 0.75. A flat axis gives 0 instead of dividing by zero.
    auto part = [](float x, float a, float l) { return l > 0 ? (x - a) / l : 0.0f; };
    m.Textures.reserve(m.Sommets.size());
    for (size_t i = 0; i < m.Sommets.size(); ++i) {
        const TVec3 p = m.Sommets[i], n = m.Normales[i];
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        const float x = part(p.x, min.x, d.x), y = part(p.y, min.y, d.y), z = part(p.z, min.z, d.z);
        float u, v;
        // Ties go to z, then x, then y. Opposite sides mirror u, or v for top and bottom: a
        // fraction of 0.75 in x gives u = 0.75 on the front and 0.25 on the back.
        if (az >= ax && az >= ay)
            u = n.z >= 0 ? x : 1 - x, v = y;
        else if (ax >= ay)
            u = n.x >= 0 ? 1 - z : z, v = y;
        else
            u = x, v = n.y >= 0 ? 1 - z : z;
        m.Textures.push_back({u * tu, v * tv, 0});
    }
}

TMaillage3D Maillage_De(const TNoeud3D& o)
{
    TMaillage3D m = Maillage_Sorte(o);
    // Counts beyond what a texture coordinate can tell apart repeat no
    // further.
    auto tuiles = [](int32_t k) { return float(std::clamp(k, 0, 1000000)); };
    // A plane is always mapped here with its own tile counts; a count of zero or less makes that
    // coordinate 0 everywhere. Other kinds keep the coordinates their generator supplied, if any.
    if (o.Sorte() == TSorte3D::Plan)
        Plaque_Texture(m, tuiles(o.TuilesX), tuiles(o.TuilesY));
    else if (m.Textures.empty())
        Plaque_Texture(m);
    return m;
}

static TMaillage3D Maillage_Sorte(const TNoeud3D& o)
{
    switch (o.Sorte()) {
    case TSorte3D::Cube: return Maillage_Cube(o.Taille);
    case TSorte3D::Sphere: return Maillage_Sphere(o.Rayon);
    // A cone is a cylinder whose upper radius is 0.
    case TSorte3D::Cone: return Maillage_Cylindre(o.Hauteur, o.RayonBas, 0);
    case TSorte3D::Cylindre: return Maillage_Cylindre(o.Hauteur, o.RayonBas, o.RayonHaut);
    case TSorte3D::Tore: return Maillage_Tore(o.GrandRayon, o.PetitRayon);
    case TSorte3D::Dodecaedre: return Maillage_Dodecaedre();
    case TSorte3D::Theiere: return Maillage_Theiere();
    case TSorte3D::TexteEspace: return Maillage_Texte(o.Texte, o.Extrusion);
    case TSorte3D::Plan: return Maillage_Plan(o.LargeurPlan, o.HauteurPlan);
    case TSorte3D::Acteur:
        if (o.Modele)
            return Maillage_MD2(*o.Modele, o.Lecture.Trame, o.Lecture.Suivante, o.Lecture.Fraction());
        return {};
    // A kind without a case here yields an empty mesh without any error, so a new kind with a
    // surface needs its own case.
    default: return {};
    }
}
