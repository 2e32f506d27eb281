// LEDs, digits and switches made by programs: what the commands show on
// the main window, grabbed offscreen, and the switch's settings.
#include "unit/windows/CommandsFixture.h"

#include "controls/TAfficheur1.h"
#include "controls/TAutoLed.h"
#include "controls/Tinterrupteur.h"

#include <QMouseEvent>

#include <vector>

class OwnControlsTest : public CommandsTest {
protected:
    template <class W> W* Objet(int n) { return dynamic_cast<W*>(Table_Obj_Windows[size_t(n)].Win_Int); }
    QImage Grab(QWidget* w)
    {
        w->grab(); // the first paint may size the control
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Drops the alpha byte so that colours compare as plain RRGGBB values.
    static QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
};

TEST_F(OwnControlsTest, ColourAndMarksLightTheLedAtOnce)
{
    window->show();
    ASSERT_EQ(Run("LED1 1\nCOLOR 1, 255, 0, 0\nTERMINATE"), "");
    auto* led = Objet<TAutoLed>(1);
    ASSERT_TRUE(led);
    EXPECT_EQ(led->pos(), QPoint(0, 0));
    EXPECT_EQ(Rgb(Grab(led), 11, 11), 0xFF0000u);
    // Running a second program replaces the LED, so it is looked up again. MARK_OFF after MARK_ON
    // must end in the unlit grey.
    ASSERT_EQ(Run("LED1 1\nMARK_ON 1\nMARK_OFF 1\nTERMINATE"), "");
    EXPECT_EQ(Rgb(Grab(Objet<TAutoLed>(1)), 11, 11), 0xC0C0C0u);
    // In programs an LED never blinks.
    EXPECT_EQ(Objet<TAutoLed>(1)->LedTimer(), nullptr);
}

TEST_F(OwnControlsTest, CaptionAndColourChangeTheDigit)
{
    window->show();
    ASSERT_EQ(Run("DIGIT1 2\nCAPTION 2, \"1\"\nCOLOR 2, 255, 0, 0\nTERMINATE"), "");
    auto* d = Objet<TAfficheur1>(2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Segment(), QStringLiteral("1"));
    const QImage image = Grab(d);
    // The first point lies on a segment that "1" lights, in the red just set. The second lies on
    // an unlit one, which stays dark green whatever the colour chosen.
    EXPECT_EQ(Rgb(image, 39, 23), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 5, 23), 0x001800u);
}

TEST_F(OwnControlsTest, TheSwitchTakesItsTextsAndSettings)
{
    // The caption is cut at its first bar only, so "a|b|c" gives "a" and "b|c". Without a bar the
    // whole text goes to the on side and the off side reads "0".
    const struct {
        const char* caption;
        const char* on;
        const char* off;
    } cases[] = {{"a|b", "a", "b"}, {"only", "only", "0"}, {"|", "", ""}, {"|x", "", "x"}, {"a|b|c", "a", "b|c"}};
    for (const auto& t : cases) {
        ASSERT_EQ(Run(QStringLiteral("SWITCH1 3\nCAPTION 3, \"%1\"\nTERMINATE").arg(QLatin1String(t.caption))), "");
        auto* s = Objet<Tinterrupteur>(3);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->TextOn(), QLatin1String(t.on)) << t.caption;
        EXPECT_EQ(s->TextOff(), QLatin1String(t.off)) << t.caption;
    }
    // The expected values agree with (width - 19) / 2 and (height - 42) / 4, kept to at least 1:
    // width 25 gives 3 and height 122 gives 20. The last case tests the extremes: subtracting from
    // that width would overflow 32 bits, and that height stops at 100.
    const struct {
        int w, h, largeur, longueur;
    } sizes[] = {{119, 40, 50, 1}, {25, 54, 3, 3}, {39, 122, 10, 20}, {20, 45, 1, 1}, {-2147483647, 1000000000, 1, 100}};
    for (const auto& t : sizes) {
        ASSERT_EQ(Run(QStringLiteral("SWITCH1 3\nWIDTH 3, %1\nHEIGHT 3, %2\nTERMINATE").arg(t.w).arg(t.h)), "");
        auto* s = Objet<Tinterrupteur>(3);
        EXPECT_EQ(s->Largeur(), t.largeur) << t.w;
        EXPECT_EQ(s->Longueur(), t.longueur) << t.h;
    }
}

TEST_F(OwnControlsTest, APressReportsTheMouseDownBeforeTheSwitchChanges)
{
    window->show();
    ASSERT_EQ(Run("LABEL DOWN\nSWITCH1 3\nON_MOUSE_DOWN 3, DOWN\nEND\nDOWN:\nRETURN"), "");
    auto* s = Objet<Tinterrupteur>(3);
    ASSERT_TRUE(s);
    // Paints the switch once first, so that it has its size when the press arrives.
    Grab(s);
    // When the switch changes, the press is already recorded.
    std::vector<int> seen;
    // Notes the recorded y at the moment of the change. It reads 14, the y of this press, only if
    // the mouse down was stored beforehand.
    QObject::connect(s, &Tinterrupteur::OnChange, [&] { seen.push_back(Table_Obj_Windows[3].Win_Yld); });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(11, 14), s->mapToGlobal(QPointF(11, 14)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &press);
    // One change was seen and the switch is now off, so it started on.
    EXPECT_FALSE(s->Allumer());
    EXPECT_EQ(seen, std::vector<int>{14});
}
