/*
 * Keeps menu bars, submenus and items in step with the forms that own them. A bar refits itself
 * when its form is resized or its actions change; the resize event this causes then shifts the
 * form's other child widgets by the change in height. Items change menus by being detached
 * everywhere and then added, and a submenu is created only when its first item needs it. The
 * remaining functions check the command target before a menu is created and finish its setup
 * afterwards.
 */
#include "executor/windows/Menus.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindowsClasses.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

// ---- TBarreMenus ----

TBarreMenus::TBarreMenus(QWidget* forme) : QMenuBar(forme)
{
    // A native bar may be drawn outside the form, where its height would say nothing about how far
    // to shift the controls.
    setNativeMenuBar(false);
    Note_Barre_Menus(this);
    if (forme)
        forme->installEventFilter(this);
    Suit();
}

bool TBarreMenus::eventFilter(QObject* o, QEvent* e)
{
    if (o == parent() && e->type() == QEvent::Resize)
        Suit();
    return false;
}

bool TBarreMenus::event(QEvent* e)
{
    // The base class goes first so that the size hint read by Suit already reflects the changed
    // actions.
    const bool r = QMenuBar::event(e);
    switch (e->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged: Suit(); break;
    // Suit only sets the geometry; the Resize it causes comes back here and moves the controls.
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: Decale(); break;
    default: break;
    }
    return r;
}

void TBarreMenus::Suit()
{
    QWidget* f = parentWidget();
    if (!f)
        return;
    // A bar whose items are all invisible counts as empty and gets height 0.
    bool vide = true;
    for (QAction* a : actions())
        if (a->isVisible())
            vide = false;
    setGeometry(0, 0, f->width(), vide ? 0 : sizeHint().height());
}

void TBarreMenus::Decale()
{
    QWidget* f = parentWidget();
    // isHidden() is false for a bar in a form not yet shown, so its controls are shifted before
    // the form appears.
    const int voulu = f && !isHidden() ? height() : 0;
    if (!f || voulu == decalage)
        return;
    // Only the difference is applied: growing from 20 to 24 moves the controls by 4, and hiding
    // the bar then moves them by -24.
    const int d = voulu - decalage;
    decalage = voulu;
    for (QObject* c : f->children()) {
        auto* w = qobject_cast<QWidget*>(c);
        // Child windows have screen positions of their own and are left alone, as are menu bars.
        if (w && w != this && !w->isWindow() && !qobject_cast<QMenuBar*>(w))
            w->move(w->x(), w->y() + d);
    }
    // Controls that fill the client area fit it again.
    QCoreApplication::postEvent(f, new QEvent(QEvent::LayoutRequest));
    f->update();
}

// ---- TElementMenu ----

TElementMenu::TElementMenu(QObject* forme) : QAction(forme)
{
    // setSeparator emits changed again; the comparison stops the recursion.
    connect(this, &QAction::changed, this, [this] {
        const bool separateur = text() == QLatin1String("-");
        if (isSeparator() != separateur)
            setSeparator(separateur);
    });
    // A click of the user toggles a checkable action: the program's mark
    // stays.
    connect(this, &QAction::toggled, this, [this](bool coche) {
        // Restoring the mark emits toggled once more, this time with equal values, so it ends
        // there.
        if (coche != marque)
            setChecked(marque);
    });
}

// The form may have freed the submenu already; the QPointer is then null and the delete does
// nothing.
TElementMenu::~TElementMenu() { delete sousMenu.data(); }

void TElementMenu::SetMark(bool m)
{
    // Stored before setChecked, or the toggled handler would put the old mark back. An action must
    // be checkable before it can be checked.
    marque = m;
    setCheckable(true);
    setChecked(m);
}

QMenu* TElementMenu::SousMenu()
{
    if (!sousMenu) {
        // Owned by the item's form, freed with the item.
        auto* menu = new QMenu(qobject_cast<QWidget*>(parent()));
        // Choosing an action that has a menu opens the menu without triggering the action, so the
        // click is raised here.
        connect(menu, &QMenu::aboutToShow, this, [this] { trigger(); });
        sousMenu = menu;
        setMenu(menu);
    }
    return sousMenu;
}

// ---- Attaching and detaching ----

void Retire_Des_Menus(QAction* item)
{
    if (!item)
        return;
    // This list is a copy, so it stays valid while removeAction changes the item's associations.
    const QList<QObject*> associes = item->associatedObjects();
    for (QObject* o : associes)
        if (auto* w = qobject_cast<QWidget*>(o))
            w->removeAction(item);
}

void Ajoute_Element_Menu(QObject* parent, QAction* item)
{
    if (!parent || !item || parent == item)
        return;
    Retire_Des_Menus(item);
    if (auto* e = dynamic_cast<TElementMenu*>(parent))
        e->SousMenu()->addAction(item);
    else if (auto* w = qobject_cast<QWidget*>(parent))
        w->addAction(item);
}

namespace {

void Detache(QObject* parent, QObject* item)
{
    auto* a = qobject_cast<QAction*>(item);
    auto* e = dynamic_cast<TElementMenu*>(parent);
    // ASousMenu is tested first because SousMenu would create a menu merely to remove an item from
    // it.
    if (a && e && e->ASousMenu())
        e->SousMenu()->removeAction(a);
}

// The comma expression installs the hook during static initialization; the constant exists only to
// run it.
const bool kDetacheInstalle = (Detache_Element_Menu = Detache, true);

// Error 187 when the form of the command target has an object of the kind
// already.
bool Seul_Du_Genre(int32_t kind)
{
    const int32_t t = Form1->Target_Obj_Win;
    for (int32_t m = 1; m < int32_t(Table_Obj_Windows.size()) && m <= Form1->NB_TWN; ++m) {
        const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(m)];
        if (e.Win_Num == m && e.Win_Typ == kind && e.Win_Per == t) {
            Erreur_Execution(187);
            return false;
        }
    }
    return true;
}

// The command target is the main form or a FORM; else error erreur.
bool Cible_Forme(int32_t erreur)
{
    const int32_t t = Form1->Target_Obj_Win;
    // Testing for 0 first lets the main form pass without a table lookup.
    if (t != 0 && (Not_Object_Win(t) || Table_Obj_Windows[size_t(t)].Win_Typ != 7)) {
        Erreur_Execution(erreur);
        return false;
    }
    return true;
}

} // namespace

bool Precondition_Main_Menu() { return Cible_Forme(207) && Seul_Du_Genre(12); }
bool Precondition_Main_Menu_Pop() { return Cible_Forme(207) && Seul_Du_Genre(31); }
bool Precondition_Sub_Menu() { return Cible_Forme(ERR_SORTE_OBJET); }

void Apres_Main_Menu(QObject* objet, int32_t)
{
    if (auto* b = qobject_cast<QMenuBar*>(objet)) {
        b->raise();
        b->show();
    }
}

// With the main form as target the pop-up menu is its context menu.
void Apres_Main_Menu_Pop(QObject* objet, int32_t n)
{
    auto* menu = qobject_cast<QMenu*>(objet);
    if (!menu || Table_Obj_Windows[size_t(n)].Win_Per != 0 || !Form1->Window)
        return;
    QWidget* forme = Form1->Window;
    forme->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the connection ends with it and the lambda
    // cannot run on a deleted menu.
    QObject::connect(forme, &QWidget::customContextMenuRequested, menu,
                     [menu, forme](const QPoint& p) { menu->popup(forme->mapToGlobal(p)); });
}
