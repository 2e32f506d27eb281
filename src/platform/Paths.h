// File names as programs write them, mapped onto the Linux file system, and
// the media lookup of the load commands.
//
// A program writes Windows names: "C:\Data\Notes.txt", "data\notes.TXT".
// MapPath turns "\" into "/", reads a leading "C:" as the root (the only
// drive there is), then takes the name as written when it exists, else
// matches each component in its folder ignoring the case of a to z (the
// first match in name order). Components that match nothing, and everything
// after them, keep their written case, so that a new file or folder gets the
// name the program gave.
//
//   QFile f(plat::MapPath(nom));
//
// Every command or function that takes a file name goes through MapPath.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace plat {

// The file-system path for a name a program gives. Empty when the name is on
// another drive than "C:" (no such drive here): callers treat an empty path
// as a file or folder that does not exist and cannot be created.
QString MapPath(const QString& name);

// True when the name starts with a drive letter other than "C" ("D:\x").
bool IsOtherDrive(const QString& name);

// Media resource types of the running executable.
inline constexpr const char* kMediaText = "RCDATA";
inline constexpr const char* kMediaBitmap = "BITMAP";
inline constexpr const char* kMediaJpeg = "JPEG";

// The media lookup: the bytes of the running executable's resource of that
// type whose name is the file name exactly as written, a to z upper-cased
// ("Logo.bmp" finds "LOGO.BMP"; a name with a folder finds nothing, as the
// builder stores bare names). nullopt when there is none: the caller then
// reads the file MapPath(name).
std::optional<QByteArray> MediaLookup(const QString& name, const char* type);

} // namespace plat
