// The picture adjustments: one table of strength and pixel in and out, and
// the checks of the commands.
#include "unit/drawing/DrawingFixture.h"

#include "controls/TSprite.h"
#include "core/DObjOS.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/drawing/Adjustments.h"

#include <QCoreApplication>

// Checks the brightness, contrast and gamma adjustments on two levels. The table test calls
// Ajuste_Image on single pixels, so a wrong value points straight at the arithmetic. The fixture
// tests then run whole programs: one reads back the error each faulty command ends with, the other
// the pixels left in a picture and a sprite.
TEST(Adjustments, PixelsByCommandAndStrength)
{
    struct Case { TReglage r; int v; QRgb in, out; };
    const TReglage L = TReglage::Luminosite, C = TReglage::Contraste, G = TReglage::Gamma;
    // In the contrast rows each channel moves by its distance from 127 times v / 100, cut toward
    // zero. With v = 50, 200 is 73 away, so 36.5 becomes 36 and gives 236, while 50 is 77 away and
    // falls by 38 to 12.
    const Case cases[] = {
        {L, 50, qRgb(100, 100, 100), qRgb(150, 150, 150)},
        {L, 127, qRgb(0, 0, 0), qRgb(0, 0, 0)},        // black stays black
        {L, -128, qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {L, 0, qRgb(10, 20, 30), qRgb(10, 20, 30)},    // strength 0 changes nothing
        {L, 1, qRgb(127, 127, 127), qRgb(127, 127, 127)}, // k = 2: a = 127 gives 0
        {L, 1, qRgb(128, 128, 128), qRgb(129, 129, 129)}, // from a = 128 on, by 1
        {L, 127, qRgb(200, 200, 200), qRgb(255, 255, 255)}, // clamped
        {L, -128, qRgb(200, 100, 0), qRgb(73, 0, 0)},   // d = -127
        {C, 50, qRgb(200, 100, 50), qRgb(236, 87, 12)},
        {C, -128, qRgb(200, 50, 255), qRgb(107, 148, 92)}, // k below -256: past 127
        {C, 50, qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {G, 50, qRgb(100, 100, 100), qRgb(180, 180, 180)},
        {G, 50, qRgb(1, 1, 1), qRgb(9, 9, 9)},         // T[1] = 16, d = 8
        {G, -50, qRgb(255, 255, 255), qRgb(128, 128, 128)}, // T[255] = 255, d = -127
    };
    for (const Case& c : cases) {
        QImage image(1, 1, QImage::Format_RGB888);
        image.setPixel(0, 0, c.in);
        Ajuste_Image(image, c.r, c.v);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, c.out & 0xFFFFFFu)
            << int(c.r) << " " << c.v << " " << std::hex << c.in;
    }
}

using AdjustmentsTest = DrawingTest;

TEST_F(AdjustmentsTest, ChecksComeInTheirOrder)
{
    struct Case { const char* program; const char* head; };
    // The head is the program line that failed, then the error code; an empty head means that the
    // program ran through. 127.4 and -128.1 fail although rounding would bring them back into
    // range, so the test comes before the rounding.
    const Case cases[] = {
        {"PICTURE 1\nBRIGHTNESS 1, 127", ""},
        {"PICTURE 1\nBRIGHTNESS 1, -128", ""},
        {"PICTURE 1\nBRIGHTNESS 1, 127.4", "2/(141)"},
        {"PICTURE 1\nCONTRAST 1, -128.1", "2/(141)"},
        {"BRIGHTNESS 5, 200", "1/(141)"},   // the strength is tested before the object exists
        {"BRIGHTNESS 5, 20", "1/(51)"},
        {"BRIGHTNESS -1, 20", "1/(47)"},
        {"IMAGE 1\nGAMMA 1, 20", "2/(50)"},
        {"LIST 1\nBRIGHTNESS 1, 20", "2/(50)"},
        {"SCENE2D 1\nSPRITE_BRIGHTNESS 1, 20", "2/(114)"},
        {"SCENE2D 1\nSPRITE_GAMMA 1, 300", "2/(141)"},
        {"SCENE2D 1\nSPRITE_CONTRAST 0, 3", "2/(77)"},
    };
    for (const Case& c : cases) {
        Form1->Init_Analyseur_De_Ligne();
        const QString r = Run(QString::fromLatin1(c.program));
        EXPECT_EQ(Head(r), QString::fromLatin1(c.head)) << c.program << " : " << r.toStdString();
    }
}

TEST_F(AdjustmentsTest, PicturesAndSpritesAreAdjustedInPlace)
{
    // BRIGHTNESS runs before the copy, so the sprite starts from 150, not 100. Its final value
    // therefore depends on both adjustments.
    ASSERT_EQ(Run("PICTURE 1\n2D_TARGET_IS 1\n2D_FILL_COLOR 100, 100, 100\n2D_PEN_COLOR 100, 100, 100\n"
                  "2D_RECTANGLE 0, 0, 105, 105\nBRIGHTNESS 1, 50\n"
                  "SCENE2D 2\nIMAGE 3\n2D_IMAGE_COPY 3, 0, 0, 4, 4\n2D_POINT 0, 0\nSPRITE 1\nSPRITE_IMAGE_LOAD 1, 3\n"
                  "SPRITE_GAMMA 1, 50\nTERMINATE"),
              "");
    const QImage& p = dynamic_cast<TSurfaceImage*>(Table_Obj_Windows[1].Win_Int)->Canvas();
    // 0x96 is 150, the same step from 100 as in the first row of the table.
    EXPECT_EQ(p.pixel(50, 50) & 0xFFFFFFu, 0x969696u);
    auto* s = dynamic_cast<TSprite*>(Liste_TSprite[1]);
    // The copied picture pixel (150, 150, 150): T[150] = 196, d = 98.
    EXPECT_EQ(s->OrImage().pixel(1, 1) & 0xFFFFFFu, 0xF8F8F8u);
}
