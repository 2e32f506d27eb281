// One build of a stand-alone executable: the source being built, the names
// of the target, and the file it is written into.
//
// The target is built in a temporary file beside it (TemporaryTarget) and
// renamed into place only when every step succeeded, so a failed or
// interrupted build leaves no partial executable.
#pragma once
#include "builder/TemporaryTarget.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace plat { class ResourceReader; }

struct BuildState {
    explicit BuildState(const plat::ResourceReader& own) : Resources(own) {}

    // The builder's own resources: the interpreter program "TOLVANE".
    const plat::ResourceReader& Resources;

    QString SourceGiven;  // the source path as given
    QString SourcePath;   // the file it names (BuilderPath)
    QString SourceName;   // the file-name part of SourcePath
    QString SourceFolder; // the folder part with its trailing "/"; empty for a bare name
    QString TargetName;   // SourceName without ".bas", then ".exe"
    QString TargetPath() const { return SourceFolder + TargetName; }

    // The source after #INCLUDE expansion.
    QStringList SourceLines;

    // The file the target is built in.
    TemporaryTarget Target;
};

// The resource types and names that a build reads and writes.
inline constexpr const char* InterpreterType = "#10"; // RT_RCDATA
inline constexpr const char* InterpreterName = "TOLVANE";
inline constexpr const char* SourceType = "RCDATA";
inline constexpr const char* SourceResourceName = "SOURCE_6BQ7A_TXT";
