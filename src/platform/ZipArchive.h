// ZIP archives of whole folders (libzip), with the own Deflate64 inflater
// for entries of method 9. Failures throw rtl::Exception with a French
// message, for the handler of unexpected exceptions.
#pragma once
#include <QString>
#include <QStringList>

namespace plat {

// Writes archive holding every file under folder, by "/"-separated UTF-8
// names relative to it, compressed with Deflate, in code-unit order of the
// names. Links to folders are not followed and the archive itself is left
// out. The archive appears only once complete (written under a temporary
// name, then renamed).
void ZipFolder(const QString& folder, const QString& archive);

// Extracts every file entry of archive under folder (created when missing).
// Every name is checked before anything is written: an absolute name, a
// drive, a ".." or an existing link on the way refuses the whole archive.
// Only regular files are written (directories are created; links and other
// kinds of entries are left out); existing files are replaced.
void UnzipArchive(const QString& archive, const QString& folder);

// The components of an entry name ("\" separates too); false for a name
// that would leave the target folder (absolute, a drive, a ".."). parts is
// empty for a name of only separators and ".".
bool EntryNameParts(const QString& name, QStringList& parts);

} // namespace plat
