// The bridge from Qt's events to the handlers of ClasseEvents.
#include "core/EventsQt.h"

#include "core/ObjetsWindowsClasses.h"

#include "platform/Application.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

// Appelle raises this on entry and lowers it on exit, so nested deliveries add up: a handler
// during which Qt delivers a second event to a bridge brings it to 2.
int32_t livraisons = 0;

// Buttons other than right and middle, a side button for instance, are reported as mbLeft. Click
// detection does not go through this mapping; it compares the Qt button itself.
TMouseButton Bouton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

// A mouse position in the client coordinates of the widget that received
// it: a form's client area lies below its menu bar.
QPoint Point_Client(QObject* cible, const QMouseEvent* m)
{
    QPoint p = m->position().toPoint();
    // With an offset of 20, a y of 50 is reported as 30. A point above the client area gets a
    // negative y.
    p.ry() -= Decalage_Client(qobject_cast<QWidget*>(cible));
    return p;
}

// One bridge serves one Qt object. It is a child of that object, so it is destroyed with it and
// Pont can find it again. Events come in through eventFilter or a connected signal, masque decides
// whether a handler wants them, and Appelle makes the call. A true result from the filter stops
// Qt's own delivery; false lets it go on.
class TPontEvenements final : public QObject {
public:
    // The sender is fixed here for the life of the bridge and is held as a plain pointer, so it
    // must live as long as the bridge does.
    TPontEvenements(QObject* objet, QObject* expediteur)
        : QObject(objet), objet(objet), expediteur(expediteur ? expediteur : objet)
    {
        setObjectName(QStringLiteral("tolvaneEventBridge"));
        objet->installEventFilter(this);
        // Qt delivers the mouse events of a scroll area to its viewport, so the filter has to sit
        // on both. For other objects vue stays null.
        if (auto* zone = qobject_cast<QAbstractScrollArea*>(objet)) {
            vue = zone->viewport();
            vue->installEventFilter(this);
        }
    }

    // Only bits not yet in masque are connected, since connecting a signal twice would run its
    // handler twice. With masque at gClik (1) and g at gClik | gChng (5), nouveaux is 4 and only
    // the change signal is connected.
    void Ajoute(uint32_t g)
    {
        const uint32_t nouveaux = g & ~masque;
        masque |= g;
        if (nouveaux & gMmove) {
            // Without tracking, Qt sends a widget mouse moves only while a button is held.
            if (auto* w = qobject_cast<QWidget*>(objet))
                w->setMouseTracking(true);
            if (vue)
                vue->setMouseTracking(true);
        }
        if (nouveaux & gClik)
            ConnecteClic();
        if (nouveaux & gChng)
            ConnecteChangement();
        if (nouveaux & gTim)
            if (auto* t = qobject_cast<QTimer*>(objet))
                connect(t, &QTimer::timeout, this, [this] { Appelle([&](TClasseEvents& c) { c.Tim(expediteur); }); });
    }

    uint32_t Masque() const { return masque; }

protected:
    bool eventFilter(QObject* cible, QEvent* ev) override
    {
        // Events are taken from the object and its viewport only. The cases below that also
        // require cible == objet keep the viewport's own key, show or resize events from being
        // reported a second time.
        if (cible != objet && cible != vue)
            return false;
        switch (ev->type()) {
        // SourisEnfoncee and DoubleClic receive only the event, so the receiver, object or
        // viewport, is passed to them through m_cible. The release gets it as a parameter.
        case QEvent::MouseButtonPress: m_cible = cible; return SourisEnfoncee(static_cast<QMouseEvent*>(ev));
        case QEvent::MouseButtonRelease: return SourisRelachee(cible, static_cast<QMouseEvent*>(ev));
        case QEvent::MouseButtonDblClick: m_cible = cible; return DoubleClic(static_cast<QMouseEvent*>(ev));
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(ev);
            if (masque & gMmove) {
                const QPoint p = Point_Client(cible, m);
                const TShiftState s = Etat_Shift(m->modifiers(), m->buttons());
                Appelle([&](TClasseEvents& c) { c.Mmove(expediteur, s, p.x(), p.y()); });
            }
            return Livre(cible, ev);
        }
        case QEvent::KeyPress: return cible == objet && ToucheEnfoncee(static_cast<QKeyEvent*>(ev));
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(ev);
            // A held key can produce repeated releases; dropping those reports one Kup, when the
            // key really goes up. Repeated presses are not dropped, so Kdown and Kpress repeat.
            if ((masque & gKup) && !k->isAutoRepeat() && cible == objet) {
                uint16_t code = Code_Touche_Virtuelle(k);
                const TShiftState s = Etat_Shift(k->modifiers(), Qt::NoButton);
                Appelle([&](TClasseEvents& c) { c.Kup(expediteur, code, s); });
            }
            return false;
        }
        case QEvent::Close: {
            if (!(masque & gClos) || cible != objet || FermeeAvecApplication())
                return false;
            // The close goes ahead unless the handler sets caNone. In that case the event is
            // ignored, which tells Qt that the window stays open, and true keeps the widget from
            // handling it.
            TCloseAction action = TCloseAction::caHide;
            Appelle([&](TClasseEvents& c) { c.Clos(expediteur, action); });
            if (action == TCloseAction::caNone) {
                ev->ignore();
                return true;
            }
            return false;
        }
        case QEvent::WindowActivate:
            if ((masque & gActiv) && cible == objet)
                Appelle([&](TClasseEvents& c) { c.Activ(expediteur); });
            return false;
        case QEvent::Show:
            if ((masque & gShow) && cible == objet)
                Appelle([&](TClasseEvents& c) { c.Show(expediteur); });
            return false;
        case QEvent::Resize:
            if ((masque & gRsize) && cible == objet)
                Appelle([&](TClasseEvents& c) { c.Rsize(expediteur); });
            return false;
        default:
            return false;
        }
    }

private:
    // Every handler call of the bridge passes through here. The count is lowered by a destructor,
    // so it also drops when an exception leaves the call. ClasseEvents is read at the moment of
    // the call and not stored, because the reset replaces the instance.
    template <class F> void Appelle(F&& f)
    {
        struct Compte {
            Compte() { ++livraisons; }
            ~Compte() { --livraisons; }
        } compte;
        plat::Guarded([&] {
            if (ClasseEvents)
                f(*ClasseEvents);
        });
    }

    // Buttons and combo boxes report their clicks through their own signal
    // (also for the keyboard), as menu items do; other widgets through press
    // and release.
    bool ClicParSignal() const
    {
        // A menu item need not be named here: a QAction is no widget and gets no mouse release, so
        // its click can only come from its signal.
        return qobject_cast<QAbstractButton*>(objet) || qobject_cast<QComboBox*>(objet);
    }

    // For an object of none of these types nothing is connected; its clicks come from
    // SourisRelachee.
    void ConnecteClic()
    {
        if (auto* b = qobject_cast<QAbstractButton*>(objet))
            connect(b, &QAbstractButton::clicked, this, [this] { Clic(); });
        else if (auto* c = qobject_cast<QComboBox*>(objet))
            connect(c, &QComboBox::activated, this, [this] { Clic(); });
        else if (auto* a = qobject_cast<QAction*>(objet))
            connect(a, &QAction::triggered, this, [this] { Clic(); });
    }

    void ConnecteChangement()
    {
        // The textChanged and valueChanged signals used below also fire when the program sets the
        // text or value, not only when the user does. Passing this as context ends the connections
        // when the bridge is destroyed.
        auto changement = [this] { Appelle([&](TClasseEvents& c) { c.Chng(expediteur); }); };
        if (auto* e = qobject_cast<QLineEdit*>(objet))
            connect(e, &QLineEdit::textChanged, this, changement);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(objet))
            connect(p, &QPlainTextEdit::textChanged, this, changement);
        else if (auto* t = qobject_cast<QTextEdit*>(objet))
            connect(t, &QTextEdit::textChanged, this, changement);
        else if (auto* c = qobject_cast<QComboBox*>(objet)) {
            // A combo box changes when its user chooses an item (after the
            // click of that choice) or types into its edit part: once for
            // each. Items added and texts set by the program raise nothing.
            connect(c, &QComboBox::activated, this, changement);
            // Only an editable combo box has a line edit, so this test is made once, when gChng is
            // first attached. The textEdited signal stays silent on setText.
            if (QLineEdit* l = c->lineEdit())
                connect(l, &QLineEdit::textEdited, this, changement);
        } else if (auto* s = qobject_cast<QAbstractSlider*>(objet))
            connect(s, &QAbstractSlider::valueChanged, this, changement);
        else if (auto* sp = qobject_cast<QSpinBox*>(objet))
            connect(sp, &QSpinBox::valueChanged, this, changement);
    }

    // A form owned by another window that closes because the application
    // ends (the platform closes the windows of a closed main form) raises
    // no close event.
    bool FermeeAvecApplication() const
    {
        // A form without a parent widget never matches, so its close is still reported while the
        // application is ending.
        auto* w = qobject_cast<QWidget*>(objet);
        return w && w->parentWidget() && plat::TerminateRequested();
    }

    void Clic()
    {
        if (masque & gClik)
            Appelle([&](TClasseEvents& c) { c.Clik(expediteur); });
    }

    bool SourisEnfoncee(QMouseEvent* m)
    {
        // Recorded even when gMdown is not attached, because the release needs it to recognise a
        // click. It is set before Mdown runs, so it already holds if the handler lets further
        // events in.
        if (m->button() == Qt::LeftButton)
            enfonce = true;
        if (masque & gMdown) {
            const QPoint p = Point_Client(m_cible, m);
            const TShiftState s = Etat_Shift(m->modifiers(), m->buttons());
            Appelle([&](TClasseEvents& c) { c.Mdown(expediteur, Bouton(m->button()), s, p.x(), p.y()); });
        }
        return Livre(m_cible, m);
    }

    bool SourisRelachee(QObject* cible, QMouseEvent* m)
    {
        const QPoint p = Point_Client(cible, m);
        // On a release, Qt's buttons() no longer contains the released button: letting go of the
        // left button alone gives a state without ssLeft. The handler learns the button from b.
        const TShiftState s = Etat_Shift(m->modifiers(), m->buttons());
        const TMouseButton b = Bouton(m->button());
        const bool gauche = m->button() == Qt::LeftButton;
        // A click needs a left press seen earlier and a release inside the widget. Pressing,
        // dragging out and letting go gives Mup without Clik.
        const bool clic = gauche && enfonce && Dedans(cible, p);
        if (gauche)
            enfonce = false;
        // A click handler can delete the object, and the bridge goes with it as its child. That is
        // why garde is tested before masque is read below.
        QPointer<QObject> garde(objet);
        bool consomme = false;
        // The widget's click signal fires inside this delivery, so Clic has run before Mup is
        // called. The result is kept in consomme because the event must not be delivered again at
        // the end.
        if (ClicParSignal()) {
            // The widget's own release emits its click first: click, then up.
            consomme = Livre(cible, m, true);
        } else if (clic && (masque & gClik)) {
            Clic();
        }
        if (garde && (masque & gMup))
            Appelle([&](TClasseEvents& c) { c.Mup(expediteur, b, s, p.x(), p.y()); });
        // True stops Qt from passing the event on to an object that is gone.
        if (!garde)
            return true;
        return ClicParSignal() ? consomme : Livre(cible, m);
    }

    // Qt sends this event in place of the second press. A plain widget with all mouse handlers
    // attached therefore reports Mdown, Clik, Mup, Dbcl, Mdown with ssDouble, and Mup.
    bool DoubleClic(QMouseEvent* m)
    {
        if (masque & gDbcl)
            Appelle([&](TClasseEvents& c) { c.Dbcl(expediteur); });
        // The press of a double click makes no click of its own on release
        // (buttons, which click twice, emit their clicks themselves).
        if (m->button() == Qt::LeftButton && ClicParSignal())
            enfonce = true;
        if (masque & gMdown) {
            const QPoint p = Point_Client(m_cible, m);
            const TShiftState s = Etat_Shift(m->modifiers(), m->buttons()) | ssDouble;
            Appelle([&](TClasseEvents& c) { c.Mdown(expediteur, Bouton(m->button()), s, p.x(), p.y()); });
        }
        return Livre(m_cible, m);
    }

    // Hands a mouse event to the widget itself and keeps it from going on to
    // the parent, as a control of the original platform keeps its mouse
    // events. Events of a scroll area's viewport and of a window pass on as
    // usual (the first have filters of their own, the second no parent).
    bool Livre(QObject* cible, QEvent* ev, bool toujours = false)
    {
        // False means that Qt delivers the event itself. The argument toujours lifts the exception
        // for windows, but a viewport's event is still left to Qt.
        auto* w = qobject_cast<QWidget*>(objet);
        if (!toujours && (cible == vue || !w || w->isWindow()))
            return false;
        if (cible == vue)
            return false;
        // A mouse event that arrives while the widget is still handling an earlier one goes
        // through Qt's normal delivery.
        if (dansLivraison)
            return false;
        dansLivraison = true;
        // Calling event() directly goes past the event filters, so this filter does not see the
        // same event again.
        cible->event(ev);
        dansLivraison = false;
        // The widget may have ignored the event, and Qt passes an ignored mouse event on to the
        // parent even when a filter returned true.
        ev->accept();
        return true;
    }

    // Kdown comes before Kpress, and Kpress needs a key that yields text. The A key gives Kdown
    // with 65 and then Kpress with its character; the left arrow gives only Kdown with 37. The
    // result is false, so the widget still gets the key.
    bool ToucheEnfoncee(QKeyEvent* k)
    {
        if (masque & gKdown) {
            uint16_t code = Code_Touche_Virtuelle(k);
            const TShiftState s = Etat_Shift(k->modifiers(), Qt::NoButton);
            Appelle([&](TClasseEvents& c) { c.Kdown(expediteur, code, s); });
        }
        if ((masque & gKpress) && !k->text().isEmpty()) {
            QChar ch = k->text().at(0);
            Appelle([&](TClasseEvents& c) { c.Kpress(expediteur, ch); });
        }
        return false;
    }

    static bool Dedans(QObject* cible, const QPoint& p)
    {
        // For a widget 100 pixels wide, x from 0 to 99 counts as inside. A target that is no
        // widget has no bounds to test and always passes.
        auto* w = qobject_cast<QWidget*>(cible);
        return !w || w->rect().contains(p);
    }

    QObject* objet;
    QObject* expediteur;
    QWidget* vue = nullptr;
    // Bits are only ever added, so a handler once attached stays attached for the life of the
    // bridge.
    uint32_t masque = 0;
    bool enfonce = false;
    bool dansLivraison = false;
    QObject* m_cible = nullptr;
};

// Searches the direct children, where the bridge's constructor placed it. The class has no
// Q_OBJECT macro, so dynamic_cast identifies it instead of qobject_cast.
TPontEvenements* Pont(const QObject* objet)
{
    if (!objet)
        return nullptr;
    for (QObject* c : objet->children())
        if (auto* p = dynamic_cast<TPontEvenements*>(c))
            return p;
    return nullptr;
}

struct Correspondance {
    int qt;
    uint16_t vk;
};

// Qt keys whose virtual-key code differs from their Qt code.
const Correspondance kTouches[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Select, 41}, {Qt::Key_Print, 42}, {Qt::Key_Execute, 43},
    {Qt::Key_SysReq, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46}, {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91}, {Qt::Key_Menu, 93}, {Qt::Key_Sleep, 95},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Plus, 187}, {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188}, {Qt::Key_Less, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Keys of the numeric keypad.
const Correspondance kPave[] = {
    {Qt::Key_0, 96}, {Qt::Key_1, 97}, {Qt::Key_2, 98}, {Qt::Key_3, 99}, {Qt::Key_4, 100},
    {Qt::Key_5, 101}, {Qt::Key_6, 102}, {Qt::Key_7, 103}, {Qt::Key_8, 104}, {Qt::Key_9, 105},
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

} // namespace

// A second call for the same object reuses its bridge and only adds handlers; the sender given in
// the first call stays in force. The new bridge needs no delete here, as the object owns it.
void Attache_Gestionnaires(QObject* objet, uint32_t gestionnaires, QObject* expediteur)
{
    if (!objet)
        return;
    TPontEvenements* p = Pont(objet);
    if (!p)
        p = new TPontEvenements(objet, expediteur);
    p->Ajoute(gestionnaires);
}

uint32_t Gestionnaires_Attaches(const QObject* objet)
{
    const TPontEvenements* p = Pont(objet);
    return p ? p->Masque() : 0;
}

uint16_t Code_Touche_Virtuelle(int k, Qt::KeyboardModifiers modifiers)
{
    // The keypad comes first because Qt gives its digits the same key codes as the main row: 1 on
    // the keypad must yield 97, not 49. A keypad key missing from kPave, such as End with NumLock
    // off, falls through to the tests below.
    if (modifiers & Qt::KeypadModifier)
        for (const Correspondance& c : kPave)
            if (c.qt == k)
                return c.vk;
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return uint16_t(k);
    // F1 gives 112, F5 gives 116 and F24 gives 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return uint16_t(112 + (k - Qt::Key_F1));
    // This must precede the Latin-1 test, which would otherwise return the semicolon's own code,
    // 59, instead of 186.
    for (const Correspondance& c : kTouches)
        if (c.qt == k)
            return c.vk;
    // Digits typed with Shift on layouts that shift them, and other keys
    // with a printable Latin-1 code, keep that code.
    if (k >= 0x20 && k <= 0xFF)
        return uint16_t(k);
    return 0;
}

uint16_t Code_Touche_Virtuelle(const QKeyEvent* e)
{
    return e ? Code_Touche_Virtuelle(e->key(), e->modifiers()) : 0;
}

// The flags add up: Shift with the left button held gives 1 + 8 = 9. ssDouble is never set here;
// DoubleClic adds it.
TShiftState Etat_Shift(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

int32_t Livraisons_En_Cours() { return livraisons; }
