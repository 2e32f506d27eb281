// PRINT and the print commands: PRINT_CLEAR, PRINT_LOCATE, PRINT_X_LOCATE,
// PRINT_Y_LOCATE, PRINT_TARGET_IS.
#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Evaluation.h"
#include "executor/Common.h"
#include "executor/Execute_Ligne.h"
#include "executor/HandlerTable.h"
#include "executor/windows/PrintItems.h"
#include "platform/Text.h"

namespace {

QString Sans_Blancs_En_Tete(const QString& s)
{
    // Everything below code 33 counts as blank, control characters as well as the space.
    int i = 0;
    while (i < s.size() && s[i].unicode() < 33)
        ++i;
    return s.mid(i);
}

bool Est_Lettre_Chiffre(QChar c)
{
    // Only ASCII letters count, so an accented letter ends a name in Est_Item_Chaine.
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

void Cmd_PRINT()
{
    TForm1& f = *Form1;
    QString reste = Sans_Blancs_En_Tete(Partie_Ligne_Brute(7));
    QString texte;
    bool sansRetour = false;
    for (;;) {
        reste = Sans_Blancs_En_Tete(reste);
        QString item;
        const int32_t separateur = f.Extrait_Gauche_PRINT(reste, item);
        if (separateur == 0)
            reste.clear();
        // Separator 2 suppresses the line end only when nothing but blanks follows it; between two
        // items it just separates.
        if (separateur == 2 && Sans_Blancs_En_Tete(reste).isEmpty()) {
            sansRetour = true;
            reste.clear();
        }
        // An empty item adds nothing instead of being evaluated and failing.
        if (!rtl::Trim(item).isEmpty()) {
            QString valeur;
            if (Est_Item_Chaine(item)) {
                Evalue_Chaine(item, valeur);
                // A failing item ends the command before Imprime is called, so the items already
                // collected are not printed either.
                if (Erreur_Evaluation) {
                    Erreur_Execution(ERR_CHAINE);
                    return;
                }
            } else {
                Evalue_Numerique(item);
                if (Erreur_Evaluation) {
                    Erreur_Execution(ERR_ARITHMETIQUE);
                    return;
                }
                Corrige_Separateur_Resultat();
                valeur = f.SL_Express.IsEmpty() ? QString() : f.SL_Express[0];
            }
            texte += valeur;
        }
        if (separateur == 0 || reste.isEmpty())
            break;
    }
    // The whole line is printed in one call, once every item has been evaluated.
    f.Imprime(texte, sansRetour ? 1 : 0);
}

void Cmd_PRINT_ALONE() { Form1->Imprime(QString(), 0); }

void Cmd_PRINT_CLEAR() { Form1->ClearPrint(); }

void Cmd_PRINT_LOCATE()
{
    long double x = 0, y = 0;
    // Both numbers are evaluated before either is stored, so an error in the second leaves the
    // position unchanged.
    if (!Arg_Nombre(Form1->Param1, ERR_ARITHMETIQUE, x) || !Arg_Nombre(Form1->Param2, ERR_ARITHMETIQUE, y))
        return;
    Form1->Text_X = double(x);
    Form1->Text_Y = double(y);
}

void Cmd_PRINT_X_LOCATE()
{
    long double x = 0;
    if (Arg_Nombre(Form1->Param1, ERR_ARITHMETIQUE, x))
        Form1->Text_X = double(x);
}

void Cmd_PRINT_Y_LOCATE()
{
    long double y = 0;
    if (Arg_Nombre(Form1->Param1, ERR_ARITHMETIQUE, y))
        Form1->Text_Y = double(y);
}

void Cmd_PRINT_TARGET_IS()
{
    TForm1& f = *Form1;
    int32_t n = 0;
    if (!Arg_Objet_Win(f.Param1, n))
        return;
    // The main form is recorded as object 0 with the kind of a form, 7. The text position is kept
    // here, while choosing another object resets it to (0, 0).
    if (n == 0) {
        f.Print_Vers_Objet = 0;
        f.Print_Vers_Type_Objet = 7;
        return;
    }
    const int32_t kind = Table_Obj_Windows[size_t(n)].Win_Typ;
    // The kind is checked before any field is written, so a refused object leaves the previous
    // target in force.
    switch (kind) {
    case 1: case 3: case 4: case 5: case 7: case 8: case 9: break;
    default:
        Erreur_Execution(ERR_SORTE_OBJET);
        return;
    }
    f.Print_Vers_Objet = n;
    f.Print_Vers_Type_Objet = kind;
    f.Text_X = 0;
    f.Text_Y = 0;
}

const HandlerRow kRows[] = {
    {5001, Cmd_PRINT},
    {5006, Cmd_PRINT_ALONE},
    {11028, Cmd_PRINT_CLEAR},
    {12014, Cmd_PRINT_LOCATE},
    {14017, Cmd_PRINT_X_LOCATE},
    {14018, Cmd_PRINT_Y_LOCATE},
    {15001, Cmd_PRINT_TARGET_IS},
};

} // namespace

bool Est_Item_Chaine(const QString& item)
{
    if (item.isEmpty())
        return false;
    // An opening quote settles it, whatever follows.
    if (item[0] == u'"')
        return true;
    // A name with its "$" needs at least two characters, and a leading digit means a number.
    if (item.size() < 2 || (item[0] >= u'0' && item[0] <= u'9'))
        return false;
    // The first character that is not part of a name decides. LEFT$(A$,2) is a string because "$"
    // follows the name; A+B$ is not, because "+" ends the scan before the "$" is seen.
    for (int i = 1; i < item.size(); ++i) {
        if (item[i] == u'$')
            return true;
        if (!Est_Lettre_Chiffre(item[i]))
            return false;
    }
    return false;
}

TV_REGISTER_HANDLERS(Print, kRows)
