// The surface that the 2D commands draw on: the 2D target's backing image
// with that object's own pen, brush and pen position. One row per kind
// that can be a 2D target; the main form is target 0.
#pragma once
#include "platform/Canvas.h"
#include <QImage>
#include <QSize>
#include <cstdint>

class QObject;
class QWidget;

struct TSurface2D {
    QImage* image = nullptr;
    QPen* pen = nullptr;
    QBrush* brush = nullptr;
    QPoint* penPos = nullptr;
    QWidget* view = nullptr;   // the widget that shows the image
    QObject* object = nullptr; // the target's platform object (null: the main form)
    int32_t kind = 0;          // 0 for the main form
    QSize size;                // the object's own width and height
    // After drawing: shows the image (a glyph rebuilds its button's icon).
    void (*shown)(TSurface2D&) = nullptr;
    QImage tampon; // a glyph is drawn on a copy, set back when shown

    plat::TCanvas Canvas() const { return plat::TCanvas(*image, *pen, *brush, *penPos); }
};

// Whether kind can be a 2D target (0, the main form, always can).
bool Sorte_Cible_2D(int32_t kind);

// The surface of object n (0: the main form); false when n's kind has none.
bool Surface_De_Objet(int32_t n, TSurface2D& s);

// The surface of the current 2D target; false (error 50 raised) when the
// target's kind has none.
bool Surface_2D(TSurface2D& s);

// Shows what was drawn on s (within a frame, also in a loop that processes
// no messages).
void Surface_Changee(TSurface2D& s);

// Paints the w by h top-left part of a surface column by column: a line of
// the pen, in its width and style but in colour, from (x, 0) towards
// (x, h) for every x from 0 to w - 1 (the end row left out of a 1-pixel
// pen); the pen colour is restored. Clearing a picture or a glyph and
// colouring a picture use it.
void Peint_Colonnes(plat::TCanvas& k, int w, int h, const QColor& couleur);

// COLOR of a PICTURE or a BUTTON_PICTURE: its surface painted over in
// columns of its pen, the picture's whole height, all rows of the glyph
// but its last.
void Colore_Surface(QObject* objet, const QColor& couleur);
