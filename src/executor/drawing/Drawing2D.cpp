// The 2D drawing commands: target, shapes, flood, pen and fill settings,
// copies to and from IMAGE objects, and clearing.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/drawing/Surface2D.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// The kind number an object's table entry must carry to be accepted as an IMAGE by Arg_Image.
constexpr int32_t kImage = 41;


// Three colour components 0 to 255 (error 75), each tested right after its
// evaluation; the colour value's QColor.
bool Arg_Couleur(const QString& r, const QString& g, const QString& b, QColor& c)
{
    // The chain stops at the first component that fails, so with 300 as the green value the blue
    // text is not evaluated. c is written only once all three have passed, so a failure leaves the
    // caller's colour as it was.
    int32_t rr = 0, gg = 0, bb = 0;
    if (!Arg_Borne(r, 0, 255, 75, rr) || !Arg_Borne(g, 0, 255, 75, gg) || !Arg_Borne(b, 0, 255, 75, bb))
        return false;
    c = QColor(rr, gg, bb);
    return true;
}

// Whole-number arguments (error 29), evaluated in their order.
template <size_t N>
bool Args_Entiers(const QString* const (&textes)[N], int32_t (&v)[N])
{
    // The first failure ends the loop with its error raised; elements of v before it are already
    // set, so callers return without using v.
    for (size_t i = 0; i < N; ++i)
        if (!Arg_Entier(*textes[i], ERR_ARITHMETIQUE, v[i]))
            return false;
    return true;
}

// A 64-bit whole number of the nearest (halves to even).
int64_t Arrondi64(long double v)
{
    constexpr long double kLimite = 4e18L;
    // Written as a negation so that a NaN, for which every comparison is false, also ends here.
    // Converting a NaN or a value beyond the 64-bit range to int64_t would be undefined behaviour;
    // 4e18 lies well inside that range.
    if (!(v > -kLimite))
        return -int64_t(4e18);
    if (!(v < kLimite))
        return int64_t(4e18);
    // nearbyintl follows the current rounding mode, by default to nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return int64_t(std::nearbyintl(v));
}

// An IMAGE object: evaluated (29), 0 to NB_TWN (47), existing (51), of kind
// IMAGE (50).
TBitmapObjet* Arg_Image(const QString& texte)
{
    long double v = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, v))
        return nullptr;
    // The range is tested on the number as evaluated, before it becomes an index, so -0.2 is
    // already refused.
    if (v < 0 || v > Form1->NB_TWN) {
        Erreur_Execution(ERR_OBJET_HORS_LIMITES);
        return nullptr;
    }
    int32_t n = 0;
    if (!Objet_Enregistre(v, n))
        return nullptr;
    // Both the kind number and the class must match. A failed dynamic_cast gives null, so either
    // mismatch ends in the same error below. The pointer is borrowed from the object table, and
    // callers must not delete it.
    auto* b = Table_Obj_Windows[size_t(n)].Win_Typ == kImage
                  ? dynamic_cast<TBitmapObjet*>(Table_Obj_Windows[size_t(n)].Win_Int)
                  : nullptr;
    if (!b)
        Erreur_Execution(ERR_SORTE_OBJET);
    return b;
}

// Runs draw on the 2D target's canvas and shows the result.
template <class F> void Dessine(F draw)
{
    // The surface lives for this call only. When there is no surface, Surface_2D has already
    // raised the error and draw is not run.
    TSurface2D s;
    if (!Surface_2D(s))
        return;
    plat::TCanvas k = s.Canvas();
    draw(k);
    // Must follow draw: on a glyph the drawing went to a copy held in s, which would be lost with
    // s if it were not set back here.
    Surface_Changee(s);
}

void Cmd_2D_TARGET_IS()
{
    TForm1& f = *Form1;
    int32_t n = 0;
    if (!Arg_Objet_Win(f.Param1, n))
        return;
    // Target 0 is the main form and is accepted without consulting the table. Other objects are
    // checked by kind here, and looked up again by Surface_2D at each drawing command.
    if (n != 0 && !Sorte_Cible_2D(Table_Obj_Windows[size_t(n)].Win_Typ)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    f.Target_Obj_2D = n;
}

void Cmd_2D_POINT()
{
    int32_t v[2];
    if (!Args_Entiers({&Form1->Param1.Texte(), &Form1->Param2.Texte()}, v))
        return;
    // The point takes the colour of the target's pen; the pen's width plays no part.
    Dessine([&](plat::TCanvas& k) { k.SetPixel(v[0], v[1], k.Pen().color().rgb()); });
}

void Cmd_2D_LINE()
{
    TForm1& f = *Form1;
    int32_t v[4];
    if (!Args_Entiers({&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte()}, v))
        return;
    // The lambda captures v by reference, which holds because Dessine runs it before returning.
    Dessine([&](plat::TCanvas& k) {
        k.MoveTo(v[0], v[1]);
        k.LineTo(v[2], v[3]);
    });
}

void Cmd_2D_POLY_FROM()
{
    int32_t v[2];
    if (!Args_Entiers({&Form1->Param1.Texte(), &Form1->Param2.Texte()}, v))
        return;
    // Draws nothing: it sets the pen position, which belongs to the target and not to the canvas,
    // so a later 2D_POLY_TO on the same target can start from it.
    Dessine([&](plat::TCanvas& k) { k.MoveTo(v[0], v[1]); });
}

void Cmd_2D_POLY_TO()
{
    int32_t v[2];
    if (!Args_Entiers({&Form1->Param1.Texte(), &Form1->Param2.Texte()}, v))
        return;
    Dessine([&](plat::TCanvas& k) { k.LineTo(v[0], v[1]); });
}

void Cmd_2D_CIRCLE()
{
    TForm1& f = *Form1;
    int32_t v[3];
    if (!Args_Entiers({&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte()}, v))
        return;
    // Widened to 64 bits before the sums, since a centre and a radius of 2000000000 each add up to
    // 4000000000, beyond int32_t. A centre (50, 40) with radius 10 gives the box (40, 30) to (60,
    // 50).
    const int64_t x = v[0], y = v[1], r = v[2];
    Dessine([&](plat::TCanvas& k) { k.Ellipse(x - r, y - r, x + r, y + r); });
}

// A shape in the box of four coordinates.
template <void (plat::TCanvas::*Forme)(int64_t, int64_t, int64_t, int64_t)>
void Cmd_Boite()
{
    TForm1& f = *Form1;
    int32_t v[4];
    if (!Args_Entiers({&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte()}, v))
        return;
    // Forme is fixed at compile time by the row in kRows, so ellipse and rectangle share the
    // argument handling. The corners are passed on in the order given.
    Dessine([&](plat::TCanvas& k) { (k.*Forme)(v[0], v[1], v[2], v[3]); });
}

void Cmd_2D_ARC()
{
    TForm1& f = *Form1;
    // Unlike the other shapes, the arc keeps its arguments as real numbers; only the computed box
    // and end points are rounded, so a fractional centre or radius is not lost early.
    const QString* textes[] = {&f.Param1.Texte(), &f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte(), &f.Param5.Texte()};
    long double v[5];
    for (int i = 0; i < 5; ++i)
        if (!Arg_Nombre(*textes[i], ERR_ARITHMETIQUE, v[i]))
            return;
    const long double x = v[0], y = v[1], r = v[2];
    long double a1 = v[3], a2 = v[4];
    // cos and sin take radians. The divisor is 180 / pi, so 90 degrees becomes about 1.5708.
    if (!f.Radians) {
        a1 /= 57.29577951308232L;
        a2 /= 57.29577951308232L;
    }
    // From the point of angle 2 counterclockwise to that of angle 1: the
    // arc runs clockwise from angle 1 to angle 2.
    const int64_t x1 = Arrondi64(x - r), y1 = Arrondi64(y - r), x2 = Arrondi64(x + r), y2 = Arrondi64(y + r);
    // The sine is subtracted because rows grow downwards: with centre (100, 100), radius 50 and
    // angle 2 at 90 degrees, the start is (100, 50), above the centre.
    const int64_t xs = Arrondi64(x + r * std::cos(a2)), ys = Arrondi64(y - r * std::sin(a2));
    const int64_t xe = Arrondi64(x + r * std::cos(a1)), ye = Arrondi64(y - r * std::sin(a1));
    Dessine([&](plat::TCanvas& k) { k.Arc(x1, y1, x2, y2, xs, ys, xe, ye); });
}

void Cmd_2D_FLOOD()
{
    TForm1& f = *Form1;
    int32_t v[2];
    QColor c;
    if (!Args_Entiers({&f.Param1.Texte(), &f.Param2.Texte()}, v) || !Arg_Couleur(f.Param3, f.Param4, f.Param5, c))
        return;
    TSurface2D s;
    if (!Surface_2D(s))
        return;
    plat::TCanvas k = s.Canvas();
    // Read before filling, because the flood spreads over the colour found at the seed point. A
    // negative result carries no colour, and the fill is then skipped.
    const int64_t graine = k.Pixel(v[0], v[1]);
    // Set even when the fill is skipped, and not put back afterwards.
    k.Brush().setColor(c);
    if (graine >= 0)
        k.FloodFill(v[0], v[1], uint32_t(graine), plat::TCanvas::TFlood::Surface);
    Surface_Changee(s);
    plat::ProcessPendingMessages();
}

// The pen colour (pen true) or the fill colour.
template <bool Crayon>
void Cmd_Couleur()
{
    TForm1& f = *Form1;
    QColor c;
    if (!Arg_Couleur(f.Param1, f.Param2, f.Param3, c))
        return;
    TSurface2D s;
    if (!Surface_2D(s))
        return;
    // Only the target's own pen or brush changes and no pixel does, so nothing needs showing. For
    // a glyph, s.pen points at state kept beside the button, so the setting outlives s.
    if (Crayon)
        s.pen->setColor(c);
    else
        s.brush->setColor(c);
}

void Cmd_2D_PEN_WIDTH()
{
    int32_t w = 0;
    if (!Arg_Borne(Form1->Param1, 1, 20, 74, w))
        return;
    TSurface2D s;
    if (Surface_2D(s))
        s.pen->setWidth(w);
}

// The pen and fill style commands, one row each.
struct TStyle {
    // The keyword number, matched against Form1->Code_Mot_Cle.
    int32_t code;
    bool pen;
    int style; // Qt::PenStyle or Qt::BrushStyle
};
// Each code here also has a Cmd_Style row in kRows, and a new style needs both: without a row
// here, Cmd_Style ends without doing anything.
constexpr TStyle kStyles[] = {
    {12028, true, Qt::SolidLine},        {11034, true, Qt::DashLine},
    {10027, true, Qt::DotLine},          {15017, true, Qt::DashDotLine},
    {19005, true, Qt::DashDotDotLine},   {10032, false, Qt::SolidPattern},
    {11040, false, Qt::NoBrush},         {18005, false, Qt::HorPattern},
    {16017, false, Qt::VerPattern},      {21007, false, Qt::FDiagPattern},
    {19004, false, Qt::BDiagPattern},    {13025, false, Qt::CrossPattern},
    {22003, false, Qt::DiagCrossPattern},
};

void Cmd_Style()
{
    // One handler serves all the style commands, so the running keyword's code tells them apart:
    // 11034 finds the second row and gives the pen Qt::DashLine.
    for (const TStyle& st : kStyles) {
        if (st.code != Form1->Code_Mot_Cle)
            continue;
        TSurface2D s;
        if (!Surface_2D(s))
            return;
        if (st.pen)
            s.pen->setStyle(Qt::PenStyle(st.style));
        else
            s.brush->setStyle(Qt::BrushStyle(st.style));
        return;
    }
}

void Cmd_2D_IMAGE_COPY()
{
    TForm1& f = *Form1;
    // The image is resolved before the coordinates, so a wrong image raises its error and the
    // coordinate texts are not evaluated.
    TBitmapObjet* b = Arg_Image(f.Param1);
    int32_t v[4];
    if (!b || !Args_Entiers({&f.Param2.Texte(), &f.Param3.Texte(), &f.Param4.Texte(), &f.Param5.Texte()}, v))
        return;
    TSurface2D s;
    if (!Surface_2D(s))
        return;
    // Corners in either order; what lies outside the canvas copies as white.
    const int64_t x1 = std::min(v[0], v[2]), x2 = std::max(v[0], v[2]);
    const int64_t y1 = std::min(v[1], v[3]), y2 = std::max(v[1], v[3]);
    // The right column and bottom row are left out: corners 10 and 30 copy columns 10 to 29, a
    // width of 20. In 64 bits, corners far apart on either side of zero cannot overflow the
    // difference.
    const int64_t w = x2 - x1, h = y2 - y1;
    QImage copie;
    if (w > 0 && h > 0) {
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF)
            throw std::bad_alloc();
        copie = QImage(int(w), int(h), QImage::Format_RGB32);
        if (copie.isNull())
            throw std::bad_alloc();
        // A new QImage has uninitialised pixels, so the white must be laid down before the copy.
        copie.fill(0xFFFFFFFFu);
        plat::Blit(copie, 0, 0, int(w), int(h), *s.image, int(x1), int(y1), plat::TRasterOp::Copy);
        copie = copie.convertToFormat(QImage::Format_RGB888);
    } else {
        copie = QImage(0, 0, QImage::Format_RGB888);
    }
    // The object's picture is replaced only once the copy is complete; a bad_alloc above leaves
    // the old one in place. A zero width or height stores an empty picture.
    b->Bitmap = std::move(copie);
    plat::ProcessPendingMessages();
}

void Cmd_2D_IMAGE_PASTE()
{
    TForm1& f = *Form1;
    TBitmapObjet* b = Arg_Image(f.Param1);
    int32_t v[2];
    if (!b || !Args_Entiers({&f.Param2.Texte(), &f.Param3.Texte()}, v))
        return;
    TSurface2D s;
    if (!Surface_2D(s))
        return;
    // A reference, not a copy. The whole picture is pasted with its top-left corner at the given
    // point.
    const QImage& src = b->Bitmap;
    plat::Blit(*s.image, v[0], v[1], src.width(), src.height(), src, 0, 0, plat::TRasterOp::Copy);
    Surface_Changee(s);
    plat::ProcessPendingMessages();
}

void Cmd_CLS()
{
    TForm1& f = *Form1;
    // Reset before the target is looked up, so the text position returns to the origin even when
    // Surface_2D then fails.
    f.Text_X = 0;
    f.Text_Y = 0;
    TSurface2D s;
    if (!Surface_2D(s))
        return;
    // A form's drawing lives in its backing image: clearing fills it with
    // the form's colour. A picture or a glyph is painted over in white.
    if (s.kind == 0) {
        s.image->fill(f.Window->Color());
    } else if (auto* forme = dynamic_cast<TFormWindow*>(s.object)) {
        s.image->fill(forme->Color());
    } else {
        plat::TCanvas k = s.Canvas();
        // The size is that of the object itself, as recorded when the surface was resolved.
        Peint_Colonnes(k, s.size.width(), s.size.height(), QColor(255, 255, 255));
    }
    Surface_Changee(s);
}

// Keyword codes and their handlers. Several codes may share one handler, as both clearing commands
// do; the pen and fill variants are separate instances of one template.
const HandlerRow kRows[] = {
    {12003, Cmd_2D_TARGET_IS},
    {8009, Cmd_2D_POINT},
    {7014, Cmd_2D_LINE},
    {12001, Cmd_2D_POLY_FROM},
    {10001, Cmd_2D_POLY_TO},
    {9006, Cmd_2D_CIRCLE},
    {10037, Cmd_Boite<&plat::TCanvas::Ellipse>},
    {12004, Cmd_Boite<&plat::TCanvas::Rectangle>},
    {6026, Cmd_2D_ARC},
    {8028, Cmd_2D_FLOOD},
    {12008, Cmd_Couleur<true>},
    {12005, Cmd_2D_PEN_WIDTH},
    {12028, Cmd_Style},
    {11034, Cmd_Style},
    {10027, Cmd_Style},
    {15017, Cmd_Style},
    {19005, Cmd_Style},
    {13001, Cmd_Couleur<false>},
    {10032, Cmd_Style},
    {11040, Cmd_Style},
    {18005, Cmd_Style},
    {16017, Cmd_Style},
    {21007, Cmd_Style},
    {19004, Cmd_Style},
    {13025, Cmd_Style},
    {22003, Cmd_Style},
    {13022, Cmd_2D_IMAGE_COPY},
    {14030, Cmd_2D_IMAGE_PASTE},
    {3009, Cmd_CLS},
    {8004, Cmd_CLS},
};

} // namespace

TV_REGISTER_HANDLERS(Drawing2D, kRows)
