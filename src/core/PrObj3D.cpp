// The 3D-object table's operations.
#include "core/PrObj3D.h"

#include "core/Form1.h"
#include "core/Error.h"

void (*Libere_Objet_3D)(void* objet) = nullptr;

namespace {

bool Enregistre(int32_t n)
{
    // The range is tested before the entry is read: a negative n turned into size_t would be a
    // huge index.
    return n >= 0 && size_t(n) < Table_Objets_3D.size() && Table_Objets_3D[size_t(n)].O3D_Num == n;
}

void Libere_Slot(std::vector<void*>& liste, int32_t n)
{
    if (size_t(n) >= liste.size())
        return;
    void* o = liste[size_t(n)];
    // Emptied before the object is freed, so that code run by the free function cannot find the
    // dying object through the list.
    liste[size_t(n)] = nullptr;
    if (o && Libere_Objet_3D)
        Libere_Objet_3D(o);
}

} // namespace

void Init_Table_3D()
{
    Nbre_Objets_3D = 0;
    for (size_t i = 1; i < Table_Objets_3D.size(); ++i) {
        Table_Objets_3D[i] = Tableau_Objets_3D{};
        Table_Objets_3D[i].O3D_Per = -1;
    }
}

bool Not_Object_3D(int32_t n) { return !Enregistre(n); }

void Nouvel_Objet_3D(int32_t n, int32_t type)
{
    // The limit applies to the number of registered objects, not to n, which must itself be a
    // valid index of the table.
    if (Nbre_Objets_3D >= Form1->NB_T3D) {
        Texte_Erreur_Evaluation = Langue == 2 ? QStringLiteral("Plus d'OBJETS 3D que le Nombre Autorisé")
                                              : QStringLiteral("More 3D OBJECTS than Allowed Number");
        Erreur_Evaluation = 1;
        return;
    }
    Nbre_Objets_3D += 1;
    Tableau_Objets_3D& e = Table_Objets_3D[size_t(n)];
    e.O3D_Num = n;
    e.O3D_Typ = type;
}

std::vector<void*>* Liste_3D_Du_Type(int32_t type)
{
    struct Ligne {
        int32_t type;
        std::vector<void*>* liste;
    };
    // The first row of a type is its objects' list: the sky box's comes
    // before its material library's.
    static const Ligne kListes[] = {
#define TOLVANE_LIGNE_3D(t, liste) {t, &liste},
        TOLVANE_3D_LISTS(TOLVANE_LIGNE_3D)
#undef TOLVANE_LIGNE_3D
    };
    for (const Ligne& l : kListes)
        if (l.type == type)
            return l.liste;
    return nullptr;
}

void* Objet_3D(int32_t n)
{
    if (n < 1 || !Enregistre(n))
        return nullptr;
    std::vector<void*>* l = Liste_3D_Du_Type(Table_Objets_3D[size_t(n)].O3D_Typ);
    return l && size_t(n) < l->size() ? (*l)[size_t(n)] : nullptr;
}

void Objet_3D_Delete(int32_t n)
{
    if (n < 1 || !Enregistre(n))
        return;
    Tableau_Objets_3D& e = Table_Objets_3D[size_t(n)];
    // An entry with a type outside 1..16 stays registered and counted.
    if (e.O3D_Typ < 1 || e.O3D_Typ > 16)
        return;
    // Type 14 keeps two objects under one number. Liste_3D_Du_Type gives just the first of its
    // lists, so the material library needs this call of its own.
    if (e.O3D_Typ == 14)
        Libere_Slot(Liste_TGLMaterialLibrary, n);
    if (std::vector<void*>* l = Liste_3D_Du_Type(e.O3D_Typ))
        Libere_Slot(*l, n);
    // Number 0 is what makes the entry free. The test at the top then turns a second call for the
    // same n away, so the count goes down once per registration.
    e.O3D_Typ = 0;
    e.O3D_Num = 0;
    e.O3D_Per = -1;
    Nbre_Objets_3D -= 1;
}

void Objet_3D_Delete_All()
{
    for (int32_t n = 1; n <= Form1->NB_T3D && size_t(n) < Table_Objets_3D.size(); ++n)
        Objet_3D_Delete(n);
}

void Objet_3D_Delete_Scene(int32_t scene)
{
    // Deletion frees entries in place and moves no other, so the scan can go on at the next
    // number.
    for (int32_t n = 1; n <= Form1->NB_O3D && size_t(n) < Table_Objets_3D.size(); ++n)
        if (Enregistre(n) && Table_Objets_3D[size_t(n)].O3D_Per == scene)
            Objet_3D_Delete(n);
}
