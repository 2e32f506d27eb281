// Window-object and sprite tables.
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/Growth.h"

#include <array>

// Defines the window-object and sprite tables and maps a kind number to its counter and lists. The
// macros of the headers generate both mappings, so a kind added there reaches the lookups and the
// growth code.
std::vector<Tableau_Obj_Windows> Table_Obj_Windows;
int32_t Nbre_Obj_Windows = 0;
bool Objet_Create_Show = true;

#define TOLVANE_DEFINE_NBRE_W(k) int32_t Nbre_W##k = 0;
TOLVANE_WINDOW_KINDS(TOLVANE_DEFINE_NBRE_W)
#undef TOLVANE_DEFINE_NBRE_W

#define TOLVANE_DEFINE_LIST(kind, list) std::vector<QObject*> list;
TOLVANE_KIND_LISTS(TOLVANE_DEFINE_LIST)
#undef TOLVANE_DEFINE_LIST

std::vector<Tableau_Objets_SPRITE> Table_Objets_SPRITE;
std::vector<QObject*> Liste_TSprite;
int32_t Nbre_Objets_SPRITE = 0;
bool Sprite_Create_Show = true;
uint8_t Sprite_Transparent_rouge = 0, Sprite_Transparent_vert = 0, Sprite_Transparent_bleu = 0;

int32_t& Nbre_W(int kind)
{
    // Slot 0 is a filler, so that kind 1 finds its counter at index 1 and kind 49 at index 49.
    static const std::array<int32_t*, 50> counters = {
        nullptr,
#define TOLVANE_NBRE_W_ADDRESS(k) &Nbre_W##k,
        TOLVANE_WINDOW_KINDS(TOLVANE_NBRE_W_ADDRESS)
#undef TOLVANE_NBRE_W_ADDRESS
    };
    static int32_t none = 0;
    if (kind < 1 || kind > 49) {
        // Cleared on each such call, so a value written through the reference for an unknown kind
        // is not seen by the next one.
        none = 0;
        return none;
    }
    return *counters[size_t(kind)];
}

std::vector<std::vector<QObject*>*> Listes_Du_Type(int kind)
{
    std::vector<std::vector<QObject*>*> lists;
// Expands to one test per pair, so kind 1 collects nine lists in macro order and kind 44 returns
// an empty result.
#define TOLVANE_LIST_OF_KIND(k, list) \
    if (kind == k)                    \
        lists.push_back(&list);
    TOLVANE_KIND_LISTS(TOLVANE_LIST_OF_KIND)
#undef TOLVANE_LIST_OF_KIND
    return lists;
}

void Agrandit_Type_Win(int kind, int32_t n)
{
    int32_t& capacite = Form1->NB_W(kind);
    if (kind < 1 || kind > 49 || n <= capacite)
        return;
    capacite = n;
    for (std::vector<QObject*>* list : Listes_Du_Type(kind))
        list->resize(size_t(n) + 1);
}

void Agrandit_Table_Obj_Windows(int32_t n)
{
    Agrandit_Par_Numero(Form1->NB_TWN, n, 1, Table_Obj_Windows);
}

void Agrandit_Sprites(int32_t n)
{
    // Entry n is reset only when the table has grown; otherwise it keeps its contents.
    if (Agrandit_Par_Numero(Form1->NB_SPT, n, 2, Table_Objets_SPRITE, Liste_TSprite))
        Table_Objets_SPRITE[size_t(n)] = Tableau_Objets_SPRITE{};
}
