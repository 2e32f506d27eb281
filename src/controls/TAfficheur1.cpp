/*
 * Draws one character as seven segments and a point, scaled from the design grid to the control.
 * SetSegment reduces a text to a character code and a point flag and asks for a repaint;
 * paintEvent first settles the size, then has paintTo draw the part that needs paint. Mask turns
 * the code into the bits that choose between the lit and the unlit brush.
 */
#include "controls/TAfficheur1.h"

#include "controls/PaintPart.h"
#include "platform/Canvas.h"


#include <array>
#include <cmath>

namespace {

// One segment: its bit, shape and offset on the design grid.
struct TSegment {
    uint8_t bit;
    bool vertical;
    int dx, dy;
};

// The vertical segments have to come first: the drawing loop recolours the pen at the first
// horizontal one and does not set it back to black.
constexpr TSegment kSegments[] = {
    {0x01, true, 0, 6},  {0x02, true, 34, 6},  {0x04, true, 0, 38}, {0x08, true, 34, 38},
    {0x10, false, 7, 0}, {0x20, false, 7, 32}, {0x40, false, 7, 64},
};

constexpr QPoint kVertical[6] = {{5, 0}, {10, 5}, {10, 25}, {5, 30}, {0, 25}, {0, 5}};
constexpr QPoint kHorizontal[6] = {{5, 0}, {25, 0}, {30, 5}, {25, 10}, {5, 10}, {0, 5}};

constexpr uint8_t kChiffres[10] = {0x5F, 0x0A, 0x76, 0x7A, 0x2B, 0x79, 0x7D, 0x1A, 0x7F, 0x7B};

// Single-precision scaling, rounded to the nearest whole number with
// halves to even (the default rounding mode).
int Arrondi(float v) { return int(std::lrint(v)); }

float Facteur(int taille, int grille)
{
    // A width of 100 on the grid of 50 gives 2. A size of zero gives 1 instead of 0, so the shapes
    // do not collapse to a point.
    const float f = float(taille) / float(grille);
    return f == 0.0f ? 1.0f : f;
}

} // namespace

TAfficheur1::TAfficheur1(QWidget* owner)
    : QWidget(owner), fPenOn(QColor(0, 255, 0)), fPenOff(QColor(0, 24, 0)), fBrush(QColor(0, 0, 0)),
      vChar(uint8_t('0'))
{
    resize(50, 80);
}

uint8_t TAfficheur1::Mask(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return kChiffres[c - '0'];
    if (c == '-')
        return 0x20;
    if (c == '_')
        return 0x40;
    return 0;
}

void TAfficheur1::StyleChanged() { update(); }

void TAfficheur1::SetPenOn(const QBrush& b)
{
    fPenOn = b;
    StyleChanged();
}

void TAfficheur1::SetPenOff(const QBrush& b)
{
    fPenOff = b;
    StyleChanged();
}

void TAfficheur1::SetBrush(const QPen& p)
{
    fBrush = p;
    StyleChanged();
}

void TAfficheur1::SetSegment(const QString& s)
{
    fSeg = s;
    // "5." lights the point; "5" and "5.1" do not.
    const bool point = s.size() == 2;
    const uint8_t c = uint8_t(s.isEmpty() ? u' ' : s.at(0).unicode() & 0xFF);
    // The text is kept even when the picture stays the same and no repaint is needed.
    if (c == vChar && point == pDig)
        return;
    vChar = c;
    pDig = point;
    update();
}

QSize TAfficheur1::DrawnSize() const
{
    return QSize(Arrondi(50 * Facteur(width(), 50)), Arrondi(80 * Facteur(height(), 80)));
}

void TAfficheur1::paintTo(QImage& image, QPoint origin) const
{
    const float sx = Facteur(width(), 50), sy = Facteur(height(), 80);
    const uint8_t masque = Mask(vChar);
    QPen pen(Qt::black);
    QBrush brush(Qt::black);
    QPoint pos;
    plat::TCanvas canvas(image, pen, brush, pos);
    const int64_t ox = origin.x(), oy = origin.y();
    canvas.RoundRect(-ox, -oy, Arrondi(50 * sx) - ox, Arrondi(80 * sy) - oy, 8, 8);

    // The vertical segments keep the black pen as their outline; the
    // horizontal ones are outlined in their own colour.
    for (const TSegment& s : kSegments) {
        brush = (masque & s.bit) ? fPenOn : fPenOff;
        const QPoint* forme = s.vertical ? kVertical : kHorizontal;
        std::array<QPoint, 6> points;
        // Points are rounded in the control's coordinates before the origin is taken off. Rounding
        // afterwards could shift a partial paint by a pixel against its surroundings.
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = QPoint(Arrondi(float(forme[i].x() + s.dx) * sx), Arrondi(float(forme[i].y() + s.dy + 2) * sy)) - origin;
        if (!s.vertical)
            pen.setColor(brush.color());
        canvas.Polygon(points.data(), int(points.size()));
    }
    brush = pDig ? fPenOn : fPenOff;
    pen.setColor(brush.color());
    canvas.Ellipse(Arrondi(45 * sx) - ox, Arrondi(70 * sy) - oy, Arrondi(50 * sx) - ox, Arrondi(75 * sy) - oy);
}

void TAfficheur1::paintEvent(QPaintEvent* e)
{
    // The digit takes the size of its scaled grid.
    if (const QSize taille = DrawnSize(); taille != size())
        resize(taille);
    PaintPart(this, e, [this](QImage& image, QPoint origin) { paintTo(image, origin); });
}
