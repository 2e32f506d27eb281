/*
 * Shows a scene by keeping the last rendered image and laying the texts over it. Rend_Si_Change
 * remakes the image only when the shared generation counter or the widget's size differs from the
 * values recorded with it; Compose then layers image and texts, for painting and for
 * Image_Composee alike.
 */
#include "platform/scene3d/Viewer3D.h"
#include "platform/scene3d/Cadence3D.h"
#include "platform/scene3d/Rendu3D.h"

#include <QFont>
#include <QPainter>
#include <cmath>

TViewer3D::TViewer3D(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Cadence3D_Inscrit(this);
}

TViewer3D::~TViewer3D() { Cadence3D_Retire(this); }

void TViewer3D::Pose_Scene(TScene3D* s)
{
    scene = s;
    // All ones marks the image as out of date, so the new scene is rendered even when the counter
    // has not moved.
    generationRendue = ~uint64_t(0);
}

bool TViewer3D::Rend_Si_Change()
{
    if (isHidden() || !scene || width() <= 0 || height() <= 0)
        return false;
    if (generationRendue == TNoeud3D::Generation && tailleRendue == size())
        return false;
    generationRendue = TNoeud3D::Generation;
    tailleRendue = size();
    trame = Rendu_Scene3D(*scene, size());
    update();
    return true;
}

void TViewer3D::Compose(QImage& image) const
{
    QPainter p(&image);
    if (!trame.isNull())
        p.drawImage(0, 0, trame);
    else
        p.fillRect(image.rect(), scene ? scene->Fond : QColor(Qt::white));
    if (!scene)
        return;
    for (const TTexteHUD* t : scene->Textes_HUD()) {
        // Written as a negation so that a NaN position, which fails both comparisons, is skipped
        // too.
        if (t->Texte.isEmpty() || !(std::fabs(t->X) < 1e6f && std::fabs(t->Y) < 1e6f))
            continue;
        // Without a font of its own a text gets 7 points: 7 x 96 / 72 = 9.33, so 9 pixels.
        QFont police(QStringLiteral("DejaVu Sans"));
        // A bitmap font's look: whole pixels in the text's colour.
        police.setStyleStrategy(QFont::NoAntialias);
        // Points at 96 DPI, whatever the screen's.
        police.setPixelSize(std::max(1, int(std::lround((t->Police ? t->Police->Taille : 7) * 96.0 / 72.0))));
        p.setFont(police);
        p.setPen(t->Couleur);
        p.drawText(QRectF(t->X, t->Y, 1e5, 1e5), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t->Texte);
    }
}

QImage TViewer3D::Image_Composee() const
{
    QImage image(size(), QImage::Format_RGB32);
    Compose(image);
    return image;
}

void TViewer3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Image_Composee());
}
