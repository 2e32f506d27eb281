/*
 * Draws a two-position switch and flips it by the zone pressed. paintEvent fits the control to its
 * settings and calls paintTo, which takes from Geometrie the outline, fill seeds, text face and
 * press zones for the current orientation and state. SwitchMouseDown tests a press against the
 * zones that paintTo left behind, so a press before the first paint flips nothing. State changes
 * go through SetAllumer, which asks first, then stores, repaints and reports; the other setters
 * store a changed value and repaint without asking.
 */
#include "controls/Tinterrupteur.h"

#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// A rectangle as left, top, right, bottom (right and bottom excluded).
QRect Boite(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

enum TTeinte : uint8_t { tOn, tOff, tBord };

struct TRemplissage {
    TTeinte teinte;
    QPoint graine;
};

// Everything a paint lays out for one orientation and state, with LG the
// drawn width of the rocker and LL the drawn length of one half.
struct TGeometrie {
    std::array<QPoint, 7> p, q;
    QRect zoneOff, zoneOn;
    QRect fond;
    // The outline: paths of points, 0..6 for P0..P6, 10..16 for Q0..Q6,
    // each path ended by -1.
    const int8_t* chemins;
    std::array<TRemplissage, 5> remplissages;
    QRect texte;      // the face that shows the text
    QPoint centre;    // the text's centre on it
};

// The -2 ends the table, after the last path's -1. The first path here runs P0, P1, Q1, Q0 and
// back to P0, one closed face. The off tables pass through points 1 and 4, the on tables through 5
// and 6; points 0, 2 and 3 serve both.
constexpr int8_t kVerticalOff[] = {0, 1, 11, 10, 0, -1, 1, 2, 12, 11, 1, -1, 2, 4, 14, 12, -1,
                                   4, 3, 13, 14, -1, 13, 10, -1, -2};
constexpr int8_t kVerticalOn[] = {0, 5, 15, 10, 0, -1, 5, 2, 12, 15, -1, 2, 6, 16, 12, -1,
                                  6, 3, 13, 16, -1, 10, 13, -1, -2};
constexpr int8_t kHorizontalOff[] = {0, 1, 11, 10, 0, -1, 1, 2, 12, 11, -1, 2, 4, 14, 12, -1,
                                     4, 3, 13, 14, -1, 3, 0, -1, -2};
constexpr int8_t kHorizontalOn[] = {0, 5, 15, 10, 0, -1, 5, 2, 12, 15, -1, 2, 6, 16, 12, -1,
                                    6, 3, 13, 16, -1, 0, 3, -1, -2};

// Settings of 3 give LG = 14 and LL = 8: the vertical ground is then 25 x 54, the off zone covers
// rows 3 to 25 and the on zone rows 26 to 50. The ground must keep the size that DrawnSize
// returns, as paintEvent makes its image from that.
TGeometrie Geometrie(bool vertical, bool allume, int LG, int LL)
{
    TGeometrie g{};
    if (vertical) {
        g.p = {QPoint(6, 3), QPoint(4, 5), QPoint(4, LL + 18), QPoint(6, 2 * LL + 35),
               QPoint(0, 2 * LL + 28), QPoint(0, 8), QPoint(4, 2 * LL + 33)};
        for (size_t k = 0; k < 7; ++k)
            g.q[k] = g.p[k] + QPoint(LG, 0);
        // The zones do not depend on the state. They meet at LL + 18, which the first one
        // excludes, so no pixel lies in both.
        g.zoneOff = Boite(4, 3, LG + 6, LL + 18);
        g.zoneOn = Boite(0, LL + 18, LG + 4, 2 * LL + 35);
        g.fond = Boite(0, 0, LG + 11, 2 * LL + 38);
        if (allume) {
            g.chemins = kVerticalOn;
            // With LG = 14 and LL = 8 the first seed is (10, 17), between the edges P5-P2 and
            // Q5-Q2, which stand at x = 2 and x = 16 in that row. When the points change, the
            // seeds must still fall inside their cells.
            g.remplissages = {{{tOff, {LG / 2 + 3, (LL + 10) / 2 + 8}},
                               {tOn, {LG / 2 + 3, (LL + 10) / 2 + LL + 18}},
                               {tBord, {LG + 3, 8}}, {tBord, {LG / 2 + 4, 5}}, {tBord, {8, 2 * LL + 34}}}};
            g.texte = Boite(5, LL + 19, LG + 4, 2 * LL + 33);
            g.centre = QPoint(LG / 2 + 4, (LL + 15) / 2 + LL + 19);
        } else {
            g.chemins = kVerticalOff;
            // The tints go by which face stands out, not by the state: here the upper half gets
            // the on colour and carries the text, as the lower half does when the switch is on.
            g.remplissages = {{{tOn, {LG / 2 + 4, (LL + 13) / 2 + 5}},
                               {tOff, {LG / 2 + 4, (LL + 17) / 2 + LL + 18}},
                               {tBord, {LG + 3, 2 * LL + 28}}, {tBord, {LG / 2 + 4, 2 * LL + 31}}, {tBord, {8, 4}}}};
            g.texte = Boite(5, 5, LG + 4, LL + 18);
            g.centre = QPoint(LG / 2 + 4, (LL + 13) / 2 + 5);
        }
    } else {
        g.p = {QPoint(2, 3), QPoint(4, 5), QPoint(LL + 18, 5), QPoint(2 * LL + 36, 3),
               QPoint(2 * LL + 29, 9), QPoint(8, 9), QPoint(2 * LL + 34, 5)};
        for (size_t k = 0; k < 7; ++k)
            g.q[k] = g.p[k] + QPoint(0, LG);
        g.zoneOff = Boite(2, 3, LL + 18, LG + 9);
        g.zoneOn = Boite(LL + 18, 5, 2 * LL + 36, LG + 9);
        g.fond = Boite(0, 0, 2 * LL + 40, LG + 10);
        if (allume) {
            g.chemins = kHorizontalOn;
            g.remplissages = {{{tOff, {(LL + 10) / 2 + 8, LG / 2 + 3}},
                               {tOn, {(LL + 16) / 2 + LL + 18, LG / 2 + 3}},
                               {tBord, {5, LG / 2 + 3}}, {tBord, {8, 6}}, {tBord, {2 * LL + 35, 9}}}};
            g.texte = Boite(LL + 19, 6, 2 * LL + 34, LG + 4);
            g.centre = QPoint((LL + 16) / 2 + LL + 18, LG / 2 + 5);
        } else {
            g.chemins = kHorizontalOff;
            g.remplissages = {{{tOn, {(LL + 14) / 2 + 4, LG / 2 + 5}},
                               {tOff, {(LL + 11) / 2 + LL + 18, LG / 2 + 5}},
                               {tBord, {2 * LL + 32, 9}}, {tBord, {(LL + 16) / 2 + LL + 18, 6}}, {tBord, {3, 7}}}};
            g.texte = Boite(5, 6, LL + 18, LG + 4);
            g.centre = QPoint((LL + 14) / 2 + 4, LG / 2 + 5);
        }
    }
    return g;
}

} // namespace

Tinterrupteur::Tinterrupteur(QWidget* owner)
    : QWidget(owner), fOnColor(0, 255, 255), fOffColor(0, 128, 128), fBordColor(192, 192, 192),
      fFondColor(128, 128, 128), fTextOn(QStringLiteral("1")), fTextOff(QStringLiteral("0"))
{
    setGeometry(10, 10, 15, 70);
}

// The value is stored first because repaint() paints a visible control before it returns. An equal
// value costs no paint.
template <class T> void Tinterrupteur::Change(T& champ, const T& v)
{
    if (champ == v)
        return;
    champ = v;
    repaint();
}

void Tinterrupteur::SetAllumer(bool v)
{
    if (v == fAllumer)
        return;
    // The slots get a reference to this local, so only a directly connected one can refuse.
    // fAllumer still holds the old state while they run.
    bool bascule = true;
    if (v)
        emit OnBeforeOn(this, bascule);
    else
        emit OnBeforeOff(this, bascule);
    if (!bascule)
        return;
    fAllumer = v;
    repaint();
    emit OnChange(this, v);
}

void Tinterrupteur::Ouvrir()
{
    if (!fAllumer)
        SetAllumer(true);
}

void Tinterrupteur::Fermer()
{
    if (fAllumer)
        SetAllumer(false);
}

void Tinterrupteur::SetLargeur(int v)
{
    // With the setting at 100, a v of 150 passes this test, is clamped to 100 and then stops in
    // Change without a repaint.
    if (v != fLargeur)
        Change(fLargeur, std::clamp(v, 1, 100));
}

void Tinterrupteur::SetLongueur(int v)
{
    if (v != fLongueur)
        Change(fLongueur, std::clamp(v, 1, 100));
}

void Tinterrupteur::SetAutoSize(bool v) { Change(fAutoSize, v); }
void Tinterrupteur::SetSens(Tsens v) { Change(fSens, v); }
void Tinterrupteur::SetOnColor(const QColor& c) { Change(fOnColor, c); }
void Tinterrupteur::SetOffColor(const QColor& c) { Change(fOffColor, c); }
void Tinterrupteur::SetBordColor(const QColor& c) { Change(fBordColor, c); }
void Tinterrupteur::SetTextOn(const QString& s) { Change(fTextOn, s); }
void Tinterrupteur::SetTextOff(const QString& s) { Change(fTextOff, s); }

void Tinterrupteur::SetFondColor(const QColor& c)
{
    if (c == fFondColor)
        return;
    // The mask drops alpha, so a transparent black becomes grey too. Black is the border colour of
    // the flood fills, which would have nothing to fill on a black ground.
    fFondColor = (c.rgb() & 0xFFFFFFu) == 0 ? QColor(128, 128, 128) : c;
    repaint();
}

QSize Tinterrupteur::DrawnSize() const
{
    // The same formulas stand in paintTo and Geometrie and must change together. Settings of 3
    // give 25 x 54 vertically and 56 x 24 horizontally.
    const int LG = fLargeur * 2 + 8, LL = fLongueur * 2 + 2;
    return fSens == Tsens::InVertical ? QSize(LG + 11, 2 * LL + 38) : QSize(2 * LL + 40, LG + 10);
}

void Tinterrupteur::paintTo(QImage& image)
{
    laLargeur = fLargeur * 2 + 8;
    laLongueur = fLongueur * 2 + 2;
    const TGeometrie g = Geometrie(fSens == Tsens::InVertical, fAllumer, laLargeur, laLongueur);
    zoneOff = g.zoneOff;
    zoneOn = g.zoneOn;

    QPen pen(Qt::black);
    QBrush brush(fFondColor);
    QPoint pos;
    {
        plat::TCanvas canvas(image, pen, brush, pos);
        canvas.Rectangle(g.fond.left(), g.fond.top(), g.fond.right() + 1, g.fond.bottom() + 1);
        auto point = [&](int8_t k) { return k >= 10 ? g.q[size_t(k - 10)] : g.p[size_t(k)]; };
        // The inner loop stops on the path's -1; the outer step then moves past it to the next
        // path's start or to the final -2.
        for (const int8_t* c = g.chemins; *c != -2; ++c) {
            const QPoint debut = point(*c);
            canvas.MoveTo(debut.x(), debut.y());
            for (++c; *c >= 0; ++c)
                canvas.LineTo(point(*c).x(), point(*c).y());
        }
        // The fills need the whole outline first: each one spreads until it meets black, so a gap
        // in a path would let it run into the next cell.
        for (const TRemplissage& r : g.remplissages) {
            brush.setColor(r.teinte == tOn ? fOnColor : r.teinte == tOff ? fOffColor : fBordColor);
            canvas.FloodFill(r.graine.x(), r.graine.y(), 0, plat::TCanvas::TFlood::Border);
        }
    }

    // The text, centred on its face, on a background of the on colour.
    const QString& texte = fAllumer ? fTextOn : fTextOff;
    QPainter p(&image);
    p.setClipRect(g.texte);
    p.fillRect(g.texte, fOnColor);
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::WindowText) : QColor(128, 128, 128));
    const QFontMetrics fm(font());
    const int x = g.centre.x() - fm.horizontalAdvance(texte) / 2;
    const int y = g.centre.y() - fm.height() / 2;
    p.drawText(x, y + fm.ascent(), texte);
}

void Tinterrupteur::paintEvent(QPaintEvent*)
{
    const QSize dessin = DrawnSize();
    // The size is read again below, after this resize. Without fAutoSize a smaller control shows
    // only the top left part of the drawing.
    if (fAutoSize && dessin != size())
        resize(dessin);
    // What lies beyond the drawing is not painted.
    const QSize zone = dessin.boundedTo(size());
    if (zone.isEmpty())
        return;
    QImage image(zone, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    paintTo(image);
    QPainter(this).drawImage(0, 0, image);
}

void Tinterrupteur::SwitchMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    emit OnMouseDown(this, button, modifiers, x, y);
    // Tested after the report, so a slot that disables the control during it also stops the flip.
    if (!isEnabled())
        return;
    bool bascule = true;
    if (zoneOff.contains(x, y) && fAllumer) {
        emit OnBeforeOff(this, bascule);
        if (bascule)
            SetAllumer(false);
    }
    if (zoneOn.contains(x, y) && !fAllumer) {
        emit OnBeforeOn(this, bascule);
        if (bascule)
            SetAllumer(true);
    }
}

void Tinterrupteur::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    SwitchMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

bool Tinterrupteur::event(QEvent* e)
{
    // A disabled control gets no mouse handling from the base class; the
    // press is still reported.
    if (!isEnabled() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        mousePressEvent(static_cast<QMouseEvent*>(e));
        // Returned as handled, so that the press does not go on to the parent.
        return true;
    }
    return QWidget::event(e);
}
