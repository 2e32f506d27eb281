// The functions that measure a text in a window object's font and find a
// text in an editor object.
#include "core/DObjOS.h"
#include "core/PrintOutput.h"
#include "evaluator/functions/ArgumentChecks.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/windows/EditText.h"
#include "executor/windows/TextKinds.h"
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// The font in which object n measures texts: the print font for the main
// form, the object's own font for the kinds that have a canvas (combo box,
// label, form, list box, picture, grid). Fails the call otherwise.
bool police(Appel& a, int32_t n, QFont& f)
{
    if (!Controle_Objet_Win(a, n) || !Controle_Type_Objet_Win(a, n, {0, 5, 6, 7, 8, 9, 22}))
        return false;
    if (n == 0) {
        f = Police_Impression();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(Table_Obj_Windows[size_t(n)].Win_Int);
    if (!w) {
        a.Echec(ErreurEval::ObjetMauvaisType);
        return false;
    }
    f = w->font();
    return true;
}

// Widths agree with the advance of the print cursor after PRINT ...;
void TEXT_WIDTH(Appel& a)
{
    const int32_t n = a.Entier(2);
    QFont f;
    if (police(a, n, f))
        a.Nombre(QFontMetrics(f).horizontalAdvance(a.Texte(1)));
}

void TEXT_HEIGHT(Appel& a)
{
    const int32_t n = a.Entier(2);
    QFont f;
    if (police(a, n, f))
        a.Nombre(QFontMetrics(f).height());
}

// Selects the characters from..from+length of the program's model (CR LF
// breaks) in an editor and gives it the focus.
void selectionne(QObject* o, int debut, int longueur)
{
    auto pose = [&](auto* editeur, const QString& qt) {
        QTextCursor c = editeur->textCursor();
        c.setPosition(Position_Depuis_CRLF(qt, debut));
        c.setPosition(Position_Depuis_CRLF(qt, debut + longueur), QTextCursor::KeepAnchor);
        editeur->setTextCursor(c);
        editeur->setFocus();
    };
    if (auto* m = qobject_cast<QPlainTextEdit*>(o))
        pose(m, m->toPlainText());
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        pose(t, t->toPlainText());
}

// The position of the last character of the first match at or after the
// start position, ASCII letters compared without case; -1 when none.
void FIND(Appel& a)
{
    const int32_t n = a.Entier(2);
    const int32_t depart = a.Entier(3);
    if (!Controle_Objet_Win(a, n))
        return;
    if (depart < 1)
        return a.Echec(ErreurEval::PositionInf1);
    if (!Controle_Type_Objet_Win(a, n, {4, 24, 46}))
        return;
    QObject* o = Table_Obj_Windows[size_t(n)].Win_Int;
    const QString cherche = a.Texte(1);
    const qsizetype p = cherche.isEmpty() ? -1 : Cherche_Texte(n, cherche, depart - 1);
    if (p < 0)
        return a.Nombre(-1);
    selectionne(o, int(p), int(cherche.size()));
    a.Nombre(p + cherche.size());
}

} // namespace

const Enregistrement Fonctions_Mesures_Texte[] = {
    {Regle::F_TN, "TEXT_HEIGHT", TEXT_HEIGHT},
    {Regle::F_TN, "TEXT_WIDTH", TEXT_WIDTH},
    {Regle::F_TNN, "FIND", FIND},
    {Regle::F_N, nullptr, nullptr},
};
