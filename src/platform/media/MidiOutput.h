// The MIDI output: the stand-in for the system's MIDI mapper. Messages are
// short messages packed as status | data1 << 8 | data2 << 16.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// One MIDI output. open gives 0 or a nonzero result code; shortMessage and
// close act only on an open output.
class TSortieMidi {
public:
    virtual ~TSortieMidi() = default;
    virtual int open() = 0;
    virtual void shortMessage(uint32_t message) = 0;
    virtual void close() = 0;
};

namespace plat {

// Result code of an output that cannot be opened.
constexpr int kMidiSansSortie = 2;

// The output of this session: the recording double when TOLVANE_MEDIA_LOG is
// set, else the system's output (built-in synthesiser, else a sequencer port,
// as the MIDI setting asks).
std::unique_ptr<TSortieMidi> NouvelleSortieMidi();

// The sequencer port to use among ports (names as the sequencer lists them,
// "client:port name  C:P"): name empty, the first that is not "Midi Through";
// "C:P", the port with that address; otherwise the first whose name contains
// name (case ignored). -1 when there is none.
int ChoisitPortMidi(const QStringList& ports, const QString& name);

} // namespace plat
