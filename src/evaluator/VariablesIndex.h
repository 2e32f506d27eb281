// Inside the variable store: the block that user libraries see, and the name
// index that answers lookups as a first-match scan of the table would.
//
// The index maps a 64-bit hash of a name to the ascending list of entries
// with that hash. Names are hashed from their parts (prefix, "!", name) with
// the ASCII letters of the name upper-cased on the way, so a lookup builds no
// string. It is kept in step with every change of the table: an entry added
// at the end, an entry removed (later indices move down), the table cut or
// cleared.
#pragma once
#include "evaluator/Variables.h"
#include <QString>
#include <cstdint>

namespace vars {

// The block whose address ADR_VARTAB gives.
struct Bloc_Variables {
    StoreArray<Tableau_Variables> Table;                      //  0
    int32_t Nbre;                                             //  4
    int32_t Adresses[10];                                     //  8 .. 44
    StoreArray<int32_t> Int1;                                 // 48
    StoreArray<StoreString> String1;                          // 52
    StoreArray<double> Real1;                                 // 56
    StoreArray<StoreArray<int32_t>> Int2;                     // 60
    StoreArray<StoreArray<StoreString>> String2;              // 64
    StoreArray<StoreArray<double>> Real2;                     // 68
    StoreArray<StoreArray<StoreArray<int32_t>>> Int3;         // 72
    StoreArray<StoreArray<StoreArray<StoreString>>> String3;  // 76
    StoreArray<StoreArray<StoreArray<double>>> Real3;         // 80
};
static_assert(sizeof(Bloc_Variables) == 84);

Bloc_Variables& Bloc();

// FNV-1a over UTF-16 units.
constexpr uint64_t HashStart = 1469598103934665603ull;
inline uint64_t HashUnit(uint64_t h, char16_t u) {
    return (h ^ u) * 1099511628211ull;
}
inline char16_t UpperUnit(char16_t u) { return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u; }
uint64_t HashUpper(uint64_t h, const QString& s);   // ASCII letters upper-cased
uint64_t HashExact(uint64_t h, const QString& s);

// A name to look up: prefix + "!" + name (prefix null: the name alone); the
// name's ASCII letters are compared upper-cased when upper is set.
struct Cle {
    const QString* prefix;
    const QString* name;
    bool upper;
    uint64_t hash;
};
Cle Cle_Globale(const QString& name);  // the name upper-cased
Cle Cle_Portee(const QString& prefix, const QString& name, bool upper);

// First entry 1 .. Nbre_Variables - 1 whose Var_Nom equals the key; 0 when
// none.
int32_t Index_Trouve(const Cle& key);
// Scoped lookup (SUB prefix, FNC prefix, global) of a program's name; 0 when
// not found.
int32_t Trouve(const QString& name);
// The same, given HashUpper(HashStart, name).
int32_t Trouve(const QString& name, uint64_t globalHash);

// Code of a system variable name (as Code_Variable_Systeme), given
// HashUpper(HashStart, name).
int32_t Code_Systeme(const QString& name, uint64_t globalHash);

// Keeping the index in step with the table.
void Index_Ajoute(int32_t index);  // entry index (the last one) got its name
void Index_Retire(int32_t index);  // entry index goes; later ones move down
void Index_Coupe(int32_t length);  // entries from length on are gone
void Index_Vide();

} // namespace vars
