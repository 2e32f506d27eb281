// The built-in synthesiser: FluidSynth with the General MIDI bank of the
// system, played through its audio driver (pulseaudio, which PipeWire also
// serves, then alsa).
#pragma once
#include "platform/media/MidiOutput.h"

#include <QString>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

class TSortieFluidSynth : public TSortieMidi {
public:
    static QString BanqueParDefaut();
    ~TSortieFluidSynth() override;
    int open() override;
    void shortMessage(uint32_t message) override;
    void close() override;
    // The synthesiser with its bank but no audio driver; false when the bank
    // cannot be loaded. open calls it first.
    bool openSynth(const QString& banque = BanqueParDefaut());
    // Renders frames stereo frames of 16-bit samples into gauche and droite.
    void render(int frames, int16_t* gauche, int16_t* droite);
private:
    fluid_settings_t* reglages = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* pilote = nullptr;
};
