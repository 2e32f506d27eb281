// The commands that dress 3D objects: textures from picture files or
// media resources, sky-box faces, copies of IMAGE objects, the emission
// colour, transparency and the tiling of planes.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/scene3d/Checks3D.h"
#include "platform/Paths.h"
#include "platform/RtlErrors.h"
#include "platform/scene3d/Noeud3D.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace {

enum : int32_t {
    ERR_CHARGEMENT = 99,  // "Impossible to load the FILE"
    ERR_FORMAT = 128,     // "Not correct file format : " + reason
};

// The kind of picture a file name ends with: "BMP", "JPEG", or nullptr
// (error 128 raised).
const char* Sorte_Image(const QString& nom)
{
    const QString ext = nom.right(4).toUpper();
    if (ext == QLatin1String(".BMP"))
        return "BMP";
    if (ext == QLatin1String(".JPG"))
        return "JPEG";
    Erreur_Execution(ERR_FORMAT);
    return nullptr;
}

// The picture of a texture: the media resource of the name first, else the
// file. A file that cannot be opened raises 99; one that opens but does
// not decode (a header claiming more than the reader may allocate) throws
// the reader's message to the handler of unexpected exceptions.
bool Lit_Texture(const QString& nom, const char* format, QImage& image)
{
    const bool bmp = qstrcmp(format, "BMP") == 0;
    if (auto octets = plat::MediaLookup(nom, bmp ? plat::kMediaBitmap : plat::kMediaJpeg)) {
        QBuffer tampon(&*octets);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon, format);
        if (lecteur.read(&image))
            return true;
    }
    const QString chemin = plat::MapPath(nom);
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly)) {
        Erreur_Execution(ERR_CHARGEMENT);
        return false;
    }
    QImageReader lecteur(&fichier, format);
    if (!lecteur.read(&image))
        throw rtl::Exception(QStringLiteral("Impossible de lire l'image %1 : %2").arg(nom, lecteur.errorString()));
    return true;
}

// The 3D object check, the name and its kind: (53, 76, 92, 52, 128).
bool Arg_Texture(int32_t& n, QImage& image, bool (*accepte)(int32_t type))
{
    long double v = 0;
    QString nom;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Chaine(Form1->Param2, ERR_CHAINE, nom) ||
        !Controle_Existe_3D(v, n))
        return false;
    const char* format = Sorte_Image(nom);
    if (!format || !accepte(Type_3D(n)))
        return false;
    return Lit_Texture(nom, format, image);
}

// The types that take a texture: 1 to 9, 11, 12 and 16; a line raises 98;
// a sky box and entry 0 do nothing.
bool Prend_Texture(int32_t type)
{
    if (type == 10) {
        Erreur_Execution(ERR_SORTE_3D);
        return false;
    }
    return (type >= 1 && type <= 12) || type == 16;
}

bool Ciel_Seul(int32_t type)
{
    if (type != 14) {
        Erreur_Execution(ERR_SORTE_3D);
        return false;
    }
    return true;
}

void Cmd_3D_LOAD_TEXTURE()
{
    int32_t n = 0;
    QImage image;
    if (!Arg_Texture(n, image, Prend_Texture))
        return;
    // The texture keeps its state: one switched off by a colour stays off.
    if (TNoeud3D* o = Noeud_3D(n))
        o->Materiau.Image = image;
}

template <TFaceCiel face> void Cmd_Face_Ciel()
{
    int32_t n = 0;
    QImage image;
    if (!Arg_Texture(n, image, Ciel_Seul))
        return;
    // A second picture for a face replaces the first.
    if (TNoeud3D* o = Noeud_3D(n))
        o->FacesCiel[face] = image;
}

void Cmd_3D_IMAGE_TEXTURE()
{
    long double v = 0;
    int32_t n = 0, m = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Controle_Existe_3D(v, n) || !Arg_Objet_Win(Form1->Param2, m))
        return;
    if (Table_Obj_Windows[size_t(m)].Win_Typ != 41) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    const int32_t type = Type_3D(n);
    if (!Prend_Texture(type))
        return;
    const auto* bitmap = static_cast<const TBitmapObjet*>(Liste_TBitmap[size_t(m)]);
    if (TNoeud3D* o = Noeud_3D(n); o && bitmap)
        o->Materiau.Image = bitmap->Bitmap.copy();
}

// A component on the scale 0 to 255 (29, 75), divided by 255; NAN passes
// the range test and counts as 0.
bool Arg_Composante(const QString& texte, float& c)
{
    long double x = 0;
    if (!Arg_Nombre(texte, ERR_ARITHMETIQUE, x))
        return false;
    if (x < 0 || x > 255) {
        Erreur_Execution(ERR_VALEUR_0_255);
        return false;
    }
    c = std::isnan(x) ? 0.0f : float(x / 255);
    return true;
}

void Cmd_3D_COLOR()
{
    long double v = 0;
    float c[3];
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Composante(Form1->Param2, c[0]) ||
        !Arg_Composante(Form1->Param3, c[1]) || !Arg_Composante(Form1->Param4, c[2]))
        return;
    int32_t n = 0;
    if (!Controle_Existe_3D(v, n))
        return;
    const int32_t type = Type_3D(n);
    TNoeud3D* o = Noeud_3D(n);
    if (!o || !((type >= 1 && type <= 12) || type == 16))
        return;
    o->Materiau.Texture = false;
    float* cible = type == 10 ? o->CouleurLigne : o->Materiau.Emission;
    for (int k = 0; k < 3; ++k)
        cible[k] = c[k];
}

void Cmd_3D_TRANSPARENT()
{
    long double v = 0;
    float t = 0;
    int32_t n = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Composante(Form1->Param2, t) || !Controle_Existe_3D(v, n))
        return;
    const int32_t type = Type_3D(n);
    TNoeud3D* o = Noeud_3D(n);
    if (!o || !((type >= 1 && type <= 12) || type == 16))
        return;
    o->Materiau.Diffuse[3] = 1 - t;
    o->Materiau.Transparence = true;
}

template <int32_t TNoeud3D::*Tuiles> void Cmd_Tuiles()
{
    long double v = 0, k = 0;
    if (!Arg_Numero_3D(Form1->Param1, v) || !Arg_Nombre(Form1->Param2, ERR_ARITHMETIQUE, k))
        return;
    if (k <= 0) {
        Erreur_Execution(ERR_VALEUR_NEGATIVE);
        return;
    }
    int32_t n = 0;
    if (!Controle_Existe_3D(v, n))
        return;
    if (Type_3D(n) != 16) {
        Erreur_Execution(ERR_SORTE_3D);
        return;
    }
    Noeud_3D(n)->*Tuiles = Arrondi(std::min(k, 2147483647.0L));
}

const HandlerRow kRows[] = {
    {15004, Cmd_3D_LOAD_TEXTURE},
    {19002, Cmd_Face_Ciel<CielHaut>},
    {22001, Cmd_Face_Ciel<CielBas>},
    {20003, Cmd_Face_Ciel<CielGauche>},
    {21003, Cmd_Face_Ciel<CielDroite>},
    {21002, Cmd_Face_Ciel<CielAvant>},
    {20002, Cmd_Face_Ciel<CielArriere>},
    {16020, Cmd_3D_IMAGE_TEXTURE},
    {8008, Cmd_3D_COLOR},
    {14014, Cmd_3D_TRANSPARENT},
    {9034, Cmd_Tuiles<&TNoeud3D::TuilesX>},
    {9035, Cmd_Tuiles<&TNoeud3D::TuilesY>},
};

} // namespace

extern const HandlerGroup HandlerGroup_Materials3D;
const HandlerGroup HandlerGroup_Materials3D{__FILE__, kRows, int(std::size(kRows))};
