// The canvas's pixel rules, drawn on small white images and read back as
// ASCII masks: '#' the pen colour, '+' the brush colour, '.' untouched.
#include "platform/Canvas.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <string>

using plat::TCanvas;

namespace {

// Draws lines, boxes, arcs, floods, hatches and blits on small images and compares single pixels
// or whole rows with the expected ones. A Surface owns the image, pen, brush and pen position, and
// its canvas() hands them to a TCanvas that does the drawing. mask() and row() then turn the image
// into text, using these three colours as the key. They carry a full alpha byte because pixel()
// returns one for the RGB32 images used here.
constexpr QRgb kPen = 0xFF000000u, kBrush = 0xFF00FF00u, kWhite = 0xFFFFFFFFu;

// The canvas works on the members of this struct, so the Surface must outlive it. A pen or brush
// changed after canvas() was called still counts for the next shape; the border flood and the wide
// diagonal below rely on that.
struct Surface {
    QImage image;
    QPen pen{QColor(0, 0, 0), 1, Qt::SolidLine};
    QBrush brush{QColor(0, 255, 0), Qt::SolidPattern};
    QPoint pos;
    Surface(int w, int h) : image(w, h, QImage::Format_RGB32) { image.fill(kWhite); }
    TCanvas canvas() { return TCanvas(image, pen, brush, pos); }
    std::string mask() const
    {
        std::string s;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The alpha byte is forced to full, so only the colour decides which character is
                // chosen.
                const QRgb p = image.pixel(x, y) | 0xFF000000u;
                // A colour outside the three becomes '?', so a blended or stray pixel fails the
                // comparison instead of passing for background.
                s += p == kPen ? '#' : p == kBrush ? '+' : p == kWhite ? '.' : '?';
            }
            s += '\n';
        }
        return s;
    }
    // Each row of the mask takes width + 1 characters because of its line break. In an image 8
    // wide, row 1 starts at character 9.
    std::string row(int y) const { return mask().substr(size_t(y) * size_t(image.width() + 1), size_t(image.width())); }
};

// Ends every row with a line break, the last one too, to match what mask() returns.
std::string Rows(std::initializer_list<const char*> rows)
{
    std::string s;
    for (const char* r : rows)
        s += std::string(r) + '\n';
    return s;
}

} // namespace

TEST(Canvas, LinesLeaveOutTheirEndPixel)
{
    struct Case { int x1, y1, x2, y2; const char* row0; const char* row1; };
    // The sloped line has eight steps and drops a quarter row on each. At x = 2 it is at 0.5 and
    // already counts as row 1, at x = 6 it is at 1.5 and counts as row 2, which gives 2, 4 and 2
    // pixels.
    const Case cases[] = {
        {1, 0, 6, 0, ".#####..", "........"},
        {6, 0, 1, 0, "..#####.", "........"},
        {0, 0, 8, 2, "##......", "..####.."}, // row 2 holds the last two steps
        {8, 1, 0, 1, "........", ".#######"},
        {3, 1, 3, 1, "........", "........"}, // a line to its own start draws nothing
    };
    for (const Case& c : cases) {
        Surface s(8, 3);
        TCanvas k = s.canvas();
        k.MoveTo(c.x1, c.y1);
        k.LineTo(c.x2, c.y2);
        EXPECT_EQ(s.row(0), c.row0) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_EQ(s.row(1), c.row1);
        // The position moves to the end point even though that pixel is not drawn or lies off the
        // image. The next LineTo starts there and fills the gap.
        EXPECT_EQ(k.PenPos(), QPoint(c.x2, c.y2));
    }
}

TEST(Canvas, APathBackToItsStartIsClosed)
{
    Surface s(7, 5);
    TCanvas k = s.canvas();
    k.MoveTo(1, 1);
    k.LineTo(5, 1);
    k.LineTo(5, 3);
    k.LineTo(1, 3);
    // This last side leaves out (1, 1), which the first side drew as its start. Each of the other
    // corners is likewise drawn by the side that begins there.
    k.LineTo(1, 1);
    EXPECT_EQ(s.mask(), Rows({".......", ".#####.", ".#...#.", ".#####.", "......."}));
}

TEST(Canvas, BoxesCoverUpToButNotTheirSecondCorner)
{
    struct Case { const char* shape; int x1, y1, x2, y2; };
    // The corners come in different orders, yet each row must cover columns 1 to 5 and rows 1 to
    // 4. The arc gets the same point for its start and its end, which has to give the whole
    // ellipse, or it would not reach all four sides.
    const Case cases[] = {{"rect", 1, 1, 6, 5}, {"rect", 6, 5, 1, 1}, {"ellipse", 1, 1, 6, 5},
                          {"ellipse", 6, 1, 1, 5}, {"arc", 1, 5, 6, 1}};
    for (const Case& c : cases) {
        Surface s(8, 7);
        s.brush.setStyle(Qt::NoBrush);
        TCanvas k = s.canvas();
        const std::string shape = c.shape;
        if (shape == "rect")
            k.Rectangle(c.x1, c.y1, c.x2, c.y2);
        else if (shape == "ellipse")
            k.Ellipse(c.x1, c.y1, c.x2, c.y2);
        else
            k.Arc(c.x1, c.y1, c.x2, c.y2, 0, 0, 0, 0);
        // The starting values lie outside the 8 x 7 image, so a shape that draws nothing fails all
        // four checks.
        int minX = 99, minY = 99, maxX = -1, maxY = -1;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x)
                if (s.image.pixel(x, y) == kPen) {
                    minX = std::min(minX, x); maxX = std::max(maxX, x);
                    minY = std::min(minY, y); maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, 1) << c.shape;
        EXPECT_EQ(maxX, 5) << c.shape;
        EXPECT_EQ(minY, 1) << c.shape;
        EXPECT_EQ(maxY, 4) << c.shape;
    }
}

TEST(Canvas, ShapesAreFilledInsideTheirOutline)
{
    Surface s(7, 5);
    s.canvas().Rectangle(1, 0, 6, 5);
    EXPECT_EQ(s.mask(), Rows({".#####.", ".#+++#.", ".#+++#.", ".#+++#.", ".#####."}));
    Surface e(9, 9);
    e.canvas().Ellipse(0, 0, 9, 9);
    const std::string m = e.mask();
    // A 9 x 9 box has its widest row in the middle, where the outline touches both edges. The top
    // row must be outline only, with no brush pixel showing through.
    EXPECT_EQ(e.row(4), "#+++++++#");
    EXPECT_EQ(e.row(0).find('+'), std::string::npos);
    EXPECT_NE(e.row(0).find('#'), std::string::npos);
    // Symmetric about both axes.
    for (int y = 0; y < 9; ++y) {
        const std::string r = e.row(y);
        EXPECT_EQ(r, std::string(r.rbegin(), r.rend()));
        EXPECT_EQ(r, e.row(8 - y));
    }
}

TEST(Canvas, ArcsRunCounterclockwiseFromStartToEnd)
{
    // Circle of radius 10 around (10, 10): from the top (angle 90) to the
    // right (angle 0) counterclockwise is three quarters.
    Surface s(21, 21);
    TCanvas k = s.canvas();
    // The last four numbers are the start and end points, which set the directions from the
    // centre. The box leaves out its second corner, so the lowest row is 19, not 20.
    k.Arc(0, 0, 20, 20, 10, 0, 20, 10);
    EXPECT_EQ(s.image.pixel(0, 10), kPen);   // left
    EXPECT_EQ(s.image.pixel(10, 19), kPen);  // bottom
    EXPECT_NE(s.image.pixel(17, 3), kPen);   // the upper right quarter is left out
    Surface t(21, 21);
    // With the two points swapped, only the upper right quarter remains.
    t.canvas().Arc(0, 0, 20, 20, 20, 10, 10, 0);
    EXPECT_NE(t.image.pixel(0, 10), kPen);
    EXPECT_NE(t.image.pixel(10, 19), kPen);
    // Counts pixels in that quarter instead of testing exact places, so the check holds however
    // the curve is stepped.
    int upperRight = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 21; ++x)
            upperRight += t.image.pixel(x, y) == kPen;
    EXPECT_GT(upperRight, 8);
}

TEST(Canvas, FloodsAreFourConnected)
{
    // A diamond of 45-degree lines: its pixels touch only at corners, so an
    // 8-connected fill would leak out of it.
    Surface s(11, 11);
    TCanvas k = s.canvas();
    k.MoveTo(5, 1);
    k.LineTo(9, 5);
    k.LineTo(5, 9);
    k.LineTo(1, 5);
    k.LineTo(5, 1);
    // Surface mode spreads over connected pixels of the given colour. The outline is where |x - 5|
    // + |y - 5| = 4; (2, 2) and (8, 8) give 6, so they lie just outside and show a leak at once.
    k.FloodFill(5, 5, 0xFFFFFF, TCanvas::TFlood::Surface);
    EXPECT_EQ(s.image.pixel(5, 5), kBrush);
    EXPECT_EQ(s.image.pixel(2, 2), kWhite);
    EXPECT_EQ(s.image.pixel(0, 0), kWhite);
    EXPECT_EQ(s.image.pixel(8, 8), kWhite);
    // Border mode fills up to the given colour.
    Surface b(11, 11);
    TCanvas kb = b.canvas();
    kb.Rectangle(2, 2, 9, 9);
    // The brush is replaced after the canvas was made, and the flood below already paints with the
    // new one. The rectangle was filled with the green brush before, so its interior tells the two
    // apart.
    b.brush = QBrush(QColor(0, 0, 0), Qt::SolidPattern);
    kb.FloodFill(0, 0, 0x000000, TCanvas::TFlood::Border);
    EXPECT_EQ(b.image.pixel(0, 0), kPen);
    EXPECT_EQ(b.image.pixel(5, 5), kBrush); // the rectangle's interior stays
}

TEST(Canvas, FloodWithoutBrushOrOfTheSameColourChangesNothingAndEnds)
{
    Surface s(20, 20);
    s.brush.setStyle(Qt::NoBrush);
    s.canvas().FloodFill(3, 3, 0xFFFFFF, TCanvas::TFlood::Surface);
    EXPECT_EQ(s.mask().find_first_not_of(".\n"), std::string::npos);
    Surface w(20, 20);
    // Here the fill colour equals the colour being replaced. A painted pixel still looks
    // unpainted, so a fill that only looks at colours would visit it again without end.
    w.brush = QBrush(QColor(255, 255, 255), Qt::SolidPattern);
    w.canvas().FloodFill(3, 3, 0xFFFFFF, TCanvas::TFlood::Surface);
    EXPECT_EQ(w.mask().find_first_not_of(".\n"), std::string::npos);
}

TEST(Canvas, BigFloodNeedsNoRecursion)
{
    // Sixteen million connected pixels: one nested call for each would run out of stack. The far
    // corner and a point inside show that the fill got everywhere.
    Surface s(4000, 4000);
    s.canvas().FloodFill(0, 0, 0xFFFFFF, TCanvas::TFlood::Surface);
    EXPECT_EQ(s.image.pixel(3999, 3999), kBrush);
    EXPECT_EQ(s.image.pixel(1234, 2345), kBrush);
}

TEST(Canvas, PenStylesHaveTheirPeriods)
{
    struct Case { Qt::PenStyle style; const char* row; };
    // The dot pattern repeats every 6 pixels and the other broken ones every 24, for example 9 + 6
    // + 3 + 6 for dash and dot. Both divide 48, so the row ends on a whole period.
    const Case cases[] = {
        {Qt::DashLine, "##################......##################......"},
        {Qt::DotLine, "###...###...###...###...###...###...###...###..."},
        {Qt::DashDotLine, "#########......###......#########......###......"},
        {Qt::DashDotDotLine, "#########...###...###...#########...###...###..."},
        {Qt::SolidLine, "################################################"},
    };
    for (const Case& c : cases) {
        Surface s(48, 1);
        s.pen.setStyle(c.style);
        TCanvas k = s.canvas();
        k.MoveTo(0, 0);
        // The line runs past the right edge, so its missing end pixel does not disturb the
        // pattern.
        k.LineTo(60, 0);
        EXPECT_EQ(s.row(0), c.row) << int(c.style);
    }
    // A styled pen wider than 1 draws solid.
    Surface w(30, 5);
    // With width 3 the round ends reach one pixel beyond 2 and 27, so columns 1 to 28 are drawn.
    // Unlike a thin line, this one does cover its end point.
    w.pen = QPen(QColor(0, 0, 0), 3, Qt::DotLine);
    TCanvas k = w.canvas();
    k.MoveTo(2, 2);
    k.LineTo(27, 2);
    EXPECT_EQ(w.row(2), ".############################."); // round ends of 1.5
}

TEST(Canvas, WidePensHaveRoundEnds)
{
    Surface s(20, 11);
    // Width 7 gives a radius of 3.5. A pixel 3 beyond an end is inside and one 4 beyond is not;
    // (3, 2) is about 4.2 from the start, so it stays white.
    s.pen.setWidth(7);
    TCanvas k = s.canvas();
    k.MoveTo(6, 5);
    k.LineTo(13, 5);
    EXPECT_EQ(s.image.pixel(3, 5), kPen);  // 3 past the start on the axis
    EXPECT_EQ(s.image.pixel(16, 5), kPen); // and past the end
    EXPECT_EQ(s.image.pixel(17, 5), kWhite);
    EXPECT_EQ(s.image.pixel(3, 2), kWhite); // the corner of a square end stays white
    EXPECT_EQ(s.image.pixel(9, 2), kPen);
}

TEST(Canvas, HatchesRepeatEveryEightPixelsFromTheOrigin)
{
    struct Case { Qt::BrushStyle style; int x, y; bool set; };
    // The falling diagonals are set where x - y is a multiple of 8, the rising ones where x + y
    // leaves 7 on division by 8. So (11, 3) is on the first and (0, 7) on the second, and the
    // crossed styles join two sets of lines.
    const Case cases[] = {
        {Qt::HorPattern, 3, 0, true}, {Qt::HorPattern, 3, 8, true}, {Qt::HorPattern, 3, 4, false},
        {Qt::VerPattern, 0, 5, true}, {Qt::VerPattern, 16, 5, true}, {Qt::VerPattern, 4, 5, false},
        {Qt::FDiagPattern, 3, 3, true}, {Qt::FDiagPattern, 11, 3, true}, {Qt::FDiagPattern, 4, 3, false},
        {Qt::BDiagPattern, 7, 0, true}, {Qt::BDiagPattern, 0, 7, true}, {Qt::BDiagPattern, 0, 0, false},
        {Qt::CrossPattern, 5, 8, true}, {Qt::CrossPattern, 8, 5, true}, {Qt::CrossPattern, 5, 5, false},
        {Qt::DiagCrossPattern, 2, 2, true}, {Qt::DiagCrossPattern, 2, 5, true}, {Qt::DiagCrossPattern, 2, 3, false},
    };
    for (const Case& c : cases) {
        Surface s(24, 24);
        s.brush.setStyle(c.style);
        s.canvas().FillRect(0, 0, 24, 24);
        EXPECT_EQ(s.image.pixel(c.x, c.y) == kBrush, c.set) << int(c.style) << " " << c.x << "," << c.y;
        EXPECT_TRUE(s.image.pixel(c.x, c.y) == kBrush || s.image.pixel(c.x, c.y) == kWhite); // gaps stay
    }
}

TEST(Canvas, HugeCoordinatesAreClipped)
{
    QElapsedTimer t;
    t.start();
    Surface s(40, 20);
    TCanvas k = s.canvas();
    // The two ends are 4e9 apart, more than a 32-bit int can hold, so the difference has to be
    // taken in a wider type.
    k.MoveTo(-2000000000, 0);
    k.LineTo(2000000000, 5);
    k.Ellipse(20 - 1000000000, 10 - 1000000000, 20 + 1000000000, 10 + 1000000000);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    k.Rectangle(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
    k.Arc(-2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 0, 0);
    s.pen.setWidth(9);
    k.MoveTo(-2000000000, -2000000000);
    k.LineTo(2000000000, 2000000000);
    k.Ellipse(-2000000000, -5, 2000000000, 5);
    // A loop over billions of pixels outside the image would break this limit; only work bounded
    // by the 40 x 20 surface stays under it.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(s.image.pixel(10, 10), kPen); // on the wide diagonal
    // The thin line: x from -2e9 to 2e9 while y goes 0 to 5, so around
    // x = 0 it is on row 2 or 3.
    Surface l(40, 10);
    TCanvas kl = l.canvas();
    kl.MoveTo(-2000000000, 0);
    kl.LineTo(2000000000, 5);
    // Near x = 0 the line is at 2.5, and a half goes to the higher row as in the sloped line
    // above, so all 40 pixels fall on row 3.
    EXPECT_EQ(l.row(3), std::string(40, '#'));
}

TEST(Canvas, BlitsClipToBothImages)
{
    QImage src(4, 4, QImage::Format_RGB32);
    src.fill(0xFF0000FFu);
    struct Case { int dx, dy, sx, sy; int count; };
    // The count is the part of the 4 x 4 block that lies inside both images. At (5, 5) one pixel
    // of the 6 x 6 target is left; a source start of -2 loses two of four columns, which leaves 2
    // x 4 = 8.
    const Case cases[] = {{-2, -2, 0, 0, 4}, {5, 5, 0, 0, 1}, {0, 0, 2, 2, 4}, {0, 0, -2, 0, 8}, {9, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        QImage dst(6, 6, QImage::Format_RGB32);
        dst.fill(kWhite);
        plat::Blit(dst, c.dx, c.dy, 4, 4, src, c.sx, c.sy, plat::TRasterOp::Copy);
        int n = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                n += dst.pixel(x, y) == 0xFF0000FFu;
        EXPECT_EQ(n, c.count) << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
    }
    // A fresh QImage has undefined content, so both target pixels are set before the blits combine
    // with them.
    QImage dst(2, 1, QImage::Format_RGB32);
    dst.setPixel(0, 0, 0xFF00FF00u);
    dst.setPixel(1, 0, 0xFFFFFF00u);
    QImage mask(2, 1, QImage::Format_RGB888);
    mask.setPixel(0, 0, 0xFF000000u);
    mask.setPixel(1, 0, 0xFFFFFFFFu);
    // And with a black mask pixel clears the target, and with a white one keeps it. Or then adds
    // blue: the cleared pixel turns blue, and the yellow one becomes white. The mask has 24 bits
    // and the target 32, so this also covers mixed formats.
    plat::Blit(dst, 0, 0, 2, 1, mask, 0, 0, plat::TRasterOp::And);
    EXPECT_EQ(dst.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.pixel(1, 0), 0xFFFFFF00u);
    plat::Blit(dst, 0, 0, 2, 1, src, 0, 0, plat::TRasterOp::Or);
    EXPECT_EQ(dst.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.pixel(1, 0), 0xFFFFFFFFu);
}
