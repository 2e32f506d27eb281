/*
 * Keeps the grid's state in ordered maps, so that clearing, inserting and deleting visit stored
 * entries and not the whole grid. Cell texts are grouped by row, then by column, and a row left
 * without texts is dropped from the outer map. Row and column moves free the destination key,
 * shift the texts inside the count, renumber the single sizes and only then change the count.
 * Every completed change raises the version, even when the new value equals the old one.
 */
#include "controls/GridModel.h"

#include "platform/RtlErrors.h"

#include <vector>

namespace {

void Verifie_Compte(int32_t n)
{
    if (n > TGrilleModele::kCompteMax)
        throw rtl::Exception(QStringLiteral("Grille trop grande pour cette opération"));
}

void Verifie_Index(int32_t i, int32_t compte)
{
    if (i < 0 || i >= compte)
        throw rtl::Exception(QStringLiteral("Index de grille hors limites"));
}

// Moves the keys of m from de to jusque (inclusive) by delta, in the order
// that never lands a key on one not moved yet.
template <class M> void Deplace(M& m, int32_t de, int32_t jusque, int delta)
{
    if (de > jusque)
        return;
    // The nodes are all taken out before one is put back, which also moves the texts without
    // copying them. Inserting a node on a key still in use would drop its text, so callers first
    // erase the key at the free end: i for a delete, the old count for an insert.
    std::vector<typename M::node_type> noeuds;
    for (auto it = m.lower_bound(de); it != m.end() && it->first <= jusque;)
        noeuds.push_back(m.extract(it++));
    for (auto& n : noeuds) {
        n.key() += delta;
        m.insert(std::move(n));
    }
}

// The single sizes after index i is deleted (the sizes beyond move back) or
// inserted (they move on).
void Renumerote(std::map<int32_t, int32_t>& tailles, int32_t i, bool supprime)
{
    std::map<int32_t, int32_t> r;
    for (const auto& [k, v] : tailles) {
        if (supprime && k == i)
            continue;
        // With sizes {1: 30, 3: 50}, deleting 1 gives {2: 50} and inserting at 1 gives {2: 30, 4:
        // 50}; the inserted index has no entry and so takes the default.
        r[k > i || (!supprime && k == i) ? k + (supprime ? -1 : 1) : k] = v;
    }
    tailles.swap(r);
}

} // namespace

void TGrilleModele::Decale(std::map<int32_t, Ligne>& m, int32_t de, int32_t jusque, int delta) { Deplace(m, de, jusque, delta); }
void TGrilleModele::Decale(Ligne& m, int32_t de, int32_t jusque, int delta) { Deplace(m, de, jusque, delta); }

void TGrilleModele::SetRowCount(int32_t n)
{
    Verifie_Compte(n);
    lignes = n;
    // The max keeps the fixed count at 0 when the grid has no rows at all.
    if (lignesFixes >= n)
        lignesFixes = std::max(0, n - 1);
    Change();
}

void TGrilleModele::SetColCount(int32_t n)
{
    Verifie_Compte(n);
    colonnes = n;
    if (colonnesFixes >= n)
        colonnesFixes = std::max(0, n - 1);
    Change();
}

bool TGrilleModele::SetFixedRows(int32_t n)
{
    if (lignes <= n)
        return false;
    lignesFixes = n;
    Change();
    return true;
}

bool TGrilleModele::SetFixedCols(int32_t n)
{
    if (colonnes <= n)
        return false;
    colonnesFixes = n;
    Change();
    return true;
}

void TGrilleModele::SetDefaultRowHeight(int32_t h)
{
    hauteurDefaut = h;
    hauteurs.clear();
    Change();
}

void TGrilleModele::SetDefaultColWidth(int32_t w)
{
    largeurDefaut = w;
    largeurs.clear();
    Change();
}

int32_t TGrilleModele::RowHeight(int32_t i) const
{
    const auto it = hauteurs.find(i);
    // Lowering the count leaves the entry in the map, so a row gets its own height back when the
    // count grows over it again.
    return it != hauteurs.end() && i < lignes ? it->second : hauteurDefaut;
}

int32_t TGrilleModele::ColWidth(int32_t i) const
{
    const auto it = largeurs.find(i);
    return it != largeurs.end() && i < colonnes ? it->second : largeurDefaut;
}

void TGrilleModele::SetRowHeight(int32_t i, int32_t h)
{
    Verifie_Index(i, lignes);
    hauteurs[i] = h;
    Change();
}

void TGrilleModele::SetColWidth(int32_t i, int32_t w)
{
    Verifie_Index(i, colonnes);
    largeurs[i] = w;
    Change();
}

QString TGrilleModele::Cell(int32_t col, int32_t row) const
{
    const auto l = cellules.find(row);
    if (l == cellules.end())
        return QString();
    const auto c = l->second.find(col);
    return c == l->second.end() ? QString() : c->second;
}

void TGrilleModele::SetCell(int32_t col, int32_t row, const QString& s)
{
    // An empty text is stored as no entry, which Cell() reads the same way.
    if (s.isEmpty()) {
        const auto l = cellules.find(row);
        if (l != cellules.end()) {
            l->second.erase(col);
            if (l->second.empty())
                cellules.erase(l);
        }
    } else {
        cellules[row][col] = s;
    }
    Change();
}

void TGrilleModele::ClearRange(int32_t rows, int32_t cols)
{
    for (auto l = cellules.begin(); l != cellules.end() && l->first < rows;) {
        if (l->first >= 0) {
            Ligne& ligne = l->second;
            // The max keeps the range from running backwards when cols is negative. Rows with a
            // negative index are passed over, since the map starts with them.
            ligne.erase(ligne.lower_bound(0), ligne.lower_bound(std::max(0, cols)));
        }
        l = l->second.empty() ? cellules.erase(l) : std::next(l);
    }
    Change();
}

void TGrilleModele::ClearFrom(int64_t first, int64_t rows, int64_t cols)
{
    if (cols <= 0 || rows <= 0)
        return;
    for (auto l = cellules.begin(); l != cellules.end() && l->first < rows;) {
        if (l->first >= 0) {
            Ligne& ligne = l->second;
            // In 64 bits, as the product can pass 32. With first 7 and cols 5, row 0 gives 7 and
            // keeps its texts, row 1 gives 2 and loses columns 2 to 4, row 2 gives -3 and is
            // cleared from column 0.
            const int64_t debut = first - int64_t(l->first) * cols; // first column cleared in this row
            if (debut < cols)
                ligne.erase(ligne.lower_bound(int32_t(std::max<int64_t>(0, debut))),
                            ligne.lower_bound(int32_t(std::min<int64_t>(cols, INT32_MAX))));
        }
        l = l->second.empty() ? cellules.erase(l) : std::next(l);
    }
    Change();
}

void TGrilleModele::DeleteRow(int32_t i)
{
    cellules.erase(i);
    // In a grid of five rows, deleting row 1 turns rows 2 to 4 into 1 to 3; a text stored in row 5
    // stays there. The old count is needed here, so it is lowered afterwards.
    Decale(cellules, i + 1, lignes - 1, -1);
    Renumerote(hauteurs, i, true);
    lignes = std::max(0, lignes - 1);
    if (lignesFixes >= lignes)
        lignesFixes = std::max(0, lignes - 1);
    Change();
}

void TGrilleModele::InsertRow(int32_t i)
{
    // Checked before the first change, so that a refusal leaves the grid as it was.
    Verifie_Compte(lignes + 1);
    cellules.erase(lignes); // overwritten by the row moved down into it
    Decale(cellules, i, lignes - 1, +1);
    Renumerote(hauteurs, i, false);
    ++lignes;
    // For an i inside the count the move has already emptied row i. The erase matters for an i
    // past the count, where nothing moved; texts outside the columns then stay.
    const auto l = cellules.find(i);
    if (l != cellules.end()) {
        l->second.erase(l->second.lower_bound(0), l->second.lower_bound(colonnes));
        if (l->second.empty())
            cellules.erase(l);
    }
    Change();
}

void TGrilleModele::DeleteCol(int32_t i)
{
    // Columns live inside each row, so every stored row is shifted, also those outside the row
    // count.
    for (auto l = cellules.begin(); l != cellules.end();) {
        l->second.erase(i);
        Decale(l->second, i + 1, colonnes - 1, -1);
        l = l->second.empty() ? cellules.erase(l) : std::next(l);
    }
    Renumerote(largeurs, i, true);
    colonnes = std::max(0, colonnes - 1);
    if (colonnesFixes >= colonnes)
        colonnesFixes = std::max(0, colonnes - 1);
    Change();
}

void TGrilleModele::InsertCol(int32_t i)
{
    Verifie_Compte(colonnes + 1);
    for (auto l = cellules.begin(); l != cellules.end();) {
        l->second.erase(colonnes);
        Decale(l->second, i, colonnes - 1, +1);
        // Matters only for an i past the column count, as the move has emptied column i otherwise;
        // rows beyond the row count keep their text there.
        if (l->first < lignes)
            l->second.erase(i);
        l = l->second.empty() ? cellules.erase(l) : std::next(l);
    }
    Renumerote(largeurs, i, false);
    ++colonnes;
    Change();
}
