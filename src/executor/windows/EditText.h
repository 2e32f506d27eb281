// The text model of the edit controls as programs see it: a line break is
// the two characters CR LF, so that positions and lengths that programs
// hand to edit controls, or read from them, are the numbers of the original
// platform. Qt's controls hold a line break as one LF; these routines
// convert between the two.
#pragma once
#include <QString>

class QObject;

// Qt's text (LF breaks) as programs see it (CR LF breaks).
QString Texte_Vers_CRLF(const QString& qt);
// A program's text (CR LF, CR or LF breaks) as Qt holds it (LF breaks).
QString Texte_Depuis_CRLF(const QString& texte);

// The position (0-based) in the program's model of position pos of Qt's
// text; positions past the end clamp to the end.
int Position_Vers_CRLF(const QString& qt, int pos);
// The position in Qt's text of position pos of the program's model; a
// position between the CR and the LF of a break is the break's position.
int Position_Depuis_CRLF(const QString& qt, int pos);

// The whole text of an edit box, memo or combo box in the program's model;
// empty for other objects.
QString Texte_Controle(const QObject* controle);
// Replaces the whole text of an edit box, memo, source editor or combo
// box; false for other objects. A source editor takes the text as its
// lines: a break at the end of the text opens no empty last line.
bool Ecrit_Texte_Controle(QObject* controle, const QString& texte);

// The edit properties of a text control, in the program's model (Text,
// SelStart, SelLength, SelText): an edit box, the edit field of a combo box
// or spin box, a memo or a rich memo. Positions count from 0 and clamp to
// the text; the routines do nothing (or give 0 and the empty text) for an
// object without an edit field.
int Debut_Selection(const QObject* controle);
int Longueur_Selection(const QObject* controle);
QString Texte_Selectionne(const QObject* controle);
// SelStart := debut, SelLength := longueur.
void Selectionne(QObject* controle, int debut, int longueur);
// SelText := texte: replaces the selection (inserts at the caret) and puts
// the caret after the new text.
void Remplace_Selection(QObject* controle, const QString& texte);
// The caret of a memo: column from 0 and line from 0 of the selection's
// start (lines are the text's lines, not its wrapped screen lines).
void Position_Caret(const QObject* controle, int& colonne, int& ligne);
