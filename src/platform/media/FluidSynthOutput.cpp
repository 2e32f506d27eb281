/*
 * Turns packed MIDI messages into FluidSynth calls and plays the result through an audio driver.
 * openSynth builds the settings and the synthesiser with its bank, and open then adds the first
 * driver that starts. Without a driver the synthesiser still works through render. Before
 * openSynth succeeds, and after close, messages and render do nothing.
 */
#include "platform/media/FluidSynthOutput.h"

#include <fluidsynth.h>

QString TSortieFluidSynth::BanqueParDefaut() { return QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"); }

TSortieFluidSynth::~TSortieFluidSynth() { close(); }

bool TSortieFluidSynth::openSynth(const QString& banque)
{
    // Reopening starts afresh; otherwise the assignments below would lose the earlier objects.
    close();
    // Only errors reach stderr; the driver probing warns otherwise.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    reglages = new_fluid_settings();
    if (!reglages)
        return false;
    synth = new_fluid_synth(reglages);
    if (!synth || fluid_synth_sfload(synth, banque.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
        close();
        return false;
    }
    return true;
}

int TSortieFluidSynth::open()
{
    if (!openSynth())
        return plat::kMidiSansSortie;
    for (const char* nom : {"pulseaudio", "alsa"}) {
        fluid_settings_setstr(reglages, "audio.driver", nom);
        // Errors are muted for the attempt alone, since a driver that does not start just leads to
        // the next one.
        fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
        pilote = new_fluid_audio_driver(reglages, synth);
        fluid_set_log_function(FLUID_ERR, fluid_default_log_function, nullptr);
        if (pilote)
            return 0;
    }
    close();
    return plat::kMidiSansSortie;
}

void TSortieFluidSynth::shortMessage(uint32_t m)
{
    if (!synth)
        return;
    const int canal = int(m & 0x0F), d1 = int((m >> 8) & 0x7F), d2 = int((m >> 16) & 0x7F);
    switch (m & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, canal, d1); break;
    // In MIDI a note-on with velocity 0 is a note-off.
    case 0x90: d2 ? fluid_synth_noteon(synth, canal, d1, d2) : fluid_synth_noteoff(synth, canal, d1); break;
    case 0xB0: fluid_synth_cc(synth, canal, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth, canal, d1); break;
    // Two 7-bit halves, low one first: 0x00 and 0x40 give 64 << 7 = 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth, canal, d1 | (d2 << 7)); break;
    default: break;
    }
}

void TSortieFluidSynth::render(int frames, int16_t* gauche, int16_t* droite)
{
    if (synth)
        fluid_synth_write_s16(synth, frames, gauche, 0, 1, droite, 0, 1);
}

void TSortieFluidSynth::close()
{
    // The driver goes first because it pulls samples from the synthesiser, and the settings last
    // because both were created from them.
    if (pilote)
        delete_fluid_audio_driver(pilote);
    if (synth)
        delete_fluid_synth(synth);
    if (reglages)
        delete_fluid_settings(reglages);
    pilote = nullptr;
    synth = nullptr;
    reglages = nullptr;
}
