// The sprite box's composition and background, and the sprite commands and
// functions run as programs in process.
#include "unit/drawing/DrawingFixture.h"

#include "controls/TSprite.h"
#include "controls/TSpriteBox.h"
#include "core/DObjOS.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "evaluator/Evaluation.h"
#include "executor/windows/KindWidgets.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// Checks the sprite box first on its own and then through programs that create, load, move, scale
// and delete sprites. The box keeps two images: BackGnd1 is the background, and BackGnd2 is the
// frame with the sprites drawn over it. Most tests run a program, then compare single pixels of
// the frame, and some go on with Execute, which applies one more command to the state the program
// left. Black counts as transparent in loaded and text sprites, so the test pictures use it on
// purpose.
QImage Uni(int w, int h, QRgb c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// Drops the alpha byte, so pixels of images in different formats compare with plain colour values.
QRgb Rgb(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFFu; }

} // namespace

TEST(SpriteBox, PicturePlacementFollowsCenterAndStretch)
{
    // The outside point is the nearest background pixel worth testing; (-1, -1) marks the
    // stretched rows, where the picture covers the whole box.
    struct Case { bool center, stretch; QPoint inside, outside; };
    // A 300 x 100 red picture in the 200 x 200 box.
    const Case cases[] = {
        {true, false, QPoint(0, 50), QPoint(0, 49)},    // at (-50, 50)
        {false, false, QPoint(199, 0), QPoint(0, 100)}, // at (0, 0)
        {false, true, QPoint(199, 199), QPoint(-1, -1)},
        {true, true, QPoint(0, 0), QPoint(-1, -1)},     // stretching wins
    };
    for (const Case& c : cases) {
        TSpriteBox b(nullptr);
        b.SetColor(QColor(0, 0, 255));
        b.SetCenter(c.center);
        b.SetStretch(c.stretch);
        b.SetImage(Uni(300, 100, 0xFFFF0000u));
        EXPECT_EQ(b.BackGnd1().size(), QSize(200, 200));
        EXPECT_EQ(Rgb(b.BackGnd1(), c.inside.x(), c.inside.y()), 0xFF0000u) << c.center << c.stretch;
        if (c.outside.x() >= 0)
            EXPECT_EQ(Rgb(b.BackGnd1(), c.outside.x(), c.outside.y()), 0x0000FFu) << c.center << c.stretch;
        // With no sprites the frame must equal the background, so setting the picture has to
        // refresh both images.
        EXPECT_TRUE(b.BackGnd2() == b.BackGnd1());
    }
}

TEST(SpriteBox, SameColourKeepsTheDrawingNewColourRebuilds)
{
    TSpriteBox b(nullptr);
    b.BackGnd1().setPixel(5, 5, 0xFFFFFFFFu);
    // A new box is already black, so this call changes nothing and the white pixel survives. The
    // next call brings a different colour, and the rebuild paints over the pixel.
    b.SetColor(QColor(0, 0, 0));
    EXPECT_EQ(Rgb(b.BackGnd1(), 5, 5), 0xFFFFFFu);
    b.SetColor(QColor(0, 128, 0));
    EXPECT_EQ(Rgb(b.BackGnd1(), 5, 5), 0x008000u);
}

TEST(SpriteBox, SpritesComposeByMaskInChildOrder)
{
    TSpriteBox b(nullptr);
    b.SetColor(QColor(0, 0, 255));
    // Builds a 4 x 4 sprite from two images. The And image is white where the background stays and
    // black where it is cleared; the Or image then adds the colour and must be black where the
    // sprite is transparent.
    auto sprite = [&](QRgb colour, int x, int y) {
        auto* s = new TSprite;
        QImage or_ = Uni(4, 4, colour);
        or_.setPixel(0, 0, 0xFF000000u); // transparent corner
        QImage and_ = Uni(4, 4, 0xFF000000u);
        and_.setPixel(0, 0, 0xFFFFFFFFu);
        s->SetOrImage(or_);
        s->SetAndImage(and_);
        s->SLeft = x;
        s->STop = y;
        // The parent puts the sprite in the box's child list, which sets the drawing order. The
        // box then owns it and deletes it at the end of the test.
        s->setParent(&b);
        return s;
    };
    sprite(0xFFFF0000u, 10, 10);
    sprite(0xFF00FF00u, 12, 12);
    TSprite* hidden = sprite(0xFFFFFFFFu, 30, 30);
    // The sprite keeps its place among the children but is skipped in drawing, so (31, 31) stays
    // blue.
    hidden->Enabled = false;
    // Only its lower right 2 x 2 pixels fall inside the box, so (0, 0) shows a solid part of the
    // sprite and not its transparent corner.
    sprite(0xFF00FF00u, -2, -2); // clipped at the corner
    b.DrawSprite();
    const QImage& f = b.BackGnd2();
    EXPECT_EQ(Rgb(f, 10, 10), 0x0000FFu); // the transparent corner shows the background
    EXPECT_EQ(Rgb(f, 11, 11), 0xFF0000u);
    EXPECT_EQ(Rgb(f, 13, 13), 0x00FF00u); // the later child lies over the earlier one
    EXPECT_EQ(Rgb(f, 12, 12), 0xFF0000u); // but its transparent corner does not
    EXPECT_EQ(Rgb(f, 31, 31), 0x0000FFu);
    EXPECT_EQ(Rgb(f, 0, 0), 0x00FF00u);
    EXPECT_EQ(Rgb(b.BackGnd1(), 11, 11), 0x0000FFu); // the background stays clean
}

// Adds lookups for scenes and sprites and a temporary folder that is removed with the test. Scene
// and Sprite give null when the entry is of another kind, so they are called after a program has
// created the object.
class SpritesTest : public DrawingTest {
protected:
    QTemporaryDir dir;
    TSpriteBox* Scene(int n) { return dynamic_cast<TSpriteBox*>(Table_Obj_Windows[size_t(n)].Win_Int); }
    TSprite* Sprite(int s) { return dynamic_cast<TSprite*>(Liste_TSprite[size_t(s)]); }
    QString Path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    // A program that first makes a scene 1 and an IMAGE 2 holding a 10 x 10
    // red square with a black (transparent) column at x = 0.
    QString Avec_Scene(const QString& reste)
    {
        // W, H and X are declared here for all users of this opening, so the added lines can
        // assign them. The black line ends at (0, 10), which is not drawn, but rows 0 to 9 are
        // covered and that is all the copy takes.
        return "DIM W\nDIM H\nDIM X\nSCENE2D 1\nIMAGE 2\nPICTURE 3\n2D_TARGET_IS 3\n2D_PEN_COLOR 255, 0, 0\n2D_FILL_COLOR 255, 0, 0\n"
               "2D_RECTANGLE 0, 0, 10, 10\n2D_PEN_COLOR 0, 0, 0\n2D_LINE 0, 0, 0, 10\n"
               "2D_IMAGE_COPY 2, 0, 0, 10, 10\n" + reste;
    }
};

TEST_F(SpritesTest, ErrorsOfTheSpriteCommands)
{
    struct Case { const char* program; const char* head; };
    // A number outside the sprite table gives 77, while an empty slot within it gives 114. The
    // functions answer both cases with 29, as for a faulty expression. A scale factor must be
    // above zero.
    const Case cases[] = {
        {"SPRITE 1", "1/(90)"},
        {"SCENE2D 1\nSPRITE 0", "2/(77)"},
        {"SCENE2D 1\nSPRITE 2000000", "2/(77)"},
        {"SCENE2D 1\nSPRITE 25\nSPRITE 25", "3/(91)"},
        {"SCENE2D 1\nSPRITE_SHOW 0", "2/(77)"},
        {"SCENE2D 1\nSPRITE_SHOW 21", "2/(77)"},
        {"SCENE2D 1\nSPRITE_SHOW 3", "2/(114)"},
        {"SCENE2D 1\nSPRITE_SHOW (1", "2/(54)"},
        {"SCENE2D 1\nSPRITE 1\nSPRITE_SCALE 1, 2, 0", "3/(79)"},
        {"SCENE2D 1\nSPRITE 1\nSPRITE_X_SCALE 1, -1", "3/(79)"},
        {"SCENE2D 1\nSPRITE_SCALE 1, 2, 0", "2/(79)"}, // factors are tested before the slot
        {"SCENE2D 1\nSPRITE 1\nSPRITE_POSITION 1, 2+, 3", "3/(29)"},
        {"SCENE2D 1\nSPRITE 1\nSPRITE_TEXT 1, (2", "3/(52)"},
        {"SCENE2D 1\nPICTURE 2\nSPRITE 1\nSPRITE_IMAGE_LOAD 1, 2", "4/(50)"},
        {"SCENE2D 1\nSPRITE 1\nSPRITE_IMAGE_LOAD 1, 5", "3/(51)"},
        {"SCENE2D 1\nSPRITE 1\nSPRITE_FILE_LOAD 1, \"nothing.bmp\"", "3/(99)"},
        {"PICTURE 1\nSNAPSHOT 1, \"x.bmp\"", "2/(50)"},
        {"PICTURE 1\nSPRITE_TARGET_IS 1", "2/(50)"},
        {"SPRITE_TARGET_IS 4", "1/(51)"},
        {"SCENE2D 1\nSNAPSHOT 1, \"/no/such/folder/x.bmp\"", "2/(105)"},
        {"DIM A\nSCENE2D 1\nA = SPRITE_WIDTH(0)", "3/(29)"},
        {"DIM A\nSCENE2D 1\nA = SPRITE_WIDTH(4)", "3/(29)"},
    };
    for (const Case& c : cases) {
        // Each row needs the table at its starting size. The row with SPRITE 25 makes it larger,
        // and SPRITE_SHOW 21 further down must still fail as out of range.
        Form1->Init_Analyseur_De_Ligne();
        const QString r = Run(QString::fromLatin1(c.program));
        EXPECT_EQ(Head(r), QString::fromLatin1(c.head)) << c.program << " : " << r.toStdString();
    }
}

TEST_F(SpritesTest, SpriteNumbersGrowTheTable)
{
    // The two sprites leave a gap between 3 and 25, so NUMBER_SPRITES has to count the used slots
    // and not the length of the table. SPRITE_EXISTS(0) answers 0, where SPRITE_WIDTH(0) is an
    // error.
    ASSERT_EQ(Run("DIM N\nDIM M\nDIM E\nDIM F\nDIM G\nDIM W\nSCENE2D 1\nSPRITE 25\nSPRITE 3\nN = NUMBER_SPRITES\nSPRITE_DELETE 3\nM = NUMBER_SPRITES\n"
                  "E = SPRITE_EXISTS(25)\nF = SPRITE_EXISTS(3)\nG = SPRITE_EXISTS(0)\nW = SPRITE_WIDTH(25)\n"
                  "TERMINATE"),
              "");
    // The table grew to the highest number used, and deleting sprite 3 did not shrink it.
    EXPECT_EQ(Form1->NB_SPT, 25);
    EXPECT_EQ(Real("N"), 2);
    EXPECT_EQ(Real("M"), 1);
    EXPECT_EQ(Real("E"), 1);
    EXPECT_EQ(Real("F"), 0);
    EXPECT_EQ(Real("G"), 0);
    EXPECT_EQ(Real("W"), 200); // never loaded: the component's own size
}

TEST_F(SpritesTest, ALoadedSpriteShowsOnlyItsOpaquePixelsAtTheOrigin)
{
    ASSERT_EQ(Run(Avec_Scene("SPRITE 1\nSPRITE_IMAGE_LOAD 1, 2\nW = SPRITE_WIDTH(1)\nTERMINATE")), "");
    EXPECT_EQ(Real("W"), 10);
    const QImage& f = Scene(1)->BackGnd2();
    EXPECT_EQ(Rgb(f, 0, 5), 0x000000u); // the transparent column: the black background
    EXPECT_EQ(Rgb(f, 5, 5), 0xFF0000u);
    // The sprite covers columns 0 to 9, so this is the first pixel to its right.
    EXPECT_EQ(Rgb(f, 10, 5), 0x000000u);
    // Moved, scaled, hidden.
    ASSERT_EQ(Run(Avec_Scene("SPRITE 1\nSPRITE_IMAGE_LOAD 1, 2\nSPRITE_POSITION 1, 50, 60\n"
                             "SPRITE_SCALE 1, 0.5, 2\nX = SPRITE_X_POSITION(1)\nW = SPRITE_WIDTH(1)\n"
                             "H = SPRITE_HEIGHT(1)\nTERMINATE")),
              "");
    EXPECT_EQ(Real("X"), 50);
    // The factors apply to the 10 x 10 picture: 10 * 0.5 = 5 wide and 10 * 2 = 20 high.
    EXPECT_EQ(Real("W"), 5);
    EXPECT_EQ(Real("H"), 20);
    // At (50, 60) the scaled sprite covers columns 50 to 54 and rows 60 to 79, so these two checks
    // test its last row and the first column past it. The scene is looked up again because this
    // program created its own; f belongs to the one before.
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 52, 79), 0xFF0000u);
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 55, 70), 0x000000u);
    // After SPRITE_CREATE_HIDE a new sprite starts hidden, and loading a picture does not show it.
    // The commands below then switch it on and off, and the frame must follow each of them at
    // once.
    ASSERT_EQ(Run(Avec_Scene("SPRITE_CREATE_HIDE\nSPRITE 1\nSPRITE_IMAGE_LOAD 1, 2\nTERMINATE")), "");
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 5, 5), 0x000000u);
    Execute("SPRITE_SHOW 1");
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 5, 5), 0xFF0000u);
    Execute("SPRITE_HIDE_ALL");
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 5, 5), 0x000000u);
    Execute("SPRITE_SHOW_ALL");
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 5, 5), 0xFF0000u);
    Execute("SPRITE_DELETE_ALL");
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 5, 5), 0x000000u);
    // The number of sprites must drop to zero too, not only the drawing disappear.
    EXPECT_EQ(Nbre_Objets_SPRITE, 0);
}

TEST_F(SpritesTest, SpritesStayInTheSceneTheyWereCreatedFor)
{
    // Making scene 4 does not change the target, so sprite 1 still goes to scene 1. Both pictures
    // are loaded while scene 4 is the target, which shows that loading does not move a sprite.
    ASSERT_EQ(Run(Avec_Scene("SCENE2D 4\nSPRITE 1\nSPRITE_TARGET_IS 4\nSPRITE 2\n"
                             "SPRITE_IMAGE_LOAD 1, 2\nSPRITE_IMAGE_LOAD 2, 2\nSPRITE_POSITION 2, 20, 20\n"
                             "SPRITE 3\nSPRITE_SHOW 3\nTERMINATE")),
              "");
    EXPECT_EQ(Table_Objets_SPRITE[1].SPT_S2D, 1);
    EXPECT_EQ(Table_Objets_SPRITE[2].SPT_S2D, 4);
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 5, 5), 0xFF0000u);
    // Sprite 2 covers (20, 20) to (29, 29) in its own scene, so the same place in scene 1 must
    // stay background.
    EXPECT_EQ(Rgb(Scene(1)->BackGnd2(), 25, 25), 0x000000u);
    EXPECT_EQ(Rgb(Scene(4)->BackGnd2(), 25, 25), 0xFF0000u);
    // A sprite gets its parent only when it has a picture, so SPRITE_SHOW alone does not bring it
    // into a frame.
    EXPECT_EQ(Sprite(3)->parentWidget(), nullptr); // never loaded: not drawn
    // Deleting a scene frees its sprites and their slots.
    Execute("DELETE 4");
    EXPECT_TRUE(Form1->Not_Object_SPRITE(2));
    // Sprite 1 belongs to the scene that is still there and must keep its slot.
    EXPECT_FALSE(Form1->Not_Object_SPRITE(1));
}

TEST_F(SpritesTest, FileLoadTakesBmpOnlyAndSnapshotWritesTheFrame)
{
    QImage bmp = Uni(6, 4, 0xFF00FF00u);
    // The black corner is the transparent pixel that the snapshot check looks for.
    bmp.setPixel(0, 0, 0xFF000000u);
    ASSERT_TRUE(bmp.save(Path("s.bmp"), "BMP"));
    ASSERT_TRUE(bmp.save(Path("s.png"), "PNG"));
    QFile cut(Path("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The file starts with the right two letters but has no complete header, so a check of the
    // signature alone would accept it. The length is given because the text contains a zero byte.
    cut.write("BM\x10\x00", 4);
    cut.close();
    const QString prog = QString("SCENE2D 1\nSPRITE 1\nSPRITE_FILE_LOAD 1, \"%1\"\nSPRITE_X_POSITION 1, 7\n"
                                 "SNAPSHOT 1, \"%2\"\nSPRITE_FILE_LOAD 1, \"%3\"\n")
                             .arg(Path("s.bmp"), Path("snap.bmp"), Path("s.png"));
    EXPECT_EQ(Head(Run(prog)), "6/(99)");
    QImage snap(Path("snap.bmp"));
    ASSERT_EQ(snap.size(), QSize(200, 200));
    QFile lu(Path("snap.bmp"));
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    // The depth is read from the raw header because a loaded QImage may have another format than
    // the file. Byte 28 lies 14 bytes into the info header, which follows the 14-byte file header.
    const QByteArray entete = lu.read(30);
    EXPECT_EQ(int(uchar(entete[28])), 24); // bits per pixel
    // The sprite stands at x = 7, so its transparent corner is at (7, 0) and its last pixel at (7
    // + 5, 3).
    EXPECT_EQ(Rgb(snap, 7, 0), 0x000000u);
    EXPECT_EQ(Rgb(snap, 8, 0), 0x00FF00u);
    EXPECT_EQ(Rgb(snap, 12, 3), 0x00FF00u);
    EXPECT_EQ(Head(Run(QString("SCENE2D 1\nSPRITE 1\nSPRITE_FILE_LOAD 1, \"%1\"").arg(Path("cut.bmp")))), "3/(99)");
    // A failed snapshot keeps the old file.
    EXPECT_EQ(Head(Run(QString("SCENE2D 1\nSNAPSHOT 1, \"%1\"").arg(dir.path()))), "2/(105)");
    EXPECT_EQ(QImage(Path("snap.bmp")).size(), QSize(200, 200));
}

TEST_F(SpritesTest, TextSpritesShowTheirLettersOnly)
{
    ASSERT_EQ(Run("DIM W\nSCENE2D 1\nSPRITE 1\nSPRITE_TEXT 1, \"Hello\"\nW = SPRITE_WIDTH(1)\nTERMINATE"), "");
    EXPECT_GT(Real("W"), 10);
    // The default font is black: the letters are of the transparent colour.
    const QImage& f = Scene(1)->BackGnd2();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(Rgb(f, x, y), 0x000000u);
    // The text is set again after the colour change, so that the sprite is drawn anew with yellow
    // letters.
    Scene(1)->FontColor = QColor(255, 255, 0);
    Execute("SPRITE_TEXT 1, \"Hello\"");
    int jaunes = 0, autres = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Each pixel is pure yellow, black background or something else. Smoothed edges would
            // mix the two colours and land in the last group.
            const QRgb p = Rgb(Scene(1)->BackGnd2(), x, y);
            jaunes += p == 0xFFFF00u;
            autres += p != 0xFFFF00u && p != 0;
        }
    EXPECT_GT(jaunes, 10);
    EXPECT_EQ(autres, 0); // no antialiased fringe
}

TEST_F(SpritesTest, SceneRowsOfColourFontsStretchAndFiles)
{
    QImage fond = Uni(20, 10, 0xFF00FF00u);
    ASSERT_TRUE(fond.save(Path("fond.bmp"), "BMP"));
    // The font commands come before SPRITE_TEXT, so the letter is drawn with them. Its place at
    // (100, 150) is below the centred picture, so the red pixels counted later lie on plain
    // background.
    const QString prog = QString("SCENE2D 1\nCOLOR 1, 0, 0, 255\nFONT_COLOR 1, 255, 0, 0\nFONT_SIZE 1, 20\n"
                                 "FILE_LOAD 1, \"%1\"\nSPRITE 1\nSPRITE_TEXT 1, \"W\"\nSPRITE_POSITION 1, 100, 150\n"
                                 "FILE_SAVE 1, \"%2\"\nTERMINATE")
                             .arg(Path("fond.bmp"), Path("copie.bmp"));
    ASSERT_EQ(Run(prog), "");
    TSpriteBox* b = Scene(1);
    EXPECT_EQ(Rgb(b->BackGnd1(), 0, 0), 0x0000FFu);
    // The 20 x 10 picture covers columns 90 to 109 and rows 95 to 104, so this pixel is in its top
    // row.
    EXPECT_EQ(Rgb(b->BackGnd1(), 95, 95), 0x00FF00u); // the picture, centred
    EXPECT_EQ(b->Font.pointSize(), 20);
    EXPECT_GT(Sprite(1)->height(), 20);
    int rouges = 0;
    for (int y = 150; y < 200; ++y)
        for (int x = 100; x < 140; ++x)
            rouges += Rgb(b->BackGnd2(), x, y) == 0xFF0000u;
    EXPECT_GT(rouges, 10);
    // FILE_SAVE writes the loaded picture in its own size, not the 200 x 200 frame.
    EXPECT_EQ(QImage(Path("copie.bmp")).size(), QSize(20, 10));
    // Stretching rebuilds the background, and the picture now reaches the corner that was blue
    // before.
    Execute("STRETCH_ON 1");
    EXPECT_EQ(Rgb(b->BackGnd1(), 0, 0), 0x00FF00u);
    EXPECT_EQ(b->Font.pointSize(), 20); // kept across the rebuild
}

TEST_F(SpritesTest, GlyphsAndPicturesArePaintedInColumnsOfTheirPen)
{
    // COLOR 1 comes last, so it must paint over the red point drawn earlier. The picture has a
    // dotted pen when it gets its colour, and the gaps of that pen show in the result.
    ASSERT_EQ(Run("BUTTON_PICTURE 1\n2D_TARGET_IS 1\n2D_PEN_COLOR 255, 0, 0\n2D_POINT 3, 4\n"
                  "PICTURE 2\n2D_TARGET_IS 2\n2D_PEN_DOT\nCOLOR 2, 0, 0, 255\nCOLOR 1, 0, 255, 0\nTERMINATE"),
              "");
    auto* bouton = dynamic_cast<TBoutonImage*>(Table_Obj_Windows[1].Win_Int);
    // Stops the test here if the object is of another kind, before the pointer is used.
    ASSERT_TRUE(bouton);
    EXPECT_EQ(Rgb(bouton->Glyph(), 3, 4), 0x00FF00u);
    EXPECT_EQ(Rgb(bouton->Glyph(), 3, 24), 0x000000u); // the glyph's last row keeps its colour
    const QImage& p = dynamic_cast<TSurfaceImage*>(Table_Obj_Windows[2].Win_Int)->Canvas();
    EXPECT_EQ(Rgb(p, 10, 1), 0x0000FFu);
    // The pen paints rows 0 to 2 and skips 3 to 5, so the picture's first white is still there.
    EXPECT_EQ(Rgb(p, 10, 4), 0xFFFFFFu); // between the dots
    Execute("2D_TARGET_IS 1");
    Execute("CLS");
    // CLS reaches the last row that COLOR left alone, so the two do not cover the same height of
    // the glyph.
    EXPECT_EQ(Rgb(bouton->Glyph(), 3, 24), 0xFFFFFFu);
}
