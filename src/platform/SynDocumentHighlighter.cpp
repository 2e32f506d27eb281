/*
 * Colours a text document with the tokens of a separate scanner. BuildFormats turns the scanner's
 * attributes into two parallel tables, and highlightBlock scans a block and looks up each token's
 * attribute in them by position. When the scanner reports changed attributes, Recolour rebuilds
 * the tables before it colours the document again.
 */
#include "platform/SynDocumentHighlighter.h"
#include "platform/SynHighlighter.h"

#include <QSignalBlocker>

#include <algorithm>

TSynDocumentHighlighter::TSynDocumentHighlighter(TSynCustomHighlighter* highlighter, QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(nullptr)), fHighlighter(highlighter)
{
    BuildFormats();
    if (highlighter)
        connect(highlighter, &TSynCustomHighlighter::AttributesChanged, this, &TSynDocumentHighlighter::Recolour);
    // Attached last, so the formats exist before any block is coloured.
    setDocument(document);
}

void TSynDocumentHighlighter::BuildFormats()
{
    fFormats.clear();
    fColours.clear();
    if (!fHighlighter)
        return;
    for (const TSynHighlighterAttributes* a : fHighlighter->Attributes()) {
        QTextCharFormat f;
        const uint8_t style = a->Style();
        if (a->Foreground().isValid())
            f.setForeground(a->Foreground());
        if (style & fsBold)
            f.setFontWeight(QFont::Bold);
        if (style & fsItalic)
            f.setFontItalic(true);
        if (style & fsUnderline)
            f.setFontUnderline(true);
        if (style & fsStrikeOut)
            f.setFontStrikeOut(true);
        // Plain attributes get an entry too, which keeps both tables in step with the attribute
        // list.
        fColours.push_back(a->Foreground().isValid() || style != 0);
        fFormats.push_back(f);
    }
}

void TSynDocumentHighlighter::Recolour()
{
    BuildFormats();
    const QSignalBlocker silence(fSilenced.data());
    rehighlight();
}

void TSynDocumentHighlighter::highlightBlock(const QString& text)
{
    // The same state for every block: an edit in one line never makes Qt recolour the next.
    setCurrentBlockState(-1);
    TSynCustomHighlighter* h = fHighlighter.data();
    if (!h)
        return;
    const std::vector<TSynHighlighterAttributes*>& attributs = h->Attributes();
    h->ResetRange();
    h->SetLine(text);
    while (!h->GetEol()) {
        if (const TSynHighlighterAttributes* a = h->GetTokenAttribute()) {
            // An attribute whose place lies past the built formats leaves its token plain.
            const auto i = size_t(std::find(attributs.begin(), attributs.end(), a) - attributs.begin());
            if (i < fColours.size() && fColours[i])
                setFormat(h->GetTokenPos(), h->GetTokenLen(), fFormats[i]);
        }
        h->Next();
    }
}
