// A highlighter of the source editor shown in a Qt text document: every
// block is scanned as one line, from the start of the line and without
// state from the lines before it, and each token gets the format of its
// attribute. An attribute without a colour or style of its own leaves the
// editor's font as it is.
#pragma once
#include "platform/SynHighlighter.h"

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

class TSynDocumentHighlighter final : public QSyntaxHighlighter {
public:
    TSynDocumentHighlighter(TSynCustomHighlighter* highlighter, QTextDocument* document);

    TSynCustomHighlighter* Highlighter() const { return fHighlighter; }
    // While the document is recoloured after an attribute change, objet
    // (the editor) raises no signal: that is not a change of its text.
    void SetSilenced(QObject* objet) { fSilenced = objet; }
    // The formats follow the attributes again and the document is
    // recoloured.
    void Recolour();

protected:
    void highlightBlock(const QString& text) override;

private:
    void BuildFormats();

    QPointer<TSynCustomHighlighter> fHighlighter;
    QPointer<QObject> fSilenced;
    // The format of each attribute, by its place in the attribute list;
    // fColours[i] false: the attribute changes nothing.
    std::vector<QTextCharFormat> fFormats;
    std::vector<bool> fColours;
};
