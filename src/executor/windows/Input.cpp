// INPUT with its source and options, and MESSAGE.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "evaluator/Evaluation.h"
#include "evaluator/Variables.h"
#include "executor/Common.h"
#include "executor/Execute_Ligne.h"
#include "executor/HandlerTable.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

QString Sans_Blancs_En_Tete(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i].unicode() < 33)
        ++i;
    return s.mid(i);
}

// The input source's control while it is still registered with its kind;
// nullptr for the keyboard (and for a source that went).
QObject* Controle_Source(TForm1& f)
{
    const int32_t n = f.Source_Input_Obj_Win;
    if (n <= 0 || n >= int32_t(Table_Obj_Windows.size()))
        return nullptr;
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    if (e.Win_Num != n || e.Win_Typ != f.Source_Input_Obj_Win_Type) {
        f.Source_Input_Obj_Win = 0;
        f.Source_Input_Obj_Win_Type = 0;
        return nullptr;
    }
    return e.Win_Int;
}

// Waits, letting events through, for a typed character; false when the
// wait ended because the main window closed or the application is ending.
bool Attend_Caractere(TForm1& f, QChar& c)
{
    // Keys come through the main window: without it (or once it is closed)
    // nothing can be typed.
    QPointer<TMainWindow> fenetre = f.Window;
    // Wakes the wait regularly so that the end conditions are seen.
    QTimer reveil;
    reveil.start(100);
    while (f.Touche_Press.isEmpty()) {
        if (plat::TerminateRequested())
            return false;
        if (!fenetre || !fenetre->isVisible())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    c = f.Touche_Press[0];
    f.Touche_Press.clear();
    return true;
}

// Reads one answer from the keyboard, echoing it; false when the wait was
// ended from outside.
bool Lit_Clavier(TForm1& f, QString& reponse)
{
    for (;;) {
        QChar c;
        if (!Attend_Caractere(f, c))
            return false;
        if (c.unicode() == 13)
            break;
        reponse += c;
        if (f.Input_Visible)
            f.Imprime(QString(c), 1);
    }
    f.Imprime(QString(), 0);
    return true;
}

bool Est_Entier(int32_t type) { return type == 1 || type == 4 || type == 7 || type == 10; }
bool Est_Chaine(int32_t type) { return type == 2 || type == 5 || type == 8 || type == 11; }

// Evaluates the answer by the variable's kind and stores it.
void Affecte_Reponse(const QString& reponse, int32_t type, int32_t index, int32_t i, int32_t j, int32_t k)
{
    if (Est_Chaine(type)) {
        QString s;
        if (!Arg_Chaine(reponse, ERR_CHAINE, s))
            return;
        switch (type) {
        case 2: Affecte_Variable_String(index, s); break;
        case 5: Affecte_Tableau_String1(index, i, s); break;
        case 8: Affecte_Tableau_String2(index, i, j, s); break;
        case 11: Affecte_Tableau_String3(index, i, j, k, s); break;
        }
        return;
    }
    long double v = 0;
    if (!Arg_Nombre(reponse, ERR_ARITHMETIQUE, v))
        return;
    if (Est_Entier(type)) {
        const int32_t e = Arrondi(v);
        switch (type) {
        case 1: Affecte_Variable_Int(index, e); break;
        case 4: Affecte_Tableau_Int1(index, i, e); break;
        case 7: Affecte_Tableau_Int2(index, i, j, e); break;
        case 10: Affecte_Tableau_Int3(index, i, j, k, e); break;
        }
        return;
    }
    const double r = double(v);
    switch (type) {
    case 3: Affecte_Variable_Real(index, r); break;
    case 6: Affecte_Tableau_Real1(index, i, r); break;
    case 9: Affecte_Tableau_Real2(index, i, j, r); break;
    case 12: Affecte_Tableau_Real3(index, i, j, k, r); break;
    }
}

void Cmd_INPUT()
{
    TForm1& f = *Form1;
    // 1-2. Prompt and variable.
    f.Input_Texte = false;
    const QString reste = Sans_Blancs_En_Tete(Partie_Ligne_Brute(7));
    QString invite;
    QString cible = f.Param1;
    if (reste.size() > 1 && reste[0] == u'"') {
        int fermeture = -1, dernierPointVirgule = -1;
        for (int p = 1; p < reste.size(); ++p) {
            if (reste[p] == u'"') {
                if (fermeture >= 0) {
                    Erreur_Execution(48);
                    return;
                }
                fermeture = p;
            } else if (reste[p] == u';') {
                dernierPointVirgule = p;
            }
        }
        if (fermeture < 0 || dernierPointVirgule < 0 || fermeture > dernierPointVirgule) {
            Erreur_Execution(48);
            return;
        }
        invite = reste.mid(1, fermeture - 1);
        f.Input_Texte = true;
        cible = rtl::UpperCase(Sans_Blancs_En_Tete(reste.mid(dernierPointVirgule + 1)));
    }

    // 3. The focus goes to the source.
    QObject* source = Controle_Source(f);
    const int32_t genre = source ? f.Source_Input_Obj_Win_Type : 0;
    if (genre == 0 && f.Window)
        f.Window->setFocus();
    else if (auto* w = qobject_cast<QWidget*>(source); w && (genre == 3 || genre == 5))
        w->setFocus();

    // 4. The variable, its indices evaluated once.
    QString nom, message;
    int32_t type = 0, index = 0, i = 0, j = 0, k = 0;
    if (!Analyse_Variable_Cible(cible, nom, type, index, i, j, k, message)) {
        Erreur_Execution(28);
        return;
    }

    // 5. The answer. A FORM source reads nothing, and asks only once.
    QString reponse;
    for (;;) {
        const bool dernier = !f.Input_Redo || genre != 0;
        if (f.Input_Texte)
            f.Imprime(f.Input_Mark ? invite + u'?' : invite, 1);
        else if (f.Input_Mark)
            f.Imprime(QStringLiteral("?"), 1);
        f.Touche_Press.clear();
        if (genre == 0) {
            if (!Lit_Clavier(f, reponse))
                return; // the interpreter is closing: the variable stays
        } else if (genre == 3) {
            source = Controle_Source(f);
            if (auto* e = qobject_cast<QLineEdit*>(source))
                reponse = e->text();
        } else if (genre == 5) {
            source = Controle_Source(f);
            if (auto* c = qobject_cast<QComboBox*>(source))
                reponse = c->currentText();
        }
        if (!reponse.isEmpty() || dernier)
            break;
    }

    // 6. Evaluated by the variable's kind.
    if (!reponse.isEmpty())
        Affecte_Reponse(reponse, type, index, i, j, k);
}

void Cmd_INPUT_SOURCE_IS()
{
    TForm1& f = *Form1;
    int32_t n = 0;
    if (!Arg_Objet_Win(f.Param1, n))
        return;
    if (n == 0) {
        f.Source_Input_Obj_Win = 0;
        f.Source_Input_Obj_Win_Type = 0;
        return;
    }
    const int32_t kind = Table_Obj_Windows[size_t(n)].Win_Typ;
    if (kind != 3 && kind != 5 && kind != 7) {
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    f.Source_Input_Obj_Win = n;
    f.Source_Input_Obj_Win_Type = kind;
}

void Cmd_INPUT_MARK_ON() { Form1->Input_Mark = true; }
void Cmd_INPUT_MARK_OFF() { Form1->Input_Mark = false; }
void Cmd_INPUT_REDO_ON() { Form1->Input_Redo = true; }
void Cmd_INPUT_REDO_OFF() { Form1->Input_Redo = false; }
void Cmd_INPUT_VISIBLE_ON() { Form1->Input_Visible = true; }
void Cmd_INPUT_VISIBLE_OFF() { Form1->Input_Visible = false; }

void Cmd_MESSAGE()
{
    QString texte;
    if (!Arg_Chaine(Form1->Param1, ERR_CHAINE, texte))
        return;
    plat::ShowMessage(texte);
}

const HandlerRow kRows[] = {
    {5014, Cmd_INPUT},
    {15005, Cmd_INPUT_SOURCE_IS},
    {13016, Cmd_INPUT_MARK_ON},
    {14022, Cmd_INPUT_MARK_OFF},
    {13017, Cmd_INPUT_REDO_ON},
    {14023, Cmd_INPUT_REDO_OFF},
    {16011, Cmd_INPUT_VISIBLE_ON},
    {17010, Cmd_INPUT_VISIBLE_OFF},
    {7007, Cmd_MESSAGE},
};

} // namespace

TV_REGISTER_HANDLERS(Input, kRows)
