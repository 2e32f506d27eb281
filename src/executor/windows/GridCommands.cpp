// The GRID_ commands: counts, fixed rows and columns, sizes, sizing
// options, the fixed colour, cells, row and column moves, and grid files.
// Every command evaluates the grid's number and tests its range first, then
// its other arguments in order, each tested right after its evaluation on
// its value before rounding; the number's slot is looked up after them,
// except for GRID_WRITE, GRID_CLEAR, GRID_SAVE and GRID_FIXED_COLOR, which
// look it up before their other arguments.
#include "controls/GridView.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/GridFiles.h"
#include "executor/windows/TextKinds.h"
#include "platform/Paths.h"

#include <array>

namespace {

TForm1& F() { return *Form1; }

// The range test of a numeric argument.
enum class Test : uint8_t {
    Positif,    // > 0, else 79
    AuMoins1,   // >= 1, else 79
    NonNegatif, // >= 0, else 176
    Octet,      // 0 .. 255, else 75
};

bool Nombre(const QString& texte, Test t, int32_t& valeur)
{
    long double v;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, v))
        return false;
    int32_t erreur = 0;
    switch (t) {
    case Test::Positif: erreur = v <= 0 ? 79 : 0; break;
    case Test::AuMoins1: erreur = v < 1 ? 79 : 0; break;
    case Test::NonNegatif: erreur = v < 0 ? 176 : 0; break;
    case Test::Octet: erreur = v < 0 || v > 255 ? 75 : 0; break;
    }
    if (erreur) {
        Erreur_Execution(erreur);
        return false;
    }
    valeur = Arrondi(v);
    return true;
}

// The grid of object n: error 50 for another kind (and for the main form).
TGrille* Grille_De(int32_t n)
{
    auto* g = Genre_De(n) == 22 ? dynamic_cast<TGrille*>(Objet_De(n)) : nullptr;
    if (!g)
        Erreur_Execution(ERR_SORTE_OBJET);
    return g;
}

// The grid in Param1 and the numbers of Param2.. by their tests; the slot
// looked up before the numbers when slotFirst.
template <size_t K>
TGrille* Grille_Et_Nombres(bool slotFirst, const std::array<Test, K>& tests, std::array<int32_t, K>& valeurs)
{
    long double v;
    int32_t n = 0;
    if (!Arg_Objet_Dans_Limites(F().Param1, v))
        return nullptr;
    if (slotFirst && !Objet_Enregistre(v, n))
        return nullptr;
    const QString* textes[] = {&F().Param2.Texte(), &F().Param3.Texte(), &F().Param4.Texte(), &F().Param5.Texte()};
    for (size_t i = 0; i < K; ++i)
        if (!Nombre(*textes[i], tests[i], valeurs[i]))
            return nullptr;
    if (!slotFirst && !Objet_Enregistre(v, n))
        return nullptr;
    return Grille_De(n);
}

// Commands of one number: the grid and the number, then the change.
template <Test T, void (*Fait)(TGrille&, int32_t)> void Cmd_Un()
{
    std::array<int32_t, 1> v;
    if (TGrille* g = Grille_Et_Nombres<1>(false, {T}, v)) {
        Fait(*g, v[0]);
        g->Changed();
    }
}

void Lignes(TGrille& g, int32_t r) { g.Model().SetRowCount(r); }
void Colonnes(TGrille& g, int32_t c) { g.Model().SetColCount(c); }
void Hauteur(TGrille& g, int32_t h) { g.Model().SetDefaultRowHeight(h); }
void Largeur(TGrille& g, int32_t w) { g.Model().SetDefaultColWidth(w); }

void Lignes_Fixes(TGrille& g, int32_t f)
{
    if (!g.Model().SetFixedRows(f))
        Erreur_Execution(159);
}

void Colonnes_Fixes(TGrille& g, int32_t f)
{
    if (!g.Model().SetFixedCols(f))
        Erreur_Execution(159);
}

void Insere_Ligne(TGrille& g, int32_t r)
{
    if (r > g.Model().RowCount() + 1)
        Erreur_Execution(160);
    else
        g.Model().InsertRow(r - 1);
}

void Supprime_Ligne(TGrille& g, int32_t r)
{
    if (r > g.Model().RowCount())
        Erreur_Execution(158);
    else
        g.Model().DeleteRow(r - 1);
}

void Insere_Colonne(TGrille& g, int32_t c)
{
    if (c > g.Model().ColCount() + 1)
        Erreur_Execution(160);
    else
        g.Model().InsertCol(c - 1);
}

void Supprime_Colonne(TGrille& g, int32_t c)
{
    if (c > g.Model().ColCount())
        Erreur_Execution(158);
    else
        g.Model().DeleteCol(c - 1);
}

void Cmd_GRID_ONE_ROW_HEIGHT()
{
    std::array<int32_t, 2> v;
    if (TGrille* g = Grille_Et_Nombres<2>(false, {Test::Positif, Test::Positif}, v)) {
        g->Model().SetRowHeight(v[0] - 1, v[1]);
        g->Changed();
    }
}

void Cmd_GRID_ONE_COLUMN_WIDTH()
{
    std::array<int32_t, 2> v;
    if (TGrille* g = Grille_Et_Nombres<2>(false, {Test::Positif, Test::Positif}, v)) {
        g->Model().SetColWidth(v[0] - 1, v[1]);
        g->Changed();
    }
}

// The four sizing options.
template <bool TGrilleModele::*Option, bool On> void Cmd_Option()
{
    std::array<int32_t, 0> v;
    if (TGrille* g = Grille_Et_Nombres<0>(false, {}, v))
        g->Model().*Option = On;
}

void Cmd_GRID_FIXED_COLOR()
{
    std::array<int32_t, 3> v;
    if (TGrille* g = Grille_Et_Nombres<3>(true, {Test::Octet, Test::Octet, Test::Octet}, v)) {
        g->Model().FixedColor = QColor(v[0], v[1], v[2]);
        g->Changed();
    }
}

void Cmd_GRID_WRITE()
{
    long double v;
    int32_t n, r, c;
    QString s;
    if (!Arg_Objet_Dans_Limites(F().Param1, v) || !Objet_Enregistre(v, n) ||
        !Nombre(F().Param2, Test::AuMoins1, r) || !Nombre(F().Param3, Test::AuMoins1, c) ||
        !Arg_Chaine(F().Param4, ERR_CHAINE, s))
        return;
    if (TGrille* g = Grille_De(n)) {
        g->Model().SetCell(c - 1, r - 1, s);
        g->Changed();
    }
}

void Cmd_GRID_CLEAR()
{
    std::array<int32_t, 2> v;
    if (TGrille* g = Grille_Et_Nombres<2>(true, {Test::AuMoins1, Test::AuMoins1}, v)) {
        g->Model().ClearRange(v[0], v[1]);
        g->Changed();
    }
}

void Cmd_GRID_SAVE()
{
    long double v;
    int32_t n, r, c;
    QString nom;
    if (!Arg_Objet_Dans_Limites(F().Param1, v) || !Objet_Enregistre(v, n) ||
        !Nombre(F().Param2, Test::AuMoins1, r) || !Nombre(F().Param3, Test::AuMoins1, c) ||
        !Arg_Chaine(F().Param4, ERR_CHAINE, nom))
        return;
    if (TGrille* g = Grille_De(n))
        Enregistre_Grille(g->Model(), r, c, plat::MapPath(nom));
}

void Cmd_GRID_LOAD()
{
    long double v;
    int32_t n;
    QString nom;
    if (!Arg_Objet_Dans_Limites(F().Param1, v) || !Arg_Chaine(F().Param2, ERR_CHAINE, nom) || !Objet_Enregistre(v, n))
        return;
    if (TGrille* g = Grille_De(n)) {
        Charge_Grille(g->Model(), plat::MapPath(nom));
        g->Changed();
    }
}

const HandlerRow kRows[] = {
    {8026, Cmd_Un<Test::Positif, Lignes>},
    {11032, Cmd_Un<Test::Positif, Colonnes>},
    {14027, Cmd_Un<Test::NonNegatif, Lignes_Fixes>},
    {17013, Cmd_Un<Test::NonNegatif, Colonnes_Fixes>},
    {15016, Cmd_Un<Test::Positif, Hauteur>},
    {17012, Cmd_Un<Test::Positif, Largeur>},
    {19006, Cmd_GRID_ONE_ROW_HEIGHT},
    {21008, Cmd_GRID_ONE_COLUMN_WIDTH},
    {18006, Cmd_Option<&TGrilleModele::RowSizing, true>},
    {19007, Cmd_Option<&TGrilleModele::RowSizing, false>},
    {21009, Cmd_Option<&TGrilleModele::ColSizing, true>},
    {22004, Cmd_Option<&TGrilleModele::ColSizing, false>},
    {16016, Cmd_GRID_FIXED_COLOR},
    {10024, Cmd_GRID_WRITE},
    {10029, Cmd_GRID_CLEAR},
    {15022, Cmd_Un<Test::Positif, Insere_Ligne>},
    {15021, Cmd_Un<Test::Positif, Supprime_Ligne>},
    {18009, Cmd_Un<Test::Positif, Insere_Colonne>},
    {18008, Cmd_Un<Test::Positif, Supprime_Colonne>},
    {9044, Cmd_GRID_SAVE},
    {9043, Cmd_GRID_LOAD},
};

} // namespace

TV_REGISTER_HANDLERS(GridCommands, kRows)
