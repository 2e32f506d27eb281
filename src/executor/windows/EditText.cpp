/*
 * Gives programs one view of text, selection and caret over several Qt edit controls. The control
 * routines tell two families apart: a single-line field, found by Champ_Ligne, is used with Qt's
 * own positions, while a memo or rich memo goes through the CR LF conversions. Document_De takes
 * copies of the memo's text and cursor, so a routine that moves the cursor must hand it back with
 * Pose before the control shows the change.
 */
#include "executor/windows/EditText.h"

#include "controls/MemoEdit.h"
#include "platform/SynEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

QString Texte_Vers_CRLF(const QString& qt) { return Sauts_En_CRLF(qt); }

QString Texte_Depuis_CRLF(const QString& texte) { return Sauts_En_LF(texte); }

static bool Est_Saut(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Counts two for a break and one for any other character before pos. In "ab", LF, "cd", position 3
// (the c) becomes 1 + 1 + 2 = 4.
int Position_Vers_CRLF(const QString& qt, int pos)
{
    if (pos < 0)
        return 0;
    const int fin = std::min<int>(pos, int(qt.size()));
    int r = 0;
    for (int i = 0; i < fin; ++i)
        r += Est_Saut(qt[i]) ? 2 : 1;
    return r;
}

// Walks the text until the next character would pass pos. In "ab", LF, "cd", 4 gives 3, the c; 3
// falls inside the break, as 2 + 2 > 3, and gives 2.
int Position_Depuis_CRLF(const QString& qt, int pos)
{
    if (pos <= 0)
        return 0;
    int compte = 0;
    for (int i = 0; i < qt.size(); ++i) {
        const int largeur = Est_Saut(qt[i]) ? 2 : 1;
        if (compte + largeur > pos)
            return i;
        compte += largeur;
    }
    return int(qt.size());
}

namespace { QLineEdit* Champ_Ligne(const QObject* c); }

QString Texte_Controle(const QObject* c)
{
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(c))
        return Texte_Vers_CRLF(m->toPlainText());
    if (auto* t = qobject_cast<const QTextEdit*>(c))
        return Texte_Vers_CRLF(t->toPlainText());
    // A combo box that is not editable has no line edit, so it falls through to the empty text.
    if (QLineEdit* e = Champ_Ligne(c))
        return e->text();
    return QString();
}

bool Ecrit_Texte_Controle(QObject* c, const QString& texte)
{
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(texte);
        return true;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) {
        // Breaks are single LFs from here on, so chopping one character removes a whole break. A
        // text ending in two breaks still keeps one empty last line.
        QString qt = Texte_Depuis_CRLF(texte);
        // A source editor's lines are those of a string list given the
        // text: a break at the end opens no empty last line.
        if (qobject_cast<TSynEdit*>(c) && qt.endsWith(u'\n'))
            qt.chop(1);
        m->setPlainText(qt);
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(c)) {
        t->setPlainText(Texte_Depuis_CRLF(texte));
        return true;
    }
    if (QLineEdit* e = Champ_Ligne(c)) {
        e->setText(texte);
        return true;
    }
    return false;
}

namespace {

// The single-line edit field of a control: an edit box itself, or the edit
// field inside a combo box or spin box.
QLineEdit* Champ_Ligne(const QObject* c)
{
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return const_cast<QLineEdit*>(e);
    if (auto* b = qobject_cast<const QComboBox*>(c))
        return b->lineEdit();
    // Memos are widgets too: without this stop the child search below would run on them, and
    // callers that try Champ_Ligne first could miss the document.
    if (qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c))
        return nullptr;
    // Direct children only, so that a field nested deeper in a container is not taken for the
    // control's own.
    if (auto* w = qobject_cast<const QWidget*>(c))
        return w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// The document of a memo or rich memo, with its cursor.
struct Document {
    QTextCursor curseur;
    QString texte; // Qt's text (LF breaks)
    QPlainTextEdit* plain = nullptr;
    QTextEdit* riche = nullptr;
    explicit operator bool() const { return plain || riche; }
    void Pose(const QTextCursor& c) const
    {
        if (plain)
            plain->setTextCursor(c);
        else
            riche->setTextCursor(c);
    }
};

Document Document_De(const QObject* c)
{
    Document d;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) {
        d.plain = const_cast<QPlainTextEdit*>(p);
        d.curseur = p->textCursor();
        d.texte = p->toPlainText();
    } else if (auto* t = qobject_cast<const QTextEdit*>(c)) {
        d.riche = const_cast<QTextEdit*>(t);
        d.curseur = t->textCursor();
        d.texte = t->toPlainText();
    }
    return d;
}

} // namespace

int Debut_Selection(const QObject* c)
{
    // Qt gives -1 as the selection start when nothing is selected, hence the caret position
    // instead.
    if (QLineEdit* e = Champ_Ligne(c))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (const Document d = Document_De(c))
        return Position_Vers_CRLF(d.texte, d.curseur.selectionStart());
    return 0;
}

int Longueur_Selection(const QObject* c)
{
    if (QLineEdit* e = Champ_Ligne(c))
        return int(e->selectedText().size());
    // Both ends are converted before subtracting, so a selected break counts two. In "ab", LF,
    // "cd", Qt's range 1 to 4 gives 5 - 1 = 4.
    if (const Document d = Document_De(c))
        return Position_Vers_CRLF(d.texte, d.curseur.selectionEnd()) -
               Position_Vers_CRLF(d.texte, d.curseur.selectionStart());
    return 0;
}

QString Texte_Selectionne(const QObject* c)
{
    if (QLineEdit* e = Champ_Ligne(c))
        return e->selectedText();
    if (const Document d = Document_De(c)) {
        const int a = d.curseur.selectionStart(), b = d.curseur.selectionEnd();
        return Texte_Vers_CRLF(d.texte.mid(a, b - a));
    }
    return QString();
}

void Selectionne(QObject* c, int debut, int longueur)
{
    debut = std::max(debut, 0);
    longueur = std::max(longueur, 0);
    if (QLineEdit* e = Champ_Ligne(c)) {
        const int n = int(e->text().size());
        // Clamping debut first keeps n - debut from going negative in the next line.
        debut = std::min(debut, n);
        longueur = std::min(longueur, n - debut);
        if (longueur == 0)
            e->setCursorPosition(debut);
        else
            e->setSelection(debut, longueur);
        return;
    }
    if (Document d = Document_De(c)) {
        // In "ab", LF, "cd", debut 2 and longueur 2 give a = 2 and an end of 2 + 2 = 4, which is
        // Qt's 3: the break alone is selected.
        const int a = Position_Depuis_CRLF(d.texte, debut);
        // The end counts from the start in the program's model, so that a
        // selection across a break covers both of its characters.
        const int b = Position_Depuis_CRLF(d.texte, Position_Vers_CRLF(d.texte, a) + longueur);
        d.curseur.setPosition(a);
        d.curseur.setPosition(std::max(a, b), QTextCursor::KeepAnchor);
        d.Pose(d.curseur);
    }
}

void Remplace_Selection(QObject* c, const QString& texte)
{
    if (QLineEdit* e = Champ_Ligne(c)) {
        e->insert(texte);
        return;
    }
    if (Document d = Document_De(c)) {
        // insertText removes the selection and leaves the cursor after the new text; Pose then
        // makes that the control's caret.
        d.curseur.insertText(Texte_Depuis_CRLF(texte));
        d.Pose(d.curseur);
    }
}

void Position_Caret(const QObject* c, int& colonne, int& ligne)
{
    colonne = 0;
    ligne = 0;
    if (const Document d = Document_De(c)) {
        // Works on a copy of the cursor, so the selection in the control stays as it is. The
        // column is counted inside one line and needs no CR LF conversion.
        QTextCursor debut = d.curseur;
        debut.setPosition(d.curseur.selectionStart());
        colonne = debut.positionInBlock();
        ligne = debut.blockNumber();
    } else if (QLineEdit* e = Champ_Ligne(c)) {
        colonne = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    }
}
