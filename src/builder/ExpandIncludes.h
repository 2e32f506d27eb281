// #INCLUDE expansion: each line `#INCLUDE "FILE"` (any case, indented or
// not) is replaced by the lines of FILE, whose own directives are expanded
// in turn.
#pragma once
#include <QString>
#include <QStringList>

enum class ExpandResult {
    Expanded,   // every directive replaced
    Refused,    // a malformed directive or a cycle: "#INCLUDE : Error in line : " shown
    Unreadable, // a file that cannot be opened: its message shown
};

// Expands the directives of lines, the text of the file sourcePath (the
// first link of every chain of includes). Relative names resolve against
// the current folder.
ExpandResult ExpandIncludes(QStringList& lines, const QString& sourcePath);
