// The collision manager: each pair of shapes touching and apart, and the
// cases that never collide.
#include "platform/scene3d/Collision3D.h"
#include "platform/scene3d/Noeud3D.h"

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
