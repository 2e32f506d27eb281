/*
 * Sends MIDI messages to an ALSA sequencer port. open creates a client, lists its ports, lets
 * ChoisitPortMidi pick one and keeps the client in sortie only once connected. A non-null sortie
 * therefore means an open port, which shortMessage and close rely on.
 */
#include "platform/media/SequencerOutput.h"

#include <rtmidi/RtMidi.h>

namespace {

// RtMidi reports through exceptions; its own printing is turned off.
void Silence(RtMidiError::Type, const std::string&, void*) {}

std::unique_ptr<RtMidiOut> Client()
{
    // A failing sequencer becomes a null client, so callers test a pointer and need not catch.
    try {
        auto c = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Tolvane");
        c->setErrorCallback(Silence, nullptr);
        return c;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

QStringList Noms(RtMidiOut& c)
{
    QStringList noms;
    const unsigned n = c.getPortCount();
    for (unsigned i = 0; i < n; ++i)
        noms << QString::fromStdString(c.getPortName(i));
    return noms;
}

} // namespace

TSortieSequenceur::TSortieSequenceur(const QString& name) : nom(name) {}
TSortieSequenceur::~TSortieSequenceur() { close(); }

QStringList TSortieSequenceur::Ports()
{
    auto c = Client();
    return c ? Noms(*c) : QStringList();
}

int TSortieSequenceur::open()
{
    close();
    auto c = Client();
    if (!c)
        return plat::kMidiSansSortie;
    // The index refers to this client's list, so the same client must open the port.
    const int port = plat::ChoisitPortMidi(Noms(*c), nom);
    if (port < 0)
        return plat::kMidiSansSortie;
    try {
        c->openPort(unsigned(port), "Tolvane output");
    } catch (const RtMidiError&) {
        return plat::kMidiSansSortie;
    }
    // With an error callback set, RtMidi can report there instead of throwing, so the port itself
    // is checked.
    if (!c->isPortOpen())
        return plat::kMidiSansSortie;
    sortie = std::move(c);
    return 0;
}

void TSortieSequenceur::shortMessage(uint32_t m)
{
    if (!sortie)
        return;
    // Status byte first: 0x7F3C90 becomes 90 3C 7F.
    const unsigned char octets[3] = {uint8_t(m), uint8_t(m >> 8), uint8_t(m >> 16)};
    // Program change and channel pressure carry one data byte.
    const size_t n = ((m & 0xF0) == 0xC0 || (m & 0xF0) == 0xD0) ? 2 : 3;
    try {
        sortie->sendMessage(octets, n);
    } catch (const RtMidiError&) {
    }
}

void TSortieSequenceur::close()
{
    if (sortie)
        sortie->closePort();
    sortie.reset();
}
