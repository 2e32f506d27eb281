// PEEK, PEEK16 and PEEK32: bytes of the memory that addresses handed to
// programs denote (the region registry of the arena), combined in the order
// that PEEK_NORMAL and PEEK_REVERSE select.
#include "core/Form1.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "platform/Arena.h"
#include "platform/RtlErrors.h"

namespace {

// The n bytes at the argument's address, most significant first when
// Peek_Normal holds; memory outside the registry fails the call.
void lit(Appel& a, int n)
{
    int32_t adresse = 0;
    try {
        adresse = a.Entier(1);
    } catch (const rtl::EConvertError&) {
        return a.Echec(ErreurEval::Fonction);
    }
    if (adresse <= 0 || !plat::IsAccessible(uint32_t(adresse), uint32_t(n)))
        return a.Echec(ErreurEval::Fonction);
    const auto* o = static_cast<const unsigned char*>(plat::ArenaPointer(uint32_t(adresse)));
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        v |= uint32_t(o[k]) << (8 * (Form1->Peek_Normal ? n - 1 - k : k));
    a.Nombre(n == 4 ? int64_t(int32_t(v)) : int64_t(v));
}

void PEEK(Appel& a) { lit(a, 1); }
void PEEK16(Appel& a) { lit(a, 2); }
void PEEK32(Appel& a) { lit(a, 4); }

} // namespace

const Enregistrement Fonctions_Memoire[] = {
    {Regle::F_N, "PEEK", PEEK},
    {Regle::F_N, "PEEK16", PEEK16},
    {Regle::F_N, "PEEK32", PEEK32},
    {Regle::F_N, nullptr, nullptr},
};
