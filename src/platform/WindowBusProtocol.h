// The window bus on the wire: message ids, frames, the bus directory and the
// registered-message and atom tables of this process. docs/window-bus.md
// describes the protocol for outside programs.
#pragma once
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace plat {

// Window messages the bus carries.
inline constexpr uint32_t WM_CLOSE = 0x0010;    // posted: close the window as its user would
inline constexpr uint32_t WM_COPYDATA = 0x004A; // copy data
inline constexpr uint32_t WM_USER = 0x0400;     // 4024 = WM_USER + 3000: the user event

// The id of the window message registered under name: 0xC000 plus the
// FNV-1a 32-bit hash of its UTF-8 bytes modulo 0x4000. Every process that
// registers the same name gets the same id; the name is remembered here so
// that a send can carry it.
uint32_t RegisterWindowMessage(const QString& name);
// The name registered in this process under id; empty when none.
QString RegisteredMessageName(uint32_t id);

// The global atom table, as far as the bus needs it: a text gets a non-zero
// 16-bit id (the same text the same id, reference-counted). No length limit.
uint16_t GlobalAddAtom(const QString& text);
QString GlobalGetAtomName(uint16_t atom);
void GlobalDeleteAtom(uint16_t atom);

namespace bus {

enum Kind : uint32_t {
    CopyData = 1,   // msg WM_COPYDATA, lparam dwData, payload the bytes
    Registered = 2, // msg the registered id, payload name NUL text
    Posted = 3,     // msg, wparam, lparam; no payload; the sender does not wait
};

inline constexpr char RequestMagic[] = "TVB1";
inline constexpr char ReplyMagic[] = "TVBR";
inline constexpr int RequestHeaderSize = 32; // magic, kind, msg, wparam, lparam, length
inline constexpr int ReplySize = 12;         // magic, result
inline constexpr uint32_t MaxPayload = 64u << 20;
// How long a synchronous send waits for its reply before it counts as handled.
inline constexpr std::chrono::milliseconds SendLimit{10000};
// How long a window keeps a connection on which no complete request arrives.
inline constexpr std::chrono::milliseconds IdleLimit{10000};

struct Request {
    uint32_t kind = Posted;
    uint32_t msg = 0;
    uint64_t wparam = 0;
    int64_t lparam = 0;
    QByteArray payload;
};

uint32_t Fnv1a32(const QByteArray& bytes);

QByteArray EncodeRequest(const Request& r);
QByteArray EncodeReply(int64_t result);

// What the first available bytes of a request say.
enum class Header { Incomplete, Bad, Complete };
// Checks the magic as soon as 4 bytes are there and the payload length once
// the header is complete (payloadLength is then set).
Header CheckHeader(const char* data, size_t available, uint32_t& payloadLength);
// Decodes a complete frame (header and payload).
Request DecodeRequest(const char* frame, size_t size);
// Decodes a reply; false for a wrong magic.
bool DecodeReply(const char* data, int64_t& result);

// The payload of a registered message: the name, a NUL byte and the text.
QByteArray RegisteredPayload(const QString& name, const QString& text);
void SplitRegisteredPayload(const QByteArray& payload, QString& name, QString& text);

// The bus directory: $TOLVANE_BUS_DIR, else $XDG_RUNTIME_DIR/tolvane-bus,
// else /tmp/tolvane-bus-<uid>. Created with mode 0700 when missing. A path
// that is no directory (a symbolic link included), that belongs to another
// user or is open to group or others is refused: the result is then empty
// and error says why.
QString Directory(QString* error = nullptr);

// True for a window's name, "<pid>-<n>" (decimal digits both).
bool IsWindowName(const QString& name);

} // namespace bus
} // namespace plat
