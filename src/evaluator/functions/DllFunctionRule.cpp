// Calls of the functions that a program declares with FUNCTION: the first
// call of a declared name whose arguments are all reduced to numbers. The
// slot's library is loaded on first use; its export is called with the
// arguments as 32-bit integers and gives a signed 32-bit result.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "evaluator/Expression.h"
#include "evaluator/NameText.h"
#include "evaluator/functions/FunctionRules.h"
#include "executor/devices/LibrarySlots.h"

namespace {

// The declared function of a name, 0 when none.
int32_t declaree(const QString& nom)
{
    for (int32_t i = 1; i <= Nbre_Fonctions_DLL && size_t(i) < Fct_Nom.size(); ++i)
        if (Fct_Nom[size_t(i)] == nom)
            return i;
    return 0;
}

// The letters of a call with n reduced arguments start at p: "F()" for 0,
// "F(N)" for 1, "F(N,N)" for 2 ...
bool formeAppel(const Expression& e, int p, int n)
{
    const int longueur = n == 0 ? 3 : 2 * n + 2;
    if (p + longueur > e.Taille())
        return false;
    for (int k = 1; k <= n; ++k) {
        if (e.Lettre(p + 2 * k) != 'N')
            return false;
        if (k < n && e.Lettre(p + 2 * k + 1) != ',')
            return false;
    }
    return e.Lettre(p + longueur - 1) == ')';
}

} // namespace

void Reduit_Fonction_DLL(Expression& e)
{
    for (int p = e.Cherche("F("); p >= 0; p = e.Cherche("F(", p + 1)) {
        const int32_t f = declaree(Majuscules_Ascii(e.Texte(p)));
        if (f == 0)
            continue;
        const size_t i = size_t(f);
        const int n = Fct_Nbre_Param[i];
        if (n < 0 || n > 6 || !formeAppel(e, p, n))
            continue;
        Fonction_DLL_Courante = f;
        plat::Library* lib = nullptr;
        void* fn = Export_De_Slot(Fct_Lib[i], Fct_Fichier[i], Fct_Procedure[i], lib);
        if (!fn) {
            // The run-time error stands alone: the failed evaluation that
            // follows raises none of its own.
            Erreur_Dans_Evaluation = 1;
            return;
        }
        int32_t args[6] = {};
        int32_t r = 0;
        bool ok = true;
        try {
            for (int k = 0; k < n; ++k)
                args[k] = n <= 4 ? e.Arrondi(p + 2 + 2 * k) : e.Entier(p + 2 + 2 * k);
            ok = plat::CallInt32(lib, fn, args, n, r).ok;
        } catch (...) {
            ok = false;
        }
        if (!ok)
            return Echec_Evaluation(ErreurEval::Fonction);
        e.Remplace(p, n == 0 ? 3 : 2 * n + 2, Jeton::Entier(r), 'N');
        return;
    }
}
