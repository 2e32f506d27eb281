// POKE, POKE16 and POKE32 write bytes of values in place, in the order that
// POKE_NORMAL and POKE_REVERSE select. Only bytes of values may be written
// (numbers, string units, regions of user libraries): the structure of the
// variable store and any other memory are refused before any byte is
// written.
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "platform/Arena.h"

namespace {

enum : int32_t { ERR_VALEUR_NULLE = 79, ERR_HORS_LIMITES = 228 };

// Writes the n bytes of the value at the address of Param1.
void ecrit(int n, long double maximum, int32_t erreurValeur)
{
    const TForm1& f = *Form1;
    long double adresse = 0, valeur = 0;
    if (!Arg_Nombre(f.Param1, ERR_ARITHMETIQUE, adresse))
        return;
    if (adresse <= 0) {
        Erreur_Execution(ERR_VALEUR_NULLE);
        return;
    }
    if (!Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, valeur))
        return;
    if (valeur < 0 || valeur > maximum) {
        Erreur_Execution(erreurValeur);
        return;
    }
    const int64_t a = rtl::Round64(adresse);
    const uint32_t v = uint32_t(rtl::Round64(valeur));
    if (a <= 0 || a > INT32_MAX || !Octets_De_Valeurs(uint32_t(a), uint32_t(n))) {
        Erreur_Execution(ERR_HORS_LIMITES);
        return;
    }
    auto* o = static_cast<unsigned char*>(plat::ArenaPointer(uint32_t(a)));
    for (int k = 0; k < n; ++k)
        o[k] = static_cast<unsigned char>(v >> (8 * (f.Poke_Normal ? n - 1 - k : k)));
}

void Cmd_POKE() { ecrit(1, 255, 75); }
void Cmd_POKE16() { ecrit(2, 65535, 220); }
void Cmd_POKE32() { ecrit(4, 4294967295.0L, 221); }
void Cmd_POKE_NORMAL() { Form1->Poke_Normal = true; }
void Cmd_POKE_REVERSE() { Form1->Poke_Normal = false; }
void Cmd_PEEK_NORMAL() { Form1->Peek_Normal = true; }
void Cmd_PEEK_REVERSE() { Form1->Peek_Normal = false; }

const HandlerRow kRows[] = {
    {4024, Cmd_POKE},
    {6023, Cmd_POKE16},
    {6024, Cmd_POKE32},
    {11053, Cmd_POKE_NORMAL},
    {12046, Cmd_POKE_REVERSE},
    {11054, Cmd_PEEK_NORMAL},
    {12047, Cmd_PEEK_REVERSE},
};

} // namespace

TV_REGISTER_HANDLERS(Memory, kRows)
