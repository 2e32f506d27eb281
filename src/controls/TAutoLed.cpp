/*
 * Shows a lamp in one of two colours and can blink between them. CreateLedBitmap prepares both
 * pictures in advance, so a change of state sets colorTemp and repaints without recolouring
 * anything. The timer exists while the value is true and blinking is on; ChangeValue and
 * ChangeBlink create and drop it to keep that so. A new colour goes through ChangeColour, which
 * halts the blinking around the rebuild.
 */
#include "controls/TAutoLed.h"

#include "controls/PaintPart.h"
#include "platform/Canvas.h"

#include <QPainter>
#include <QTimer>

#include <array>

namespace {

// The standard 16-colour palette, 0xRRGGBB.
constexpr std::array<QRgb, 16> kPalette16{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The lamp, one palette index a pixel, top to bottom: a lime face around
// (11, 11) inside a black outline with white highlights, on silver.
constexpr const char* kLampe[22] = {
    "fffffffffffffffffffff2", "f777777700000077777772", "f7777700ffffff00777772",
    "f77700ff00000077007772", "f770ff00aaaaaa00770772", "f770f0aaaaaaaaaa070772",
    "f70f0aaaffaaaaaaa07072", "f70f0aaffaaaaaaaa07072", "f0f0aaffaaaaaaaaaa0802",
    "f0f0aafaaaaaaaaaaa0802", "f0f0aaaaaaaaaaaaaa0802", "f0f0affaaaaaaaaaaa0802",
    "f0f0affaaaaaaaaaaa0802", "f0f0aaaaaaaaaaaaaa0802", "f7070aaaaaaaaaaaa08072",
    "f7070aaaaaaaaaaaa08072", "f77070aaaaaaaaaa080772", "f7707700aaaaaa00880772",
    "f777007700000088007772", "f777770088888800777772", "f777777700000077777772",
    "2222222222222222222222",
};

constexpr uint32_t kLime = 0x00FF00;

} // namespace

QImage TAutoLed::LampPicture()
{
    QImage image(22, 22, QImage::Format_RGB32);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x) {
            const char c = kLampe[y][x];
            // Digits stand for 0 to 9 and letters continue from 10, so "a" is entry 10, lime, and
            // "f" is entry 15, white.
            const int i = c <= '9' ? c - '0' : c - 'a' + 10;
            image.setPixel(x, y, kPalette16[size_t(i)] | 0xFF000000u);
        }
    return image;
}

TAutoLed::TAutoLed(QWidget* owner)
    : QWidget(owner), fTrueColor(0, 255, 0), fFalseColor(192, 192, 192)
{
    resize(22, 22);
    CreateLedBitmap();
}

TAutoLed::~TAutoLed() { ResetLedTimer(); }

void TAutoLed::CreateLedBitmap()
{
    // Each picture is the lamp with its lime face flooded in its colour.
    for (int i = 0; i < 2; ++i) {
        // Picture 0 holds the true colour and picture 1 the false one; paintTo picks by colorTemp
        // in the same order.
        fLedBitmap[i] = LampPicture();
        QPen pen(Qt::black);
        QBrush brush(i == 0 ? fTrueColor : fFalseColor);
        QPoint pos;
        plat::TCanvas canvas(fLedBitmap[i], pen, brush, pos);
        // The fill starts on a lime pixel and spreads over lime, so the white highlights and the
        // black outline keep their colours.
        canvas.FloodFill(11, 11, kLime, plat::TCanvas::TFlood::Surface);
    }
}

void TAutoLed::paintTo(QImage& image, QPoint origin) const
{
    QPainter p(&image);
    p.translate(-origin);
    p.drawImage(QRect(0, 0, width(), height()), fLedBitmap[colorTemp ? 1 : 0]);
}

void TAutoLed::paintEvent(QPaintEvent* e)
{
    PaintPart(this, e, [this](QImage& image, QPoint origin) { paintTo(image, origin); });
}

void TAutoLed::Montre(bool falseColour)
{
    colorTemp = falseColour;
    // Paints at once instead of waiting for the event loop, as update would.
    repaint();
}

void TAutoLed::SetToTrueColor() { Montre(false); }
void TAutoLed::SetToFalseColor() { Montre(true); }

void TAutoLed::SetLedTimer()
{
    // A second call keeps the running timer and its phase.
    if (fLedTimer)
        return;
    colorTemp = false;
    fLedTimer = new QTimer(this);
    fLedTimer->setInterval(fInterval);
    // The tick receives its own timer through this copy, which stays the same even if fLedTimer is
    // later cleared or replaced.
    QTimer* t = fLedTimer;
    connect(t, &QTimer::timeout, this, [this, t] { LedTimerTick(t); });
    fLedTimer->start();
}

void TAutoLed::ResetLedTimer()
{
    if (!fLedTimer)
        return;
    // The timer may be the one whose tick runs now: it goes once that ends.
    fLedTimer->stop();
    fLedTimer->deleteLater();
    fLedTimer = nullptr;
}

void TAutoLed::LedTimerTick(QObject* sender)
{
    // The picture changes before the signal goes out, so a receiver sees the new state and may
    // itself stop the blinking.
    Montre(!colorTemp);
    emit OnTimer(sender);
}

void TAutoLed::ChangeValue(bool v)
{
    if (v == fValue)
        return;
    fValue = v;
    if (v) {
        SetToTrueColor();
        if (fBlink)
            SetLedTimer();
    } else {
        // The timer goes first, so that no later tick brings the true colour back on a lamp that
        // is off.
        ResetLedTimer();
        SetToFalseColor();
    }
}

void TAutoLed::ChangeBlink(bool v)
{
    if (v == fBlink)
        return;
    // Blinking can stop in either phase; this returns the lamp to the picture that its value calls
    // for.
    if (fValue)
        SetToTrueColor();
    else
        SetToFalseColor();
    fBlink = v;
    if (v && fValue)
        SetLedTimer();
    else
        ResetLedTimer();
}

// A new colour of either picture: blinking stops while both pictures are
// rebuilt and resumes as it was.
void TAutoLed::ChangeColour(QColor& field, const QColor& c)
{
    // rgb() leaves transparency out, so a colour that differs in alpha alone changes nothing.
    if (c.rgb() == field.rgb())
        return;
    // Saved because ChangeBlink(false) clears fBlink, which would otherwise be lost before the
    // restart.
    const bool blink = fBlink;
    if (blink)
        ChangeBlink(false);
    field = c;
    CreateLedBitmap();
    ChangeBlink(blink);
    // If blinking was off, ChangeBlink has returned without painting, and this call is what shows
    // the new colour.
    repaint();
}

void TAutoLed::SetTrueColor(const QColor& c) { ChangeColour(fTrueColor, c); }
void TAutoLed::SetFalseColor(const QColor& c) { ChangeColour(fFalseColor, c); }

void TAutoLed::SetInterval(int ms)
{
    // Without a timer the value waits here until SetLedTimer creates one.
    fInterval = ms;
    if (fLedTimer)
        fLedTimer->setInterval(ms);
}

void TAutoLed::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    emit OnMouseEnter(this);
}

void TAutoLed::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    emit OnMouseLeave(this);
}
