/*
 * Implements the Qt widgets behind several window kinds, from a spin box and a radio group to a
 * drawn shape and a local HTML view, and a timer. Many setters store a value and then pass it to
 * the Qt base class or ask for a repaint, and the paint handlers draw from what was stored. The
 * spin box and the timer each send their settings through one Applique, so the range or running
 * state follows from the stored settings and not from the order of the calls.
 */
#include "executor/windows/KindWidgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <climits>

// ---- TSpin ----

TSpin::TSpin(QWidget* parent) : QSpinBox(parent)
{
    Applique();
    setValue(0);
}

// Equal bounds mean no limit, and bounds in the wrong order are exchanged: 10 and 3 give 3 to 10.
// Each setter applies the range at once, so from 0 and 0 a minimum of 5 gives 0 to 5 until the
// maximum is set, and a value of 50 is clamped to 5 on the way.
void TSpin::Applique()
{
    if (minValue == maxValue)
        setRange(INT_MIN, INT_MAX);
    else
        setRange(std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void TSpin::SetMinValue(int32_t v)
{
    minValue = v;
    Applique();
}

void TSpin::SetMaxValue(int32_t v)
{
    maxValue = v;
    Applique();
}

void TSpin::SetValue(int32_t v) { setValue(v); } // the range clamps it

// ---- TMinuterie ----

TMinuterie::TMinuterie(QObject* owner) : QTimer(owner) { Applique(); }

void TMinuterie::SetEnabled(bool e)
{
    // Enabling a timer that is already enabled must not reach Applique, which would start its
    // count again.
    if (actif == e)
        return;
    actif = e;
    Applique();
}

void TMinuterie::SetInterval(int ms)
{
    // A negative interval counts as 0, and 0 keeps the timer stopped even while it is enabled.
    // QTimer itself would take 0 as firing whenever the event loop is idle.
    intervalle = std::max(0, ms);
    Applique();
}

// A running timer given a new interval starts its count again.
void TMinuterie::Applique()
{
    if (actif && intervalle > 0) {
        setInterval(intervalle);
        start();
    } else {
        stop();
    }
}

// ---- TPanneau ----

TPanneau::TPanneau(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without its own background the panel would let its parent's show through.
    setAutoFillBackground(true);
}

void TPanneau::SetCaption(const QString& c)
{
    caption = c;
    update();
}

void TPanneau::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (caption.isEmpty())
        return;
    QPainter p(this);
    // The painter does not grey the caption of a disabled panel by itself, so the colour is taken
    // from the matching group of the palette.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

// ---- TGroupeOptions ----

TGroupeOptions::TGroupeOptions(QWidget* parent) : QGroupBox(parent)
{
    groupe.setExclusive(true);
    // The user's choice of an item is a click on the group, which reaches
    // its handlers as a click of the mouse where the item lies.
    connect(&groupe, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // geometry is relative to the group, so the centre of the item is already in the group's
        // coordinates. setChecked does not emit buttonClicked, so SetItemIndex sends no mouse
        // events. sendEvent delivers before it returns, which lets both events live on the stack.
        const QPointF p(b->geometry().center());
        const QPointF g = mapToGlobal(p);
        QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        QCoreApplication::sendEvent(this, &release);
    });
}

int TGroupeOptions::Count() const { return int(groupe.buttons().size()); }

void TGroupeOptions::AddItem(const QString& texte)
{
    auto* b = new QRadioButton(texte, this);
    // The id is the count before the button joins, so ids run 0, 1, 2 and serve as item numbers
    // for Item, ItemIndex and Dispose.
    groupe.addButton(b, Count());
    Dispose();
    // A child made after its parent was shown stays hidden until it is shown itself.
    b->show();
}

void TGroupeOptions::Clear()
{
    // buttons returns a copy of the list, so the group can lose its buttons while the loop runs.
    for (QAbstractButton* b : groupe.buttons()) {
        groupe.removeButton(b);
        delete b;
    }
}

QString TGroupeOptions::Item(int i) const
{
    QAbstractButton* b = groupe.button(i);
    return b ? b->text() : QString();
}

// checkedId gives -1 when no item is chosen, which cannot be mistaken for an item since ids start
// at 0.
int TGroupeOptions::ItemIndex() const { return groupe.checkedId(); }

void TGroupeOptions::SetItemIndex(int i)
{
    // An index without a button, -1 included, falls through and clears the choice.
    if (QAbstractButton* b = groupe.button(i)) {
        b->setChecked(true);
        return;
    }
    // None chosen: an exclusive group keeps one checked unless it lets go.
    groupe.setExclusive(false);
    for (QAbstractButton* b : groupe.buttons())
        b->setChecked(false);
    groupe.setExclusive(true);
}

void TGroupeOptions::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    Dispose();
}

// The items share the height below the title, one row each.
void TGroupeOptions::Dispose()
{
    const QList<QAbstractButton*> boutons = groupe.buttons();
    if (boutons.isEmpty())
        return;
    const QRect r = contentsRect().adjusted(8, 0, -8, 0);
    // A content height of 100 with three items gives rows of 33. An item takes its row or its own
    // preferred height plus 4, whichever is less, so it stays compact at the top of a tall row.
    // The lower limit of 1 keeps rows from vanishing in a very small group.
    const int h = std::max(1, r.height() / int(boutons.size()));
    for (int i = 0; i < int(boutons.size()); ++i) {
        QAbstractButton* b = groupe.button(i);
        if (b)
            b->setGeometry(r.left(), r.top() + i * h, r.width(), std::min(h, b->sizeHint().height() + 4));
    }
}

// ---- TOnglet ----

TOnglet::TOnglet(QWidget* parent) : QWidget(parent)
{
    // A free page has no size: it would otherwise take the clicks of what
    // lies under it.
    setGeometry(0, 0, 0, 0);
}

void TOnglet::SetCaption(const QString& c)
{
    caption = c;
    setWindowTitle(c);
    // A page of a tab container shows its caption on its tab.
    QWidget* pile = parentWidget();
    // The tab text is set only while the page already lies in a container. A page added later
    // needs its label from the code that adds it.
    if (auto* onglets = pile ? qobject_cast<QTabWidget*>(pile->parentWidget()) : nullptr) {
        const int i = onglets->indexOf(this);
        if (i >= 0)
            onglets->setTabText(i, c);
    }
}

// ---- TBoutonImage ----

namespace {

constexpr int kEcart = 4; // pixels between a glyph and its caption

// The glyph with every pixel of its bottom-left colour transparent.
QImage Transparente(const QImage& glyph)
{
    if (glyph.isNull() || glyph.width() == 0 || glyph.height() == 0)
        return QImage();
    QImage r = glyph.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides, so only the colours are compared. With a magenta
    // bottom-left pixel every magenta pixel goes, inside the drawing as well as around it.
    const QRgb cle = r.pixel(0, r.height() - 1) | 0xFF000000u;
    for (int y = 0; y < r.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if ((ligne[x] | 0xFF000000u) == cle)
                ligne[x] = 0;
    }
    return r;
}

} // namespace

TBoutonImage::TBoutonImage(QWidget* parent) : QPushButton(parent) {}

// The image is kept as given beside its transparent form, which is worked out once here so that
// paintEvent need not do it at each repaint.
void TBoutonImage::SetGlyph(const QImage& image)
{
    glyph = image;
    affiche = Transparente(image);
    update();
}

void TBoutonImage::SetLayout(TPlaceGlyphe p)
{
    place = p;
    update();
}

QSize TBoutonImage::sizeHint() const { return QSize(75, 25); }

void TBoutonImage::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws the bare button only. Left in the options, the text and icon would be placed
    // by the style and appear beneath those drawn below.
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opt);

    const QString texte = text();
    const QFontMetrics fm = fontMetrics();
    const QSize ts = texte.isEmpty() ? QSize(0, 0) : fm.size(Qt::TextShowMnemonic, texte);
    const QSize gs = glyph.isNull() ? QSize(0, 0) : glyph.size();
    const int ecart = !ts.isEmpty() && !gs.isEmpty() ? kEcart : 0;
    const bool horizontal = place == TPlaceGlyphe::Gauche || place == TPlaceGlyphe::Droite;
    // Glyph and caption are centred as one block. On a button of 75 x 25, a glyph of 16 x 16 at
    // the left of a text of 40 x 14 makes a block of 60 x 16 that starts at 7, 4, and the text
    // begins at 27, 5. The gap counts only when both are there.
    const QSize total = horizontal ? QSize(gs.width() + ecart + ts.width(), std::max(gs.height(), ts.height()))
                                   : QSize(std::max(gs.width(), ts.width()), gs.height() + ecart + ts.height());
    const QRect r = rect();
    QPoint o(r.left() + (r.width() - total.width()) / 2, r.top() + (r.height() - total.height()) / 2);
    if (isDown())
        o += QPoint(1, 1);
    QPoint pg, pt;
    switch (place) {
    case TPlaceGlyphe::Gauche:
        pg = o + QPoint(0, (total.height() - gs.height()) / 2);
        pt = o + QPoint(gs.width() + ecart, (total.height() - ts.height()) / 2);
        break;
    case TPlaceGlyphe::Droite:
        pt = o + QPoint(0, (total.height() - ts.height()) / 2);
        pg = o + QPoint(ts.width() + ecart, (total.height() - gs.height()) / 2);
        break;
    case TPlaceGlyphe::Haut:
        pg = o + QPoint((total.width() - gs.width()) / 2, 0);
        pt = o + QPoint((total.width() - ts.width()) / 2, gs.height() + ecart);
        break;
    case TPlaceGlyphe::Bas:
        pt = o + QPoint((total.width() - ts.width()) / 2, 0);
        pg = o + QPoint((total.width() - gs.width()) / 2, ts.height() + ecart);
        break;
    }
    if (!affiche.isNull())
        p.drawImage(pg, affiche);
    if (!texte.isEmpty())
        style()->drawItemText(&p, QRect(pt, ts), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              texte, QPalette::ButtonText);
}

// ---- TForme ----

TForme::TForme(QWidget* parent) : QWidget(parent), pen(Qt::black, 1), brush(Qt::white)
{
    pen.setJoinStyle(Qt::MiterJoin);
}

void TForme::SetFigure(TFigure f)
{
    figure = f;
    update();
}

void TForme::SetPen(const QPen& p)
{
    pen = p;
    // The pen handed in may carry another join, so it is set again after the copy to keep the
    // corners of rectangles sharp.
    pen.setJoinStyle(Qt::MiterJoin);
    update();
}

void TForme::SetBrush(const QBrush& b)
{
    brush = b;
    update();
}

void TForme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The outline lies inside the control: a pen of width w is centred
    // w / 2 pixels in from the edge.
    const int w = pen.width();
    const int d = w / 2;
    int x = d, y = d;
    int l = width() - std::max(w, 1), h = height() - std::max(w, 1);
    // For a control of 100 x 60 and a pen of 3, d is 1, l is 97 and h is 57. A square then takes
    // the side 57 and moves to x = 1 + 20 = 21, in the middle of the width.
    const int s = std::min(l, h);
    if (figure == TFigure::Carre || figure == TFigure::CarreArrondi || figure == TFigure::Cercle) {
        x += (l - s) / 2;
        y += (h - s) / 2;
        l = h = s;
    }
    // A control smaller than its pen leaves a negative size, and nothing is drawn.
    if (l < 0 || h < 0)
        return;
    QPen trace = pen;
    if (w == 0)
        trace.setWidth(1);
    p.setPen(trace);
    p.setBrush(brush);
    // With the pen of 3 the left edge lies at 1.5 and covers 0 to 3, exactly up to the border of
    // the control. On whole coordinates an odd width would straddle pixels and blur once
    // antialiased.
    const double c = (w % 2) ? 0.5 : 0.0; // odd widths on pixel centres
    const QRectF r(x + c, y + c, l, h);
    switch (figure) {
    case TFigure::Rectangle:
    case TFigure::Carre: p.drawRect(r); break;
    case TFigure::RectangleArrondi:
    case TFigure::CarreArrondi: {
        p.setRenderHint(QPainter::Antialiasing);
        const double rayon = std::min(l, h) / 8.0;
        p.drawRoundedRect(r, rayon, rayon);
        break;
    }
    case TFigure::Ellipse:
    case TFigure::Cercle:
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
        break;
    }
}

// ---- TVueHtml ----

namespace {

// A URL without a scheme counts as a local path. The suffix is compared in small letters, so
// PAGE.HTM passes and page.txt does not.
bool Fichier_Local_Html(const QUrl& url)
{
    if (!(url.isLocalFile() || url.scheme().isEmpty()))
        return false;
    const QString suffixe = QFileInfo(url.path()).suffix().toLower();
    return suffixe == QLatin1String("htm") || suffixe == QLatin1String("html");
}

} // namespace

TVueHtml::TVueHtml(QWidget* parent) : QTextBrowser(parent)
{
    // The browser then only reports a click through anchorClicked, and Lien alone decides what is
    // opened.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) { Lien(u); });
}

void TVueHtml::Lien(const QUrl& url)
{
    // A bare fragment names a place in the page already shown, so the view scrolls there without
    // loading anything.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    // Relative links start from the page shown: chap2.html clicked in /doc/index.html becomes
    // /doc/chap2.html. A web address fails the next test, and a missing file the one after, and
    // the present page then stays.
    const QUrl complete = source().isEmpty() ? url : source().resolved(url);
    if (!Fichier_Local_Html(complete))
        return;
    const QString chemin = complete.isLocalFile() ? complete.toLocalFile() : complete.path();
    if (QFileInfo(chemin).isFile())
        setSource(QUrl::fromLocalFile(chemin));
}

// Only local files are read (pictures and style sheets of a page).
QVariant TVueHtml::loadResource(int type, const QUrl& name)
{
    // QTextBrowser fetches the page itself through here too, not just its pictures. The empty
    // QVariant means that nothing was loaded, so a picture from the web stays missing.
    if (!(name.isLocalFile() || name.scheme().isEmpty()))
        return QVariant();
    return QTextBrowser::loadResource(type, name);
}
