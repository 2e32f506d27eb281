// The scene layer's conventions: directions, angles, the local and
// absolute matrices, aiming and re-parenting.
#include "platform/scene3d/Noeud3D.h"
#include "platform/scene3d/Scene3D.h"

#include <gtest/gtest.h>

namespace {

// Builds nodes, places them by angles, positions, fathers or aiming, and compares the resulting
// vectors with values worked out by hand. A node's own direction and up vector are read from its
// fields, while results that depend on a father go through the absolute getters. Vectors pass
// through one helper that compares x, y and z within 1e-5 and adds its label to a failure. The
// last test checks a new scene's defaults and its list of HUD texts.
void Attendu(TVec3 v, TVec3 e, const char* quoi)
{
    SCOPED_TRACE(quoi);
    EXPECT_NEAR(v.x, e.x, 1e-5);
    EXPECT_NEAR(v.y, e.y, 1e-5);
    EXPECT_NEAR(v.z, e.z, 1e-5);
}

TEST(Scene3DConventions, NewNodeFacesPlusZWithUpY)
{
    TNoeud3D o(TSorte3D::Cube);
    Attendu(o.Direction, {0, 0, 1}, "direction");
    Attendu(o.Haut, {0, 1, 0}, "up");
    TNoeud3D c(TSorte3D::Camera);
    Attendu(c.Direction, {0, 0, -1}, "camera direction");
}

TEST(Scene3DConventions, QuarterTurnsOfEachAngle)
{
    // axe picks the setter: 0 is pitch, 1 is turn, anything else is roll. A new node is made for
    // each case, so no turn adds to the one before.
    struct Cas {
        int axe;
        TVec3 direction, haut;
    } cas[] = {
        {0, {0, 1, 0}, {0, 0, -1}},  // pitch 90
        {1, {1, 0, 0}, {0, 1, 0}},   // turn 90
        {2, {0, 0, 1}, {-1, 0, 0}},  // roll 90
    };
    for (const Cas& c : cas) {
        TNoeud3D o(TSorte3D::Cube);
        if (c.axe == 0)
            o.Pose_Tangage(90);
        else if (c.axe == 1)
            o.Pose_Lacet(90);
        else
            o.Pose_Roulis(90);
        Attendu(o.Direction, c.direction, "direction");
        Attendu(o.Haut, c.haut, "up");
    }
}

TEST(Scene3DConventions, AnglesAreAbsoluteAndNormalised)
{
    TNoeud3D o(TSorte3D::Cube);
    o.Pose_Tangage(30);
    o.Pose_Lacet(45);
    const TVec3 d = o.Direction, h = o.Haut;
    // Setters that turned the node by the given amount would end at 60 and 90 degrees here, and
    // the vectors would differ.
    o.Pose_Tangage(30);
    o.Pose_Lacet(45);
    Attendu(o.Direction, d, "same angles again");
    Attendu(o.Haut, h, "same angles again");
    // Whole turns are taken off: 270 - 360 = -90. The half turn has a single value, so -180 and
    // 540 both come out as 180.
    o.Pose_Lacet(270);
    EXPECT_FLOAT_EQ(o.Lacet(), -90);
    o.Pose_Roulis(-180);
    EXPECT_FLOAT_EQ(o.Roulis(), 180);
    EXPECT_FLOAT_EQ(Angle_Normalise(540), 180);
}

TEST(Scene3DConventions, LocalRowsAndAbsoluteMatrix)
{
    TNoeud3D pere(TSorte3D::Factice), enfant(TSorte3D::Cube);
    pere.Position = {5, 0, 0};
    enfant.Position = {1, 0, 0};
    enfant.Attache(&pere);
    Attendu(enfant.Position_Absolue(), {6, 0, 0}, "child of an unturned father");
    pere.Pose_Lacet(90);  // the father's +X becomes -Z
    Attendu(enfant.Position_Absolue(), {5, 0, -1}, "child of a turned father");
    pere.Echelle = {2, 2, 2};
    // The father's scale acts on the child's offset and not on the father's own place: 1 x 2 along
    // -Z, still at 5 on X.
    Attendu(enfant.Position_Absolue(), {5, 0, -2}, "child of a scaled father");
    // The local matrix ignores the father: his turn and his scale of 2 leave 1 on the diagonal,
    // and row 3 holds the child's own x.
    const TMat4 m = enfant.Matrice_Locale();
    EXPECT_FLOAT_EQ(m.m[0][0], 1);  // Up x Direction
    EXPECT_FLOAT_EQ(m.m[1][1], 1);  // Up
    EXPECT_FLOAT_EQ(m.m[2][2], 1);  // Direction
    EXPECT_FLOAT_EQ(m.m[3][0], 1);  // Position
}

TEST(Scene3DConventions, ReparentingKeepsTheLocalValues)
{
    TNoeud3D a(TSorte3D::Factice), b(TSorte3D::Factice), o(TSorte3D::Cube);
    a.Position = {1, 0, 0};
    b.Position = {0, 3, 0};
    o.Position = {0, 0, 2};
    o.Attache(&a);
    Attendu(o.Position_Absolue(), {1, 0, 2}, "under a");
    // There is no detaching first: attaching to b must by itself take o off a's list.
    o.Attache(&b);
    EXPECT_TRUE(a.Enfants().empty());
    ASSERT_EQ(b.Enfants().size(), 1u);
    Attendu(o.Position, {0, 0, 2}, "local values kept");
    Attendu(o.Position_Absolue(), {0, 3, 2}, "under b");
}

TEST(Scene3DConventions, FreeingANodeDetachesItsChildren)
{
    // On the heap, so that the middle of the chain can go before its two ends. The child is a
    // local variable, so the deletion must unlink it and not free it.
    auto* pere = new TNoeud3D(TSorte3D::Factice);
    TNoeud3D enfant(TSorte3D::Cube), racine(TSorte3D::Factice);
    pere->Attache(&racine);
    enfant.Attache(pere);
    delete pere;
    EXPECT_EQ(enfant.Parent(), nullptr);
    EXPECT_TRUE(racine.Enfants().empty());
}

TEST(Scene3DConventions, PointToFromTheCameraStart)
{
    // The camera at (0, 0, 5) aimed at the origin looks down -Z.
    TNoeud3D c(TSorte3D::Camera);
    c.Position = {0, 0, 5};
    c.Pointe_Vers({0, 0, 0}, {0, 1, 0});
    Attendu(c.Direction, {0, 0, -1}, "down -Z");
    Attendu(c.Haut, {0, 1, 0}, "up");
    // From (10, 0, 0): along -X with +Y up.
    c.Position = {10, 0, 0};
    c.Pointe_Vers({0, 0, 0}, {0, 1, 0});
    Attendu(c.Direction, {-1, 0, 0}, "along -X");
    Attendu(c.Haut, {0, 1, 0}, "up");
    // A slanted up keeps only its part perpendicular to the direction.
    c.Pointe_Vers({0, 0, 0}, {1, 1, 0});
    // (1, 1, 0) less its part along (-1, 0, 0) leaves (0, 1, 0).
    Attendu(c.Haut, {0, 1, 0}, "perpendicular part");
}

TEST(Scene3DConventions, PointToEdgeCases)
{
    TNoeud3D o(TSorte3D::Cube);
    o.Position = {1, 2, 3};
    o.Pose_Lacet(30);
    // Taken after the turn: a target on the node itself gives no direction, so the vectors of the
    // 30-degree turn must survive.
    const TVec3 d = o.Direction, h = o.Haut;
    o.Pointe_Vers({1, 2, 3}, {0, 1, 0});  // its own position
    Attendu(o.Direction, d, "own position: unchanged");
    Attendu(o.Haut, h, "own position: unchanged");
    EXPECT_FLOAT_EQ(o.Lacet(), 30);  // aiming leaves the stored angles alone

    TNoeud3D c(TSorte3D::Camera);
    // The aim and the up vector are parallel, so no perpendicular part is left to use. The
    // expected up is the opposite of the starting direction (0, 0, -1).
    c.Pointe_Vers({0, 10, 0}, {0, 1, 0});  // straight up: along the up vector
    Attendu(c.Direction, {0, 1, 0}, "up");
    Attendu(c.Haut, {0, 0, 1}, "previous backward direction");
}

TEST(Scene3DConventions, PointToIsStoredInTheParentsCoordinates)
{
    TNoeud3D pere(TSorte3D::Factice), o(TSorte3D::Cube);
    pere.Pose_Lacet(90);
    o.Attache(&pere);
    // The target is in absolute coordinates. The father's turn sends his +X to -Z, so the absolute
    // +Z is his -X, which the field stores.
    o.Pointe_Vers({0, 0, 10}, {0, 1, 0});
    Attendu(o.Direction_Absolue(), {0, 0, 1}, "absolute");
    Attendu(o.Direction, {-1, 0, 0}, "in the father's coordinates");
}

TEST(Scene3DConventions, SinglePrecisionWidened)
{
    TNoeud3D o(TSorte3D::Cube);
    // Widening a float to double is exact, so the comparison needs no tolerance.
    o.Position.x = float(0.1L);
    EXPECT_EQ(double(o.Position.x), 0.100000001490116119384765625);
}

TEST(Scene3DConventions, SceneParts)
{
    TScene3D s;
    Attendu(s.Camera().Position, {0, 0, 5}, "camera");
    Attendu(s.Lumiere().Position, {0, 0, 5}, "light");
    Attendu(s.Point().Position, {0, 0, 0}, "point");
    EXPECT_EQ(s.Fond, QColor(Qt::white));
    EXPECT_FALSE(s.Brouillard.Actif);
    EXPECT_TRUE(s.Textes_HUD().empty());
    auto* t = new TTexteHUD(&s);
    ASSERT_EQ(s.Textes_HUD().size(), 1u);
    delete t;
    EXPECT_TRUE(s.Textes_HUD().empty());
}

} // namespace
