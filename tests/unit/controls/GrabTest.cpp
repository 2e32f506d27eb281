// The three controls on a parent, grabbed offscreen: what they paint, and
// the parent showing where they paint nothing.
#include "controls/TAfficheur1.h"
#include "controls/TAutoLed.h"
#include "controls/Tinterrupteur.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kFond = 0x3050A0;

class Grab : public ::testing::Test {
protected:
    QWidget parent;
    void SetUp() override
    {
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, QColor(kFond));
        parent.setPalette(p);
        parent.setAutoFillBackground(true);
        parent.resize(300, 200);
    }
    QImage Shot(QWidget* w)
    {
        parent.show();
        w->grab(); // the first paint may size the control
        return parent.grab(w->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int Count(const QImage& image, QRgb colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == colour;
        return n;
    }
    static QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
};

} // namespace

TEST_F(Grab, TheLedFaceOf153PixelsTakesEachColour)
{
    auto* led = new TAutoLed(&parent);
    led->SetTrueColor(QColor(255, 0, 0));
    EXPECT_EQ(Count(Shot(led), 0xFF0000), 0);
    led->SetToTrueColor();
    const QImage lit = Shot(led);
    EXPECT_EQ(Count(lit, 0xFF0000), 153);
    EXPECT_EQ(Rgb(lit, 11, 11), 0xFF0000u);
    led->SetToFalseColor();
    EXPECT_EQ(Rgb(Shot(led), 11, 11), 0xC0C0C0u);
}

TEST_F(Grab, TheDigitsCornersShowTheParent)
{
    auto* d = new TAfficheur1(&parent);
    d->move(20, 10);
    d->SetSegment(QStringLiteral("1"));
    const QImage image = Shot(d);
    ASSERT_EQ(image.size(), QSize(50, 80));
    EXPECT_EQ(Rgb(image, 0, 0), kFond);
    EXPECT_EQ(Rgb(image, 49, 79), kFond);
    EXPECT_EQ(Rgb(image, 25, 25), 0u);
    EXPECT_EQ(Rgb(image, 39, 23), 0x00FF00u);
    EXPECT_EQ(Rgb(image, 5, 23), 0x001800u);
}

TEST_F(Grab, TheSwitchShowsItsStateText)
{
    auto* s = new Tinterrupteur(&parent);
    const QImage on = Shot(s);
    ASSERT_EQ(on.size(), QSize(25, 54));
    s->Fermer();
    const QImage off = Shot(s);
    // The text is drawn on the face that stands out: lower when on, upper
    // when off; the face around it keeps the on colour.
    auto dark = [](const QImage& image, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 5; x < 18; ++x)
                n += qGray(image.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(dark(on, 28, 48), 0);
    EXPECT_GT(dark(off, 6, 25), 0);
    EXPECT_EQ(Rgb(on, 6, 30), 0x00FFFFu);
    EXPECT_EQ(Rgb(off, 6, 8), 0x00FFFFu);
}
