// The table of window-object kinds and the creation template.
#include "executor/devices/MediaKinds.h"
#include "executor/devices/SerialKind.h"
#include "executor/windows/Kinds.h"
#include "executor/sprites/Scene2D.h"

#include "controls/GridView.h"
#include "controls/TAfficheur1.h"
#include "controls/TAutoLed.h"
#include "controls/MemoEdit.h"
#include "core/CadenceRepeint.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/EventsQt.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Scene3DKind.h"
#include "executor/windows/KindAdapters.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Menus.h"
#include "executor/windows/SourceEditor.h"
#include "executor/windows/OwnControls.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <utility>

namespace {

// Click and double click are left out of this group because some kinds take one without the other:
// BUTTON adds gClik alone, while EDIT adds both through kClicSouris.
constexpr uint32_t kSouris = gMmove | gMdown | gMup;

// The factory for kinds that need no set-up beyond their constructor. An instance such as
// Widget<QLineEdit> has the signature that the table's factory field expects, and the widget is
// freed with its owner.
template <class W> QObject* Widget(QWidget* owner) { return new W(owner); }

// A push button fills its background, so that the platform paints only the
// topmost of buttons that cover each other (buttons made at one place pile
// up there) instead of all of them at every repaint.
QObject* Fabrique_Bouton(QWidget* owner)
{
    auto* b = new QPushButton(owner);
    b->setAutoFillBackground(true);
    return b;
}

QObject* Fabrique_Combo(QWidget* owner)
{
    auto* c = new QComboBox(owner);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert); // Enter does not add the typed text as an item
    return c;
}

// Check boxes and radio buttons take a click anywhere on the control, also
// where their (possibly empty) caption leaves blank space.
template <class B> class TBoutonEntier final : public B {
public:
    using B::B;

protected:
    // Qt's own test for check boxes and radio buttons covers the indicator and the caption, so a
    // click on the blank rest would be lost. The "this->" is required because rect() comes from a
    // base that depends on the template parameter.
    bool hitButton(const QPoint& p) const override { return this->rect().contains(p); }
};

QObject* Fabrique_Alpha(QWidget* owner)
{
    auto* l = new QLabel(owner);
    l->setAutoFillBackground(true);   // paints its own background
    return l;
}

QObject* Fabrique_Liste(QWidget* owner)
{
    auto* l = new QListWidget(owner);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true); // one item height, as a list box has: long lists stay fast
    return l;
}

QObject* Fabrique_Forme(QWidget* owner)
{
    // Made without a parent, then given one together with Qt::Window: setParent without that flag
    // would turn the form into a child embedded in the owner. With a null owner it stays a
    // parentless window.
    auto* f = new TFormWindow;
    // Owned by the target (freed with it) but a window of its own.
    if (owner)
        f->setParent(owner, Qt::Window);
    return f;
}

QObject* Fabrique_Picture(QWidget* owner)
{
    auto* p = new TPicture(owner);
    return p;
}

QObject* Fabrique_Timer(QWidget*)
{
    // Always owned by the main form, whatever the command target.
    QObject* proprietaire = Form1 && Form1->Window ? static_cast<QObject*>(Form1->Window)
                                                   : static_cast<QObject*>(QCoreApplication::instance());
    // The application object is the fallback while there is no main form window. The function's
    // parameter is unused: the TIMER row has the rule Aucun, so the creation routine passes null.
    return new TMinuterie(proprietaire);
}

QObject* Fabrique_Liste_Chaines(QWidget*) { return new TStringListObjet; }

QObject* Fabrique_Bitmap(QWidget*)
{
    auto* b = new TBitmapObjet;
    // A 0 x 0 QImage is a null image: it has no pixels to read or draw until it is replaced by one
    // that has a size.
    b->Bitmap = QImage(0, 0, QImage::Format_RGB888);
    return b;
}

QObject* Fabrique_TrackBar(QWidget* owner)
{
    auto* s = new QSlider(Qt::Horizontal, owner);
    // With a tick interval of 1, the range 0 to 10 gives 11 ticks. The page step of 1 makes a
    // paging move as small as a single step, where Qt's default would cross the whole range.
    s->setRange(0, 10);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setPageStep(1);
    return s;
}

QObject* Fabrique_ScrollBar(QWidget* owner)
{
    auto* s = new QScrollBar(Qt::Horizontal, owner);
    // Qt sizes the handle from the page step, pageStep / (max - min + pageStep), here 1 / 101, so
    // the style's minimum handle size is what shows. A larger page step would lengthen the handle
    // as well as the jump.
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(1);
    return s;
}

QObject* Fabrique_ProgressBar(QWidget* owner)
{
    auto* p = new QProgressBar(owner);
    p->setRange(0, 100);
    // A new QProgressBar holds a value below its minimum, meaning that no progress was set yet.
    // Setting 0 puts it inside its range from the start.
    p->setValue(0);
    p->setTextVisible(false);
    return p;
}

QObject* Fabrique_GroupBox(QWidget* owner)
{
    auto* g = new QGroupBox(owner);
    g->setAutoFillBackground(true); // its own background, not its parent's
    return g;
}

QObject* Fabrique_GroupeOptions(QWidget* owner)
{
    auto* g = new TGroupeOptions(owner);
    g->setAutoFillBackground(true);
    return g;
}

QObject* Fabrique_Barre(QWidget* owner) { return new TBarreMenus(owner); }
QObject* Fabrique_Element(QWidget* owner) { return new TElementMenu(owner); }
QObject* Fabrique_Pop(QWidget* owner) { return new QMenu(owner); }
// The kind is a template argument because a factory receives nothing but the owner. The four
// dialog kinds thus share one class and differ by the Kind it stores.
template <int K> QObject* Fabrique_Dialogue(QWidget* owner) { return new TDialogueFichier(owner, K); }

// A new picture button holds an empty 25 x 25 glyph.
void Apres_Bouton_Image(QObject* objet, int32_t)
{
    // Runs as the row's after-registration step. The fill is needed because a sized QImage starts
    // with undefined pixels; with one colour throughout, the bottom-left colour that counts as
    // transparent is the colour of the whole glyph.
    if (auto* b = dynamic_cast<TBoutonImage*>(objet)) {
        QImage glyphe(25, 25, QImage::Format_RGB32);
        glyphe.fill(Qt::black);
        b->SetGlyph(glyphe);
    }
}

// The same five flags that Attache_Gestionnaires_Du_Genre treats as coming from the mouse.
constexpr uint32_t kClicSouris = gClik | gDbcl | kSouris;
using P = TRegleParent;
using V = TVisibilite;
using R = TParente;

// Kind numbers and codes must both be unique, since the lookups return the first match. The order
// of rows is free (27 stands before 26) and numbers may be missing: 30, 44 and 45 have no row.
// Trailing fields left out take the defaults of TGenreObjet: no checks, no hooks, no traits,
// TParente::Controle and no adapter. A new row also gets its command handler, because kRows is
// built from this table.
constexpr TGenreObjet kGenres[] = {
    // kind, code, keyword, width, height, parent rule, handlers attached at creation,
    // messages processed, visibility rule, factory,
    // then (optional) precondition, after registration, traits, PARENT rule, adapters
    {1, 7004, "SCENE3D", 200, 200, P::Parent, kClicSouris, true, V::Controle, Fabrique_Scene3D,
     nullptr, Apres_Scene3D},
    {2, 6004, "BUTTON", 75, 25, P::Parent, gClik | kSouris, true, V::Controle, Fabrique_Bouton},
    {3, 4012, "EDIT", 121, 21, P::Parent, kClicSouris, true, V::Controle, Widget<QLineEdit>,
     nullptr, nullptr, tTexte},
    {4, 4013, "MEMO", 185, 89, P::Parent, kClicSouris, true, V::Controle, Widget<TMemoEdit>,
     nullptr, nullptr, tTexte},
    {5, 5008, "COMBO", 145, 21, P::Parent, gClik | gDbcl, true, V::Controle, Fabrique_Combo,
     nullptr, nullptr, tTexte},
    {6, 5009, "ALPHA", 65, 17, P::Parent, kClicSouris, true, V::Controle, Fabrique_Alpha,
     nullptr, nullptr, tSansFocus},
    {7, 4016, "FORM", 320, 240, P::Proprietaire,
     gClik | gDbcl | gClos | gActiv | gShow | kSouris | gRsize, true, V::Fenetre, Fabrique_Forme,
     nullptr, nullptr, 0, R::Refuse},
    {8, 4017, "LIST", 121, 97, P::Parent, kClicSouris, true, V::Controle, Fabrique_Liste},
    {9, 7002, "PICTURE", 105, 105, P::Parent, kClicSouris, true, V::Controle, Fabrique_Picture,
     nullptr, nullptr, tSansFocus, R::Controle, &kAdaptPicture},
    {10, 5012, "CHECK", 97, 17, P::Parent, gClik | kSouris, true, V::Controle, Widget<TBoutonEntier<QCheckBox>>},
    {11, 6009, "OPTION", 113, 17, P::Parent, kClicSouris, true, V::Controle, Widget<TBoutonEntier<QRadioButton>>,
     nullptr, nullptr, 0, R::Option},
    {12, 9008, "MAIN_MENU", 0, 0, P::FormeSeule, 0, false, V::SansEffet, Fabrique_Barre,
     Precondition_Main_Menu, Apres_Main_Menu, tSansFenetre, R::Refuse},
    {13, 8005, "SUB_MENU", 0, 0, P::FormeSeule, gClik, true, V::Controle, Fabrique_Element,
     Precondition_Sub_Menu, nullptr, tMenu | tSansFocus, R::ElementMenu},
    {14, 5003, "SOUND", 0, 0, P::Parent, 0, false, V::Jamais, Fabrique_Son,
     nullptr, nullptr, tSansFenetre, R::Son},
    {15, 5013, "MOVIE", 100, 80, P::Parent, 0, true, V::Controle, Fabrique_Film},
    {16, 9012, "TRACK_BAR", 150, 45, P::Parent, 0, true, V::Controle, Fabrique_TrackBar,
     nullptr, nullptr, 0, R::Controle, &kAdaptTrackBar},
    {17, 11006, "OPEN_DIALOG", 0, 0, P::Proprietaire, 0, false, V::SansEffet, Fabrique_Dialogue<17>,
     nullptr, nullptr, tSansFenetre, R::Refuse},
    {18, 11007, "SAVE_DIALOG", 0, 0, P::Proprietaire, 0, false, V::SansEffet, Fabrique_Dialogue<18>,
     nullptr, nullptr, tSansFenetre, R::Refuse},
    {19, 10006, "SCROLL_BAR", 121, 17, P::Parent, 0, true, V::Controle, Fabrique_ScrollBar,
     nullptr, nullptr, 0, R::Controle, &kAdaptScrollBar},
    {20, 12009, "PROGRESS_BAR", 150, 17, P::Parent, kSouris, true, V::Controle, Fabrique_ProgressBar,
     nullptr, nullptr, 0, R::Controle, &kAdaptProgressBar},
    {21, 4019, "SPIN", 121, 22, P::Parent, kClicSouris, true, V::Controle, Widget<TSpin>,
     nullptr, nullptr, 0, R::Controle, &kAdaptSpin},
    {22, 4020, "GRID", 320, 120, P::Parent, kClicSouris, true, V::Controle, Widget<TGrille>},
    {23, 9022, "CONTAINER", 185, 105, P::Parent, kClicSouris, true, V::Controle, Fabrique_GroupBox},
    {24, 9015, "MEMO_RICH", 185, 89, P::Parent, kClicSouris, true, V::Controle, Widget<TMemoRiche>},
    {25, 14020, "BUTTON_PICTURE", 75, 25, P::Parent, gClik | kSouris, true, V::Controle, Widget<TBoutonImage>,
     nullptr, Apres_Bouton_Image, 0, R::Controle, &kAdaptButtonPicture},
    {27, 7019, "SCENE2D", 200, 200, P::Parent, gClik | kSouris, true, V::Controle, Fabrique_Scene2D,
     nullptr, Apres_Scene2D, 0, R::Controle, &kAdaptScene2D},
    {26, 5016, "DLIST", 0, 0, P::Aucun, 0, false, V::SansEffet, Fabrique_Liste_Chaines,
     nullptr, nullptr, tSansFenetre, R::Refuse},
    {28, 5018, "TIMER", 0, 0, P::Aucun, gTim, false, V::SansEffet, Fabrique_Timer,
     nullptr, nullptr, tSansFenetre, R::Ignore},
    {29, 5017, "PANEL", 185, 105, P::Parent, kClicSouris, true, V::Controle, Widget<TPanneau>},
    {31, 13033, "MAIN_MENU_POP", 0, 0, P::FormeSeule, 0, false, V::SansEffet, Fabrique_Pop,
     Precondition_Main_Menu_Pop, Apres_Main_Menu_Pop, tSansFenetre, R::Ignore},
    {32, 16009, "CONTAINER_OPTION", 185, 105, P::Parent, gClik, true, V::Controle, Fabrique_GroupeOptions},
    {33, 15033, "OPEN_DIALOG_PIC", 0, 0, P::Proprietaire, 0, false, V::SansEffet, Fabrique_Dialogue<33>,
     nullptr, nullptr, tSansFenetre, R::Ignore},
    {34, 15034, "SAVE_DIALOG_PIC", 0, 0, P::Proprietaire, 0, false, V::SansEffet, Fabrique_Dialogue<34>,
     nullptr, nullptr, tSansFenetre, R::Ignore},
    {35, 5023, "SHAPE", 65, 65, P::Parent, kSouris, true, V::Controle, Widget<TForme>,
     nullptr, nullptr, tSansFocus},
    {36, 7029, "HVIEWER", 185, 105, P::Parent, 0, true, V::Controle, Widget<TVueHtml>,
     nullptr, nullptr, tSansFocus},
    {37, 6018, "SERIAL", 0, 0, P::Aucun, 0, false, V::SansEffet, Fabrique_Serie,
     nullptr, Apres_Serie, tSansFenetre, R::Ignore},
    {38, 4027, "LED1", 22, 22, P::Parent, gClik, true, V::Controle, Widget<TAutoLed>,
     nullptr, nullptr, tSansFocus},
    {39, 6019, "DIGIT1", 50, 80, P::Parent, gMdown, true, V::Controle, Widget<TAfficheur1>,
     nullptr, nullptr, tSansFocus},
    {40, 7033, "SWITCH1", 0, 0, P::Parent, kClicSouris, true, V::Controle, Fabrique_Interrupteur,
     nullptr, nullptr, tSansFocus | tTailleFixe, R::Controle, &kAdaptSwitch},
    {41, 5021, "IMAGE", 0, 0, P::Aucun, 0, false, V::SansEffet, Fabrique_Bitmap,
     nullptr, nullptr, tSansFenetre, R::Ignore},
    {42, 13032, "CONTAINER_TAB", 289, 193, P::Parent, kSouris, true, V::Controle, Widget<QTabWidget>,
     nullptr, nullptr, 0, R::ConteneurOnglets},
    {43, 3011, "TAB", 0, 0, P::Parent, gShow | kSouris, true, V::Controle, Widget<TOnglet>,
     nullptr, nullptr, tPage, R::Onglet, &kAdaptTab},
    {46, 7037, "SYNEDIT", 418, 211, P::Parent, gClik | gDbcl | gChng | gMmove, true, V::Controle, Fabrique_SynEdit,
     nullptr, nullptr, tTexte, R::Controle, &kAdaptSynEdit, Listes_SynEdit},
};

// The widget of a parent-kind object n, or nullptr.
QWidget* Widget_Parent(int32_t n)
{
    // Number 0, the main form, is not handled here; Widget_Cible deals with it first. The size
    // test has to precede the subscript below, which checks nothing.
    if (n < 1 || n >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(n))
        return nullptr;
    const int32_t kind = Table_Obj_Windows[size_t(n)].Win_Typ;
    std::vector<QObject*>* liste = nullptr;
    // The cases are the FORM, CONTAINER, PANEL and TAB rows of kGenres. CONTAINER_OPTION (32) and
    // CONTAINER_TAB (42) are not among them, so having one of those as the command target makes a
    // creation fail with ERR_SORTE_OBJET.
    switch (kind) {
    case 7: liste = &Liste_TForm; break;
    case 23: liste = &Liste_TGroupBox; break;
    case 29: liste = &Liste_TPanel; break;
    case 43: liste = &Liste_TTabSheet; break;
    default: return nullptr;
    }
    // The lists are grown by kind, separately from the object table, so a number valid in the
    // table is still checked against this list's own size.
    if (size_t(n) >= liste->size())
        return nullptr;
    return qobject_cast<QWidget*>((*liste)[size_t(n)]);
}

void Cmd_Creation()
{
    // One handler serves every creating command: the code of the running keyword selects the row,
    // so 6004 leads to BUTTON. The result can be dropped because a failed creation has already
    // raised its error.
    if (const TGenreObjet* g = Genre_Objet_Par_Code(Form1->Code_Mot_Cle))
        Cree_Objet_Win(*g);
}

} // namespace

const TGenreObjet* Genre_Objet(int32_t kind)
{
    for (const TGenreObjet& g : kGenres)
        if (g.kind == kind)
            return &g;
    return nullptr;
}

const TGenreObjet* Genre_Objet_Par_Code(int32_t code)
{
    for (const TGenreObjet& g : kGenres)
        if (g.code == code)
            return &g;
    return nullptr;
}

const TAdaptateur& Adaptateur_Du_Genre(int32_t kind)
{
    // Static because a reference to it is returned. Callers can therefore test a member without
    // first testing for an adapter, and a null member means the generic behaviour.
    static const TAdaptateur aucun{};
    const TGenreObjet* g = Genre_Objet(kind);
    return g && g->adaptateur ? *g->adaptateur : aucun;
}

uint32_t Traits_Du_Genre(int32_t kind)
{
    const TGenreObjet* g = Genre_Objet(kind);
    return g ? g->traits : uint32_t(tSansFenetre);
}

QWidget* Controle_Objet(int32_t n)
{
    // The main form has no entry of its own in the table, so 0 is answered before the range test
    // that would reject it.
    if (n == 0)
        return Form1->Window;
    if (n < 0 || n >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(n))
        return nullptr;
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    // The adapter comes first because for some kinds the stored object is not the widget that
    // stands for them, as with a 3D scene and its viewer.
    if (const auto controle = Adaptateur_Du_Genre(e.Win_Typ).controle)
        return controle(n);
    // The cast gives nullptr for an object that is not a widget, such as a TIMER, so callers must
    // be ready for null even when the number is in use.
    return qobject_cast<QWidget*>(e.Win_Int);
}

void Attache_Gestionnaires_Du_Genre(const TGenreObjet& genre, QObject* objet, uint32_t gestionnaires)
{
    constexpr uint32_t kParLaSouris = gClik | gDbcl | gMmove | gMdown | gMup;
    const auto souris = genre.adaptateur ? genre.adaptateur->souris : nullptr;
    // Without a redirecting adapter the target is objet itself, and the split below is skipped so
    // that a single call attaches everything.
    QObject* cible = souris ? souris(objet) : objet;
    if (cible != objet && (gestionnaires & kParLaSouris)) {
        // Passing objet as the third argument keeps it the reported sender. For a SPIN created
        // with kClicSouris, all five flags go to the line edit, none remain, and the call on objet
        // is skipped. Other flags, such as gShow, would stay on objet.
        Attache_Gestionnaires(cible, gestionnaires & kParLaSouris, objet);
        gestionnaires &= ~kParLaSouris;
    }
    if (gestionnaires)
        Attache_Gestionnaires(objet, gestionnaires);
}

QString Mot_Cle_Du_Genre(int32_t kind)
{
    const TGenreObjet* g = Genre_Objet(kind);
    return g ? QString::fromLatin1(g->keyword) : QString();
}

bool Widget_Cible(QWidget*& widget)
{
    // The target is looked up again at each call rather than kept as a widget, since the object
    // behind the number may have been freed or replaced since the target was chosen.
    const int32_t t = Form1->Target_Obj_Win;
    if (t == 0) {
        widget = Form1->Window;
        return true;
    }
    widget = Widget_Parent(t);
    if (!widget) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return false;
    }
    return true;
}

// The steps run in a fixed order, and an error return can occur only before the factory is called.
// A failed creation therefore leaves no object behind, just the grown lists and table. The table
// entry is filled before handlers can run, and registration comes last except for windows.
bool Cree_Objet_Win(const TGenreObjet& genre)
{
    TForm1& f = *Form1;
    // 1-3. The number.
    long double v = 0;
    if (!Arg_Nombre(f.Param1, ERR_NUMERO_OBJET, v))
        return false;
    const int32_t n = Arrondi(v);
    // The test applies to the converted integer, not to the argument as given. 0 is refused
    // because it stands for the main form wherever a target or object number is read.
    if (n < 1 || n > 9999) {
        Erreur_Execution(ERR_OBJET_HORS_LIMITES);
        return false;
    }
    // Comes before the in-use test, so that test sees the table as this call leaves it.
    Libere_Objets_En_Attente();
    // 4-5. Growth, kept even when the creation fails afterwards.
    Agrandit_Type_Win(genre.kind, n);
    // Both growths must make index n valid, because the kind's list and the table are subscripted
    // with n below without a check. For n = 500 each needs at least 501 entries.
    Agrandit_Table_Obj_Windows(n);
    // 6. A number in use.
    if (!Not_Object_Win(n)) {
        Erreur_Execution(62);
        return false;
    }
    // 7. The kind's own checks of the command target.
    if (genre.precondition && !genre.precondition())
        return false;
    // 8. The owner.
    QWidget* proprietaire = nullptr;
    // For Aucun the target is not even looked at: a TIMER can be created while the target names an
    // object that no longer exists, and its factory gets a null owner.
    if (genre.parent != TRegleParent::Aucun && !Widget_Cible(proprietaire))
        return false;
    QObject* objet = genre.factory(proprietaire);

    // 9. Parent, object, Tag.
    // The first list of a kind holds the object itself.
    const std::vector<std::vector<QObject*>*> listes = Listes_Du_Type(genre.kind);
    if (!listes.empty())
        (*listes.front())[size_t(n)] = objet;
    if (genre.autresListes)
        genre.autresListes(objet, n);
    Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    // Also recorded for kinds that are owned but not placed, such as a FORM: Win_Per holds the
    // number of the command target, not proof that the object sits inside it.
    if (genre.parent != TRegleParent::Aucun)
        e.Win_Per = f.Target_Obj_Win;
    // Must be set before messages are processed, so that a handler looking up number n finds the
    // object. The last step also compares against this pointer.
    e.Win_Int = objet;
    // The kinds left without a Tag are DLIST and IMAGE, whose rows attach no handlers at creation.
    if (genre.kind != 26 && genre.kind != 41)
        Pose_Tag(objet, n);

    // 10. Position, size and the handlers attached at creation.
    auto* w = qobject_cast<QWidget*>(objet);
    // A child starts at the left edge and is moved down by the offset computed for its parent; a
    // window has no such offset. Kinds of size 0 x 0, such as TAB and SWITCH1, keep the geometry
    // they have.
    if (w && (genre.width > 0 || genre.height > 0))
        w->setGeometry(0, w->isWindow() ? 0 : Decalage_Client(w->parentWidget()), genre.width, genre.height);
    if (auto* p = dynamic_cast<TPicture*>(objet))
        p->Canvas().setPixel(0, 0, 0xFFFFFFFFu);

    const bool fenetre = genre.visibility == TVisibilite::Fenetre;
    // A window is registered before its handlers are attached and messages run, while the other
    // kinds wait for step 13. The early return in step 12 depends on this and so tests windows
    // alone.
    if (fenetre)
        Nouvel_Objet_Win(n, genre.kind);
    if (genre.handlers)
        Attache_Gestionnaires_Du_Genre(genre, objet, genre.handlers);

    // 11. Let the new control be drawn.
    if (genre.processMessages) {
        // A named object, so that it lasts until the closing brace; a temporary would be gone
        // before the messages are processed.
        const TCadenceRepeint::Portee cadence;
        // Handlers can run inside this call and create or free objects. The table may grow
        // meanwhile, so the reference e must not be used from here on; the last step subscripts
        // the table anew.
        plat::ProcessPendingMessages();
    }

    // 12. Visibility. The events processed above may have deleted what the
    // creation made (a handler that ran): then nothing more is done.
    if (fenetre && Not_Object_Win(n))
        return true;
    // A menu item is an action and not a widget, so w is null for it. Actions start visible, which
    // is why only the hidden case needs a call.
    auto* action = qobject_cast<QAction*>(objet);
    switch (genre.visibility) {
    case TVisibilite::Controle:
    case TVisibilite::Fenetre:
        if (w)
            w->setVisible(Objet_Create_Show);
        else if (action && !Objet_Create_Show)
            action->setVisible(false);
        break;
    case TVisibilite::Jamais:
        if (w)
            w->setVisible(false);
        break;
    case TVisibilite::SansEffet: break;
    }
    // 13. Registration.
    if (!fenetre)
        Nouvel_Objet_Win(n, genre.kind);
    // The number may have been freed, or given to another object, while messages were processed.
    // Comparing the stored pointer with objet keeps the hook from running on anything but the
    // object made here.
    if (genre.apresEnregistrement && !Not_Object_Win(n) && Table_Obj_Windows[size_t(n)].Win_Int == objet)
        genre.apresEnregistrement(objet, n);
    // True means that no error was raised, not that the object still exists.
    return true;
}

// Every row's creating command runs the one creation routine.
template <size_t... I>
constexpr std::array<HandlerRow, sizeof...(I)> Lignes_Creation(std::index_sequence<I...>)
{
    // The expansion yields one entry per row in table order: index 1 gives {6004, Cmd_Creation}.
    // The outer braces are those of std::array and of the array inside it.
    return {{{kGenres[I].code, Cmd_Creation}...}};
}
// Has static storage, which the handler group below relies on: it keeps a pointer to these rows,
// not a copy.
constexpr auto kRows = Lignes_Creation(std::make_index_sequence<std::size(kGenres)>{});

// A const object at namespace scope is private to its source file by default. This prior extern
// declaration gives the definition external linkage, so other files can refer to the group.
extern const HandlerGroup HandlerGroup_WindowKinds;
const HandlerGroup HandlerGroup_WindowKinds{__FILE__, kRows.data(), int(kRows.size())};
