/*
 * A plain-text editor that draws line numbers in a child widget beside its viewport. The editor
 * computes the width, reserves it as the left viewport margin and paints the numbers itself; the
 * child only passes on its paint events. Changes of the line count, digit count, gutter font,
 * visibility or editor size go through UpdateGutterWidth, while scrolling and repaints of the text
 * go through UpdateGutter. Colouring is left to an adapter object that joins a highlighter to the
 * document.
 */
#include "platform/SynEdit.h"
#include "platform/SynDocumentHighlighter.h"
#include "platform/SynEditSearch.h"
#include "platform/SynHighlighter.h"

#include <QPainter>
#include <QTextBlock>

#include <algorithm>

// The gutter's widget at the left of the editor's viewport; the editor
// paints it.
class TSynGutterArea final : public QWidget {
public:
    explicit TSynGutterArea(TSynEdit* editor)
        : QWidget(editor), fEditor(editor)
    {
    }
    QSize sizeHint() const override { return QSize(fEditor->GutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* e) override { fEditor->PaintGutter(e); }

private:
    TSynEdit* fEditor;
};

TSynEdit::TSynEdit(QWidget* parent)
    : TSautsCRLF<QPlainTextEdit>(parent), fGutterArea(new TSynGutterArea(this))
{
    // A copy: a later change of the editor's font leaves the gutter's font and digit width as they
    // are.
    fGutterFont = font();
    fDigitWidth = QFontMetrics(fGutterFont).horizontalAdvance(u'9');
    fGutterColor = palette().color(QPalette::Base);
    fGutterFontColor = palette().color(QPalette::Text);
    // Long lines scroll sideways, as in a source editor.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &TSynEdit::UpdateGutter);
    UpdateGutterWidth();
}

void TSynEdit::SetHighlighter(TSynCustomHighlighter* highlighter)
{
    if (Highlighter() == highlighter)
        return;
    if (fAdapter) {
        // Detached at once, because deleteLater acts only back in the event loop and the old
        // adapter would stay on the document beside the new one.
        fAdapter->setDocument(nullptr);
        fAdapter->deleteLater();
    }
    fAdapter = nullptr;
    if (highlighter) {
        fAdapter = new TSynDocumentHighlighter(highlighter, document());
        // The editor owns the adapter, which was built without a parent, but not the highlighter
        // behind it.
        fAdapter->setParent(this);
        fAdapter->SetSilenced(this);
    }
}

TSynCustomHighlighter* TSynEdit::Highlighter() const { return fAdapter ? fAdapter->Highlighter() : nullptr; }

void TSynEdit::SetGutterVisible(bool visible)
{
    if (visible == fGutterVisible)
        return;
    fGutterVisible = visible;
    fGutterArea->setVisible(visible);
    UpdateGutterWidth();
}

void TSynEdit::SetGutterFont(const QFont& font)
{
    fGutterFont = font;
    fDigitWidth = QFontMetrics(font).horizontalAdvance(u'9');
    UpdateGutterWidth();
    fGutterArea->update();
}

void TSynEdit::SetGutterColor(const QColor& c)
{
    fGutterColor = c;
    fGutterArea->update();
}

void TSynEdit::SetGutterFontColor(const QColor& c)
{
    fGutterFontColor = c;
    fGutterArea->update();
}

void TSynEdit::SetGutterDigitCount(int digits)
{
    fDigitCount = std::clamp(digits, 1, 12);
    UpdateGutterWidth();
}

int TSynEdit::GutterWidth() const
{
    if (!fGutterVisible)
        return 0;
    int chiffres = 1;
    // With 1234 lines n runs through 1234, 123 and 12, giving 4 digits; a digit count of 5 raises
    // that to 5, and digits 7 pixels wide make the gutter 8 + 7 * 5 = 43 pixels.
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++chiffres;
    chiffres = std::max(chiffres, fDigitCount);
    return 8 + fDigitWidth * chiffres;
}

QImage TSynEdit::GrabGutter() { return fGutterArea->grab().toImage(); }

void TSynEdit::UpdateGutterWidth()
{
    const int largeur = GutterWidth();
    // Lines added one by one change the width only when the count gains
    // a digit.
    if (viewportMargins().left() != largeur)
        setViewportMargins(largeur, 0, 0, 0);
    // The gutter lies in the strip that the margin takes from the viewport, so it is placed within
    // the contents rectangle.
    const QRect cr = contentsRect();
    const QRect zone(cr.left(), cr.top(), largeur, cr.height());
    if (fGutterArea->geometry() != zone)
        fGutterArea->setGeometry(zone);
}

void TSynEdit::UpdateGutter(const QRect& rect, int dy)
{
    if (!fGutterVisible)
        return;
    // A scroll moves the numbers already drawn and repaints just the uncovered strip; otherwise
    // the rows that the text repaints are repainted here.
    if (dy)
        fGutterArea->scroll(0, dy);
    else
        fGutterArea->update(0, rect.y(), fGutterArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        UpdateGutterWidth();
}

void TSynEdit::resizeEvent(QResizeEvent* e)
{
    QPlainTextEdit::resizeEvent(e);
    UpdateGutterWidth();
}

void TSynEdit::PaintGutter(QPaintEvent* e)
{
    QPainter p(fGutterArea);
    p.fillRect(e->rect(), fGutterColor);
    p.setFont(fGutterFont);
    p.setPen(fGutterFontColor);
    const int largeur = fGutterArea->width() - 4;
    const int hauteur = QFontMetrics(fGutterFont).height();
    QTextBlock bloc = firstVisibleBlock();
    // The content offset brings the block into viewport coordinates, which serve for the gutter as
    // well because the top margin is 0.
    int haut = qRound(blockBoundingGeometry(bloc).translated(contentOffset()).top());
    while (bloc.isValid() && haut <= e->rect().bottom()) {
        const int bas = haut + qRound(blockBoundingRect(bloc).height());
        // Blocks above the area to repaint are passed over, and the loop ends at the first one
        // below it. Block numbers start at 0, line numbers at 1.
        if (bloc.isVisible() && bas >= e->rect().top())
            p.drawText(0, haut, largeur, hauteur, Qt::AlignRight, QString::number(bloc.blockNumber() + 1));
        bloc = bloc.next();
        haut = bas;
    }
}
