// MIDI_ON, MIDI_OFF, MIDI_INSTRUMENT, MIDI_VOLUME and MIDI_PLAY: single
// notes on channel 1 of the system's MIDI output.
#include "executor/devices/Midi.h"

#include "core/Error.h"
#include "core/Form1.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/devices/Attente.h"
#include "platform/media/MidiOutput.h"

#include <QCoreApplication>
#include <chrono>

namespace {

std::unique_ptr<TSortieMidi> Sortie;
// The output was opened and not closed since (a failed MIDI_ON leaves
// Midi_On set with no open output: messages and the close are ignored then).
bool Ouverte = false;

constexpr uint32_t kToutesNotesEteintes = 0x7BB0;

void Envoie(uint32_t message)
{
    if (Ouverte)
        Sortie->shortMessage(message);
}

bool Sortie_Active()
{
    if (!Form1->Midi_On) {
        Erreur_Execution(131);
        return false;
    }
    return true;
}


void Cmd_MIDI_ON()
{
    TForm1& f = *Form1;
    if (f.Midi_On) {
        Erreur_Execution(132);
        return;
    }
    f.Midi_On = true;
    // A new output when the recording double was asked for or given up
    // since the last opening.
    static QString reglage;
    const QString r = qEnvironmentVariable("TOLVANE_MEDIA_LOG");
    if (!Sortie || r != reglage)
        Sortie = plat::NouvelleSortieMidi();
    reglage = r;
    f.Res = uint32_t(Sortie->open());
    if (f.Res != 0) {
        Erreur_Execution(133);
        return;
    }
    Ouverte = true;
    f.Midi_Volume = 100;
    // The end of the application silences and closes the output.
    static const bool fin = (QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { Midi_Ferme_Sortie(); }), true);
    (void)fin;
}

void Cmd_MIDI_OFF()
{
    if (!Sortie_Active())
        return;
    Form1->Midi_On = false;
    Midi_Ferme_Sortie();
}

void Cmd_MIDI_INSTRUMENT()
{
    int32_t p = 0;
    if (Sortie_Active() && Arg_Borne(Form1->Param1, 1, 127, 130, p))
        Envoie(0xC0u + uint32_t(p) * 256u);
}

void Cmd_MIDI_VOLUME()
{
    int32_t v = 0;
    if (Sortie_Active() && Arg_Borne(Form1->Param1, 1, 127, 130, v))
        Form1->Midi_Volume = v;
}

void Cmd_MIDI_PLAY()
{
    TForm1& f = *Form1;
    int32_t note = 0, valeur = 0;
    if (!Sortie_Active() || !Arg_Borne(f.Param1, 21, 108, 134, note) || !Arg_Borne(f.Param2, 0, 11, 135, valeur))
        return;
    Envoie(0x90u + uint32_t(note) * 256u + uint32_t(f.Midi_Volume) * 65536u);
    f.Ticks = uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count());
    Attends_Duree(Midi_Duree_Note(valeur));
    Envoie(0x80u + uint32_t(note) * 256u + uint32_t(f.Midi_Volume) * 65536u);
}

const HandlerRow kRows[] = {
    {7021, Cmd_MIDI_ON},     {8020, Cmd_MIDI_OFF},    {15018, Cmd_MIDI_INSTRUMENT},
    {11029, Cmd_MIDI_VOLUME}, {9026, Cmd_MIDI_PLAY},
};

} // namespace

TV_REGISTER_HANDLERS(Midi, kRows)

int32_t Midi_Duree_Note(int32_t valeur)
{
    static constexpr int32_t kDurees[] = {4000, 6000, 2000, 3000, 1000, 1500, 500, 750, 250, 375, 125, 188};
    return valeur >= 0 && valeur < 12 ? kDurees[valeur] : 0;
}

void Midi_Ferme_Sortie()
{
    if (!Ouverte)
        return;
    Ouverte = false;
    Sortie->shortMessage(kToutesNotesEteintes);
    Sortie->close();
}
