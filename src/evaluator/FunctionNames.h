// The names of built-in functions, in two classes: the F list and the W list
// of the language, each extended by the DLL functions that the running
// program declared with FUNCTION (which belong to both classes).
#pragma once
#include <QString>
#include <cstdint>

// The name (ASCII letters upper-cased) is in the F list or is a declared DLL
// function name.
bool Is_Fonction_F(const QString& name);
// The name is in the W list or is a declared DLL function name.
bool Is_Fonction_W(const QString& name);
// The name may not be declared as a variable of that kind (type code 1..12).
bool Is_Nom_De_Fonction(const QString& name, int32_t kind);

// The fixed lists, in alphabetical order (149 and 53 names).
extern const char* const Liste_Fonctions_F[];
extern const int Nombre_Fonctions_F;
extern const char* const Liste_Fonctions_W[];
extern const int Nombre_Fonctions_W;
