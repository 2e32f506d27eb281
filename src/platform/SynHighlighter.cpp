/*
 * Keeps the attributes and the line buffer that a derived scanner works on. SetLine fills the
 * buffer and starts the scanner's Next; IsCurrentToken compares a piece of that buffer. An
 * attribute, once added, reports its changes through its owner's signal.
 */
#include "platform/SynHighlighter.h"

#include <algorithm>

TSynHighlighterAttributes::TSynHighlighterAttributes(const QString& name, const QString& displayName)
    : fName(name), fDisplayName(displayName)
{
}

void TSynHighlighterAttributes::SetForeground(const QColor& c)
{
    if (c == fForeground)
        return;
    fForeground = c;
    // There is no owner until AddAttribute, so styling an attribute before that signals nothing.
    if (fOwner)
        fOwner->DefHighlightChange();
}

void TSynHighlighterAttributes::SetStyle(uint8_t style)
{
    if (style == fStyle)
        return;
    fStyle = style;
    if (fOwner)
        fOwner->DefHighlightChange();
}

TSynCustomHighlighter::TSynCustomHighlighter(QObject* owner)
    : QObject(owner)
{
}

TSynCustomHighlighter::~TSynCustomHighlighter()
{
    for (TSynHighlighterAttributes* a : fAttributes)
        delete a;
}

void TSynCustomHighlighter::AddAttribute(TSynHighlighterAttributes* a)
{
    a->fOwner = this;
    fAttributes.push_back(a);
}

void TSynCustomHighlighter::SetLine(QStringView line)
{
    const qsizetype n = line.size();
    fLine.resize(size_t(n) + 1);
    const char16_t* s = reinterpret_cast<const char16_t*>(line.utf16());
    if (fCaseSensitive) {
        std::copy(s, s + n, fLine.begin());
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i];
            // Lowering maps one unit to one unit ('A' 65 becomes 97), so token positions also fit
            // the original line.
            fLine[size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
    }
    fLine[size_t(n)] = 0;
    fLineLen = int(n);
    Run = 0;
    fTokenPos = 0;
    // Next reads the buffer, its length and Run, so it must come last.
    Next();
}

bool TSynCustomHighlighter::IsCurrentToken(std::u16string_view s) const
{
    if (int(s.size()) != fStringLen)
        return false;
    return std::u16string_view(fLine.data() + fToIdent, size_t(fStringLen)) == s;
}

namespace {

QList<const QMetaObject*>& Registre()
{
    // Built on the first call, so registering during static initialisation works too.
    static QList<const QMetaObject*> classes;
    return classes;
}

} // namespace

void RegisterPlaceableHighlighter(const QMetaObject* classe)
{
    if (!Registre().contains(classe))
        Registre().append(classe);
}

const QList<const QMetaObject*>& PlaceableHighlighters() { return Registre(); }
