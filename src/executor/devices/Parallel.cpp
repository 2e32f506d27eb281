// PARALLEL_ON, PARALLEL_OFF, PARALLEL_OUT: the parallel-port library's
// Out32 and Inp32 entries.
#include "executor/devices/Parallel.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "platform/ParallelLibrary.h"

#include <dlfcn.h>

namespace {

using TOut32 = void (*)(int32_t, int32_t);
using TInp32 = int32_t (*)(int32_t);

void Cmd_PARALLEL_ON()
{
    if (Parallel_On) {
        Erreur_Execution(115);
        return;
    }
    // Parallel_On is false here, but a handle may remain from an attempt that lacked an entry. It
    // is closed before the assignment below overwrites the only pointer to it.
    Parallel_Libere();
    Parallel_Instance = plat::LoadParallelLibrary();
    if (!Parallel_Instance) {
        Erreur_Execution(116);
        return;
    }
    // A missing entry keeps the library loaded, Parallel_On false.
    Out32_Proc = dlsym(Parallel_Instance, "Out32");
    // Without Out32 the second lookup is skipped and Inp32_Proc becomes null.
    Inp32_Proc = Out32_Proc ? dlsym(Parallel_Instance, "Inp32") : nullptr;
    if (!Out32_Proc || !Inp32_Proc) {
        Erreur_Execution(116);
        return;
    }
    // Set last, so that true means both entries were found. PARALLEL_OUT relies on this and calls
    // Out32_Proc without testing the pointer.
    Parallel_On = true;
}

void Cmd_PARALLEL_OFF()
{
    // A library kept after a missing entry counts as off: error 119, and it stays loaded.
    if (!Parallel_On) {
        Erreur_Execution(119);
        return;
    }
    Parallel_Libere();
}

void Cmd_PARALLEL_OUT()
{
    TForm1& f = *Form1;
    if (!Parallel_On) {
        Erreur_Execution(118);
        return;
    }
    long double port = 0, valeur = 0;
    if (!Arg_Nombre(f.Param1, ERR_ARITHMETIQUE, port) || !Arg_Nombre(f.Param2, ERR_ARITHMETIQUE, valeur))
        return;
    // The ranges apply to the rounded numbers, so a port of 1000.2 passes as 1000.
    const int32_t p = Arrondi(port), v = Arrondi(valeur);
    // A NaN rounds outside both ranges.
    if (!(port == port) || p < 0 || p > 1000) {
        Erreur_Execution(120);
        return;
    }
    if (!(valeur == valeur) || v < 0 || v > 255) {
        Erreur_Execution(75);
        return;
    }
    reinterpret_cast<TOut32>(Out32_Proc)(p, v);
}

const HandlerRow kRows[] = {
    {11024, Cmd_PARALLEL_ON}, {12019, Cmd_PARALLEL_OFF}, {12018, Cmd_PARALLEL_OUT},
};

} // namespace

TV_REGISTER_HANDLERS(Parallel, kRows)

int32_t Parallel_Inp(int32_t port) { return reinterpret_cast<TInp32>(Inp32_Proc)(port); }

// Closing the library invalidates its entry pointers, so they are cleared together with the flag.
// A repeated call finds a null handle and closes nothing.
void Parallel_Libere()
{
    if (Parallel_Instance)
        dlclose(Parallel_Instance);
    Parallel_Instance = nullptr;
    Out32_Proc = Inp32_Proc = nullptr;
    Parallel_On = false;
}
