// The generic library calls DLL_CALL0 .. DLL_CALL6 (the library of DLL_ON),
// the addresses of variables and array elements that libraries read and
// write in place, and LIBRARY$.
#include "core/DNoyau.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/devices/LibrarySlots.h"
#include "platform/RtlErrors.h"

namespace {

// ---- Addresses --------------------------------------------------------------

void ADR(Appel& a)
{
    // A reference into the call's own argument, so it is used only before the result is given.
    const QString& nom = a.Texte(1);
    int32_t index = 0;
    if (!Cherche_Variable(nom, index))
        return a.Echec(ErreurEval::VariableNonDeclaree);
    int32_t adresse = 0;
    // Only the three scalar types have a case. An array name keeps the address 0 and ends in the
    // function failure below.
    switch (Type_Variable(nom)) {
    case VT_Int: adresse = Adresse_Variable_Int(nom); break;
    case VT_String: adresse = Adresse_Variable_String(nom); break;
    case VT_Real: adresse = Adresse_Variable_Real(nom); break;
    }
    if (adresse == 0)
        return a.Echec(ErreurEval::Fonction);
    a.Nombre(adresse);
}

// ADR1 .. ADR3: the element of the indices, by the array's type among the
// three of its dimension count.
using Adresse1 = int32_t (*)(const QString&, int32_t);
using Adresse2 = int32_t (*)(const QString&, int32_t, int32_t);
using Adresse3 = int32_t (*)(const QString&, int32_t, int32_t, int32_t);
// The column order integer, string, real is what ADR_N indexes with its 0 to 2 type offset, so the
// three tables must keep it.
constexpr Adresse1 kAdresses1[] = {Adresse_Tableau_Int1, Adresse_Tableau_String1, Adresse_Tableau_Real1};
constexpr Adresse2 kAdresses2[] = {Adresse_Tableau_Int2, Adresse_Tableau_String2, Adresse_Tableau_Real2};
constexpr Adresse3 kAdresses3[] = {Adresse_Tableau_Int3, Adresse_Tableau_String3, Adresse_Tableau_Real3};

// One function serves the three names. The indices are converted before the name is looked up, so
// a bad index is met before an undeclared variable.
void ADR_N(Appel& a)
{
    // The last character of the name is the dimension count: ADR2 gives 2, and the loop then reads
    // arguments 2 and 3, since argument 1 is the name.
    const int rang = a.Nom().back().digitValue();
    int32_t ix[3] = {};
    for (int k = 0; k < rang; ++k)
        ix[k] = a.Entier(k + 2);
    const QString& nom = a.Texte(1);
    int32_t index = 0;
    if (!Cherche_Variable(nom, index))
        return a.Echec(ErreurEval::VariableNonDeclaree);
    // Each dimension count has three consecutive type numbers. For ADR2 the base is VT_Int1 + 3,
    // so a two-dimensional array gives 0, 1 or 2. A scalar or an array of another dimension count
    // falls outside and leaves the address 0.
    const int32_t type = Type_Variable(nom) - (VT_Int1 + 3 * (rang - 1));
    int32_t adresse = 0;
    if (type >= 0 && type < 3) {
        adresse = rang == 1   ? kAdresses1[type](nom, ix[0])
                  : rang == 2 ? kAdresses2[type](nom, ix[0], ix[1])
                              : kAdresses3[type](nom, ix[0], ix[1], ix[2]);
    }
    if (adresse == 0) {
        // Clears the error number set so far, before the function failure is reported in its
        // place.
        Erreur_Evaluation = 0;
        return a.Echec(ErreurEval::Fonction);
    }
    a.Nombre(adresse);
}

// ---- Generic calls ----------------------------------------------------------

// DLL_CALLn(export, a1 .. an): the export of the DLL_ON library called with
// n 32-bit integers.
void DLL_CALL(Appel& a)
{
    // DLL_CALL3 gives 3 and reads arguments 2 to 4. The registered names end at 6, which is the
    // size of args.
    const int n = a.Nom().back().digitValue();
    int32_t args[6] = {};
    for (int k = 0; k < n; ++k)
        args[k] = a.Entier(k + 2);
    // Tested after the arguments are converted but before dllInstance is used.
    if (!Form1->DLL_On)
        return a.Echec(ErreurEval::PasDeDLL);
    auto* lib = static_cast<plat::Library*>(Form1->dllInstance);
    const QString& nom = a.Texte(1);
    void* fn = plat::FindExport(lib, nom);
    if (!fn) {
        // Unlike the other failures here, this one also gives a result, so the call is still
        // replaced, by 0.
        a.Echec(ErreurEval::Fonction);
        return a.Nombre(0);
    }
    int32_t r = 0;
    const plat::CallOutcome c = plat::CallInt32(lib, fn, args, n, r);
    // A fault inside the library leaves as an exception carrying the export's name, not as an
    // evaluation failure as in Reduit_Fonction_DLL.
    if (!c.ok)
        throw rtl::Exception(Texte_Faute_Bibliotheque(nom, c.fault));
    a.Nombre(r);
}

// ---- Library slots ----------------------------------------------------------

void LIBRARY_S(Appel& a)
{
    const int32_t n = a.Entier(1);
    // Slots 0 to 10000 are accepted, both ends included.
    if (n < 0)
        return a.Echec(ErreurEval::ValeurNegative);
    if (n > 10000)
        return a.Echec(ErreurEval::ValeurSup10000);
    // The size test comes first because the table may be shorter than the accepted range. A slot
    // beyond its end reads like an empty one and gives "_".
    const bool declare = size_t(n) < Lib_Fichier.size() && !Lib_Fichier[size_t(n)].isEmpty();
    a.Chaine(declare ? Lib_Fichier[size_t(n)] : QStringLiteral("_"));
}

} // namespace

// ADR_N and DLL_CALL take their argument count from the name's final digit, so that digit must
// match the number of N in the rule.
const Enregistrement Fonctions_DLL[] = {
    {Regle::F_T, "ADR", ADR},
    {Regle::F_T, "DLL_CALL0", DLL_CALL},
    {Regle::F_TN, "ADR1", ADR_N},
    {Regle::F_TN, "DLL_CALL1", DLL_CALL},
    {Regle::F_TNN, "ADR2", ADR_N},
    {Regle::F_TNN, "DLL_CALL2", DLL_CALL},
    {Regle::F_TNNN, "ADR3", ADR_N},
    {Regle::F_TNNN, "DLL_CALL3", DLL_CALL},
    {Regle::F_TNNNN, "DLL_CALL4", DLL_CALL},
    {Regle::F_TNNNNN, "DLL_CALL5", DLL_CALL},
    {Regle::F_TNNNNNN, "DLL_CALL6", DLL_CALL},
    {Regle::W_N, "LIBRARY$", LIBRARY_S},
    {Regle::F_N, nullptr, nullptr},
};
