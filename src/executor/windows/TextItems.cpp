// The text and item commands: texts and captions, the caret and the
// selection, lines and items, sorting, drop-down, marks, the password mode,
// scroll bars and the copy of one object's content into another. Every
// command checks its object number, its other arguments and the kind in
// the order of its row; what a kind accepts is in TextKinds.cpp.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/EditText.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Menus.h"
#include "executor/windows/TextKinds.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QTabWidget>

namespace {

TForm1& F() { return *Form1; }

// Object n in Param1, a string s in Param2: 46, 47, 52, 51, 50.
bool Objet_Et_Chaine(uint64_t ops, int32_t& n, QString& s)
{
    // The object number is checked in two steps, its limits first and its existence only after the
    // string. vn carries the evaluated number from one step to the other, and the && chain lets
    // only the first failure raise its error.
    long double vn = 0;
    return Arg_Objet_Dans_Limites(F().Param1, vn) && Arg_Chaine(F().Param2, ERR_CHAINE, s) && Objet_Enregistre(vn, n) &&
           Genre_Accepte(n, ops);
}

// Object n alone: 46, 47, 51, 50.
bool Objet_Seul(uint64_t ops, int32_t& n) { return Arg_Objet_Win(F().Param1, n) && Genre_Accepte(n, ops); }

void Cmd_TEXT()
{
    int32_t n;
    QString s;
    if (Objet_Et_Chaine(oTexte, n, s))
        Ecrit_Texte_Controle(Objet_De(n), s);
}

void Cmd_CAPTION()
{
    long double vn = 0;
    int32_t n;
    QString s;
    if (!Arg_Objet_Dans_Limites(F().Param1, vn) || !Arg_Chaine(F().Param2, ERR_CHAINE, s) || !Objet_Enregistre(vn, n))
        return;
    // The main form is handled before the kind test and the per-kind caption functions, because
    // its new caption may also have to reach the editor.
    if (n == 0) {
        Pose_Caption(Objet_De(0), s);
        // When the program does not run alone, the editor receives the caption behind the prefix
        // "-3/", so "Menu" is sent as "-3/Menu".
        if (!F().StandAlone)
            F().Send_To_Editor(QStringLiteral("-3/") + s);
        return;
    }
    if (!Genre_Accepte(n, oCaption))
        return;
    // A kind with its own caption function, such as the digit display or the switch, uses it. The
    // others go through Pose_Caption, which picks the setter by class.
    if (const TGenreTexte* g = Genre_Texte(Genre_De(n)); g && g->caption)
        g->caption(Objet_De(n), s);
    else
        Pose_Caption(Objet_De(n), s);
}

void Cmd_FILTER()
{
    int32_t n;
    QString s;
    if (Objet_Et_Chaine(oFiltre, n, s))
        if (auto* d = dynamic_cast<TDialogueFichier*>(Objet_De(n)))
            d->Filter = s;
}

void Cmd_CLEAR()
{
    int32_t n;
    if (Objet_Seul(oVide, n))
        Vide_Elements(Objet_De(n));
}

// TEXT_INSERT n, p, s and TEXT_DELETE n, p, c.
void Cmd_TEXT_INSERT()
{
    long double vn = 0;
    int32_t n, p;
    QString s;
    if (Arg_Objet_Dans_Limites(F().Param1, vn) && Arg_Entier(F().Param2, ERR_ARITHMETIQUE, p) &&
        Arg_Chaine(F().Param3, ERR_CHAINE, s) && Objet_Enregistre(vn, n) && Genre_Accepte(n, oTexte)) {
        // An empty selection at p is the insertion point, and replacing it inserts s without
        // removing anything. p is passed on unchanged, so 0 means before the first character,
        // unlike SELECT_TEXT, which counts from 1.
        Selectionne(Objet_De(n), p, 0);
        Remplace_Selection(Objet_De(n), s);
    }
}

void Cmd_TEXT_DELETE()
{
    long double vn = 0;
    int32_t n, p, c;
    if (Arg_Objet_Dans_Limites(F().Param1, vn) && Arg_Entier(F().Param2, ERR_ARITHMETIQUE, p) &&
        Arg_Entier(F().Param3, ERR_ARITHMETIQUE, c) && Objet_Enregistre(vn, n) && Genre_Accepte(n, oTexte)) {
        // Deletion is a replacement by an empty string of the c characters selected from p, which
        // counts from 0 as in TEXT_INSERT.
        Selectionne(Objet_De(n), p, c);
        Remplace_Selection(Objet_De(n), QString());
    }
}

void Cmd_ITEM_ADD()
{
    int32_t n;
    QString s;
    // An HTML viewer accepts the command and adds nothing.
    if (Objet_Et_Chaine(oAjout, n, s) && Accepte(Genre_De(n), oElements))
        Ajoute_Element(Objet_De(n), s);
}

void Cmd_ITEM_INSERT()
{
    long double vn = 0;
    int32_t n, i;
    QString s;
    // Programs count items from 1 and the list functions from 0, so item 1 becomes index 0. The
    // same shift is made in ITEM_DELETE and ITEM_SELECT.
    if (Arg_Objet_Dans_Limites(F().Param1, vn) && Arg_Entier(F().Param2, ERR_ARITHMETIQUE, i) &&
        Arg_Chaine(F().Param3, ERR_CHAINE, s) && Objet_Enregistre(vn, n) && Genre_Accepte(n, oElements))
        Insere_Element(Objet_De(n), i - 1, s);
}

void Cmd_ITEM_DELETE()
{
    long double vn = 0;
    int32_t n, i;
    if (Arg_Objet_Dans_Limites(F().Param1, vn) && Arg_Entier(F().Param2, ERR_ARITHMETIQUE, i) && Objet_Enregistre(vn, n) &&
        Genre_Accepte(n, oElements))
        Supprime_Element(Objet_De(n), i - 1);
}

void Cmd_ITEM_SELECT()
{
    long double vn = 0;
    int32_t n;
    long double v;
    if (!Arg_Objet_Dans_Limites(F().Param1, vn) || !Arg_Nombre(F().Param2, 48, v) || !Objet_Enregistre(vn, n))
        return;
    // The sign is tested before the kind, but the upper bound has to wait until the kind is
    // accepted, because the number of items can only be asked of a suitable object.
    if (v < 0) {
        Erreur_Execution(125);
        return;
    }
    if (!Genre_Accepte(n, oSelElement))
        return;
    QObject* o = Objet_De(n);
    const int32_t i = Arrondi(v);
    // Only numbers above the count are refused. With three items, 3 is the last one accepted and 4
    // gives error 206. Zero passes: a memo puts its caret at the start, another kind receives
    // index -1.
    if (i > Nombre_Elements(o)) {
        Erreur_Execution(206);
        return;
    }
    if (Est_Memo(o)) {
        // A memo: line i is selected, without its line break.
        if (i == 0) {
            Selectionne(o, 0, 0);
            return;
        }
        int debut = 0;
        for (int k = 0; k < i - 1; ++k)
            debut += int(Element(o, k).size()) + 2;
        Selectionne(o, debut, int(Element(o, i - 1).size()));
        return;
    }
    Selectionne_Element(o, i - 1);
}

void Cmd_SELECT_TEXT()
{
    long double vn = 0;
    int32_t n;
    long double p, c;
    if (!Arg_Objet_Dans_Limites(F().Param1, vn) || !Arg_Nombre(F().Param2, ERR_ARITHMETIQUE, p))
        return;
    // The position is judged before the length is even evaluated, so a bad position gives error 79
    // whatever the third argument holds.
    if (p <= 0) {
        Erreur_Execution(79);
        return;
    }
    if (!Arg_Nombre(F().Param3, ERR_ARITHMETIQUE, c))
        return;
    if (c <= 0) {
        Erreur_Execution(79);
        return;
    }
    // The first character is number 1 for the program and 0 for Selectionne. Position 3 with
    // length 2 therefore selects from index 2, the third and fourth characters.
    if (Objet_Enregistre(vn, n) && Genre_Accepte(n, oTexte))
        Selectionne(Objet_De(n), Arrondi(p) - 1, Arrondi(c));
}

void Cmd_SELECT_DELETE()
{
    int32_t n;
    if (Objet_Seul(oTexte, n))
        Remplace_Selection(Objet_De(n), QString());
}

void Cmd_CARET_POSITION()
{
    long double vn = 0;
    int32_t n;
    long double p;
    if (!Arg_Objet_Dans_Limites(F().Param1, vn) || !Arg_Nombre(F().Param2, ERR_ARITHMETIQUE, p))
        return;
    // Zero is legal here, unlike in SELECT_TEXT: the caret position is the number of characters
    // before it, so it is passed on without subtracting 1.
    if (p < 0) {
        Erreur_Execution(125);
        return;
    }
    if (Objet_Enregistre(vn, n) && Genre_Accepte(n, oTexte))
        Selectionne(Objet_De(n), Arrondi(p), 0);
}

void Cmd_SORT()
{
    int32_t n;
    if (Objet_Seul(oTri, n)) {
        // Sorting is switched on and at once off again. The object ends with sorting off, even if
        // SORT_ON had been given before.
        Pose_Tri(Objet_De(n), true);
        Pose_Tri(Objet_De(n), false);
    }
}

void Cmd_SORT_ON()
{
    int32_t n;
    if (Objet_Seul(oTri, n))
        Pose_Tri(Objet_De(n), true);
}

void Cmd_SORT_OFF()
{
    int32_t n;
    if (Objet_Seul(oTri, n))
        Pose_Tri(Objet_De(n), false);
}

void Cmd_DROP_DOWN()
{
    int32_t n;
    if (!Objet_Seul(oDeroule, n))
        return;
    // A combo box opens its own list. Other kinds use the deroule function of their row in
    // TextKinds.cpp, which for a pop-up menu returns only once the menu has closed.
    if (auto* c = qobject_cast<QComboBox*>(Objet_De(n)))
        c->showPopup();
    else if (const TGenreTexte* g = Genre_Texte(Genre_De(n)); g && g->deroule)
        g->deroule(Objet_De(n));
}

void Cmd_CHECKED_MENU()
{
    long double vn = 0, vm = 0;
    int32_t n, m;
    // Both numbers are checked against the limits before either object is looked up, so a second
    // argument out of range is reported before a missing first object.
    if (!Arg_Objet_Dans_Limites(F().Param1, vn) || !Arg_Objet_Dans_Limites(F().Param2, vm) || !Objet_Enregistre(vn, n) ||
        !Objet_Enregistre(vm, m))
        return;
    const int32_t genre = Genre_De(n);
    if ((genre != 12 && genre != 13) || Genre_De(m) != 26) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    QObject* liste = Objet_De(m);
    // The list is emptied before the scan, so it ends up empty when no entry is marked, and
    // results of an earlier call do not pile up.
    Vide_Elements(liste);
    for (int32_t k = 1; k <= F().NB_TWN && size_t(k) < Table_Obj_Windows.size(); ++k) {
        const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(k)];
        // Only direct children of n count; entries of a deeper submenu have another parent and are
        // skipped. Genre_De gives -1 for an unused number, which drops those entries as well.
        if (Genre_De(k) != 13 || e.Win_Per != n)
            continue;
        // The list receives object numbers as text, not captions: a marked entry with number 12
        // adds "12".
        if (auto* a = dynamic_cast<TElementMenu*>(e.Win_Int); a && a->Mark())
            Ajoute_Element(liste, QString::number(k));
    }
}

// MARK_ON and MARK_OFF. A check box clicks when its state changes, a radio
// button when it becomes checked, as the platform's buttons do when set by
// the program.
void Marque(bool on)
{
    int32_t n;
    if (!Objet_Seul(oMarque, n))
        return;
    QObject* o = Objet_De(n);
    // A kind's own marque function goes first. The radio button is tested before QAbstractButton
    // because it is one too and would otherwise take the check box path, which also clicks on
    // unchecking.
    if (const TGenreTexte* g = Genre_Texte(Genre_De(n)); g && g->marque) {
        g->marque(n, on);
    } else if (auto* r = qobject_cast<QRadioButton*>(o)) {
        // The old state must be read before setChecked. Qt's setChecked emits toggled but not
        // clicked, so the click is emitted by hand, and only when the state asked for differs from
        // the old one.
        const bool avant = r->isChecked();
        if (on && r->isVisible() && r->isEnabled())
            r->setFocus();
        r->setChecked(on);
        if (on && !avant)
            emit r->clicked(true);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        const bool avant = b->isChecked();
        b->setChecked(on);
        if (avant != on)
            emit b->clicked(on);
    }
}

void Cmd_MARK_ON() { Marque(true); }
void Cmd_MARK_OFF() { Marque(false); }

// Password characters show as "*" (Qt's own is a bullet).
class TStyleEtoile final : public QProxyStyle {
public:
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (h == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

void Secret(bool on)
{
    int32_t n;
    if (!Objet_Seul(oSecret, n))
        return;
    auto* e = qobject_cast<QLineEdit*>(Objet_De(n));
    if (!e)
        return;
    // One style object serves every password field and is made on first use. QWidget::setStyle
    // does not take ownership, so the object has to outlive all the fields that use it; it is
    // never deleted.
    static TStyleEtoile* style = new TStyleEtoile;
    if (on && e->style() != style)
        e->setStyle(style);
    // SECRET_OFF changes only the echo mode. The star style stays on the field, where it affects
    // nothing but the password character.
    e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void Cmd_SECRET_ON() { Secret(true); }
void Cmd_SECRET_OFF() { Secret(false); }

void Barres(Qt::ScrollBarPolicy h, Qt::ScrollBarPolicy v)
{
    int32_t n;
    if (!Objet_Seul(oBarres, n))
        return;
    if (auto* a = qobject_cast<QAbstractScrollArea*>(Objet_De(n))) {
        a->setHorizontalScrollBarPolicy(h);
        a->setVerticalScrollBarPolicy(v);
    }
}

void Cmd_BAR_BOTH() { Barres(Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn); }
void Cmd_BAR_HORIZONTAL() { Barres(Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff); }
void Cmd_BAR_VERTICAL() { Barres(Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn); }
void Cmd_BAR_NONE() { Barres(Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff); }

// How CONTENT_COPY copies between two kinds.
enum class TCopie : uint8_t { Texte, Elements, Rien, Autre };
struct TPaireCopie {
    int32_t source, cible;
    TCopie copie;
};
// A pair that is missing here is refused with error 224, while a pair marked Rien is accepted and
// copies nothing. So 8 to 36 passes silently, but 3 to 4 is an error.
const TPaireCopie kPaires[] = {
    {3, 3, TCopie::Texte}, {3, 5, TCopie::Texte},
    {4, 4, TCopie::Texte}, {4, 24, TCopie::Texte},
    {5, 5, TCopie::Texte},
    {24, 4, TCopie::Texte}, {24, 24, TCopie::Texte},
    {8, 8, TCopie::Elements}, {8, 26, TCopie::Elements}, {8, 36, TCopie::Rien},
    {26, 8, TCopie::Elements}, {26, 26, TCopie::Elements}, {26, 36, TCopie::Rien},
    {36, 8, TCopie::Autre}, {36, 36, TCopie::Autre},
    {46, 46, TCopie::Autre},
};

void Cmd_CONTENT_COPY()
{
    int32_t n, m;
    // The source must be of a kind that can be copied from. The target only has to exist, as its
    // kind is judged by kPaires together with the source's.
    if (!Objet_Seul(oSourceCopie, n) || !Arg_Objet_Win(F().Param2, m))
        return;
    if (n == m) {
        Erreur_Execution(223);
        return;
    }
    const int32_t gs = Genre_De(n), gc = Genre_De(m);
    for (const TPaireCopie& p : kPaires) {
        if (p.source != gs || p.cible != gc)
            continue;
        switch (p.copie) {
        case TCopie::Texte: Ecrit_Texte_Controle(Objet_De(m), Texte_Controle(Objet_De(n))); break;
        case TCopie::Elements: Pose_Elements(Objet_De(m), Elements(Objet_De(n))); break;
        case TCopie::Rien: break;
        case TCopie::Autre:
            // The copy function belongs to the source's kind and receives both objects, so it has
            // to cope with each target kind that kPaires lists for that source.
            if (const TGenreTexte* g = Genre_Texte(gs); g && g->copie)
                g->copie(Objet_De(n), Objet_De(m));
            break;
        }
        return;
    }
    Erreur_Execution(224);
}

const HandlerRow kRows[] = {
    {4007, Cmd_TEXT},
    {7005, Cmd_CAPTION},
    {5011, Cmd_CLEAR},
    {6007, Cmd_FILTER},
    {11049, Cmd_TEXT_INSERT},
    {11050, Cmd_TEXT_DELETE},
    {8006, Cmd_ITEM_ADD},
    {11008, Cmd_ITEM_INSERT},
    {11002, Cmd_ITEM_DELETE},
    {11047, Cmd_ITEM_SELECT},
    {11009, Cmd_SELECT_TEXT},
    {13039, Cmd_SELECT_DELETE},
    {14024, Cmd_CARET_POSITION},
    {4011, Cmd_SORT},
    {7018, Cmd_SORT_ON},
    {8016, Cmd_SORT_OFF},
    {9049, Cmd_DROP_DOWN},
    {12041, Cmd_CHECKED_MENU},
    {7023, Cmd_MARK_ON},
    {8022, Cmd_MARK_OFF},
    {9031, Cmd_SECRET_ON},
    {10021, Cmd_SECRET_OFF},
    {8017, Cmd_BAR_BOTH},
    {14019, Cmd_BAR_HORIZONTAL},
    {12017, Cmd_BAR_VERTICAL},
    {8018, Cmd_BAR_NONE},
    {12048, Cmd_CONTENT_COPY},
};

} // namespace

TV_REGISTER_HANDLERS(TextItems, kRows)
