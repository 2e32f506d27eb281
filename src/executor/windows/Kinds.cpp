// The table of window-object kinds and the creation template.
#include "executor/windows/Kinds.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/EventsQt.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <utility>

namespace {

constexpr uint32_t kSouris = gMmove | gMdown | gMup;

template <class W> QObject* Widget(QWidget* owner) { return new W(owner); }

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
    auto* t = new QTimer(proprietaire);
    t->setInterval(1000);
    t->start();
    return t;
}

QObject* Fabrique_Liste_Chaines(QWidget*) { return new TStringListObjet; }

QObject* Fabrique_Bitmap(QWidget*)
{
    auto* b = new TBitmapObjet;
    b->Bitmap = QImage(0, 0, QImage::Format_RGB888);
    return b;
}

constexpr TGenreObjet kGenres[] = {
    // kind, code, keyword, width, height, parent rule, handlers attached at creation,
    // messages processed, visibility rule, factory
    {2, 6004, "BUTTON", 75, 25, TRegleParent::Parent, gClik | kSouris, true, TVisibilite::Controle, Widget<QPushButton>},
    {3, 4012, "EDIT", 121, 21, TRegleParent::Parent, gClik | gDbcl | kSouris, true, TVisibilite::Controle, Widget<QLineEdit>},
    {4, 4013, "MEMO", 185, 89, TRegleParent::Parent, gClik | gDbcl | kSouris, true, TVisibilite::Controle, Widget<QPlainTextEdit>},
    {5, 5008, "COMBO", 145, 21, TRegleParent::Parent, gClik | gDbcl, true, TVisibilite::Controle, Fabrique_Combo},
    {6, 5009, "ALPHA", 65, 17, TRegleParent::Parent, gClik | gDbcl | kSouris, true, TVisibilite::Controle, Fabrique_Alpha},
    {7, 4016, "FORM", 320, 240, TRegleParent::Proprietaire,
     gClik | gDbcl | gClos | gActiv | gShow | kSouris | gRsize, true, TVisibilite::Fenetre, Fabrique_Forme},
    {8, 4017, "LIST", 121, 97, TRegleParent::Parent, gClik | gDbcl | kSouris, true, TVisibilite::Controle, Fabrique_Liste},
    {9, 7002, "PICTURE", 105, 105, TRegleParent::Parent, gClik | gDbcl | kSouris, true, TVisibilite::Controle, Fabrique_Picture},
    {10, 5012, "CHECK", 97, 17, TRegleParent::Parent, gClik | kSouris, true, TVisibilite::Controle, Widget<TBoutonEntier<QCheckBox>>},
    {11, 6009, "OPTION", 113, 17, TRegleParent::Parent, gClik | gDbcl | kSouris, true, TVisibilite::Controle, Widget<TBoutonEntier<QRadioButton>>},
    {26, 5016, "DLIST", 0, 0, TRegleParent::Aucun, 0, false, TVisibilite::SansEffet, Fabrique_Liste_Chaines},
    {28, 5018, "TIMER", 0, 0, TRegleParent::Aucun, gTim, false, TVisibilite::SansEffet, Fabrique_Timer},
    {41, 5021, "IMAGE", 0, 0, TRegleParent::Aucun, 0, false, TVisibilite::SansEffet, Fabrique_Bitmap},
};

// The widget of a parent-kind object n, or nullptr.
QWidget* Widget_Parent(int32_t n)
{
    if (n < 1 || n >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(n))
        return nullptr;
    const int32_t kind = Table_Obj_Windows[size_t(n)].Win_Typ;
    std::vector<QObject*>* liste = nullptr;
    switch (kind) {
    case 7: liste = &Liste_TForm; break;
    case 23: liste = &Liste_TGroupBox; break;
    case 29: liste = &Liste_TPanel; break;
    case 43: liste = &Liste_TTabSheet; break;
    default: return nullptr;
    }
    if (size_t(n) >= liste->size())
        return nullptr;
    return qobject_cast<QWidget*>((*liste)[size_t(n)]);
}

void Cmd_Creation()
{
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

QString Mot_Cle_Du_Genre(int32_t kind)
{
    const TGenreObjet* g = Genre_Objet(kind);
    return g ? QString::fromLatin1(g->keyword) : QString();
}

bool Widget_Cible(QWidget*& widget)
{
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

bool Cree_Objet_Win(const TGenreObjet& genre)
{
    TForm1& f = *Form1;
    // 1-3. The number.
    long double v = 0;
    if (!Arg_Nombre(f.Param1, ERR_NUMERO_OBJET, v))
        return false;
    const int32_t n = Arrondi(v);
    if (n < 1 || n > 9999) {
        Erreur_Execution(ERR_OBJET_HORS_LIMITES);
        return false;
    }
    Libere_Objets_En_Attente();
    // 4-5. Growth, kept even when the creation fails afterwards.
    Agrandit_Type_Win(genre.kind, n);
    Agrandit_Table_Obj_Windows(n);
    // 6. A number in use.
    if (!Not_Object_Win(n)) {
        Erreur_Execution(62);
        return false;
    }
    // 8. The owner.
    QWidget* proprietaire = nullptr;
    if (genre.parent != TRegleParent::Aucun && !Widget_Cible(proprietaire))
        return false;
    QObject* objet = genre.factory(proprietaire);

    // 9. Parent, object, Tag.
    // The first list of a kind holds the object itself.
    const std::vector<std::vector<QObject*>*> listes = Listes_Du_Type(genre.kind);
    if (!listes.empty())
        (*listes.front())[size_t(n)] = objet;
    Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    if (genre.parent != TRegleParent::Aucun)
        e.Win_Per = f.Target_Obj_Win;
    e.Win_Int = objet;
    if (genre.kind != 26 && genre.kind != 41)
        Pose_Tag(objet, n);

    // 10. Position, size and the handlers attached at creation.
    auto* w = qobject_cast<QWidget*>(objet);
    if (w && (genre.width > 0 || genre.height > 0))
        w->setGeometry(0, 0, genre.width, genre.height);
    if (auto* p = dynamic_cast<TPicture*>(objet))
        p->Canvas().setPixel(0, 0, 0xFFFFFFFFu);

    const bool fenetre = genre.visibility == TVisibilite::Fenetre;
    if (fenetre)
        Nouvel_Objet_Win(n, genre.kind);
    if (genre.handlers)
        Attache_Gestionnaires(objet, genre.handlers);

    // 11. Let the new control be drawn.
    if (genre.processMessages)
        QCoreApplication::processEvents();

    // 12. Visibility. The events processed above may have deleted what the
    // creation made (a handler that ran): then nothing more is done.
    if (fenetre && Not_Object_Win(n))
        return true;
    if (w) {
        switch (genre.visibility) {
        case TVisibilite::Controle:
        case TVisibilite::Fenetre: w->setVisible(Objet_Create_Show); break;
        case TVisibilite::Jamais: w->setVisible(false); break;
        case TVisibilite::SansEffet: break;
        }
    }
    // 13. Registration.
    if (!fenetre)
        Nouvel_Objet_Win(n, genre.kind);
    return true;
}

// Every row's creating command runs the one creation routine.
template <size_t... I>
constexpr std::array<HandlerRow, sizeof...(I)> Lignes_Creation(std::index_sequence<I...>)
{
    return {{{kGenres[I].code, Cmd_Creation}...}};
}
constexpr auto kRows = Lignes_Creation(std::make_index_sequence<std::size(kGenres)>{});

extern const HandlerGroup HandlerGroup_WindowKinds;
const HandlerGroup HandlerGroup_WindowKinds{__FILE__, kRows.data(), int(kRows.size())};
