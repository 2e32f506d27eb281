// The on-disk layout of resources appended to an executable, shared by the
// reader and the updater:
//
//   image | data blocks | directory | trailer (32 bytes, at the very end)
//
// trailer:   "TVRES001", image end (u64), directory offset (u64),
//            directory size (u32), CRC-32 of the directory (u32)
// directory: entry count (u32), then per entry: type and name (each u16 byte
//            length + UTF-8), language (u16), data offset (u64), data size (u64)
//
// All integers little-endian. docs/resources.md describes it for outside
// programs.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace plat {

// One resource as the directory lists it. Type and name are upper-cased
// (a to z only); a numeric id is written "#" and its decimal digits.
struct ResourceEntry {
    QString type;
    QString name;
    uint16_t language = 0;
    uint64_t offset = 0; // from the start of the file
    uint64_t size = 0;
};

// The text of a numeric resource id: 10 gives "#10".
QString ResourceId(unsigned id);

namespace res {

inline constexpr char TrailerMagic[] = "TVRES001"; // 8 bytes, no NUL written
inline constexpr int TrailerSize = 32;
// Smallest directory entry: two empty strings, language, offset, size.
inline constexpr int MinEntrySize = 2 + 2 + 2 + 8 + 8;
// A directory larger than this is taken for damage, not read.
inline constexpr uint32_t MaxDirectorySize = 16u << 20;

// CRC-32 as zlib and most tools compute it (reflected, polynomial
// 0xEDB88320, initial and final value 0xFFFFFFFF).
uint32_t Crc32(const char* data, size_t size);

// Type and name as the directory holds them: a to z upper-cased.
QString Key(const QString& text);

// What a file holds. Without valid resources, imageEnd is the file size and
// entries is empty.
struct Layout {
    uint64_t fileSize = 0;
    uint64_t imageEnd = 0;
    QList<ResourceEntry> entries;
};

// Reads the layout of the open file fd. Anything inconsistent (no trailer,
// short file, CRC mismatch, offsets outside the file, an entry count the
// directory cannot hold) gives "no resources"; nothing outside the file is
// ever read. False only when fd cannot be examined at all.
bool ReadLayout(int fd, Layout& out);

// Reads exactly size bytes at offset; false on error or short read.
bool ReadAt(int fd, uint64_t offset, char* buffer, size_t size);
// Writes all of size bytes; false on error (errno kept).
bool WriteAll(int fd, const char* data, size_t size);

// The directory bytes of entries, and the trailer that follows it.
QByteArray EncodeDirectory(const QList<ResourceEntry>& entries);
QByteArray EncodeTrailer(uint64_t imageEnd, uint64_t directoryOffset, const QByteArray& directory);

} // namespace res
} // namespace plat
