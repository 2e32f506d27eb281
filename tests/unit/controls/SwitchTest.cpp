// The toggle switch: its state, the vetoes, its size settings and what it
// paints in both states.
#include "controls/Tinterrupteur.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kAqua = 0x00FFFF, kTeal = 0x008080, kSilver = 0xC0C0C0, kGrey = 0x808080;

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// Uses DrawnSize, not the widget's size, which may still differ. Painting is more than a picture
// here: it also sets the zones that presses are tested against, so tests call it before Press.
QImage Paint(Tinterrupteur& s)
{
    QImage image(s.DrawnSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    s.paintTo(image);
    return image;
}

// Calls the handler directly, without Qt's event delivery, so the press arrives even at a hidden
// or disabled switch.
void Press(Tinterrupteur& s, int x, int y) { s.SwitchMouseDown(Qt::LeftButton, Qt::NoModifier, x, y); }

// The upper and the lower face of a vertical switch of the first size.
constexpr QPoint kUpper{11, 14}, kLower{11, 40};

} // namespace

TEST(Switch, ANewSwitchIsOnAndIgnoresPressesUntilItsFirstPaint)
{
    Tinterrupteur s;
    EXPECT_TRUE(s.Allumer());
    // The geometry at creation is not the drawn size: with both settings at 3 the switch draws 2 *
    // 3 + 19 = 25 by 4 * 3 + 42 = 54.
    EXPECT_EQ(s.geometry(), QRect(10, 10, 15, 70));
    EXPECT_EQ(s.Largeur(), 3);
    EXPECT_EQ(s.Longueur(), 3);
    EXPECT_EQ(s.TextOn(), QStringLiteral("1"));
    EXPECT_EQ(s.TextOff(), QStringLiteral("0"));
    EXPECT_TRUE(s.ZoneOff().isEmpty());
    // The point lies in the later off zone, but that zone is still empty, so the press hits
    // nothing.
    Press(s, kUpper.x(), kUpper.y());
    EXPECT_TRUE(s.Allumer());
    EXPECT_EQ(s.DrawnSize(), QSize(25, 54));
    Paint(s);
    // A QRect made of two points includes both. The off zone ends at row 25 and the on zone begins
    // at row 26, so no point can belong to both.
    EXPECT_EQ(s.ZoneOff(), QRect(QPoint(4, 3), QPoint(19, 25)));
    EXPECT_EQ(s.ZoneOn(), QRect(QPoint(0, 26), QPoint(17, 50)));
}

TEST(Switch, PressesOnTheOtherHalfSwitchAndReportEachChangeOnce)
{
    Tinterrupteur s;
    std::vector<bool> changes;
    int downs = 0;
    QObject::connect(&s, &Tinterrupteur::OnChange, [&](QObject*, bool on) { changes.push_back(on); });
    QObject::connect(&s, &Tinterrupteur::OnMouseDown, [&] { ++downs; });
    Paint(s);
    Press(s, kUpper.x(), kUpper.y());
    EXPECT_FALSE(s.Allumer());
    // Painted again so that the next presses meet the zones of the switch in its off state.
    Paint(s);
    Press(s, kUpper.x(), kUpper.y());
    EXPECT_FALSE(s.Allumer());
    Press(s, kLower.x(), kLower.y());
    EXPECT_TRUE(s.Allumer());
    // Three presses give two changes: the second one fell on the half that was already chosen.
    // OnMouseDown still counts all three.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(downs, 3);
    // Writing the current state reports nothing.
    s.SetAllumer(true);
    s.Ouvrir();
    EXPECT_EQ(changes.size(), 2u);
}

TEST(Switch, BeforeHandlersRefuseChangesOfEveryOrigin)
{
    Tinterrupteur s;
    int offAsked = 0, onAsked = 0;
    // The handler receives the decision by reference; writing false to it refuses the change.
    QObject::connect(&s, &Tinterrupteur::OnBeforeOff, [&](QObject*, bool& bascule) {
        ++offAsked;
        bascule = false;
    });
    Paint(s);
    Press(s, kUpper.x(), kUpper.y());
    EXPECT_TRUE(s.Allumer());
    s.Fermer();
    s.SetAllumer(false);
    EXPECT_TRUE(s.Allumer());
    // The press, Fermer and SetAllumer each ask once, so no way of switching off goes round the
    // handler.
    EXPECT_EQ(offAsked, 3);

    Tinterrupteur t;
    // Switched off before the handler is connected, so that onAsked counts just the press and
    // Ouvrir.
    t.SetAllumer(false);
    QObject::connect(&t, &Tinterrupteur::OnBeforeOn, [&](QObject*, bool& bascule) {
        ++onAsked;
        bascule = false;
    });
    Paint(t);
    Press(t, kLower.x(), kLower.y());
    t.Ouvrir();
    EXPECT_FALSE(t.Allumer());
    EXPECT_EQ(onAsked, 2);
}

TEST(Switch, SizeSettingsAreClampedAndGiveTheDrawnSize)
{
    const struct {
        int v, kept;
    } cases[] = {{0, 1}, {-5, 1}, {250, 100}, {3, 3}, {10, 10}, {100, 100}, {INT32_MIN, 1}, {INT32_MAX, 100}};
    for (const auto& t : cases) {
        Tinterrupteur s;
        s.SetLargeur(t.v);
        s.SetLongueur(t.v);
        EXPECT_EQ(s.Largeur(), t.kept) << t.v;
        EXPECT_EQ(s.Longueur(), t.kept) << t.v;
        // For example 250 is kept as 100 and gives 219 by 442.
        EXPECT_EQ(s.DrawnSize(), QSize(2 * t.kept + 19, 4 * t.kept + 42));
    }
    Tinterrupteur h;
    h.SetSens(Tinterrupteur::Tsens::InHorizontal);
    // The horizontal size is not the vertical 25 by 54 turned round; it has margins of its own.
    EXPECT_EQ(h.DrawnSize(), QSize(56, 24));
}

TEST(Switch, TheFacesTakeTheirColoursInBothStates)
{
    Tinterrupteur s;
    QImage on = Paint(s);
    // On: the lower face stands out in the on colour, the upper is teal.
    EXPECT_EQ(Rgb(on, 10, 15), kTeal);
    EXPECT_EQ(Rgb(on, 6, 30), kAqua);
    EXPECT_EQ(Rgb(on, 0, 0), 0u);
    EXPECT_EQ(Rgb(on, 1, 1), kGrey);
    s.Fermer();
    QImage off = Paint(s);
    EXPECT_EQ(Rgb(off, 6, 8), kAqua);
    EXPECT_EQ(Rgb(off, 10, 40), kTeal);
    // Bevels and the side strip in the border colour.
    int bord = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            bord += Rgb(off, x, y) == kSilver;
    // A loose lower bound: it asks for a visible amount of border colour without fixing the exact
    // shape of the bevels.
    EXPECT_GT(bord, 20);
    EXPECT_NE(on, off);
}

TEST(Switch, BlackBackgroundIsKeptAsGrey)
{
    Tinterrupteur s;
    s.SetFondColor(QColor(0, 0, 0));
    EXPECT_EQ(s.FondColor(), QColor(128, 128, 128));
    s.SetFondColor(QColor(0, 0, 255));
    // Pixel (1, 1) lies on the background, which is grey until a colour is set.
    EXPECT_EQ(Rgb(Paint(s), 1, 1), 0x0000FFu);
}

TEST(Switch, ADisabledSwitchReportsPressesButKeepsItsState)
{
    Tinterrupteur s;
    int downs = 0;
    QObject::connect(&s, &Tinterrupteur::OnMouseDown, [&] { ++downs; });
    Paint(s);
    // Painting came first, so the zones are set and it is the disabled state alone that stops the
    // change.
    s.setEnabled(false);
    Press(s, kUpper.x(), kUpper.y());
    EXPECT_TRUE(s.Allumer());
    EXPECT_EQ(downs, 1);
}

TEST(Switch, ItSizesItselfAtItsPaint)
{
    QWidget parent;
    parent.resize(200, 200);
    // The parent owns the switch and deletes it at the end of the test.
    auto* s = new Tinterrupteur(&parent);
    parent.show();
    // The first paint sizes it; the next one draws it whole.
    s->grab();
    EXPECT_EQ(s->size(), QSize(25, 54));
    const QImage on = s->grab().toImage();
    // grab() gives device pixels, so this holds at a device pixel ratio of 1. It also stops the
    // test before a pixel outside the image is read.
    ASSERT_EQ(on.size(), QSize(25, 54));
    EXPECT_EQ(Rgb(on, 6, 30), kAqua);
    s->SetLargeur(10);
    s->grab();
    // The new setting reaches the widget's size through the paint: 2 * 10 + 19 = 39 wide, while
    // the height stays at 54.
    EXPECT_EQ(s->size(), QSize(39, 54));
}
