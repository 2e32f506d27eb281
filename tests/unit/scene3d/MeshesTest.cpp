// The generated meshes: their extents in the node's coordinates.
#include "platform/scene3d/Maillage3D.h"
#include "platform/scene3d/Noeud3D.h"

#include <gtest/gtest.h>

namespace {

// Generates meshes and checks them mainly through their enclosing box. De requires that a mesh has
// bounds, that its vertices come in whole triangles and that there is one normal per vertex, then
// returns the box for Attendu to compare with the expected corners. Other tests look at triangle
// counts, at the winding of the faces and at which kinds of node give a mesh.
struct Boite {
    TVec3 min, max;
};

Boite De(const TMaillage3D& m)
{
    Boite b;
    EXPECT_TRUE(Bornes(m, b.min, b.max));
    EXPECT_EQ(m.Sommets.size() % 3, 0u);
    EXPECT_EQ(m.Sommets.size(), m.Normales.size());
    return b;
}

void Attendu(const Boite& b, TVec3 min, TVec3 max, float tolerance = 1e-4f)
{
    EXPECT_NEAR(b.min.x, min.x, tolerance);
    EXPECT_NEAR(b.min.y, min.y, tolerance);
    EXPECT_NEAR(b.min.z, min.z, tolerance);
    EXPECT_NEAR(b.max.x, max.x, tolerance);
    EXPECT_NEAR(b.max.y, max.y, tolerance);
    EXPECT_NEAR(b.max.z, max.z, tolerance);
}

TEST(Scene3DMeshes, PrimitiveExtents)
{
    // The cube's sizes are full edges, so 3 runs from -1.5 to 1.5; the sphere's number is its
    // radius.
    Attendu(De(Maillage_Cube({2, 3, 4})), {-1, -1.5f, -2}, {1, 1.5f, 2});
    Attendu(De(Maillage_Sphere(2)), {-2, -2, -2}, {2, 2, 2});
    // Cones and cylinders stand on Y, centred.
    Attendu(De(Maillage_Cylindre(2, 0.5f, 0)), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f});
    // The wider end alone sets X and Z: the 0.25 of the other end does not show in the box.
    Attendu(De(Maillage_Cylindre(1, 0.5f, 0.25f)), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    // The torus lies in XY.
    Attendu(De(Maillage_Tore(1, 0.2f)), {-1.2f, -1.2f, -0.2f}, {1.2f, 1.2f, 0.2f}, 2e-3f);
    // The plane lies in XY and faces +Z.
    const TMaillage3D plan = Maillage_Plan(10, 10);
    Attendu(De(plan), {-5, -5, 0}, {5, 5, 0});
    for (const TVec3& n : plan.Normales)
        EXPECT_FLOAT_EQ(n.z, 1);
}

// 16 x 16 quads make 512 triangles; the two pole rows lose one in each of their 16 quads, which
// leaves 480 triangles or 1440 vertices.
TEST(Scene3DMeshes, SphereOf16By16)
{
    // 16 slices and 16 stacks: two triangles a quad, one at each pole.
    EXPECT_EQ(Maillage_Sphere(1).Sommets.size(), size_t(3 * (16 * 16 * 2 - 2 * 16)));
}

TEST(Scene3DMeshes, NormalsPointOutward)
{
    for (const TMaillage3D& m : {Maillage_Sphere(1), Maillage_Cube({1, 1, 1}), Maillage_Dodecaedre()})
        for (size_t i = 0; i + 2 < m.Sommets.size(); i += 3) {
            // The middle of the face serves as the outward direction. That holds because these
            // shapes are convex and have the origin inside.
            const TVec3 c = (m.Sommets[i] + m.Sommets[i + 1] + m.Sommets[i + 2]) * (1.0f / 3);
            const TVec3 face = Vectoriel(m.Sommets[i + 1] - m.Sommets[i], m.Sommets[i + 2] - m.Sommets[i]);
            EXPECT_GT(Scalaire(face, c), 0) << i;  // counter-clockwise seen from outside
        }
}

TEST(Scene3DMeshes, DodecahedronAndTeapot)
{
    const Boite d = De(Maillage_Dodecaedre());
    EXPECT_LE(d.max.x, 1.0001f);
    EXPECT_GE(d.min.y, -1.0001f);
    // 12 pentagons, each cut into 3 triangles of 3 vertices: 108.
    EXPECT_EQ(Maillage_Dodecaedre().Sommets.size(), 12u * 3 * 3);
    const Boite t = De(Maillage_Theiere());
    EXPECT_NEAR(t.max.y - t.min.y, 1, 0.02);
    EXPECT_NEAR(t.min.y + t.max.y, 0, 0.02);
}

TEST(Scene3DMeshes, TextFromTheOriginWithAnEmOfOne)
{
    const Boite b = De(Maillage_Texte("H", 0.1f));
    EXPECT_GE(b.min.x, 0);
    EXPECT_LT(b.max.x, 1);
    EXPECT_NEAR(b.min.y, 0, 0.01);          // on its baseline
    EXPECT_NEAR(b.max.y, 0.73, 0.03);       // DejaVu Sans' cap height
    EXPECT_FLOAT_EQ(b.min.z, -0.1f);        // extruded toward -Z
    EXPECT_FLOAT_EQ(b.max.z, 0);
    // A text with nothing to draw must give an empty mesh.
    EXPECT_TRUE(Maillage_Texte("", 0.1f).Vide());
    EXPECT_TRUE(Maillage_Texte("   ", 0.1f).Vide());
}

TEST(Scene3DMeshes, ALongTextIsCut)
{
    // Uncut, letters of even a tenth of an em would run to about 10000.
    const TMaillage3D m = Maillage_Texte(std::string(100000, 'x'), 0.1f);
    TVec3 min, max;
    ASSERT_TRUE(Bornes(m, min, max));
    EXPECT_LT(max.x, 500);
}

TEST(Scene3DMeshes, ByKind)
{
    // Of these four kinds only the cube has a mesh.
    TNoeud3D c(TSorte3D::Cube), l(TSorte3D::Lignes), f(TSorte3D::Factice), s(TSorte3D::CielBoite);
    EXPECT_FALSE(Maillage_De(c).Vide());
    EXPECT_TRUE(Maillage_De(l).Vide());
    EXPECT_TRUE(Maillage_De(f).Vide());
    EXPECT_TRUE(Maillage_De(s).Vide());
}

} // namespace
