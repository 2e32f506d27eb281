/*
 * Backs each drawing widget with an image: drawing commands paint into the image and the paint
 * event copies it to the screen, so what was drawn survives a repaint. Canvas and the resize event
 * both go through Assure, which enlarges the image until SetPicture fixes its size. Surface_De
 * finds the image behind a platform object, be it a surface or the main window. A list of noted
 * menu bars, shared by the forms, tells Decalage_Client how far down a form's image starts.
 */
#include "core/ObjetsWindowsClasses.h"

#include "core/CadenceRepeint.h"
#include "core/MainWindow.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPointer>

#include <vector>

TSurfaceImage::TSurfaceImage(QWidget* parent, const QColor& c)
    : QWidget(parent), Pen(Qt::black, 1, Qt::SolidLine), Brush(c, Qt::SolidPattern), couleur(c)
{
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle itself, which its fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(plat::DefaultFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void TSurfaceImage::SetColor(const QColor& c)
{
    couleur = c;
    update();
}

void TSurfaceImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), couleur);
    const int haut = Decalage_Client(this);
    if (Stretch)
        p.drawImage(rect().adjusted(0, haut, 0, 0), canvas);
    else
        p.drawImage(0, haut, canvas);
}

void TSurfaceImage::Assure(const QSize& taille)
{
    if (tailleFixe && !canvas.isNull())
        return;
    // Width and height grow separately and never shrink: a 300x200 image on a 200x400 widget
    // becomes 300x400. The 1x1 minimum keeps the image from being null.
    const QSize want = canvas.size().expandedTo(taille).expandedTo(QSize(1, 1));
    if (want == canvas.size() && !canvas.isNull())
        return;
    QImage grown(want, QImage::Format_RGB32);
    grown.fill(couleur);
    if (!canvas.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, canvas);
    }
    canvas = std::move(grown);
}

QImage& TSurfaceImage::Canvas()
{
    Assure(size());
    aImage = true;
    return canvas;
}

void TSurfaceImage::SetPicture(const QImage& image)
{
    canvas = image.convertToFormat(QImage::Format_RGB32);
    tailleFixe = true;
    aImage = true;
    update();
}

void TSurfaceImage::resizeEvent(QResizeEvent* e)
{
    Assure(size());
    QWidget::resizeEvent(e);
}

TPicture::TPicture(QWidget* parent)
    : TSurfaceImage(parent, QColor(255, 255, 255))
{
}

TFormWindow::TFormWindow()
    : TSurfaceImage(nullptr, QApplication::palette().color(QPalette::Button))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    new TCadenceRepeint(this);
}

QImage* Surface_De(QObject* objet)
{
    if (auto* s = dynamic_cast<TSurfaceImage*>(objet))
        return &s->Canvas();
    if (auto* m = dynamic_cast<TMainWindow*>(objet))
        return &m->Canvas();
    return nullptr;
}

namespace {

// The menu bars of forms, few (one per form at most).
std::vector<QPointer<const QMenuBar>>& Barres_Menus()
{
    static std::vector<QPointer<const QMenuBar>> barres;
    return barres;
}

} // namespace

void Note_Barre_Menus(const QMenuBar* barre)
{
    auto& barres = Barres_Menus();
    // Drops destroyed bars and an earlier entry of this same bar, so the list holds one entry per
    // living bar.
    std::erase_if(barres, [barre](const QPointer<const QMenuBar>& b) { return !b || b == barre; });
    barres.emplace_back(barre);
}

int Decalage_Client(const QWidget* forme)
{
    if (!forme || !forme->isWindow())
        return 0;
    // A bar being destroyed is no longer a menu bar.
    for (const QPointer<const QMenuBar>& b : Barres_Menus())
        if (b && b->parentWidget() == forme && qobject_cast<const QMenuBar*>(b.data()) && !b->isHidden())
            return b->height();
    return 0;
}
