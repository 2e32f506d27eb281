/*
 * Rasterises lines, boxes, ellipses, arcs, polygons and flood fills straight into the 32-bit
 * pixels of a QImage, and copies rectangles between images. Closed curves and boxes are described
 * by span types that answer which columns a row covers; FillInterior and ThinOutline query them
 * row by row and divide the pixels between brush and pen. WideLine and Ring draw the strokes of
 * wider pens by testing pixel centres. The constructor sets the pixel pointer and dimensions that
 * the drawing methods share, and these clip to the image before writing. Lines start at the pen
 * position, which MoveTo and LineTo move.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. Bits above the low 24
// are ignored.
QColor ColorFromValue(uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

uint32_t ValueFromColor(const QColor& c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

namespace {

constexpr double kPi = 3.14159265358979323846;
// Slack for comparing coordinates, so that a pixel centre lying exactly on an edge is not lost to
// rounding.
constexpr double kEps = 1e-9;

// On and off runs of the 1-pixel pen styles, starting with a run drawn.
struct TPattern {
    // The number of entries of runs in use; even positions are drawn, odd ones are gaps. The
    // period must equal their sum, as in 9 + 6 + 3 + 6 = 24, because PenOn reduces an index by the
    // period and then walks the runs.
    int count;
    int runs[6];
    int period;
};
constexpr TPattern kDash{2, {18, 6}, 24};
constexpr TPattern kDot{2, {3, 3}, 6};
constexpr TPattern kDashDot{4, {9, 6, 3, 6}, 24};
constexpr TPattern kDashDotDot{6, {9, 3, 3, 3, 3, 3}, 24};

// A nullptr answer covers the solid pen and Qt::NoPen alike, so callers have to test for NoPen
// themselves.
const TPattern* PatternOf(Qt::PenStyle s)
{
    switch (s) {
    case Qt::DashLine: return &kDash;
    case Qt::DotLine: return &kDot;
    case Qt::DashDotLine: return &kDashDot;
    case Qt::DashDotDotLine: return &kDashDotDot;
    default: return nullptr;
    }
}

// Whether the hatch of a brush style covers pixel (x, y).
bool Hatch(Qt::BrushStyle s, int64_t x, int64_t y)
{
    // The low three bits give the place in an 8-pixel tile, for negative differences too: pixel
    // (3, 11) has x - y = -8, whose low bits are 0, so it lies on a falling diagonal. Tiles are
    // anchored at the image origin, so the hatches of adjoining shapes line up.
    const bool h = (y & 7) == 0, v = (x & 7) == 0;
    const bool down = ((x - y) & 7) == 0, up = ((x + y) & 7) == 7;
    switch (s) {
    case Qt::HorPattern: return h;
    case Qt::VerPattern: return v;
    case Qt::FDiagPattern: return down;
    case Qt::BDiagPattern: return up;
    case Qt::CrossPattern: return h || v;
    case Qt::DiagCrossPattern: return down || up;
    default: return false;
    }
}

inline QRgb Opaque(const QColor& c) { return c.rgb() | 0xFF000000u; }

int64_t FloorDiv(__int128 a, __int128 b) // b > 0
{
    // Division truncates towards zero, so a negative inexact quotient is lowered by one: -7 / 2
    // gives -3, then -4. The operands are 128 bits wide because ThinLine multiplies two lengths
    // that can each need more than 31 bits.
    __int128 q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return int64_t(q);
}

// Angle of (dx, dy) on the screen (y downwards), counterclockwise, 0 to 2 pi.
double ScreenAngle(double dx, double dy)
{
    // dy is negated because rows grow downwards: a point straight above the centre, (0, -1), gets
    // pi / 2.
    double a = std::atan2(-dy, dx);
    if (a < 0)
        a += 2 * kPi;
    return a;
}

double Sweep(double from, double to)
{
    // The counterclockwise turn between two angles of 0 to 2 pi. Adding 4 pi keeps the argument of
    // fmod positive: from 3 pi / 2 to pi / 2 gives 3 pi, reduced to pi. Equal angles give 0, which
    // Arc treats separately.
    double s = std::fmod(to - from + 4 * kPi, 2 * kPi);
    return s;
}

// The interval [lo, hi] of x where lo2 <= a x + b <= hi2, intersected into
// [lo, hi]; false when empty.
bool Constrain(double a, double b, double lo2, double hi2, double& lo, double& hi)
{
    // With a practically zero the condition no longer depends on x: it either leaves the interval
    // as it is or empties it, and the division below is avoided.
    if (std::fabs(a) < 1e-12) {
        if (b < lo2 - kEps || b > hi2 + kEps)
            return false;
        return lo <= hi;
    }
    double p = (lo2 - b) / a, q = (hi2 - b) / a;
    if (p > q)
        std::swap(p, q);
    lo = std::max(lo, p);
    hi = std::min(hi, q);
    return lo <= hi;
}

// Pixels (by index) whose centres lie in the continuous interval [lo, hi].
bool Pixels(double lo, double hi, int64_t& a, int64_t& b)
{
    // Written as a negation so that NaN is refused too. On this path a and b keep the caller's
    // values, which Ring relies on.
    if (!(lo <= hi))
        return false;
    // Keeps the conversions below within the range of int64_t.
    constexpr double kLimit = 4e18;
    lo = std::max(lo, -kLimit);
    hi = std::min(hi, kLimit);
    // Pixel i has its centre at i + 0.5, so [0.5, 3.4] gives pixels 0 to 2. An interval between
    // two centres gives a > b and the answer false.
    a = int64_t(std::ceil(lo - 0.5 - kEps));
    b = int64_t(std::floor(hi - 0.5 + kEps));
    return a <= b;
}

// Row section of a capsule (segment P0-P1 widened by r) at the row whose
// centre is yc.
bool CapsuleRow(double x0, double y0, double x1, double y1, double r, double yc, double& lo, double& hi)
{
    // A capsule is convex, so its section is a single interval: the hull of what the two end discs
    // and the straight band between them contribute. lo and hi start inverted so that the first
    // contribution replaces them.
    bool any = false;
    lo = 1e300;
    hi = -1e300;
    auto disc = [&](double px, double py) {
        const double dy = yc - py;
        if (std::fabs(dy) > r)
            return;
        const double hw = std::sqrt(std::max(0.0, r * r - dy * dy));
        lo = std::min(lo, px - hw);
        hi = std::max(hi, px + hw);
        any = true;
    };
    disc(x0, y0);
    disc(x1, y1);
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // A segment of no length is just its disc, which is how Ring draws round ends; skipping the
    // band also avoids dividing by zero.
    if (len > 1e-12) {
        const double ux = dx / len, uy = dy / len;
        double a = -1e300, b = 1e300;
        // Along the segment: 0 <= (x - x0) ux + (yc - y0) uy <= len.
        // Across it: -r <= (x - x0) uy - (yc - y0) ux <= r.
        if (Constrain(ux, -x0 * ux + (yc - y0) * uy, 0, len, a, b) &&
            Constrain(uy, -x0 * uy - (yc - y0) * ux, -r, r, a, b)) {
            lo = std::min(lo, a);
            hi = std::max(hi, b);
            any = true;
        }
    }
    return any;
}

// An ellipse given by its box [x1, x2] x [y1, y2] in continuous
// coordinates (pixel i covers i to i + 1): the pixels whose centres lie in
// it, with the middle rows and columns kept whole so that thin shapes
// still reach every edge of their box.
struct TEllipseSpans {
    int64_t x1, y1, x2, y2;
    double cx, cy, A, B;
    TEllipseSpans(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2), cx((double(ax1) + double(ax2)) / 2),
          cy((double(ay1) + double(ay2)) / 2), A((double(ax2) - double(ax1)) / 2),
          B((double(ay2) - double(ay1)) / 2)
    {
    }
    // Gives the inclusive columns l to r of row y, or false for a row without pixels. The outline
    // and fill code also asks for the rows above and below the box, so any y must get an answer.
    bool operator()(int64_t y, int64_t& l, int64_t& r) const
    {
        if (y < y1 || y >= y2 || x2 <= x1)
            return false;
        const double dy = double(y) + 0.5 - cy;
        // An odd height has one middle row and an even height two: rows 0 to 3 have cy = 2, so
        // rows 1 and 2 lie 0.5 away and take the full width.
        if (std::fabs(dy) <= 0.5 + kEps) {
            l = x1;
            r = x2 - 1;
            return true;
        }
        const double q = dy / B;
        const double hw = A * std::sqrt(std::max(0.0, 1 - q * q));
        int64_t a = 0, b = -1;
        Pixels(cx - hw, cx + hw, a, b);
        // Widens the span to the middle columns, which also repairs a row where no centre was
        // found. With cx = 2 these are columns 1 and 2, with cx = 2.5 column 2 alone.
        a = std::min(a, int64_t(std::ceil(cx - 1 - kEps)));
        b = std::max(b, int64_t(std::floor(cx + kEps)));
        l = std::max(a, x1);
        r = std::min(b, x2 - 1);
        return l <= r;
    }
};

// A box with corners rounded by quarter ellipses of rw by rh.
struct TRoundRectSpans {
    int64_t x1, y1, x2, y2;
    double rw, rh;
    bool operator()(int64_t y, int64_t& l, int64_t& r) const
    {
        if (y < y1 || y >= y2 || x2 <= x1)
            return false;
        l = x1;
        r = x2 - 1;
        // rw and rh are full diameters, hence the halving. Capping them at the box size keeps
        // opposite corners from overlapping.
        const double a = std::min(rw, double(x2 - x1)) / 2, b = std::min(rh, double(y2 - y1)) / 2;
        if (a <= 0 || b <= 0)
            return true;
        const double yc = double(y) + 0.5;
        // How far the row centre reaches into a rounded corner zone; it stays 0 for the rows
        // between the zones, which keep the full width.
        double dy = 0;
        if (yc < double(y1) + b)
            dy = double(y1) + b - yc;
        else if (yc > double(y2) - b)
            dy = yc - (double(y2) - b);
        if (dy <= 0)
            return true;
        const double q = std::min(1.0, dy / b);
        // With rw = rh = 8 and a box from 0 to 20, the top row has dy = 3.5 and q = 0.875, so the
        // inset is about 2.06 and columns 2 to 17 remain.
        const double inset = a - a * std::sqrt(std::max(0.0, 1 - q * q));
        int64_t pa = 0, pb = -1;
        // When the inset leaves no pixel centre, as in a very narrow box, the row keeps its full
        // width instead of vanishing.
        if (Pixels(double(x1) + inset, double(x2) - inset, pa, pb)) {
            l = std::max(l, pa);
            r = std::min(r, pb);
        }
        return l <= r;
    }
};

struct TBoxSpans {
    int64_t x1, y1, x2, y2;
    bool operator()(int64_t y, int64_t& l, int64_t& r) const
    {
        if (y < y1 || y >= y2 || x2 <= x1)
            return false;
        l = x1;
        r = x2 - 1;
        return true;
    }
};

// Puts a box's corners in order; false when it covers no pixel.
bool Box(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2)
{
    // Corners may come in any order. The right and bottom edges are exclusive, so equal
    // coordinates make an empty box.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return x2 > x1 && y2 > y1;
}

} // namespace

TCanvas::TCanvas(QImage& img, QPen& p, QBrush& b, QPoint& pos)
    : image(img), pen(p), brush(b), penPos(pos)
{
    // Must come before the pixel pointer is taken, since a conversion produces a new buffer.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        !image.isNull())
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!image.isNull()) {
        // bits() detaches the image from copies sharing its pixels, so drawing does not alter
        // them. The pointer holds as long as this buffer does; replacing the image's buffer while
        // the canvas is in use would leave it dangling.
        bits = reinterpret_cast<uint32_t*>(image.bits());
        // Counted in pixels, not bytes, because rows are addressed through a uint32_t pointer.
        stride = image.bytesPerLine() / 4;
        width = image.width();
        height = image.height();
    }
}

bool TCanvas::StyledPen() const
{
    // Patterns apply up to a width of 1, including width 0; wider pens are drawn unbroken.
    return pen.widthF() <= 1.0 && PatternOf(pen.style()) != nullptr;
}

bool TCanvas::PenOn(int64_t index) const
{
    const TPattern* p = PatternOf(pen.style());
    if (!p || pen.widthF() > 1.0)
        return pen.style() != Qt::NoPen;
    // Example for the dash-dot pen: index 16 passes the runs 9 and 6, leaving 1, which falls in
    // the third run and is drawn; index 10 falls in the second run, a gap. A negative remainder is
    // moved up into the period first.
    int64_t k = index % p->period;
    if (k < 0)
        k += p->period;
    for (int i = 0; i < p->count; ++i) {
        if (k < p->runs[i])
            return (i & 1) == 0;
        k -= p->runs[i];
    }
    return false;
}

void TCanvas::SetPixel(int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        bits[int64_t(y) * stride + x] = colour | 0xFF000000u;
}

int64_t TCanvas::Pixel(int x, int y) const
{
    // The answer has red in its high byte, as the image stores it, unlike ValueFromColor. A colour
    // fills 24 bits at most, so -1 cannot be mistaken for one.
    if (x >= 0 && y >= 0 && x < width && y < height)
        return int64_t(bits[int64_t(y) * stride + x] & 0xFFFFFFu);
    return -1;
}

void TCanvas::PlotSpan(int64_t y, int64_t x1, int64_t x2, QRgb colour)
{
    if (y < 0 || y >= height)
        return;
    // Clipping may leave x1 > x2; the loop then writes nothing.
    x1 = std::max<int64_t>(x1, 0);
    x2 = std::min<int64_t>(x2, width - 1);
    uint32_t* row = bits + y * stride;
    for (int64_t x = x1; x <= x2; ++x)
        row[x] = colour;
}

void TCanvas::BrushSpan(int64_t y, int64_t x1, int64_t x2)
{
    const Qt::BrushStyle s = brush.style();
    if (s == Qt::NoBrush || y < 0 || y >= height)
        return;
    const QRgb c = Opaque(brush.color());
    if (s == Qt::SolidPattern) {
        PlotSpan(y, x1, x2, c);
        return;
    }
    // Pixels between the hatch lines keep what was there before. Hatch gets image coordinates, so
    // clipping the span does not shift the pattern.
    x1 = std::max<int64_t>(x1, 0);
    x2 = std::min<int64_t>(x2, width - 1);
    uint32_t* row = bits + y * stride;
    for (int64_t x = x1; x <= x2; ++x)
        if (Hatch(s, x, y))
            row[x] = c;
}

void TCanvas::PenPoint(int64_t x, int64_t y, int64_t index)
{
    if (x >= 0 && y >= 0 && x < width && y < height && PenOn(index))
        bits[y * stride + x] = Opaque(pen.color());
}

// A horizontal or vertical run of the 1-pixel pen from `from` to `to`
// (inclusive, either direction), whose first pixel has pattern index index.
void TCanvas::PenSegment(bool horizontal, int64_t fixed, int64_t from, int64_t to, int64_t index)
{
    const int64_t limit = horizontal ? width : height;
    if (fixed < 0 || fixed >= (horizontal ? height : width))
        return;
    const int64_t step = to >= from ? 1 : -1;
    // The part inside the image, and the pattern index of its first pixel.
    int64_t a = from, b = to;
    if (step > 0) {
        a = std::max<int64_t>(a, 0);
        b = std::min<int64_t>(b, limit - 1);
    } else {
        a = std::min<int64_t>(a, limit - 1);
        b = std::max<int64_t>(b, 0);
    }
    // Clipping has put the ends in reverse order, so the run lies wholly outside. Without this
    // return the loop below, which stops on equality, would run past b.
    if ((b - a) * step < 0)
        return;
    // Counts the pixels that were clipped off, so the pattern keeps its phase: a run from -5
    // starts drawing at 0 with index + 5.
    int64_t i = index + (a - from) * step;
    for (int64_t v = a;; v += step, ++i) {
        if (horizontal)
            PenPoint(v, fixed, i);
        else
            PenPoint(fixed, v, i);
        if (v == b)
            break;
    }
}

void TCanvas::MoveTo(int x, int y)
{
    penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    // Whatever is drawn, the pen position still moves. The 0.5 offsets place a wide line on pixel
    // centres; it includes its end point, whereas the thin line leaves it out.
    if (bits && pen.style() != Qt::NoPen) {
        if (pen.widthF() > 1.0)
            WideLine(penPos.x() + 0.5, penPos.y() + 0.5, x + 0.5, y + 0.5);
        else
            ThinLine(penPos.x(), penPos.y(), x, y);
    }
    penPos = QPoint(x, y);
}

// Bresenham's line without its end pixel. The major axis runs t = 0 to
// n - 1; the minor coordinate is the nearest to the ideal line, halves
// rounded away from the start. Only the steps inside the image are walked.
void TCanvas::ThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    // Start and end coincide, and the end pixel is not drawn, so nothing is left.
    if (n == 0)
        return;
    const int64_t m = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t sMaj = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int64_t sMin = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const int64_t maj0 = xMajor ? x1 : y1, min0 = xMajor ? y1 : x1;
    const int64_t majLimit = xMajor ? width : height, minLimit = xMajor ? height : width;
    // Adding n before dividing by 2n rounds t * m / n to the nearest integer. For (0, 0) to (4,
    // 2), n = 4 and m = 2 give the minor offsets 0, 1, 1, 2 for t = 0 to 3.
    auto minorAt = [&](int64_t t) {
        return min0 + sMin * FloorDiv(__int128(2) * t * m + n, __int128(2) * n);
    };
    // Steps whose major coordinate lies inside the image.
    int64_t t0 = 0, t1 = n - 1;
    // Solves 0 <= maj0 + sMaj * t < majLimit for t, so a line starting far outside costs no steps
    // there.
    if (sMaj > 0) {
        t0 = std::max<int64_t>(t0, -maj0);
        t1 = std::min<int64_t>(t1, majLimit - 1 - maj0);
    } else {
        t0 = std::max<int64_t>(t0, maj0 - (majLimit - 1));
        t1 = std::min<int64_t>(t1, maj0);
    }
    if (t0 > t1)
        return;
    // The minor coordinate is monotonic in t: narrow to where it is inside.
    auto inside = [&](int64_t t) { const int64_t v = minorAt(t); return v >= 0 && v < minLimit; };
    auto before = [&](int64_t t) { // the minor coordinate has not reached the image yet
        const int64_t v = minorAt(t);
        return sMin > 0 ? v < 0 : v >= minLimit;
    };
    {
        // A binary search works because the minor coordinate moves in one direction; hi starts one
        // past the last step, meaning that the image is not reached.
        int64_t lo = t0, hi = t1 + 1; // first t not before
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (before(mid)) lo = mid + 1; else hi = mid;
        }
        t0 = lo;
    }
    // The first step that is not before the image may already lie beyond its far edge, hence the
    // second test.
    if (t0 > t1 || !inside(t0))
        return;
    {
        int64_t lo = t0, hi = t1; // last t inside
        while (lo < hi) {
            // Rounded up, since lo = mid would otherwise repeat forever once hi is lo + 1. Step lo
            // is inside throughout.
            const int64_t mid = lo + (hi - lo + 1) / 2;
            if (inside(mid)) lo = mid; else hi = mid - 1;
        }
        t1 = lo;
    }
    // Walk incrementally from t0.
    const __int128 num0 = __int128(2) * t0 * m + n;
    // Quotient and remainder are taken up at t0 as if the line had been walked from its start, so
    // clipping does not move its pixels. rem stays below 2n, and since m <= n one subtraction per
    // step is enough.
    int64_t q = FloorDiv(num0, __int128(2) * n);
    int64_t rem = int64_t(num0 - __int128(q) * 2 * n);
    const QRgb c = Opaque(pen.color());
    const bool styled = StyledPen();
    int64_t maj = maj0 + sMaj * t0;
    for (int64_t t = t0; t <= t1; ++t) {
        const int64_t mn = min0 + sMin * q;
        const int64_t px = xMajor ? maj : mn, py = xMajor ? mn : maj;
        // t counts from the true start of the line, so clipping does not shift the dashes either.
        if (!styled || PenOn(t))
            bits[py * stride + px] = c;
        maj += sMaj;
        rem += 2 * m;
        if (rem >= 2 * n) {
            rem -= 2 * n;
            ++q;
        }
    }
}

// A line of a pen wider than 1 pixel: every pixel whose centre lies within
// half the width of the segment (round ends).
void TCanvas::WideLine(double x1, double y1, double x2, double y2)
{
    const double r = pen.widthF() / 2;
    // One spare row on each side allows for rounding; CapsuleRow decides which rows the stroke
    // really touches.
    const int64_t top = std::max<int64_t>(0, int64_t(std::floor(std::min(y1, y2) - r - 1)));
    const int64_t bottom = std::min<int64_t>(height - 1, int64_t(std::ceil(std::max(y1, y2) + r + 1)));
    const QRgb c = Opaque(pen.color());
    for (int64_t y = top; y <= bottom; ++y) {
        double lo = 0, hi = 0;
        int64_t a = 0, b = 0;
        if (CapsuleRow(x1, y1, x2, y2, r, double(y) + 0.5, lo, hi) && Pixels(lo, hi, a, b))
            PlotSpan(y, a, b, c);
    }
}

// The interior of a shape given by row spans: each span without the
// pixels that belong to its outline.
template <class Spans>
void TCanvas::FillInterior(const Spans& spans, int64_t top, int64_t bottom)
{
    if (brush.style() == Qt::NoBrush)
        return;
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, height - 1);
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t l, r, lp, rp, ln, rn;
        // A row without a neighbour above or below is all outline and gets no brush.
        if (!spans(y, l, r) || !spans(y - 1, lp, rp) || !spans(y + 1, ln, rn))
            continue;
        // A pixel is interior when its left, right, upper and lower neighbours belong to the
        // shape. ThinOutline uses the same bounds for the complement, so the two must change
        // together. For a box of 4 by 3 pixels only columns 1 and 2 of the middle row are filled.
        BrushSpan(y, std::max({l + 1, lp, ln}), std::min({r - 1, rp, rn}));
    }
}

// The 1-pixel outline of a shape given by row spans: the pixels of the
// shape with a 4-neighbour outside it. For an arc only the pixels whose
// angle lies in the sweep from `from`. A styled pen walks the pixels in
// the order of their angle around (cx, cy).
template <class Spans>
void TCanvas::ThinOutline(const Spans& spans, int64_t top, int64_t bottom, double cx, double cy,
                          bool arc, double from, double sweep)
{
    if (pen.style() == Qt::NoPen)
        return;
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, height - 1);
    const bool styled = StyledPen();
    const QRgb c = Opaque(pen.color());
    struct P { double angle; int64_t x, y; };
    // Rows are scanned from top to bottom, which is not the order along the outline, so a styled
    // pen collects its pixels here and draws them after sorting.
    std::vector<P> ordered;
    auto plot = [&](int64_t y, int64_t a, int64_t b) {
        a = std::max<int64_t>(a, 0);
        b = std::min<int64_t>(b, width - 1);
        for (int64_t x = a; x <= b; ++x) {
            if (!arc && !styled) {
                bits[y * stride + x] = c;
                continue;
            }
            const double ang = ScreenAngle(double(x) + 0.5 - cx, double(y) + 0.5 - cy);
            if (arc && Sweep(from, ang) > sweep + kEps)
                continue;
            // An arc is ordered from its own start so that the pattern begins there; a closed
            // outline begins at angle 0, on the right.
            if (styled)
                ordered.push_back({arc ? Sweep(from, ang) : ang, x, y});
            else
                bits[y * stride + x] = c;
        }
    };
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t l, r;
        if (!spans(y, l, r))
            continue;
        int64_t lp = 0, rp = -1, ln = 0, rn = -1;
        const bool hasPrev = spans(y - 1, lp, rp), hasNext = spans(y + 1, ln, rn);
        int64_t il = l + 1, ir = r - 1; // the part of the row that is interior
        // An empty interval marks a row without interior, so the branch below plots it whole.
        if (!hasPrev || !hasNext) {
            il = 1;
            ir = 0;
        } else {
            il = std::max({il, lp, ln});
            ir = std::min({ir, rp, rn});
        }
        if (il > ir) {
            plot(y, l, r);
        } else {
            plot(y, l, il - 1);
            plot(y, ir + 1, r);
        }
    }
    if (styled) {
        std::sort(ordered.begin(), ordered.end(), [](const P& a, const P& b) { return a.angle < b.angle; });
        // The place in the sorted list serves as the pattern index, one step per pixel.
        for (size_t i = 0; i < ordered.size(); ++i)
            if (PenOn(int64_t(i)))
                bits[ordered[i].y * stride + ordered[i].x] = c;
    }
}

// The outline of an ellipse of centre (cx, cy) and semi-axes ra, rb drawn
// with a pen wider than 1: the pixels whose centres lie within half the
// width of it; an arc keeps the sweep and gets round ends.
void TCanvas::Ring(double cx, double cy, double ra, double rb, bool arc, double from, double sweep)
{
    const double h = pen.widthF() / 2;
    // The stroke lies between an outer and an inner ellipse. When the pen is thicker than the
    // shape allows, an inner semi-axis is zero or negative, halfWidth answers -1 and the row has
    // no hole.
    const double oa = ra + h, ob = rb + h, ia = ra - h, ib = rb - h;
    const QRgb c = Opaque(pen.color());
    const int64_t y0 = std::max<int64_t>(0, int64_t(std::floor(cy - ob - 1)));
    const int64_t y1 = std::min<int64_t>(height - 1, int64_t(std::ceil(cy + ob + 1)));
    auto halfWidth = [](double a, double b, double dy) {
        if (a <= 0 || b <= 0 || std::fabs(dy) > b)
            return -1.0;
        const double q = dy / b;
        return a * std::sqrt(std::max(0.0, 1 - q * q));
    };
    for (int64_t y = y0; y <= y1; ++y) {
        const double dy = double(y) + 0.5 - cy;
        const double ho = halfWidth(oa, ob, dy);
        int64_t a, b;
        if (ho < 0 || !Pixels(cx - ho, cx + ho, a, b))
            continue;
        const double hi = halfWidth(ia, ib, dy);
        // Stands for no hole, and remains so when Pixels refuses an inverted interval. The hole is
        // shrunk slightly below so that centres exactly on its edge belong to the stroke.
        int64_t ia2 = 1, ib2 = 0;
        if (hi >= 0)
            Pixels(cx - hi + 2 * kEps, cx + hi - 2 * kEps, ia2, ib2);
        auto plot = [&](int64_t p, int64_t q) {
            p = std::max<int64_t>(p, 0);
            q = std::min<int64_t>(q, width - 1);
            for (int64_t x = p; x <= q; ++x) {
                if (arc && Sweep(from, ScreenAngle(double(x) + 0.5 - cx, dy)) > sweep + kEps)
                    continue;
                bits[y * stride + x] = c;
            }
        };
        if (ia2 > ib2) {
            plot(a, b);
        } else {
            plot(a, ia2 - 1);
            plot(ib2 + 1, b);
        }
    }
    if (arc && ra > 0 && rb > 0) {
        for (double ang : {from, from + sweep}) {
            // The point of the ellipse on the ray of that angle.
            const double ux = std::cos(ang), uy = -std::sin(ang);
            // Scales the ray until it meets the ellipse: with ra = 10, rb = 5 and an angle of pi /
            // 2, k is 5 and the point lies 5 above the centre. The line of no length drawn there
            // is a disc as wide as the pen.
            const double k = 1 / std::sqrt((ux * ux) / (ra * ra) + (uy * uy) / (rb * rb));
            const double px = cx + k * ux, py = cy + k * uy;
            WideLine(px, py, px, py);
        }
    }
}

void TCanvas::Rectangle(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2)
{
    if (!bits)
        return;
    int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
    if (!Box(x1, y1, x2, y2))
        return;
    // The fill comes first, since a wide pen reaches inwards and has to cover it.
    FillInterior(TBoxSpans{x1, y1, x2, y2}, y1, y2 - 1);
    if (pen.style() == Qt::NoPen)
        return;
    const int64_t r = x2 - 1, b = y2 - 1;
    if (pen.widthF() > 1.0) {
        const double l = double(x1) + 0.5, t = double(y1) + 0.5, rr = double(r) + 0.5, bb = double(b) + 0.5;
        WideLine(l, t, rr, t);
        WideLine(rr, t, rr, bb);
        WideLine(rr, bb, l, bb);
        WideLine(l, bb, l, t);
        return;
    }
    // Clockwise from the top left corner, the pattern running on.
    const int64_t w = r - x1, h = b - y1;
    // For corners (0, 0) and (5, 4), w = 4 and h = 3: the top takes indexes 0 to 4, the right side
    // 5 to 7, the bottom 8 to 11 and the left side 12 and 13, each corner once.
    PenSegment(true, y1, x1, r, 0);
    // PenSegment accepts either direction, so an empty side would be drawn backwards instead of
    // skipped; these tests on h and w prevent that for boxes one or two pixels thick.
    if (h > 0) {
        PenSegment(false, r, y1 + 1, b, w + 1);
        if (w > 0) {
            PenSegment(true, b, r - 1, x1, w + 1 + h);
            if (h > 1)
                PenSegment(false, x1, b - 1, y1 + 1, 2 * w + 1 + h);
        }
    }
}

void TCanvas::FillRect(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2)
{
    if (!bits)
        return;
    int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
    // The result can be ignored: an empty box gives empty loops or spans. The brush covers the
    // whole box here, with no outline set aside.
    Box(x1, y1, x2, y2);
    const int64_t top = std::max<int64_t>(y1, 0), bottom = std::min<int64_t>(y2 - 1, height - 1);
    for (int64_t y = top; y <= bottom; ++y)
        BrushSpan(y, x1, x2 - 1);
}

void TCanvas::Ellipse(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2)
{
    if (!bits)
        return;
    int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
    if (!Box(x1, y1, x2, y2))
        return;
    const TEllipseSpans spans(x1, y1, x2, y2);
    FillInterior(spans, y1, y2 - 1);
    // The half pixel taken off puts the middle of the stroke on the centres of the edge pixels: a
    // box from 0 to 10 gives a stroke centred on 0.5 and 9.5.
    if (pen.widthF() > 1.0 && pen.style() != Qt::NoPen)
        Ring(spans.cx, spans.cy, spans.A - 0.5, spans.B - 0.5, false, 0, 0);
    else
        ThinOutline(spans, y1, y2 - 1, spans.cx, spans.cy, false, 0, 0);
}

void TCanvas::RoundRect(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2, int rw, int rh)
{
    if (!bits)
        return;
    int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
    if (!Box(x1, y1, x2, y2))
        return;
    const TRoundRectSpans spans{x1, y1, x2, y2, double(std::abs(rw)), double(std::abs(rh))};
    FillInterior(spans, y1, y2 - 1);
    ThinOutline(spans, y1, y2 - 1, (double(x1) + double(x2)) / 2, (double(y1) + double(y2)) / 2, false, 0, 0);
}

void TCanvas::Arc(int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2, int64_t xs, int64_t ys, int64_t xe, int64_t ye)
{
    if (!bits || pen.style() == Qt::NoPen)
        return;
    int64_t x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
    if (!Box(x1, y1, x2, y2))
        return;
    const TEllipseSpans spans(x1, y1, x2, y2);
    // The start and end points matter only by their direction from the centre; they need not lie
    // on the ellipse. The arc runs counterclockwise between them.
    const double from = ScreenAngle(double(xs) - spans.cx, double(ys) - spans.cy);
    const double to = ScreenAngle(double(xe) - spans.cx, double(ye) - spans.cy);
    double sweep = Sweep(from, to);
    // Both points in the same direction mean the whole ellipse, not an empty arc.
    if (sweep < kEps)
        sweep = 2 * kPi;
    if (pen.widthF() > 1.0)
        Ring(spans.cx, spans.cy, spans.A - 0.5, spans.B - 0.5, true, from, sweep);
    else
        ThinOutline(spans, y1, y2 - 1, spans.cx, spans.cy, true, from, sweep);
}

void TCanvas::Polygon(const QPoint* points, int count)
{
    if (!bits || count < 2)
        return;
    // The interior: pixel centres inside by the even-odd rule.
    if (brush.style() != Qt::NoBrush && count >= 3) {
        int64_t top = points[0].y(), bottom = points[0].y();
        for (int i = 1; i < count; ++i) {
            top = std::min<int64_t>(top, points[i].y());
            bottom = std::max<int64_t>(bottom, points[i].y());
        }
        top = std::max<int64_t>(top, 0);
        bottom = std::min<int64_t>(bottom, height - 1);
        std::vector<double> xs;
        for (int64_t y = top; y <= bottom; ++y) {
            const double yc = double(y) + 0.5;
            xs.clear();
            for (int i = 0; i < count; ++i) {
                const QPoint& a = points[i];
                const QPoint& b = points[(i + 1) % count];
                const double ay = a.y() + 0.5, by = b.y() + 0.5;
                // An edge counts when exactly one end is at or above the row centre. A vertex
                // shared by two edges is thus not counted twice in passing, and horizontal edges
                // drop out, which keeps the divisor below from being zero.
                if ((ay <= yc) == (by <= yc))
                    continue;
                xs.push_back(a.x() + 0.5 + (yc - ay) * (double(b.x()) - a.x()) / (by - ay));
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit. For (0, 0), (4, 0), (0, 4), row 1
            // crosses at 0.5 and 3.5, which fills columns 0 to 3.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                int64_t p, q;
                if (Pixels(xs[i], xs[i + 1], p, q))
                    BrushSpan(y, p, q);
            }
        }
    }
    const QPoint saved = penPos;
    // Starting at the last vertex closes the outline; the end pixel a thin edge leaves out is the
    // first of the next edge. The caller's pen position is put back afterwards.
    MoveTo(points[count - 1].x(), points[count - 1].y());
    for (int i = 0; i < count; ++i)
        LineTo(points[i].x(), points[i].y());
    penPos = saved;
}

void TCanvas::FloodFill(int x, int y, uint32_t colour, TFlood mode)
{
    if (!bits || x < 0 || y < 0 || x >= width || y >= height)
        return;
    colour &= 0xFFFFFFu;
    auto match = [&](uint32_t p) {
        // Surface spreads over pixels of the given colour; the other mode spreads until it meets
        // that colour. The high byte is left out of the comparison.
        const bool same = (p & 0xFFFFFFu) == colour;
        return mode == TFlood::Surface ? same : !same;
    };
    if (!match(bits[int64_t(y) * stride + x]))
        return;
    // The area first (so that painting cannot feed the search), then the paint.
    std::vector<uint8_t> area(size_t(width * height), 0);
    auto inArea = [&](int64_t px, int64_t py) { return area[size_t(py * width + px)] != 0; };
    auto free = [&](int64_t px, int64_t py) { return !inArea(px, py) && match(bits[py * stride + px]); };
    std::vector<std::pair<int64_t, int64_t>> stack{{x, y}};
    int64_t top = y, bottom = y;
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A seed may have been covered by another run since it was pushed.
        if (!free(sx, sy))
            continue;
        int64_t l = sx, r = sx;
        while (l > 0 && free(l - 1, sy))
            --l;
        while (r < width - 1 && free(r + 1, sy))
            ++r;
        std::fill(area.begin() + sy * width + l, area.begin() + sy * width + r + 1, uint8_t(1));
        top = std::min(top, sy);
        bottom = std::max(bottom, sy);
        for (int64_t ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            // One seed per run of free pixels is enough, because popping it extends it both ways:
            // free, free, taken, free pushes the first and the last.
            bool run = false;
            for (int64_t px = l; px <= r; ++px) {
                const bool f = free(px, ny);
                if (f && !run)
                    stack.emplace_back(px, ny);
                run = f;
            }
        }
    }
    // Painting whole runs through BrushSpan lets hatched brushes work too; their untouched gaps
    // cannot affect the finished search.
    for (int64_t py = top; py <= bottom; ++py) {
        const uint8_t* row = area.data() + py * width;
        for (int64_t px = 0; px < width;) {
            if (!row[px]) {
                ++px;
                continue;
            }
            int64_t e = px;
            while (e + 1 < width && row[e + 1])
                ++e;
            BrushSpan(py, px, e);
            px = e + 1;
        }
    }
}

void Blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy, TRasterOp op)
{
    if (dst.isNull() || src.isNull() || w <= 0 || h <= 0)
        return;
    if (dst.format() != QImage::Format_RGB32 && dst.format() != QImage::Format_ARGB32)
        dst = dst.convertToFormat(QImage::Format_RGB32);
    const bool direct = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32;
    // Clip to both images, in 64 bits so that no coordinate overflows.
    int64_t x0 = dx, y0 = dy, sx0 = sx, sy0 = sy, ww = w, hh = h;
    // Moving one start into its image moves the other by as much: dx = -3 with sx = 0 and w = 10
    // becomes 0, 3 and 7. The length is cut last, and may end up zero or negative.
    auto clip = [&](int64_t& a, int64_t& b, int64_t& len, int64_t limitA, int64_t limitB) {
        if (a < 0) { b -= a; len += a; a = 0; }
        if (b < 0) { a -= b; len += b; b = 0; }
        len = std::min({len, limitA - a, limitB - b});
    };
    clip(x0, sx0, ww, dst.width(), src.width());
    clip(y0, sy0, hh, dst.height(), src.height());
    if (ww <= 0 || hh <= 0)
        return;
    // Converts just the clipped part, whose origin is then (0, 0); hence the reset of sx0 and sy0
    // below.
    const QImage part = direct ? QImage() :
        src.copy(int(sx0), int(sy0), int(ww), int(hh)).convertToFormat(QImage::Format_RGB32);
    const QImage& from = direct ? src : part;
    if (!direct)
        sx0 = sy0 = 0;
    for (int64_t j = 0; j < hh; ++j) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(from.constScanLine(int(sy0 + j))) + sx0;
        uint32_t* d = reinterpret_cast<uint32_t*>(dst.scanLine(int(y0 + j))) + x0;
        // The operations work bit by bit on the stored pixels, without blending; the high byte is
        // then set, so source transparency has no effect.
        switch (op) {
        case TRasterOp::Copy:
            for (int64_t i = 0; i < ww; ++i) d[i] = s[i] | 0xFF000000u;
            break;
        case TRasterOp::And:
            for (int64_t i = 0; i < ww; ++i) d[i] = (d[i] & s[i]) | 0xFF000000u;
            break;
        case TRasterOp::Or:
            for (int64_t i = 0; i < ww; ++i) d[i] = (d[i] | s[i]) | 0xFF000000u;
            break;
        }
    }
}

} // namespace plat
