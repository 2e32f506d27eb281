/*
 * Turns requests and replies into little-endian frames and back, keeps this process's registered
 * message names and atoms, and settles on the bus directory. A reader runs CheckHeader on the
 * bytes it has until the header is complete, then hands the whole frame to DecodeRequest, which
 * checks nothing itself. The two tables are process-wide and take no lock, so calls that touch
 * them must not overlap between threads.
 */
#include "platform/WindowBusProtocol.h"
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Built on first use, so code that runs during static initialisation can already register names.
QHash<uint32_t, QString>& registeredNames()
{
    static QHash<uint32_t, QString> names;
    return names;
}

struct Atom {
    QString text;
    int references = 0;
};
std::map<uint16_t, Atom>& atoms()
{
    static std::map<uint16_t, Atom> table;
    return table;
}

template <class T> void put(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    out.append(b, sizeof(T));
}

} // namespace

uint32_t RegisterWindowMessage(const QString& name)
{
    // The sum stays within 0xC000 to 0xFFFF. Names whose hashes leave the same remainder share an
    // id, and the insert below then keeps only the latest name.
    const uint32_t id = 0xC000u + bus::Fnv1a32(name.toUtf8()) % 0x4000u;
    registeredNames().insert(id, name);
    return id;
}

QString RegisteredMessageName(uint32_t id)
{
    return registeredNames().value(id);
}

uint16_t GlobalAddAtom(const QString& text)
{
    auto& t = atoms();
    for (auto& [id, a] : t)
        if (a.text == text) {
            ++a.references;
            return id;
        }
    // String atoms take 0xC000 to 0xFFFF; reuse the lowest free one.
    for (uint32_t id = 0xC000; id <= 0xFFFF; ++id)
        if (!t.count(uint16_t(id))) {
            // The counter is 32 bits wide because a 16-bit one would wrap after 0xFFFF and never
            // end the loop.
            t[uint16_t(id)] = Atom{text, 1};
            return uint16_t(id);
        }
    // All 0x4000 ids are taken. 0 is never an atom, so callers can test for it.
    return 0;
}

QString GlobalGetAtomName(uint16_t atom)
{
    const auto it = atoms().find(atom);
    return it == atoms().end() ? QString() : it->second.text;
}

void GlobalDeleteAtom(uint16_t atom)
{
    auto& t = atoms();
    const auto it = t.find(atom);
    // An unknown atom is ignored; dropping the last reference frees the id for another text.
    if (it != t.end() && --it->second.references <= 0)
        t.erase(it);
}

namespace bus {

uint32_t Fnv1a32(const QByteArray& bytes)
{
    uint32_t h = 2166136261u;
    for (const char c : bytes) {
        // Without the cast a signed char above 0x7F would be sign-extended and change the upper
        // bits of the hash.
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

QByteArray EncodeRequest(const Request& r)
{
    // The explicit 4 leaves out the literal's closing NUL. The fields then start at offsets 4, 8,
    // 12, 20 and 28 and the payload at 32, which CheckHeader and DecodeRequest rely on.
    QByteArray out(RequestMagic, 4);
    out.reserve(RequestHeaderSize + r.payload.size());
    put<uint32_t>(out, r.kind);
    put<uint32_t>(out, r.msg);
    put<uint64_t>(out, r.wparam);
    put<int64_t>(out, r.lparam);
    put<uint32_t>(out, uint32_t(r.payload.size()));
    out.append(r.payload);
    return out;
}

QByteArray EncodeReply(int64_t result)
{
    QByteArray out(ReplyMagic, 4);
    put<int64_t>(out, result);
    return out;
}

Header CheckHeader(const char* data, size_t available, uint32_t& payloadLength)
{
    // Compares only the magic bytes that have arrived, so a wrong first byte is refused at once,
    // while no bytes at all count as Incomplete.
    if (std::memcmp(data, RequestMagic, std::min<size_t>(available, 4)) != 0)
        return Header::Bad;
    if (available < size_t(RequestHeaderSize))
        return Header::Incomplete;
    payloadLength = qFromLittleEndian<uint32_t>(data + 28);
    return payloadLength > MaxPayload ? Header::Bad : Header::Complete;
}

Request DecodeRequest(const char* frame, size_t size)
{
    Request r;
    r.kind = qFromLittleEndian<uint32_t>(frame + 4);
    r.msg = qFromLittleEndian<uint32_t>(frame + 8);
    r.wparam = qFromLittleEndian<uint64_t>(frame + 12);
    r.lparam = qFromLittleEndian<int64_t>(frame + 20);
    // Copies the payload, so the frame buffer may be reused. size must be at least 32; a frame of
    // 40 bytes gives 8 payload bytes.
    r.payload = QByteArray(frame + RequestHeaderSize, qsizetype(size) - RequestHeaderSize);
    return r;
}

bool DecodeReply(const char* data, int64_t& result)
{
    // Reads 12 bytes in all, so the caller must have received a full reply.
    if (std::memcmp(data, ReplyMagic, 4) != 0)
        return false;
    result = qFromLittleEndian<int64_t>(data + 4);
    return true;
}

QByteArray RegisteredPayload(const QString& name, const QString& text)
{
    return name.toUtf8() + QByteArray(1, '\0') + text.toUtf8();
}

void SplitRegisteredPayload(const QByteArray& payload, QString& name, QString& text)
{
    // The first NUL separates the two, so the text may itself contain NULs. Without one,
    // everything is the name.
    const qsizetype nul = payload.indexOf('\0');
    name = QString::fromUtf8(nul < 0 ? payload : payload.left(nul));
    text = nul < 0 ? QString() : QString::fromUtf8(payload.mid(nul + 1));
}

QString Directory(QString* error)
{
    QByteArray path = qgetenv("TOLVANE_BUS_DIR");
    if (path.isEmpty()) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        path = !runtime.isEmpty() ? runtime + "/tolvane-bus"
                                  : "/tmp/tolvane-bus-" + QByteArray::number(uint(::geteuid()));
    }
    auto refuse = [&](const char* why) {
        if (error)
            *error = QStringLiteral("bus directory %1: %2").arg(QFile::decodeName(path), QLatin1String(why));
        return QString();
    };
    struct stat st;
    // lstat does not follow a symbolic link, so a link fails the directory test below even when it
    // leads to a directory.
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return refuse(std::strerror(errno));
        // EEXIST means another process created the path in the meantime; the second lstat lets the
        // checks below judge what is there now.
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return refuse(std::strerror(errno));
        if (::lstat(path.constData(), &st) != 0)
            return refuse(std::strerror(errno));
    }
    if (!S_ISDIR(st.st_mode))
        return refuse("not a directory");
    if (st.st_uid != ::geteuid())
        return refuse("owned by another user");
    // For example, 0750 leaves 050 and is refused, while 0700 leaves 0.
    if ((st.st_mode & 077) != 0)
        return refuse("open to group or others");
    if (error)
        error->clear();
    return QFile::decodeName(path);
}

bool IsWindowName(const QString& name)
{
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    // Refuses "-5" and "12-". A second dash, as in "1-2-3", fails the digit test in the loop.
    if (dash <= 0 || dash == name.size() - 1)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (i != dash && !(name[i] >= QLatin1Char('0') && name[i] <= QLatin1Char('9')))
            return false;
    return true;
}

} // namespace bus
} // namespace plat
