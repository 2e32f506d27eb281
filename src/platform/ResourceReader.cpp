/*
 * Opens a file once, keeps its directory in memory for lookups and reads the data bytes only when
 * asked. Copies of a reader share one File, whose descriptor is closed with the last of them;
 * reads give their own offset, so copies do not disturb each other. Both forms of Read end in
 * ReadPart, which checks the entry against the layout before it touches the file.
 */
#include "platform/ResourceReader.h"
#include <QFile>
#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

struct ResourceReader::File {
    int fd = -1;
    res::Layout layout;
    ~File()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

const QList<ResourceEntry> noEntries;

std::shared_ptr<const ResourceReader::File> openFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto f = std::make_shared<ResourceReader::File>();
    // Stored before the layout is read, so that the early return below closes the descriptor
    // through ~File.
    f->fd = fd;
    if (!res::ReadLayout(fd, f->layout))
        return nullptr; // not a regular file: nothing to read
    return f;
}

} // namespace

ResourceReader::ResourceReader() = default;
ResourceReader::~ResourceReader() = default;
ResourceReader::ResourceReader(const ResourceReader&) = default;
ResourceReader& ResourceReader::operator=(const ResourceReader&) = default;
ResourceReader::ResourceReader(std::shared_ptr<const File> f) : file(std::move(f)) {}

const ResourceReader& ResourceReader::OwnExecutable()
{
    // Opened on the first call and held until the program exits, so renaming a new file over the
    // executable does not change what is read.
    static const ResourceReader own(openFile("/proc/self/exe"));
    return own;
}

ResourceReader ResourceReader::FromFile(const QString& path)
{
    return ResourceReader(openFile(QFile::encodeName(path)));
}

bool ResourceReader::IsOpen() const
{
    return file != nullptr;
}

const QList<ResourceEntry>& ResourceReader::Entries() const
{
    return file ? file->layout.entries : noEntries;
}

uint64_t ResourceReader::ImageSize() const
{
    return file ? file->layout.imageEnd : 0;
}

// The pointer leads into the shared entry list and is valid only while a reader of this file
// lives.
const ResourceEntry* ResourceReader::Find(const QString& type, const QString& name) const
{
    const QString t = res::Key(type), n = res::Key(name);
    const ResourceEntry* any = nullptr;
    for (const ResourceEntry& e : Entries()) {
        if (e.type != t || e.name != n)
            continue;
        if (e.language == 0)
            return &e;
        if (!any)
            any = &e;
    }
    return any;
}

const ResourceEntry* ResourceReader::Find(const QString& type, const QString& name,
                                          uint16_t language) const
{
    const QString t = res::Key(type), n = res::Key(name);
    for (const ResourceEntry& e : Entries())
        if (e.language == language && e.type == t && e.name == n)
            return &e;
    return nullptr;
}

std::optional<QByteArray> ResourceReader::Read(const QString& type, const QString& name) const
{
    const ResourceEntry* e = Find(type, name);
    if (!e)
        return std::nullopt;
    return Read(*e);
}

std::optional<QByteArray> ResourceReader::Read(const ResourceEntry& entry) const
{
    QByteArray out;
    // ReadPart caps one read at INT_MAX, so larger entries are refused here. An entry of size 0
    // gives an empty array, not nullopt.
    if (entry.size > uint64_t(INT_MAX) || !ReadPart(entry, 0, qint64(entry.size), out)
        || uint64_t(out.size()) != entry.size)
        return std::nullopt;
    return out;
}

bool ResourceReader::ReadPart(const ResourceEntry& entry, uint64_t pos, qint64 length,
                              QByteArray& out) const
{
    out.clear();
    if (!file)
        return false;
    // Only entries of this file's directory are read: their bounds were checked.
    const res::Layout& l = file->layout;
    if (entry.offset < l.imageEnd || entry.offset > l.fileSize
        || entry.size > l.fileSize - entry.offset)
        return false;
    if (pos >= entry.size || length <= 0)
        return true;
    // The test above keeps entry.size - pos from wrapping. For an entry of 10 bytes, pos 8 and
    // length 4 give 2 bytes, and a call at pos 10 gives none.
    const uint64_t n = std::min<uint64_t>({uint64_t(length), entry.size - pos, uint64_t(INT_MAX)});
    out.resize(qsizetype(n));
    if (!res::ReadAt(file->fd, entry.offset + pos, out.data(), size_t(n))) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace plat
