/*
 * Picks a failure's French text when Langue is 2, its English otherwise, and stores it with the
 * flag in the shared error state, replacing any earlier reason.
 */
#include "evaluator/EvaluationErrors.h"
#include "core/Error.h"

namespace {

struct Raison {
    const char* anglais;
    const char* francais;
};

constexpr Raison kRaisons[] = {
#define TOLVANE_EVAL_ERROR_ROW(code, en, fr) {en, fr},
    TOLVANE_EVAL_ERRORS(TOLVANE_EVAL_ERROR_ROW)
#undef TOLVANE_EVAL_ERROR_ROW
};

} // namespace

QString Texte_Erreur_Eval(ErreurEval e)
{
    // The enumerator's value is the row number, so e must be a declared code.
    const Raison& r = kRaisons[int(e)];
    return QString::fromUtf8(Langue == 2 ? r.francais : r.anglais);
}

void Echec_Evaluation(ErreurEval e)
{
    Texte_Erreur_Evaluation = Texte_Erreur_Eval(e);
    Erreur_Evaluation = 1;
}

void Echec_Evaluation(const char* anglais, const char* francais)
{
    Texte_Erreur_Evaluation = QString::fromUtf8(Langue == 2 ? francais : anglais);
    Erreur_Evaluation = 1;
}
