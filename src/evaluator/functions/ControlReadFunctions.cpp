// The functions that read controls: the caret, checks, counts and the
// selected item, captions, texts, selections, lines and items, pixels of
// drawing surfaces, and REPLACE. Each begins with the window-object check
// (range, registration) and then tests the kind against the rows of
// executor/windows/TextKinds.cpp.
#include "controls/GridView.h"
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/ObjetsWindowsClasses.h"
#include "evaluator/functions/ArgumentChecks.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/windows/EditText.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/KindWidgets.h"
#include "executor/windows/Kinds.h"
#include "executor/windows/TextKinds.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RtlErrors.h"
#include "platform/Text.h"

#include <QAbstractButton>
#include <QWidget>

namespace {

// Object n passes the range and registration tests and its kind accepts
// one of ops (the kind error otherwise).
bool Objet_Lu(Appel& a, int32_t n, uint64_t ops)
{
    if (!Controle_Objet_Win(a, n))
        return false;
    if (!Accepte(Genre_De(n), ops)) {
        a.Echec(ErreurEval::ObjetMauvaisType);
        return false;
    }
    return true;
}

// Object n, checked, and its platform object.
bool Objet_N(Appel& a, int32_t n, uint64_t ops, QObject*& o)
{
    if (!Objet_Lu(a, n, ops))
        return false;
    o = Objet_De(n);
    return true;
}

// One-number functions round their argument to an object number; text
// functions read it as integer text.
bool Objet_F(Appel& a, uint64_t ops, QObject*& o) { return Objet_N(a, a.Arrondi(1), ops, o); }
bool Objet_W(Appel& a, uint64_t ops, QObject*& o) { return Objet_N(a, a.Entier(1), ops, o); }

void CARET_POSITION(Appel& a)
{
    QObject* o;
    if (Objet_F(a, oTexte, o))
        a.Nombre(Debut_Selection(o));
}

void CARET_X_POSITION(Appel& a)
{
    QObject* o;
    int x, y;
    if (Objet_F(a, oCaretXY, o)) {
        Position_Caret(o, x, y);
        a.Nombre(x);
    }
}

void CARET_Y_POSITION(Appel& a)
{
    QObject* o;
    int x, y;
    if (Objet_F(a, oCaretXY, o)) {
        Position_Caret(o, x, y);
        a.Nombre(y + 1);
    }
}

void CHECKED(Appel& a)
{
    QObject* o;
    if (!Objet_F(a, oCoche, o))
        return;
    const TGenreTexte* g = Genre_Texte(Genre_De(a.Arrondi(1)));
    if (g && g->coche) {
        a.Double(g->coche(o) ? 1 : 0);
        return;
    }
    auto* b = qobject_cast<QAbstractButton*>(o);
    a.Double(b && b->isChecked() ? 1 : 0);
}

void CHECKED_OPTION(Appel& a)
{
    QObject* o;
    if (!Objet_F(a, oOptionCochee, o))
        return;
    const int32_t n = a.Arrondi(1);
    int32_t r = -1;
    for (int32_t i = 1; i <= Form1->NB_TWN && size_t(i) < Table_Obj_Windows.size(); ++i) {
        const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(i)];
        if (e.Win_Per != n || Genre_De(i) != 11)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(e.Win_Int); b && b->isChecked())
            r = i;
    }
    a.Double(r);
}

void COUNT(Appel& a)
{
    QObject* o;
    if (!Objet_F(a, oCompte, o))
        return;
    const int32_t n = a.Arrondi(1);
    if (const TGenreTexte* g = Genre_Texte(Genre_De(n)); g && g->compte) {
        a.Double(g->compte(n));
        return;
    }
    a.Double(Nombre_Elements(o));
}

// The position of a bar, the value of a spin box.
void POSITION(Appel& a)
{
    QObject* o;
    if (!Objet_F(a, oPosition, o))
        return;
    const TPlage* p = Adaptateur_Du_Genre(Genre_De(a.Arrondi(1))).plage;
    a.Double(p ? p->position(o) : 0);
}

void ITEM_INDEX(Appel& a)
{
    QObject* o;
    if (Objet_W(a, oIndex, o))
        a.Double(Element_Selectionne(o) + 1);
}

// The text functions of one object: its kind accepts Ops, Lire reads it.
template <uint64_t Ops, QString (*Lire)(const QObject*)> void Texte_Lu(Appel& a)
{
    QObject* o;
    if (Objet_W(a, Ops, o))
        a.Chaine(Lire(o));
}

QString Element_Choisi(const QObject* o) { return Element(o, Element_Selectionne(o)); }

void ITEM_READ_S(Appel& a)
{
    const int32_t n = a.Entier(1);
    if (!Controle_Objet_Win(a, n))
        return;
    const int32_t i = a.Entier(2);
    if (i < 1) {
        a.Echec(ErreurEval::ValeurNegativeOuNulle);
        return;
    }
    if (!Objet_Lu(a, n, oElements))
        return;
    a.Chaine(Element(Objet_De(n), i - 1));
}

// COLOR_PIXEL_*: component shift of the colour value (red 0, green 8, blue 16).
void Pixel(Appel& a, int decalage)
{
    const int32_t n = a.Arrondi(1), x = a.Arrondi(2), y = a.Arrondi(3);
    if (!Controle_Objet_Win(a, n))
        return;
    if (x < 0 || y < 0) {
        a.Echec(ErreurEval::ValeurNegative);
        return;
    }
    if (!Objet_Lu(a, n, oPixels))
        return;
    const QImage* image = Surface_De(Objet_De(n));
    // A pixel outside the drawing surface reads as 0.
    if (!image || !image->valid(x, y)) {
        a.Nombre(0);
        return;
    }
    const QRgb c = image->pixel(x, y);
    const uint32_t valeur = uint32_t(qRed(c)) | uint32_t(qGreen(c)) << 8 | uint32_t(qBlue(c)) << 16;
    a.Nombre((valeur >> decalage) & 0xFF);
}

void COLOR_PIXEL_RED(Appel& a) { Pixel(a, 0); }
void COLOR_PIXEL_GREEN(Appel& a) { Pixel(a, 8); }
void COLOR_PIXEL_BLUE(Appel& a) { Pixel(a, 16); }

// The grid functions of one argument: a count or a default size.
template <int32_t (TGrilleModele::*Lit)() const> void Grille_Compte(Appel& a)
{
    QObject* o;
    if (Objet_F(a, oGrille, o))
        if (auto* g = dynamic_cast<TGrille*>(o))
            a.Double((g->Model().*Lit)());
}

// The grid of n and a second number, both rounded; the number below 0
// fails before the kind test.
TGrille* Grille_Et_Nombre(Appel& a, int32_t& v)
{
    const int32_t n = a.Arrondi(1);
    v = a.Arrondi(2);
    if (!Controle_Objet_Win(a, n))
        return nullptr;
    if (v < 0) {
        a.Echec(ErreurEval::ValeurNegative);
        return nullptr;
    }
    QObject* o;
    if (!Objet_N(a, n, oGrille, o))
        return nullptr;
    return dynamic_cast<TGrille*>(o);
}

// Sizes read with their grid line: column or row 0, and those beyond the
// last, give the default.
void GRID_ONE_COLUMN_WIDTH(Appel& a)
{
    int32_t c;
    if (TGrille* g = Grille_Et_Nombre(a, c))
        a.Double((c == 0 ? g->Model().DefaultColWidth() : g->Model().ColWidth(c - 1)) + g->Model().GridLineWidth());
}

void GRID_ONE_ROW_HEIGHT(Appel& a)
{
    int32_t r;
    if (TGrille* g = Grille_Et_Nombre(a, r))
        a.Double((r == 0 ? g->Model().DefaultRowHeight() : g->Model().RowHeight(r - 1)) + g->Model().GridLineWidth());
}

void GRID_X_TO_COLUMN(Appel& a)
{
    int32_t x;
    if (TGrille* g = Grille_Et_Nombre(a, x))
        a.Double(g->ColumnAt(x) + 1);
}

void GRID_Y_TO_ROW(Appel& a)
{
    int32_t y;
    if (TGrille* g = Grille_Et_Nombre(a, y))
        a.Double(g->RowAt(y) + 1);
}

// A cell, row and column from 1; row or column 0 reads empty, as does the
// drawing grid (kind 30), which no command creates.
void GRID_READ_S(Appel& a)
{
    const int32_t n = a.Entier(1), r = a.Entier(2), c = a.Entier(3);
    if (!Controle_Objet_Win(a, n))
        return;
    if (r < 0 || c < 0) {
        a.Echec(ErreurEval::ValeurNegative);
        return;
    }
    if (Genre_De(n) == 30) {
        a.Chaine(QString());
        return;
    }
    QObject* o;
    if (!Objet_N(a, n, oGrille, o))
        return;
    auto* g = dynamic_cast<TGrille*>(o);
    a.Chaine(g && r > 0 && c > 0 ? g->Model().Cell(c - 1, r - 1) : QString());
}

// FILE_NAME$: the dialog shown as the program set it up, modal; the file
// chosen (its full path, kept as the dialog's file name), or "_".
void FILE_NAME_S(Appel& a)
{
    QObject* o;
    if (!Objet_W(a, oFiltre, o))
        return;
    QString r = QStringLiteral("_");
    if (auto* d = dynamic_cast<TDialogueFichier*>(o)) {
        plat::FileDialogSpec s;
        s.keyword = Mot_Cle_Du_Genre(d->Kind);
        s.save = d->Kind == 18 || d->Kind == 34;
        s.filter = d->Filter;
        s.filterIndex = d->FilterIndex;
        s.fileName = d->FileName.isEmpty() ? QString() : plat::MapPath(d->FileName);
        s.initialDir = d->InitialDir.isEmpty() ? QString() : plat::MapPath(d->InitialDir);
        s.defaultExt = d->DefaultExt;
        s.title = d->Title;
        QString choisi;
        if (plat::FileDialog(s, choisi)) {
            d->FileName = choisi;
            r = choisi;
        }
    }
    a.Chaine(r);
}

void REPLACE(Appel& a)
{
    const int32_t n = a.Entier(3), p = a.Entier(4);
    const QString s = a.Texte(1), r = a.Texte(2);
    if (!Controle_Objet_Win(a, n))
        return;
    if (p < 1) {
        a.Echec(ErreurEval::PositionInf1);
        return;
    }
    if (!Objet_Lu(a, n, oRemplace))
        return;
    QObject* o = Objet_De(n);
    const qsizetype trouve = Cherche_Texte(n, s, p - 1);
    if (trouve < 0) {
        a.Double(-1);
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (w && (!w->isVisible() || !w->isEnabled()))
        throw rtl::Exception(QStringLiteral("Cannot focus a disabled or invisible window"));
    if (w)
        w->setFocus();
    const int q = int(trouve) + 1;
    Selectionne(o, q - 1, int(s.size()));
    Remplace_Selection(o, r);
    Selectionne(o, q - 1, int(r.size()));
    a.Double(q + int(r.size()) - 1);
}

} // namespace

const Enregistrement Fonctions_Lecture_Controles[] = {
    {Regle::F_N, "CARET_POSITION", CARET_POSITION},
    {Regle::F_N, "CARET_X_POSITION", CARET_X_POSITION},
    {Regle::F_N, "CARET_Y_POSITION", CARET_Y_POSITION},
    {Regle::F_N, "CHECKED", CHECKED},
    {Regle::F_N, "CHECKED_OPTION", CHECKED_OPTION},
    {Regle::F_N, "COUNT", COUNT},
    {Regle::F_N, "ITEM_INDEX", ITEM_INDEX},
    {Regle::F_N, "POSITION", POSITION},
    {Regle::F_N, "GRID_COLUMN", Grille_Compte<&TGrilleModele::ColCount>},
    {Regle::F_N, "GRID_COLUMN_FIXED", Grille_Compte<&TGrilleModele::FixedCols>},
    {Regle::F_N, "GRID_COLUMN_WIDTH", Grille_Compte<&TGrilleModele::DefaultColWidth>},
    {Regle::F_N, "GRID_ROW", Grille_Compte<&TGrilleModele::RowCount>},
    {Regle::F_N, "GRID_ROW_FIXED", Grille_Compte<&TGrilleModele::FixedRows>},
    {Regle::F_N, "GRID_ROW_HEIGHT", Grille_Compte<&TGrilleModele::DefaultRowHeight>},
    {Regle::F_NN, "GRID_ONE_COLUMN_WIDTH", GRID_ONE_COLUMN_WIDTH},
    {Regle::F_NN, "GRID_ONE_ROW_HEIGHT", GRID_ONE_ROW_HEIGHT},
    {Regle::F_NN, "GRID_X_TO_COLUMN", GRID_X_TO_COLUMN},
    {Regle::F_NN, "GRID_Y_TO_ROW", GRID_Y_TO_ROW},
    {Regle::W_NNN, "GRID_READ$", GRID_READ_S},
    {Regle::F_NNN, "COLOR_PIXEL_BLUE", COLOR_PIXEL_BLUE},
    {Regle::F_NNN, "COLOR_PIXEL_GREEN", COLOR_PIXEL_GREEN},
    {Regle::F_NNN, "COLOR_PIXEL_RED", COLOR_PIXEL_RED},
    {Regle::F_TTNN, "REPLACE", REPLACE},
    {Regle::W_N, "CAPTION$", Texte_Lu<oCaptionLue, Caption_De>},
    {Regle::W_N, "FILE_NAME$", FILE_NAME_S},
    {Regle::W_N, "TEXT$", Texte_Lu<oTexte, Texte_Controle>},
    {Regle::W_N, "SELECT_READ$", Texte_Lu<oTexte, Texte_Selectionne>},
    {Regle::W_N, "ITEM_INDEX$", Texte_Lu<oIndex, Element_Choisi>},
    {Regle::W_NN, "ITEM_READ$", ITEM_READ_S},
    {Regle::F_N, nullptr, nullptr},
};
