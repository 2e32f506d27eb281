// The source-editor kind (SYNEDIT) as the kind tables use it: the editor
// with its highlighter and search engine, and the synedit target that
// chooses which part of an editor the font, colour and visibility
// commands change (Form1->Target_Synedit: 1 keywords, 2 strings,
// 3 comments, 5 the gutter, 6 the editor itself).
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

class QObject;
class QWidget;
class TSynEdit;
struct TAdaptateur;
struct TPoliceGenre;

// The kind row's factory (the editor with its highlighter and search
// engine, set up as a new editor is), the step that puts the highlighter
// and the search engine into their lists, and its adapters (SHOW, HIDE).
QObject* Fabrique_SynEdit(QWidget* owner);
void Listes_SynEdit(QObject* objet, int32_t n);
extern const TAdaptateur kAdaptSynEdit;

// COLOR and the font commands by the synedit target.
void Couleur_SynEdit(QObject* objet, const QColor& c);
extern const TPoliceGenre kPoliceSynEdit;

// CONTENT_COPY from one editor into another: the target's lines become
// the source's.
void Copie_SynEdit(QObject* source, QObject* cible);

// FIND and REPLACE in an editor, through its search engine: the first
// place of motif at or after depart (0-based) in the text as programs see
// it, -1 when none.
qsizetype Cherche_SynEdit(QObject* objet, const QString& motif, qsizetype depart);
