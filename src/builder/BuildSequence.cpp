#include "builder/BuildSequence.h"
#include "builder/BuildState.h"
#include "builder/BuildSteps.h"
#include "builder/Naming.h"
#include "platform/Dialogs.h"

namespace {

// How the entry paths differ.
struct EntryRow {
    EntryPath entry;
    bool media;             // an application: the media files of the current folder
    bool createFailureBox;  // "Impossible de créer " + TargetName after a failed copy
    bool menu;              // a failure before writing shows the window again
};

const EntryRow rows[] = {
    {EntryPath::MenuExecutable, false, true, true},
    {EntryPath::MenuApplication, true, true, true},
    {EntryPath::CommandExecutable, false, true, false},
    {EntryPath::CommandApplication, true, false, false},
};

const EntryRow& rowOf(EntryPath entry)
{
    for (const EntryRow& r : rows)
        if (r.entry == entry)
            return r;
    return rows[0];
}

} // namespace

BuildOutcome RunBuild(EntryPath entry, const QString& path, const plat::ResourceReader& own)
{
    const EntryRow& row = rowOf(entry);
    const BuildOutcome early = row.menu ? BuildOutcome::WindowAgain : BuildOutcome::Failed;
    BuildState build(own);
    if (!NameTarget(build, path))
        return early;
    if (!LoadSource(build))
        return BuildOutcome::Failed;
    if (!WriteInterpreterCopy(build)) {
        if (row.createFailureBox)
            plat::ShowMessage(QStringLiteral("Impossible de créer ") + build.TargetName);
        return early;
    }
    if (row.media && !EmbedMediaFiles(build))
        return BuildOutcome::Failed;
    if (!EmbedSource(build))
        return BuildOutcome::Failed;
    return BuildOutcome::Done;
}
