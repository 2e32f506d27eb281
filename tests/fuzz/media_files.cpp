// The media files a build embeds, as the builder encodes them by kind: the
// bytes are the file, encoded as a bitmap, a JPEG picture and a text. What
// is embedded must read as the file does: a bitmap with the picture's size,
// a JPEG picture unchanged, a text with the same lines.
#include "support/FuzzSupport.h"

#include "builder/MediaEncodings.h"
#include "platform/Encoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

QImage Read(const QByteArray& bytes, const char* format)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in, format);
    return reader.read();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = fuzz::Bytes(data, size);
    fuzz::Allowing([&] {
        if (const std::optional<QByteArray> bitmap = EncodeBitmap(file)) {
            const QImage embedded = Read(*bitmap, "bmp");
            fuzz::Check(!embedded.isNull(), "an embedded bitmap does not read");
            fuzz::Check(embedded.size() == Read(file, "bmp").size(), "an embedded bitmap changed its size");
        }
    });
    fuzz::Allowing([&] {
        if (const std::optional<QByteArray> jpeg = EncodeJpeg(file))
            fuzz::Check(*jpeg == file, "an embedded JPEG picture was changed");
    });
    fuzz::Allowing([&] {
        const std::optional<QByteArray> text = EncodeText(file);
        fuzz::Check(text.has_value(), "a text was refused");
        fuzz::Check(rtl::SplitLines(rtl::DecodeWithBom(*text)) == rtl::SplitLines(rtl::DecodeWithBom(file)),
                    "an embedded text reads with other lines");
    });
    return 0;
}
