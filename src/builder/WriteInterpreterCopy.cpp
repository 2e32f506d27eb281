/*
 * Clears the way for a new target, then copies the interpreter resource from the builder's own
 * resources into the build's temporary file. Each failure ends in one message and false. On
 * success the copy still has its temporary name and its descriptor is closed; it reaches the
 * target path only through Commit().
 */
#include "builder/BuildState.h"
#include "builder/BuildSteps.h"
#include "platform/Dialogs.h"
#include "platform/ResourceFormat.h"
#include "platform/ResourceReader.h"
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 CopyBlock = 1 << 20;

enum class OldTarget { None, Deleted, Kept };

// Deletes an old target. unlink, so that a symbolic link is replaced and
// never written through; a folder cannot be deleted.
OldTarget deleteOldTarget(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    // Only ENOENT counts as no old target; another lstat error is treated like a file that cannot
    // be deleted.
    if (::lstat(p.constData(), &st) != 0)
        return errno == ENOENT ? OldTarget::None : OldTarget::Kept;
    return ::unlink(p.constData()) == 0 ? OldTarget::Deleted : OldTarget::Kept;
}

bool copyInterpreter(BuildState& build)
{
    const plat::ResourceEntry* entry =
        build.Resources.Find(QLatin1String(InterpreterType), QLatin1String(InterpreterName));
    if (!entry)
        return false;
    const int fd = build.Target.Create(build.TargetPath());
    if (fd < 0)
        return false;
    bool ok = true;
    QByteArray block;
    for (uint64_t pos = 0; ok && pos < entry->size; pos += uint64_t(block.size())) {
        // An empty block would leave pos where it is and loop for ever, so it counts as a failure.
        ok = build.Resources.ReadPart(*entry, pos, CopyBlock, block) && !block.isEmpty() &&
             plat::res::WriteAll(fd, block.constData(), size_t(block.size()));
    }
    // close can report a write error that came late, so its result decides too. It runs before
    // Remove() so that the descriptor is released on both outcomes.
    if (::close(fd) != 0)
        ok = false;
    if (!ok)
        build.Target.Remove();
    return ok;
}

} // namespace

bool WriteInterpreterCopy(BuildState& build)
{
    switch (deleteOldTarget(build.TargetPath())) {
    case OldTarget::Kept:
        plat::ShowMessage(QStringLiteral("Impossible de créer ") + build.TargetName +
                          QStringLiteral(" : ce fichier est utilisé"));
        return false;
    case OldTarget::Deleted:
        QCoreApplication::processEvents();
        break;
    case OldTarget::None:
        break;
    }
    if (!copyInterpreter(build)) {
        plat::ShowMessage(QStringLiteral("Impossible to use TOLVANE"));
        return false;
    }
    return true;
}
