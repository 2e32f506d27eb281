// Layout commands: LEFT, TOP, WIDTH, HEIGHT, FULL_SPACE, MIN, MAX,
// POSITION, HORIZONTAL, VERTICAL, PARENT, TO_BACKGROUND, TO_FOREGROUND.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/Kinds.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Menus.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

#include <algorithm>

namespace {

// The filler is a child object found again by this name, so a control needs no flag of its own to
// tell that it fills its parent.
constexpr const char* kRemplissage = "tolvaneFullSpace";

// The object number in Param1 and the number in Param2: the object
// evaluated (46) and in range (47), the value evaluated (29), the object
// registered (51).
bool Objet_Et_Valeur(int32_t& n, int32_t& valeur)
{
    // The checks stop at the first failure, and registration comes last: a bad number in Param2 is
    // reported before an unregistered object. n and valeur may be used only when the result is
    // true.
    TForm1& f = *Form1;
    long double v = 0;
    return Arg_Objet_Dans_Limites(f.Param1, v) && Arg_Entier(f.Param2, ERR_ARITHMETIQUE, valeur) &&
           Objet_Enregistre(v, n);
}

// Indexes the table directly, so n must have been checked by the caller. PARENT also reads row 0
// this way when it names the main form.
int32_t Genre(int32_t n) { return Table_Obj_Windows[size_t(n)].Win_Typ; }

bool Refuse()
{
    Erreur_Execution(ERR_SORTE_OBJET);
    return false;
}

// The client area of a parent widget: inside a frame, below a group box's
// title.
QRect Zone_Client(QWidget* parent)
{
    // The style is asked for the contents rectangle because the height of the title depends on
    // style and font. An invalid answer falls through to the general case.
    if (auto* g = qobject_cast<QGroupBox*>(parent)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g);
        if (r.isValid())
            return r;
    }
    // Only the top edge moves. With an offset of 20, contents of 200 x 100 at (0, 0) become 200 x
    // 80 at (0, 20).
    return parent->contentsRect().adjusted(0, Decalage_Client(parent), 0, 0);
}

// FULL_SPACE: the object follows its parent's client size until LEFT, TOP,
// WIDTH or HEIGHT releases it; moved into another parent it follows that.
class TRemplissage final : public QObject {
public:
    // Being a child of the widget it sizes, the filler is freed with it. Its existence is the only
    // record that the widget is filling.
    explicit TRemplissage(QWidget* objet) : QObject(objet), objet(objet)
    {
        setObjectName(QLatin1String(kRemplissage));
        objet->installEventFilter(this);
        Suit(objet->parentWidget());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // ParentChange arrives at the object once its parent has changed, so parentWidget() is
        // already the new one. LayoutRequest matters as well as Resize: a menu bar posts it when
        // its height changes while the form's size does not. False lets the event continue to its
        // receiver.
        if (o == objet && e->type() == QEvent::ParentChange)
            Suit(objet->parentWidget());
        else if (o == parent_ && o != objet && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
            Ajuste();
        return false;
    }

private:
    void Suit(QWidget* p)
    {
        // The filter is taken off the old parent first, so the filler is no longer called for a
        // widget it has left.
        if (parent_)
            parent_->removeEventFilter(this);
        parent_ = p;
        if (parent_)
            parent_->installEventFilter(this);
        Ajuste();
    }
    void Ajuste()
    {
        if (parent_)
            objet->setGeometry(Zone_Client(parent_));
    }
    QWidget* objet;
    QWidget* parent_ = nullptr;
};

void Libere_Remplissage(QWidget* w)
{
    // Only direct children are searched, or releasing a container could delete the filler of a
    // control inside it. Deletion is immediate, so no later parent event can undo the geometry the
    // caller sets next.
    if (auto* r = w->findChild<QObject*>(QLatin1String(kRemplissage), Qt::FindDirectChildrenOnly))
        delete r;
}

// A form's frame adds to its client size: Width and Height are the
// frame's.
QSize Bordure(QWidget* w)
{
    if (!w->isWindow())
        return QSize(0, 0);
    // A client width of 300 in a frame 316 wide gives 16. The lower bound of 0 keeps a frame
    // smaller than the client from enlarging the size.
    const QRect cadre = w->frameGeometry();
    return QSize(std::max(0, cadre.width() - w->width()), std::max(0, cadre.height() - w->height()));
}

// Sizes beyond what a widget can take are cut to it; a negative one is 0.
int32_t Taille_Valide(int32_t v) { return std::clamp<int32_t>(v, 0, QWIDGETSIZE_MAX); }

enum class TCote : uint8_t { Gauche, Haut, Largeur, Hauteur };

void Pose_Geometrie(QWidget* w, TCote c, int32_t v)
{
    // Must come first: a filler left in place would overwrite the new value at the parent's next
    // resize.
    Libere_Remplissage(w);
    // move() places a window by its frame corner, so the coordinate that stays is read from the
    // frame too. Using pos() of the client area would make the form creep at each call.
    const QPoint pos = w->isWindow() ? w->frameGeometry().topLeft() : w->pos();
    switch (c) {
    case TCote::Gauche: w->move(v, pos.y()); break;
    // TOP 10 in a parent whose offset is 20 puts a control at y = 30. A window is placed on the
    // screen and gets no offset.
    case TCote::Haut: w->move(pos.x(), w->isWindow() ? v : v + Decalage_Client(w->parentWidget())); break;
    // resize() sets the client size, so the frame is taken off: WIDTH 400 with a 16 pixel frame
    // resizes to 384. A width below the frame's gives 0.
    case TCote::Largeur: w->resize(std::max(0, Taille_Valide(v) - Bordure(w).width()), w->height()); break;
    case TCote::Hauteur: w->resize(w->width(), std::max(0, Taille_Valide(v) - Bordure(w).height())); break;
    }
}

void Geometrie(TCote c)
{
    int32_t n = 0, v = 0;
    if (!Objet_Et_Valeur(n, v))
        return;
    // The main form has no kind to look up and goes straight to its widget.
    if (n != 0) {
        const uint32_t traits = Traits_Du_Genre(Genre(n));
        if (traits & (tSansFenetre | tMenu | tPage)) {
            Refuse();
            return;
        }
        const TAdaptateur& a = Adaptateur_Du_Genre(Genre(n));
        const bool taille = c == TCote::Largeur || c == TCote::Hauteur;
        // A kind with its own size rule is asked first. Its filler is released here because
        // Pose_Geometrie is not reached when the adapter accepts; when it returns false the
        // ordinary resize below applies.
        if (taille && a.dimension) {
            if (QWidget* w = Controle_Objet(n))
                Libere_Remplissage(w);
            if (a.dimension(n, c == TCote::Largeur, Taille_Valide(v)))
                return;
        }
    }
    if (QWidget* w = Controle_Objet(n))
        Pose_Geometrie(w, c, v);
}

void Cmd_LEFT() { Geometrie(TCote::Gauche); }
void Cmd_TOP() { Geometrie(TCote::Haut); }
void Cmd_WIDTH() { Geometrie(TCote::Largeur); }
void Cmd_HEIGHT() { Geometrie(TCote::Hauteur); }

void Cmd_FULL_SPACE()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    // No filler is made here: the size is set once and does not follow later changes of the
    // screen.
    if (n == 0) {
        // The main form fills the screen's work area.
        if (QScreen* ecran = QGuiApplication::primaryScreen())
            Form1->Window->setGeometry(ecran->availableGeometry());
        return;
    }
    const uint32_t traits = Traits_Du_Genre(Genre(n));
    if (traits & (tSansFenetre | tMenu)) {
        Refuse();
        return;
    }
    // Pages and fixed-size kinds accept the command without effect and without an error, unlike
    // the kinds refused above.
    if (traits & (tPage | tTailleFixe))
        return;
    QWidget* w = Controle_Objet(n);
    if (!w || w->isWindow())
        return;
    // A repeated FULL_SPACE replaces the filler. With two of them, Libere_Remplissage would delete
    // one and the other would keep resizing the control.
    Libere_Remplissage(w);
    new TRemplissage(w);
}

// ---- MIN, MAX, POSITION, HORIZONTAL, VERTICAL ----

const TPlage* Plage(int32_t n)
{
    // A null result means the error has already been raised, so callers just stop.
    if (n == 0) {
        Refuse();
        return nullptr;
    }
    const TPlage* p = Adaptateur_Du_Genre(Genre(n)).plage;
    if (!p)
        Refuse();
    return p;
}

// Pose is a pointer to a member of TPlage that itself holds a function pointer. One body thus
// serves MIN, MAX and POSITION, the setter being chosen at compile time.
template <void (*TPlage::*Pose)(QObject*, int32_t)> void Valeur()
{
    int32_t n = 0, v = 0;
    if (!Objet_Et_Valeur(n, v))
        return;
    if (const TPlage* p = Plage(n))
        (p->*Pose)(Table_Obj_Windows[size_t(n)].Win_Int, v);
}

void Cmd_MIN() { Valeur<&TPlage::poseMin>(); }
void Cmd_MAX() { Valeur<&TPlage::poseMax>(); }
void Cmd_POSITION() { Valeur<&TPlage::posePosition>(); }

void Oriente(bool vertical)
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    // The main form is mapped to a null function, so it shares the refusal of kinds that have no
    // orientation.
    const auto oriente = n == 0 ? nullptr : Adaptateur_Du_Genre(Genre(n)).oriente;
    if (!oriente) {
        Refuse();
        return;
    }
    oriente(Table_Obj_Windows[size_t(n)].Win_Int, vertical);
}

void Cmd_HORIZONTAL() { Oriente(false); }
void Cmd_VERTICAL() { Oriente(true); }

// ---- PARENT ----

// The parent kinds that a child's PARENT rule accepts (0: the main form).
bool Parent_Accepte(TParente regle, int32_t kind)
{
    // Option takes every parent that Controle takes, plus kind 32. For ElementMenu, 12 is the menu
    // bar and 31 the pop-up menu. Cmd_PARENT returns before this call for Ignore and Refuse.
    switch (regle) {
    case TParente::Controle: return kind == 0 || kind == 7 || kind == 23 || kind == 29 || kind == 43;
    case TParente::Option: return Parent_Accepte(TParente::Controle, kind) || kind == 32;
    case TParente::Son: return kind == 0 || kind == 7;
    case TParente::ConteneurOnglets: return kind == 0 || kind == 7 || kind == 23 || kind == 29;
    case TParente::Onglet: return kind == 42;
    case TParente::ElementMenu: return kind == 12 || kind == 13 || kind == 31;
    case TParente::Ignore:
    case TParente::Refuse: return false;
    }
    return false;
}

// True when object p lies inside object c: through the parent links of
// the table or the widget tree.
bool Dans(int32_t p, int32_t c)
{
    // With 5 in 3 and 3 in 2, Dans(5, 2) visits 5, 3, 2 and returns true. The step limit ends the
    // walk should the links form a ring, and p = 0 skips it.
    int32_t m = p;
    for (int32_t pas = 0; m > 0 && pas <= Form1->NB_TWN; ++pas) {
        if (m == c)
            return true;
        if (m >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(m))
            break;
        m = Table_Obj_Windows[size_t(m)].Win_Per;
    }
    // The second walk finds nesting that exists among the Qt objects but not in Win_Per. A null
    // object on either side ends it with false.
    const QObject* enfant = Table_Obj_Windows[size_t(c)].Win_Int;
    for (const QObject* o = Table_Obj_Windows[size_t(p)].Win_Int; o && enfant; o = o->parent())
        if (o == enfant)
            return true;
    return false;
}

// A page out of the tab container that shows it.
void Retire_Des_Onglets(QWidget* page)
{
    // QTabWidget keeps its pages in an inner stack, so the container is the page's grandparent.
    // removeTab does not delete the page.
    QWidget* pile = page->parentWidget();
    if (auto* onglets = pile ? qobject_cast<QTabWidget*>(pile->parentWidget()) : nullptr) {
        const int i = onglets->indexOf(page);
        if (i >= 0)
            onglets->removeTab(i);
    }
}

void Cmd_PARENT()
{
    TForm1& f = *Form1;
    int32_t c = 0, p = 0;
    if (!Arg_Objet_Win(f.Param1, c))
        return;
    // The rule is settled before Param2 is evaluated, so a refused object gives the kind error
    // whatever its second parameter. A kind without an entry is treated as an ordinary control.
    const TParente regle = c == 0 ? TParente::Refuse : [&] {
        const TGenreObjet* g = Genre_Objet(Genre(c));
        return g ? g->parente : TParente::Controle;
    }();
    if (regle == TParente::Refuse) {
        Refuse();
        return;
    }
    if (!Arg_Objet_Win(f.Param2, p))
        return;
    // Tested before Ignore, so an object named as its own parent gives error 88 even for kinds on
    // which PARENT has no effect.
    if (c == p) {
        Erreur_Execution(88);
        return;
    }
    if (regle == TParente::Ignore)
        return;
    // The second test keeps the object tree free of rings: a container cannot go into something it
    // contains.
    if (!Parent_Accepte(regle, Genre(p)) || Dans(p, c)) {
        Erreur_Execution(89);
        return;
    }
    Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(c)];
    QObject* objetParent = p == 0 ? static_cast<QObject*>(Form1->Window) : Table_Obj_Windows[size_t(p)].Win_Int;
    switch (regle) {
    case TParente::ElementMenu:
        Ajoute_Element_Menu(objetParent, qobject_cast<QAction*>(e.Win_Int));
        break;
    case TParente::Onglet: {
        auto* page = qobject_cast<QWidget*>(e.Win_Int);
        auto* onglets = qobject_cast<QTabWidget*>(objetParent);
        if (!page || !onglets)
            break;
        // A page already in this container is taken out as well, so it comes back as the last tab.
        Retire_Des_Onglets(page);
        const auto* o = dynamic_cast<TOnglet*>(page);
        onglets->addTab(page, o ? o->Caption() : QString());
        break;
    }
    default: {
        QWidget* w = Controle_Objet(c);
        QWidget* dans = p == 0 ? Form1->Window : Controle_Objet(p);
        if (!w || !dans)
            break;
        // The position in client coordinates stays.
        const bool cache = w->isHidden();
        // The old offset must be read before setParent changes parentWidget(). A control at y = 50
        // under an offset of 20 has client y 30, and lands at 30 in a parent without offset.
        const QPoint pos = w->pos() - QPoint(0, Decalage_Client(w->parentWidget()));
        w->setParent(dans);
        w->move(pos + QPoint(0, Decalage_Client(dans)));
        // setParent hides the widget, so one that was showing is shown again and a hidden one
        // stays hidden.
        if (!cache)
            w->show();
        break;
    }
    }
    // Dans follows this link in later PARENT commands.
    e.Win_Per = p;
}

// ---- TO_BACKGROUND, TO_FOREGROUND ----

void Plan(bool devant)
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    if (n != 0 && Genre(n) != 7) {
        Refuse();
        return;
    }
    QWidget* w = Controle_Objet(n);
    if (!w)
        return;
    // Bringing a form forward also activates it; sending it back changes only the stacking order.
    if (devant) {
        w->raise();
        w->activateWindow();
    } else {
        w->lower();
    }
}

void Cmd_TO_BACKGROUND() { Plan(false); }
void Cmd_TO_FOREGROUND() { Plan(true); }

const HandlerRow kRows[] = {
    {4014, Cmd_LEFT},          {3006, Cmd_TOP},          {5010, Cmd_WIDTH},
    {6005, Cmd_HEIGHT},        {10017, Cmd_FULL_SPACE},  {3007, Cmd_MIN},
    {3008, Cmd_MAX},           {8010, Cmd_POSITION},     {10007, Cmd_HORIZONTAL},
    {8011, Cmd_VERTICAL},      {6010, Cmd_PARENT},       {13020, Cmd_TO_BACKGROUND},
    {13021, Cmd_TO_FOREGROUND},
};

} // namespace

TV_REGISTER_HANDLERS(Layout, kRows)
