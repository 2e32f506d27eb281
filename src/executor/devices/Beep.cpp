// BEEP, BEEP_ERROR, BEEP_QUESTION, BEEP_EXCLAMATION, BEEP_INFORMATION: the
// system's alert sounds; no argument, no error.
#include "core/Form1.h"
#include "executor/HandlerTable.h"
#include "platform/media/AlertSound.h"

namespace {

struct TBip {
    int32_t code;
    uint32_t type;
};
constexpr TBip kBips[] = {{4006, 0x00}, {10028, 0x10}, {13027, 0x20}, {16022, 0x30}, {16021, 0x40}};

void Cmd_BEEP()
{
    for (const TBip& b : kBips)
        if (b.code == Form1->Code_Mot_Cle)
            plat::AlertSound(b.type);
}

const HandlerRow kRows[] = {
    {4006, Cmd_BEEP}, {10028, Cmd_BEEP}, {13027, Cmd_BEEP}, {16022, Cmd_BEEP}, {16021, Cmd_BEEP},
};

} // namespace

TV_REGISTER_HANDLERS(Beep, kRows)
