/*
 * Turns bytes into text and back without ever failing: input that fits no other form is read as
 * Windows-1252, where each byte has a character. The two decoders that look for a mark strip it
 * first and fall back on DecodeAnsi; one trusts the mark alone, the other tests whether the bytes
 * are valid UTF-8. SplitLines works on text already decoded.
 */
#include "platform/Encoding.h"
#include <QStringDecoder>
#include <array>

namespace rtl {

namespace {

// Code points of bytes 0x80 to 0x9F in Windows-1252; the unassigned bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the same code point, as the
// system's conversion does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The inverse of kHigh, or -1 when there is no byte: 0x20AC gives 0x80, while 0x80 itself is not
// in the table and gives -1.
int ansiByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[size_t(i)] == u)
            return 0x80 + i;
    return -1;
}

// UTF-8 whose mark the caller took off: a U+FEFF that follows is text
// (QString::fromUtf8 would drop it as a second mark).
QString DecodeUtf8Text(QByteArrayView v)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(v);
}

} // namespace

QString DecodeAnsi(const QByteArray& bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    QChar* out = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return r;
}

QByteArray EncodeAnsi(const QString& text)
{
    QByteArray r(text.size(), Qt::Uninitialized);
    char* out = r.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = ansiByte(text[i].unicode());
        out[i] = char(b < 0 ? '?' : b);
    }
    return r;
}

QString DecodeWithBom(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return DecodeUtf8Text(QByteArrayView(bytes).sliced(3));
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool le = p[0] == 0xFF;
        // An odd last byte is dropped: 7 bytes give 2 units after the mark.
        const qsizetype units = (n - 2) / 2;
        QString r(units, Qt::Uninitialized);
        QChar* out = r.data();
        for (qsizetype i = 0; i < units; ++i) {
            const unsigned char a = p[2 + 2 * i], b = p[3 + 2 * i];
            out[i] = QChar(char16_t(le ? (a | (b << 8)) : ((a << 8) | b)));
        }
        return r;
    }
    return DecodeAnsi(bytes);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const QChar* d = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(QString(d + start, i - start));
            // CR LF counts as one break, but a lone CR is its own: "a\r\n\rb" gives "a", "" and
            // "b".
            if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(QString(d + start, n - start));
    return lines;
}

} // namespace rtl

namespace rtl {

QString DecodeUtf8OrAnsi(const QByteArray& bytes)
{
    const QByteArrayView v = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    // Stateless makes a sequence cut off at the end an error too, instead of leaving it pending
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString s = utf8(v);
    if (!utf8.hasError())
        return s;
    // The choice holds for the whole text: a single invalid byte makes every byte count as
    // Windows-1252, so a valid C3 A9 elsewhere then reads as two characters.
    return DecodeAnsi(v.toByteArray());
}

} // namespace rtl
