// The sprite table's operations: clearing, registration, the in-use test
// and the deletion of every sprite.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"

// Keeps each sprite in the table slot of its own number: SPT_Num equal to the index marks the slot
// as used, registration sets that mark, and the reset and the deletion loop go from slot 1.
void Init_Table_SPRITE()
{
    Nbre_Objets_SPRITE = 0;
    for (int32_t i = 1; i <= Form1->NB_SPT && size_t(i) < Table_Objets_SPRITE.size(); ++i) {
        Table_Objets_SPRITE[size_t(i)].SPT_Num = 0;
        Table_Objets_SPRITE[size_t(i)].SPT_S2D = 0;
    }
}

void TForm1::Nouvel_Objet_SPRITE(int32_t Num, int32_t Typobj)
{
    // The limit applies to the count, not to Num: with NB_SPT at 10, the eleventh registration
    // sets the error and leaves the table unchanged.
    if (Nbre_Objets_SPRITE >= NB_SPT) {
        Texte_Erreur_Evaluation = Langue == 2 ? QStringLiteral("Plus de SPRITES que le Nombre Autorisé")
                                              : QStringLiteral("More SPRITES than Allowed Number");
        Erreur_Evaluation = 1;
        return;
    }
    Nbre_Objets_SPRITE += 1;
    Tableau_Objets_SPRITE& e = Table_Objets_SPRITE[size_t(Num)];
    e.SPT_Num = Num;
    e.SPT_Typ = Typobj;
}

bool TForm1::Not_Object_SPRITE(int32_t Numero)
{
    // The range tests come first, so a number outside the table is never used as an index.
    return Numero < 0 || size_t(Numero) >= Table_Objets_SPRITE.size() ||
           Table_Objets_SPRITE[size_t(Numero)].SPT_Num != Numero;
}

void TForm1::SPRITE_Delete_All()
{
    for (int32_t i = 1; i <= NB_SPT && size_t(i) < Table_Objets_SPRITE.size(); ++i) {
        Tableau_Objets_SPRITE& e = Table_Objets_SPRITE[size_t(i)];
        if (e.SPT_Num != i)
            continue;
        // Type 1 alone has an object to free in Liste_TSprite; nulling the pointer prevents a
        // second release.
        if (e.SPT_Typ == 1 && size_t(i) < Liste_TSprite.size() && Liste_TSprite[size_t(i)]) {
            Libere_Objet_Plateforme(Liste_TSprite[size_t(i)]);
            Liste_TSprite[size_t(i)] = nullptr;
        }
        e = Tableau_Objets_SPRITE{};
    }
    Nbre_Objets_SPRITE = 0;
}
