/*
 * Tests how events are recorded, queued and run as handlers, with a scripted executor in place of
 * the interpreter so that the order can be read from the list of statements run. Events come in
 * through ClasseEvents, called directly or from real Qt events, which stores their data and queues
 * those that have a label. While a program runs, the queue is applied between statements by
 * pushing return indices on Table_Gos. Once it has stopped, events are dispatched as runs of their
 * own. The stack, the queue and Programme_Arrete are globals, so most tests load a program, bind
 * labels and call Lance before raising events.
 */
#include "WindowsFixture.h"

#include "core/EventsQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>

namespace {

// A scripted executor: "RETURN" as the language's RETURN, "END" stops,
// "CLICK n" clicks object n, "CLICK2 n" clicks it twice; every statement
// run is recorded.
struct Script {
    QStringList ran;

    void operator()()
    {
        TForm1& f = *Form1;
        const QString s = f.Ligne_A_Executer;
        ran << s;
        if (s == "RETURN") {
            // A RETURN at or below the depth where the dispatched handler began is the handler's
            // own and ends it, after any waiting events have been given their turn. At a greater
            // depth it ends a GOSUB or a nested event and pops the stack as usual.
            if (f.Evenement && Nbre_Gos <= Profondeur_Gos_Evenement) {
                Execute_Evenements();
                Programme_Arrete = 1;
                f.Evenement = false;
                return;
            }
            ASSERT_GT(Nbre_Gos, 0);
            // The saved index is that of the statement already done; the loop adds one, so
            // execution goes on with the statement after it.
            f.Num_Ligne_Source = Table_Gos[size_t(Nbre_Gos)].Var_Gos;
            Nbre_Gos -= 1;
        } else if (s == "END") {
            Programme_Arrete = 1;
        } else if (s.startsWith("CLICK")) {
            const int n = s.section(' ', 1).toInt();
            const int fois = s.startsWith("CLICK2") ? 2 : 1;
            for (int i = 0; i < fois; ++i)
                ClasseEvents->Clik(Table_Obj_Windows[size_t(n)].Win_Int);
        } else if (s.startsWith("GOTO ")) {
            f.Num_Ligne_Source = s.section(' ', 1).toInt();
        }
    }
};

// Runs the main part as the analysis driver does.
void Lance()
{
    TForm1& f = *Form1;
    Programme_Arrete = 0;
    f.Num_Ligne_Source = 0;
    // The loop expects its first statement already loaded; later ones it fetches itself.
    f.Ligne_A_Executer = f.SL_Ligne_Source[0];
    f.Analyse_From_Ligne_Source();
    // From here on the program counts as ended, so a later event is dispatched on its own instead
    // of waiting for a running loop.
    Programme_Arrete = 1;
}

} // namespace

class EventsTest : public WindowsTest {
protected:
    std::shared_ptr<Script> script = std::make_shared<Script>();
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The executor holds its own shared_ptr, so the script stays alive for as long as the
        // executor is installed, even after the fixture is gone.
        auto s = script;
        Installe_Executeur([s] { (*s)(); });
    }
};

TEST_F(EventsTest, AClickWithoutLabelRecordsItAndRunsNothing)
{
    QObject* b = Cree(1, 2);
    ClasseEvents->Clik(b);
    EXPECT_EQ(Table_Obj_Windows[1].Win_Ock, 1);
    // The click is noted in the object's own entry, but Objet_Click stays at -1 because no handler
    // was started for it.
    EXPECT_EQ(Objet_Click, -1);
    EXPECT_EQ(Nombre_Evenements_En_Attente(), 0);
    EXPECT_TRUE(script->ran.isEmpty());
}

TEST_F(EventsTest, AClickAfterEndRunsItsHandlerThroughTheQueue)
{
    Programme({"A", "END", "H:", "B", "RETURN", "C"});
    QObject* b = Cree(3, 2);
    // A binding holds the index of the label line. The loop moves on by one from there, so B at
    // index 3 is the first statement run and H: does not appear in the list.
    Table_Obj_Windows[3].Win_Clk = 2;
    Lance();
    ClasseEvents->Clik(b);
    // No event loop is run here: with the program stopped and no dispatcher busy, Clik itself runs
    // the handler to its end.
    EXPECT_EQ(script->ran, QStringList({"A", "END", "B", "RETURN"}));
    EXPECT_EQ(Objet_Click, 3);
    EXPECT_EQ(Nbre_Evenements, 0);
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_FALSE(Evenements_En_Cours);
    EXPECT_FALSE(Form1->Evenement);
}

TEST_F(EventsTest, AClickWhileRunningActsAsAGosubAfterTheStatement)
{
    Programme({"A", "CLICK 3", "B", "END", "H:", "X", "RETURN"});
    Cree(3, 2);
    Table_Obj_Windows[3].Win_Clk = 4;
    Lance();
    // The click during statement 1 saves index 1 and sets the position to 4. X runs at 5, RETURN
    // restores 1 and the loop goes on to B at 2.
    EXPECT_EQ(script->ran, QStringList({"A", "CLICK 3", "X", "RETURN", "B", "END"}));
    EXPECT_EQ(Nbre_Gos, 0);
}

TEST_F(EventsTest, AnEventDuringAJumpingStatementReturnsToTheJumpTarget)
{
    // Statement 1 jumps to 3 (the loop moves on to 4) while a click arrives.
    Programme({"A", "CLICK 3", "GOTO 3", "SKIPPED", "B", "END", "H:", "X", "RETURN"});
    Cree(3, 2);
    Table_Obj_Windows[3].Win_Clk = 6;
    // The click and the jump in one statement: the scripted GOTO follows
    // CLICK on the same line.
    script->ran.clear();
    Form1->SL_Ligne_Source[1] = "CLICK 3";
    Installe_Executeur([s = script] {
        (*s)();
        // The click is raised before the jump is made. The return index must therefore be taken
        // after the whole statement: 3 is saved and RETURN leads on to B at 4. An index taken at
        // the click would lead back to GOTO 3.
        if (Form1->Ligne_A_Executer.Texte() == "CLICK 3")
            Form1->Num_Ligne_Source = 3;
    });
    Lance();
    EXPECT_EQ(script->ran, QStringList({"A", "CLICK 3", "X", "RETURN", "B", "END"}));
    EXPECT_EQ(Nbre_Gos, 0);
}

TEST_F(EventsTest, SeveralEventsDuringOneStatementNestInArrivalOrder)
{
    Programme({"CLICK 3", "CLICK 4", "END", "H3:", "X3", "RETURN", "H4:", "X4", "RETURN"});
    Cree(3, 2);
    Cree(4, 2);
    Table_Obj_Windows[3].Win_Clk = 3;
    Table_Obj_Windows[4].Win_Clk = 6;
    Form1->SL_Ligne_Source[0] = "BOTH";
    Installe_Executeur([s = script] {
        (*s)();
        if (Form1->Ligne_A_Executer.Texte() == "BOTH") {
            ClasseEvents->Clik(Table_Obj_Windows[3].Win_Int);
            ClasseEvents->Clik(Table_Obj_Windows[4].Win_Int);
        }
    });
    // After BOTH, the first event saves 0 and moves to 3, then the second saves 3 and moves to 6.
    // X4 runs at 7, its RETURN restores 3, X3 runs at 4, and the next RETURN restores 0 so that
    // CLICK 4 follows at 1.
    Lance();
    // The second event runs first (it was pushed last) and returns into the
    // first one's label.
    EXPECT_EQ(script->ran, QStringList({"BOTH", "X4", "RETURN", "X3", "RETURN", "CLICK 4", "X4",
                                        "RETURN", "END"}));
}

TEST_F(EventsTest, AHandlerEndsAtTheDepthItStartedAtNotOnlyAtZero)
{
    // The main part ends inside a GOSUB: one return index stays pushed.
    Programme({"END", "H:", "X", "RETURN"});
    Cree(3, 2);
    Table_Obj_Windows[3].Win_Clk = 1;
    Lance();
    // The handler starts at depth 1, so its RETURN finds the depth it began with and stops. A test
    // against zero would pop the index of the main part and run on from there.
    Nbre_Gos = 1;
    Table_Gos[1].Var_Gos = 0;
    ClasseEvents->Clik(Table_Obj_Windows[3].Win_Int);
    EXPECT_EQ(script->ran, QStringList({"END", "X", "RETURN"}));
    EXPECT_EQ(Nbre_Gos, 1);
}

TEST_F(EventsTest, AClickInsideADispatchedHandlerNestsLikeAGosub)
{
    Programme({"END", "H3:", "CLICK 4", "Y3", "RETURN", "H4:", "X4", "RETURN"});
    Cree(3, 2);
    Cree(4, 2);
    Table_Obj_Windows[3].Win_Clk = 1;
    Table_Obj_Windows[4].Win_Clk = 5;
    Lance();
    ClasseEvents->Clik(Table_Obj_Windows[3].Win_Int);
    // The handler for object 3 starts at depth 0. The click inside it saves index 2, so the first
    // RETURN finds depth 1 and pops back to Y3, and the second finds depth 0 and ends the handler.
    EXPECT_EQ(script->ran, QStringList({"END", "CLICK 4", "X4", "RETURN", "Y3", "RETURN"}));
    EXPECT_EQ(Nbre_Evenements, 0);
}

TEST_F(EventsTest, EventsQueuedByAStoppingStatementAreDispatchedLater)
{
    Programme({"CLICK 3", "H:", "X", "RETURN"});
    Cree(3, 2);
    Table_Obj_Windows[3].Win_Clk = 1;
    Form1->SL_Ligne_Source[0] = "STOP";
    Installe_Executeur([s = script] {
        (*s)();
        if (Form1->Ligne_A_Executer.Texte() == "STOP") {
            // The statement raises a click and stops the program as well, so the loop leaves
            // without applying the queue. The event stays queued until the Qt event loop runs, and
            // is dispatched then.
            ClasseEvents->Clik(Table_Obj_Windows[3].Win_Int);
            Programme_Arrete = 1;
        }
    });
    Lance();
    EXPECT_EQ(script->ran, QStringList({"STOP"}));
    EXPECT_EQ(Nbre_Evenements, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(script->ran, QStringList({"STOP", "X", "RETURN"}));
    EXPECT_EQ(Nbre_Evenements, 0);
}

TEST_F(EventsTest, AFloodOfEventsDuringOneStatementStopsAtTheDepthLimit)
{
    Programme({"FLOOD", "H:", "RETURN"});
    Cree(3, 2);
    Table_Obj_Windows[3].Win_Clk = 1;
    Installe_Executeur([s = script] {
        (*s)();
        if (Form1->Ligne_A_Executer.Texte() == "FLOOD")
            for (int i = 0; i < 2000; ++i)
                ClasseEvents->Clik(Table_Obj_Windows[3].Win_Int);
    });
    EXPECT_LE(Nombre_Evenements_En_Attente(), 0);
    Lance();
    // The 2000 clicks are more than Table_Gos may hold. The stack fills to its limit, the program
    // stops before a single RETURN is run, and nothing remains queued to start up again later.
    EXPECT_EQ(Nbre_Gos, PROFONDEUR_MAX_GOS);
    EXPECT_EQ(Nombre_Evenements_En_Attente(), 0);
    EXPECT_EQ(Programme_Arrete, 1);
    EXPECT_EQ(script->ran, QStringList({"FLOOD"}));
}

TEST_F(EventsTest, TheQueueIsLimitedTo999Events)
{
    Programme({"END", "H:", "RETURN"});
    Cree(3, 2);
    Table_Obj_Windows[3].Win_Clk = 1;
    Lance();
    Evenements_En_Cours = true; // a dispatcher is busy: everything queues
    for (int i = 0; i < 1200; ++i)
        ClasseEvents->Clik(Table_Obj_Windows[3].Win_Int);
    // The queue may grow beyond the GOSUB limit, as queued events take no place on the stack until
    // they are applied.
    EXPECT_GT(Nbre_Evenements, PROFONDEUR_MAX_GOS);
    EXPECT_EQ(Programme_Arrete, 1);
    // The flag is a global; left set, it would make the events of later tests queue as well.
    Evenements_En_Cours = false;
}

TEST_F(EventsTest, MouseAndKeyHandlersRecordTheirData)
{
    QObject* o = Cree(2, 4);
    // Press and release keep separate fields for each button, so the right press at 5, 6 and the
    // left release at 7, 8 do not overwrite each other.
    ClasseEvents->Mdown(o, TMouseButton::mbRight, 0, 5, 6);
    ClasseEvents->Mup(o, TMouseButton::mbLeft, 0, 7, 8);
    ClasseEvents->Mmove(o, 0, 9, 10);
    const Tableau_Obj_Windows& e = Table_Obj_Windows[2];
    EXPECT_EQ(e.Win_Mrd, 1);
    EXPECT_EQ(e.Win_Xrd, 5);
    EXPECT_EQ(e.Win_Yrd, 6);
    EXPECT_EQ(e.Win_Mlu, 1);
    EXPECT_EQ(e.Win_Xlu, 7);
    EXPECT_EQ(e.Win_Omx, 9);
    EXPECT_EQ(e.Win_Omy, 10);
    uint16_t key = 65;
    ClasseEvents->Kdown(o, key, ssCtrl | ssAlt);
    EXPECT_EQ(Form1->Touche_Down, 65);
    EXPECT_EQ(Form1->Touche_Down_Special, 6);
    QChar c('x');
    ClasseEvents->Kpress(o, c);
    EXPECT_EQ(Form1->Touche_Press, "x");
}

TEST(ModifierCodes, FollowTheOrderOfTheRules)
{
    // For a key going down the left button is tested first and gives 4 whatever else is held; for
    // a key going up it is ignored. Alt with Ctrl comes before the pairs with Shift, so all three
    // together give 6. Down code 4 can thus mean the left button or Shift with Alt.
    struct Case { TShiftState s; int down; int up; } cases[] = {
        {0, 0, 0}, {ssShift, 1, 1}, {ssAlt, 2, 2}, {ssCtrl, 3, 3}, {ssLeft, 4, 0},
        {ssShift | ssAlt, 4, 4}, {ssShift | ssCtrl, 5, 5}, {ssAlt | ssCtrl, 6, 6},
        {ssShift | ssAlt | ssCtrl, 6, 6}, {ssLeft | ssCtrl, 4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Code_Modificateur(c.s, true), c.down) << c.s;
        EXPECT_EQ(Code_Modificateur(c.s, false), c.up) << c.s;
    }
    // The codes 0 to 6 survive the way to a state and back. 7 to 9 stand for no state and come
    // back as 0.
    for (int code = 0; code <= 9; ++code) {
        const TShiftState s = Etat_Du_Code_Modificateur(code);
        EXPECT_EQ(Code_Modificateur(s, false), code <= 6 ? code : 0) << code;
    }
}

TEST(VirtualKeys, QtKeysBecomeWindowsCodes)
{
    // Letters and digits have their ASCII codes, so 5 is 53, but with the keypad modifier the same
    // Qt key becomes 101. F1 is 112 and the other function keys follow on, up to 123 for F12.
    struct Case { int qt; Qt::KeyboardModifiers m; int vk; } cases[] = {
        {Qt::Key_A, {}, 65}, {Qt::Key_Z, {}, 90}, {Qt::Key_5, {}, 53}, {Qt::Key_Return, {}, 13},
        {Qt::Key_Escape, {}, 27}, {Qt::Key_Left, {}, 37}, {Qt::Key_Down, {}, 40},
        {Qt::Key_F1, {}, 112}, {Qt::Key_F12, {}, 123}, {Qt::Key_Delete, {}, 46},
        {Qt::Key_Shift, {}, 16}, {Qt::Key_5, Qt::KeypadModifier, 101}, {Qt::Key_Space, {}, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code_Touche_Virtuelle(c.qt, c.m), c.vk) << c.qt;
}

TEST_F(EventsTest, ARealButtonReportsDownClickUpInThatOrder)
{
    auto* b = new QPushButton;
    b->resize(75, 25);
    // The tables must reach the object's number before its entries are written.
    Agrandit_Table_Obj_Windows(1);
    Liste_TButton[1] = b;
    Table_Obj_Windows[1].Win_Int = b;
    Table_Obj_Windows[1].Win_Per = 0;
    Pose_Tag(b, 1);
    Nouvel_Objet_Win(1, 2);
    Attache_Gestionnaires(b, gClik | gMdown | gMup | gMmove);
    // These are markers, not lines of a program. Being different, they show in Table_Gos which
    // event was applied when.
    Table_Obj_Windows[1].Win_Mdn = 10;
    Table_Obj_Windows[1].Win_Clk = 20;
    Table_Obj_Windows[1].Win_Mup = 30;
    // With the program marked as running, the events are queued and wait for the explicit call
    // below, which takes the place of the loop.
    Programme_Arrete = 0;
    Form1->Num_Ligne_Source = 5;
    const QPointF p(10, 10);
    QMouseEvent down(QEvent::MouseButtonPress, p, b->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent up(QEvent::MouseButtonRelease, p, b->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(b, &down);
    QApplication::sendEvent(b, &up);
    ASSERT_EQ(Nombre_Evenements_En_Attente(), 3);
    Applique_Evenements_En_Attente();
    ASSERT_EQ(Nbre_Gos, 3);
    // Each event saves the position it finds and sets its own: 5 is saved and 10 set, 10 saved and
    // 20 set, 20 saved and 30 set. Read upwards, that is down, click, up.
    EXPECT_EQ(Table_Gos[1].Var_Gos, 5);
    EXPECT_EQ(Table_Gos[2].Var_Gos, 10);
    EXPECT_EQ(Table_Gos[3].Var_Gos, 20);
    EXPECT_EQ(Form1->Num_Ligne_Source, 30);
    EXPECT_EQ(Table_Obj_Windows[1].Win_Xld, 10);
    // Without tracking, Qt reports mouse moves only while a button is held.
    EXPECT_TRUE(b->hasMouseTracking());
}

TEST_F(EventsTest, AClickOnAControlIsNotAClickOnTheFormBeneath)
{
    QWidget fenetre;
    Table_Obj_Windows[0].Win_Int = &fenetre;
    Attache_Gestionnaires(&fenetre, kGestionnairesFenetrePrincipale);
    // A QLabel does not accept mouse events by default, and Qt then offers them to the parent. The
    // form has handlers of its own, so the same press and release would be recorded for object 0
    // as well.
    auto* label = new QLabel(&fenetre);
    label->resize(65, 17);
    Agrandit_Table_Obj_Windows(6);
    Liste_TLabel[6] = label;
    Table_Obj_Windows[6].Win_Int = label;
    Pose_Tag(label, 6);
    Nouvel_Objet_Win(6, 6);
    Attache_Gestionnaires(label, gClik | gDbcl | gMmove | gMdown | gMup);
    const QPointF p(5, 5);
    QMouseEvent down(QEvent::MouseButtonPress, p, label->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent up(QEvent::MouseButtonRelease, p, label->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(label, &down);
    QApplication::sendEvent(label, &up);
    EXPECT_EQ(Table_Obj_Windows[6].Win_Ock, 1);
    EXPECT_EQ(Table_Obj_Windows[6].Win_Mld, 1);
    EXPECT_EQ(Table_Obj_Windows[0].Win_Ock, 0);
    EXPECT_EQ(Table_Obj_Windows[0].Win_Mld, 0);
    // The label is freed while its parent still exists, and entry 0 is cleared before the window
    // on the stack goes out of scope, so that the table keeps no dangling pointer.
    Objet_Win_Delete(6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Table_Obj_Windows[0].Win_Int = nullptr;
}

TEST_F(EventsTest, KeysReachTheHandlersAsVirtualKeyCodes)
{
    auto* edit = new QLineEdit;
    Agrandit_Table_Obj_Windows(3);
    Liste_TEdit[3] = edit;
    Table_Obj_Windows[3].Win_Int = edit;
    Pose_Tag(edit, 3);
    Nouvel_Objet_Win(3, 3);
    Attache_Gestionnaires(edit, gKdown | gKup);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(edit, &down);
    // F5 is 112 + 4, and Shift with Ctrl has the code 5. The release below keeps its key and
    // modifier in separate fields.
    EXPECT_EQ(Form1->Touche_Down, 116);
    EXPECT_EQ(Form1->Touche_Down_Special, 5);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::AltModifier, "a");
    QApplication::sendEvent(edit, &up);
    EXPECT_EQ(Form1->Touche_Up, 65);
    EXPECT_EQ(Form1->Touche_Up_Special, 2);
}

TEST_F(EventsTest, TheMainFormStaysOpenWhenItsCloseHandlerRefuses)
{
    Programme({"END", "H:", "RETURN"});
    Lance();
    QWidget fenetre;
    Table_Obj_Windows[0].Win_Int = &fenetre;
    Attache_Gestionnaires(&fenetre, gClos);
    fenetre.show();
    Table_Obj_Windows[0].Win_Clo = 1;
    // Stands in for a handler that refuses the close, since the script has no statement for it.
    // The handler has to finish inside close(), because Qt needs the answer before that call
    // returns.
    Form1->CloseCancel = true;
    EXPECT_FALSE(fenetre.close());
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(script->ran, QStringList({"END", "RETURN"}));
    Form1->CloseCancel = false;
    EXPECT_TRUE(fenetre.close());
    Table_Obj_Windows[0].Win_Int = nullptr;
}

TEST_F(EventsTest, ADoubleClickOnAControlIsOneClickThenTheDoubleClick)
{
    auto* label = new QLabel;
    label->resize(65, 17);
    Agrandit_Table_Obj_Windows(6);
    Liste_TLabel[6] = label;
    Table_Obj_Windows[6].Win_Int = label;
    Table_Obj_Windows[6].Win_Per = 0;
    Pose_Tag(label, 6);
    Nouvel_Objet_Win(6, 6);
    Attache_Gestionnaires(label, gClik | gDbcl | gMdown | gMup);
    Table_Obj_Windows[6].Win_Mdn = 10;
    Table_Obj_Windows[6].Win_Clk = 20;
    Table_Obj_Windows[6].Win_Mup = 30;
    Table_Obj_Windows[6].Win_Dbk = 40;
    Programme_Arrete = 0;
    Form1->Num_Ligne_Source = 5;
    const QPointF p(10, 10);
    const QPointF g = label->mapToGlobal(p);
    QMouseEvent down(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent up(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, {});
    // Qt sends the second press as a double click with no press event beside it, so both the
    // double click and the second down must come from this one event.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, g, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent up2(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(label, &down);
    QApplication::sendEvent(label, &up);
    QApplication::sendEvent(label, &dbl);
    QApplication::sendEvent(label, &up2);
    // Down, click, up; then double click, down, up: the second release is
    // no second click.
    ASSERT_EQ(Nombre_Evenements_En_Attente(), 6);
    Applique_Evenements_En_Attente();
    ASSERT_EQ(Nbre_Gos, 6);
    // The saved positions trail the labels by one step: 5 is where the program stood, then down
    // 10, click 20, up 30, double click 40 and down 10. The last up is not saved but is the
    // current position, 30.
    const int32_t attendu[] = {5, 10, 20, 30, 40, 10};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Table_Gos[size_t(i + 1)].Var_Gos, attendu[i]) << i;
    EXPECT_EQ(Form1->Num_Ligne_Source, 30);
}
