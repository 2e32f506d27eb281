// Naming a build's target from its source path: Prog.bas in a folder gives
// Prog.exe in the same folder.
#pragma once
#include <QString>

struct BuildState;

// The file-system path of a name as a user or a program writes it ("\" as
// "/", the name as it is, else each part matched without regard to case).
QString BuilderPath(const QString& name);

// Sets SourcePath, SourceName, SourceFolder and TargetName. A name that does
// not end in ".BAS" (any case) is refused with "Not a Source file".
bool NameTarget(BuildState& build, const QString& path);
