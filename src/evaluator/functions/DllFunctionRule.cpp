// Calls of the functions that a program declares with FUNCTION. The call
// into a library is not built into this interpreter yet: a declared
// function's call stays as it is, and the evaluation then fails as it does
// for an unknown function.
#include "evaluator/functions/FunctionRules.h"

void Reduit_Fonction_DLL(Expression&)
{
}
