/*
 * Cuts a line into tokens and tells which attribute colours each one. Next looks at the character
 * at Run and hands over to a scanner, which sets fTokenID and moves Run past the token;
 * GetTokenAttribute then answers for that token, so it follows a call of Next. Words go through
 * IdentKindLookup, whose hash both measures the word and picks the one keyword it could be. fRange
 * records an open comment or string, but Next does not read it when it chooses a scanner.
 */
#include "controls/SynTolvaneSyn.h"
#include "controls/SynTolvaneKeywords.h"

#include <QCoreApplication>

namespace {

using namespace syntolvane;

// The constructor and IsFilterStored share this one string, so a filter left as it was compares
// equal and is not stored.
const QString& Filtre_Par_Defaut()
{
    static const QString filtre = QStringLiteral("All files (*.*)|*.*");
    return filtre;
}

// Registered with the placeable highlighters when the program starts.
const bool kEnregistre = [] {
    RegisterPlaceableHighlighter(&TSynTolvaneSyn::staticMetaObject);
    return true;
}();

} // namespace

TSynTolvaneSyn::TSynTolvaneSyn(QObject* owner)
    : TSynCustomHighlighter(owner)
{
    (void)kEnregistre;
    fCaseSensitive = false;
    fCommentAttri = new TSynHighlighterAttributes(QStringLiteral("Comment"), QStringLiteral("Comment"));
    fCommentAttri->SetForeground(QColor(255, 255, 0));
    AddAttribute(fCommentAttri);
    fIdentifierAttri = new TSynHighlighterAttributes(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    AddAttribute(fIdentifierAttri);
    fKeyAttri = new TSynHighlighterAttributes(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"));
    fKeyAttri->SetForeground(QColor(0, 0, 255));
    AddAttribute(fKeyAttri);
    fSpaceAttri = new TSynHighlighterAttributes(QStringLiteral("Space"), QStringLiteral("Space"));
    AddAttribute(fSpaceAttri);
    fStringAttri = new TSynHighlighterAttributes(QStringLiteral("String"), QStringLiteral("String"));
    fStringAttri->SetForeground(QColor(0, 128, 0));
    AddAttribute(fStringAttri);
    SetDefaultFilter(Filtre_Par_Defaut());
    fRange = TRangeState::rsUnKnown;
}

TSynHighlighterAttributes* TSynTolvaneSyn::GetDefaultAttribute(int index) const
{
    switch (index) {
    case 0: return fCommentAttri;
    case 1: return fIdentifierAttri;
    case 2: return fKeyAttri;
    case 3: return fStringAttri;
    case 4: return fSpaceAttri;
    default: return nullptr;
    }
}

QString TSynTolvaneSyn::SampleSource() const
{
    return QStringLiteral("Sample source for: \r\nSyntax Parser/Highlighter");
}

bool TSynTolvaneSyn::IsFilterStored() const { return DefaultFilter() != Filtre_Par_Defaut(); }

QString TSynTolvaneSyn::LanguageName() { return QStringLiteral("Tolvane"); }

QString TSynTolvaneSyn::GetKeyWords(int) const
{
    static const QString mots = [] {
        QString r;
        for (const std::u16string_view k : KeywordNames) {
            if (!r.isEmpty())
                r += u',';
            // ASCII letters are raised by subtracting 32, as in "a" (97) to "A" (65); digits, "$"
            // and "_" stay as they are.
            for (char16_t c : k)
                r += QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
        }
        return r;
    }();
    return mots;
}

TSynHighlighterAttributes* TSynTolvaneSyn::GetTokenAttribute() const
{
    switch (fTokenID) {
    case TtkTokenKind::tkComment: return fCommentAttri;
    case TtkTokenKind::tkIdentifier:
    case TtkTokenKind::tkUnknown: return fIdentifierAttri;
    case TtkTokenKind::tkKey: return fKeyAttri;
    case TtkTokenKind::tkSpace: return fSpaceAttri;
    case TtkTokenKind::tkString: return fStringAttri;
    case TtkTokenKind::tkNull: return nullptr;
    }
    return nullptr;
}

bool TSynTolvaneSyn::IsIdentChar(char16_t c) const { return syntolvane::IsIdentChar(c); }

// The hash of the identifier at p picks one slot; the token is a keyword
// when that slot's keyword is exactly the identifier.
TtkTokenKind TSynTolvaneSyn::IdentKindLookup(int p)
{
    fToIdent = p;
    // The hash also leaves the word's length in fStringLen, which ScanIdent needs to step over the
    // word.
    const uint32_t key = KeywordHash(fLine.data() + p, fStringLen);
    if (key >= uint32_t(kSlotCount))
        return TtkTokenKind::tkIdentifier;
    const int16_t index = KeywordSlots[key];
    if (index < 0)
        return TtkTokenKind::tkIdentifier;
    // Words that are no keyword can hash to a filled slot too, so the text itself has to decide.
    return IsCurrentToken(KeywordNames[size_t(index)]) ? TtkTokenKind::tkKey : TtkTokenKind::tkIdentifier;
}

void TSynTolvaneSyn::ScanSpace()
{
    ++Run;
    fTokenID = TtkTokenKind::tkSpace;
    while (fLine[size_t(Run)] <= 32 && !IsLineEnd(Run))
        ++Run;
}

void TSynTolvaneSyn::ScanCR()
{
    fTokenID = TtkTokenKind::tkSpace;
    ++Run;
    if (fLine[size_t(Run)] == 10)
        ++Run;
}

// A comment or a string: up to the closing character included, or to the
// line's end (the range then stays open).
void TSynTolvaneSyn::ScanBody(char16_t fin, TtkTokenKind kind)
{
    fTokenID = kind;
    for (;;) {
        // Testing before moving lets an empty string, two quotes in a row, end at once with both
        // quotes in the token.
        if (fLine[size_t(Run)] == fin) {
            ++Run;
            fRange = TRangeState::rsUnKnown;
            return;
        }
        // When nothing follows the opening character, Run already stands at the line's end and
        // must not pass it.
        if (!IsLineEnd(Run))
            ++Run;
        if (IsLineEnd(Run))
            return;
    }
}

void TSynTolvaneSyn::ScanIdent()
{
    fTokenID = IdentKindLookup(Run);
    Run += fStringLen;
    while (syntolvane::IsIdentChar(fLine[size_t(Run)]))
        ++Run;
}

void TSynTolvaneSyn::Next()
{
    fTokenPos = Run;
    // Past the line's end nothing is left to read.
    const char16_t c = Run <= fLineLen ? fLine[size_t(Run)] : char16_t(0);
    if (Run > fLineLen) {
        fTokenID = TtkTokenKind::tkNull;
    } else if (c == 0) {
        fTokenID = TtkTokenKind::tkNull;
        // When this zero is the one just after the line's last character, the step brings Run to
        // fLineLen + 1, the value GetEol tests; without it a loop that waits for GetEol would not
        // finish.
        ++Run;
    } else if (c == 10) {
        fTokenID = TtkTokenKind::tkSpace;
        ++Run;
    } else if (c == 13) {
        ScanCR();
    } else if (c <= 32) {
        ScanSpace();
    } else if (c == u'"') {
        ++Run;
        fRange = TRangeState::rsString;
        ScanBody(u'"', TtkTokenKind::tkString);
    } else if (c == u'\'') {
        ++Run;
        fRange = TRangeState::rsTolvComment;
        ScanBody(u'}', TtkTokenKind::tkComment);
    } else if (c != u'$' && c != u'%' && syntolvane::IsIdentChar(c)) {
        // "$" and "%" can continue a word but not begin one: "caption$" is read whole, while "$a"
        // gives an unknown character and then an identifier.
        ScanIdent();
    } else {
        fTokenID = TtkTokenKind::tkUnknown;
        ++Run;
    }
    NextBase();
}
