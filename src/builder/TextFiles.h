// Reading the files a build takes in: the source, its includes, the media.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The bytes of the regular file at path; nullopt when it is missing, not a
// regular file (a folder, a FIFO, a device: never waited on), unreadable,
// or larger than maxSize.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize = -1);

// A source: UTF-8 (a leading byte-order mark skipped, an invalid sequence
// becomes U+FFFD), split at CR LF, CR or LF.
QStringList SourceTextLines(const QByteArray& bytes);
// An included file: a byte-order mark selects UTF-8 or UTF-16; without
// one, UTF-8 when the bytes are valid UTF-8, else the ANSI code page.
QStringList IncludeTextLines(const QByteArray& bytes);

// The message for a file that cannot be opened.
QString CannotOpenMessage(const QString& name);
