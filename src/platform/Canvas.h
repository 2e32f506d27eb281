// The canvas of the forms library over a QImage: lines, points, boxes,
// ellipses, arcs, polygons and floods drawn with a pen and a brush, pixel for
// pixel as the original canvas draws them, and raster-op blits between
// images.
//
// Pixel rules (programs rely on them):
// - no antialiasing; a 1-pixel line leaves out its end pixel, so a path of
//   lines back to its start is closed without a doubled pixel;
// - a box (x1, y1)-(x2, y2) covers x1 to x2 - 1 and y1 to y2 - 1, its
//   corners normalised;
// - pens wider than 1 have round ends and joins and always draw solid;
// - 1-pixel styles: dash 18 on 6 off, dot 3/3, dash-dot 9/6/3/6, dash-dot-
//   dot 9/3/3/3/3/3; the gaps leave the image untouched;
// - hatches are 8 x 8 from the image origin, their gaps transparent;
// - floods are 4-connected;
// - every coordinate is accepted and clipped before rasterising (shapes
//   take 64-bit coordinates, so that x + r of 32-bit values never wraps).
//
// The pen (colour, width, style), brush (colour, style) and pen position are
// the caller's: each drawing surface keeps its own and hands them in.
#pragma once
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace plat {

// A colour value of the original platform (red + 256 green + 65536 blue)
// and back.
QColor ColorFromValue(uint32_t value);
uint32_t ValueFromColor(const QColor& c);

class TCanvas {
public:
    // Draws on image (converted to 32 bits per pixel when it is not) with
    // the given pen, brush and pen position, which commands may change.
    TCanvas(QImage& image, QPen& pen, QBrush& brush, QPoint& penPos);

    QImage& Image() { return image; }
    QPen& Pen() { return pen; }
    QBrush& Brush() { return brush; }
    QPoint PenPos() const { return penPos; }

    // Moves the pen position.
    void MoveTo(int x, int y);
    // A line from the pen position to (x, y), without the end pixel for a
    // 1-pixel pen; (x, y) becomes the pen position.
    void LineTo(int x, int y);
    // Sets one pixel (nothing outside the image).
    void SetPixel(int x, int y, QRgb colour);
    // The colour of a pixel, 0xRRGGBB; -1 outside the image.
    int64_t Pixel(int x, int y) const;

    // Shapes: outline with the pen, interior with the brush.
    void Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // A rectangle with corners rounded by ellipses of rw by rh.
    void RoundRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int rw, int rh);
    // The outline of the ellipse in the box, counterclockwise from the ray
    // towards (xs, ys) to the ray towards (xe, ye); equal rays: the whole
    // ellipse.
    void Arc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t xs, int64_t ys, int64_t xe, int64_t ye);
    // A closed polygon (even-odd interior); the pen position is unchanged.
    void Polygon(const QPoint* points, int count);
    // The box filled with the brush, no outline.
    void FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

    // Surface: the 4-connected area of pixels of exactly colour (0xRRGGBB)
    // around (x, y); Border: the area of pixels other than colour. The area
    // is painted with the brush in its style (nothing for no brush).
    enum class TFlood { Surface, Border };
    void FloodFill(int x, int y, uint32_t colour, TFlood mode);

private:
    struct Span;
    void PlotSpan(int64_t y, int64_t x1, int64_t x2, QRgb colour);
    void BrushSpan(int64_t y, int64_t x1, int64_t x2);
    void ThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void WideLine(double x1, double y1, double x2, double y2);
    void PenPoint(int64_t x, int64_t y, int64_t index);
    void PenSegment(bool horizontal, int64_t fixed, int64_t from, int64_t to, int64_t index);
    template <class Spans> void FillInterior(const Spans& spans, int64_t top, int64_t bottom);
    template <class Spans> void ThinOutline(const Spans& spans, int64_t top, int64_t bottom,
                                            double cx, double cy, bool arc, double from, double sweep);
    void Ring(double cx, double cy, double ra, double rb, bool arc, double from, double sweep);
    bool StyledPen() const;
    bool PenOn(int64_t index) const;

    QImage& image;
    QPen& pen;
    QBrush& brush;
    QPoint& penPos;
    uint32_t* bits = nullptr;
    int64_t stride = 0; // in pixels
    int64_t width = 0, height = 0;
};

// How Blit combines a source pixel with the destination pixel.
enum class TRasterOp { Copy, And, Or };

// Copies the w by h rectangle of src at (sx, sy) onto dst at (dx, dy),
// clipped to both images; dst becomes 32 bits per pixel when it is not.
void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, TRasterOp op);

} // namespace plat
