/*
 * Keeps a sprite's two pictures as RGB32, so that both reach the blitter in one pixel format, and
 * sizes the control to the picture set last.
 */
#include "controls/TSprite.h"

namespace {

QImage En32Bits(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TSprite::TSprite(QWidget* owner) : QWidget(owner)
{
    resize(200, 200);
    setVisible(false);
}

void TSprite::SetOrImage(const QImage& image)
{
    resize(image.size());
    orImage = En32Bits(image);
}

void TSprite::SetAndImage(const QImage& image)
{
    resize(image.size());
    andImage = En32Bits(image);
}
