// The base of the source editor's highlighters, without any GUI: the
// display attributes of token kinds and the scanner state of one line.
// A highlighter scans a line token by token (SetLine, then Next until
// GetEol); the editor asks each token's attribute and draws it.
#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QList>

#include <cstdint>
#include <string_view>
#include <vector>

// Font styles of an attribute, as flags.
enum TFontStyle : uint8_t {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};

class TSynCustomHighlighter;

// How the editor shows one kind of token: a foreground colour (none: the
// editor's font colour) and a font style (the flags set are added to the
// editor's font). Changing either notifies the highlighter that owns it.
class TSynHighlighterAttributes {
public:
    TSynHighlighterAttributes(const QString& name, const QString& displayName);

    const QString& Name() const { return fName; }
    const QString& DisplayName() const { return fDisplayName; }

    QColor Foreground() const { return fForeground; }
    void SetForeground(const QColor& c);
    uint8_t Style() const { return fStyle; }
    void SetStyle(uint8_t style);

private:
    friend class TSynCustomHighlighter;
    QString fName, fDisplayName;
    QColor fForeground; // invalid: no colour of its own
    uint8_t fStyle = 0;
    TSynCustomHighlighter* fOwner = nullptr;
};

class TSynCustomHighlighter : public QObject {
    Q_OBJECT
public:
    explicit TSynCustomHighlighter(QObject* owner = nullptr);
    ~TSynCustomHighlighter() override;

    // The attributes in the order they were added.
    const std::vector<TSynHighlighterAttributes*>& Attributes() const { return fAttributes; }

    // The line set-up: the scan starts at the line's first code unit and
    // scans the first token. A highlighter that is not case-sensitive
    // scans a copy with the ASCII letters lowered.
    void SetLine(QStringView line);
    // The scan has stepped past the line's end.
    virtual bool GetEol() const = 0;
    // Scans the next token.
    virtual void Next() = 0;
    // The current token: where it starts, its length, its kind and its
    // attribute (nullptr: drawn in the editor's font).
    int GetTokenPos() const { return fTokenPos; }
    int GetTokenLen() const { return Run - fTokenPos; }
    virtual int GetTokenKind() const = 0;
    virtual TSynHighlighterAttributes* GetTokenAttribute() const = 0;
    // The range state at the end of the last token, set before a line.
    virtual int GetRange() const { return 0; }
    virtual void SetRange(int) {}
    virtual void ResetRange() {}

    virtual QString GetKeyWords(int tokenKind) const = 0;
    virtual TSynHighlighterAttributes* GetDefaultAttribute(int index) const = 0;
    virtual QString SampleSource() const = 0;
    virtual QString GetFriendlyLanguageName() const = 0;
    virtual QString GetLanguageName() const = 0;
    virtual bool IsIdentChar(char16_t c) const = 0;

    QString DefaultFilter() const { return fDefaultFilter; }
    void SetDefaultFilter(const QString& filter) { fDefaultFilter = filter; }
    // Whether the filter is stored with the highlighter (it differs from
    // the highlighter's own default).
    virtual bool IsFilterStored() const = 0;

signals:
    // An attribute changed: the editors that show it draw again.
    void AttributesChanged();

protected:
    // Takes ownership of a (the attribute list of the base).
    void AddAttribute(TSynHighlighterAttributes* a);
    // The base's change handler that attributes notify.
    void DefHighlightChange() { emit AttributesChanged(); }

    // Position p is at the line's end or past it, or holds CR or LF.
    bool IsLineEnd(int p) const
    {
        return p >= fLineLen || fLine[size_t(p)] == 10 || fLine[size_t(p)] == 13;
    }
    // The text at fToIdent of length fStringLen is s (same code units).
    bool IsCurrentToken(std::u16string_view s) const;
    // The base's end of Next: nothing to do here.
    void NextBase() {}

    // The scan text, ended by a code unit 0 (fLine[fLineLen] == 0).
    std::vector<char16_t> fLine{0};
    int fLineLen = 0;
    int Run = 0;
    int fTokenPos = 0;
    int fToIdent = 0;
    int fStringLen = 0;
    bool fCaseSensitive = true;

private:
    friend class TSynHighlighterAttributes;
    std::vector<TSynHighlighterAttributes*> fAttributes;
    QString fDefaultFilter;
};

// The registry of placeable highlighters (one entry per class).
void RegisterPlaceableHighlighter(const QMetaObject* classe);
const QList<const QMetaObject*>& PlaceableHighlighters();
