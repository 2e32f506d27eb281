// The 2D drawing commands run as programs in process, their pixels read
// back from the surfaces they drew on.
#include "unit/drawing/DrawingFixture.h"

#include "core/DObjOS.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"

#include <QCoreApplication>

// Runs short 2D programs and reads the result from the pixels of the main form, a picture or an
// image. Run gives back an empty text on success, and the tests assert this before they look at a
// surface. The accessors find an object by its number in the program and cast it to the kind asked
// for, so it must exist and be of that kind. Rgb drops the alpha byte, so colours compare with
// plain six-digit values.
class Drawing2DTest : public DrawingTest {
protected:
    QImage& Main() { return window->Canvas(); }
    QImage& Picture(int n) { return dynamic_cast<TSurfaceImage*>(Table_Obj_Windows[size_t(n)].Win_Int)->Canvas(); }
    QImage& Bitmap(int n) { return dynamic_cast<TBitmapObjet*>(Table_Obj_Windows[size_t(n)].Win_Int)->Bitmap; }
    static QRgb Rgb(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFFu; }
};

TEST_F(Drawing2DTest, AFreshProgramDrawsOnTheMainForm)
{
    ASSERT_EQ(Run("2D_LINE 10, 10, 20, 10\nTERMINATE"), "");
    EXPECT_EQ(Rgb(Main(), 10, 10), 0x000000u);
    EXPECT_EQ(Rgb(Main(), 19, 10), 0x000000u);
    EXPECT_NE(Rgb(Main(), 20, 10), 0x000000u); // the end pixel is not drawn
    // The second point goes to the form, so (5, 6) must be black there and still white on the
    // picture.
    ASSERT_EQ(Run("PICTURE 1\n2D_TARGET_IS 1\n2D_POINT 3, 4\n2D_TARGET_IS 0\n2D_POINT 5, 6\nTERMINATE"), "");
    EXPECT_EQ(Rgb(Picture(1), 3, 4), 0x000000u);
    EXPECT_EQ(Rgb(Picture(1), 5, 6), 0xFFFFFFu);
    EXPECT_EQ(Rgb(Main(), 5, 6), 0x000000u);
}

TEST_F(Drawing2DTest, ArgumentsAreCheckedInOrderBeforeRounding)
{
    struct Case { const char* program; const char* head; };
    // Range checks see the value as written: 20.4 and 255.4 fail although they would round to 20
    // and 255, and 0.6 fails although it would round to 1. 254.6 is in range and passes.
    const Case cases[] = {
        {"LIST 1\n2D_TARGET_IS 1", "2/(50)"},
        {"2D_TARGET_IS 7", "1/(51)"},
        {"2D_TARGET_IS -1", "1/(47)"},
        {"2D_PEN_WIDTH 20", ""},
        {"2D_PEN_WIDTH 20.4", "1/(74)"},
        {"2D_PEN_WIDTH 0.6", "1/(74)"},
        {"2D_PEN_COLOR 254.6, 0, 255", ""},
        {"2D_PEN_COLOR 0, 255.4, 0", "1/(75)"},
        {"2D_FILL_COLOR -0.2, 0, 0", "1/(75)"},
        {"2D_FILL_COLOR 0, 0, (1", "1/(29)"},
        {"2D_FLOOD 1, 1, 0, 0, 256", "1/(75)"},
        {"2D_LINE 1, 2, 3", "1/(24)"},
        {"IMAGE 1\n2D_IMAGE_COPY 2, 0, 0, 5, 5", "2/(51)"},
        {"PICTURE 1\n2D_IMAGE_COPY 1, 0, 0, 5, 5", "2/(50)"},
        {"PICTURE 1\n2D_IMAGE_PASTE 1, 0, 0", "2/(50)"},
        {"2D_IMAGE_PASTE 99999, 0, 0", "1/(47)"},
        {"2D_LINE -2E9, 0, 2E9, 5\n2D_CIRCLE 100, 100, 1E9\n2D_ARC 10, 10, 1E9, 0, 90", ""},
    };
    for (const Case& c : cases) {
        const QString r = Run(QString::fromLatin1(c.program));
        EXPECT_EQ(Head(r), QString::fromLatin1(c.head)) << c.program << " : " << r.toStdString();
        // The rows reuse the same object numbers, so the objects of one program must be gone
        // before the next creates its own.
        Objet_Win_Delete_All();
    }
}

TEST_F(Drawing2DTest, PenColourRoundsAndEachCanvasKeepsItsSettings)
{
    // 254.6 is drawn as 255. The second visit to the picture sets no colour, so point (3, 3) shows
    // whether its pen survived the switch to the form and back.
    ASSERT_EQ(Run("PICTURE 1\n2D_TARGET_IS 1\n2D_PEN_COLOR 254.6, 0, 255\n2D_POINT 1, 1\n"
                  "2D_TARGET_IS 0\n2D_POINT 2, 2\n2D_TARGET_IS 1\n2D_POINT 3, 3\nTERMINATE"),
              "");
    EXPECT_EQ(Rgb(Picture(1), 1, 1), 0xFF00FFu);
    EXPECT_EQ(Rgb(Main(), 2, 2), 0x000000u);
    EXPECT_EQ(Rgb(Picture(1), 3, 3), 0xFF00FFu);
}

TEST_F(Drawing2DTest, FloodKeepsItsColourAsTheBrush)
{
    // The first rectangle is drawn without filling, so its inside is still white for the flood to
    // replace. The second one sets no fill colour and must come out in the flood's blue.
    ASSERT_EQ(Run("PICTURE 1\n2D_TARGET_IS 1\n"
                  "2D_FILL_OFF\n2D_RECTANGLE 10, 10, 30, 30\n2D_FILL_ON\n"
                  "2D_FLOOD 20, 20, 0, 0, 255\n"
                  "2D_RECTANGLE 50, 50, 60, 60\nTERMINATE"),
              "");
    const QImage& p = Picture(1);
    EXPECT_EQ(Rgb(p, 20, 20), 0x0000FFu);
    // The outline runs from 10 to 29, so (11, 28) is an inner corner: the flood has to reach right
    // up to the outline.
    EXPECT_EQ(Rgb(p, 11, 28), 0x0000FFu);
    EXPECT_EQ(Rgb(p, 10, 20), 0x000000u);
    EXPECT_EQ(Rgb(p, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(Rgb(p, 55, 55), 0x0000FFu);
    // After 2D_FILL_OFF a flood paints nothing.
    ASSERT_EQ(Run("PICTURE 1\n2D_TARGET_IS 1\n2D_FILL_OFF\n2D_FLOOD 20, 20, 255, 0, 0\nTERMINATE"), "");
    EXPECT_EQ(Rgb(Picture(1), 20, 20), 0xFFFFFFu);
}

TEST_F(Drawing2DTest, CopyAndPasteThroughAnImage)
{
    ASSERT_EQ(Run("PICTURE 1\nIMAGE 2\n2D_TARGET_IS 1\n2D_PEN_COLOR 255, 0, 0\n2D_POINT 10, 10\n"
                  "2D_IMAGE_COPY 2, 10, 10, 60, 40\n2D_IMAGE_PASTE 2, 100, 100\nTERMINATE"),
              "");
    // The size is the difference of the corners, 60 - 10 by 40 - 10; the second corner is not
    // included.
    EXPECT_EQ(Bitmap(2).size(), QSize(50, 30));
    EXPECT_EQ(Rgb(Picture(1), 100, 100), 0xFF0000u);
    // Pasted white covers (100, 100)-(150, 130); the picture is only 105
    // wide: the paste is clipped.
    ASSERT_EQ(Run("PICTURE 1\nIMAGE 2\n2D_TARGET_IS 1\n2D_FILL_COLOR 0, 255, 0\n2D_RECTANGLE -1, -1, 200, 200\n"
                  "2D_IMAGE_COPY 2, 0, 0, 3, 3\n2D_TARGET_IS 0\n2D_IMAGE_PASTE 2, 100, 100\nTERMINATE"),
              "");
    EXPECT_EQ(Rgb(Main(), 100, 100), 0x00FF00u);
    EXPECT_EQ(Rgb(Main(), 102, 102), 0x00FF00u);
    EXPECT_NE(Rgb(Main(), 103, 103), 0x00FF00u);
    // Corners in reverse order are normalised; parts outside copy as white;
    // an empty rectangle gives an empty bitmap.
    ASSERT_EQ(Run("PICTURE 1\nIMAGE 2\nIMAGE 3\n2D_TARGET_IS 1\n2D_FILL_COLOR 0, 0, 0\n"
                  "2D_RECTANGLE 0, 0, 105, 105\n2D_IMAGE_COPY 2, 110, 110, 100, 100\n"
                  "2D_IMAGE_COPY 3, 5, 5, 5, 9\nTERMINATE"),
              "");
    // The corners become (100, 100) and (110, 110). The picture ends at 104, so the first five
    // rows and columns are black and the rest is the white of the outside part.
    EXPECT_EQ(Bitmap(2).size(), QSize(10, 10));
    EXPECT_EQ(Rgb(Bitmap(2), 0, 0), 0x000000u);
    EXPECT_EQ(Rgb(Bitmap(2), 9, 9), 0xFFFFFFu);
    // A width of 0 gives a bitmap with no size at all, not one of 0 x 4.
    EXPECT_EQ(Bitmap(3).size(), QSize(0, 0));
}

TEST_F(Drawing2DTest, ClsOfAPictureKeepsThePensStyle)
{
    // CLS paints with the canvas's own pen, so the dotted style leaves gaps of three rows in which
    // the blue fill stays visible.
    ASSERT_EQ(Run("PICTURE 1\n2D_TARGET_IS 1\n2D_FILL_COLOR 0, 0, 255\n2D_RECTANGLE 0, 0, 105, 105\n"
                  "2D_PEN_DOT\nCLS\nTERMINATE"),
              "");
    const QImage& p = Picture(1);
    EXPECT_EQ(Rgb(p, 20, 0), 0xFFFFFFu); // the dots: rows 0 to 2
    EXPECT_EQ(Rgb(p, 20, 2), 0xFFFFFFu);
    EXPECT_EQ(Rgb(p, 20, 4), 0x0000FFu); // the old content between them
    EXPECT_EQ(Rgb(p, 20, 6), 0xFFFFFFu);
    EXPECT_EQ(Form1->Text_X, 0.0);
    ASSERT_EQ(Run("2D_POINT 5, 5\nCLS\nTERMINATE"), "");
    EXPECT_EQ(Main().pixel(5, 5), window->Color().rgb());
}

TEST_F(Drawing2DTest, ArcsOfTheEdgeCases)
{
    // 0 to 90 degrees: three quarters, from the right through the bottom
    // and the left to the top.
    ASSERT_EQ(Run("DEGREES\n2D_ARC 50, 50, 20, 0, 90\nTERMINATE"), "");
    // With centre 50 and radius 20 the left edge is at 30. The bottom is at 69 because the box
    // leaves out its second corner.
    EXPECT_EQ(Rgb(Main(), 30, 50), 0x000000u);
    EXPECT_EQ(Rgb(Main(), 50, 69), 0x000000u);
    EXPECT_NE(Rgb(Main(), 64, 35), 0x000000u);
    // CLS removes the first arc from the form, so the checks on the left and at the bottom see
    // only the second one.
    ASSERT_EQ(Run("CLS\nDEGREES\n2D_ARC 50, 50, 20, 90, 0\nTERMINATE"), "");
    EXPECT_NE(Rgb(Main(), 30, 50), 0x000000u);
    EXPECT_NE(Rgb(Main(), 50, 69), 0x000000u);
}
