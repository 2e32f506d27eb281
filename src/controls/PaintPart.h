// The paint of a control that draws itself into an image: only the part
// to paint is drawn, on a transparent image that then goes onto the
// control, so that what the drawing leaves shows the parent and a large
// control costs no more than the part of it that the window shows.
#pragma once
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

// draw(image, origin) paints into image, whose pixel (0, 0) stands for the
// control's point origin.
template <class Draw> void PaintPart(QWidget* control, const QPaintEvent* e, Draw&& draw)
{
    const QRect zone = e->rect() & control->rect();
    if (zone.isEmpty())
        return;
    QImage image(zone.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    draw(image, zone.topLeft());
    QPainter(control).drawImage(zone.topLeft(), image);
}
