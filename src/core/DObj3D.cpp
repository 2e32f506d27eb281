// The 3D-object table and the per-type scene-object lists.
#include "core/DObj3D.h"
#include "core/Form1.h"
#include "core/Growth.h"

// Defines the 3D-object table and its per-type lists, and grows them through two separate
// capacities.
std::vector<Tableau_Objets_3D> Table_Objets_3D;
int32_t Nbre_Objets_3D = 0;

#define TOLVANE_DEFINE_3D_LIST(type, list) std::vector<void*> list;
TOLVANE_3D_LISTS(TOLVANE_DEFINE_3D_LIST)
#undef TOLVANE_DEFINE_3D_LIST

std::vector<std::vector<void*>*> Listes_3D()
{
    return {
#define TOLVANE_3D_LIST_ADDRESS(type, list) &list,
        TOLVANE_3D_LISTS(TOLVANE_3D_LIST_ADDRESS)
#undef TOLVANE_3D_LIST_ADDRESS
    };
}

void Agrandit_Objets_3D(int32_t n)
{
    if (n > Form1->NB_O3D) {
        Form1->NB_O3D = n;
        // NB_O3D is shared by every list, so all are resized together: n = 30 gives each list
        // entries 0 to 30.
        for (std::vector<void*>* list : Listes_3D())
            list->resize(size_t(n) + 1);
    }
    Agrandit_Par_Numero(Form1->NB_T3D, n, 1, Table_Objets_3D);
}
