/*
 * Converts between RTF bytes and a QTextDocument. Lecteur scans the bytes once: braces save and
 * restore the state e, control words go to Mot, and document text gathers in octets until
 * Vide_Octets decodes it and Texte inserts it with the formats of e. Pending bytes must therefore
 * be flushed before e changes. Texte also feeds the font and colour tables, chosen by e.table.
 * Ecrivain builds the body first, numbering fonts and colours as it meets them, then puts the
 * finished tables in front of it.
 */
#include "platform/Rtf.h"
#include "platform/Encoding.h"
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <memory>

namespace plat {

namespace {

// Bounds the growth of pile: the "{" that would open level 1001 makes the reading fail.
constexpr int kProfondeurMax = 1000;
// Twips per pixel at 96 pixels per inch.
constexpr double kTwipsParPixel = 15.0;

// What a group saves and restores: "{" copies it to pile and "}" brings the copy back, so a
// property set inside a group ends with it. The font and colour tables and the code page are
// members of Lecteur instead, since they outlast the group that defines them.
struct Etat {
    // Character properties.
    int police = -1;
    int taille = 24; // half-points
    int couleur = 0;
    bool gras = false, italique = false, souligne = false, barre = false;
    // Paragraph properties.
    Qt::Alignment alignement = Qt::AlignLeft;
    int gauche = 0, droite = 0, premiere = 0; // twips
    // Reading.
    bool ignore = false; // a skipped destination
    int uc = 1;          // characters that stand for a \uN
    enum class Table : uint8_t { Aucune, Polices, Couleurs } table = Table::Aucune;
};

class Lecteur {
public:
    Lecteur(const QByteArray& d, QTextDocument& doc) : d(d), doc(doc), curseur(&doc) {}
    bool Lit();

private:
    void Mot(const QByteArray& mot, bool aParam, int param);
    void Texte(const QString& t);
    void Octet(uint8_t b);
    void Vide_Octets();
    void Fin_Paragraphe();
    QTextCharFormat Format_Car() const;
    QTextBlockFormat Format_Par() const;

    // A reference: the caller's bytes must outlive the reader.
    const QByteArray& d;
    QTextDocument& doc;
    QTextCursor curseur;
    QList<Etat> pile;
    Etat e;
    int aSauter = 0;       // fallback characters of a \uN still to skip
    QByteArray octets;     // \'hh bytes waiting to be decoded together
    QString nomPolice;     // the font name being read in the font table
    int numeroPolice = 0;
    QHash<int, QString> polices;
    QList<QColor> couleurs; // index 0: automatic
    int rouge = 0, vert = 0, bleu = 0;
    bool couleurDonnee = false;
    std::unique_ptr<QStringDecoder> page; // null: Windows-1252
    // True while nothing has been inserted in the current paragraph; Lit needs it to recognise an
    // empty last one.
    bool debutBloc = true;
};

QTextCharFormat Lecteur::Format_Car() const
{
    QTextCharFormat f;
    // A number missing from the font table, such as the initial -1, sets no family.
    if (auto it = polices.find(e.police); it != polices.end())
        f.setFontFamilies(QStringList{*it});
    // Half-points to points: 21 gives 10.5.
    f.setFontPointSize(e.taille / 2.0);
    // Index 0, an index beyond the table and an entry without components all leave the colour
    // unset.
    if (e.couleur > 0 && e.couleur < couleurs.size() && couleurs[e.couleur].isValid())
        f.setForeground(couleurs[e.couleur]);
    f.setFontWeight(e.gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(e.italique);
    f.setFontUnderline(e.souligne);
    f.setFontStrikeOut(e.barre);
    return f;
}

// Twips become pixels: a left indent of 720 gives a margin of 48.
QTextBlockFormat Lecteur::Format_Par() const
{
    QTextBlockFormat f;
    f.setAlignment(e.alignement);
    f.setLeftMargin(e.gauche / kTwipsParPixel);
    f.setRightMargin(e.droite / kTwipsParPixel);
    f.setTextIndent(e.premiere / kTwipsParPixel);
    return f;
}

void Lecteur::Texte(const QString& t)
{
    if (t.isEmpty())
        return;
    if (e.table == Etat::Table::Polices) {
        // The name builds up over several calls until its ";" arrives, and only then is it filed
        // under the current number.
        nomPolice += t;
        const qsizetype fin = nomPolice.indexOf(u';');
        if (fin >= 0) {
            polices.insert(numeroPolice, nomPolice.left(fin).trimmed());
            nomPolice.clear();
        }
        return;
    }
    if (e.table == Etat::Table::Couleurs) {
        // Only the ";" matters here; the components came through Mot. For ";\red255\green0\blue0;"
        // the first ";" adds an invalid colour at index 0, the automatic one, and the second adds
        // red at index 1.
        for (QChar c : t)
            if (c == u';') {
                couleurs << (couleurDonnee ? QColor(rouge, vert, bleu) : QColor());
                rouge = vert = bleu = 0;
                couleurDonnee = false;
            }
        return;
    }
    if (e.ignore)
        return;
    // Repeated at each insertion, because paragraph properties may still change after the first
    // text; the last ones in force win.
    curseur.setBlockFormat(Format_Par());
    curseur.insertText(t, Format_Car());
    debutBloc = false;
}

// Bytes are decoded together because in some code pages one character takes two of them, each
// written as its own \'hh.
void Lecteur::Vide_Octets()
{
    if (octets.isEmpty())
        return;
    const QByteArray b = std::move(octets);
    octets.clear();
    Texte(page ? (*page)(b) : rtl::DecodeAnsi(b));
}

void Lecteur::Octet(uint8_t b)
{
    if (aSauter > 0) {
        --aSauter;
        return;
    }
    octets.append(char(b));
}

void Lecteur::Fin_Paragraphe()
{
    if (e.ignore || e.table != Etat::Table::Aucune)
        return;
    curseur.setBlockFormat(Format_Par());
    // The new paragraph starts with the same properties, as in RTF they hold until \pard or a new
    // value.
    curseur.insertBlock(Format_Par(), Format_Car());
    debutBloc = true;
}

void Lecteur::Mot(const QByteArray& mot, bool aParam, int param)
{
    // A word without a number counts as 1, so "\b" switches bold on and "\b0" off.
    const int v = aParam ? param : 1;
    // Destinations whose text is not the document's.
    static const char* const kIgnorees[] = {
        "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr", "headerf", "footerl",
        "footerr", "footerf", "footnote", "object", "listtable", "listoverridetable", "revtbl",
        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
        "datastore", "fldinst", "pntext", "pntxta", "pntxtb", "bkmkstart", "bkmkend", "field_unused",
    };
    // No word clears the flag again; the "}" of the group does, by restoring the saved state.
    for (const char* i : kIgnorees)
        if (mot == i) {
            e.ignore = true;
            return;
        }
    if (mot == "fonttbl") { e.table = Etat::Table::Polices; return; }
    if (mot == "colortbl") { e.table = Etat::Table::Couleurs; couleurs.clear(); return; }
    // In this table \f declares the number of the next name instead of selecting a font, so it
    // must be caught before the general \f below. Other words here, such as \fnil, are dropped.
    if (e.table == Etat::Table::Polices) {
        if (mot == "f") { numeroPolice = v; nomPolice.clear(); }
        return;
    }
    if (e.table == Etat::Table::Couleurs) {
        if (mot == "red") { rouge = v; couleurDonnee = true; }
        else if (mot == "green") { vert = v; couleurDonnee = true; }
        else if (mot == "blue") { bleu = v; couleurDonnee = true; }
        return;
    }
    if (mot == "ansicpg") {
        if (v != 1252) {
            auto dec = std::make_unique<QStringDecoder>(QByteArray("windows-") + QByteArray::number(v));
            // A code page the decoder does not know leaves page null, which means Windows-1252.
            page = dec->isValid() ? std::move(dec) : nullptr;
        } else {
            page.reset();
        }
        return;
    }
    // The words below add text or change formats, which a skipped group needs neither of; the
    // tables and the code page had to come before this test.
    if (e.ignore)
        return;
    if (mot == "par") return Fin_Paragraphe();
    if (mot == "line") return Texte(QString(QChar(0x2028)));
    if (mot == "tab") return Texte(QStringLiteral("\t"));
    if (mot == "emdash") return Texte(QString(QChar(0x2014)));
    if (mot == "endash") return Texte(QString(QChar(0x2013)));
    if (mot == "bullet") return Texte(QString(QChar(0x2022)));
    if (mot == "lquote") return Texte(QString(QChar(0x2018)));
    if (mot == "rquote") return Texte(QString(QChar(0x2019)));
    if (mot == "ldblquote") return Texte(QString(QChar(0x201C)));
    if (mot == "rdblquote") return Texte(QString(QChar(0x201D)));
    if (mot == "uc") { e.uc = qMax(0, v); return; }
    if (mot == "u") {
        Texte(QString(QChar(char16_t(int16_t(param)))));
        aSauter = e.uc;
        return;
    }
    // Resets character properties only; the paragraph's stay until \pard.
    if (mot == "plain") {
        const Etat p = e;
        e.police = -1; e.taille = 24; e.couleur = 0;
        e.gras = e.italique = e.souligne = e.barre = false;
        e.alignement = p.alignement; e.gauche = p.gauche; e.droite = p.droite; e.premiere = p.premiere;
        return;
    }
    if (mot == "pard") { e.alignement = Qt::AlignLeft; e.gauche = e.droite = e.premiere = 0; return; }
    if (mot == "f") { e.police = v; return; }
    if (mot == "fs") { e.taille = v > 0 ? v : 24; return; }
    if (mot == "cf") { e.couleur = v; return; }
    if (mot == "b") { e.gras = v != 0; return; }
    if (mot == "i") { e.italique = v != 0; return; }
    if (mot == "ul") { e.souligne = v != 0; return; }
    if (mot == "ulnone") { e.souligne = false; return; }
    if (mot == "strike") { e.barre = v != 0; return; }
    if (mot == "ql") { e.alignement = Qt::AlignLeft; return; }
    if (mot == "qc") { e.alignement = Qt::AlignHCenter; return; }
    if (mot == "qr") { e.alignement = Qt::AlignRight; return; }
    if (mot == "qj") { e.alignement = Qt::AlignJustify; return; }
    if (mot == "li") { e.gauche = v; return; }
    if (mot == "ri") { e.droite = v; return; }
    if (mot == "fi") { e.premiere = v; return; }
    // Unknown words are skipped.
}

// Replaces the content of doc as it reads. False for a "}" without its "{", a group left open or
// nesting that is too deep; the text read so far is then still in doc, and ReadRtf removes it.
// Unknown words and malformed numbers are no failure.
bool Lecteur::Lit()
{
    doc.clear();
    curseur = QTextCursor(&doc);
    const qsizetype n = d.size();
    qsizetype i = 0;
    // Set by "{" and cleared by text or by a word handed to Mot; \* counts only while it is set.
    bool commence = false;
    bool etoile = false; // the group began with \*
    while (i < n) {
        const char c = d[i];
        if (c == '{') {
            // Flushed first, so that text before the brace gets the format outside the group. At
            // "}" it is the same the other way round: in "{\b ab}cd", "ab" goes in bold before the
            // old state returns for "cd".
            Vide_Octets();
            if (pile.size() >= kProfondeurMax)
                return false;
            pile.push_back(e);
            commence = true;
            etoile = false;
            aSauter = 0;
            ++i;
            continue;
        }
        if (c == '}') {
            Vide_Octets();
            if (pile.isEmpty())
                return false;
            // Files a last font name that had no closing ";".
            if (e.table == Etat::Table::Polices && !nomPolice.isEmpty())
                polices.insert(numeroPolice, nomPolice.trimmed());
            nomPolice.clear();
            e = pile.takeLast();
            aSauter = 0;
            ++i;
            // The outermost group is closed; bytes after it are ignored.
            if (pile.isEmpty())
                break; // the end of the document
            continue;
        }
        if (c == '\\' && i + 1 < n) {
            const char s = d[i + 1];
            // Comes before the flush below, since this byte may be the second half of a character
            // begun by the previous one. All four bytes are consumed even when the digits are
            // invalid; i may then pass n, which ends the loop.
            if (s == '\'' ) {
                bool ok = false;
                const int b = i + 3 < n ? d.mid(i + 2, 2).toInt(&ok, 16) : 0;
                i += 4;
                if (ok && !e.ignore && e.table == Etat::Table::Aucune)
                    Octet(uint8_t(b));
                continue;
            }
            Vide_Octets();
            if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
                qsizetype j = i + 1;
                // Takes at most 32 letters; further ones are read as text.
                while (j < n && ((d[j] >= 'a' && d[j] <= 'z') || (d[j] >= 'A' && d[j] <= 'Z')) && j - i < 33)
                    ++j;
                const QByteArray mot = d.mid(i + 1, j - i - 1);
                bool aParam = false;
                int param = 0;
                qsizetype k = j;
                if (k < n && (d[k] == '-' || (d[k] >= '0' && d[k] <= '9'))) {
                    ++k;
                    // Eleven characters hold the longest int, "-2147483648". A lone "-" or a value
                    // out of range makes toInt fail, and the word then counts as having no number.
                    while (k < n && d[k] >= '0' && d[k] <= '9' && k - j < 11)
                        ++k;
                    param = d.mid(j, k - j).toInt(&aParam);
                }
                // One space belongs to the word as its end; a second one is text.
                if (k < n && d[k] == ' ')
                    ++k;
                i = k;
                if (etoile) {
                    e.ignore = true;
                    etoile = false;
                }
                if (aSauter > 0 && mot != "u") {
                    --aSauter;
                    continue;
                }
                Mot(mot, aParam, param);
                commence = false;
                continue;
            }
            i += 2;
            if (s == '*') {
                if (commence)
                    etoile = true;
                // The group is skipped whatever destination follows; nested groups inherit the
                // flag through the copied state.
                e.ignore = e.ignore || commence;
                continue;
            }
            if (e.ignore)
                continue;
            switch (s) {
            case '\\': case '{': case '}': Texte(QString(QLatin1Char(s))); break;
            case '~': Texte(QString(QChar(0xA0))); break;
            case '_': Texte(QString(QChar(0x2011))); break;
            // A backslash before a line end acts as \par. With "\r\n" the "\r" is used up here and
            // the "\n" is then skipped as a plain line end, so only one paragraph results.
            case '\n': case '\r': Fin_Paragraphe(); break;
            default: break; // \- and other symbols
            }
            continue;
        }
        commence = false;
        // A line end, or a backslash that ends the data with nothing after it.
        if (c == '\r' || c == '\n' || c == '\\') {
            // Line ends in the source only lay out the file; paragraphs come from \par.
            ++i;
            continue;
        }
        // A run of plain text.
        qsizetype j = i;
        while (j < n && d[j] != '{' && d[j] != '}' && d[j] != '\\' && d[j] != '\r' && d[j] != '\n')
            ++j;
        for (qsizetype k = i; k < j; ++k) {
            if (e.ignore)
                break;
            // Table text goes to Texte one character at a time: in the font table Texte discards
            // what follows a ";" in the same string, so a longer piece could lose the start of the
            // next name.
            if (e.table != Etat::Table::Aucune) {
                Vide_Octets();
                Texte(QString::fromLatin1(d.constData() + k, 1));
            } else {
                Octet(uint8_t(d[k]));
            }
        }
        i = j;
    }
    Vide_Octets();
    if (!pile.isEmpty())
        return false; // a group left open
    // The document ends without a paragraph mark after its last paragraph.
    if (debutBloc && doc.blockCount() > 1) {
        // A \par before the final "}" has opened an empty paragraph; deleting its separator joins
        // it to the one before. "a\par b\par" thus gives two paragraphs, not three.
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::End);
        c.deletePreviousChar();
    }
    return true;
}

// ---- Writing -------------------------------------------------------------------------

class Ecrivain {
public:
    explicit Ecrivain(const QTextDocument& doc) : doc(doc) {}
    QByteArray Ecrit();

private:
    int Police(const QTextCharFormat& f);
    int Couleur(const QTextCharFormat& f);
    void Texte(const QString& t, QByteArray& out) const;

    const QTextDocument& doc;
    // The position in this list is the number written after \f, so entries may only be added at
    // the end.
    QStringList polices;
    QList<QColor> couleurs;
};

// Gives each family a number at its first use: Arial, Courier, Arial yields 0, 1, 0. The format's
// family list comes first, then its font, then the document's default font.
int Ecrivain::Police(const QTextCharFormat& f)
{
    QString nom = f.font().family();
    const QVariant v = f.fontFamilies();
    if (v.isValid() && !v.toStringList().isEmpty())
        nom = v.toStringList().first();
    if (nom.isEmpty())
        nom = doc.defaultFont().family();
    qsizetype i = polices.indexOf(nom);
    if (i < 0) {
        polices << nom;
        i = polices.size() - 1;
    }
    return int(i);
}

int Ecrivain::Couleur(const QTextCharFormat& f)
{
    if (f.foreground().style() == Qt::NoBrush)
        return 0;
    const QColor c = f.foreground().color();
    qsizetype i = couleurs.indexOf(c);
    if (i < 0) {
        couleurs << c;
        i = couleurs.size() - 1;
    }
    // Shifted by one because entry 0 of the written table is the automatic colour; the first
    // colour met is \cf1.
    return int(i) + 1;
}

void Ecrivain::Texte(const QString& t, QByteArray& out) const
{
    for (QChar ch : t) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            // The trailing space ends the word; without it the next letter would be read as part
            // of it.
            out += "\\tab ";
        } else if (u == 0x2028 || u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            // Other control characters have no place in the text.
        } else {
            const QByteArray a = rtl::EncodeAnsi(QString(ch));
            if (a != "?") {
                out += "\\'" + QByteArray::number(uint8_t(a[0]), 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(int(int16_t(u))) + "?";
            }
        }
    }
}

QByteArray Ecrivain::Ecrit()
{
    QByteArray corps;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Each paragraph starts from the defaults, so only properties that differ from them are
        // written; left alignment needs no word.
        corps += "\\pard";
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) corps += "\\qc";
        else if (a & Qt::AlignRight) corps += "\\qr";
        else if (a & Qt::AlignJustify) corps += "\\qj";
        if (bf.leftMargin() != 0) corps += "\\li" + QByteArray::number(qRound(bf.leftMargin() * kTwipsParPixel));
        if (bf.rightMargin() != 0) corps += "\\ri" + QByteArray::number(qRound(bf.rightMargin() * kTwipsParPixel));
        if (bf.textIndent() != 0) corps += "\\fi" + QByteArray::number(qRound(bf.textIndent() * kTwipsParPixel));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            const QTextCharFormat f = fr.charFormat();
            // 0 when the format sets no point size. The default font in turn gives -1 when its
            // size is set in pixels, and then 12 is used.
            double pt = f.fontPointSize();
            if (pt <= 0)
                pt = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12;
            // \plain ends the previous fragment's properties, so only those that are on need a
            // word. Sizes go out in half-points: 10.5 becomes \fs21.
            corps += "\\plain\\f" + QByteArray::number(Police(f)) + "\\fs" + QByteArray::number(qRound(pt * 2));
            if (const int c = Couleur(f)) corps += "\\cf" + QByteArray::number(c);
            if (f.fontWeight() >= QFont::Bold) corps += "\\b";
            if (f.fontItalic()) corps += "\\i";
            if (f.fontUnderline()) corps += "\\ul";
            if (f.fontStrikeOut()) corps += "\\strike";
            // Ends the last control word and is swallowed with it; a space that starts the text is
            // therefore kept.
            corps += ' ';
            Texte(fr.text(), corps);
        }
        // \par separates paragraphs; one after the last would open an extra empty paragraph.
        if (b.next().isValid())
            corps += "\\par\r\n";
    }
    // A document without text registers no font, but \deff0 needs an entry 0.
    if (polices.isEmpty())
        polices << doc.defaultFont().family();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < polices.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        Texte(polices[i], out);
        out += ";}";
    }
    // The lone ";" is entry 0, the automatic colour, which Couleur counts on.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : couleurs)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ";";
    out += "}\r\n\\viewkind4\\uc1 " + corps + "}\r\n";
    return out;
}

} // namespace

// Looks at the first bytes only; ReadRtf does not make this test itself.
bool IsRtf(const QByteArray& data) { return data.startsWith("{\\rtf"); }

bool ReadRtf(const QByteArray& data, QTextDocument& document)
{
    Lecteur l(data, document);
    if (l.Lit())
        return true;
    // Lit inserts text while it reads, so a failure would otherwise leave half a document. The
    // earlier content is gone in either case.
    document.clear();
    return false;
}

QByteArray WriteRtf(const QTextDocument& document)
{
    return Ecrivain(document).Ecrit();
}

} // namespace plat
