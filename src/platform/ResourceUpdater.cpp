/*
 * Collects resource changes in memory and writes a complete new file at the end. Begin opens the
 * original and lists its resources as items that only point into it, Update edits that list, and
 * End copies the image and the kept blocks, adds the new data, the directory and the trailer, and
 * renames the result over the target. The original therefore has to stay open until End. The state
 * s is set exactly while a cycle is open.
 */
#include "platform/ResourceUpdater.h"
#include "platform/ResourceFormat.h"
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr size_t CopyBlock = 1u << 20;

// A resource of the new file: its bytes are either new data or a block of
// the original file.
struct Item {
    ResourceEntry entry; // offset/size: in the original when !isNew
    bool isNew = false;
    QByteArray data;
};

QString systemError(const QString& what, int err)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

struct ResourceUpdater::State {
    QByteArray path;       // resolved target path
    int fd = -1;           // the original, -1 for a new file
    uint64_t imageEnd = 0; // bytes of the original kept as the image
    mode_t mode = 0755;
    QList<Item> items;
    ~State()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

ResourceUpdater::ResourceUpdater() = default;
ResourceUpdater::~ResourceUpdater() = default;

bool ResourceUpdater::IsOpen() const
{
    return s != nullptr;
}

QString ResourceUpdater::ErrorString() const
{
    return error;
}

bool ResourceUpdater::Begin(const QString& path, bool deleteExisting)
{
    error.clear();
    if (s) {
        error = QStringLiteral("an update of %1 is already open").arg(QString::fromLocal8Bit(s->path));
        return false;
    }
    // Local until all checks have passed: an early return closes the descriptor and leaves no
    // cycle open.
    auto st = std::make_unique<State>();
    // Write through a symbolic link to the file it names.
    QByteArray p = QFile::encodeName(path);
    // realpath gives null for a path that does not exist; p then keeps the name as given. The
    // string it returns is malloc memory, hence free.
    if (char* real = ::realpath(p.constData(), nullptr)) {
        p = real;
        std::free(real);
    }
    st->path = p;
    st->fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    if (st->fd < 0) {
        // ENOENT is the new-file case: fd stays -1, imageEnd 0, mode 0755 and the item list empty.
        if (errno != ENOENT) {
            error = systemError(path, errno);
            return false;
        }
    } else {
        struct stat info;
        res::Layout layout;
        if (::fstat(st->fd, &info) != 0 || !S_ISREG(info.st_mode) || !res::ReadLayout(st->fd, layout)) {
            error = QStringLiteral("%1: not a regular file").arg(path);
            return false;
        }
        // The file itself is replaced, not written: refuse one its owner protected.
        if (::access(p.constData(), W_OK) != 0) {
            error = systemError(path, errno);
            return false;
        }
        st->mode = info.st_mode & 07777;
        // Without valid resources this is the whole file size, so new data goes after all existing
        // bytes; otherwise the old blocks, directory and trailer are left behind.
        st->imageEnd = layout.imageEnd;
        if (!deleteExisting)
            for (const ResourceEntry& e : layout.entries)
                st->items.append(Item{e, false, {}});
    }
    s = std::move(st);
    return true;
}

bool ResourceUpdater::Update(const QString& type, const QString& name, uint16_t language,
                             const QByteArray& data)
{
    error.clear();
    if (!s) {
        error = QStringLiteral("no update is open");
        return false;
    }
    const QString t = res::Key(type), n = res::Key(name);
    // Measured in UTF-8 bytes, as the directory stores 16-bit byte lengths: 40000 characters of
    // two bytes each are too long.
    if (t.isEmpty() || n.isEmpty() || t.toUtf8().size() > 0xFFFF || n.toUtf8().size() > 0xFFFF) {
        error = QStringLiteral("a resource needs a type and a name of at most 65535 bytes");
        return false;
    }
    // Replace in place (the first of several equal keys), drop the others.
    qsizetype at = -1;
    // The index stays put after a removal, because the next item has moved into its place. With A
    // B A C and an update of A, at becomes 0, the A at index 2 goes, and C is examined at index 2.
    for (qsizetype i = 0; i < s->items.size();) {
        const ResourceEntry& e = s->items[i].entry;
        if (e.type == t && e.name == n && e.language == language) {
            if (at < 0) {
                at = i++;
            } else {
                s->items.removeAt(i);
            }
        } else {
            ++i;
        }
    }
    // Removing a resource that is not there counts as success.
    if (data.isEmpty()) {
        if (at >= 0)
            s->items.removeAt(at);
        return true;
    }
    // The offset 0 is provisional; End assigns the real one.
    Item item{ResourceEntry{t, n, language, 0, uint64_t(data.size())}, true, data};
    if (at >= 0)
        s->items[at] = std::move(item);
    else
        s->items.append(std::move(item));
    return true;
}

bool ResourceUpdater::End(bool discard)
{
    error.clear();
    if (!s) {
        error = QStringLiteral("no update is open");
        return false;
    }
    // Taken out of s first, so the cycle is closed on every path below, also when writing fails.
    std::unique_ptr<State> st = std::move(s);
    if (discard)
        return true;

    const QString target = QString::fromLocal8Bit(st->path);
    const QFileInfo info(target);
    // In the target's own folder, because rename works only within one file system.
    QByteArray tmp = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName())
                     + ".XXXXXX";
    const int out = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (out < 0) {
        error = systemError(target, errno);
        return false;
    }

    bool ok = true;
    int err = 0;
    // Keeps the first error only. Later steps test ok and do nothing, but control still reaches
    // the close and the unlink.
    auto fail = [&](int e) {
        if (ok) {
            ok = false;
            err = e;
        }
    };
    std::unique_ptr<char[]> buffer(new char[CopyBlock]);
    auto copy = [&](uint64_t from, uint64_t size) {
        while (ok && size > 0) {
            const size_t n = size_t(std::min<uint64_t>(size, CopyBlock));
            // ReadAt leaves errno alone at the end of the file; cleared here, it lets a shortened
            // original be reported as EIO.
            errno = 0;
            if (!res::ReadAt(st->fd, from, buffer.get(), n))
                fail(errno ? errno : EIO);
            else if (!res::WriteAll(out, buffer.get(), n))
                fail(errno);
            from += n;
            size -= n;
        }
    };

    copy(0, st->imageEnd);
    uint64_t pos = st->imageEnd;
    QList<ResourceEntry> entries;
    for (const Item& it : st->items) {
        ResourceEntry e = it.entry;
        if (it.isNew) {
            if (ok && !res::WriteAll(out, it.data.constData(), size_t(it.data.size())))
                fail(errno);
        } else {
            copy(e.offset, e.size);
        }
        // Changed only after the copy above has used the old offset. With an image of 1000 bytes
        // and items of 50 and 30, the offsets are 1000 and 1050 and the directory starts at 1080.
        e.offset = pos;
        pos += e.size;
        entries.append(e);
    }
    // Without resources the file is its image alone.
    if (!entries.isEmpty()) {
        const QByteArray dir = res::EncodeDirectory(entries);
        const QByteArray trailer = res::EncodeTrailer(st->imageEnd, pos, dir);
        if (ok && (!res::WriteAll(out, dir.constData(), size_t(dir.size()))
                   || !res::WriteAll(out, trailer.constData(), size_t(trailer.size()))))
            fail(errno);
    }
    if (ok && ::fchmod(out, st->mode) != 0)
        fail(errno);
    // Before the rename, so that a crash cannot leave the target's name on a file whose data never
    // reached the disk.
    if (ok && ::fsync(out) != 0)
        fail(errno);
    // Runs even after a failure, to free the descriptor; close can also report a late write error,
    // so it counts before the rename.
    if (::close(out) != 0)
        fail(errno);
    if (ok && ::rename(tmp.constData(), st->path.constData()) != 0)
        fail(errno);
    if (!ok) {
        ::unlink(tmp.constData());
        error = systemError(target, err);
    }
    return ok;
}

} // namespace plat
