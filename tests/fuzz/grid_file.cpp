// Grid files as GRID_LOAD reads them: the bytes are the file, loaded into a
// grid of 8 rows and 8 columns; saving it back must succeed.
#include "support/FuzzSupport.h"

#include "controls/GridModel.h"
#include "executor/windows/GridFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString chemin = fuzz::Path("grid.txt");
    fuzz::WriteFile(chemin, fuzz::Bytes(data, size));
    TGrilleModele grille;
    grille.SetRowCount(8);
    grille.SetColCount(8);
    fuzz::Allowing([&] { Charge_Grille(grille, chemin); });
    Enregistre_Grille(grille, grille.RowCount(), grille.ColCount(), fuzz::Path("saved.txt"));
    return 0;
}
