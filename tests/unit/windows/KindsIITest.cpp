// The menus, bars, containers, picture buttons, shapes and timers, run as
// programs in process, and what they paint, grabbed offscreen.
#include "unit/windows/CommandsFixture.h"

#include "core/DObjOS.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/Appearance.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Menus.h"

#include <QCoreApplication>
#include <QMenu>
#include <QRadioButton>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>

// Run starts a program, then Do executes further statements on the objects it left, so one test
// can follow the same widgets through several changes.
class KindsIITest : public CommandsTest {
protected:
    // Gives null when the entry holds no object or one of another class, so the tests assert the
    // pointer before using it.
    template <class W> W* Objet(int n) { return dynamic_cast<W*>(Table_Obj_Windows[size_t(n)].Win_Int); }
    // Runs more statements in the state the last run left.
    QString Do(const QString& statements)
    {
        // Reports are gathered after each statement, so an error in an early line still shows when
        // later lines succeed.
        QStringList reports;
        for (const QString& l : statements.split(u'\n'))
            if (!l.isEmpty()) {
                Execute(l);
                reports += editor.reports;
            }
        return reports.join(QStringLiteral(" | "));
    }
    // This format reads back with full alpha, so pixels compare directly with qRgb values.
    static QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// ---- Menus ----

TEST_F(KindsIITest, MenuItemsFormATreeThatDeletionKeepsSound)
{
    // PARENT names the item first and its container second, which builds the chain bar 1, item 2,
    // item 3, item 4.
    ASSERT_EQ(Run("MAIN_MENU 1\nSUB_MENU 2\nSUB_MENU 3\nSUB_MENU 4\n"
                  "PARENT 2, 1\nPARENT 3, 2\nPARENT 4, 3\nTERMINATE"),
              "");
    auto* barre = Objet<TBarreMenus>(1);
    auto* a2 = Objet<TElementMenu>(2);
    auto* a3 = Objet<TElementMenu>(3);
    auto* a4 = Objet<TElementMenu>(4);
    ASSERT_TRUE(barre && a2 && a3 && a4);
    // An item is itself the action that its container lists, and its own items sit in the menu it
    // carries.
    EXPECT_EQ(barre->actions(), QList<QAction*>{a2});
    ASSERT_TRUE(a2->menu());
    EXPECT_EQ(a2->menu()->actions(), QList<QAction*>{a3});
    EXPECT_EQ(a3->menu()->actions(), QList<QAction*>{a4});
    // Items belong to their form, not to the menu that shows them.
    EXPECT_EQ(a4->parent(), window.get());

    // Moving an item takes it out of the menu it was in.
    ASSERT_EQ(Do("PARENT 4, 1"), "");
    EXPECT_TRUE(a3->menu()->actions().isEmpty());
    // The bar now shows items 2 and 4 side by side.
    EXPECT_EQ(barre->actions().size(), 2);

    // Deleting an item detaches its items, which stay registered.
    ASSERT_EQ(Do("DELETE 2"), "");
    // Deletion is deferred, so the pending events are delivered now to prove that item 3 outlives
    // item 2 and its menu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Not_Object_Win(2));
    EXPECT_FALSE(Not_Object_Win(3));
    // -1 marks an item without a container. The platform side must agree: no menu or bar may still
    // show the action.
    EXPECT_EQ(Table_Obj_Windows[3].Win_Per, -1);
    EXPECT_TRUE(a3->associatedObjects().isEmpty());
    // Deleting the bar deletes the items it holds.
    ASSERT_EQ(Do("DELETE 1"), "");
    // Item 4 was moved to the bar earlier and goes with it. Item 3 was detached when item 2 went,
    // so it stays.
    EXPECT_TRUE(Not_Object_Win(4));
    EXPECT_FALSE(Not_Object_Win(3));
}

TEST_F(KindsIITest, AMenuBarLiesAboveTheClientArea)
{
    // Button 1 exists before the bar and button 4 comes after it. The first has to be pushed down,
    // the second placed below from the start, and both end at the same height.
    ASSERT_EQ(Run("BUTTON 1\nMAIN_MENU 2\nSUB_MENU 3\nCAPTION 3, \"File\"\nPARENT 3, 2\nBUTTON 4\nTERMINATE"), "");
    auto* barre = Objet<TBarreMenus>(2);
    ASSERT_TRUE(barre);
    const int h = barre->height();
    EXPECT_GT(h, 10);
    EXPECT_EQ(Objet<QWidget>(1)->y(), h);
    EXPECT_EQ(Objet<QWidget>(4)->y(), h);
    EXPECT_EQ(Decalage_Client(window.get()), h);
    // Mouse positions on the form count from the client area.
    window->show();
    // The press is sent in window coordinates, bar included. The recorded position has the bar
    // height taken off, so h + 40 becomes 40.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, h + 40), window->mapToGlobal(QPointF(30, h + 40)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    EXPECT_EQ(Table_Obj_Windows[0].Win_Xld, 30);
    EXPECT_EQ(Table_Obj_Windows[0].Win_Yld, 40);
    // A control that fills the form fills its client area.
    ASSERT_EQ(Do("FULL_SPACE 4"), "");
    EXPECT_EQ(Objet<QWidget>(4)->geometry(), QRect(0, h, window->width(), window->height() - h));
    // Without the bar, the client area starts at the top again. The control that fills the form is
    // checked only after posted events have run.
    ASSERT_EQ(Do("DELETE 2"), "");
    EXPECT_EQ(Objet<QWidget>(1)->y(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Objet<QWidget>(4)->geometry(), window->rect());
}

// The client offset of a form is the height of the menu bar among its
// children that is not hidden, whatever happened to its bars before.
TEST_F(KindsIITest, TheClientOffsetFollowsTheMenuBarOfEachForm)
{
    // Measures the expected offset from the widgets themselves, independently of Decalage_Client:
    // the first menu bar among the children that is not hidden, or 0.
    const auto barre = [](const QWidget* forme) {
        for (const QObject* c : forme->children())
            if (auto* b = qobject_cast<const QMenuBar*>(c); b && !b->isHidden())
                return b->height();
        return 0;
    };
    // One step of the sequence, with the state expected after it.
    struct Pas {
        const char* statements;
        bool barrePrincipale; // the main form shows a bar of some height
        bool barreForme;      // so does form 10
    };
    // The steps build on each other, so their order matters. A bar gains height with its first
    // item and loses it with its last: DELETE 2 already brings the main form to 0, before DELETE 1
    // removes the bar. Form 10 keeps its own bar throughout those steps.
    const Pas pas[] = {
        {"FORM 10", false, false},
        {"MAIN_MENU 1", false, false}, // an empty bar has no height
        {"SUB_MENU 2\nPARENT 2, 1", true, false},
        {"COMMAND_TARGET_IS 10\nMAIN_MENU 11\nSUB_MENU 12\nCOMMAND_TARGET_IS 0\nPARENT 12, 11", true, true},
        {"DELETE 2", false, true},
        {"DELETE 1", false, true},
        {"MAIN_MENU 1\nSUB_MENU 3\nPARENT 3, 1", true, true},
        {"DELETE 12", true, false},
        {"DELETE 11", true, false},
        {"DELETE 1", false, false},
    };
    // An empty program prepares the state in which Do then runs the steps.
    ASSERT_EQ(Run("TERMINATE"), "");
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.statements);
        ASSERT_EQ(Do(QString::fromUtf8(p.statements)), "");
        auto* forme = Objet<QWidget>(10);
        ASSERT_TRUE(forme);
        EXPECT_EQ(Decalage_Client(window.get()), barre(window.get()));
        EXPECT_EQ(Decalage_Client(forme), barre(forme));
        EXPECT_EQ(Decalage_Client(window.get()) > 0, p.barrePrincipale);
        EXPECT_EQ(Decalage_Client(forme) > 0, p.barreForme);
        // A deleted bar can stay among the children until its deferred deletion runs. The offset
        // is therefore compared both before and after that moment.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Decalage_Client(window.get()), barre(window.get()));
        EXPECT_EQ(Decalage_Client(forme), barre(forme));
    }
}

TEST_F(KindsIITest, AUserClickNeverChangesAMarkAndCaptionMinusIsASeparator)
{
    ASSERT_EQ(Run("SUB_MENU 1\nTERMINATE"), "");
    auto* a = Objet<TElementMenu>(1);
    ASSERT_TRUE(a);
    a->SetMark(true);
    // Triggering a checkable QAction normally toggles it. Here the mark has to stay as SetMark
    // left it, in both states.
    a->trigger();
    EXPECT_TRUE(a->isChecked());
    a->SetMark(false);
    a->trigger();
    EXPECT_FALSE(a->isChecked());
    // The separator state follows the text both ways: a lone minus sets it and any later caption
    // such as "&File" takes it back.
    a->setText(QStringLiteral("-"));
    EXPECT_TRUE(a->isSeparator());
    a->setText(QStringLiteral("&File"));
    EXPECT_FALSE(a->isSeparator());
}

TEST_F(KindsIITest, ItemsOfAFormGoWithItWhereverTheyAreShown)
{
    // Item 3 is made while form 2 is the command target, so it belongs to that form although the
    // main form's bar shows it. Deleting form 2 must remove it from that bar too.
    ASSERT_EQ(Run("MAIN_MENU 1\nFORM 2\nCOMMAND_TARGET_IS 2\nSUB_MENU 3\nCOMMAND_TARGET_IS 0\n"
                  "PARENT 3, 1\nDELETE 2\nTERMINATE"),
              "");
    EXPECT_TRUE(Not_Object_Win(3));
    EXPECT_TRUE(Objet<TBarreMenus>(1)->actions().isEmpty());
}

// ---- Bars ----

TEST_F(KindsIITest, BarsClampTheirPositionAndTheSpinBoxIsUnboundedWhileMinEqualsMax)
{
    // The progress bar cuts 150 to 100 and the track bar raises -4 to 0. Spin box 3 has equal
    // limits, which means no limits, and takes 99999, while spin box 4 with limits 1 and 5 cuts 9
    // to 5.
    ASSERT_EQ(Run("PROGRESS_BAR 1\nPOSITION 1, 150\nTRACK_BAR 2\nPOSITION 2, -4\nSPIN 3\n"
                  "POSITION 3, 99999\nSPIN 4\nMIN 4, 1\nMAX 4, 5\nPOSITION 4, 9\nTERMINATE"),
              "");
    EXPECT_EQ(Objet<QProgressBar>(1)->value(), 100);
    EXPECT_EQ(Objet<QSlider>(2)->value(), 0);
    EXPECT_EQ(Objet<TSpin>(3)->value(), 99999);
    EXPECT_EQ(Objet<TSpin>(4)->value(), 5);
    // A vertical track bar has its minimum at the top.
    ASSERT_EQ(Do("VERTICAL 2"), "");
    EXPECT_EQ(Objet<QSlider>(2)->orientation(), Qt::Vertical);
    // Qt draws the minimum of a vertical slider at the bottom, so the appearance has to be
    // inverted.
    EXPECT_TRUE(Objet<QSlider>(2)->invertedAppearance());
}

// ---- Containers ----

TEST_F(KindsIITest, AFreeTabHasNoSizeAndParentMakesItAPage)
{
    ASSERT_EQ(Run("CONTAINER_TAB 1\nTAB 2\nTAB 3\nTERMINATE"), "");
    auto* page = Objet<TOnglet>(2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->size(), QSize(0, 0));
    // PARENT turns each free tab into a page, in the order of the calls, and SHOW on a page makes
    // it the current one.
    ASSERT_EQ(Do("PARENT 2, 1\nPARENT 3, 1\nSHOW 3"), "");
    auto* onglets = Objet<QTabWidget>(1);
    EXPECT_EQ(onglets->count(), 2);
    EXPECT_EQ(onglets->currentWidget(), Objet<QWidget>(3));
    // The caption set on the page must reach the tab of its container. Page 2 was added first and
    // so has index 0.
    page->SetCaption(QStringLiteral("First"));
    EXPECT_EQ(onglets->tabText(0), QStringLiteral("First"));
}

TEST_F(KindsIITest, ChoosingAnItemOfARadioGroupClicksTheGroup)
{
    ASSERT_EQ(Run("CONTAINER_OPTION 1\nTERMINATE"), "");
    auto* g = Objet<TGroupeOptions>(1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ItemIndex(), -1);
    g->AddItem(QStringLiteral("a"));
    g->AddItem(QStringLiteral("b"));
    EXPECT_EQ(g->ItemIndex(), -1);
    // Clicks the real radio button, so the choice takes the path of a user's click. The group's
    // own entry records it in Win_Ock.
    g->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(Table_Obj_Windows[1].Win_Ock, 1);
    // Qt does not let the checked button of an exclusive group be unchecked directly, so clearing
    // the choice needs its own handling in the group.
    g->SetItemIndex(-1);
    EXPECT_EQ(g->ItemIndex(), -1);
}

// ---- Painting ----

TEST_F(KindsIITest, AShapeIsAWhiteFigureWithABlackOutlineThenItsOwnPen)
{
    ASSERT_EQ(Run("SHAPE 1\nTERMINATE"), "");
    auto* s = Objet<TForme>(1);
    ASSERT_TRUE(s);
    // An odd side gives a true middle pixel: 32 has 32 pixels on either side.
    s->resize(65, 65);
    QImage img = Grab(s);
    const QRgb blanc = qRgb(255, 255, 255);
    EXPECT_EQ(img.pixel(32, 32), blanc);      // inside the circle
    EXPECT_LT(qGray(img.pixel(32, 0)), 128);  // its outline at the top
    EXPECT_NE(img.pixel(1, 1), blanc);        // the corner lies outside the circle
    ASSERT_EQ(Do("SHAPE_RECTANGLE 1\nBORDER_COLOR 1, 255, 0, 0\nBORDER_WIDTH 1, 3"), "");
    img = Grab(s);
    // A pen 3 pixels wide covers 0 to 2 on the near sides and 62 to 64 on the far ones. Pixel 3 is
    // the first inside, and 63 is still border.
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 3), blanc);
    EXPECT_EQ(img.pixel(63, 63), qRgb(255, 0, 0));
}

TEST_F(KindsIITest, APictureButtonPaintsItsGlyphWithItsBottomLeftColourTransparent)
{
    ASSERT_EQ(Run("BUTTON_PICTURE 1\nTERMINATE"), "");
    auto* b = Objet<TBoutonImage>(1);
    ASSERT_TRUE(b);
    b->resize(75, 25);
    // The button without a glyph is kept as the picture expected wherever the glyph is
    // transparent.
    const QImage vide = Grab(b);
    // The empty glyph shows nothing.
    QPushButton reference;
    // A plain push button of the same size must match pixel for pixel.
    reference.resize(75, 25);
    EXPECT_EQ(vide, Grab(&reference));

    // A 10 x 10 glyph: green with a black bottom-left corner, which is
    // transparent, centred on the captionless button.
    QImage glyphe(10, 10, QImage::Format_RGB32);
    glyphe.fill(qRgb(0, 255, 0));
    // Blackens the left half of the bottom row. Its first pixel selects the transparent colour, so
    // all five must let the button show through.
    for (int x = 0; x < 5; ++x)
        glyphe.setPixel(x, 9, qRgb(0, 0, 0));
    b->SetGlyph(glyphe);
    const QImage img = Grab(b);
    // Integer division puts the glyph at 32, 7. The samples below are then 37, 12 in the green
    // part and 32, 16 on the black corner.
    const int x0 = (75 - 10) / 2, y0 = (25 - 10) / 2;
    EXPECT_EQ(img.pixel(x0 + 5, y0 + 5), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(x0, y0 + 9), vide.pixel(x0, y0 + 9));

    // With a caption, the glyph on top stands 4 pixels above it.
    b->setText(QStringLiteral("OK"));
    ASSERT_EQ(Do("PICTURE_TOP 1"), "");
    EXPECT_EQ(b->Layout(), TPlaceGlyphe::Haut);
    const int hTexte = b->fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("OK")).height();
    // Glyph, gap and text are centred as one block. With a text 15 pixels high this gives (25 -
    // 29) / 2 = -2: the glyph starts above the button, and row 3 is the one sampled.
    const int yHaut = (25 - (10 + 4 + hTexte)) / 2;
    EXPECT_EQ(Grab(b).pixel(x0 + 5, yHaut + 5), qRgb(0, 255, 0));
}

// ---- Timers ----

TEST_F(KindsIITest, ATimerAtAnIntervalRoundingToZeroStaysEnabledAndSilent)
{
    // 0.3 rounds to 0. A running QTimer with interval 0 fires on each pass of the event loop, so
    // the timer must stay stopped while still counting as enabled.
    ASSERT_EQ(Run("TIMER 1\nTIMER_INTERVAL 1, 0.3\nTERMINATE"), "");
    auto* t = Objet<TMinuterie>(1);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Enabled());
    EXPECT_FALSE(t->isActive());
    // Because the timer is still enabled, a usable interval starts it without a TIMER_ON.
    ASSERT_EQ(Do("TIMER_INTERVAL 1, 20"), "");
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 20);
    ASSERT_EQ(Do("TIMER_OFF_ALL"), "");
    EXPECT_FALSE(t->Enabled());
    EXPECT_FALSE(t->isActive());
    // Switching off keeps the interval, so a later TIMER_ON resumes with 20. Doing so twice has no
    // further effect.
    EXPECT_EQ(t->Interval(), 20);
    ASSERT_EQ(Do("TIMER_ON 1\nTIMER_ON 1"), "");
    EXPECT_TRUE(t->isActive());
}

// ---- Borders ----

TEST(Borders, SetTheWindowFlagsAndShowAVisibleFormAgainWhereItWas)
{
    QWidget forme;
    forme.setGeometry(40, 50, 200, 100);
    forme.show();
    // Changing the window flags hides a QWidget, so Pose_Bordure has to show the form again and
    // keep its geometry.
    Pose_Bordure(&forme, TStyleBordure::Aucune);
    EXPECT_TRUE(forme.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(forme.isVisible());
    EXPECT_EQ(forme.geometry(), QRect(40, 50, 200, 100));
    Pose_Bordure(&forme, TStyleBordure::Outil);
    // The mask isolates the window type, because the flags also hold hints such as the frameless
    // one.
    EXPECT_EQ(forme.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(forme.windowFlags() & Qt::FramelessWindowHint);
    Pose_Bordure(&forme, TStyleBordure::Normale);
    EXPECT_EQ(forme.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    // A form that was hidden before the change must not appear because of it.
    forme.hide();
    Pose_Bordure(&forme, TStyleBordure::Aucune);
    EXPECT_FALSE(forme.isVisible());
}
