// The clipboard commands: a memo's selection copied or cut, a picture
// copied, text or a picture pasted into an object, a string put on the
// clipboard. Text read from the clipboard has CR LF line breaks whatever
// application put it there; a memo copies CR LF.
#include "controls/MemoEdit.h"
#include "core/Form1.h"
#include "core/ObjetsWindowsClasses.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "executor/windows/ItemLists.h"
#include "executor/windows/TextKinds.h"
#include "platform/Encoding.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

TForm1& F() { return *Form1; }

QClipboard* Presse() { return QGuiApplication::clipboard(); }

// The picture of a PICTURE (its visible part) or an IMAGE.
QImage Image_De(QObject* o)
{
    if (auto* s = dynamic_cast<TSurfaceImage*>(o))
        return s->Canvas().copy(0, 0, std::max(1, s->width()), std::max(1, s->height()));
    if (auto* b = dynamic_cast<TBitmapObjet*>(o))
        return b->Bitmap;
    return QImage();
}

void Pose_Image(QObject* o, const QImage& image)
{
    if (auto* s = dynamic_cast<TSurfaceImage*>(o)) {
        QImage& canvas = s->Canvas();
        canvas = image.convertToFormat(QImage::Format_RGB32);
        s->Canvas(); // grown to the widget again where the picture is smaller
        s->update();
    } else if (auto* b = dynamic_cast<TBitmapObjet*>(o)) {
        b->Bitmap = image.convertToFormat(QImage::Format_RGB888);
    }
}

bool Objet(uint64_t ops, int32_t& n) { return Arg_Objet_Win(F().Param1, n) && Genre_Accepte(n, ops); }

void Cmd_CLIPBOARD_COPY()
{
    int32_t n;
    if (!Objet(oClipCopie, n))
        return;
    QObject* o = Objet_De(n);
    if (auto* m = qobject_cast<QPlainTextEdit*>(o))
        m->copy();
    else if (QImage image = Image_De(o); !image.isNull())
        Presse()->setImage(image);
}

void Cmd_CLIPBOARD_CUT()
{
    int32_t n;
    if (Objet(oClipCoupe, n))
        if (auto* m = qobject_cast<QPlainTextEdit*>(Objet_De(n)))
            m->cut();
}

void Cmd_CLIPBOARD_PASTE()
{
    int32_t n;
    if (!Objet(oClipColle, n))
        return;
    QObject* o = Objet_De(n);
    const QMimeData* d = Presse()->mimeData();
    if (!d)
        return;
    if (auto* m = qobject_cast<QPlainTextEdit*>(o)) {
        m->paste();
    } else if (auto* vue = qobject_cast<QTextEdit*>(o)) {
        if (d->hasText())
            vue->setHtml(Sauts_En_CRLF(d->text()));
    } else if (A_Des_Elements(o)) {
        if (d->hasText())
            Pose_Elements(o, rtl::SplitLines(d->text()));
    } else if (d->hasImage()) {
        Pose_Image(o, Presse()->image());
    }
}

void Cmd_CLIPBOARD_STRING_COPY()
{
    QString s;
    if (Arg_Chaine(F().Param1, ERR_CHAINE, s))
        Presse()->setText(s);
}

const HandlerRow kRows[] = {
    {14021, Cmd_CLIPBOARD_COPY},
    {13014, Cmd_CLIPBOARD_CUT},
    {15013, Cmd_CLIPBOARD_PASTE},
    {21004, Cmd_CLIPBOARD_STRING_COPY},
};

} // namespace

TV_REGISTER_HANDLERS(Clipboard, kRows)
