// What the renderer draws, read back from its frames: run under an X
// server with Mesa's software renderer (ctest starts xvfb-run for it).
#include "platform/scene3d/Modele3DS.h"
#include "platform/scene3d/ModeleMD2.h"
#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/Viewer3D.h"

#include "support/Ecrit3DS.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Frames are 200 by 200, so pixel (100, 100) looks at the scene's origin, where a node stands
// unless a test moves it.
class Pixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Under an X server the context must come; without one there are
        // no pixels to test.
        if (!Rendu3D_Disponible()) {
            // Both FAIL and GTEST_SKIP in SetUp keep the test body from running, so no test reads
            // pixels without a context.
            if (qEnvironmentVariableIsSet("DISPLAY"))
                FAIL() << "no GL context on " << qgetenv("DISPLAY").constData();
            GTEST_SKIP() << "no X server";
        }
    }
    QImage Rendu() { return Rendu_Scene3D(scene, QSize(200, 200)); }
    // The returned pointer is only borrowed: objets owns the node, and the pointer is valid until
    // objets is cleared or the fixture ends.
    TNoeud3D* Cube()
    {
        auto* c = new TNoeud3D(TSorte3D::Cube);
        c->Attache(&scene.Racine());
        objets.emplace_back(c);
        return c;
    }
    TScene3D scene;
    // Declared after scene on purpose of order: members are destroyed in reverse, so the nodes go
    // while the root they are attached to still exists.
    std::vector<std::unique_ptr<TNoeud3D>> objets;
};

// Each channel within 3 levels.
void Proche(QRgb p, int r, int g, int b, const char* quoi)
{
    EXPECT_NEAR(qRed(p), r, 3) << quoi;
    EXPECT_NEAR(qGreen(p), g, 3) << quoi;
    EXPECT_NEAR(qBlue(p), b, 3) << quoi;
}

// The limit of 250 also takes in a brightly lit white surface, such as the 252 of the white
// material further down. It suits objects that are clearly darker, like the default cube at 212.
bool Blanc(QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; }

TEST_F(Pixels, WhiteBackground)
{
    const QImage i = Rendu();
    // The size is asserted first because pixel() needs coordinates inside the image.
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
    // The first and last columns that are not white give the cube's edges. 58 and 141 lie evenly
    // about 99.5, the middle of columns 0 to 199. If nothing is drawn both stay at -1 and the
    // checks fail.
    for (int x = 0; x < 200; ++x)
        if (!Blanc(i.pixel(x, 100))) {
            if (premier < 0)
                premier = x;
            dernier = x;
        }
    EXPECT_NEAR(premier, 58, 1);
    EXPECT_NEAR(dernier, 141, 1);
}

TEST_F(Pixels, UpIsAtTheTopOfTheFrame)
{
    // A small cube above the centre and one to the right: rows run down
    // from the top, columns to the right.
    TNoeud3D* haut = Cube();
    // Positive y is up in the scene, while row numbers grow downwards, so this cube must show at
    // row 50. The mirrored points are checked as well, since a flipped frame would show the cubes
    // there.
    haut->Position = {0, 0.6f, 0};
    haut->Taille = {0.5f, 0.5f, 0.5f};
    TNoeud3D* droite = Cube();
    droite->Position = {0.6f, 0, 0};
    droite->Taille = {0.5f, 0.5f, 0.5f};
    const QImage i = Rendu();
    EXPECT_FALSE(Blanc(i.pixel(100, 50))) << "above the centre";
    EXPECT_TRUE(Blanc(i.pixel(100, 150))) << "below the centre";
    EXPECT_FALSE(Blanc(i.pixel(150, 100))) << "right of the centre";
    EXPECT_TRUE(Blanc(i.pixel(50, 100))) << "left of the centre";
}

TEST_F(Pixels, AxesRedRightOfTheCentre)
{
    scene.Racine().Axes = true;
    const QImage i = Rendu();
    bool rouge = false;
    // Three rows are searched because a thin line may fall on either side of the middle, and one
    // clearly red pixel is enough. Starting at column 101 keeps the search to the right half.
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
    // The fog is on, from distance 1 to distance 4, in blue. The cube's own grey of 212 must
    // vanish completely, which happens only where the fog has reached its full strength.
    scene.Brouillard = {true, 1, 4, {0, 0, 1}};
    Proche(Rendu().pixel(100, 100), 0, 0, 255, "cube in the fog");
}

TEST_F(Pixels, HiddenAndNotFiniteNodesAreNotDrawn)
{
    TNoeud3D* c = Cube();
    c->Visible = false;
    Proche(Rendu().pixel(100, 100), 255, 255, 255, "hidden");
    // The node is made visible again first; otherwise the next frame would be white because it is
    // hidden, and the infinite position would go untested.
    c->Visible = true;
    c->Position.x = std::numeric_limits<float>::infinity();
    Proche(Rendu().pixel(100, 100), 255, 255, 255, "not finite");
}

TEST_F(Pixels, PrimitivesDrawAtTheCentre)
{
    for (TSorte3D s : {TSorte3D::Sphere, TSorte3D::Cone, TSorte3D::Cylindre, TSorte3D::Dodecaedre,
                       TSorte3D::Theiere, TSorte3D::Plan}) {
        // The previous shape is destroyed before the next is made, so each frame shows one shape
        // only. This relies on a destroyed node leaving the scene.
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
    // A width of 5 centred on row 100 reaches about two rows to each side, so row 98 is still
    // black while row 90 is well outside.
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
    // The first call has a frame to draw and returns true; the second, at the end of the test,
    // must return false because neither scene nor text was touched in between.
    ASSERT_TRUE(v.Rend_Si_Change());
    const QImage i = v.Image_Composee();
    int sombres = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            sombres += qGray(i.pixel(x, y)) < 128;
    // Dark pixels are counted in the top left corner, 30 by 12. The low threshold asks only that
    // some text is there, whatever the font's exact shapes.
    EXPECT_GT(sombres, 5);
    EXPECT_FALSE(v.Rend_Si_Change());  // nothing changed since
}

// A unit box of one material read from a 3DS file written here.
std::shared_ptr<const TModele3DS> Boite_3DS(const ecrit3ds::Materiau& materiau, const QString& dossier = QString())
{
    using namespace ecrit3ds;
    Objet b = Boite({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    // The box refers to its material by name, so it must carry the name of the one handed to
    // Fichier below.
    b.materiau = materiau.nom;
    auto m = std::make_shared<TModele3DS>();
    QString raison;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns the model.
    EXPECT_TRUE(Lit_3DS(Fichier({b}, {materiau}).Octets(), dossier, *m, raison)) << raison.toStdString();
    return m;
}

TEST_F(Pixels, MeshInItsFilesColours)
{
    auto* o = new TNoeud3D(TSorte3D::FormeLibre);
    o->Attache(&scene.Racine());
    objets.emplace_back(o);
    Proche(Rendu().pixel(100, 100), 255, 255, 255, "empty mesh");
    o->Materiau.Texture = true;
    o->Forme = Boite_3DS({"RED", {0, 0, 0}, {255, 0, 0}, ""});
    // The side toward the light: the diffuse red nearly whole.
    Proche(Rendu().pixel(100, 100), 252, 0, 0, "red material");
    // A colour adds its emission.
    o->Materiau.Emission[2] = 1;
    // The emission is added to the lit colour channel by channel: red stays at 252, blue goes from
    // 0 to 255.
    Proche(Rendu().pixel(100, 100), 252, 0, 255, "red material, blue emission");
}

TEST_F(Pixels, MeshTextureMapFromItsFolder)
{
    QTemporaryDir dossier;
    QImage vert(8, 8, QImage::Format_RGB32);
    vert.fill(QColor(0, 255, 0));
    // The image is saved as GREEN.BMP while the model asks for green.bmp, so the map must be found
    // whatever the case of its name, even where the file system tells them apart.
    ASSERT_TRUE(vert.save(dossier.filePath("GREEN.BMP")));
    auto* o = new TNoeud3D(TSorte3D::FormeLibre);
    o->Attache(&scene.Racine());
    objets.emplace_back(o);
    o->Materiau.Texture = true;
    o->Forme = Boite_3DS({"PAINTED", {0, 0, 0}, {255, 255, 255}, "green.bmp"}, dossier.path());
    Proche(Rendu().pixel(100, 100), 0, 255, 0, "the file's map");
    // A texture loaded by the program replaces it; switched off, neither.
    QImage rouge(8, 8, QImage::Format_RGB32);
    rouge.fill(QColor(255, 0, 0));
    // The model keeps its green map; the node's own image merely takes precedence over it.
    o->Materiau.Image = rouge;
    Proche(Rendu().pixel(100, 100), 255, 0, 0, "the program's texture");
    o->Materiau.Texture = false;
    Proche(Rendu().pixel(100, 100), 252, 252, 252, "no texture: the white material");
}

TEST_F(Pixels, ActorFramesDiffer)
{
    // One triangle over the centre in frame 0, moved 5 to the right in
    // frame 1; the frame timer stepped by hand.
    auto m = std::make_shared<TModeleMD2>();
    // Sommets counts the vertices of one frame. The frames lie one after the other in Positions
    // and Normales: entries 0 to 2 are frame 0, entries 3 to 5 frame 1, and the three indices
    // serve both.
    m->Sommets = 3;
    for (float dx : {0.0f, 5.0f})
        for (TVec3 p : {TVec3{-1, -1, 0}, TVec3{1, -1, 0}, TVec3{0, 1, 0}}) {
            // With 5 added, x runs from 4 to 6 instead of -1 to 1, so nothing of frame 1 covers
            // the centre.
            m->Positions.push_back({p.x + dx, p.y, p.z});
            m->Normales.push_back({0, 0, 1});
        }
    m->Indices = {0, 1, 2};
    m->Textures = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->NomsTrames = {"walk1", "walk2"};
    m->Animations = Groupe_Animations(m->NomsTrames);
    auto* a = new TNoeud3D(TSorte3D::Acteur);
    a->Attache(&scene.Racine());
    objets.emplace_back(a);
    a->Modele = m;
    a->Lecture.Mode = TLecture3D::Boucle;
    const QImage avant = Rendu();
    EXPECT_FALSE(Blanc(avant.pixel(100, 100))) << "frame 0 over the centre";
    a->Lecture.Avance(0.1, *m);
    a->Lecture.Avance(0.1, *m);
    // Asserted before drawing, so that a fault in the stepping is not mistaken for one in the
    // renderer.
    ASSERT_EQ(a->Lecture.Trame, 1);
    const QImage apres = Rendu();
    EXPECT_TRUE(Blanc(apres.pixel(100, 100))) << "frame 1 moved away";
    EXPECT_NE(avant, apres);
}

} // namespace
