// The language's highlighter: tokens of lines, the keyword table, and its
// colours in a Qt document.
#include "controls/SynTolvaneKeywords.h"
#include "controls/SynTolvaneSyn.h"
#include "platform/SynDocumentHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <vector>

namespace {

using K = TtkTokenKind;

// A token as the tests compare it. Position and length count UTF-16 code units from the start of
// the line, beginning at 0.
struct Jeton {
    K kind;
    int pos, len;
    bool operator==(const Jeton&) const = default;
};

// googletest finds this operator through the type's namespace and uses it to print the tokens of a
// failed comparison.
std::ostream& operator<<(std::ostream& o, const Jeton& j)
{
    return o << "{" << int(j.kind) << "," << j.pos << "," << j.len << "}";
}

// SetLine already makes the first token current, so the loop reads before it calls Next. An empty
// line is at its end at once and gives no tokens. Taking the lexer as a parameter lets a test run
// several lines through the same object.
std::vector<Jeton> Jetons(TSynTolvaneSyn& h, const QString& ligne)
{
    std::vector<Jeton> r;
    h.SetLine(ligne);
    while (!h.GetEol()) {
        r.push_back({h.GetTokenID(), h.GetTokenPos(), h.GetTokenLen()});
        h.Next();
    }
    return r;
}

std::vector<Jeton> Jetons(const QString& ligne)
{
    TSynTolvaneSyn h;
    return Jetons(h, ligne);
}

// The length is passed on because a string view need not end in a NUL.
QString Texte(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

} // namespace

TEST(SynTolvaneLexer, LinesSplitIntoTheTokensOfTheirKinds)
{
    struct Cas {
        const char16_t* ligne;
        std::vector<Jeton> jetons;
    };
    // Keywords match whole words in either case. Digits can begin a word, so 123 is an identifier,
    // while "$" can continue a word but not begin one. A comment runs from the apostrophe to "}",
    // which belongs to it, or to the line's end: in "' x } print" it covers positions 0 to 4. A
    // doubled quote closes one string and opens the next. Line breaks count as space.
    const Cas cas[] = {
        {u"print", {{K::tkKey, 0, 5}}},
        {u"PRINT", {{K::tkKey, 0, 5}}},
        {u"PrInT", {{K::tkKey, 0, 5}}},
        {u"print2", {{K::tkIdentifier, 0, 6}}},
        {u"chr$ caption$", {{K::tkKey, 0, 4}, {K::tkSpace, 4, 1}, {K::tkKey, 5, 8}}},
        {u"abc$", {{K::tkIdentifier, 0, 4}}},
        {u"$abc", {{K::tkUnknown, 0, 1}, {K::tkIdentifier, 1, 3}}},
        {u"123", {{K::tkIdentifier, 0, 3}}},
        {u"2d_line 3d_box", {{K::tkKey, 0, 7}, {K::tkSpace, 7, 1}, {K::tkKey, 8, 6}}},
        {u"rem hello", {{K::tkKey, 0, 3}, {K::tkSpace, 3, 1}, {K::tkIdentifier, 4, 5}}},
        {u"' x } print", {{K::tkComment, 0, 5}, {K::tkSpace, 5, 1}, {K::tkKey, 6, 5}}},
        {u"a ' never closed", {{K::tkIdentifier, 0, 1}, {K::tkSpace, 1, 1}, {K::tkComment, 2, 14}}},
        {u"\"open", {{K::tkString, 0, 5}}},
        {u"\"a\"\"b\"", {{K::tkString, 0, 3}, {K::tkString, 3, 3}}},
        {u"\"\"\"", {{K::tkString, 0, 2}, {K::tkString, 2, 1}}},
        {u"\"", {{K::tkString, 0, 1}}},
        {u"'", {{K::tkComment, 0, 1}}},
        {u"h al", {{K::tkIdentifier, 0, 1}, {K::tkSpace, 1, 1}, {K::tkIdentifier, 2, 2}}},
        {u"a\u00e9b", {{K::tkIdentifier, 0, 1}, {K::tkUnknown, 1, 1}, {K::tkIdentifier, 2, 1}}},
        {u"x=%1", {{K::tkIdentifier, 0, 1}, {K::tkUnknown, 1, 1}, {K::tkUnknown, 2, 1}, {K::tkIdentifier, 3, 1}}},
        {u" \t  if", {{K::tkSpace, 0, 4}, {K::tkKey, 4, 2}}},
        {u"a\r\nb\rc\nd", {{K::tkIdentifier, 0, 1}, {K::tkSpace, 1, 2}, {K::tkIdentifier, 3, 1},
                           {K::tkSpace, 4, 1}, {K::tkIdentifier, 5, 1}, {K::tkSpace, 6, 1},
                           {K::tkIdentifier, 7, 1}}},
        {u"", {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Jetons(QString::fromUtf16(c.ligne)), c.jetons) << QString::fromUtf16(c.ligne).toStdString();
}

TEST(SynTolvaneLexer, NulAndLoneSurrogatesAreTokensOfOneCodeUnit)
{
    // Passed on with its length, as a NUL inside would otherwise end the text. The two surrogates
    // stand apart, so neither can form a pair.
    const QChar l[] = {u'a', QChar(0), u'b', QChar(0xD800), u'c', QChar(0xDC00)};
    EXPECT_EQ(Jetons(QString(l, 6)), (std::vector<Jeton>{{K::tkIdentifier, 0, 1}, {K::tkNull, 1, 1},
                                                         {K::tkIdentifier, 2, 1}, {K::tkUnknown, 3, 1},
                                                         {K::tkIdentifier, 4, 1}, {K::tkUnknown, 5, 1}}));
    // A string or comment runs over a NUL to the line's end.
    const QChar s[] = {u'"', QChar(0), u'x'};
    EXPECT_EQ(Jetons(QString(s, 3)), (std::vector<Jeton>{{K::tkString, 0, 3}}));
}

TEST(SynTolvaneLexer, NextPastTheLineEndReadsNothing)
{
    TSynTolvaneSyn h;
    h.SetLine(QStringLiteral("a"));
    h.Next();
    EXPECT_TRUE(h.GetEol());
    h.Next();
    h.Next();
    // tkNull alone does not mean the end, since a NUL inside a line is also tkNull, but one unit
    // long. GetEol tells the two apart.
    EXPECT_EQ(h.GetTokenID(), K::tkNull);
    EXPECT_EQ(h.GetTokenLen(), 0);
}

TEST(SynTolvaneLexer, NoStateCrossesALine)
{
    TSynTolvaneSyn h;
    EXPECT_EQ(Jetons(h, QStringLiteral("\"unterminated")), (std::vector<Jeton>{{K::tkString, 0, 13}}));
    // GetRange reports how the last line ended, yet the next SetLine does not start from it: the
    // "print" that follows is a keyword and not the rest of the string.
    EXPECT_EQ(h.GetRange(), int(TRangeState::rsString));
    EXPECT_EQ(Jetons(h, QStringLiteral("print")), (std::vector<Jeton>{{K::tkKey, 0, 5}}));
    Jetons(h, QStringLiteral("' open"));
    EXPECT_EQ(h.GetRange(), int(TRangeState::rsTolvComment));
    EXPECT_EQ(Jetons(h, QStringLiteral("x")), (std::vector<Jeton>{{K::tkIdentifier, 0, 1}}));
    Jetons(h, QStringLiteral("' closed }"));
    // The closing "}" ends the comment's state within the line, so nothing is left open.
    EXPECT_EQ(h.GetRange(), int(TRangeState::rsUnKnown));
}

TEST(SynTolvaneLexer, EveryKeywordInThreeCasesIsOneKeywordToken)
{
    for (const std::u16string_view k : syntolvane::KeywordNames) {
        const QString bas = Texte(k);
        QString haut = bas, mixte = bas;
        for (qsizetype i = 0; i < bas.size(); ++i) {
            const char16_t c = bas[i].unicode();
            // Raises only the letters a to z, by the fixed distance of 32; digits, "_" and "$"
            // stay as they are. "chr$" becomes "CHR$", and the mixed form raises every second
            // letter, as in "PrInT".
            const QChar h = c >= u'a' && c <= u'z' ? QChar(char16_t(c - 32)) : bas[i];
            haut[i] = h;
            if (i % 2 == 0)
                mixte[i] = h;
        }
        for (const QString& mot : {bas, haut, mixte})
            EXPECT_EQ(Jetons(mot), (std::vector<Jeton>{{K::tkKey, 0, int(mot.size())}})) << mot.toStdString();
        // One more identifier character makes it an identifier.
        EXPECT_EQ(Jetons(bas + u'x')[0].kind, K::tkIdentifier) << bas.toStdString();
    }
}

TEST(SynTolvaneLexer, TheKeywordTableHasOneSlotPerKeyword)
{
    int pris = 0;
    for (size_t s = 0; s < syntolvane::KeywordSlots.size(); ++s) {
        // A slot holds an index into KeywordNames, or a negative number when no keyword falls
        // there.
        const int16_t i = syntolvane::KeywordSlots[s];
        if (i < 0)
            continue;
        ++pris;
        // Each keyword must sit in the slot its own hash names, so that a lookup needs to look at
        // one slot only. This also rules out the same index standing in two slots.
        EXPECT_EQ(syntolvane::KeywordHash(syntolvane::KeywordNames[size_t(i)]), s);
    }
    // With the check above, 650 filled slots mean 650 different keywords, each with a slot to
    // itself. A new keyword needs a free slot and changes this number.
    EXPECT_EQ(pris, 650);
    // Identifiers that fall into a keyword's slot.
    EXPECT_EQ(syntolvane::KeywordHash(u"h"), syntolvane::KeywordHash(u"open_dialog"));
    // A matching hash is not enough: "h" and "al" share slots with keywords but are identifiers in
    // the table of lines above, so the lexer has to compare the text too.
    EXPECT_EQ(syntolvane::KeywordHash(u"al"), syntolvane::KeywordHash(u"text_width"));
    EXPECT_EQ(Jetons(QStringLiteral("open_dialog"))[0].kind, K::tkKey);
    EXPECT_EQ(Jetons(QStringLiteral("text_width"))[0].kind, K::tkKey);
}

TEST(SynTolvaneLexer, ItsPropertiesAndAttributes)
{
    TSynTolvaneSyn h;
    const QString mots = h.GetKeyWords(0);
    // The 650 names are joined by 649 commas, which leaves 7121 characters for the names
    // themselves.
    EXPECT_EQ(mots.size(), 7770);
    EXPECT_TRUE(mots.startsWith(QStringLiteral("2D_CIRCLE,2D_CLEAR,2D_FILL_COLOR,")));
    EXPECT_TRUE(mots.endsWith(QStringLiteral(",WIDTH_CLIENT,WRAP_VALUE")));
    // The same list comes back for each of these indexes.
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(h.GetKeyWords(k), mots);
    EXPECT_EQ(h.SampleSource(), QStringLiteral("Sample source for: \r\nSyntax Parser/Highlighter"));
    EXPECT_EQ(h.GetLanguageName(), QStringLiteral("Tolvane"));
    EXPECT_EQ(h.GetFriendlyLanguageName(), QStringLiteral("Tolvane"));
    EXPECT_EQ(h.DefaultFilter(), QStringLiteral("All files (*.*)|*.*"));
    // The filter counts as stored only once it differs from the default.
    EXPECT_FALSE(h.IsFilterStored());
    h.SetDefaultFilter(QStringLiteral("Programs (*.bas)|*.bas"));
    EXPECT_TRUE(h.IsFilterStored());

    ASSERT_EQ(h.Attributes().size(), 5u);
    // The attributes are listed in the order of their names, which is not the order of
    // GetDefaultAttribute below. "ReservedWord" is the only name shown differently from how it is
    // kept.
    const char* noms[] = {"Comment", "Identifier", "ReservedWord", "Space", "String"};
    const char* affiches[] = {"Comment", "Identifier", "Reserved Word", "Space", "String"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(h.Attributes()[i]->Name(), QLatin1String(noms[i]));
        EXPECT_EQ(h.Attributes()[i]->DisplayName(), QLatin1String(affiches[i]));
    }
    EXPECT_EQ(h.CommentAttri()->Foreground(), QColor(255, 255, 0));
    EXPECT_EQ(h.KeyAttri()->Foreground(), QColor(0, 0, 255));
    EXPECT_EQ(h.StringAttri()->Foreground(), QColor(0, 128, 0));
    // An invalid colour means that the attribute sets none, which the document tests below rely
    // on.
    EXPECT_FALSE(h.IdentifierAttri()->Foreground().isValid());
    EXPECT_FALSE(h.SpaceAttri()->Foreground().isValid());

    // The place in this array is the index passed to GetDefaultAttribute. Indexes 5, 6 and -1 give
    // null, so callers must check the result.
    TSynHighlighterAttributes* defauts[] = {h.CommentAttri(), h.IdentifierAttri(), h.KeyAttri(), h.StringAttri(),
                                            h.SpaceAttri(), nullptr, nullptr};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(h.GetDefaultAttribute(i), defauts[i]);
    EXPECT_EQ(h.GetDefaultAttribute(-1), nullptr);

    const std::pair<const char16_t*, TSynHighlighterAttributes*> attributs[] = {
        {u"' c", h.CommentAttri()}, {u"x", h.IdentifierAttri()}, {u"\u00e9", h.IdentifierAttri()},
        {u"if", h.KeyAttri()},      {u" ", h.SpaceAttri()},      {u"\"s\"", h.StringAttri()},
    };
    for (const auto& [ligne, a] : attributs) {
        h.SetLine(QString::fromUtf16(ligne));
        EXPECT_EQ(h.GetTokenAttribute(), a);
    }
    // IsIdentChar is wider than the lexer's own rule: it accepts "%", while the line "x=%1" above
    // splits "%" off as an unknown token. It cannot be used to predict where tokens end.
    for (char16_t c = 0; c < 256; ++c) {
        const bool ident = c == u'$' || c == u'%' || c == u'_' || (c >= u'0' && c <= u'9') ||
                           (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        EXPECT_EQ(h.IsIdentChar(c), ident) << int(c);
    }
    EXPECT_FALSE(h.IsIdentChar(u'\u00e9'));
    EXPECT_TRUE(PlaceableHighlighters().contains(&TSynTolvaneSyn::staticMetaObject));
    EXPECT_EQ(PlaceableHighlighters().count(&TSynTolvaneSyn::staticMetaObject), 1);
}

TEST(SynTolvaneLexer, ALongLineAndALineOfQuotesAreCoveredByTheirTokens)
{
    struct Cas {
        QString ligne;
        size_t jetons;
    };
    // 200000 quotes pair up into 100000 strings of two; one quote more leaves an open string of
    // one. The apostrophes make a single comment because only "}" could close it. Each "$" is an
    // unknown token by itself, as none follows a word.
    const Cas cas[] = {
        {QString(200000, u'"'), 100000},
        {QString(200001, u'"'), 100001},
        {QString(200000, u'a'), 1},
        {QString(200000, u'\''), 1},
        {QString(200000, u' '), 1},
        {QString(200000, u'$'), 200000},
    };
    for (const Cas& c : cas) {
        const std::vector<Jeton> j = Jetons(c.ligne);
        EXPECT_EQ(j.size(), c.jetons);
        int fin = 0;
        for (const Jeton& t : j) {
            // Each token must begin where the one before it ended, so with the last check the
            // tokens cover the line without gap or overlap.
            EXPECT_EQ(t.pos, fin);
            fin = t.pos + t.len;
        }
        EXPECT_EQ(fin, c.ligne.size());
    }
}

namespace {

// One coloured stretch of a text block. The colour stays invalid when the format sets no
// foreground.
struct Plage {
    int debut, longueur;
    QColor couleur;
    bool gras = false;
};

std::vector<Plage> Plages(const QTextDocument& d, int bloc = 0)
{
    std::vector<Plage> r;
    // A QSyntaxHighlighter puts its formats in the block's layout, not in the document's own
    // character formats, so they have to be read here.
    for (const QTextLayout::FormatRange& f : d.findBlockByNumber(bloc).layout()->formats())
        r.push_back({f.start, f.length,
                     f.format.hasProperty(QTextFormat::ForegroundBrush) ? f.format.foreground().color() : QColor(),
                     f.format.fontWeight() == QFont::Bold});
    return r;
}

} // namespace

TEST(SynTolvaneDocument, TokensTakeTheirAttributesColoursAndFollowChanges)
{
    QTextDocument d(QStringLiteral("print \"s\" x ' c\nIF"));
    TSynTolvaneSyn h;
    // Declared last and so destroyed first, before the lexer and the document it was given.
    TSynDocumentHighlighter adaptateur(&h, &d);
    adaptateur.rehighlight();
    std::vector<Plage> p = Plages(d);
    // Spaces and the identifier "x" have no colour yet and leave no range, so only the keyword,
    // the string and the comment remain.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].debut, 0);
    EXPECT_EQ(p[0].longueur, 5);
    EXPECT_EQ(p[0].couleur, QColor(0, 0, 255));
    EXPECT_EQ(p[1].debut, 6);
    EXPECT_EQ(p[1].longueur, 3);
    EXPECT_EQ(p[1].couleur, QColor(0, 128, 0));
    EXPECT_EQ(p[2].debut, 12);
    EXPECT_EQ(p[2].longueur, 3);
    EXPECT_EQ(p[2].couleur, QColor(255, 255, 0));
    // -1 is Qt's state for a block that was given none: no line hands anything on to the next.
    EXPECT_EQ(d.findBlockByNumber(0).userState(), -1);

    // A change of an attribute recolours the document at once.
    h.KeyAttri()->SetForeground(QColor(200, 10, 20));
    h.KeyAttri()->SetStyle(fsBold);
    // Read without another rehighlight: the two setters alone must have brought the second line,
    // "IF", up to date.
    p = Plages(d, 1);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].couleur, QColor(200, 10, 20));
    EXPECT_TRUE(p[0].gras);
    // An attribute that gets a colour colours its tokens.
    h.IdentifierAttri()->SetForeground(QColor(1, 2, 3));
    p = Plages(d);
    // The identifier now has its range at position 10, between the string and the comment, which
    // moves on to index 3.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2].debut, 10);
    EXPECT_EQ(p[2].couleur, QColor(1, 2, 3));
}
