// The window-object, print, input and event-binding commands, run as
// programs in process.
#include "unit/windows/CommandsFixture.h"

#include "core/DObjOS.h"
#include "core/EventsQt.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/PrintItems.h"
#include "executor/windows/Kinds.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

TEST_F(CommandsTest, EveryKindGetsItsObjectSizeAndHandlers)
{
    ASSERT_EQ(Run("BUTTON 1\nEDIT 2\nMEMO 3\nCOMBO 4\nALPHA 5\nFORM 6\nLIST 7\nPICTURE 8\n"
                  "CHECK 9\nOPTION 10\nTIMER 11\nDLIST 12\nIMAGE 13\nTERMINATE"),
              "");
    // Each row gives the object number, its kind code, its default size and the handlers a
    // creation command attaches. Timer 11, DLIST 12 and IMAGE 13 have no row because they are not
    // widgets with a size; they are checked one by one further down.
    struct Case { int n, kind, w, h; uint32_t handlers; } cases[] = {
        {1, 2, 75, 25, gClik | gMmove | gMdown | gMup},
        {2, 3, 121, 21, gClik | gDbcl | gMmove | gMdown | gMup},
        {3, 4, 185, 89, gClik | gDbcl | gMmove | gMdown | gMup},
        {4, 5, 145, 21, gClik | gDbcl},
        {5, 6, 65, 17, gClik | gDbcl | gMmove | gMdown | gMup},
        {6, 7, 320, 240, gClik | gDbcl | gClos | gActiv | gShow | gMmove | gMdown | gMup | gRsize},
        {7, 8, 121, 97, gClik | gDbcl | gMmove | gMdown | gMup},
        {8, 9, 105, 105, gClik | gDbcl | gMmove | gMdown | gMup},
        {9, 10, 97, 17, gClik | gMmove | gMdown | gMup},
        {10, 11, 113, 17, gClik | gDbcl | gMmove | gMdown | gMup},
    };
    for (const Case& c : cases) {
        const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(c.n)];
        EXPECT_EQ(e.Win_Num, c.n);
        EXPECT_EQ(e.Win_Typ, c.kind);
        EXPECT_EQ(e.Win_Per, 0);
        auto* w = qobject_cast<QWidget*>(e.Win_Int);
        // The size and tag checks below dereference w, so a missing widget has to end the test
        // here instead of crashing it.
        ASSERT_NE(w, nullptr) << c.n;
        EXPECT_EQ(w->size(), QSize(c.w, c.h)) << c.n;
        // The whole mask is compared, so an extra handler fails as surely as a missing one. An
        // EDIT, for instance, starts without gKdown, which is attached when ON_KEY_DOWN binds a
        // label.
        EXPECT_EQ(Gestionnaires_Attaches(w), c.handlers) << c.n;
        EXPECT_EQ(Tag_De(w), c.n);
    }
    EXPECT_NE(Objet<QPushButton>(1), nullptr);
    EXPECT_NE(Objet<QLineEdit>(2), nullptr);
    EXPECT_NE(Objet<QPlainTextEdit>(3), nullptr);
    EXPECT_NE(Objet<QComboBox>(4), nullptr);
    EXPECT_NE(Objet<QLabel>(5), nullptr);
    EXPECT_TRUE(Objet<QWidget>(6)->isWindow());
    EXPECT_NE(Objet<QListWidget>(7), nullptr);
    auto* picture = dynamic_cast<TPicture*>(Table_Obj_Windows[8].Win_Int);
    ASSERT_NE(picture, nullptr);
    // As a QRgb, 0xFFFFFFFF is opaque white: a new picture starts blank, not transparent or black.
    EXPECT_EQ(picture->Canvas().pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_NE(Objet<QCheckBox>(9), nullptr);
    EXPECT_NE(Objet<QRadioButton>(10), nullptr);
    auto* timer = Objet<QTimer>(11);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // The timer is reachable both through its entry in Table_Obj_Windows and through the list of
    // its own kind, and the two must name the same object.
    EXPECT_EQ(Liste_TTimer[11], timer);
    EXPECT_NE(dynamic_cast<TStringListObjet*>(Liste_TStringList[12]), nullptr);
    // A string list carries -1 both as Win_Per and as its tag, where the widgets above have 0 and
    // their own number. Code that finds an object's number from its tag therefore cannot use it on
    // a DLIST.
    EXPECT_EQ(Table_Obj_Windows[12].Win_Per, -1);
    EXPECT_EQ(Tag_De(Liste_TStringList[12]), -1);
    EXPECT_NE(dynamic_cast<TBitmapObjet*>(Liste_TBitmap[13]), nullptr);
    EXPECT_EQ(Nbre_Obj_Windows, 13);
}

TEST_F(CommandsTest, CreationNumbersAreCheckedAndRounded)
{
    // The number before the slash is the program line, counted from 1. In the last row 0.6 is
    // rounded to 1 before the lookup, so it collides with the button that already exists.
    struct Case { const char* source; const char* report; } cases[] = {
        {"BUTTON 0", "1/(47) OBJECT number out of range"},
        {"BUTTON 10000", "1/(47) OBJECT number out of range"},
        {"BUTTON -3", "1/(47) OBJECT number out of range"},
        {"BUTTON 1\nEDIT 1", "2/(62) OBJECT already defined"},
        {"BUTTON 1\nBUTTON 0.6", "2/(62) OBJECT already defined"},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps object 1 of one row from causing an "already defined"
        // report in the next.
        SetUp();
        EXPECT_EQ(Run(c.source), c.report) << c.source;
        TearDown();
    }
    // The loop has just torn the fixture down. It is built again for the second half, and the
    // TearDown that gtest calls after the test belongs to this SetUp.
    SetUp();
    EXPECT_EQ(Run("BUTTON 2.5\nBUTTON 50\nEDIT 40\nTERMINATE"), "");
    // 2.5 becomes 2 and not 3: a half goes to the even neighbour.
    EXPECT_FALSE(Not_Object_Win(2));
    // The highest number counts, not the number of objects. Button 50 sets the limit for buttons
    // and for all objects, and the table has 51 entries because index 0 is in use too. The later
    // EDIT 40 grows its own list to 41 and leaves the shared limit at 50.
    EXPECT_EQ(Form1->NB_W02, 50);
    EXPECT_EQ(Form1->NB_TWN, 50);
    EXPECT_EQ(Table_Obj_Windows.size(), 51u);
    EXPECT_EQ(Form1->NB_W03, 40);
    EXPECT_EQ(Liste_TEdit.size(), 41u);
}

TEST_F(CommandsTest, DeleteChecksItsNumberInOrder)
{
    // 0.4 and -0.2 both round to 0, yet they get different reports: the sign is tested on the
    // value before it is rounded. 36 fails the range check, while 9 passes it and is then found
    // not to exist.
    struct Case { const char* statement; const char* report; } cases[] = {
        {"DELETE 0", "(84) FORM0 cannot be deleted"},
        {"DELETE 0.4", "(84) FORM0 cannot be deleted"},
        {"DELETE -0.2", "(47) OBJECT number out of range"},
        {"DELETE 36", "(47) OBJECT number out of range"},
        {"DELETE 9", "(51) OBJECT does not exist (Not Created)"},
    };
    ASSERT_EQ(Run("BUTTON 1\nEND"), "");
    // Execute runs single statements against the objects and variables that the program left
    // behind, so the rows share button 1.
    for (const Case& c : cases) {
        Execute(c.statement);
        EXPECT_TRUE(editor.reports.join("").endsWith(c.report)) << c.statement << " " << editor.reports.join("|").toStdString();
    }
    Execute("MEMO 4");
    // The memo exists and its number is in range, so being the print target is the one thing left
    // that can refuse its deletion.
    Execute("PRINT_TARGET_IS 4");
    Execute("COMMAND_TARGET_IS 0");
    Execute("DELETE 4");
    EXPECT_TRUE(editor.reports.join("").endsWith("(87) OBJECT is a PRINT TARGET and cannot be deleted"));
    Execute("DELETE 1");
    // The number is free as soon as DELETE returns, even though the widget itself may be freed
    // later.
    EXPECT_TRUE(Not_Object_Win(1));
}

// What Qt and the interpreter keep about an object (its accessibility
// interface, made when a control is shown, and anything else that follows
// its destroyed signal) goes when the object is freed; its own handlers are
// cut as soon as it is deleted.
TEST_F(CommandsTest, ADeletedObjectIsForgottenByWhatFollowsItsDestruction)
{
    for (const char* kind : {"BUTTON", "EDIT", "CHECK", "ALPHA"}) {
        ASSERT_EQ(Run(QStringLiteral("%1 10\nEND").arg(QLatin1String(kind))), "") << kind;
        QObject* o = Table_Obj_Windows[10].Win_Int;
        ASSERT_NE(o, nullptr) << kind;
        // The id is kept rather than the interface pointer. It can still be looked up once the
        // object is gone, when the pointer would dangle.
        const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(o));
        ASSERT_NE(QAccessible::accessibleInterface(id), nullptr) << kind;
        int handled = 0, announced = 0;
        QObject::connect(o, &QObject::objectNameChanged, [&handled] { ++handled; });
        QObject::connect(o, &QObject::destroyed, [&announced] { ++announced; });
        Execute("DELETE 10");
        // DELETE has only scheduled the object, so it can still be used here. Setting a new name
        // would emit objectNameChanged, and a count of 0 shows that this connection has been cut
        // while the one to destroyed remains.
        o->setObjectName(QStringLiteral("freed"));
        EXPECT_EQ(handled, 0) << kind;
        // Frees the object within this pass. The lambdas refer to counters local to the pass, and
        // the next kind uses number 10 again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(announced, 1) << kind;
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << kind;
    }
}

TEST_F(CommandsTest, CreateHideMakesHiddenControlsAndForms)
{
    ASSERT_EQ(Run("CREATE_HIDE\nBUTTON 1\nFORM 2\nCREATE_SHOW\nBUTTON 3\nFORM 4\nTERMINATE"), "");
    // Controls are tested with isHidden, because a child of a window that is not shown is not
    // visible even when nothing hides it. Forms are windows of their own, so isVisible answers for
    // them.
    EXPECT_TRUE(Objet<QWidget>(1)->isHidden());
    EXPECT_FALSE(Objet<QWidget>(2)->isVisible());
    EXPECT_FALSE(Objet<QWidget>(3)->isHidden());
    EXPECT_TRUE(Objet<QWidget>(4)->isVisible());
}

TEST_F(CommandsTest, ObjectsGoIntoTheCommandTargetForm)
{
    // Button 6 is created inside form 5 and goes with it, without a DELETE of its own. Its table
    // entry must be released too, or the number would point at a freed widget.
    ASSERT_EQ(Run("FORM 5\nCOMMAND_TARGET_IS 5\nBUTTON 6\nTIMER 7\nCOMMAND_TARGET_IS 0\nDELETE 5\nTERMINATE"), "");
    EXPECT_TRUE(Not_Object_Win(5));
    EXPECT_TRUE(Not_Object_Win(6));
    EXPECT_FALSE(Not_Object_Win(7)); // a timer has no parent
}

TEST_F(CommandsTest, StringItemsOfPrint)
{
    // The item is judged by its spelling alone; no variable is declared here. It must start with a
    // letter and its name, up to any parenthesis, must end in $. In LEN(A$) the $ belongs to the
    // argument, so the item is a number, and 2$, A%$ and $ fail because what stands before the $
    // is no plain name.
    struct Case { const char* item; bool chaine; } cases[] = {
        {"\"a\"", true}, {"A$", true}, {"MID$(A$,1,1)", true}, {"LEN(A$)", false}, {"A%", false},
        {"X", false}, {"2$", false}, {"AB_C$", true}, {"A%$", false}, {"$", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Est_Item_Chaine(c.item), c.chaine) << c.item;
}

TEST_F(CommandsTest, PrintErrorsLeaveBeforeAnythingIsPrinted)
{
    ASSERT_EQ(Run("DIM A$\nEND"), "");
    // The first item is valid and would print on its own, but the faulty second item is found
    // first, so nothing comes out. Adding a number to a string, as in the next statement, has its
    // own report.
    Execute("PRINT \"x\";1+;2");
    EXPECT_TRUE(editor.reports.join("").contains("(29)")) << editor.reports.join("|").toStdString();
    Execute("PRINT \"x\"+1");
    EXPECT_TRUE(editor.reports.join("").contains("(52)")) << editor.reports.join("|").toStdString();
    // Read before the next PRINT, which is legal: separators without items are accepted.
    EXPECT_EQ(Form1->Text_Y, 0);
    Execute("PRINT ,,");
    // The reports of the two failed statements are gone, so each Execute starts with an empty
    // list.
    EXPECT_EQ(editor.reports.join(""), "");
}

TEST_F(CommandsTest, InputReadsAnEditBoxAsAnExpression)
{
    ASSERT_EQ(Run("DIM A%, B$, C(3)\nEDIT 1\nCOMBO 2\nEND"), "");
    // The text is evaluated and not just converted: 2+3.5 gives 5.5, which the integer variable
    // stores as 6. The variable is named in lower case in the statement and found all the same.
    Objet<QLineEdit>(1)->setText("2+3.5");
    Execute("INPUT_SOURCE_IS 1");
    Execute("INPUT \"Value\";a%");
    EXPECT_EQ(Int("A%"), 6);
    Objet<QComboBox>(2)->setEditText("\"ab\"+\"c\"");
    Execute("INPUT_SOURCE_IS 2");
    Execute("INPUT B$");
    EXPECT_EQ(Str("B$"), "abc");
    Objet<QComboBox>(2)->setEditText("1+");
    Execute("INPUT C(2)");
    EXPECT_TRUE(editor.reports.join("").contains("(29)")) << editor.reports.join("|").toStdString();
    // An empty source assigns nothing and reports nothing, so B$ keeps the value of the previous
    // INPUT.
    Objet<QComboBox>(2)->setEditText("");
    Execute("INPUT B$");
    EXPECT_EQ(Str("B$"), "abc");
    Execute("INPUT \"bad;A%");
    EXPECT_TRUE(editor.reports.join("").contains("(48)"));
    Execute("INPUT NOPE%");
    EXPECT_TRUE(editor.reports.join("").contains("(28)"));
    Execute("INPUT_SOURCE_IS 3");
    EXPECT_TRUE(editor.reports.join("").contains("(51)"));
}

TEST_F(CommandsTest, InputFromTheKeyboardEndsWhenTheApplicationIsClosing)
{
    ASSERT_EQ(Run("DIM A%\nA% = 4\nEND"), "");
    window->show();
    // Must be armed before Execute, which does not return while INPUT waits. The timer fires from
    // the event processing inside that wait and hides the window after 50 ms. If INPUT missed
    // this, the test would hang instead of failing.
    QTimer::singleShot(50, window.get(), [this] { window->hide(); });
    Execute("INPUT A%");
    // An INPUT that is cut short leaves its variable as it was.
    EXPECT_EQ(Int("A%"), 4);
}

TEST_F(CommandsTest, BindingChecksLabelThenObjectThenKind)
{
    ASSERT_EQ(Run("LABEL L\nBUTTON 2\nEND\nL:\nRETURN"), "");
    // The first row is wrong twice, in its object and in its label, and the label is the one
    // reported. -0.2 is refused for its sign before rounding, while 2.4 rounds to button 2.
    // Unbinding an event that the kind does not have is accepted silently, unlike binding it.
    struct Case { const char* statement; const char* report; } cases[] = {
        {"ON_CLICK 9, NOWHERE", "(56) Not a legal label"},
        {"ON_CLICK -0.2, L", "(47) OBJECT number out of range"},
        {"ON_CLICK 35, L", "(51) OBJECT does not exist (Not Created)"},
        {"ON_CHANGE 0, L", "(50) Not successful command for this kind of OBJECT"},
        {"ON_TIMER 0, L", "(50) Not successful command for this kind of OBJECT"},
        {"ON_DOUBLE_CLICK 2, L", "(50) Not successful command for this kind of OBJECT"},
        {"OFF_DOUBLE_CLICK 2", ""},
        {"OFF_CHANGE 0", ""},
        {"ON_CLICK 2.4, L", ""},
        {"ON_CLICK 0, L", ""},
        {"ON_ERROR_GOTO  L", "(56) Not a legal label"},
        {"TRIGGER_KEY_DOWN 2, 65, 5", "(209) No active ON_KEY_DOWN for this object"},
        {"TRIGGER_KEY_UP 0, 65, 5", "(50) Not successful command for this kind of OBJECT"},
        {"TRIGGER_KEY_DOWN 2, 1+, 5", "(29)"},
    };
    for (const Case& c : cases) {
        Execute(c.statement);
        const QString r = editor.reports.join("|");
        // An empty expected report needs its own comparison, since any string ends with the empty
        // string and the first test would always pass.
        if (*c.report)
            EXPECT_TRUE(r.endsWith(c.report) || r.contains(c.report)) << c.statement << ": " << r.toStdString();
        else
            EXPECT_EQ(r, "") << c.statement;
    }
    // Labels are stored as line indices counted from 0: LABEL is 0, BUTTON 1, END 2 and L: 3. The
    // failed rows have not disturbed the two bindings.
    EXPECT_EQ(Table_Obj_Windows[2].Win_Clk, 3);
    EXPECT_EQ(Table_Obj_Windows[0].Win_Clk, 3);
}

TEST_F(CommandsTest, TriggerKeyDownRunsTheLabelWithKeyAndModifier)
{
    ASSERT_EQ(Run("DIM K%, S%\nLABEL L\nEDIT 3\nON_KEY_DOWN 3, L\nTRIGGER_KEY_DOWN 3, 65, 5\n"
                  "TRIGGER_KEY_DOWN 3, 66, 9\nTERMINATE\nL:\nK% = K% * 1000 + KEY_DOWN_CODE\n"
                  "S% = S% * 10 + KEY_DOWN_SPECIAL\nRETURN"),
              "");
    // The handler packs both calls into one number: 0 * 1000 + 65 is 65, then 65 * 1000 + 66 is
    // 65066. The modifier code 5 comes back as 5, but 9 is outside 0 to 6 and reads as 0, so S%
    // ends as 5 * 10 + 0.
    EXPECT_EQ(Int("K%"), 65066);
    EXPECT_EQ(Int("S%"), 50);
    EXPECT_EQ(Gestionnaires_Attaches(Objet<QWidget>(3)) & gKdown, uint32_t(gKdown));
}

TEST_F(CommandsTest, AComboBoxChangesOnceForAChoiceOrAKeyAndNotForPrintedItems)
{
    // Each handler appends a digit to N%, 1 for a change and 2 for a click, so its value shows how
    // many events ran and in which order.
    ASSERT_EQ(Run("DIM N%, C%\nLABEL L, K\nCOMBO 1\nON_CHANGE 1, L\nON_CLICK 1, K\nPRINT_TARGET_IS 1\n"
                  "PRINT \"a\"\nPRINT \"b\"\nEND\nL:\nN% = N% * 10 + 1\nRETURN\nK:\nN% = N% * 10 + 2\nRETURN"),
              "");
    auto* c = Objet<QComboBox>(1);
    EXPECT_EQ(c->count(), 2);
    // QComboBox selects the first item added to an empty box by itself. The box must undo that,
    // and without a change event, so that printed items leave the edit part empty.
    EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(c->currentText(), "");
    EXPECT_EQ(Int("N%"), 0);
    // The user chooses the second item: its click, then one change.
    c->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit c->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Int("N%"), 21);
    // The user types one character into the edit part, then Enter.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(c->lineEdit(), &a);
    // With its default insert policy an editable QComboBox adds the typed text as a new item on
    // Enter. The count of 2 below shows that this is switched off, and the single extra digit in
    // N% that Enter is no second change.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(c->lineEdit(), &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(Int("N%"), 211);
    EXPECT_EQ(c->currentText(), "bx");
    EXPECT_EQ(c->count(), 2); // Enter added nothing
}

TEST_F(CommandsTest, ADeletedObjectIsFreedByTheNextCreationUnlessItsEventIsRunning)
{
    ASSERT_EQ(Run("LABEL L\nBUTTON 1\nON_CLICK 1, L\nEND\nL:\nDELETE 1\nBUTTON 2\nRETURN"), "");
    // The click's handler deletes the clicked button and creates another
    // one while the button's own click is being delivered: the button lives
    // on until control is back in the event loop.
    QPointer<QPushButton> clique = Objet<QPushButton>(1);
    ASSERT_TRUE(clique);
    const QPointF centre(clique->width() / 2.0, clique->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, clique->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, clique->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(clique, &press);
    // The handler runs to its end inside this call. Freeing the button when BUTTON 2 is created
    // would leave Qt's own release code working on a destroyed widget.
    QCoreApplication::sendEvent(clique, &release);
    EXPECT_TRUE(Not_Object_Win(1));
    EXPECT_FALSE(Not_Object_Win(2));
    EXPECT_TRUE(clique);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(clique);
    // Deleted by a statement of the program itself: freed when the next
    // object is created.
    QPointer<QPushButton> b = Objet<QPushButton>(2);
    Execute("DELETE 2");
    EXPECT_TRUE(b);
    // No events are processed between the two checks, so it is the creation of the edit box that
    // frees button 2.
    Execute("EDIT 3");
    EXPECT_FALSE(b);
}

TEST_F(CommandsTest, AListBoxHasOneItemHeightSoThatLongListsStayFast)
{
    ASSERT_EQ(Run("LIST 1\nEND"), "");
    // With this property the view measures one item and uses that height for all, instead of
    // asking for the size of each.
    EXPECT_TRUE(Objet<QListWidget>(1)->uniformItemSizes());
}
