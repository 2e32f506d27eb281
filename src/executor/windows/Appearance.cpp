// Visibility, state and appearance: SHOW, HIDE and their _ALL forms,
// SHOW_MODAL, ACTIVE, INACTIVE, HINT, HINT_HIDE, the cursors, SET_FOCUS,
// the borders and window states of forms, CLOSE_ACTIVE, CLOSE_INACTIVE,
// APPLICATION_TITLE, STRETCH_, the glyph places of picture buttons and the
// picture-button target.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/Appearance.h"
#include "executor/windows/Kinds.h"
#include "executor/windows/KindWidgets.h"
#include "platform/Application.h"
#include "platform/RtlErrors.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace {

int32_t Genre(int32_t n) { return n == 0 ? 0 : Table_Obj_Windows[size_t(n)].Win_Typ; }
QObject* Interne(int32_t n) { return n == 0 ? static_cast<QObject*>(Form1->Window) : Table_Obj_Windows[size_t(n)].Win_Int; }

void Refuse() { Erreur_Execution(ERR_SORTE_OBJET); }

// The object of Param1 (46, 47, 51), refused (50) when its kind has one of
// the traits; the main form always passes.
bool Objet(int32_t& n, uint32_t traitsRefuses)
{
    if (!Arg_Objet_Win(Form1->Param1, n))
        return false;
    if (n != 0 && (Traits_Du_Genre(Genre(n)) & traitsRefuses)) {
        Refuse();
        return false;
    }
    return true;
}

// ---- SHOW, HIDE ----

void Montre_Objet(int32_t n, bool visible, bool adaptateur)
{
    if (n != 0 && adaptateur)
        if (const auto montre = Adaptateur_Du_Genre(Genre(n)).montre) {
            montre(n, visible);
            return;
        }
    QObject* o = Interne(n);
    if (auto* a = qobject_cast<QAction*>(o))
        a->setVisible(visible);
    else if (QWidget* w = Controle_Objet(n))
        w->setVisible(visible);
}

void Montre(bool visible)
{
    int32_t n = 0;
    if (Objet(n, tSansFenetre))
        Montre_Objet(n, visible, true);
}

void Cmd_SHOW() { Montre(true); }
void Cmd_HIDE() { Montre(false); }

// Every object in increasing number, windowless ones passed over; a source
// editor shows or hides itself, whatever its target says.
void Montre_Tout(bool visible)
{
    for (int32_t n = 1; n <= Form1->NB_TWN && n < int32_t(Table_Obj_Windows.size()); ++n) {
        if (Not_Object_Win(n) || (Traits_Du_Genre(Genre(n)) & tSansFenetre))
            continue;
        Montre_Objet(n, visible, Genre(n) != 46);
    }
}

void Cmd_SHOW_ALL() { Montre_Tout(true); }
void Cmd_HIDE_ALL() { Montre_Tout(false); }

// The platform's refusals, which reach the handler of unexpected
// exceptions.
[[noreturn]] void Refus_Plateforme(const char* texte) { throw rtl::Exception(QString::fromUtf8(texte)); }

// A form or the main form (0); else error 50.
QWidget* Forme(int32_t n)
{
    if (n != 0 && Genre(n) != 7) {
        Refuse();
        return nullptr;
    }
    return Controle_Objet(n);
}

// The form or main form of Param1 (46, 47, 51, 50); nullptr after an error.
QWidget* Forme_Argument()
{
    int32_t n = 0;
    return Arg_Objet_Win(Form1->Param1, n) ? Forme(n) : nullptr;
}

void Cmd_SHOW_MODAL()
{
    QWidget* f = Forme_Argument();
    if (!f)
        return;
    if (f->isVisible())
        Refus_Plateforme("Impossible de rendre modale une fenêtre visible");
    QPointer<QWidget> forme(f);
    forme->setWindowModality(Qt::ApplicationModal);
    forme->show();
    // The statement lasts until the form is hidden (closed) or the
    // application ends; the events meanwhile run after it, by the rules of
    // events that arrive while statements run.
    while (forme && forme->isVisible() && !Form1->Fenetre_Se_Ferme() && !plat::TerminateRequested())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (forme && !forme->isVisible())
        forme->setWindowModality(Qt::NonModal);
}

// ---- ACTIVE, INACTIVE ----

void Active(bool actif)
{
    int32_t n = 0;
    if (!Objet(n, tSansFenetre))
        return;
    if (auto* a = qobject_cast<QAction*>(Interne(n)))
        a->setEnabled(actif);
    else if (QWidget* w = Controle_Objet(n))
        w->setEnabled(actif);
}

void Cmd_ACTIVE() { Active(true); }
void Cmd_INACTIVE() { Active(false); }

// ---- HINT, HINT_HIDE ----

constexpr const char* kIndice = "tolvaneHint";

void Cmd_HINT()
{
    TForm1& f = *Form1;
    long double v = 0;
    QString texte;
    int32_t n = 0;
    if (!Arg_Objet_Dans_Limites(f.Param1, v) || !Arg_Chaine(f.Param2, ERR_CHAINE, texte) || !Objet_Enregistre(v, n))
        return;
    if (n != 0 && (Traits_Du_Genre(Genre(n)) & (tSansFenetre | tMenu)))
        return Refuse();
    if (QWidget* w = Controle_Objet(n)) {
        w->setProperty(kIndice, texte);
        w->setToolTip(texte);
    }
}

// The hint is kept: HINT shows it again.
void Cmd_HINT_HIDE()
{
    int32_t n = 0;
    if (!Objet(n, tSansFenetre | tMenu))
        return;
    if (QWidget* w = Controle_Objet(n))
        w->setToolTip(QString());
}

// ---- Cursors ----

struct TCurseur {
    int32_t code;
    Qt::CursorShape forme;
};

// CURSOR_DEFAULT is the control's own: the text cursor for the text kinds.
constexpr TCurseur kCurseurs[] = {
    {14007, Qt::ArrowCursor},        {11011, Qt::BlankCursor},    {12011, Qt::ArrowCursor},
    {12010, Qt::CrossCursor},        {11031, Qt::IBeamCursor},    {16013, Qt::WaitCursor},
    {16014, Qt::ForbiddenCursor},    {11012, Qt::WhatsThisCursor}, {12023, Qt::PointingHandCursor},
};
constexpr int32_t kCurseurDefaut = 14007;

void Cmd_CURSOR()
{
    const int32_t code = Form1->Code_Mot_Cle;
    int32_t n = 0;
    if (!Objet(n, tSansFenetre | tMenu))
        return;
    Qt::CursorShape forme = Qt::ArrowCursor;
    for (const TCurseur& c : kCurseurs)
        if (c.code == code)
            forme = c.forme;
    if (code == kCurseurDefaut && n != 0 && (Traits_Du_Genre(Genre(n)) & tTexte))
        forme = Qt::IBeamCursor;
    QWidget* w = Controle_Objet(n);
    if (!w)
        return;
    // A scrolling control shows the cursor of its viewport.
    if (auto* zone = qobject_cast<QAbstractScrollArea*>(w))
        zone->viewport()->setCursor(forme);
    if (code == kCurseurDefaut && forme == Qt::ArrowCursor)
        w->unsetCursor();
    else
        w->setCursor(forme);
}

// ---- SET_FOCUS ----

void Cmd_SET_FOCUS()
{
    int32_t n = 0;
    if (!Objet(n, tSansFenetre | tMenu | tSansFocus))
        return;
    QWidget* w = Controle_Objet(n);
    if (!w)
        return;
    if (auto* onglets = qobject_cast<QTabWidget*>(w))
        w = onglets->tabBar();
    if (!w->isVisible() || !w->isEnabled())
        Refus_Plateforme("Impossible de focaliser une fenêtre désactivée ou invisible");
    if (n == 0) {
        // No control keeps the focus: the main form itself has it.
        if (QWidget* actif = w->focusWidget())
            actif->clearFocus();
        w->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    w->window()->activateWindow();
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::StrongFocus);
    w->setFocus(Qt::OtherFocusReason);
}

// ---- Borders and window states ----

struct TBordure {
    int32_t code;
    TStyleBordure style;
};
constexpr TBordure kBordures[] = {
    {11010, TStyleBordure::Aucune}, {13002, TStyleBordure::Normale}, {12006, TStyleBordure::Outil}};

void Cmd_BORDER()
{
    QWidget* f = Forme_Argument();
    if (!f)
        return;
    for (const TBordure& b : kBordures)
        if (b.code == Form1->Code_Mot_Cle)
            Pose_Bordure(f, b.style);
}

struct TEtat {
    int32_t code;
    Qt::WindowState etat;
};
constexpr TEtat kEtats[] = {{8033, Qt::WindowMaximized}, {8032, Qt::WindowMinimized}, {6017, Qt::WindowNoState}};

void Cmd_WINDOW_STATE()
{
    QWidget* f = Forme_Argument();
    if (!f)
        return;
    for (const TEtat& e : kEtats)
        if (e.code == Form1->Code_Mot_Cle)
            f->setWindowState((f->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized)) | e.etat);
}

// ---- The main form's close, the application's title ----

void Cmd_CLOSE_ACTIVE() { Form1->CloseCancel = false; }
void Cmd_CLOSE_INACTIVE() { Form1->CloseCancel = true; }

// The text of the taskbar entry: the main window's icon text (the
// application's display name would be added to every window title).
void Cmd_APPLICATION_TITLE()
{
    QString titre;
    if (Arg_Chaine(Form1->Param1, ERR_CHAINE, titre) && Form1->Window)
        Form1->Window->setWindowIconText(titre);
}

// ---- Pictures ----

void Etire(bool etirer)
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    const auto etire = n == 0 ? nullptr : Adaptateur_Du_Genre(Genre(n)).etire;
    if (!etire)
        return Refuse();
    etire(Interne(n), etirer);
}

void Cmd_STRETCH_ON() { Etire(true); }
void Cmd_STRETCH_OFF() { Etire(false); }

struct TPlace {
    int32_t code;
    TPlaceGlyphe place;
};
constexpr TPlace kPlaces[] = {
    {12045, TPlaceGlyphe::Gauche}, {13038, TPlaceGlyphe::Droite}, {11048, TPlaceGlyphe::Haut}, {14038, TPlaceGlyphe::Bas}};

void Cmd_PICTURE_PLACE()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    auto* b = n == 0 ? nullptr : dynamic_cast<TBoutonImage*>(Interne(n));
    if (!b)
        return Refuse();
    for (const TPlace& p : kPlaces)
        if (p.code == Form1->Code_Mot_Cle)
            b->SetLayout(p.place);
}

void Cmd_BUTTON_PICTURE_TARGET_IS_OBJECT() { Form1->Target_ButtonPicture = 1; }
void Cmd_BUTTON_PICTURE_TARGET_IS_PICTURE() { Form1->Target_ButtonPicture = 2; }

const HandlerRow kRows[] = {
    {4004, Cmd_SHOW},
    {4005, Cmd_HIDE},
    {8035, Cmd_SHOW_ALL},
    {8040, Cmd_HIDE_ALL},
    {10034, Cmd_SHOW_MODAL},
    {6011, Cmd_ACTIVE},
    {8003, Cmd_INACTIVE},
    {4015, Cmd_HINT},
    {9007, Cmd_HINT_HIDE},
    {14007, Cmd_CURSOR},
    {11011, Cmd_CURSOR},
    {12011, Cmd_CURSOR},
    {12010, Cmd_CURSOR},
    {11031, Cmd_CURSOR},
    {16013, Cmd_CURSOR},
    {16014, Cmd_CURSOR},
    {11012, Cmd_CURSOR},
    {12023, Cmd_CURSOR},
    {9020, Cmd_SET_FOCUS},
    {11010, Cmd_BORDER},
    {13002, Cmd_BORDER},
    {12006, Cmd_BORDER},
    {8033, Cmd_WINDOW_STATE},
    {8032, Cmd_WINDOW_STATE},
    {6017, Cmd_WINDOW_STATE},
    {12027, Cmd_CLOSE_ACTIVE},
    {14040, Cmd_CLOSE_INACTIVE},
    {17016, Cmd_APPLICATION_TITLE},
    {10010, Cmd_STRETCH_ON},
    {11021, Cmd_STRETCH_OFF},
    {12045, Cmd_PICTURE_PLACE},
    {13038, Cmd_PICTURE_PLACE},
    {11048, Cmd_PICTURE_PLACE},
    {14038, Cmd_PICTURE_PLACE},
    {31001, Cmd_BUTTON_PICTURE_TARGET_IS_OBJECT},
    {32001, Cmd_BUTTON_PICTURE_TARGET_IS_PICTURE},
};

} // namespace

// A window's flags change hides it: it is shown again where it was.
void Pose_Bordure(QWidget* forme, TStyleBordure style)
{
    const bool visible = forme->isVisible();
    const QRect g = forme->geometry();
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
    case TStyleBordure::Aucune: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case TStyleBordure::Normale: flags = Qt::Window; break;
    case TStyleBordure::Outil: flags = Qt::Tool; break;
    }
    if (forme->windowFlags() == flags)
        return;
    forme->setWindowFlags(flags);
    forme->setGeometry(g);
    if (visible)
        forme->show();
}

TV_REGISTER_HANDLERS(Appearance, kRows)
