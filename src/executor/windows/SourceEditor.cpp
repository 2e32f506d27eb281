// The source editor (SYNEDIT): its creation with the language's
// highlighter and a search engine, the five synedit target commands, and
// what the font, colour, visibility and search commands do to an editor.
#include "executor/windows/SourceEditor.h"

#include "controls/SynTolvaneSyn.h"
#include "core/DObjOS.h"
#include "core/Form1.h"
#include "executor/HandlerTable.h"
#include "executor/windows/EditText.h"
#include "executor/windows/Kinds.h"
#include "executor/windows/TextKinds.h"
#include "platform/Fonts.h"
#include "platform/SynEdit.h"
#include "platform/SynEditSearch.h"

namespace {

enum TCibleSynEdit : int32_t { kMotsCles = 1, kChaines = 2, kCommentaires = 3, kGouttiere = 5, kEditeur = 6 };

TSynEdit* Editeur(QObject* o) { return qobject_cast<TSynEdit*>(o); }

uint8_t Style_De(const QFont& f)
{
    return uint8_t((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
                   (f.strikeOut() ? fsStrikeOut : 0));
}

// What each target names: a highlighter attribute (keywords, strings,
// comments), the gutter or the editor itself. An attribute takes only the
// style of a font (its name and size stay the editor's) and the colour of
// a font; SHOW, HIDE and the back colour do nothing to it. A target of no
// row (4) changes nothing.
struct TCible {
    int32_t valeur;
    TSynHighlighterAttributes* (TSynTolvaneSyn::*attribut)() const;
    QFont (*lit)(TSynEdit* e);  // null: the editor's font
    void (*police)(TSynEdit* e, const QFont& f);
    void (*couleur_police)(QObject* o, const QColor& c);
    void (*montre)(TSynEdit* e, bool visible);
    void (*fond)(QObject* o, const QColor& c);
};

const TCible kCibles[] = {
    {kMotsCles, &TSynTolvaneSyn::KeyAttri, nullptr, nullptr, nullptr, nullptr, nullptr},
    {kChaines, &TSynTolvaneSyn::StringAttri, nullptr, nullptr, nullptr, nullptr, nullptr},
    {kCommentaires, &TSynTolvaneSyn::CommentAttri, nullptr, nullptr, nullptr, nullptr, nullptr},
    {kGouttiere, nullptr, [](TSynEdit* e) { return e->GutterFont(); },
     [](TSynEdit* e, const QFont& f) { e->SetGutterFont(f); },
     [](QObject* o, const QColor& c) { Editeur(o)->SetGutterFontColor(c); },
     [](TSynEdit* e, bool v) { e->SetGutterVisible(v); },
     [](QObject* o, const QColor& c) { Editeur(o)->SetGutterColor(c); }},
    {kEditeur, nullptr, nullptr, [](TSynEdit* e, const QFont& f) { e->setFont(f); },
     [](QObject* o, const QColor& c) { kPoliceWidget.couleur(o, c); },
     [](TSynEdit* e, bool v) { e->setVisible(v); }, Couleur_Controle},
};

const TCible kAucune{};

const TCible& Cible()
{
    for (const TCible& c : kCibles)
        if (c.valeur == Form1->Target_Synedit)
            return c;
    return kAucune;
}

// The attribute that the target names in the editor's highlighter.
TSynHighlighterAttributes* Attribut_Cible(TSynEdit* e)
{
    const TCible& c = Cible();
    auto* h = c.attribut ? qobject_cast<TSynTolvaneSyn*>(e->Highlighter()) : nullptr;
    return h ? (h->*c.attribut)() : nullptr;
}

// The font that a font command starts from: the editor's or the gutter's,
// or for an attribute the editor's font with the attribute's style.
QFont Lit_Police(QObject* o)
{
    TSynEdit* e = Editeur(o);
    if (!e)
        return QFont();
    if (Cible().lit)
        return Cible().lit(e);
    QFont f = e->font();
    if (const TSynHighlighterAttributes* a = Attribut_Cible(e)) {
        const uint8_t s = a->Style();
        f.setBold(s & fsBold);
        f.setItalic(s & fsItalic);
        f.setUnderline(s & fsUnderline);
        f.setStrikeOut(s & fsStrikeOut);
    }
    return f;
}

void Ecrit_Police(QObject* o, const QFont& f)
{
    TSynEdit* e = Editeur(o);
    if (!e)
        return;
    if (Cible().police)
        Cible().police(e, f);
    else if (TSynHighlighterAttributes* a = Attribut_Cible(e))
        a->SetStyle(Style_De(f));
}

void Couleur_Police(QObject* o, const QColor& c)
{
    TSynEdit* e = Editeur(o);
    if (!e)
        return;
    if (Cible().couleur_police)
        Cible().couleur_police(o, c);
    else if (TSynHighlighterAttributes* a = Attribut_Cible(e))
        a->SetForeground(c);
}

// SHOW and HIDE: the gutter's line numbers or the editor itself.
void Montre_SynEdit(int32_t n, bool visible)
{
    TSynEdit* e = Editeur(Objet_De(n));
    if (e && Cible().montre)
        Cible().montre(e, visible);
}

void Cmd_Cible(int32_t valeur) { Form1->Target_Synedit = valeur; }
void Cmd_SYNEDIT_TARGET_IS_KEYWORD() { Cmd_Cible(kMotsCles); }
void Cmd_SYNEDIT_TARGET_IS_STRING() { Cmd_Cible(kChaines); }
void Cmd_SYNEDIT_TARGET_IS_COMMENT() { Cmd_Cible(kCommentaires); }
void Cmd_SYNEDIT_TARGET_IS_GUTTER() { Cmd_Cible(kGouttiere); }
void Cmd_SYNEDIT_TARGET_IS_OBJECT() { Cmd_Cible(kEditeur); }

const HandlerRow kRows[] = {
    {25003, Cmd_SYNEDIT_TARGET_IS_KEYWORD},
    {24002, Cmd_SYNEDIT_TARGET_IS_STRING},
    {25004, Cmd_SYNEDIT_TARGET_IS_COMMENT},
    {24003, Cmd_SYNEDIT_TARGET_IS_GUTTER},
    {24005, Cmd_SYNEDIT_TARGET_IS_OBJECT},
};

} // namespace

const TAdaptateur kAdaptSynEdit{.montre = Montre_SynEdit};
const TPoliceGenre kPoliceSynEdit{Lit_Police, Ecrit_Police, Couleur_Police};

QObject* Fabrique_SynEdit(QWidget* owner)
{
    auto* e = new TSynEdit(owner);
    // The highlighter and the search engine live as long as the editor,
    // wherever PARENT moves it.
    e->SetHighlighter(new TSynTolvaneSyn(e));
    e->SetSearchEngine(new TSynEditSearch(e));
    const QFont police = plat::MakeFont(QStringLiteral("Courier New"), 10);
    e->setFont(police);
    e->SetGutterFont(police);
    e->SetGutterVisible(true);
    e->SetGutterDigitCount(5);
    e->SetGutterColor(e->palette().color(QPalette::Base));
    e->SetGutterFontColor(QColor(128, 128, 0));
    e->clear();
    return e;
}

void Listes_SynEdit(QObject* objet, int32_t n)
{
    TSynEdit* e = Editeur(objet);
    if (!e || size_t(n) >= Liste_TSynTolvaneSyn.size() || size_t(n) >= Liste_TSynEditSearch.size())
        return;
    Liste_TSynTolvaneSyn[size_t(n)] = e->Highlighter();
    Liste_TSynEditSearch[size_t(n)] = e->SearchEngine();
}

void Couleur_SynEdit(QObject* o, const QColor& c)
{
    if (Editeur(o) && Cible().fond)
        Cible().fond(o, c);
}

void Copie_SynEdit(QObject* source, QObject* cible)
{
    TSynEdit* s = Editeur(source);
    TSynEdit* c = Editeur(cible);
    if (s && c)
        c->setPlainText(s->toPlainText());
}

qsizetype Cherche_SynEdit(QObject* o, const QString& motif, qsizetype depart)
{
    TSynEdit* e = Editeur(o);
    if (!e || !e->SearchEngine())
        return -1;
    return e->SearchEngine()->FindFirst(Texte_Controle(o), motif, depart);
}

TV_REGISTER_HANDLERS(SourceEditor, kRows)
