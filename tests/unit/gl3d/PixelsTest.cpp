// What the renderer draws, read back from its frames: run under an X
// server with Mesa's software renderer (ctest starts xvfb-run for it).
#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/Viewer3D.h"

#include <gtest/gtest.h>

namespace {

class Pixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Under an X server the context must come; without one there are
        // no pixels to test.
        if (!Rendu3D_Disponible()) {
            if (qEnvironmentVariableIsSet("DISPLAY"))
                FAIL() << "no GL context on " << qgetenv("DISPLAY").constData();
            GTEST_SKIP() << "no X server";
        }
    }
    QImage Rendu() { return Rendu_Scene3D(scene, QSize(200, 200)); }
    TNoeud3D* Cube()
    {
        auto* c = new TNoeud3D(TSorte3D::Cube);
        c->Attache(&scene.Racine());
        objets.emplace_back(c);
        return c;
    }
    TScene3D scene;
    std::vector<std::unique_ptr<TNoeud3D>> objets;
};

// Each channel within 3 levels.
void Proche(QRgb p, int r, int g, int b, const char* quoi)
{
    EXPECT_NEAR(qRed(p), r, 3) << quoi;
    EXPECT_NEAR(qGreen(p), g, 3) << quoi;
    EXPECT_NEAR(qBlue(p), b, 3) << quoi;
}

bool Blanc(QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; }

TEST_F(Pixels, WhiteBackground)
{
    const QImage i = Rendu();
    ASSERT_EQ(i.size(), QSize(200, 200));
    Proche(i.pixel(0, 0), 255, 255, 255, "corner");
    Proche(i.pixel(100, 100), 255, 255, 255, "centre");
}

TEST_F(Pixels, BackgroundColour)
{
    scene.Fond = QColor(255, 0, 0);
    Proche(Rendu().pixel(10, 10), 255, 0, 0, "red");
}

TEST_F(Pixels, DefaultCubeSizeAndShade)
{
    Cube();
    const QImage i = Rendu();
    Proche(i.pixel(100, 100), 212, 212, 212, "centre");
    // Columns 58 to 141 of the middle row, give or take one.
    int premier = -1, dernier = -1;
    for (int x = 0; x < 200; ++x)
        if (!Blanc(i.pixel(x, 100))) {
            if (premier < 0)
                premier = x;
            dernier = x;
        }
    EXPECT_NEAR(premier, 58, 1);
    EXPECT_NEAR(dernier, 141, 1);
}

TEST_F(Pixels, AxesRedRightOfTheCentre)
{
    scene.Racine().Axes = true;
    const QImage i = Rendu();
    bool rouge = false;
    for (int y = 99; y <= 101; ++y)
        for (int x = 101; x < 200; ++x) {
            const QRgb p = i.pixel(x, y);
            rouge = rouge || (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60);
        }
    EXPECT_TRUE(rouge);
}

TEST_F(Pixels, FogBeyondItsEndHasTheFogColour)
{
    Cube();
    scene.Brouillard = {true, 1, 4, {0, 0, 1}};
    Proche(Rendu().pixel(100, 100), 0, 0, 255, "cube in the fog");
}

TEST_F(Pixels, HiddenAndNotFiniteNodesAreNotDrawn)
{
    TNoeud3D* c = Cube();
    c->Visible = false;
    Proche(Rendu().pixel(100, 100), 255, 255, 255, "hidden");
    c->Visible = true;
    c->Position.x = std::numeric_limits<float>::infinity();
    Proche(Rendu().pixel(100, 100), 255, 255, 255, "not finite");
}

TEST_F(Pixels, PrimitivesDrawAtTheCentre)
{
    for (TSorte3D s : {TSorte3D::Sphere, TSorte3D::Cone, TSorte3D::Cylindre, TSorte3D::Dodecaedre,
                       TSorte3D::Theiere, TSorte3D::Plan}) {
        objets.clear();
        auto* o = new TNoeud3D(s);
        o->Attache(&scene.Racine());
        objets.emplace_back(o);
        EXPECT_FALSE(Blanc(Rendu().pixel(100, 100))) << int(s);
    }
}

TEST_F(Pixels, LinesInTheirColourAndWidth)
{
    auto* l = new TNoeud3D(TSorte3D::Lignes);
    l->Attache(&scene.Racine());
    objets.emplace_back(l);
    l->CouleurLigne[0] = l->CouleurLigne[1] = l->CouleurLigne[2] = 0;
    l->LargeurLigne = 5;
    l->Points = {{-1, 0, 0}};
    Proche(Rendu().pixel(100, 100), 255, 255, 255, "one point draws nothing");
    l->Points.push_back({1, 0, 0});
    const QImage i = Rendu();
    Proche(i.pixel(100, 100), 0, 0, 0, "on the line");
    Proche(i.pixel(100, 98), 0, 0, 0, "within its width");
    Proche(i.pixel(100, 90), 255, 255, 255, "beside it");
}

TEST_F(Pixels, HeadUpTextOverTheFrame)
{
    TViewer3D v;
    v.resize(200, 200);
    v.Pose_Scene(&scene);
    v.show();
    auto* t = new TTexteHUD(&scene);
    t->Texte = QStringLiteral("Score");
    ASSERT_TRUE(v.Rend_Si_Change());
    const QImage i = v.Image_Composee();
    int sombres = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            sombres += qGray(i.pixel(x, y)) < 128;
    EXPECT_GT(sombres, 5);
    EXPECT_FALSE(v.Rend_Si_Change());  // nothing changed since
}

} // namespace
