// The predeclared system variables: names whose value is computed or fetched
// when a program reads them (TIME$, PI, NUMBER_CLICK ...). The reset declares
// 55 of them as ordinary entries 1 to 55 so that declarations and type
// lookups see them; their stored values are never read.
#pragma once
#include <QString>
#include <cstdint>

// Number of predeclared system variables.
constexpr int32_t Nombre_Variables_Systeme = 55;

// Declares the 55 system variables in their fixed order (the reset's step
// after Init_Table_Variables); Nbre_Variables is then 56.
void Declare_Variables_Systeme();

// The name (upper-cased) is a string / real system variable; on true, value
// holds its value now. ADR_VARTAB is a real system variable that is not
// predeclared. Reading some values has effects (INKEY$ clears the typed key,
// FILE_FIND_FIRST$ starts a search, USER_EVENT_* may set the evaluation
// error).
bool Valeur_Systeme_String(const QString& upperName, QString& value);
bool Valeur_Systeme_Real(const QString& upperName, double& value);
