// The 2D scene: a background (a colour with an optional picture on it, and
// whatever is drawn there) onto which the box composes its sprites by mask
// blitting. BackGnd1 holds the clean background, BackGnd2 the last frame.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

class TSprite;

class TSpriteBox final : public QWidget {
public:
    // 200 x 200, black, picture centred, not stretched.
    explicit TSpriteBox(QWidget* parent);

    // The picture laid on the background; setting it rebuilds.
    const QImage& Image() const { return image; }
    void SetImage(const QImage& picture);
    // Colour, centring and stretching: a new value rebuilds the background
    // (and loses what was drawn on it), the same value does nothing.
    QColor Color() const { return colour; }
    void SetColor(const QColor& c);
    bool Center() const { return center; }
    void SetCenter(bool on);
    bool Stretch() const { return stretch; }
    void SetStretch(bool on);

    // The canvas font of BackGnd1 and its colour (the font commands set
    // them; they stay across rebuilds). DejaVu Sans 8, black, at first.
    QFont Font;
    QColor FontColor = Qt::black;

    QImage& BackGnd1() { return backGnd1; }
    QImage& BackGnd2() { return backGnd2; }

    // Rebuilds BackGnd1 at the box's size (colour, then the picture) and
    // makes BackGnd2 a copy of it.
    void BuildBackGnd();
    // Composes a frame into BackGnd2 (the background, then every enabled
    // sprite child in child order, mask with AND and image with OR) and
    // shows it within a frame.
    void DrawSprite();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Compose();

    QImage image, backGnd1, backGnd2;
    QColor colour = Qt::black;
    bool center = true;
    bool stretch = false;
    bool aComposer = false; // rebuilt since the last frame
};
