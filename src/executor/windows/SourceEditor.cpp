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

// The attribute that targets 1 to 3 name in the editor's highlighter.
TSynHighlighterAttributes* Attribut_Cible(QObject* o)
{
    TSynEdit* e = Editeur(o);
    auto* h = e ? qobject_cast<TSynTolvaneSyn*>(e->Highlighter()) : nullptr;
    if (!h)
        return nullptr;
    switch (Form1->Target_Synedit) {
    case kMotsCles: return h->KeyAttri();
    case kChaines: return h->StringAttri();
    case kCommentaires: return h->CommentAttri();
    default: return nullptr;
    }
}

uint8_t Style_De(const QFont& f)
{
    return uint8_t((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
                   (f.strikeOut() ? fsStrikeOut : 0));
}

// The font that a font command starts from: the editor's or the gutter's,
// or for an attribute the editor's font with the attribute's style.
QFont Lit_Police(QObject* o)
{
    TSynEdit* e = Editeur(o);
    if (!e)
        return QFont();
    if (Form1->Target_Synedit == kGouttiere)
        return e->GutterFont();
    QFont f = e->font();
    if (const TSynHighlighterAttributes* a = Attribut_Cible(o)) {
        const uint8_t s = a->Style();
        f.setBold(s & fsBold);
        f.setItalic(s & fsItalic);
        f.setUnderline(s & fsUnderline);
        f.setStrikeOut(s & fsStrikeOut);
    }
    return f;
}

// An attribute takes only the style: its name and size stay the editor's.
void Ecrit_Police(QObject* o, const QFont& f)
{
    TSynEdit* e = Editeur(o);
    if (!e)
        return;
    switch (Form1->Target_Synedit) {
    case kEditeur: e->setFont(f); break;
    case kGouttiere: e->SetGutterFont(f); break;
    default:
        if (TSynHighlighterAttributes* a = Attribut_Cible(o))
            a->SetStyle(Style_De(f));
        break;
    }
}

void Couleur_Police(QObject* o, const QColor& c)
{
    TSynEdit* e = Editeur(o);
    if (!e)
        return;
    switch (Form1->Target_Synedit) {
    case kEditeur: kPoliceWidget.couleur(o, c); break;
    case kGouttiere: e->SetGutterFontColor(c); break;
    default:
        if (TSynHighlighterAttributes* a = Attribut_Cible(o))
            a->SetForeground(c);
        break;
    }
}

// SHOW and HIDE: the gutter's line numbers or the editor itself.
void Montre_SynEdit(int32_t n, bool visible)
{
    TSynEdit* e = Editeur(Objet_De(n));
    if (!e)
        return;
    if (Form1->Target_Synedit == kGouttiere)
        e->SetGutterVisible(visible);
    else if (Form1->Target_Synedit == kEditeur)
        e->setVisible(visible);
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
    TSynEdit* e = Editeur(o);
    if (!e)
        return;
    if (Form1->Target_Synedit == kGouttiere)
        e->SetGutterColor(c);
    else if (Form1->Target_Synedit == kEditeur)
        Couleur_Controle(o, c);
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
