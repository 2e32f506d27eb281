/*
 * Encodes, checks and decodes the directory and trailer at the end of an executable, with the read
 * and write loops they rest on. ReadLayout works backwards from the end of the file: trailer,
 * directory bounds, checksum, then parseDirectory for the entries, and it fills in entries only
 * when all of these pass. EncodeDirectory and EncodeTrailer produce the same layout; the directory
 * must be complete first, because the trailer holds its size and CRC.
 */
#include "platform/ResourceFormat.h"
#include "platform/Text.h"
#include <QtEndian>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

QString ResourceId(unsigned id)
{
    return QLatin1Char('#') + QString::number(id);
}

namespace res {

namespace {

// Entry i is the CRC register after byte i has gone through eight shifts, which lets Crc32 take a
// whole byte per lookup. For i = 128, seven shifts bring the bit down to 1 and the eighth gives
// 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto crcTable = makeCrcTable();

// A cursor over the directory bytes that refuses to run past their end.
class Cursor {
public:
    explicit Cursor(const QByteArray& b) : p(b.constData()), left(size_t(b.size())) {}
    bool u16(uint16_t& v) { return take(v); }
    bool u32(uint32_t& v) { return take(v); }
    bool u64(uint64_t& v) { return take(v); }
    bool text(QString& s)
    {
        uint16_t n;
        // u16 has already moved the cursor, so n is compared with the bytes that follow the
        // length.
        if (!u16(n) || n > left)
            return false;
        s = QString::fromUtf8(p, n);
        p += n;
        left -= n;
        return true;
    }
    size_t remaining() const { return left; }

private:
    template <class T> bool take(T& v)
    {
        if (left < sizeof(T))
            return false;
        v = qFromLittleEndian<T>(p);
        p += sizeof(T);
        left -= sizeof(T);
        return true;
    }
    const char* p;
    size_t left;
};

template <class T> void put(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(v, b);
    out.append(b, sizeof(T));
}

void putText(QByteArray& out, const QString& s)
{
    const QByteArray u = s.toUtf8();
    // The length has 16 bits: callers must keep the UTF-8 form within 65535 bytes, as
    // ResourceUpdater::Update does.
    put<uint16_t>(out, uint16_t(u.size()));
    out.append(u);
}

// Parses the directory; false when it is inconsistent with the file.
bool parseDirectory(const QByteArray& dir, uint64_t imageEnd, uint64_t dirOffset,
                    QList<ResourceEntry>& entries)
{
    Cursor c(dir);
    uint32_t count;
    // Bounds count before reserve allocates for it: 44 remaining bytes allow at most two entries
    // of 22 bytes.
    if (!c.u32(count) || count > c.remaining() / MinEntrySize)
        return false;
    entries.reserve(int(count));
    for (uint32_t i = 0; i < count; ++i) {
        ResourceEntry e;
        if (!c.text(e.type) || !c.text(e.name) || !c.u16(e.language) || !c.u64(e.offset)
            || !c.u64(e.size))
            return false;
        // Data blocks lie between the image and the directory.
        if (e.offset < imageEnd || e.offset > dirOffset || e.size > dirOffset - e.offset)
            return false;
        entries.append(e);
    }
    // Leftover bytes mean that the count and the content disagree, so the whole directory is
    // refused.
    return c.remaining() == 0;
}

} // namespace

uint32_t Crc32(const char* data, size_t size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = crcTable[(c ^ uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QString Key(const QString& text)
{
    return rtl::UpperCase(text);
}

bool ReadAt(int fd, uint64_t offset, char* buffer, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, buffer, size, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and sets no errno; a caller that reports errno has to clear
        // it beforehand.
        if (n <= 0)
            return false;
        buffer += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            // A write of zero bytes sets no errno, so one is supplied for callers that report it.
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool ReadLayout(int fd, Layout& out)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The answer "image only" is set up first, so each early return true below leaves a complete
    // layout.
    out = Layout();
    out.fileSize = uint64_t(st.st_size);
    out.imageEnd = out.fileSize;
    // A shorter file would make the unsigned subtraction for trailerAt wrap around.
    if (out.fileSize < uint64_t(TrailerSize))
        return true;

    char t[TrailerSize];
    const uint64_t trailerAt = out.fileSize - TrailerSize;
    if (!ReadAt(fd, trailerAt, t, sizeof t) || std::memcmp(t, TrailerMagic, 8) != 0)
        return true;
    const uint64_t imageEnd = qFromLittleEndian<uint64_t>(t + 8);
    const uint64_t dirOffset = qFromLittleEndian<uint64_t>(t + 16);
    const uint32_t dirSize = qFromLittleEndian<uint32_t>(t + 24);
    const uint32_t crc = qFromLittleEndian<uint32_t>(t + 28);
    // The comparisons run in this order so that trailerAt - dirOffset cannot wrap. The directory
    // must end exactly where the trailer starts: in a file of 1000 bytes the trailer is at 968, so
    // a directory at 900 must be 68 bytes long. Four bytes is the least, for the count alone.
    if (imageEnd > dirOffset || dirOffset > trailerAt || dirSize != trailerAt - dirOffset
        || dirSize < 4 || dirSize > MaxDirectorySize)
        return true;

    QByteArray dir(int(dirSize), Qt::Uninitialized);
    if (!ReadAt(fd, dirOffset, dir.data(), dirSize) || Crc32(dir.constData(), dirSize) != crc)
        return true;
    QList<ResourceEntry> entries;
    if (!parseDirectory(dir, imageEnd, dirOffset, entries))
        return true;
    out.imageEnd = imageEnd;
    out.entries = std::move(entries);
    return true;
}

QByteArray EncodeDirectory(const QList<ResourceEntry>& entries)
{
    QByteArray out;
    put<uint32_t>(out, uint32_t(entries.size()));
    for (const ResourceEntry& e : entries) {
        putText(out, e.type);
        putText(out, e.name);
        put<uint16_t>(out, e.language);
        put<uint64_t>(out, e.offset);
        put<uint64_t>(out, e.size);
    }
    return out;
}

QByteArray EncodeTrailer(uint64_t imageEnd, uint64_t directoryOffset, const QByteArray& directory)
{
    QByteArray out(TrailerMagic, 8);
    put<uint64_t>(out, imageEnd);
    put<uint64_t>(out, directoryOffset);
    put<uint32_t>(out, uint32_t(directory.size()));
    put<uint32_t>(out, Crc32(directory.constData(), size_t(directory.size())));
    return out;
}

} // namespace res
} // namespace plat
