// BRIGHTNESS, CONTRAST and GAMMA of a PICTURE, SPRITE_BRIGHTNESS,
// SPRITE_CONTRAST and SPRITE_GAMMA of a sprite's colour image.
#include "executor/drawing/Adjustments.h"

#include "controls/TSprite.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/drawing/Surface2D.h"
#include "executor/sprites/Scene2D.h"

#include <array>
#include <cmath>

namespace {

constexpr int32_t kPicture = 9;

// T[i] = 255 (i / 255)^0.5, to the nearest (halves to even).
std::array<int32_t, 256> Table_Gamma()
{
    // The curve lifts dark values most and keeps both ends: 0 stays 0, 64 becomes 128 and 255
    // stays 255.
    std::array<int32_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = int32_t(std::nearbyint(255.0 * std::pow(i / 255.0, 0.5)));
    return t;
}

// Clamps before narrowing, since a plain conversion would wrap: 300 gives 255 here, not 44.
inline uint8_t Borne(int32_t c) { return uint8_t(c < 0 ? 0 : c > 255 ? 255 : c); }

// A strength -128 to 127 before rounding (a NaN fails): error 141.
bool Arg_Force(const QString& texte, int32_t& v)
{
    long double x = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, x))
        return false;
    // The limits apply to the unrounded number, so 127.3 is refused although it would round to
    // 127.
    if (!(x >= -128 && x <= 127)) {
        Erreur_Execution(141);
        return false;
    }
    v = Arrondi(x);
    return true;
}

// The codes must agree with kRows, where each adjustment has one code for pictures and one for
// sprites. The two brightness codes, 10020 and 17018, reach the default, as would a newly added
// code without a case.
TReglage Reglage_Du_Code(int32_t code)
{
    switch (code) {
    case 8023: case 15029: return TReglage::Contraste;
    case 5019: case 12039: return TReglage::Gamma;
    default: return TReglage::Luminosite;
    }
}

void Cmd_Picture()
{
    TForm1& f = *Form1;
    long double objet = 0;
    int32_t v = 0, n = 0;
    // The order decides which error comes first: a strength out of range ends the command before
    // Objet_Enregistre looks the object up.
    if (!Arg_Objet_Dans_Limites(f.Param1, objet) || !Arg_Force(f.Param2, v) || !Objet_Enregistre(objet, n))
        return;
    TSurface2D s;
    if (Table_Obj_Windows[size_t(n)].Win_Typ != kPicture || !Surface_De_Objet(n, s)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // The part of the picture within the object's own size.
    const int w = std::min(s.size.width(), s.image->width()), h = std::min(s.size.height(), s.image->height());
    if (w <= 0 || h <= 0)
        return;
    // Ajuste_Image needs three bytes per pixel, so it works on a converted copy. The Blit below
    // brings the result back into the surface's own image.
    QImage copie = s.image->copy(0, 0, w, h).convertToFormat(QImage::Format_RGB888);
    Ajuste_Image(copie, Reglage_Du_Code(f.Code_Mot_Cle), v);
    plat::Blit(*s.image, 0, 0, w, h, copie, 0, 0, plat::TRasterOp::Copy);
    Surface_Changee(s);
}

void Cmd_Sprite()
{
    TForm1& f = *Form1;
    long double numero = 0;
    int32_t v = 0, s = 0;
    if (!Arg_Sprite_Dans_Limites(f.Param1, numero) || !Arg_Force(f.Param2, v) || !Sprite_Enregistre(numero, s))
        return;
    TSprite* sprite = Sprite_De(s);
    // A sprite without a colour image ends the command with no error and no redraw.
    if (!sprite || sprite->OrImage().isNull())
        return;
    // The mask stays as it was.
    QImage copie = sprite->OrImage().convertToFormat(QImage::Format_RGB888);
    Ajuste_Image(copie, Reglage_Du_Code(f.Code_Mot_Cle), v);
    plat::Blit(sprite->OrImageRef(), 0, 0, copie.width(), copie.height(), copie, 0, 0, plat::TRasterOp::Copy);
    Redessine_Scene_Du_Sprite(s);
}

const HandlerRow kRows[] = {
    {10020, Cmd_Picture}, {8023, Cmd_Picture},  {5019, Cmd_Picture},
    {17018, Cmd_Sprite},  {15029, Cmd_Sprite}, {12039, Cmd_Sprite},
};

} // namespace

namespace {

// The per-pixel loop of one adjustment, over the rows of the 24-bit copy.
template <TReglage R>
void Ajuste(QImage& image, int32_t k, const std::array<int32_t, 256>& gamma)
{
    // The image must be in a format of three bytes per pixel. Each row is fetched by scanLine
    // because rows may end in padding, which fin leaves out.
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* p = image.scanLine(y);
        uint8_t* const fin = p + 3 * image.width();
        for (; p != fin; p += 3) {
            const int32_t r = p[0], g = p[1], b = p[2];
            // Pure black pixels are left alone, so even a strong brightness does not lift them.
            if ((r | g | b) == 0)
                continue;
            // Contrast moves each channel away from 127, or towards it when k is negative. With k
            // = 128, 200 becomes 200 + 73 * 128 / 256 = 236, and 50 becomes 12.
            if constexpr (R == TReglage::Contraste) {
                p[0] = Borne(r + (r - 127) * k / 256);
                p[1] = Borne(g + (g - 127) * k / 256);
                p[2] = Borne(b + (b - 127) * k / 256);
            } else {
                // One shift serves all three channels, which keeps their differences until Borne
                // clamps. For the pixel 100, 50, 30 and k = 128, brightness takes the mean 60 and
                // adds 30; gamma takes gamma[60] = 124 and adds 62.
                const int32_t d = R == TReglage::Luminosite ? ((r + g + b + 2) / 3) * k / 256
                                                            : gamma[size_t((r + g + b) / 3)] * k / 256;
                p[0] = Borne(r + d);
                p[1] = Borne(g + d);
                p[2] = Borne(b + d);
            }
        }
    }
}

} // namespace

void Ajuste_Image(QImage& image, TReglage reglage, int32_t v)
{
    // Turns the percentage into 256ths: 50 gives 128 and -128 gives -327. Only v = 0 gives 0,
    // since 1 already gives 2.
    const int32_t k = v * 256 / 100; // truncated toward zero
    if (k == 0)
        return;
    // The choice is made once per image, so the pixel loop is compiled separately for each
    // adjustment. Only gamma reads the table; the others receive an empty one.
    switch (reglage) {
    case TReglage::Luminosite: Ajuste<TReglage::Luminosite>(image, k, {}); break;
    case TReglage::Contraste: Ajuste<TReglage::Contraste>(image, k, {}); break;
    case TReglage::Gamma: Ajuste<TReglage::Gamma>(image, k, Table_Gamma()); break;
    }
}

TV_REGISTER_HANDLERS(PictureAdjust, kRows)
