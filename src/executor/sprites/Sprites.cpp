// Sprites and 2D scenes: the sprite target, creating, loading, text,
// moving, scaling, showing and deleting sprites, and snapshots of a scene.
#include "executor/sprites/Scene2D.h"

#include "controls/TSprite.h"
#include "controls/TSpriteBox.h"
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/ObjetsWindows.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/KindContents.h"
#include "executor/windows/Kinds.h"
#include "executor/windows/TextKinds.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <limits>
#include <new>

namespace {

// The Win_Typ values that mark a 2D scene and an image object in the window table. They are tested
// before the object pointer is cast.
constexpr int32_t kScene2D = 27;
constexpr int32_t kImage = 41;
constexpr int32_t kSpriteMax = 1000000; // beyond: error 77, no table of that size

// For commands that touch many sprites, which may belong to different scenes. Numbers that are
// free or of another kind give nullptr from Scene_2D and are skipped.
void Redessine_Scenes()
{
    for (int32_t n = 1; n <= Form1->NB_TWN && n < int32_t(Table_Obj_Windows.size()); ++n)
        if (TSpriteBox* b = Scene_2D(n))
            b->DrawSprite();
}

// Puts sprite s into its scene (its child list keeps the order of first
// loads); false when the scene is gone.
bool Dans_Sa_Scene(int32_t s, TSprite& sprite)
{
    TSpriteBox* b = Scene_2D(Table_Objets_SPRITE[size_t(s)].SPT_S2D);
    if (!b)
        return false;
    // A sprite already in its scene is left alone, since setting the parent again would move it to
    // the end of the child list.
    if (sprite.parentWidget() != b) {
        sprite.setParent(b);
        // A child hidden explicitly stays hidden when Qt shows its parent. The commands here
        // express shown or hidden through Enabled instead.
        sprite.setVisible(false);
    }
    return true;
}

// The sprite's picture is new: mask, origin, shown or not, scene redrawn.
void Image_Neuve(int32_t s, TSprite& sprite, const QImage& image)
{
    // The picture must be set before the mask is built, because Construit_Masque reads it back
    // through OrImage. The redraw comes last so that it sees the new mask, position and state.
    sprite.SetOrImage(image);
    Construit_Masque(sprite);
    sprite.SLeft = 0;
    sprite.STop = 0;
    sprite.Enabled = Sprite_Create_Show;
    Redessine_Scene_Du_Sprite(s);
}

// The checks of a command on an existing sprite whose other arguments are
// numbers (error 29), each tested by `test` right after its evaluation.
template <size_t N>
bool Args_Sprite(int32_t& s, const QString* const (&textes)[N], long double (&v)[N],
                 bool (*test)(long double) = nullptr, int32_t erreur = 0)
{
    // The order of checks decides which error is reported: the sprite number's limits, then each
    // value with its test, then whether the sprite exists. A scale factor of 0 on an unknown
    // sprite therefore gives error 79.
    long double numero = 0;
    if (!Arg_Sprite_Dans_Limites(Form1->Param1, numero))
        return false;
    for (size_t i = 0; i < N; ++i) {
        if (!Arg_Nombre(*textes[i], ERR_ARITHMETIQUE, v[i]))
            return false;
        if (test && !test(v[i])) {
            Erreur_Execution(erreur);
            return false;
        }
    }
    return Sprite_Enregistre(numero, s);
}

// The checks of a command on an existing sprite and a string (error 52).
bool Args_Sprite_Chaine(int32_t& s, QString& texte)
{
    // The short-circuit keeps the same order as Args_Sprite: limits, argument, existence.
    long double numero = 0;
    return Arg_Sprite_Dans_Limites(Form1->Param1, numero) && Arg_Chaine(Form1->Param2, ERR_CHAINE, texte) &&
           Sprite_Enregistre(numero, s);
}

// The checks of a command whose only argument is the sprite.
bool Arg_Sprite(int32_t& s)
{
    long double numero = 0;
    return Arg_Sprite_Dans_Limites(Form1->Param1, numero) && Sprite_Enregistre(numero, s);
}

void Cmd_SPRITE_TARGET_IS()
{
    int32_t n = 0;
    if (!Arg_Objet_Win(Form1->Param1, n))
        return;
    if (!Scene_2D(n)) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // Affects sprites created from now on; existing ones keep the scene number stored in their
    // SPT_S2D.
    Form1->Target_Obj_S2D = n;
}

// The flag is read by Image_Neuve, so it takes effect when a sprite receives a picture by loading
// or text, not when the sprite is created.
void Cmd_SPRITE_CREATE_SHOW() { Sprite_Create_Show = true; }
void Cmd_SPRITE_CREATE_HIDE() { Sprite_Create_Show = false; }

// Creates an empty sprite tied to the current target by number alone. It gets a parent widget and
// a picture at its first load or text.
void Cmd_SPRITE()
{
    TForm1& f = *Form1;
    int32_t s = 0;
    if (!Arg_Entier(f.Param1, 54, s))
        return;
    if (s < 1 || s > kSpriteMax) {
        Erreur_Execution(77);
        return;
    }
    // The tables must reach s before they are indexed below. The upper limit is tested first so
    // that a huge number cannot ask for a huge table.
    Agrandit_Sprites(s);
    if (Nbre_W(kScene2D) <= 0) {
        Erreur_Execution(90);
        return;
    }
    if (!f.Not_Object_SPRITE(s)) {
        Erreur_Execution(91);
        return;
    }
    // Created without a parent, so until Dans_Sa_Scene gives it one, the pointer in Liste_TSprite
    // is what keeps hold of it.
    auto* sprite = new TSprite;
    Liste_TSprite[size_t(s)] = sprite;
    Table_Objets_SPRITE[size_t(s)].SPT_S2D = f.Target_Obj_S2D;
    f.Nouvel_Objet_SPRITE(s, 1);
    if (f.Not_Object_SPRITE(s)) {
        // The table is full (cannot happen while numbers grow the table).
        Liste_TSprite[size_t(s)] = nullptr;
        Table_Objets_SPRITE[size_t(s)].SPT_S2D = 0;
        delete sprite;
    }
}

// A BMP picture of the media resource or of the file; a null image when
// there is none or it is no BMP.
QImage Lit_BMP(const QString& nom)
{
    QByteArray octets;
    // A media resource takes precedence over a file of the same name.
    if (auto media = plat::MediaLookup(nom, plat::kMediaBitmap)) {
        octets = *media;
    } else {
        QFile f(plat::MapPath(nom));
        if (plat::MapPath(nom).isEmpty() || !f.open(QIODevice::ReadOnly))
            return QImage();
        octets = f.readAll();
    }
    // BMP data starts with these two letters, so another picture format is refused here before any
    // decoding.
    if (!octets.startsWith("BM"))
        return QImage();
    QImage image;
    if (!image.loadFromData(octets, "BMP"))
        return QImage();
    // Construit_Masque reads pixels as 32-bit QRgb values, which this format guarantees whatever
    // the depth of the file.
    return image.convertToFormat(QImage::Format_RGB32);
}

// A missing scene and an unreadable picture both give error 99. The picture is read before
// anything is replaced, so a failed load keeps the previous one.
void Cmd_SPRITE_FILE_LOAD()
{
    int32_t s = 0;
    QString nom;
    if (!Args_Sprite_Chaine(s, nom))
        return;
    TSprite* sprite = Sprite_De(s);
    if (!sprite || !Dans_Sa_Scene(s, *sprite)) {
        Erreur_Execution(99);
        return;
    }
    const QImage image = Lit_BMP(nom);
    if (image.isNull()) {
        Erreur_Execution(99);
        return;
    }
    Image_Neuve(s, *sprite, image);
}

void Cmd_SPRITE_IMAGE_LOAD()
{
    TForm1& f = *Form1;
    long double numero = 0, objet = 0;
    int32_t s = 0, n = 0;
    // Both numbers are checked against their limits before either is looked up, so an out-of-range
    // object is reported ahead of an unknown sprite.
    if (!Arg_Sprite_Dans_Limites(f.Param1, numero) || !Arg_Objet_Dans_Limites(f.Param2, objet) ||
        !Sprite_Enregistre(numero, s) || !Objet_Enregistre(objet, n))
        return;
    auto* b = Table_Obj_Windows[size_t(n)].Win_Typ == kImage
                  ? dynamic_cast<TBitmapObjet*>(Table_Obj_Windows[size_t(n)].Win_Int) : nullptr;
    if (!b) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    TSprite* sprite = Sprite_De(s);
    if (!sprite || !Dans_Sa_Scene(s, *sprite)) {
        Erreur_Execution(99);
        return;
    }
    Image_Neuve(s, *sprite, b->Bitmap.convertToFormat(QImage::Format_RGB32));
}

// Draws the text into a new picture with the scene's font and colour, then treats it like a loaded
// one, position reset included. A sprite whose scene is gone is left unchanged without an error.
void Cmd_SPRITE_TEXT()
{
    int32_t s = 0;
    QString texte;
    if (!Args_Sprite_Chaine(s, texte))
        return;
    TSprite* sprite = Sprite_De(s);
    if (!sprite || !Dans_Sa_Scene(s, *sprite))
        return;
    // The cast holds because Dans_Sa_Scene has just made the scene the sprite's parent.
    const TSpriteBox& b = *static_cast<TSpriteBox*>(sprite->parentWidget());
    // Without antialiasing: a fringe pixel would not be of the transparent
    // colour and would show as an opaque dark edge.
    QFont police = b.Font;
    police.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(police);
    const int w = fm.horizontalAdvance(texte), h = fm.height();
    QImage image(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    image.fill(Qt::black);
    // An empty text has width 0 and so a null image, on which a QPainter cannot be opened.
    if (w > 0 && h > 0) {
        QPainter p(&image);
        p.setFont(police);
        p.setPen(b.FontColor);
        // drawText takes the y of the baseline, so the ascent puts the top of the line at 0.
        p.drawText(0, fm.ascent(), texte);
    }
    Image_Neuve(s, *sprite, image);
}

// X and Y tell which coordinates the command sets. The forms with one coordinate take it from
// Param2 for either axis.
template <bool X, bool Y>
void Cmd_Position()
{
    TForm1& f = *Form1;
    int32_t s = 0;
    long double v[2] = {0, 0};
    bool ok = false;
    if (X && Y)
        ok = Args_Sprite(s, {&f.Param2.Texte(), &f.Param3.Texte()}, v);
    else {
        long double u[1] = {0};
        ok = Args_Sprite(s, {&f.Param2.Texte()}, u);
        // The value is copied to both entries, and the tests on X and Y below pick the one to
        // apply.
        v[0] = v[1] = u[0];
    }
    if (!ok)
        return;
    TSprite* sprite = Sprite_De(s);
    if (!sprite)
        return;
    if (X)
        sprite->SLeft = Arrondi(v[0]);
    if (Y)
        sprite->STop = Arrondi(v[1]);
    Redessine_Scene_Du_Sprite(s);
}

// Strictly above 0: a factor of 0 is refused with error 79, as is a NaN, which fails every
// comparison.
bool Positif(long double v) { return v > 0; }

// A side times a factor, rounded; too large for a picture: the platform's
// allocation failure.
int Cote(int cote, long double facteur)
{
    // In the default rounding mode halves go to the even number: 5 * 0.5 = 2.5 gives 2, and 7 *
    // 0.5 = 3.5 gives 4. The negated test below also catches a NaN.
    const long double v = std::nearbyintl(cote * facteur);
    if (!(v <= std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    return int(v);
}

// Replaces the stored picture by the scaled one, so each command starts from the result of the
// last: detail lost by shrinking does not return on enlarging.
template <bool X, bool Y>
void Cmd_Scale()
{
    TForm1& f = *Form1;
    int32_t s = 0;
    // An axis the command does not name keeps the factor 1 and so its size.
    long double v[2] = {1, 1};
    bool ok = false;
    if (X && Y)
        ok = Args_Sprite(s, {&f.Param2.Texte(), &f.Param3.Texte()}, v, Positif, 79);
    else {
        long double u[1] = {1};
        ok = Args_Sprite(s, {&f.Param2.Texte()}, u, Positif, 79);
        (X ? v[0] : v[1]) = u[0];
    }
    if (!ok)
        return;
    TSprite* sprite = Sprite_De(s);
    if (!sprite)
        return;
    // Nearest neighbour, so that the mask stays exact.
    const int w = Cote(sprite->width(), v[0]), h = Cote(sprite->height(), v[1]);
    QImage image;
    // A small factor can round a side to 0, as 3 * 0.1 = 0.3 does; the sprite then gets an empty
    // picture. A sprite without a picture gets a black one of the computed size.
    if (w > 0 && h > 0) {
        const QImage& source = sprite->OrImage();
        image = source.isNull() ? QImage(w, h, QImage::Format_RGB32)
                                : source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // QImage reports a failed allocation as a null image, so it is turned into the same
        // exception that Cote throws.
        if (image.isNull())
            throw std::bad_alloc();
        if (source.isNull())
            image.fill(Qt::black);
    } else {
        image = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    }
    sprite->SetOrImage(image);
    // The mask is computed anew from the scaled picture, with the transparent colour in force now
    // rather than the one at loading.
    Construit_Masque(*sprite);
    Redessine_Scene_Du_Sprite(s);
}

template <bool Montre>
void Cmd_Show()
{
    int32_t s = 0;
    if (!Arg_Sprite(s))
        return;
    if (TSprite* sprite = Sprite_De(s))
        sprite->Enabled = Montre;
    Redessine_Scene_Du_Sprite(s);
}

template <bool Montre>
void Cmd_Show_All()
{
    if (Nbre_Objets_SPRITE <= 0)
        return;
    // Sprite numbers may have gaps, so free ones are skipped. The scenes are redrawn once, after
    // all the flags are set.
    for (int32_t s = 1; s <= Form1->NB_SPT; ++s)
        if (!Form1->Not_Object_SPRITE(s))
            if (TSprite* sprite = Sprite_De(s))
                sprite->Enabled = Montre;
    Redessine_Scenes();
}

void Cmd_SPRITE_DELETE()
{
    int32_t s = 0;
    if (!Arg_Sprite(s))
        return;
    // Read before the row is cleared below, as the scene to redraw could not be found afterwards.
    const int32_t scene = Table_Objets_SPRITE[size_t(s)].SPT_S2D;
    Libere_Objet_Plateforme(Liste_TSprite[size_t(s)]);
    // The slot is emptied before the redraw, so that nothing looking the sprite up by number meets
    // a freed object.
    Liste_TSprite[size_t(s)] = nullptr;
    if (TSpriteBox* b = Scene_2D(scene))
        b->DrawSprite();
    Table_Objets_SPRITE[size_t(s)] = Tableau_Objets_SPRITE{};
    Nbre_Objets_SPRITE -= 1;
}

void Cmd_SPRITE_DELETE_ALL()
{
    if (Nbre_Objets_SPRITE <= 0)
        return;
    Form1->SPRITE_Delete_All();
    Redessine_Scenes();
}

void Cmd_SNAPSHOT()
{
    TForm1& f = *Form1;
    long double objet = 0;
    QString nom;
    int32_t n = 0;
    if (!Arg_Objet_Dans_Limites(f.Param1, objet) || !Arg_Chaine(f.Param2, ERR_CHAINE, nom) ||
        !Objet_Enregistre(objet, n))
        return;
    TSpriteBox* b = Scene_2D(n);
    if (!b) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    // Drawn again before saving, so that BackGnd2 is taken from a fresh drawing of the scene.
    b->DrawSprite();
    // A failed write keeps the old file.
    if (!Ecrit_Fichier(nom, En_BMP(b->BackGnd2())))
        Erreur_Execution(105);
}

const HandlerRow kRows[] = {
    {16015, Cmd_SPRITE_TARGET_IS},
    {18010, Cmd_SPRITE_CREATE_SHOW},
    {18011, Cmd_SPRITE_CREATE_HIDE},
    {6012, Cmd_SPRITE},
    {16001, Cmd_SPRITE_FILE_LOAD},
    {17015, Cmd_SPRITE_IMAGE_LOAD},
    {11045, Cmd_SPRITE_TEXT},
    {15011, Cmd_Position<true, true>},
    {17007, Cmd_Position<true, false>},
    {17008, Cmd_Position<false, true>},
    {12026, Cmd_Scale<true, true>},
    {14028, Cmd_Scale<true, false>},
    {14029, Cmd_Scale<false, true>},
    {11023, Cmd_Show<true>},
    {11022, Cmd_Show<false>},
    {15023, Cmd_Show_All<true>},
    {15024, Cmd_Show_All<false>},
    {13010, Cmd_SPRITE_DELETE},
    {17014, Cmd_SPRITE_DELETE_ALL},
    {8043, Cmd_SNAPSHOT},
};

} // namespace

// The range is tested before the table is indexed. Number 0, the value of a target not yet set,
// gives nullptr like any number that is not a scene.
TSpriteBox* Scene_2D(int32_t n)
{
    if (n < 1 || n >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(n) ||
        Table_Obj_Windows[size_t(n)].Win_Typ != kScene2D)
        return nullptr;
    return dynamic_cast<TSpriteBox*>(Table_Obj_Windows[size_t(n)].Win_Int);
}

// Slots count from 1. An emptied slot also gives nullptr, as a dynamic_cast of a null pointer is
// null.
TSprite* Sprite_De(int32_t s)
{
    if (s < 1 || size_t(s) >= Liste_TSprite.size())
        return nullptr;
    return dynamic_cast<TSprite*>(Liste_TSprite[size_t(s)]);
}

void Redessine_Scene_Du_Sprite(int32_t s)
{
    if (s < 1 || size_t(s) >= Table_Objets_SPRITE.size())
        return;
    if (TSpriteBox* b = Scene_2D(Table_Objets_SPRITE[size_t(s)].SPT_S2D))
        b->DrawSprite();
}

// Must run after each change of the sprite's picture. The source has to be a 32-bit image, since
// its lines are read as QRgb; an empty one gives an empty mask.
void Construit_Masque(TSprite& sprite)
{
    const QImage& source = sprite.OrImage();
    QImage masque(source.size(), QImage::Format_RGB32);
    // qRgb sets the top byte to 0xFF, while that byte carries no meaning in an RGB32 pixel, so the
    // loop forces it before comparing. With the transparent colour 255, 0, 255, a pixel 0x00FF00FF
    // becomes 0xFFFF00FF, matches, and turns white in the mask.
    const QRgb transparente = qRgb(Sprite_Transparent_rouge, Sprite_Transparent_vert, Sprite_Transparent_bleu);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(masque.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            d[x] = (s[x] | 0xFF000000u) == transparente ? 0xFFFFFFFFu : 0xFF000000u;
    }
    sprite.SetAndImage(masque);
}

QObject* Fabrique_Scene2D(QWidget* owner) { return new TSpriteBox(owner); }

// Later scenes leave the target alone; it then changes through Cmd_SPRITE_TARGET_IS.
void Apres_Scene2D(QObject*, int32_t n)
{
    if (Form1->Target_Obj_S2D == 0)
        Form1->Target_Obj_S2D = n;
}

const TAdaptateur kAdaptScene2D = {
    .etire = [](QObject* objet, bool etirer) {
        if (auto* b = dynamic_cast<TSpriteBox*>(objet))
            b->SetStretch(etirer);
    },
};

void Couleur_Scene2D(QObject* objet, const QColor& c)
{
    if (auto* b = dynamic_cast<TSpriteBox*>(objet))
        b->SetColor(c);
}

// Reads the font, sets the font and sets the text colour, in that order. A change applies to the
// next SPRITE_TEXT; texts already drawn are pixels and keep their look.
const TPoliceGenre kPoliceScene2D{
    [](QObject* o) {
        auto* b = dynamic_cast<TSpriteBox*>(o);
        return b ? b->Font : QFont();
    },
    [](QObject* o, const QFont& f) {
        if (auto* b = dynamic_cast<TSpriteBox*>(o))
            b->Font = f;
    },
    [](QObject* o, const QColor& c) {
        if (auto* b = dynamic_cast<TSpriteBox*>(o))
            b->FontColor = c;
    },
};

// Returns the error number, 0 for success, instead of raising it. On failure the scene keeps its
// present background.
int32_t Charge_Scene2D(QObject* objet, const QString& nom)
{
    auto* b = dynamic_cast<TSpriteBox*>(objet);
    const QImage image = Lit_BMP(nom);
    if (!b || image.isNull())
        return 99;
    // The scene rebuilds its background and repaints with its sprites.
    b->SetImage(image);
    return 0;
}

// Gives 105 when the write fails. It saves the background picture alone, whereas Cmd_SNAPSHOT
// saves BackGnd2 after a redraw.
int32_t Sauve_Scene2D(QObject* objet, const QString& nom)
{
    auto* b = dynamic_cast<TSpriteBox*>(objet);
    if (!b || b->Image().isNull())
        return 0; // no background picture: nothing is written
    return Ecrit_Fichier(nom, En_BMP(b->Image())) ? 0 : 105;
}

TV_REGISTER_HANDLERS(Sprites, kRows)
