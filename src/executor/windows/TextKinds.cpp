/*
 * Decides what each kind of object accepts from the text, caption, colour, font and mark commands,
 * and carries out the parts that depend on the kind. One table, kGenresTexte, gives each kind a
 * mask of operations and pointers to the functions that differ from the common path. A command
 * turns an object number into a kind, tests the mask, which raises the error on refusal, and only
 * then fetches the platform object and acts on it. Numbers are resolved through the shared
 * Table_Obj_Windows, except 0, which stands for the main form. Captions are not driven by the
 * table but by the object's class.
 */
#include "executor/windows/TextKinds.h"
#include "executor/drawing/Surface2D.h"
#include "executor/sprites/Scene2D.h"

#include "controls/TSpriteBox.h"
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Kinds.h"
#include "executor/windows/Menus.h"
#include "executor/windows/EditText.h"
#include "executor/windows/SourceEditor.h"
#include "platform/SynEditSearch.h"
#include "executor/windows/OwnControls.h"
#include "platform/Encoding.h"
#include "core/Error.h"
#include "executor/Common.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QWidget>

void Couleur_Controle(QObject* o, const QColor& c)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return;
    // Text controls paint their background in the base role, the others in
    // the window role.
    const bool texte = qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w) ||
                       qobject_cast<QComboBox*>(w);
    // Working on a copy of the widget's palette keeps its other roles, such as the text colours
    // set by Couleur_Police.
    QPalette p = w->palette();
    p.setColor(texte ? QPalette::Base : QPalette::Window, c);
    // Qt styles draw button faces in the Button role, so the window role alone would leave those
    // parts in the old colour.
    if (!texte)
        p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Without this, Qt does not fill a plain child widget with its own background, and the new
    // colour could stay invisible.
    w->setAutoFillBackground(true);
}

void Couleur_Surface(QObject* o, const QColor& c)
{
    // A form's new colour erases what was drawn on it.
    if (auto* s = dynamic_cast<TSurfaceImage*>(o)) {
        // The colour is stored for the surface and its brush as well as painted, so that later
        // drawing starts from it. update() is needed because filling the canvas does not by itself
        // repaint the widget.
        s->SetColor(c);
        s->Brush.setColor(c);
        s->Canvas().fill(c);
        s->update();
    } else if (auto* m = dynamic_cast<TMainWindow*>(o)) {
        m->SetColor(c);
        m->Brush.setColor(c);
        m->ClearCanvas();
    }
}

void Couleur_Image(QObject* o, const QColor& c)
{
    // A picture is painted over in the colour with its pen; its own colour
    // is kept.
    Colore_Surface(o, c);
}

namespace {

QFont Lit_Police(QObject* o)
{
    // An object that is no widget, or a null one, yields the default font, so a caller always has
    // a font to start from.
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w->font() : QFont();
}

void Ecrit_Police(QObject* o, const QFont& f)
{
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setFont(f);
}

void Couleur_Police(QObject* o, const QColor& c)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return;
    QPalette p = w->palette();
    // Widgets draw their text in different roles: labels in WindowText, edits and lists in Text,
    // buttons in ButtonText. Setting all three lets one function serve every kind whose row uses
    // kPoliceWidget.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A picture button's glyph is painted over, all but its last row.
void Couleur_Glyphe(QObject* o, const QColor& c) { Colore_Surface(o, c); }

// A shape's fill.
void Couleur_Forme(QObject* o, const QColor& c)
{
    if (auto* f = dynamic_cast<TForme*>(o)) {
        // Only the colour of the copied brush changes, so the fill pattern stays. The outline
        // belongs to the pen, which BORDER_COLOR and BORDER_WIDTH change.
        QBrush b = f->Brush();
        b.setColor(c);
        f->SetBrush(b);
    }
}

// The tab widget that shows page w, and the page's index; nullptr when the
// page is in none.
QTabWidget* Onglets(const QWidget* w, int& i)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent, not its parent. A page that has been moved elsewhere fails one of these steps
    // and leaves i at -1.
    QWidget* pile = w ? w->parentWidget() : nullptr;
    auto* t = pile ? qobject_cast<QTabWidget*>(pile->parentWidget()) : nullptr;
    i = t ? t->indexOf(const_cast<QWidget*>(w)) : -1;
    return i >= 0 ? t : nullptr;
}

// MARK_ON makes a tab its container's page, MARK_OFF hides it; CHECKED is
// 1 while it is the page shown.
void Marque_Onglet(int32_t n, bool on)
{
    // Marking a tab is the same act as showing it, so the call is handed to the adapter that the
    // tab kind has for SHOW and HIDE.
    if (const TAdaptateur& a = Adaptateur_Du_Genre(43); a.montre)
        a.montre(n, on);
}

bool Onglet_Actif(QObject* o)
{
    int i;
    auto* w = qobject_cast<QWidget*>(o);
    QTabWidget* t = Onglets(w, i);
    // Onglets sets i on every path, but it is a valid index only when t is not null, hence the
    // order of the test.
    return t && t->currentIndex() == i;
}

void Marque_Element_Menu(int32_t n, bool on)
{
    if (auto* e = dynamic_cast<TElementMenu*>(Objet_De(n)))
        e->SetMark(on);
}

// A pop-up menu drops down at the screen's origin and the command waits
// until it closes; under the test switch of dialogs none is shown.
void Deroule_Pop(QObject* o)
{
    auto* m = qobject_cast<QMenu*>(o);
    if (!m || qEnvironmentVariableIsSet("TOLVANE_DIALOGS"))
        return;
    m->exec(QPoint(0, 0));
}

// An HTML viewer's copy goes through the clipboard: its selection, as text,
// becomes the items of a list or the document of another viewer.
void Copie_Vue_Html(QObject* source, QObject* cible)
{
    auto* vue = qobject_cast<QTextEdit*>(source);
    QClipboard* presse = QGuiApplication::clipboard();
    if (!vue || !presse)
        return;
    // QTextCursor::selectedText marks the end of a paragraph with U+2029 instead of a newline.
    // Without the replacement, SplitLines would not get the newlines that part one item from the
    // next. Whatever the clipboard held before is overwritten.
    presse->setText(vue->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    const QString texte = presse->text();
    // Another viewer parses the copied text as HTML, so tags written out in the selection take
    // effect there. Any other target gets one item per line.
    if (auto* autre = qobject_cast<QTextEdit*>(cible))
        autre->setHtml(texte);
    else
        Pose_Elements(cible, rtl::SplitLines(texte));
}

// Every kind whose text can be edited can also be the source of CONTENT_COPY, so the two bits
// travel together.
constexpr uint64_t kEdition = oTexte | oSourceCopie;
constexpr uint64_t kCaption = oCaption | oCaptionLue;

} // namespace

// Defined outside the unnamed namespace because it is used beyond this table: the source editor's
// own colour function calls couleur when its target is the editor itself.
const TPoliceGenre kPoliceWidget{Lit_Police, Ecrit_Police, Couleur_Police};

namespace {

// After the font the positional fields run marque, deroule, copie, coche, caption, cherche; a
// pointer in the wrong place of the same type would compile, so long rows name their fields. A
// kind without a row, such as 12 or 28, accepts no operation. A row with 0 operations, such as 35,
// fails every mask test yet still supplies its colour function.
const TGenreTexte kGenresTexte[] = {
    // kind, operations, COLOR, font
    {0, kCaption | oPixels, Couleur_Surface, &kPoliceWidget},
    {2, kCaption, nullptr, &kPoliceWidget},                                              // BUTTON
    {3, kEdition | oSecret, Couleur_Controle, &kPoliceWidget},                           // EDIT
    {4, kEdition | oVide | oAjout | oElements | oSelElement | oBarres | oCompte | oCaretXY | oNomsPolices |
            oClipCopie | oClipCoupe | oClipColle | oRemplace,
     Couleur_Controle, &kPoliceWidget},                                                   // MEMO
    {5, kEdition | oVide | oAjout | oElements | oSelElement | oTri | oDeroule | oCompte | oIndex | oNomsPolices,
     Couleur_Controle, &kPoliceWidget},                                                   // COMBO
    {6, kCaption, Couleur_Controle, &kPoliceWidget},                                     // ALPHA
    {7, kCaption | oPixels, Couleur_Surface, &kPoliceWidget},                            // FORM
    {8, oVide | oAjout | oElements | oSelElement | oTri | oSourceCopie | oCompte | oIndex | oNomsPolices |
            oClipColle,
     Couleur_Controle, &kPoliceWidget},                                                   // LIST
    {9, oPixels | oClipCopie | oClipColle, Couleur_Image, &kPoliceWidget},              // PICTURE
    {10, kCaption | oMarque | oCoche, Couleur_Controle, &kPoliceWidget},                 // CHECK
    {11, kCaption | oMarque | oCoche, Couleur_Controle, &kPoliceWidget},                 // OPTION
    {13, kCaption | oMarque, nullptr, nullptr, Marque_Element_Menu},                    // SUB_MENU
    {16, oPosition, nullptr, nullptr},                                                   // TRACK_BAR
    {17, oFiltre, nullptr, nullptr},                                                     // OPEN_DIALOG
    {18, oFiltre, nullptr, nullptr},                                                     // SAVE_DIALOG
    {19, oPosition, nullptr, nullptr},                                                   // SCROLL_BAR
    {20, oPosition, nullptr, nullptr},                                                   // PROGRESS_BAR
    {21, kEdition | oPosition, Couleur_Controle, &kPoliceWidget},                        // SPIN
    {22, oBarres | oGrille, Couleur_Controle, &kPoliceWidget},                           // GRID
    {23, kCaption, Couleur_Controle, &kPoliceWidget},                                    // CONTAINER
    {24, kEdition | oVide | oAjout | oElements | oSelElement | oBarres | oCompte | oCaretXY | oRemplace,
     Couleur_Controle, &kPoliceWidget},                                                   // MEMO_RICH
    {25, kCaption, Couleur_Glyphe, &kPoliceWidget},                                      // BUTTON_PICTURE
    {26, oVide | oAjout | oElements | oTri | oSourceCopie | oCompte | oNomsPolices, nullptr, nullptr}, // DLIST
    {27, 0, Couleur_Scene2D, &kPoliceScene2D},                                           // SCENE2D
    {29, kCaption, Couleur_Controle, &kPoliceWidget},                                    // PANEL
    {31, oDeroule, nullptr, nullptr, nullptr, Deroule_Pop},                              // MAIN_MENU_POP
    {32, kCaption | oOptionCochee, Couleur_Controle, &kPoliceWidget},                    // CONTAINER_OPTION
    {33, oFiltre, nullptr, nullptr},                                                     // OPEN_DIALOG_PIC
    {34, oFiltre, nullptr, nullptr},                                                     // SAVE_DIALOG_PIC
    {35, 0, Couleur_Forme, nullptr},                                                     // SHAPE
    {36, oVide | oAjout | oSourceCopie | oClipColle, nullptr, nullptr, nullptr, nullptr, Copie_Vue_Html}, // HVIEWER
    {.kind = 38, .operations = oMarque | oCoche, .couleur = Couleur_Led, .police = nullptr,
     .marque = Marque_Led, .coche = Led_Eteinte},                                         // LED1
    {.kind = 39, .operations = oCaption, .couleur = Couleur_Afficheur, .police = nullptr,
     .caption = Caption_Afficheur},                                                       // DIGIT1
    {.kind = 40, .operations = oCaption | oMarque | oCoche, .couleur = nullptr, .police = nullptr,
     .marque = Marque_Interrupteur, .coche = Interrupteur_Allume, .caption = Caption_Interrupteur}, // SWITCH1
    {41, oClipCopie | oClipColle, nullptr, nullptr},                                     // IMAGE
    {42, oPoliceSansNomTaille, nullptr, &kPoliceWidget},                                 // CONTAINER_TAB
    {43, kCaption | oMarque | oCoche, nullptr, &kPoliceWidget, Marque_Onglet, nullptr, nullptr, Onglet_Actif}, // TAB
    {46, kEdition | oVide | oAjout | oElements | oSelElement | oCompte | oCaretXY | oRemplace, Couleur_SynEdit,
     &kPoliceSynEdit, nullptr, nullptr, Copie_SynEdit, nullptr, nullptr, Cherche_SynEdit},          // SYNEDIT
};

} // namespace

const TGenreTexte* Genre_Texte(int32_t kind)
{
    for (const TGenreTexte& g : kGenresTexte)
        if (g.kind == kind)
            return &g;
    // Callers must test for nullptr: kinds without a row end here, and so does the -1 that
    // Genre_De returns for a number without an object.
    return nullptr;
}

bool Accepte(int32_t kind, uint64_t operations)
{
    const TGenreTexte* g = Genre_Texte(kind);
    // One common bit is enough, so a mask that joins several operations asks whether the kind
    // accepts at least one of them, not all.
    return g && (g->operations & operations);
}

int32_t Genre_De(int32_t n)
{
    if (n == 0)
        return 0;
    // The bounds are tested before Not_Object_Win and the table read that follows. The result -1
    // matches no row of kGenresTexte, so a missing object is refused like an unsuitable kind.
    if (n < 0 || size_t(n) >= Table_Obj_Windows.size() || Not_Object_Win(n))
        return -1;
    return Table_Obj_Windows[size_t(n)].Win_Typ;
}

QObject* Objet_De(int32_t n)
{
    // The main form has no entry in the table and comes from Form1, which may not exist yet; the
    // result is then null.
    if (n == 0)
        return Form1 ? Form1->Window : nullptr;
    if (n < 0 || size_t(n) >= Table_Obj_Windows.size())
        return nullptr;
    // Unlike Genre_De, this does not ask whether the number is in use. Check the number or the
    // kind first, as the commands do, and expect a null pointer.
    return Table_Obj_Windows[size_t(n)].Win_Int;
}

qsizetype Cherche_Texte(int32_t n, const QString& motif, qsizetype depart)
{
    QObject* o = Objet_De(n);
    // The kind's own search has priority; in the table only the source editor has one, which goes
    // through the engine attached to it. The other kinds have their whole text searched from
    // depart by the shared function.
    if (const TGenreTexte* g = Genre_Texte(Genre_De(n)); g && g->cherche)
        return g->cherche(o, motif, depart);
    return TSynEditSearch::FindFirst(Texte_Controle(o), motif, depart);
}

bool Genre_Accepte(int32_t n, uint64_t operations)
{
    if (Accepte(Genre_De(n), operations))
        return true;
    // The error is raised here, so a caller that gets false just returns. Accepte is the silent
    // form, for commands that do nothing on some kinds they allow.
    Erreur_Execution(ERR_SORTE_OBJET);
    return false;
}


QString Caption_De(const QObject* o)
{
    // The order matters: the program's own classes come first, and QWidget comes last because
    // labels, buttons and group boxes are widgets too and would otherwise answer with their window
    // title. A null object fails every cast and gives an empty string.
    if (auto* m = dynamic_cast<const TMainWindow*>(o))
        return m->Caption();
    if (auto* p = dynamic_cast<const TPanneau*>(o))
        return p->Caption();
    if (auto* t = dynamic_cast<const TOnglet*>(o))
        return t->Caption();
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(o))
        return g->title();
    if (auto* a = qobject_cast<const QAction*>(o))
        return a->text();
    if (auto* w = qobject_cast<const QWidget*>(o))
        return w->windowTitle();
    return QString();
}

void Pose_Caption(QObject* o, const QString& s)
{
    // The classes are tried in the same order as in Caption_De. Keep the two chains in step, or a
    // caption could be written to one property and read back from another. An object of none of
    // these classes is left unchanged.
    if (auto* m = dynamic_cast<TMainWindow*>(o))
        m->SetCaption(s);
    else if (auto* p = dynamic_cast<TPanneau*>(o))
        p->SetCaption(s);
    else if (auto* t = dynamic_cast<TOnglet*>(o)) {
        // A tab page stores its caption itself, and the tab widget shows a separate copy on its
        // tab. Both are set here; a page that is in no tab widget only keeps the stored one.
        t->SetCaption(s);
        int i;
        if (QTabWidget* onglets = Onglets(t, i))
            onglets->setTabText(i, s);
    }
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(s);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(s);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(s);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setText(s);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setWindowTitle(s);
}
