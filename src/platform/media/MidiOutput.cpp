/*
 * Chooses where MIDI messages go and hides the choice behind TSortieMidi. NouvelleSortieMidi picks
 * the log or the system's output; the latter decides at each open between synthesiser and
 * sequencer port, then forwards messages to the one that opened. ChoisitPortMidi holds the rule
 * for matching port names.
 */
#include "platform/media/MidiOutput.h"

#include "platform/DevicesConf.h"
#include "platform/media/FluidSynthOutput.h"
#include "platform/media/MediaLog.h"
#include "platform/media/SequencerOutput.h"

#include <QRegularExpression>

namespace {

// The system's output: a named sequencer port when the MIDI setting names
// one; else the built-in synthesiser, and when it gets no audio output the
// first real sequencer port.
class TSortieSysteme : public TSortieMidi {
public:
    int open() override
    {
        // Releases the earlier output before the setting is read again, so a changed setting takes
        // effect at the next open.
        close();
        const QString nom = plat::DeviceSetting(QStringLiteral("MIDI"));
        if (nom.isEmpty()) {
            auto synth = std::make_unique<TSortieFluidSynth>();
            if (synth->open() == 0) {
                active = std::move(synth);
                return 0;
            }
        }
        // Reached with an empty name when the synthesiser failed; the port is then chosen by the
        // rule for empty names.
        auto port = std::make_unique<TSortieSequenceur>(nom);
        const int res = port->open();
        // Kept only on success; otherwise active stays null and later messages are dropped.
        if (res == 0)
            active = std::move(port);
        return res;
    }
    void shortMessage(uint32_t m) override
    {
        if (active)
            active->shortMessage(m);
    }
    void close() override
    {
        if (active)
            active->close();
        active.reset();
    }
private:
    std::unique_ptr<TSortieMidi> active;
};

} // namespace

namespace plat {

std::unique_ptr<TSortieMidi> NouvelleSortieMidi()
{
    if (MediaLogActif())
        return std::make_unique<TSortieMidiJournal>(
            qEnvironmentVariable("TOLVANE_MEDIA_LOG").contains(QStringLiteral(";midi=fail")));
    return std::make_unique<TSortieSysteme>();
}

int ChoisitPortMidi(const QStringList& ports, const QString& name)
{
    const QString nom = name.trimmed();
    static const QRegularExpression adresse(QStringLiteral("^\\d+:\\d+$"));
    for (int i = 0; i < ports.size(); ++i) {
        const QString& p = ports[i];
        // An address must follow a space at the end of the port's name, so "4:0" does not match a
        // port ending in " 14:0".
        if (nom.isEmpty() ? !p.contains(QStringLiteral("Midi Through"), Qt::CaseInsensitive)
            : adresse.match(nom).hasMatch() ? p.endsWith(QLatin1Char(' ') + nom)
                                            : p.contains(nom, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace plat
