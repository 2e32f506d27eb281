// The seven-segment digit: the character and point a Segment text gives,
// and the segments painted at design size and scaled.
#include "controls/TAfficheur1.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kOn = 0x00FF00, kOff = 0x001800;

QImage Paint(const TAfficheur1& d)
{
    QImage image(d.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    d.paintTo(image);
    return image;
}

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// A point inside each segment, in design units: upper left, upper right,
// lower left, lower right, top, middle, bottom; then the point.
constexpr QPoint kCentres[] = {{5, 23}, {39, 23}, {5, 55}, {39, 55}, {22, 7}, {22, 39}, {22, 71}};
constexpr QPoint kPoint{47, 72};

// The lit segments of a picture as a mask, and whether the point is lit.
int Lit(const QImage& image, double scale, bool& point)
{
    int mask = 0;
    for (int i = 0; i < 7; ++i) {
        const QRgb c = Rgb(image, int(kCentres[i].x() * scale), int(kCentres[i].y() * scale));
        EXPECT_TRUE(c == kOn || c == kOff) << "segment " << i << ": " << std::hex << c;
        if (c == kOn)
            mask |= 1 << i;
    }
    point = Rgb(image, int(kPoint.x() * scale), int(kPoint.y() * scale)) == kOn;
    return mask;
}

} // namespace

TEST(Digit, CharactersHaveTheirMasks)
{
    const struct {
        char c;
        int mask;
    } cases[] = {{'0', 0x5F}, {'1', 0x0A}, {'2', 0x76}, {'3', 0x7A}, {'4', 0x2B}, {'5', 0x79}, {'6', 0x7D},
                 {'7', 0x1A}, {'8', 0x7F}, {'9', 0x7B}, {'-', 0x20}, {'_', 0x40}, {'A', 0},    {' ', 0},
                 {'*', 0},    {'.', 0}};
    for (const auto& t : cases)
        EXPECT_EQ(TAfficheur1::Mask(uint8_t(t.c)), t.mask) << t.c;
}

TEST(Digit, ASegmentTextGivesTheCharacterAndThePoint)
{
    const struct {
        QString text;
        int mask;
        bool point;
    } cases[] = {
        {QString(), 0, false},
        {QStringLiteral("8"), 0x7F, false},
        {QStringLiteral("8."), 0x7F, true},
        {QStringLiteral("8x"), 0x7F, true},
        {QStringLiteral("8.5"), 0x7F, false},
        {QStringLiteral("A"), 0, false},
        {QStringLiteral(" 1"), 0, true},
        {QStringLiteral("*"), 0, false},
        {QString(QChar(0x0131)), 0x0A, false},
        {QString(100000, u'8'), 0x7F, false},
    };
    for (const auto& t : cases) {
        TAfficheur1 d;
        d.SetSegment(t.text);
        EXPECT_EQ(d.Segment(), t.text);
        EXPECT_EQ(TAfficheur1::Mask(d.VChar()), t.mask) << t.text.left(4).toStdString();
        EXPECT_EQ(d.PDig(), t.point) << t.text.left(4).toStdString();
        bool point = false;
        const int lit = Lit(Paint(d), 1.0, point);
        // Bits 0..3 are the vertical segments, 4..6 the horizontal ones, in
        // the order of kCentres.
        EXPECT_EQ(lit, t.mask) << t.text.left(4).toStdString();
        EXPECT_EQ(point, t.point);
    }
}

TEST(Digit, ANewDigitShowsZeroWithThePointLit)
{
    TAfficheur1 d;
    EXPECT_EQ(d.size(), QSize(50, 80));
    EXPECT_TRUE(d.Segment().isEmpty());
    bool point = false;
    EXPECT_EQ(Lit(Paint(d), 1.0, point), 0x5F);
    EXPECT_TRUE(point);
    // "0" changes only the point.
    d.SetSegment(QStringLiteral("0"));
    EXPECT_EQ(Lit(Paint(d), 1.0, point), 0x5F);
    EXPECT_FALSE(point);
}

TEST(Digit, TheCaseIsBlackWithCornersThatShowTheParent)
{
    TAfficheur1 d;
    const QImage image = Paint(d);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(25, 1), 0xFF000000u);
    EXPECT_EQ(image.pixel(49, 40), 0xFF000000u);
    // Vertical segments keep a black outline, horizontal ones do not.
    EXPECT_EQ(Rgb(image, 0, 23), 0u);
    EXPECT_EQ(Rgb(image, 1, 23), kOn);
    EXPECT_EQ(Rgb(image, 7, 7), kOn);
}

TEST(Digit, ALargerDigitScalesAllButTheCorners)
{
    TAfficheur1 d;
    d.SetSegment(QStringLiteral("8."));
    d.resize(100, 160);
    const QImage image = Paint(d);
    bool point = false;
    EXPECT_EQ(Lit(image, 2.0, point), 0x7F);
    EXPECT_TRUE(point);
    // Corners of 8 x 8 pixels: (2, 2) lies inside the case.
    EXPECT_EQ(image.pixel(2, 2), 0xFF000000u);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(d.DrawnSize(), QSize(100, 160));
}

TEST(Digit, TheSizeComesFromTheScaledGrid)
{
    const struct {
        QSize size, drawn;
    } cases[] = {
        {{50, 80}, {50, 80}}, {{0, 0}, {50, 80}}, {{0, 160}, {50, 160}}, {{30000, 30000}, {30000, 30000}},
        {{75, 120}, {75, 120}}, {{1, 1}, {1, 1}},
    };
    for (const auto& t : cases) {
        TAfficheur1 d;
        d.resize(t.size);
        EXPECT_EQ(d.DrawnSize(), t.drawn) << t.size.width();
    }
    // A part of a large digit paints without the whole picture.
    TAfficheur1 d;
    d.resize(30000, 30000);
    d.SetSegment(QStringLiteral("8"));
    QImage part(4, 4, QImage::Format_ARGB32);
    part.fill(Qt::transparent);
    d.paintTo(part, QPoint(22 * 600, 7 * 375));
    EXPECT_EQ(Rgb(part, 1, 1), kOn);
}

TEST(Digit, ThePenOnColourPaintsTheLitSegments)
{
    TAfficheur1 d;
    QBrush b = d.PenOn();
    b.setColor(QColor(255, 0, 0));
    d.SetPenOn(b);
    EXPECT_EQ(Rgb(Paint(d), 22, 7), 0xFF0000u);
    EXPECT_EQ(Rgb(Paint(d), 22, 39), kOff);
}
