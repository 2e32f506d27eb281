#include "builder/AddResource.h"
#include "builder/BuildState.h"
#include "builder/BuildSteps.h"
#include "builder/MediaEncodings.h"
#include "builder/TextFiles.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// A file larger than this is not embedded: the build fails instead.
constexpr qint64 MaxMediaSize = qint64(256) << 20;
// The resources of one update cycle are written together up to this much.
constexpr qint64 CycleBytes = qint64(64) << 20;

struct Entry {
    QString name;
    const MediaKind* kind;
};

// The entries of the current folder that are embedded, in name order
// ignoring case (of names equal but for case the later one wins, as its
// resource replaces the earlier's). False when the folder cannot be read.
bool listMedia(std::vector<Entry>& out)
{
    DIR* d = ::opendir(".");
    if (!d)
        return false;
    while (const dirent* e = ::readdir(d)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (const MediaKind* k = MediaKindOf(name))
            out.push_back({name, k});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        const int c = rtl::UpperCase(a.name).compare(rtl::UpperCase(b.name));
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return true;
}

bool embed(BuildState& build)
{
    std::vector<Entry> entries;
    if (!listMedia(entries))
        return false;
    QList<PendingResource> cycle;
    qint64 cycleBytes = 0;
    for (const Entry& e : entries) {
        // A folder, FIFO, socket, device or dangling link with one of the
        // extensions fails unopened (ReadRegularFile never waits on it).
        const std::optional<QByteArray> bytes = ReadRegularFile(e.name, MaxMediaSize);
        if (!bytes)
            return false;
        std::optional<QByteArray> data = e.kind->Encode(*bytes);
        if (!data)
            return false;
        cycleBytes += data->size();
        cycle.append(PendingResource{QLatin1String(e.kind->Type), rtl::UpperCase(e.name), std::move(*data)});
        if (cycleBytes >= CycleBytes) {
            if (!AddResourcesToFile(build.Target.Path(), cycle))
                return false;
            cycle.clear();
            cycleBytes = 0;
        }
    }
    return cycle.isEmpty() || AddResourcesToFile(build.Target.Path(), cycle);
}

} // namespace

bool EmbedMediaFiles(BuildState& build)
{
    if (embed(build))
        return true;
    build.Target.Remove();
    plat::ShowMessage(QStringLiteral("Impossible to include external files"));
    return false;
}
