// The string grid's model: counts of rows and columns with their fixed
// part, default and single sizes, the sizing options, the fixed colour and
// the cell texts. Cells are kept sparsely by row and column index, also
// outside the counts (a cell written there keeps its text until it is
// overwritten or cleared), so that nothing is allocated in proportion to a
// number a program gives. Indices count from 0.
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <map>

class TGrilleModele {
public:
    // The largest row or column count the grid takes; a larger one is
    // refused as the platform's grid refuses a grid too large.
    static constexpr int32_t kCompteMax = 10000000;

    int32_t RowCount() const { return lignes; }
    int32_t ColCount() const { return colonnes; }
    int32_t FixedRows() const { return lignesFixes; }
    int32_t FixedCols() const { return colonnesFixes; }
    // A count at or below the fixed count lowers the fixed count to
    // count - 1. Above kCompteMax: rtl::Exception, the grid unchanged.
    void SetRowCount(int32_t n);
    void SetColCount(int32_t n);
    // False when the count would leave no scrollable row or column.
    bool SetFixedRows(int32_t n);
    bool SetFixedCols(int32_t n);

    int32_t DefaultRowHeight() const { return hauteurDefaut; }
    int32_t DefaultColWidth() const { return largeurDefaut; }
    // Every row or column takes the new default.
    void SetDefaultRowHeight(int32_t h);
    void SetDefaultColWidth(int32_t w);
    // The size of row or column i: its own, else the default; an index
    // outside the counts gives the default.
    int32_t RowHeight(int32_t i) const;
    int32_t ColWidth(int32_t i) const;
    // An index outside the counts: rtl::Exception (the grid's index error).
    void SetRowHeight(int32_t i, int32_t h);
    void SetColWidth(int32_t i, int32_t w);
    int32_t GridLineWidth() const { return 1; }

    bool RowSizing = false, ColSizing = false;
    QColor FixedColor{240, 240, 240};

    QString Cell(int32_t col, int32_t row) const;
    void SetCell(int32_t col, int32_t row, const QString& s);
    // Empties the cells of rows 0..rows-1 and columns 0..cols-1 that hold a
    // text (without a loop over the whole range).
    void ClearRange(int32_t rows, int32_t cols);
    // Empties the cells of the range (rows 0..rows-1, columns 0..cols-1)
    // from linear position first on (row by row): what a load leaves past
    // the end of its file.
    void ClearFrom(int64_t first, int64_t rows, int64_t cols);

    // The platform grid's row and column moves: delete moves the rows below
    // up (the row that leaves the count is emptied, nothing beyond the count
    // moves in); insert moves the rows from i on down (what stood beyond the
    // count is overwritten) and empties row i within the columns.
    void DeleteRow(int32_t i);
    void InsertRow(int32_t i);
    void DeleteCol(int32_t i);
    void InsertCol(int32_t i);

    // Incremented at every change, so that a view repaints once per change.
    uint64_t Version() const { return version; }

private:
    using Ligne = std::map<int32_t, QString>;
    static void Decale(std::map<int32_t, Ligne>& m, int32_t de, int32_t jusque, int delta);
    static void Decale(Ligne& m, int32_t de, int32_t jusque, int delta);
    void Change() { ++version; }

    int32_t lignes = 5, colonnes = 5, lignesFixes = 1, colonnesFixes = 1;
    int32_t hauteurDefaut = 24, largeurDefaut = 64;
    std::map<int32_t, int32_t> hauteurs, largeurs;
    std::map<int32_t, Ligne> cellules;
    uint64_t version = 0;
};
