// A port of the ALSA sequencer, through RtMidi.
#pragma once
#include "platform/media/MidiOutput.h"

#include <QStringList>
#include <memory>

class RtMidiOut;

class TSortieSequenceur : public TSortieMidi {
public:
    // name: the port asked for (plat::ChoisitPortMidi); empty: the first
    // real port.
    explicit TSortieSequenceur(const QString& name);
    ~TSortieSequenceur() override;
    TSortieSequenceur(const TSortieSequenceur&) = delete;
    int open() override;
    void shortMessage(uint32_t message) override;
    void close() override;
    // The sequencer's output ports; empty when there is no sequencer.
    static QStringList Ports();
private:
    QString nom;
    std::unique_ptr<RtMidiOut> sortie;
};
