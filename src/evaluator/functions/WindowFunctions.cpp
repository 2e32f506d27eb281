// The functions of window objects' state, geometry and identity, and of
// their clicks and mouse data. Each takes the rounded object number, checks
// its range and registration, serves the main form (0) where it says so and
// refuses the kinds it does not serve.
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "evaluator/functions/ArgumentChecks.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Kinds.h"
#include "platform/Handles.h"

#include <QAction>
#include <QWidget>

#include <initializer_list>

namespace {

// A set of kinds 0..63 (0: the main form).
struct Genres {
    // Bit k stands for kind k: {5, 6, 7, 8, 9, 22} gives 0x3E0 for 5 to 9 plus 0x400000 for 22, so
    // 0x4003E0.
    uint64_t bits = 0;
    // Being constexpr, a set declared constexpr with a kind outside 0..63 does not compile, since
    // the shift would be undefined.
    constexpr Genres(std::initializer_list<int> kinds)
    {
        for (int k : kinds)
            bits |= uint64_t(1) << k;
    }
    // The range test must come before the shift: shifting a 64-bit value by a negative count or by
    // 64 and more is undefined. Such kinds count as absent.
    constexpr bool Contient(int32_t k) const { return k >= 0 && k < 64 && (bits >> k) & 1; }
};

// Kinds refused by the state functions, and further ones by the others.
constexpr Genres kSansEtat{12, 14, 17, 18, 26, 31, 33, 34, 37, 41};
// The state set plus kind 28.
constexpr Genres kSansAffichage{12, 14, 17, 18, 26, 28, 31, 33, 34, 37, 41};
// The display set plus kinds 13 and 43.
constexpr Genres kSansGeometrie{12, 13, 14, 17, 18, 26, 28, 31, 33, 34, 37, 41, 43};
// Kinds 6 and 9 are refused here but belong to kCanevas, so HANDLE fails for them while
// HANDLE_CANVAS serves them.
constexpr Genres kSansHandle{6, 9, 26, 28, 35, 37, 38, 39, 40, 41};
constexpr Genres kCanevas{5, 6, 7, 8, 9, 22};
// None of these is in kSansHandle: they pass the check in HANDLE, which then answers 0 instead of
// an error.
constexpr Genres kDialogues{17, 18, 33, 34};
constexpr Genres kSansClic{12, 14, 15, 16, 17, 18, 19, 20, 24, 26};
constexpr Genres kDoubleClic{1, 3, 4, 5, 6, 7, 8, 9, 11, 21, 22, 23, 29};
// The geometry set without kinds 41 and 43.
constexpr Genres kSansSouris{12, 13, 14, 17, 18, 26, 28, 31, 33, 34, 37};

// The table is indexed without a bounds test, so n must already have passed a range check. The
// main form's kind is 0 without reading its row.
int32_t Genre(int32_t n) { return n == 0 ? 0 : Table_Obj_Windows[size_t(n)].Win_Typ; }

// Steps 1 and 2 of the window-object check, then the kind: the main form
// passes, a kind in refuses fails.
bool Objet(Appel& a, int32_t& n, const Genres& refuses)
{
    n = a.Arrondi(1);
    // Must come before Genre, which indexes the table with n. On failure no Echec is added here,
    // and the caller only has to return without a result.
    if (!Controle_Objet_Win(a, n))
        return false;
    if (n != 0 && refuses.Contient(Genre(n))) {
        a.Echec(ErreurEval::ObjetMauvaisType);
        return false;
    }
    return true;
}

// The same for a function that serves only the kinds of servis.
bool Objet_Servi(Appel& a, int32_t& n, const Genres& servis)
{
    n = a.Arrondi(1);
    if (!Controle_Objet_Win(a, n))
        return false;
    // The main form passes even though 0 is not in the set; HANDLE_CANVAS relies on this, as
    // kCanevas does not list 0.
    if (n != 0 && !servis.Contient(Genre(n))) {
        a.Echec(ErreurEval::ObjetMauvaisType);
        return false;
    }
    return true;
}

QObject* Interne(int32_t n) { return n == 0 ? static_cast<QObject*>(Form1->Window) : Table_Obj_Windows[size_t(n)].Win_Int; }

// ---- State ----

bool Actif(int32_t n)
{
    // Tried in turn as a timer, an action and a widget, because the first two keep their enabled
    // state outside QWidget. A null pointer fails both casts and falls through to the widget test.
    QObject* o = Interne(n);
    if (auto* t = dynamic_cast<TMinuterie*>(o))
        return t->Enabled();
    if (auto* act = qobject_cast<QAction*>(o))
        return act->isEnabled();
    QWidget* w = Controle_Objet(n);
    // WA_ForceDisabled tells that the widget itself was disabled; isEnabled() would also be false
    // when only a parent is. Without a widget the object counts as inactive.
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

// The object's own flag, whatever its parents show.
bool Montre(int32_t n)
{
    // A kind whose adapter supplies estMontre decides for itself, before any action or widget is
    // looked at. The main form has no adapter lookup.
    if (n != 0)
        if (const auto estMontre = Adaptateur_Du_Genre(Genre(n)).estMontre)
            return estMontre(n);
    if (auto* act = qobject_cast<QAction*>(Interne(n)))
        return act->isVisible();
    QWidget* w = Controle_Objet(n);
    // isHidden() stays false for a child that was not hidden itself but sits in a hidden parent,
    // where isVisible() would be false.
    return w && !w->isHidden();
}

// A state flag or its opposite (oui false: INACTIVE, HIDE).
template <bool (*Lit)(int32_t), const Genres& Refuses, bool Oui> void Etat(Appel& a)
{
    int32_t n = 0;
    // Comparing with Oui serves both names: for a disabled object Lit gives false, so ACTIVE
    // (true) answers 0 and INACTIVE (false) answers 1. After a refusal no value is set.
    if (Objet(a, n, Refuses))
        a.Double(Lit(n) == Oui ? 1 : 0);
}

// ---- Geometry ----

enum class TMesure : uint8_t { Gauche, Haut, Largeur, Hauteur, LargeurClient, HauteurClient };

int Mesure(int32_t n, TMesure m)
{
    QWidget* w = Controle_Objet(n);
    // An object without a widget measures 0 and raises no error.
    if (!w)
        return 0;
    // Only the outer width and height can come from the adapter, and if lit returns false the
    // widget's own size is used. Positions and client sizes come straight from the widget.
    if (n != 0 && (m == TMesure::Largeur || m == TMesure::Hauteur))
        if (const auto lit = Adaptateur_Du_Genre(Genre(n)).litDimension) {
            int32_t v = 0;
            if (lit(n, m == TMesure::Largeur, v))
                return v;
        }
    const bool fenetre = w->isWindow();
    // For a window the frame counts, title bar and borders included; a child's geometry is
    // relative to its parent.
    const QRect cadre = fenetre ? w->frameGeometry() : w->geometry();
    switch (m) {
    case TMesure::Gauche: return cadre.x();
    // A child's top is counted from below the parent's offset: with y = 60 and an offset of 25 the
    // answer is 35. A window's top is taken as it is.
    case TMesure::Haut: return fenetre ? cadre.y() : cadre.y() - Decalage_Client(w->parentWidget());
    case TMesure::Largeur: return cadre.width();
    case TMesure::Hauteur: return cadre.height();
    // width() of a window leaves out the frame that frameGeometry() includes; for a child,
    // contentsRect() leaves out its margins.
    case TMesure::LargeurClient: return fenetre ? w->width() : w->contentsRect().width();
    case TMesure::HauteurClient:
        // The same offset that TOP subtracts for children is taken off here: a window 400 high
        // with an offset of 25 has a client height of 375.
        return fenetre ? w->height() - Decalage_Client(w) : w->contentsRect().height();
    }
    return 0;
}

template <TMesure M> void Geometrie(Appel& a)
{
    int32_t n = 0;
    if (Objet(a, n, kSansGeometrie))
        a.Double(Mesure(n, M));
}

// ---- Handles ----

void HANDLE(Appel& a)
{
    int32_t n = 0;
    if (!Objet(a, n, kSansHandle))
        return;
    // A dialog has a window only while it is open: the commands that run
    // one return only once it is closed.
    if (n != 0 && kDialogues.Contient(Genre(n)))
        return a.Double(0);
    // Reached by the main form and by kinds that are neither refused nor dialogues.
    a.Double(plat::HandleOf(Interne(n)));
}

void HANDLE_CANVAS(Appel& a)
{
    int32_t n = 0;
    if (Objet_Servi(a, n, kCanevas))
        a.Double(plat::HandleOf(Interne(n), plat::RoleHandle::Canevas));
}

// ---- Identity ----

bool Dans_Table(int32_t n) { return n >= 0 && n <= Form1->NB_TWN && !Not_Object_Win(n); }

// Works without Objet, so a number out of range or not registered answers 0 and raises no error.
void OBJECT_EXISTS(Appel& a) { a.Double(Dans_Table(a.Arrondi(1)) ? 1 : 0); }

void OBJECT_TYPE(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    // Since 0 is the main form's kind, -1 is what marks a number out of range or free. Dans_Table
    // must be tested first, as Genre reads the table.
    a.Double(Dans_Table(n) ? Genre(n) : -1);
}

// Three outcomes are kept apart: out of range is an error, a free number answers -1, and a
// registered object without an internal object answers 0.
void OBJECT_INTERNAL(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    if (n < 0 || n > Form1->NB_TWN)
        return a.Echec(ErreurEval::ObjetHorsLimites);
    if (Not_Object_Win(n))
        return a.Double(-1);
    QObject* o = Interne(n);
    a.Double(o ? plat::HandleOf(o, plat::RoleHandle::Interne) : 0);
}

void PARENT(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    if (n < 0 || n > Form1->NB_TWN)
        return a.Echec(ErreurEval::ObjetHorsLimites);
    // Follows the range test, so that the table is read only for a registered number.
    if (Not_Object_Win(n))
        return a.Double(-1);
    // The main form is read from row 0 like the others, unlike in Genre and Interne.
    a.Double(Table_Obj_Windows[size_t(n)].Win_Per);
}

// ---- Clicks and the mouse ----

using Champ = int32_t Tableau_Obj_Windows::*;

// A flag read once: it is cleared by the reading.
template <Champ C> void Drapeau(Appel& a, const Genres& refuses)
{
    int32_t n = 0;
    // A refused object leaves its flag untouched.
    if (!Objet(a, n, refuses))
        return;
    // A reference, so that the reset below reaches the table; a copy would leave the flag set and
    // the same click would be reported again.
    int32_t& v = Table_Obj_Windows[size_t(n)].*C;
    // Handed over before the reset, otherwise the answer would be 0 each time.
    a.Double(v);
    v = 0;
}

// Unlike the flags, a coordinate is not cleared, so it can be read again and still holds after its
// flag was read.
template <Champ C> void Position(Appel& a)
{
    int32_t n = 0;
    if (Objet(a, n, kSansSouris))
        a.Double(Table_Obj_Windows[size_t(n)].*C);
}

void CLICKED(Appel& a) { Drapeau<&Tableau_Obj_Windows::Win_Ock>(a, kSansClic); }
// Repeats the read and reset of Drapeau because its set lists the kinds served, where Drapeau
// expects the kinds refused.
void DOUBLE_CLICKED(Appel& a)
{
    int32_t n = 0;
    if (!Objet_Servi(a, n, kDoubleClic))
        return;
    int32_t& v = Table_Obj_Windows[size_t(n)].Win_Odc;
    a.Double(v);
    v = 0;
}
void MOUSE_LEFT_DOWN(Appel& a) { Drapeau<&Tableau_Obj_Windows::Win_Mld>(a, kSansSouris); }
void MOUSE_LEFT_UP(Appel& a) { Drapeau<&Tableau_Obj_Windows::Win_Mlu>(a, kSansSouris); }
void MOUSE_RIGHT_DOWN(Appel& a) { Drapeau<&Tableau_Obj_Windows::Win_Mrd>(a, kSansSouris); }
void MOUSE_RIGHT_UP(Appel& a) { Drapeau<&Tableau_Obj_Windows::Win_Mru>(a, kSansSouris); }

} // namespace

// The last row has neither name nor function and closes the table, so new rows go above it. The
// extern is needed because a const array at namespace scope is otherwise local to its source.
extern const Enregistrement Fonctions_Objets_Win[] = {
    {Regle::F_N, "ACTIVE", Etat<Actif, kSansEtat, true>},
    {Regle::F_N, "INACTIVE", Etat<Actif, kSansEtat, false>},
    {Regle::F_N, "SHOW", Etat<Montre, kSansAffichage, true>},
    {Regle::F_N, "HIDE", Etat<Montre, kSansAffichage, false>},
    {Regle::F_N, "LEFT", Geometrie<TMesure::Gauche>},
    {Regle::F_N, "TOP", Geometrie<TMesure::Haut>},
    {Regle::F_N, "WIDTH", Geometrie<TMesure::Largeur>},
    {Regle::F_N, "HEIGHT", Geometrie<TMesure::Hauteur>},
    {Regle::F_N, "WIDTH_CLIENT", Geometrie<TMesure::LargeurClient>},
    {Regle::F_N, "HEIGHT_CLIENT", Geometrie<TMesure::HauteurClient>},
    {Regle::F_N, "HANDLE", HANDLE},
    {Regle::F_N, "HANDLE_CANVAS", HANDLE_CANVAS},
    {Regle::F_N, "OBJECT_EXISTS", OBJECT_EXISTS},
    {Regle::F_N, "OBJECT_TYPE", OBJECT_TYPE},
    {Regle::F_N, "OBJECT_INTERNAL", OBJECT_INTERNAL},
    {Regle::F_N, "PARENT", PARENT},
    {Regle::F_N, "CLICKED", CLICKED},
    {Regle::F_N, "DOUBLE_CLICKED", DOUBLE_CLICKED},
    {Regle::F_N, "MOUSE_LEFT_DOWN", MOUSE_LEFT_DOWN},
    {Regle::F_N, "MOUSE_LEFT_UP", MOUSE_LEFT_UP},
    {Regle::F_N, "MOUSE_RIGHT_DOWN", MOUSE_RIGHT_DOWN},
    {Regle::F_N, "MOUSE_RIGHT_UP", MOUSE_RIGHT_UP},
    {Regle::F_N, "MOUSE_X_LEFT_DOWN", Position<&Tableau_Obj_Windows::Win_Xld>},
    {Regle::F_N, "MOUSE_Y_LEFT_DOWN", Position<&Tableau_Obj_Windows::Win_Yld>},
    {Regle::F_N, "MOUSE_X_LEFT_UP", Position<&Tableau_Obj_Windows::Win_Xlu>},
    {Regle::F_N, "MOUSE_Y_LEFT_UP", Position<&Tableau_Obj_Windows::Win_Ylu>},
    {Regle::F_N, "MOUSE_X_RIGHT_DOWN", Position<&Tableau_Obj_Windows::Win_Xrd>},
    {Regle::F_N, "MOUSE_Y_RIGHT_DOWN", Position<&Tableau_Obj_Windows::Win_Yrd>},
    {Regle::F_N, "MOUSE_X_RIGHT_UP", Position<&Tableau_Obj_Windows::Win_Xru>},
    {Regle::F_N, "MOUSE_Y_RIGHT_UP", Position<&Tableau_Obj_Windows::Win_Yru>},
    {Regle::F_N, "MOUSE_X_POSITION", Position<&Tableau_Obj_Windows::Win_Omx>},
    {Regle::F_N, "MOUSE_Y_POSITION", Position<&Tableau_Obj_Windows::Win_Omy>},
    {Regle::F_N, nullptr, nullptr},
};
