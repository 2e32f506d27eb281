// The menu kinds: the menu bar of a form (MAIN_MENU), the pop-up menu
// (MAIN_MENU_POP) and the menu item (SUB_MENU). Items are owned by their
// form, not by the menu that shows them: PARENT adds an item to a menu or
// to another item (whose submenu appears with its first item), and deleting
// a parent item detaches its items.
#pragma once
#include <QAction>
#include <QMenuBar>
#include <QPointer>

class QMenu;

// MAIN_MENU: a menu bar across the top of its form, following its width.
// It lies above the form's client area: the form's controls stay where
// they are in client coordinates, so they move down by its height while it
// shows (an empty bar has no height).
class TBarreMenus final : public QMenuBar {
public:
    explicit TBarreMenus(QWidget* forme);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Suit();
    void Decale();
    int decalage = 0; // how far the form's controls have been moved down
};

// SUB_MENU: a menu item. Caption "-" makes it a separator, "&" marks the
// accelerator. A user's click never changes its mark: only the program
// sets it (SetMark). It clicks when its submenu opens.
class TElementMenu final : public QAction {
public:
    explicit TElementMenu(QObject* forme);
    ~TElementMenu() override;
    bool Mark() const { return marque; }
    void SetMark(bool m);
    // The submenu that shows its items, made with the first one.
    QMenu* SousMenu();
    bool ASousMenu() const { return !sousMenu.isNull(); }

private:
    bool marque = false;
    QPointer<QMenu> sousMenu;
};

// Takes item out of every menu, menu bar and item that shows it.
void Retire_Des_Menus(QAction* item);
// Adds item as the last item of the menu object parent (a TBarreMenus, a
// QMenu or a TElementMenu), out of any menu it was in first.
void Ajoute_Element_Menu(QObject* parent, QAction* item);

// The creation hooks of the menu kinds (step 7: errors 207, 187 and 50).
bool Precondition_Main_Menu();
bool Precondition_Main_Menu_Pop();
bool Precondition_Sub_Menu();
void Apres_Main_Menu(QObject* objet, int32_t n);
void Apres_Main_Menu_Pop(QObject* objet, int32_t n);
