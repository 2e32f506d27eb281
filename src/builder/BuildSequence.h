// A whole build, by the way it was started: from the window's menu or the
// command line, as an executable or as an application.
#pragma once
#include <QString>

namespace plat { class ResourceReader; }

enum class EntryPath { MenuExecutable, MenuApplication, CommandExecutable, CommandApplication };

enum class BuildOutcome {
    Done,        // the target is written; the builder ends
    Failed,      // a message was shown; the builder ends
    WindowAgain, // a menu build that failed before writing: the window is shown again
};

// Builds the target of the source at path with the interpreter found in own.
BuildOutcome RunBuild(EntryPath entry, const QString& path, const plat::ResourceReader& own);
