// The collision manager: each pair of shapes touching and apart, and the
// cases that never collide.
#include "platform/scene3d/Collision3D.h"
#include "platform/scene3d/Modele3DS.h"
#include "platform/scene3d/Noeud3D.h"
#include "support/Ecrit3DS.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using M = TModeCollision;

std::unique_ptr<TNoeud3D> Cube(float x, float taille = 1)
{
    auto o = std::make_unique<TNoeud3D>(TSorte3D::Cube);
    o->Taille = {taille, taille, taille};
    o->Position = {x, 0, 0};
    return o;
}

std::unique_ptr<TNoeud3D> Sphere(float x, float rayon = 0.5f)
{
    auto o = std::make_unique<TNoeud3D>(TSorte3D::Sphere);
    o->Rayon = rayon;
    o->Position = {x, 0, 0};
    return o;
}

TEST(Collision3D, EveryPairOfShapesTouchingAndApart)
{
    const M modes[] = {M::Point, M::Sphere, M::Ellipsoide, M::Cube, M::Faces};
    const TGestionnaireCollision3D g;
    for (M ma : modes)
        for (M mb : modes) {
            SCOPED_TRACE(testing::Message() << int(ma) << " with " << int(mb));
            // A unit cube at the origin and a sphere of radius 0.5: at 0.8
            // apart they touch by every shape (a point shape tests the
            // sphere's centre, inside the cube), at 3 apart by none.
            auto a = Cube(0), b = Sphere(ma == M::Point && mb == M::Point ? 0 : 0.4f);
            g.Inscrit(*a, ma);
            g.Inscrit(*b, mb);
            EXPECT_TRUE(g.Collisionnent(*a, *b));
            EXPECT_TRUE(g.Collisionnent(*b, *a));
            b->Position = {3, 0, 0};
            EXPECT_FALSE(g.Collisionnent(*a, *b));
            EXPECT_FALSE(g.Collisionnent(*b, *a));
        }
}

TEST(Collision3D, ShapesDifferWhereTheyShould)
{
    const TGestionnaireCollision3D g;
    // Two unit spheres 1.2 apart along a diagonal of their boxes: the
    // boxes overlap, the "sphere" shapes (radius 0.5 * sqrt 3) as well,
    // the ellipsoids not.
    auto a = Sphere(0), b = Sphere(0);
    b->Position = {0.7f, 0.7f, 0.7f};
    g.Inscrit(*a, M::Sphere);
    g.Inscrit(*b, M::Sphere);
    EXPECT_TRUE(g.Collisionnent(*a, *b));
    g.Inscrit(*a, M::Point);
    g.Inscrit(*b, M::Ellipsoide);
    EXPECT_FALSE(g.Collisionnent(*a, *b));
    // A cube turned by 45 degrees: its corner reaches 0.707 along x.
    auto c = Cube(0), d = Cube(1.15f);
    g.Inscrit(*c, M::Cube);
    g.Inscrit(*d, M::Cube);
    EXPECT_FALSE(g.Collisionnent(*c, *d));
    c->Pose_Lacet(45);
    EXPECT_TRUE(g.Collisionnent(*c, *d));
    // Scale counts: the absolute matrix carries it.
    c->Pose_Lacet(0);
    c->Echelle = {2, 1, 1};
    EXPECT_TRUE(g.Collisionnent(*c, *d));
}

TEST(Collision3D, CasesThatNeverCollide)
{
    const TGestionnaireCollision3D g, autre;
    auto a = Cube(0), b = Cube(0.5f);
    g.Inscrit(*a, M::Cube);
    // b not enrolled
    EXPECT_FALSE(g.Collisionnent(*a, *b));
    // b with another scene's manager
    autre.Inscrit(*b, M::Cube);
    EXPECT_FALSE(g.Collisionnent(*a, *b));
    EXPECT_FALSE(autre.Collisionnent(*a, *b));
    // enrolled here: a hidden object collides all the same
    g.Inscrit(*b, M::Cube);
    b->Visible = false;
    EXPECT_TRUE(g.Collisionnent(*a, *b));
    // no object with itself
    EXPECT_FALSE(g.Collisionnent(*a, *a));
    // a plane has no depth, an empty mesh no box, a line of one point
    // neither
    TNoeud3D plan(TSorte3D::Plan), vide(TSorte3D::FormeLibre), ligne(TSorte3D::Lignes);
    ligne.Points.push_back({0, 0, 0});
    for (TNoeud3D* o : {&plan, &vide, &ligne}) {
        g.Inscrit(*o, M::Cube);
        EXPECT_FALSE(g.Collisionnent(*a, *o));
        EXPECT_FALSE(g.Collisionnent(*o, *a));
    }
    // a matrix of no inverse or not finite
    b->Echelle = {0, 0, 0};
    EXPECT_FALSE(g.Collisionnent(*a, *b));
    b->Echelle = {1, 1, 1};
    b->Position = {NAN, 0, 0};
    EXPECT_FALSE(g.Collisionnent(*a, *b));
}

TEST(Collision3D, ChildrenCollideWhereTheirParentsPutThem)
{
    const TGestionnaireCollision3D g;
    auto parent = Cube(10), enfant = Cube(-10), autre = Cube(0);
    enfant->Attache(parent.get());
    g.Inscrit(*enfant, M::Cube);
    g.Inscrit(*autre, M::Cube);
    EXPECT_TRUE(g.Collisionnent(*enfant, *autre));
    parent->Position = {20, 0, 0};
    EXPECT_FALSE(g.Collisionnent(*enfant, *autre));
}

} // namespace

// A mesh of two unit boxes, one from x -2 to -1, one from 1 to 2: its
// bounds hold the origin, its triangles do not come near it.
std::unique_ptr<TNoeud3D> Haltere(float x)
{
    using namespace ecrit3ds;
    auto modele = std::make_shared<TModele3DS>();
    QString raison;
    const QByteArray o = Fichier({Boite({-2, -0.5f, -0.5f}, {-1, 0.5f, 0.5f}, "l"),
                                  Boite({1, -0.5f, -0.5f}, {2, 0.5f, 0.5f}, "r")})
                             .Octets();
    EXPECT_TRUE(Lit_3DS(o, QString(), *modele, raison)) << raison.toStdString();
    auto n = std::make_unique<TNoeud3D>(TSorte3D::FormeLibre);
    n->Forme = std::move(modele);
    n->Position = {x, 0, 0};
    return n;
}

TEST(Collision3D, FacesTestTheTrianglesOfMeshes)
{
    const TGestionnaireCollision3D g;
    struct Cas {
        const char* nom;
        M mode;      // the small cube's
        float x;     // its position
        bool faces;  // touches the mesh in "faces" mode
        bool cube;   // in "cube" mode
    };
    const Cas cas[] = {
        {"cube in the gap", M::Cube, 0, false, true},
        {"cube across the right box's inner face", M::Cube, 1, true, true},
        {"cube beside the right face", M::Cube, 2.2f, true, true},
        {"cube apart", M::Cube, 2.5f, false, false},
        {"sphere in the gap", M::Sphere, 0, false, true},
        {"sphere on the left box", M::Sphere, -1.1f, true, true},
        {"ellipsoid in the gap", M::Ellipsoide, 0, false, true},
        {"point in the gap (the box)", M::Point, 0, true, true},
        {"faces of a primitive: its box", M::Faces, 0, false, true},
        {"faces of a primitive across a face", M::Faces, 1, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto mesh = Haltere(0);
        auto cube = Cube(c.x, 0.5f);
        g.Inscrit(*cube, c.mode);
        g.Inscrit(*mesh, M::Faces);
        EXPECT_EQ(g.Collisionnent(*cube, *mesh), c.faces);
        EXPECT_EQ(g.Collisionnent(*mesh, *cube), c.faces);
        g.Inscrit(*mesh, M::Cube);
        EXPECT_EQ(g.Collisionnent(*cube, *mesh), c.cube);
    }
}

TEST(Collision3D, FacesOfTwoMeshes)
{
    const TGestionnaireCollision3D g;
    // 3.5 apart along x, the right box of one (1 to 2) meets the left box
    // of the other (1.5 to 2.5).
    auto a = Haltere(0), b = Haltere(3.5f);
    g.Inscrit(*a, M::Faces);
    g.Inscrit(*b, M::Faces);
    EXPECT_TRUE(g.Collisionnent(*a, *b));
    b->Position = {0, 0, 0.2f};
    EXPECT_TRUE(g.Collisionnent(*a, *b));
    // Turned a quarter about y, the second crosses the first's gap.
    b->Position = {0, 0, 0};
    b->Pose_Lacet(90);
    EXPECT_FALSE(g.Collisionnent(*a, *b));
    // Moved so that one of its boxes crosses the first's right box.
    b->Position = {1.5f, 0, 1.2f};
    EXPECT_TRUE(g.Collisionnent(*a, *b));
    // A mesh with no model has no box.
    auto vide = std::make_unique<TNoeud3D>(TSorte3D::FormeLibre);
    g.Inscrit(*vide, M::Faces);
    EXPECT_FALSE(g.Collisionnent(*a, *vide));
}
