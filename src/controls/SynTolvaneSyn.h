// The highlighter of the language: splits a line into comments, strings,
// keywords, identifiers, blanks and unknown characters and gives each its
// attribute (keywords blue, strings green, comments yellow). Every line is
// scanned from its first character as code: no comment or string goes on
// to the next line. Keywords are found through a hash without collisions
// over the fixed keyword table (SynTolvaneKeywords.h).
#pragma once
#include "platform/SynHighlighter.h"

enum class TtkTokenKind : uint8_t { tkComment, tkIdentifier, tkKey, tkNull, tkSpace, tkString, tkUnknown };
enum class TRangeState : uint8_t { rsUnKnown, rsTolvComment, rsString };

class TSynTolvaneSyn final : public TSynCustomHighlighter {
    Q_OBJECT
public:
    explicit TSynTolvaneSyn(QObject* owner = nullptr);

    TSynHighlighterAttributes* CommentAttri() const { return fCommentAttri; }
    TSynHighlighterAttributes* IdentifierAttri() const { return fIdentifierAttri; }
    TSynHighlighterAttributes* KeyAttri() const { return fKeyAttri; }
    TSynHighlighterAttributes* SpaceAttri() const { return fSpaceAttri; }
    TSynHighlighterAttributes* StringAttri() const { return fStringAttri; }

    TSynHighlighterAttributes* GetDefaultAttribute(int index) const override;
    QString SampleSource() const override;
    bool IsFilterStored() const override;
    QString GetFriendlyLanguageName() const override { return LanguageName(); }
    QString GetLanguageName() const override { return LanguageName(); }
    static QString LanguageName();
    bool GetEol() const override { return Run == fLineLen + 1; }
    QString GetKeyWords(int tokenKind) const override;
    int GetRange() const override { return int(fRange); }
    void SetRange(int value) override { fRange = TRangeState(value); }
    void ResetRange() override { fRange = TRangeState::rsUnKnown; }
    TSynHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override { return int(fTokenID); }
    TtkTokenKind GetTokenID() const { return fTokenID; }
    void Next() override;
    bool IsIdentChar(char16_t c) const override;

private:
    TtkTokenKind IdentKindLookup(int p);
    void ScanSpace();
    void ScanCR();
    void ScanBody(char16_t fin, TtkTokenKind kind);
    void ScanIdent();

    TRangeState fRange = TRangeState::rsUnKnown;
    TtkTokenKind fTokenID = TtkTokenKind::tkNull;
    TSynHighlighterAttributes* fCommentAttri;
    TSynHighlighterAttributes* fIdentifierAttri;
    TSynHighlighterAttributes* fKeyAttri;
    TSynHighlighterAttributes* fSpaceAttri;
    TSynHighlighterAttributes* fStringAttri;
};
