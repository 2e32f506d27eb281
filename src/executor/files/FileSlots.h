// The numbered file slots of the text and binary files: the number check
// and the shared parts of opening and closing, one routine for both tables.
#pragma once
#include "core/DNoyau.h"
#include <QString>
#include <cstdint>

// One table of file slots: its entries, its capacity (NB_FIC, NB_FBN) and
// its growing rule.
struct Table_Slots {
    std::vector<Tableau_Fichiers>& table;
    int32_t& capacite;
    void (*agrandit)(int32_t);
};
Table_Slots Slots_Texte();
Table_Slots Slots_Binaires();

enum : int32_t {
    ERR_NUMERO_FICHIER = 55, // "Not correct expression in FILE number : " + reason
    ERR_FICHIER_HORS_LIMITES = 78,
    ERR_FICHIER_INEXISTANT = 93,
    ERR_FICHIER_LECTURE = 103,
    ERR_FICHIER_NON_DEFINI = 108,
    ERR_FICHIER_ECRITURE = 109,
    ERR_FICHIER_UTILISE = 122,
};

// The number check of every command but the open ones: k from 1 to the
// capacity, else error 78.
bool Controle_Numero(const Table_Slots& t, int32_t k);
// The same after evaluating text (error 55) and rounding it.
bool Arg_Numero(const Table_Slots& t, const QString& texte, int32_t& k);
// ... and the slot's mode must be typ ("R": error 103, "W": error 109).
bool Arg_Numero_Mode(const Table_Slots& t, const QString& texte, const char* typ, int32_t& k);
// ... and the slot must be in use (error 108).
bool Arg_Numero_Utilise(const Table_Slots& t, const QString& texte, int32_t& k);

// Opening: the number (55; below 1: 78; grows the table; slot in use: 122),
// the name (52), no slot in use holding the same name, compared exactly
// (122).
bool Arg_Ouverture(const Table_Slots& t, const QString& texteNumero, const QString& texteNom,
                   int32_t& k, QString& nom);

// A variable argument of the read commands: parsed and checked by
// Analyse_Variable_Cible (error 28 "Not defined variable (DIM)").
struct Cible_Fichier {
    QString nom;
    int32_t type = 0, index = 0, i = 0, j = 0, k = 0;
    bool Chaine() const { return (type - 1) % 3 == 1; }
    bool Entier() const { return (type - 1) % 3 == 0; }
    int Indices() const { return (type - 1) / 3; }
};
bool Arg_Cible(const QString& texte, Cible_Fichier& c);
// Stores a value by the target's type (the caller chose the matching one).
void Stocke(const Cible_Fichier& c, const QString& s);
void Stocke(const Cible_Fichier& c, int32_t v);
void Stocke(const Cible_Fichier& c, double v);
