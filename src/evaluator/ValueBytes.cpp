// Which bytes of the variable store hold values, for POKE: it may change a
// value, never the structure that finds values.
#include "evaluator/Variables.h"
#include "platform/Arena.h"

namespace {

// A range asked for by POKE passes only if it fits whole inside one value: a registered region, a
// scalar's field, a string's units or one numeric block. Octets_De_Valeurs tries these in turn and
// stops at the first hit.
struct Plage {
    uint32_t adresse, taille;
    bool dans(uint32_t debut, uint64_t longueur) const
    {
        // Sums are 64-bit: in 32 bits, 0xFFFFFFFC + 8 would wrap to 4 and pass.
        return adresse >= debut && uint64_t(adresse) + taille <= uint64_t(debut) + longueur;
    }
};

bool valeurs(const Plage& p, const StoreString& s)
{
    return s.Reference() && p.dans(s.Reference(), uint64_t(s.Length()) * 2);
}

template <class T> bool valeurs(const Plage& p, const StoreArray<T>& a)
{
    if (!a.Assigned())
        return false;
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, double>) {
        return p.dans(a.Reference(), uint64_t(a.Length()) * sizeof(T));
    } else {
        // Recurses down to strings or numeric rows; the reference cells themselves are never
        // tested, so a range over them fails.
        for (int32_t i = 0; i < a.Length(); ++i)
            if (valeurs(p, a[i]))
                return true;
        return false;
    }
}

} // namespace

bool Octets_De_Valeurs(uint32_t adresse, uint32_t taille)
{
    const Plage p{adresse, taille};
    // An empty range would otherwise pass even just past a value's end.
    if (adresse == 0 || taille == 0)
        return false;
    if (plat::IsRegisteredRegion(adresse, taille))
        return true;
    for (int32_t i = 1; i < Nbre_Variables; ++i) {
        const Tableau_Variables& v = Table_Variables[i];
        // Eight bytes at an integer's Var_Int (offset 12) are refused: they would overwrite the
        // Var_Str reference at 16.
        if ((v.Var_Typ == VT_Int && p.dans(plat::ArenaAddress(&v.Var_Int), 4))
            || (v.Var_Typ == VT_Real && p.dans(plat::ArenaAddress(&v.Var_Rel), 8))
            || (v.Var_Typ == VT_String && valeurs(p, v.Var_Str)))
            return true;
    }
    return valeurs(p, Dyn_Tab_Int1) || valeurs(p, Dyn_Tab_Real1) || valeurs(p, Dyn_Tab_Int2)
        || valeurs(p, Dyn_Tab_Real2) || valeurs(p, Dyn_Tab_Int3) || valeurs(p, Dyn_Tab_Real3)
        || valeurs(p, Dyn_Tab_String1) || valeurs(p, Dyn_Tab_String2) || valeurs(p, Dyn_Tab_String3);
}
