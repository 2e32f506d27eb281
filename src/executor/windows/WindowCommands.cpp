// DELETE, DELETE_ALL, CREATE_SHOW and CREATE_HIDE.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"

namespace {

// Each refusal raises its error and returns, so Objet_Win_Delete is reached just for an existing
// object that is neither a current target nor the print destination.
void Cmd_DELETE()
{
    TForm1& f = *Form1;
    long double v = 0;
    if (!Arg_Nombre(f.Param1, ERR_NUMERO_OBJET, v))
        return;
    // Tested before rounding, so -0.3 is out of range instead of turning into object 0.
    if (v < 0 || v > f.NB_TWN) {
        Erreur_Execution(ERR_OBJET_HORS_LIMITES);
        return;
    }
    const int32_t n = Arrondi(v);
    // Number 0 passes the range test but stands for the main form, which cannot be deleted.
    if (n == 0) {
        Erreur_Execution(84);
        return;
    }
    if (Not_Object_Win(n)) {
        Erreur_Execution(ERR_OBJET_INEXISTANT);
        return;
    }
    if (n == f.Target_Obj_2D) {
        Erreur_Execution(85);
        return;
    }
    if (n == f.Target_Obj_Win) {
        Erreur_Execution(86);
        return;
    }
    if (n == f.Print_Vers_Objet) {
        Erreur_Execution(87);
        return;
    }
    Objet_Win_Delete(n);
}

void Cmd_DELETE_ALL() { Objet_Win_Delete_All(); }
// Sets the shared flag; objects that already exist are not touched here.
void Cmd_CREATE_SHOW() { Objet_Create_Show = true; }
void Cmd_CREATE_HIDE() { Objet_Create_Show = false; }

const HandlerRow kRows[] = {
    {6008, Cmd_DELETE},
    {10033, Cmd_DELETE_ALL},
    {11042, Cmd_CREATE_SHOW},
    {11043, Cmd_CREATE_HIDE},
};

} // namespace

TV_REGISTER_HANDLERS(WindowCommands, kRows)
