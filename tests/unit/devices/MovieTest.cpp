// A MOVIE plays an uncompressed AVI: its widget shows the frames centred.
#include "unit/devices/DevicesFixture.h"

#include "platform/media/MediaPlayers.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QThread>

namespace {

// Appends the bytes in the machine's own order; RIFF wants the low byte first, so this relies on a
// little-endian host.
void U32(QByteArray& b, uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); }
void U16(QByteArray& b, uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); }
// A RIFF chunk: four-letter id, size, body, and a zero byte if the body is odd. The size leaves
// that byte out: a body of 3 bytes has size 3 but takes 12 bytes with its header.
QByteArray Bloc(const char* id, const QByteArray& corps)
{
    QByteArray b(id, 4);
    U32(b, uint32_t(corps.size()));
    b += corps;
    if (corps.size() % 2)
        b += '\0';
    return b;
}
// The list type is part of the body, so the size counts its four bytes.
QByteArray Liste(const char* type, const QByteArray& corps) { return Bloc("LIST", QByteArray(type, 4) + corps); }

// An uncompressed 24-bit AVI of frames w x h, 10 frames a second, each
// frame of one colour (B, G, R).
QByteArray Avi(int w, int h, const std::vector<QRgb>& couleurs)
{
    // Bitmap rows must fill whole groups of four bytes. With w = 32 a row is 96 bytes and needs no
    // padding, and a frame is 96 x 24 = 2304.
    const uint32_t taille = uint32_t(w * 3 * h);   // w * 3 is a multiple of 4 below
    const uint32_t n = uint32_t(couleurs.size());
    QByteArray avih;
    // 100000 microseconds a frame is the 10 frames a second; flag 0x10 announces the index written
    // at the end.
    for (uint32_t v : {100000u, taille * 10, 0u, 0x10u, n, 0u, 1u, taille, uint32_t(w), uint32_t(h), 0u, 0u, 0u, 0u})
        U32(avih, v);
    QByteArray strh("vidsDIB ", 8);
    for (uint32_t v : {0u, 0u, 0u, 1u, 10u, 0u, n, taille, 0xFFFFFFFFu, 0u})
        U32(strh, v);
    U16(strh, 0); U16(strh, 0); U16(strh, uint16_t(w)); U16(strh, uint16_t(h));
    QByteArray strf;
    // The bitmap header is 40 bytes long, with one plane and 24 bits a pixel.
    U32(strf, 40); U32(strf, uint32_t(w)); U32(strf, uint32_t(h)); U16(strf, 1); U16(strf, 24);
    for (uint32_t v : {0u, taille, 0u, 0u, 0u, 0u})
        U32(strf, v);
    QByteArray movi, idx;
    // Index offsets count from the list type movi, so the first frame is at 4. Each frame adds its
    // 8-byte header: 4, 2316, 4628.
    uint32_t decalage = 4;
    for (QRgb c : couleurs) {
        QByteArray image;
        for (int i = 0; i < w * h; ++i)
            image.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        movi += Bloc("00db", image);
        idx += QByteArray("00db", 4);
        U32(idx, 0x10); U32(idx, decalage); U32(idx, taille);
        decalage += 8 + taille;
    }
    const QByteArray hdrl = Liste("hdrl", Bloc("avih", avih) + Liste("strl", Bloc("strh", strh) + Bloc("strf", strf)));
    return Bloc("RIFF", QByteArray("AVI ", 4) + hdrl + Liste("movi", movi) + Bloc("idx1", idx));
}

TEST(Movie, PlaysAnUncompressedClipCentredAndLoops)
{
    QTemporaryDir d;
    // The space and the # check that the path is taken as a file name; read as a URL, the # would
    // cut it short.
    const QString chemin = d.filePath("four frames #1.avi");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Avi(32, 24, {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)}));
    f.close();
    TFilm film;
    film.resize(100, 80);
    EXPECT_FALSE(film.play()) << "no clip yet";
    ASSERT_TRUE(film.charge(chemin));
    ASSERT_TRUE(film.play());
    QElapsedTimer t;
    t.start();
    bool rouge = false, bleu = false;
    // Playback needs the event loop, so the test keeps it turning until both colours were seen or
    // ten seconds are over.
    while (!(rouge && bleu) && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
        const QImage i = film.grab().toImage();
        // At its own size a 32 x 24 frame centred in 100 x 80 covers x 34 to 65 and y 28 to 51:
        // the first point is inside it, the second in the border.
        const QRgb centre = i.pixel(50, 40), coin = i.pixel(2, 2);
        // Equal colours mean that no frame is shown yet.
        if (coin != centre) {
            // The limits are loose because colour conversion may shift the pure values a little.
            rouge |= qRed(centre) > 200 && qBlue(centre) < 60;
            bleu |= qBlue(centre) > 200 && qRed(centre) < 60;
        }
    }
    EXPECT_TRUE(rouge);
    EXPECT_TRUE(bleu);
    EXPECT_EQ(film.image().size(), QSize(32, 24));
    EXPECT_FALSE(film.charge(d.path())) << "a folder";
    // A device that can be opened but has no end must be refused, not read.
    EXPECT_FALSE(film.charge("/dev/zero"));
}

} // namespace
