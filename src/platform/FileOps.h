// File operations of the file commands on Linux: Windows-style attributes,
// renames and copies that never replace an existing entry.
//
// Attributes are the Windows bits: read-only 1 (the file has no write
// permission bit), hidden 2, system 4, archive 32 (the extended attribute
// "user.tolvane.attrib", decimal bits; a file without it has archive set).
// All paths are file-system paths (plat::MapPath).
#pragma once
#include <QString>
#include <cstdint>

namespace plat {

enum : int32_t { kAttrReadOnly = 1, kAttrHidden = 2, kAttrSystem = 4, kAttrDirectory = 16, kAttrArchive = 32 };

// The entry exists, following symbolic links (a dangling link does not).
bool FileExists(const QString& path);   // a file, not a folder
bool FolderExists(const QString& path); // a folder
// The entry exists under that name (a dangling link does).
bool EntryExists(const QString& path);

// A symbolic link whose target does not exist: writing through it would
// create a file elsewhere than named, so the commands refuse to.
bool IsDanglingLink(const QString& path);

// The existing file has no write permission bit: commands that write or
// delete it refuse, whoever runs them (root too).
bool IsReadOnly(const QString& path);

// The attribute bits of an existing entry; -1 when there is none.
int32_t ReadAttributes(const QString& path);
enum class AttrResult { Done, Missing, Refused };
// Sets the bits (read-only as permissions, the others as the extended
// attribute; a file system without extended attributes keeps them as they
// were, silently).
AttrResult WriteAttributes(const QString& path, int32_t attributes);

// How a rename, move or copy ended.
enum class MoveResult { Done, TargetExists, SourceMissing, Refused };
// Renames from to to without replacing an existing to; across file systems
// an exclusive copy (keeping the mode) then removing from; a partial copy is
// removed.
MoveResult RenameNoReplace(const QString& from, const QString& to);
// Copies the file from to to through a temporary file beside to, renamed
// into place without replacing an existing to.
MoveResult CopyNoReplace(const QString& from, const QString& to);

} // namespace plat
