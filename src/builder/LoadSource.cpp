/*
 * Fills the build's source lines from the source file and expands its includes in place; if the
 * expansion fails, the lines are left empty.
 */
#include "builder/BuildState.h"
#include "builder/BuildSteps.h"
#include "builder/ExpandIncludes.h"
#include "builder/TextFiles.h"
#include "platform/Dialogs.h"

bool LoadSource(BuildState& build)
{
    const std::optional<QByteArray> bytes = ReadRegularFile(build.SourcePath);
    if (!bytes) {
        plat::ShowMessage(CannotOpenMessage(build.SourceGiven));
        return false;
    }
    build.SourceLines = SourceTextLines(*bytes);
    switch (ExpandIncludes(build.SourceLines, build.SourcePath)) {
    case ExpandResult::Expanded:
        return true;
    case ExpandResult::Refused:
        plat::ShowMessage(QStringLiteral("#INCLUDE problem"));
        break;
    // Nothing is shown here because ExpandIncludes has already named the file it could not open.
    case ExpandResult::Unreadable:
        break;
    }
    build.SourceLines.clear();
    return false;
}
