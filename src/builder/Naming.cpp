/*
 * Splits a source path at its last slash and derives the target name by swapping the
 * four-character extension.
 */
#include "builder/Naming.h"
#include "builder/BuildState.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Text.h"

QString BuilderPath(const QString& name)
{
    return plat::MapPath(name);
}

bool NameTarget(BuildState& build, const QString& path)
{
    const QString mapped = BuilderPath(path);
    build.SourceGiven = path;
    // When the mapping gives nothing, the given path is kept with its separators turned, so the
    // split below still works.
    build.SourcePath = mapped.isEmpty() ? QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')) : mapped;
    // Without a slash this is -1: the whole path becomes the name and the folder stays empty.
    const qsizetype slash = build.SourcePath.lastIndexOf(QLatin1Char('/'));
    build.SourceName = build.SourcePath.mid(slash + 1);
    build.SourceFolder = build.SourcePath.left(slash + 1);
    if (rtl::UpperCase(build.SourceName.right(4)) != QLatin1String(".BAS")) {
        plat::ShowMessage(QStringLiteral("Not a Source file"));
        return false;
    }
    build.TargetName = build.SourceName.left(build.SourceName.size() - 4) + QStringLiteral(".exe");
    return true;
}
