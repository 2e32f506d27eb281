// Grid files: the number of rows, the number of columns, then the cell
// texts row by row, one per line, in the ANSI code page with CR LF line
// ends. Reading takes any line ends and a byte-order mark.
#pragma once
#include <QString>
#include <cstdint>

class TGrilleModele;

// Writes rows 0..rows-1 and columns 0..cols-1 of the grid to the file
// (replaced when it exists). rtl::EInOutError when it cannot be written;
// the file is closed in every case.
void Enregistre_Grille(const TGrilleModele& grille, int32_t rows, int32_t cols, const QString& chemin);
// Loads the file into the cells from row 0, column 0, without changing the
// counts; the cells of the file's range past its last line are emptied.
// rtl::EInOutError when it cannot be read, rtl::EConvertError when a count
// is not a whole number (no cell changed then).
void Charge_Grille(TGrilleModele& grille, const QString& chemin);
