// The recording double of the sound devices: with TOLVANE_MEDIA_LOG=<file>
// (optionally followed by ";midi=fail") the MIDI output and the alert sounds
// write lines to the file instead of playing: "open", "open failed",
// "<ms since open> <message as 8 hex digits>", "close", "beep <type>".
#pragma once
#include "platform/media/MidiOutput.h"

#include <QElapsedTimer>
#include <QString>

namespace plat {

// True when the double is asked for.
bool MediaLogActif();
// Appends one line to the log.
void MediaLogLigne(const QString& ligne);

} // namespace plat

class TSortieMidiJournal : public TSortieMidi {
public:
    explicit TSortieMidiJournal(bool echoue) : echoue(echoue) {}
    int open() override;
    void shortMessage(uint32_t message) override;
    void close() override;
private:
    bool echoue;
    bool ouverte = false;
    QElapsedTimer depuis;
};
