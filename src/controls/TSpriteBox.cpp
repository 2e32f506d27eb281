/*
 * Keeps a clean background and the last composed frame in two images. A new picture, or a changed
 * colour, centring, stretching or size, rebuilds the background and sets aComposer, and the next
 * paint then composes the sprites onto it. A sprite's new position shows once a frame is composed
 * again, by DrawSprite or by such a paint.
 */
#include "controls/TSpriteBox.h"

#include "controls/TSprite.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Refresh.h"

#include <QPainter>
#include <QResizeEvent>

TSpriteBox::TSpriteBox(QWidget* parent) : QWidget(parent), Font(plat::DefaultFont())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 200);
    BuildBackGnd();
}

void TSpriteBox::SetImage(const QImage& picture)
{
    image = picture;
    BuildBackGnd();
}

void TSpriteBox::SetColor(const QColor& c)
{
    if (c.rgb() == colour.rgb())
        return;
    colour = c;
    BuildBackGnd();
}

void TSpriteBox::SetCenter(bool on)
{
    if (on == center)
        return;
    center = on;
    BuildBackGnd();
}

void TSpriteBox::SetStretch(bool on)
{
    if (on == stretch)
        return;
    stretch = on;
    BuildBackGnd();
}

void TSpriteBox::BuildBackGnd()
{
    // An image without width or height would be null and could not be painted on, hence at least 1
    // x 1.
    const QSize taille = size().expandedTo(QSize(1, 1));
    backGnd1 = QImage(taille, QImage::Format_RGB32);
    backGnd1.fill(colour.rgb());
    if (image.width() > 0 && image.height() > 0) {
        QRect cible(0, 0, image.width(), image.height());
        // Stretching wins over centring. A picture larger than the box gets a negative offset when
        // centred and is cut on both sides.
        if (stretch)
            cible = QRect(0, 0, width(), height());
        else if (center)
            cible.moveTo((width() - image.width()) / 2, (height() - image.height()) / 2);
        QPainter p(&backGnd1);
        p.drawImage(cible, image);
    }
    backGnd2 = backGnd1;
    // The next paint composes the sprites onto the new background.
    aComposer = true;
    update();
}

void TSpriteBox::Compose()
{
    aComposer = false;
    if (backGnd2.size() != backGnd1.size())
        backGnd2 = backGnd1.copy();
    else
        plat::Blit(backGnd2, 0, 0, backGnd2.width(), backGnd2.height(), backGnd1, 0, 0, plat::TRasterOp::Copy);
    for (QObject* o : children()) {
        auto* s = dynamic_cast<TSprite*>(o);
        if (!s || !s->Enabled)
            continue;
        // The mask goes first: AND with white keeps the background, with black clears it, and OR
        // fills the cleared pixels. The reverse order would erase the sprite where the mask is
        // black.
        plat::Blit(backGnd2, s->SLeft, s->STop, s->width(), s->height(), s->AndImage(), 0, 0, plat::TRasterOp::And);
        plat::Blit(backGnd2, s->SLeft, s->STop, s->width(), s->height(), s->OrImage(), 0, 0, plat::TRasterOp::Or);
    }
}

void TSpriteBox::DrawSprite()
{
    // A hidden box gets its resize events only when shown: its background
    // follows its size here.
    if (backGnd1.size() != size().expandedTo(QSize(1, 1)))
        BuildBackGnd();
    Compose();
    plat::ScheduleRepaint(this);
}

void TSpriteBox::paintEvent(QPaintEvent*)
{
    if (aComposer)
        Compose();
    QPainter p(this);
    p.drawImage(0, 0, backGnd2);
}

void TSpriteBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    BuildBackGnd();
}
