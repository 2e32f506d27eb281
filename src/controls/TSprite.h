// A sprite: a colour image, its mask and a position in its sprite box. The
// control is never shown by itself; the box that is its parent draws it.
#pragma once
#include <QImage>
#include <QWidget>

class TSprite final : public QWidget {
public:
    // 200 x 200, hidden, no images, at (0, 0).
    explicit TSprite(QWidget* owner = nullptr);

    // The colour image (combined with OR) and the mask (white where the box
    // shows through, combined with AND), both 32 bits per pixel. Setting
    // one resizes the control to it.
    const QImage& OrImage() const { return orImage; }
    const QImage& AndImage() const { return andImage; }
    void SetOrImage(const QImage& image);
    void SetAndImage(const QImage& image);
    // The colour image for drawing into it in place (its size unchanged).
    QImage& OrImageRef() { return orImage; }

    int SLeft = 0, STop = 0; // position in the box, pixels
    bool Enabled = true;     // whether the box draws it

private:
    QImage orImage, andImage;
};
