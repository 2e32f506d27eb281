// The data of an embedded media file by its kind: what the interpreter's
// load commands find under the file's upper-cased name.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

struct MediaKind {
    const char* Extension; // upper-cased, with its dot
    const char* Type;      // the resource type
    // The resource data made from the file's bytes; nullopt when the file
    // is not of that kind.
    std::optional<QByteArray> (*Encode)(const QByteArray& file);
};

// The kind of a file by the extension of its name (from the last dot, in
// any case); nullptr for a file that is not embedded.
const MediaKind* MediaKindOf(const QString& fileName);

// A picture read as BMP and written back as a complete BMP file.
std::optional<QByteArray> EncodeBitmap(const QByteArray& file);
// The bytes unchanged, once a JPEG reader has read their header.
std::optional<QByteArray> EncodeJpeg(const QByteArray& file);
// Text lines rewritten in their encoding and byte-order mark (UTF-8, UTF-16
// LE or BE; without a mark the ANSI code page), CR LF after each line.
std::optional<QByteArray> EncodeText(const QByteArray& file);
