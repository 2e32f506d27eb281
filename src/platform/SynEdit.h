// The source editor: a plain-text editor with a gutter of line numbers at
// its left, a highlighter that colours the text and a search engine. The
// gutter has its own font, font colour and background and shows at least
// DigitCount digits; hidden, it takes no room. Programs see the text with
// CR LF line breaks (platform/LineBreaks.h).
#pragma once
#include "platform/LineBreaks.h"
#include "platform/SynDocumentHighlighter.h"
#include "platform/SynEditSearch.h"

#include <QPlainTextEdit>
#include <QPointer>

class TSynCustomHighlighter;

class TSynEdit final : public TSautsCRLF<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TSynEdit(QWidget* parent = nullptr);

    // The highlighter that colours the text (nullptr: none); the editor
    // does not own it.
    void SetHighlighter(TSynCustomHighlighter* highlighter);
    TSynCustomHighlighter* Highlighter() const;
    void SetSearchEngine(TSynEditSearch* search) { fSearch = search; }
    TSynEditSearch* SearchEngine() const { return fSearch; }

    // The gutter.
    bool GutterVisible() const { return fGutterVisible; }
    void SetGutterVisible(bool visible);
    QFont GutterFont() const { return fGutterFont; }
    void SetGutterFont(const QFont& font);
    QColor GutterColor() const { return fGutterColor; }
    void SetGutterColor(const QColor& c);
    QColor GutterFontColor() const { return fGutterFontColor; }
    void SetGutterFontColor(const QColor& c);
    int GutterDigitCount() const { return fDigitCount; }
    void SetGutterDigitCount(int digits);
    // The gutter's width in pixels (0 while hidden).
    int GutterWidth() const;
    // The gutter as it is drawn now (its width and the editor's height).
    QImage GrabGutter();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TSynGutterArea;
    void PaintGutter(QPaintEvent* e);
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    QWidget* fGutterArea;
    QPointer<TSynDocumentHighlighter> fAdapter;
    QPointer<TSynEditSearch> fSearch;
    bool fGutterVisible = true;
    QFont fGutterFont;
    QColor fGutterColor;
    QColor fGutterFontColor;
    int fDigitCount = 5;
    int fDigitWidth = 0; // the advance of a digit in the gutter's font
};
