/*
 * Works directly on the kernel's calls, looking at the file system anew for each question.
 * Attributes are kept in two places, read-only in the permission bits and the others in an
 * extended attribute, and reading and writing share one helper for the latter. Renames and copies
 * test the target early, but what keeps an existing entry from being replaced is the exclusive
 * step in Installe or Copie_Exclusive, since another process may create the target after the test.
 */
#include "platform/FileOps.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr const char* kXattr = "user.tolvane.attrib";
constexpr int32_t kXattrBits = kAttrHidden | kAttrSystem | kAttrArchive;

QByteArray Enc(const QString& p) { return QFile::encodeName(p); }

bool Stat(const QString& path, struct stat& st)
{
    return !path.isEmpty() && ::stat(Enc(path).constData(), &st) == 0;
}

// The bits kept in the extended attribute, or the default when there is
// none (archive set for a file, nothing for a folder).
int32_t Bits_Etendus(const QByteArray& p, const struct stat& st)
{
    char valeur[32];
    // One byte is held back because getxattr adds no terminator. A missing, empty or overlong
    // value takes the default below.
    const ssize_t n = ::getxattr(p.constData(), kXattr, valeur, sizeof valeur - 1);
    if (n > 0) {
        valeur[n] = 0;
        // The mask drops bits that are kept elsewhere: a stored "39" gives 38.
        return int32_t(std::strtol(valeur, nullptr, 10)) & kXattrBits;
    }
    return S_ISDIR(st.st_mode) ? 0 : kAttrArchive;
}

// Writes the whole of data to fd; false on failure.
bool Ecrit_Tout(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

// Copies the regular file from into a new file to, which must not exist
// (O_EXCL), with from's permission bits. A failed copy leaves no file to.
bool Copie_Exclusive(const QByteArray& from, const QByteArray& to, bool creer)
{
    const int src = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (src < 0)
        return false;
    struct stat st;
    // Tests the open descriptor, not the path, so the file tested is the one read. Folders and
    // devices are refused.
    if (::fstat(src, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(src);
        return false;
    }
    // With creer the target must be new; without it, the caller has already made the file and it
    // is only emptied. Mode 0600 keeps other users out until the copy is complete.
    const int dst = creer ? ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                          : ::open(to.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    // No unlink here: a target that could not be opened may be someone else's file.
    if (dst < 0) {
        ::close(src);
        return false;
    }
    bool ok = true;
    static thread_local char bloc[1 << 16];
    for (;;) {
        const ssize_t n = ::read(src, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !Ecrit_Tout(dst, bloc, n))) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
    }
    // The mode comes last; a source without write permission is no obstacle, as dst is already
    // open.
    ok = ok && ::fchmod(dst, st.st_mode & 07777) == 0;
    // close stands first in the test so that it runs after a failure too. Its own error counts,
    // since some file systems report a failed write only there.
    ok = (::close(dst) == 0) && ok;
    ::close(src);
    if (!ok)
        ::unlink(to.constData());
    return ok;
}

// Puts the entry from in place of to, which must not exist. Uses the
// kernel's no-replace rename, else a hard link (which refuses an existing
// name too) when the file system lacks it.
int Installe(const QByteArray& from, const QByteArray& to)
{
    // Returns 0 or an errno value, which the callers sort into results.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int e = errno;
    // Only errors that can mean the flag is not supported lead to the hard link; EEXIST and EXDEV
    // go straight to the caller.
    if (e != EINVAL && e != ENOSYS && e != ENOTSUP)
        return e;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    return errno;
}

} // namespace

bool FileExists(const QString& path)
{
    struct stat st;
    return Stat(path, st) && !S_ISDIR(st.st_mode);
}

bool FolderExists(const QString& path)
{
    struct stat st;
    return Stat(path, st) && S_ISDIR(st.st_mode);
}

bool EntryExists(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(Enc(path).constData(), &st) == 0;
}

bool IsDanglingLink(const QString& path)
{
    struct stat st;
    return EntryExists(path) && !Stat(path, st);
}

bool IsReadOnly(const QString& path)
{
    struct stat st;
    return Stat(path, st) && (st.st_mode & 0222) == 0;
}

int32_t ReadAttributes(const QString& path)
{
    struct stat st;
    if (!Stat(path, st))
        return -1;
    int32_t a = Bits_Etendus(Enc(path), st);
    if (S_ISDIR(st.st_mode))
        a |= kAttrDirectory;
    if ((st.st_mode & 0222) == 0)
        a |= kAttrReadOnly;
    return a;
}

AttrResult WriteAttributes(const QString& path, int32_t attributes)
{
    const QByteArray p = Enc(path);
    struct stat st;
    if (!Stat(path, st))
        return AttrResult::Missing;
    mode_t mode = st.st_mode & 07777;
    const int32_t voulus = attributes & kXattrBits;
    // Written only on a difference: a plain file without the attribute, asked for archive alone,
    // is left untouched.
    if (Bits_Etendus(p, st) != voulus) {
        // Writing an extended attribute needs write permission.
        const bool leve = !(mode & S_IWUSR);
        // A file of mode 0444 becomes 0644 for the write and gets its mode back right after,
        // whether the write worked or not.
        if (leve && ::chmod(p.constData(), mode | S_IWUSR) != 0)
            return AttrResult::Refused;
        const QByteArray texte = QByteArray::number(voulus);
        const int r = ::setxattr(p.constData(), kXattr, texte.constData(), size_t(texte.size()), 0);
        // Saved now because the chmod below may change errno.
        const int e = errno;
        if (leve)
            ::chmod(p.constData(), mode);
        if (r != 0 && e != ENOTSUP && e != EOPNOTSUPP)
            return AttrResult::Refused;
    }
    const bool lectureSeule = (mode & 0222) == 0;
    if (bool(attributes & kAttrReadOnly) != lectureSeule) {
        // Read-only clears all three write bits, but lifting it gives back only the owner's: 0664
        // becomes 0444, then 0644.
        mode = lectureSeule ? (mode | S_IWUSR) : (mode & ~mode_t(0222));
        if (::chmod(p.constData(), mode) != 0)
            return AttrResult::Refused;
    }
    return AttrResult::Done;
}

MoveResult RenameNoReplace(const QString& from, const QString& to)
{
    // EntryExists does not follow links, so a dangling link can be renamed.
    if (from.isEmpty() || !EntryExists(from))
        return MoveResult::SourceMissing;
    if (to.isEmpty())
        return MoveResult::Refused;
    if (EntryExists(to))
        return MoveResult::TargetExists;
    const QByteArray f = Enc(from), t = Enc(to);
    const int e = Installe(f, t);
    if (e == 0)
        return MoveResult::Done;
    if (e == EEXIST)
        return MoveResult::TargetExists;
    if (e == ENOENT && !EntryExists(from))
        return MoveResult::SourceMissing;
    // Only EXDEV goes on to the copy, which takes regular files alone: a folder is not moved
    // across file systems.
    if (e != EXDEV)
        return MoveResult::Refused;
    // Another file system: copy, then remove the source; a source that
    // cannot be removed takes the copy back.
    if (!Copie_Exclusive(f, t, true))
        return EntryExists(to) ? MoveResult::TargetExists : MoveResult::Refused;
    if (::unlink(f.constData()) != 0) {
        ::unlink(t.constData());
        return MoveResult::Refused;
    }
    return MoveResult::Done;
}

MoveResult CopyNoReplace(const QString& from, const QString& to)
{
    if (!FileExists(from))
        return MoveResult::SourceMissing;
    if (to.isEmpty())
        return MoveResult::Refused;
    if (EntryExists(to))
        return MoveResult::TargetExists;
    const QFileInfo cible(to);
    // The temporary file is in the target's own folder so that putting it in place stays within
    // one file system. mkstemp writes the final name into modele, which the later steps use.
    QByteArray modele = Enc(cible.absolutePath() + QStringLiteral("/.tolvane-copy-XXXXXX"));
    const int fd = ::mkstemp(modele.data());
    if (fd < 0)
        return MoveResult::Refused;
    ::close(fd);
    // mkstemp has already created the file, hence false. The unlink after a failure covers the
    // case where the copy returned before opening it.
    if (!Copie_Exclusive(Enc(from), modele, false)) {
        ::unlink(modele.constData());
        return MoveResult::Refused;
    }
    // The target name appears only once the contents and mode are complete.
    const int e = Installe(modele, Enc(to));
    if (e == 0)
        return MoveResult::Done;
    ::unlink(modele.constData());
    return e == EEXIST ? MoveResult::TargetExists : MoveResult::Refused;
}

} // namespace plat
