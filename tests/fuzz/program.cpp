// Whole programs in process: the bytes are a source as the editor sends it
// (Charge_Source), prepared and run (Analyse_Source) by the real statement
// loop and executor on the real main form, with a budget of statements per
// program. Statements that wait for a person or reach outside the process
// (files, libraries, devices, other programs, sounds, 3D) are skipped;
// their argument checks are the same code as the others'. Between inputs
// the interpreter is reset and Qt's deferred deletions run, as between two
// programs sent by the editor.
#include "support/FuzzSupport.h"

#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/SourceIntake.h"
#include "core/StartUp.h"
#include "core/StatementLoop.h"
#include "executor/Execute_Ligne.h"
#include "executor/Keywords.h"
#include "platform/Text.h"

#include <QTimer>
#include <algorithm>
#include <array>

namespace {

constexpr int kBudget = 2000;
int executed = 0;

constexpr std::array kGroupesSautes = {
    KeywordGroup::Files, KeywordGroup::Dll,    KeywordGroup::Ports,    KeywordGroup::Excel,
    KeywordGroup::SoundMidi, KeywordGroup::System, KeywordGroup::Archives, KeywordGroup::Scene3D,
};
constexpr std::array kMotsSautes = {
    "WAIT", "PAUSE", "INPUT", "SHOW_MODAL", "CHAIN", "TRACE_ON", "TERMINATE", "SOUND", "MOVIE",
};

bool Saute(const QString& instruction)
{
    const KeywordMatch m = RecogniseKeyword(rtl::UpperCase(instruction.trimmed()));
    if (!m.info)
        return false;
    if (std::find(kGroupesSautes.begin(), kGroupesSautes.end(), m.info->group) != kGroupesSautes.end())
        return true;
    for (const char* mot : kMotsSautes)
        if (qstrcmp(m.info->keyword, mot) == 0)
            return true;
    return false;
}

void Execute_Dans_Le_Budget()
{
    if (++executed > kBudget) {
        Programme_Arrete = 1;
        return;
    }
    if (!Saute(Form1->Ligne_A_Executer))
        Execute_Ligne();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    Cree_Fiche_Principale();
    // Programs start here, not on the timer; reports go nowhere.
    Form1->Timer1->stop();
    SetEditorLink(nullptr);
    Installe_Executeur(Execute_Dans_Le_Budget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    executed = 0;
    fuzz::Allowing([&] {
        Charge_Source(fuzz::Bytes(data, size));
        Form1->Analyse_Source();
    });
    Remet_A_Zero_Entre_Programmes();
    return 0;
}
