// The seven-segment digit: one digit with a decimal point on a black
// rounded case, lit segments in one brush and unlit ones in another, laid
// out on a grid of 50 x 80 units and scaled to the control's size. The
// case's corners leave the parent visible.
#pragma once
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>

class TAfficheur1 final : public QWidget {
    Q_OBJECT
public:
    // 50 x 80, showing "0" with the point lit, lit segments lime, unlit
    // ones dark green; Segment reads empty.
    explicit TAfficheur1(QWidget* owner = nullptr);

    // The segments lit for a character (bits 0 to 3 the vertical segments,
    // 4 to 6 the horizontal ones); 0 for a character without a digit.
    static uint8_t Mask(uint8_t c);

    // The brushes and the pen: writing one copies its settings and repaints.
    const QBrush& PenOn() const { return fPenOn; }
    const QBrush& PenOff() const { return fPenOff; }
    const QPen& Brush() const { return fBrush; }
    void SetPenOn(const QBrush& b);
    void SetPenOff(const QBrush& b);
    void SetBrush(const QPen& p);

    // The text last written; the digit shows its first character (the low
    // 8 bits of its code), with the point lit when it has two characters.
    const QString& Segment() const { return fSeg; }
    void SetSegment(const QString& s);
    uint8_t VChar() const { return vChar; }
    bool PDig() const { return pDig; }

    // Repaints (any change of a brush or the pen).
    void StyleChanged();

    // The size the digit gives itself at its next paint: the design grid
    // scaled by the factors the current size gives.
    QSize DrawnSize() const;
    // Draws the digit at the control's size into image, whose pixel (0, 0)
    // stands for the control's point origin.
    void paintTo(QImage& image, QPoint origin = QPoint()) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QBrush fPenOn;
    QBrush fPenOff;
    QPen fBrush;
    uint8_t vChar;
    bool pDig = true;
    QString fSeg;
};
