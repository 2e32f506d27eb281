/*
 * Loads and saves the contents of window objects through a table that ties a kind number to its
 * functions. Contenu_Genre finds the row, whose line functions exchange lists of strings and whose
 * load and save functions return 0 or an error number. Text, rich text and picture loads try the
 * media resource of the name first and then the file. The save functions written here hand their
 * bytes to Ecrit_Fichier. Many functions cast the object unchecked, so a row may only be used with
 * an object of its own kind.
 */
#include "executor/devices/MediaKinds.h"
#include "executor/windows/KindContents.h"
#include "executor/sprites/Scene2D.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/KindWidgets.h"
#include "platform/Encoding.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Rtf.h"
#include "platform/Text.h"
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextEdit>
#include <QUrl>
#include <iterator>

namespace {

enum : int32_t { ERR_CHARGEMENT = 99, ERR_SAUVEGARDE = 105, ERR_EXTENSION = 140 };

// A file larger than this is not read into an object.
constexpr qint64 kFichierMax = qint64(1) << 29;

// Files up to and including 512 MiB (2 to the power 29 bytes) are accepted. After a read error the
// result is false although octets may already hold part of the data, so callers must test the
// result first.
bool Lit_Fichier(const QString& nom, QByteArray& octets)
{
    const QString chemin = plat::MapPath(nom);
    if (!plat::FileExists(chemin))
        return false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kFichierMax)
        return false;
    octets = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// ---- Kinds of lines ----------------------------------------------------------------

QStringList Lignes_Memo(QObject* o) { return rtl::SplitLines(static_cast<QPlainTextEdit*>(o)->toPlainText()); }

// appendPlainText opens a new paragraph first, so a memo holding a that is given b and c ends as
// a, b, c. An empty memo takes the text directly. Adding no lines to an empty memo changes
// nothing, while replacing by no lines empties it.
void Pose_Lignes_Memo(QObject* o, const QStringList& l, bool ajout)
{
    auto* m = static_cast<QPlainTextEdit*>(o);
    if (ajout && !m->document()->isEmpty())
        m->appendPlainText(l.join(u'\n'));
    else if (!ajout || !l.isEmpty())
        m->setPlainText(l.join(u'\n'));
}

// A source editor's lines are all its lines, an empty last one included.
QStringList Lignes_SynEdit(QObject* o) { return Elements(o); }

QStringList Lignes_Combo(QObject* o)
{
    auto* c = static_cast<QComboBox*>(o);
    QStringList l;
    l.reserve(c->count());
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

void Pose_Lignes_Combo(QObject* o, const QStringList& l, bool ajout)
{
    auto* c = static_cast<QComboBox*>(o);
    // The edit text is kept aside because clear would lose it and adding items to an empty box
    // selects the first one. A box that cannot be edited has no text of its own to put back.
    const QString texte = c->currentText();
    if (!ajout)
        c->clear();
    c->addItems(l);
    if (c->isEditable())
        c->setEditText(texte);
}

QStringList Lignes_Liste(QObject* o)
{
    auto* w = static_cast<QListWidget*>(o);
    QStringList l;
    l.reserve(w->count());
    for (int i = 0; i < w->count(); ++i)
        l << w->item(i)->text();
    return l;
}

void Pose_Lignes_Liste(QObject* o, const QStringList& l, bool ajout)
{
    auto* w = static_cast<QListWidget*>(o);
    if (!ajout)
        w->clear();
    w->addItems(l);
}

QStringList Lignes_DList(QObject* o)
{
    const rtl::TStringList& s = static_cast<TStringListObjet*>(o)->Items;
    QStringList l;
    l.reserve(s.Count());
    for (int i = 0; i < s.Count(); ++i)
        l << s[i];
    return l;
}

void Pose_Lignes_DList(QObject* o, const QStringList& l, bool ajout)
{
    rtl::TStringList& s = static_cast<TStringListObjet*>(o)->Items;
    if (!ajout)
        s.Clear();
    for (const QString& x : l)
        s.Add(x);
}

// ---- Rich text -------------------------------------------------------------------------

QStringList Lignes_Riche(QObject* o) { return rtl::SplitLines(static_cast<QTextEdit*>(o)->toPlainText()); }

void Pose_Lignes_Riche(QObject* o, const QStringList& l, bool ajout)
{
    auto* m = static_cast<QTextEdit*>(o);
    // append only opens a new paragraph here, and the lines go in through the cursor below. Given
    // to append, a line that looks like HTML could be read as markup, while insertText takes it as
    // it stands and starts a new paragraph at each newline.
    if (ajout && !m->document()->isEmpty())
        m->append(QString());
    else if (!ajout)
        m->clear();
    QTextCursor c(m->document());
    c.movePosition(QTextCursor::End);
    c.insertText(l.join(u'\n'));
}

// RTF when the data is RTF, else plain text.
bool Charge_Riche_Donnees(QTextEdit* m, const QByteArray& octets, bool media)
{
    // The data decides, not the extension of the name. RTF that cannot be read gives false and is
    // not shown as plain text instead.
    if (plat::IsRtf(octets))
        return plat::ReadRtf(octets, *m->document());
    m->setPlainText(rtl::SplitLines(media ? rtl::DecodeWithBom(octets) : rtl::DecodeUtf8OrAnsi(octets)).join(u'\n'));
    return true;
}

int32_t Charge_Riche(QObject* o, const QString& nom)
{
    auto* m = static_cast<QTextEdit*>(o);
    // A resource whose RTF cannot be read does not end the load: the file of the same name is
    // tried next, and only its failure is reported.
    if (auto media = plat::MediaLookup(nom, plat::kMediaText); media && Charge_Riche_Donnees(m, *media, true))
        return 0;
    QByteArray octets;
    if (!Lit_Fichier(nom, octets) || !Charge_Riche_Donnees(m, octets, false))
        return ERR_CHARGEMENT;
    return 0;
}

int32_t Sauve_Riche(QObject* o, const QString& nom)
{
    return Ecrit_Fichier(nom, plat::WriteRtf(*static_cast<QTextEdit*>(o)->document())) ? 0 : ERR_SAUVEGARDE;
}

// ---- Pictures -----------------------------------------------------------------------------

// A BMP picture: the media resource of that name, else the file.
bool Lit_Image(const QString& nom, const char* type, const char* format, QImage& image, bool& media)
{
    // media tells Charge_Picture where the image came from, which decides whether it is drawn onto
    // the canvas or replaces it. A resource that cannot be decoded falls back on the file.
    if (auto octets = plat::MediaLookup(nom, type); octets && image.loadFromData(*octets, format)) {
        media = true;
        return true;
    }
    media = false;
    QByteArray octets;
    return Lit_Fichier(nom, octets) && image.loadFromData(octets, format);
}


int32_t Charge_Picture(QObject* o, const QString& nom)
{
    auto* p = dynamic_cast<TSurfaceImage*>(o);
    // Only the last four characters count, in either case: photo.bmp passes, while photo.jpeg ends
    // in jpeg without its dot and is refused with 140 before anything is read.
    const QString ext = rtl::UpperCase(nom.right(4));
    const bool bmp = ext == QLatin1String(".BMP");
    if (!bmp && ext != QLatin1String(".JPG"))
        return ERR_EXTENSION;
    QImage image;
    bool media = false;
    if (!p || !Lit_Image(nom, bmp ? plat::kMediaBitmap : plat::kMediaJpeg, bmp ? "BMP" : "JPEG", image, media))
        return ERR_CHARGEMENT;
    if (media) {
        // A resource is drawn onto the picture, which keeps its size.
        QPainter peintre(&p->Canvas());
        peintre.drawImage(0, 0, image);
        p->update();
    } else {
        p->SetPicture(image.convertToFormat(QImage::Format_RGB888));
    }
    return 0;
}

int32_t Sauve_Picture(QObject* o, const QString& nom)
{
    auto* p = dynamic_cast<TSurfaceImage*>(o);
    if (!p || !p->HasPicture())
        return 0; // an empty picture writes nothing
    return Ecrit_Fichier(nom, En_BMP(p->Canvas())) ? 0 : ERR_SAUVEGARDE;
}

int32_t Charge_Bitmap(QObject* o, const QString& nom)
{
    QImage image;
    bool media = false;
    // The image is decoded into a local first, so a failed load leaves the object's old bitmap in
    // place. Resource and file are treated alike here, and media is not looked at.
    if (!Lit_Image(nom, plat::kMediaBitmap, "BMP", image, media))
        return ERR_CHARGEMENT;
    static_cast<TBitmapObjet*>(o)->Bitmap = image.convertToFormat(QImage::Format_RGB888);
    return 0;
}

int32_t Sauve_Bitmap(QObject* o, const QString& nom)
{
    return Ecrit_Fichier(nom, En_BMP(static_cast<TBitmapObjet*>(o)->Bitmap)) ? 0 : ERR_SAUVEGARDE;
}

int32_t Charge_Glyphe(QObject* o, const QString& nom)
{
    QImage image;
    bool media = false;
    if (!Lit_Image(nom, plat::kMediaBitmap, "BMP", image, media))
        return ERR_CHARGEMENT;
    static_cast<TBoutonImage*>(o)->SetGlyph(image);
    return 0;
}

// ---- Documents ----------------------------------------------------------------------------

int32_t Charge_Html(QObject* o, const QString& nom)
{
    const QString chemin = plat::MapPath(nom);
    // setSource returns no result, so the file is checked beforehand to be able to report 99. The
    // absolute path gives a full file URL, against which TVueHtml resolves the relative links of
    // the page.
    if (!plat::FileExists(chemin) || !QFileInfo(chemin).isReadable())
        return ERR_CHARGEMENT;
    static_cast<TVueHtml*>(o)->setSource(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
    return 0;
}

// The columns are the kind, reading lines, setting lines, FILE_ADD allowed, loading and saving.
// What a row leaves off at its end stays null, so kind 36 can load but not save. Kind 24 has line
// functions as well as its own load and save. Kind 46 borrows the memo's setter, so its object
// must be a QPlainTextEdit.
const TContenuGenre kContenus[] = {
    {4, Lignes_Memo, Pose_Lignes_Memo, true},
    {5, Lignes_Combo, Pose_Lignes_Combo, true},
    {8, Lignes_Liste, Pose_Lignes_Liste, true},
    {9, nullptr, nullptr, false, Charge_Picture, Sauve_Picture},
    {14, nullptr, nullptr, false, Charge_Son},
    {15, nullptr, nullptr, false, Charge_Film},
    {24, Lignes_Riche, Pose_Lignes_Riche, true, Charge_Riche, Sauve_Riche},
    {25, nullptr, nullptr, false, Charge_Glyphe},
    {26, Lignes_DList, Pose_Lignes_DList, true},
    {27, nullptr, nullptr, false, Charge_Scene2D, Sauve_Scene2D},
    {36, nullptr, nullptr, false, Charge_Html},
    {41, nullptr, nullptr, false, Charge_Bitmap, Sauve_Bitmap},
    {46, Lignes_SynEdit, Pose_Lignes_Memo, false},
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to delete.
const TContenuGenre* Contenu_Genre(int32_t kind)
{
    for (const TContenuGenre& c : kContenus)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// texte is written only on success, so a caller keeps its old text when false comes back.
bool Lit_Texte_Media(const QString& nom, QString& texte)
{
    if (auto octets = plat::MediaLookup(nom, plat::kMediaText)) {
        texte = rtl::DecodeWithBom(*octets);
        return true;
    }
    QByteArray octets;
    if (!Lit_Fichier(nom, octets))
        return false;
    texte = rtl::DecodeUtf8OrAnsi(octets);
    return true;
}

QByteArray En_BMP(const QImage& image)
{
    QByteArray octets;
    // The buffer writes straight into octets, which is declared first so that it outlives the
    // buffer. A null image cannot be saved and gives an empty array.
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&tampon, "BMP");
    return octets;
}

bool Ecrit_Fichier(const QString& nom, const QByteArray& octets)
{
    const QString chemin = plat::MapPath(nom);
    if (chemin.isEmpty() || plat::FolderExists(chemin) || plat::IsReadOnly(chemin) || plat::IsDanglingLink(chemin))
        return false;
    // The target is replaced only at commit. If opening fails or fewer bytes are written than
    // given, the chain stops before it and the old file stays whole.
    QSaveFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size() && f.commit();
}

// The last line gets its CR LF too: the lines a and b give 3 bytes of mark and 6 of text, 9 in
// all. An empty list still writes the mark alone.
bool Ecrit_Lignes(const QString& nom, const QStringList& lignes)
{
    QString texte;
    for (const QString& l : lignes) {
        texte += l;
        texte += QLatin1String("\r\n");
    }
    return Ecrit_Fichier(nom, QByteArray("\xEF\xBB\xBF") + texte.toUtf8());
}
