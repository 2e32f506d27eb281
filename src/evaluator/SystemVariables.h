// The predeclared system variables: names whose value is computed or fetched
// when a program reads them (TIME$, PI, NUMBER_CLICK ...). The reset declares
// 55 of them as ordinary entries 1 to 55 so that declarations and type
// lookups see them; their stored values are never read: the string and real
// readers of evaluator/Variables.h answer these names first.
#pragma once
#include <QString>
#include <cstdint>

// Number of predeclared system variables.
constexpr int32_t Nombre_Variables_Systeme = 55;
// Code of ADR_VARTAB, the one real system variable that is not predeclared.
constexpr int32_t Code_ADR_VARTAB = 56;

// Declares the 55 system variables in their fixed order (the reset's step
// after Init_Table_Variables); Nbre_Variables is then 56.
void Declare_Variables_Systeme();

// The code (1..55 in declaration order, 56 for ADR_VARTAB) of a system
// variable name, matched with its ASCII letters upper-cased; 0 for any other
// name. Builds no string.
int32_t Code_Variable_Systeme(const QString& name);
// The name of a code (upper case).
QString Nom_Variable_Systeme(int32_t code);
// The code names a string system variable (name ending in "$").
bool Est_Systeme_String(int32_t code);

// The value now. Some reads act: INKEY$ processes pending events and clears
// the typed key, FILE_FIND_FIRST$ starts a search, USER_EVENT_* without a
// bound label and FILE_FIND_NEXT$ on a failing search set the evaluation
// error, ADR_VARTAB refreshes the block's directory.
QString Valeur_Systeme_String(int32_t code);
double Valeur_Systeme_Real(int32_t code);
