// The LED: its two pictures, what it shows, its blinking and its timer.
#include "controls/TAutoLed.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kLime = 0x00FF00, kSilver = 0xC0C0C0;

// Masking off the alpha byte leaves plain 0xRRGGBB values to compare. A fully transparent pixel
// and an opaque black one therefore both read as 0.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// Starts from a transparent image of the LED's own size, so that a pixel the LED leaves unpainted
// reads as 0 and cannot pass for lime or silver.
QImage Paint(const TAutoLed& led)
{
    QImage image(led.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    led.paintTo(image);
    return image;
}

// The pixels where two pictures of the same size differ.
int Differences(const QImage& a, const QImage& b, QRgb colourInB, int& ofColour)
{
    int n = 0;
    ofColour = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                // The comparison adds 0 or 1, and only at pixels that differ; a pixel that has the
                // colour in both pictures is not counted.
                ofColour += Rgb(b, x, y) == colourInB;
            }
    return n;
}

} // namespace

TEST(Led, TheLampHasAFaceOf153LimePixelsThatEachPictureFloods)
{
    const QImage lampe = TAutoLed::LampPicture();
    ASSERT_EQ(lampe.size(), QSize(22, 22));
    int lime = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
            lime += Rgb(lampe, x, y) == kLime;
    EXPECT_EQ(lime, 153);
    EXPECT_EQ(Rgb(lampe, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(lampe, 21, 0), 0x008000u);
    EXPECT_EQ(Rgb(lampe, 1, 1), kSilver);

    TAutoLed led;
    led.SetTrueColor(QColor(255, 0, 0));
    int rouge = 0, gris = 0;
    // The argument has the sense of ColorTemp: false asks for the picture in the true colour, true
    // for the one in the false colour. Both counts being 153 means that every pixel that changed
    // took the flood colour.
    EXPECT_EQ(Differences(lampe, led.LedBitmap(false), 0xFF0000, rouge), 153);
    EXPECT_EQ(rouge, 153);
    // The lamp has silver pixels of its own, such as (1, 1). They are equal in both pictures, so
    // they do not raise this count above the face's 153.
    EXPECT_EQ(Differences(lampe, led.LedBitmap(true), kSilver, gris), 153);
    EXPECT_EQ(gris, 153);
}

TEST(Led, ANewLedShowsTheFalseColourAndSwitchesPicturesOnly)
{
    TAutoLed led;
    EXPECT_EQ(led.size(), QSize(22, 22));
    EXPECT_TRUE(led.ColorTemp());
    EXPECT_FALSE(led.Value());
    EXPECT_TRUE(led.Blink());
    EXPECT_EQ(led.Interval(), 1000);
    // Blink is already true here, but without a true value no timer is made.
    EXPECT_EQ(led.LedTimer(), nullptr);
    EXPECT_EQ(Rgb(Paint(led), 11, 11), kSilver);

    led.SetToTrueColor();
    EXPECT_FALSE(led.ColorTemp());
    EXPECT_EQ(Rgb(Paint(led), 11, 11), kLime);
    EXPECT_FALSE(led.Value());
    EXPECT_EQ(led.LedTimer(), nullptr);
    led.SetToFalseColor();
    EXPECT_EQ(Rgb(Paint(led), 11, 11), kSilver);
}

TEST(Led, ANewTrueColourRebuildsAndShowsTheValuesPicture)
{
    TAutoLed led;
    led.SetToTrueColor();
    // The same colour changes nothing, not even the picture shown.
    led.SetTrueColor(QColor(0, 255, 0));
    // A rebuild would have put ColorTemp back to true, so false proves that setting the present
    // colour returned early.
    EXPECT_FALSE(led.ColorTemp());
    // A new one shows the picture of the value (false); the caller lights it.
    led.SetTrueColor(QColor(0, 0, 255));
    EXPECT_TRUE(led.ColorTemp());
    // The rebuild left the false picture on show, so the new blue can be read at the centre only
    // after this call.
    led.SetToTrueColor();
    EXPECT_EQ(Rgb(Paint(led), 11, 11), 0x0000FFu);
    EXPECT_EQ(led.TrueColor(), QColor(0, 0, 255));
}

TEST(Led, BlinkingRunsExactlyWhileValueAndBlinkAreTrue)
{
    TAutoLed led;
    led.ChangeValue(true);
    ASSERT_NE(led.LedTimer(), nullptr);
    EXPECT_TRUE(led.LedTimer()->isActive());
    // The timer takes the interval the LED held before it was switched on.
    EXPECT_EQ(led.LedTimer()->interval(), 1000);
    EXPECT_FALSE(led.ColorTemp());
    led.SetInterval(250);
    EXPECT_EQ(led.LedTimer()->interval(), 250);

    led.ChangeBlink(false);
    // An LED that stops blinking has no timer at all, not a stopped one, so callers must test the
    // pointer before using it.
    EXPECT_EQ(led.LedTimer(), nullptr);
    EXPECT_FALSE(led.ColorTemp());
    led.ChangeBlink(true);
    EXPECT_NE(led.LedTimer(), nullptr);

    led.ChangeValue(false);
    EXPECT_EQ(led.LedTimer(), nullptr);
    EXPECT_TRUE(led.ColorTemp());
    // The interval belongs to the LED and outlives the timer it was set on.
    EXPECT_EQ(led.Interval(), 250);
}

TEST(Led, ATickSwapsThePictureAndReportsItsSender)
{
    TAutoLed led;
    std::vector<QObject*> ticks;
    QObject::connect(&led, &TAutoLed::OnTimer, [&](QObject* o) { ticks.push_back(o); });
    QObject sender;
    // The value stays false here: a tick swaps the picture without looking at it, and two ticks
    // lead back to the start.
    led.SetToTrueColor();
    led.LedTimerTick(&sender);
    EXPECT_TRUE(led.ColorTemp());
    led.LedTimerTick(&sender);
    EXPECT_FALSE(led.ColorTemp());
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], &sender);
}

TEST(Led, ARealTimerBlinksFromTheTrueColour)
{
    TAutoLed led;
    led.SetInterval(20);
    QEventLoop loop;
    std::vector<QObject*> ticks;
    QObject::connect(&led, &TAutoLed::OnTimer, [&](QObject* o) {
        ticks.push_back(o);
        loop.quit();
    });
    // Ends the loop after 20 seconds if no tick comes, so that a dead timer fails the next
    // assertion and does not hang the run.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    led.ChangeValue(true);
    loop.exec();
    ASSERT_FALSE(ticks.empty());
    // The first tick shows the false colour; the sender is the blink timer.
    EXPECT_EQ(ticks[0], led.LedTimer());
    // Blinking starts with ColorTemp false and each tick flips it, so it is true after an odd
    // number of ticks. The parity is tested because more than one tick may arrive before the loop
    // returns.
    EXPECT_EQ(led.ColorTemp(), ticks.size() % 2 == 1);
}

TEST(Led, TheLampStretchesOverAnySize)
{
    TAutoLed led;
    led.resize(44, 66);
    led.SetToTrueColor();
    const QImage image = Paint(led);
    // The 22 by 22 lamp is stretched twofold across and threefold down, so (22, 33) falls on the
    // lamp's (11, 11) and (43, 65) on its last pixel (21, 21).
    EXPECT_EQ(Rgb(image, 22, 33), kLime);
    EXPECT_EQ(Rgb(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 43, 65), 0x008000u);
    // Painting a part of a large LED: the image stands for that part.
    led.resize(3000, 3000);
    QImage part(10, 10, QImage::Format_ARGB32);
    part.fill(Qt::transparent);
    // The point is the place in the LED of the image's top left corner: pixel (5, 5) of the part
    // is (1500, 1500) of the LED, its centre.
    led.paintTo(part, QPoint(1495, 1495));
    EXPECT_EQ(Rgb(part, 5, 5), kLime);
}
