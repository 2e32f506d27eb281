// BMP and JPEG pictures as FILE_LOAD and the picture commands load them:
// the bytes decoded as each format, then converted as a loaded picture is.
#include "support/FuzzSupport.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (const char* format : {"BMP", "JPEG"}) {
        QImage image;
        if (image.loadFromData(bytes, format)) {
            const QImage loaded = image.convertToFormat(QImage::Format_RGB888);
            fuzz::Check(loaded.size() == image.size(), "the conversion changed the size");
        }
    }
    return 0;
}
