// Text encodings: the ANSI code page (Windows-1252), decoding by byte-order
// mark, and splitting into lines.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rtl {

// Windows-1252 to text; the five unassigned bytes map to the same code points.
QString DecodeAnsi(const QByteArray& bytes);
// Text to Windows-1252; a character the code page lacks becomes "?".
QByteArray EncodeAnsi(const QString& text);

// Decodes by byte-order mark: UTF-8, UTF-16 LE, UTF-16 BE; without a mark,
// Windows-1252. The mark itself is not part of the text.
QString DecodeWithBom(const QByteArray& bytes);

// Splits at CR LF, CR or LF. A final line break adds no empty line; an
// empty text gives no line.
QStringList SplitLines(const QString& text);

} // namespace rtl

namespace rtl {

// UTF-8 (a byte-order mark at the start skipped); bytes that are not valid
// UTF-8 are read as Windows-1252 instead, so that no character is lost.
QString DecodeUtf8OrAnsi(const QByteArray& bytes);

} // namespace rtl
