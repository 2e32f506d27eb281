// Execution of one prepared statement: Execute_Ligne recognises the keyword
// of Form1->Ligne_A_Executer, splits its arguments into Param1..Param6 by
// the keyword's form and runs the handler of its code (executor/
// HandlerTable.h). A statement without keyword is tried as an assignment, a
// label line, a SUB call, an FNC call and a declared command, in that order;
// anything else is error 32.
#pragma once
#include "core/TexteDiffere.h"

#include <QString>
#include <cstdint>

// Runs the statement in Form1->Ligne_A_Executer (trimmed, not empty), whose
// index is Form1->Num_Ligne_Source.
void Execute_Ligne();

// State of the statement being executed, for its handler.
// The statement as written (Ligne_A_Executer is in capitals), copied from
// the statement's analysis when first read.
extern TTexte_Differe Ligne_Brute;
// rtl::Copy(Ligne_Brute, index, count) (count -1: rtl::CopyFrom), kept per
// statement while its text is the same: a statement that runs again hands
// its handler the same string instead of cutting its text again.
QString Partie_Ligne_Brute(int index, int count = -1);
// The FOR header's loop variable name (capitals, trimmed).
extern QString Nom_Variable_For;
// The 1-based position of the "T" of the first " THEN " outside quotes of a
// one-line IF (code 2002).
extern int32_t Position_Then;
