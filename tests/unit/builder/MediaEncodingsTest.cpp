/*
 * Checks how a media kind is picked from a file name and how bitmaps, JPEGs and texts are turned
 * into output bytes. A tiny picture made in memory feeds the two image encoders, while tables of
 * names and byte strings feed the rest. The encoders return an optional, so refused input stays
 * distinct from a valid empty result.
 */
#include "builder/MediaEncodings.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QByteArray picture(const char* format)
{
    // Opposite corners get different colours, so a flipped picture or swapped red and blue
    // channels would show.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(2, 1, qRgb(0, 0, 255));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    return b.data();
}

} // namespace

TEST(StampelMedia, KindsByExtension)
{
    // Case is ignored and only the last extension counts: a.b.txt matches, x.txt.bak does not. A
    // name that is all extension matches, but txt without a dot does not.
    const struct { const char* name; const char* type; } cases[] = {
        {"Logo.bmp", "BITMAP"}, {"PHOTO.Jpg", "JPEG"}, {"notes.TXT", "RCDATA"}, {".txt", "RCDATA"},
        {"a.b.txt", "RCDATA"}, {"photo.jpeg", nullptr}, {"sound.wav", nullptr}, {"txt", nullptr},
        {"x.txt.bak", nullptr},
    };
    for (const auto& c : cases) {
        const MediaKind* k = MediaKindOf(QString::fromUtf8(c.name));
        // EXPECT_STREQ accepts null pointers, so a null type stands for "no kind".
        EXPECT_STREQ(k ? k->Type : nullptr, c.type) << c.name;
    }
}

TEST(StampelMedia, BitmapIsRewrittenWithTheSamePixels)
{
    const QByteArray bmp = picture("BMP");
    const std::optional<QByteArray> r = EncodeBitmap(bmp);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->startsWith("BM"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(*r, "BMP"));
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(back.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(StampelMedia, ABmpThatIsNoBmpFails)
{
    EXPECT_FALSE(EncodeBitmap(picture("PNG")));
    EXPECT_FALSE(EncodeBitmap("BM but nothing else"));
    EXPECT_FALSE(EncodeBitmap({}));
}

TEST(StampelMedia, JpegBytesGoInUnchanged)
{
    // Without JPEG support picture() would return no bytes and the later checks would fail
    // misleadingly.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    const QByteArray jpg = picture("JPEG");
    const std::optional<QByteArray> r = EncodeJpeg(jpg);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, jpg);
    EXPECT_FALSE(EncodeJpeg(picture("PNG")));
    EXPECT_FALSE(EncodeJpeg("\xFF\xD8\xFF not really"));
    EXPECT_FALSE(EncodeJpeg({}));
}

TEST(StampelMedia, TextsKeepTheirEncodingAndEndLinesWithCrLf)
{
    // The UTF-16 rows pass explicit lengths because a plain literal would end at its first zero
    // byte. A missing final line end is added, except to empty text.
    const struct { const char* what; QByteArray in, out; } cases[] = {
        {"ANSI, lone LF", "caf\xE9\nb", "caf\xE9\r\nb\r\n"},
        {"ANSI, lone CR", "a\rb\r", "a\r\nb\r\n"},
        {"UTF-8 mark", "\xEF\xBB\xBF" "\xC3\xA9\nx", "\xEF\xBB\xBF" "\xC3\xA9\r\nx\r\n"},
        {"UTF-16 LE mark", QByteArray("\xFF\xFE" "a\0\n\0", 6), QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8)},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF\0a\0\r\0b", 8), QByteArray("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n", 14)},
        {"empty", "", ""},
        {"blank lines kept", "\n\nx", "\r\n\r\nx\r\n"},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> r = EncodeText(c.in);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->toHex().toStdString(), c.out.toHex().toStdString()) << c.what;
    }
}
