/*
 * Decides by extension whether a file is embedded and converts its bytes to resource data.
 * MediaKindOf returns a table entry that carries the matching encoder, which the caller then runs
 * on the file's contents. The picture encoders give nullopt for data their image reader rejects,
 * while the text encoder accepts any bytes.
 */
#include "builder/MediaEncodings.h"
#include "platform/Encoding.h"
#include "platform/Text.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {

// MediaKindOf hands out pointers into this table, which stay valid because it lives as long as the
// program.
const MediaKind kinds[] = {
    {".BMP", "BITMAP", EncodeBitmap},
    {".JPG", "JPEG", EncodeJpeg},
    {".TXT", "RCDATA", EncodeText},
};

// What a text's byte-order mark says, and how its lines are written back.
struct TextEncoding {
    QByteArray mark;
    QByteArray (*encode)(const QString&);
};

QByteArray utf8(const QString& s) { return s.toUtf8(); }

QByteArray utf16(const QString& s, bool littleEndian)
{
    QByteArray r(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        // The unit 0x20AC becomes AC 20 in little-endian order and 20 AC in big-endian order,
        // whatever the machine's own order.
        r[2 * i + (littleEndian ? 0 : 1)] = char(u & 0xFF);
        r[2 * i + (littleEndian ? 1 : 0)] = char(u >> 8);
    }
    return r;
}
QByteArray utf16le(const QString& s) { return utf16(s, true); }
QByteArray utf16be(const QString& s) { return utf16(s, false); }

const TextEncoding textEncodings[] = {
    {QByteArray("\xEF\xBB\xBF"), utf8},
    {QByteArray("\xFF\xFE"), utf16le},
    {QByteArray("\xFE\xFF"), utf16be},
};

} // namespace

const MediaKind* MediaKindOf(const QString& fileName)
{
    // "a.b.jpg" is looked up as ".JPG"; a name without a dot has no kind.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return nullptr;
    const QString extension = rtl::UpperCase(fileName.mid(dot));
    for (const MediaKind& k : kinds)
        if (extension == QLatin1String(k.Extension))
            return &k;
    return nullptr;
}

std::optional<QByteArray> EncodeBitmap(const QByteArray& file)
{
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in, "bmp");
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "bmp");
    if (!writer.write(image))
        return std::nullopt;
    return out.data();
}

std::optional<QByteArray> EncodeJpeg(const QByteArray& file)
{
    QBuffer in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in, "jpeg");
    // Checks the header without decoding the pixels, so damage further into the picture is not
    // noticed here.
    if (!reader.canRead() || !reader.size().isValid())
        return std::nullopt;
    return file;
}

std::optional<QByteArray> EncodeText(const QByteArray& file)
{
    QByteArray mark;
    QByteArray (*encode)(const QString&) = rtl::EncodeAnsi;
    for (const TextEncoding& e : textEncodings)
        if (file.startsWith(e.mark)) {
            mark = e.mark;
            encode = e.encode;
            break;
        }
    QString text;
    // The last line gets its CR LF even if the file had none: "a", LF, "b" becomes 61 0D 0A 62 0D
    // 0A.
    for (const QString& line : rtl::SplitLines(rtl::DecodeWithBom(file)))
        text += line + QStringLiteral("\r\n");
    // The Unicode encoders write no mark themselves, so the one found is put back in front;
    // without one, mark is empty.
    return mark + encode(text);
}
