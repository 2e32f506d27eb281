// The two growth rules of the interpreter's tables, written once.
//
//  1. Growth by count (tables filled in order: variables, labels,
//     structures, routines, the GOSUB stack): when the count of used entries
//     reaches the capacity before a new entry is filled, the capacity
//     becomes the count and the length capacity + 2.
//  2. Growth by number (tables indexed by a number the program chooses:
//     window objects, 3D objects, sprites, files): when a number n exceeds
//     the capacity, the capacity becomes n and every table that it sizes
//     gets length n + 1 (n + 2 for the sprite and file tables).
//
// New entries are default records (zero, empty; the free state for window
// objects). Entries already present are kept.
#pragma once
#include <cstdint>
#include <vector>

// Rule 1. Returns true when the table grew.
template <class T>
bool Agrandit_Par_Compte(std::vector<T>& table, int32_t& capacite, int32_t compte)
{
    if (compte < capacite) {
        // A table not sized yet still gets room for the entry to be filled.
        if (table.size() < size_t(compte) + 2)
            table.resize(size_t(compte) + 2);
        return false;
    }
    capacite = compte;
    table.resize(size_t(capacite) + 2);
    return true;
}

// Rule 2 for every table that the capacity sizes; supplement is 1, or 2 for
// the sprite and file tables. Returns true when the capacity grew.
template <class... Tables>
bool Agrandit_Par_Numero(int32_t& capacite, int32_t n, int supplement, Tables&... tables)
{
    if (n <= capacite)
        return false;
    capacite = n;
    (tables.resize(size_t(n) + size_t(supplement)), ...);
    return true;
}

// Puts entries 1 to capacity, as far as the table has them, back to default
// records (the clearing at the start of a preparation pass).
template <class T>
void Efface_Entrees(std::vector<T>& table, int32_t capacite)
{
    for (int32_t i = 1; i <= capacite && size_t(i) < table.size(); ++i)
        table[size_t(i)] = T{};
}

// Gives a table exactly capacity + 1 entries (the sizing of the reset).
template <class T>
void Dimensionne(std::vector<T>& table, int32_t capacite)
{
    table.resize(size_t(capacite) + 1);
}
