// Platform objects of the window-object kinds that are more than a stock Qt
// widget: the drawing surfaces with a backing image (the picture and the
// form), the string list without a window and the off-screen bitmap.
#pragma once
#include "platform/StringList.h"
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QWidget>

// A widget that shows a backing image which drawing commands paint into.
// The image follows the widget's size when it grows (new pixels in the
// surface's colour); what was drawn stays.
class TSurfaceImage : public QWidget {
public:
    explicit TSurfaceImage(QWidget* parent, const QColor& couleur);

    // The backing image, at least as large as the widget until a picture
    // is set; drawing on it gives the surface a picture.
    QImage& Canvas();
    // The surface becomes this picture, of its own size: the image no longer
    // grows with the widget.
    void SetPicture(const QImage& image);
    // Something was drawn or loaded (a surface never drawn on is empty).
    bool HasPicture() const { return aImage; }
    QPen Pen;
    QBrush Brush;
    // The image is scaled to the widget's size when shown.
    bool Stretch = false;
    QPoint PenPos; // the pen position of the drawing commands
    QColor Color() const { return couleur; }
    void SetColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Assure(const QSize& taille);
    QImage canvas;
    QColor couleur;
    bool tailleFixe = false;
    bool aImage = false;
};

// PICTURE: a picture control with a white drawing surface of its own size.
class TPicture final : public TSurfaceImage {
public:
    explicit TPicture(QWidget* parent);
};

// FORM: a further top-level window with a drawing surface.
class TFormWindow final : public TSurfaceImage {
public:
    TFormWindow();
};

// DLIST: a list of strings without a window.
class TStringListObjet final : public QObject {
public:
    rtl::TStringList Items;
};

// IMAGE: an off-screen bitmap (24-bit pixels; empty at creation).
class TBitmapObjet final : public QObject {
public:
    QImage Bitmap;
};

// The drawing surface of a window object's platform object (a TSurfaceImage
// or the main window); nullptr when it has none.
QImage* Surface_De(QObject* objet);

// How far a form's client area lies below the top of its widget: the height
// of the menu bar across its top while it is not hidden (0 without one).
// Controls, the drawing surface and mouse positions of a form count from
// there.
int Decalage_Client(const QWidget* forme);

class QMenuBar;
// A menu bar made for the top of a form notes itself here (once, at its
// creation), so that Decalage_Client reads it without looking through the
// form's controls. It counts while it is a child of the form.
void Note_Barre_Menus(const QMenuBar* barre);
