// Labels and jumps: LABEL, GOTO, GOSUB, RETURN, RESTORE_LABEL.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "executor/HandlerTable.h"
#include "platform/Text.h"

namespace {

// The label after the keyword and its one blank, in capitals, untrimmed.
QString Label_Apres(int longueurMotCle)
{
    return rtl::CopyFrom(Form1->Ligne_A_Executer, longueurMotCle + 2);
}

void Cmd_LABEL()
{
    TForm1& f = *Form1;
    QString liste = f.Param1;
    QString nom;
    while (f.Extrait_Gauche_LABEL(liste, nom)) {
        int32_t ligne = 0;
        if (f.Is_Label(nom, ligne)) {
            Erreur_Execution(68);
            return;
        }
        if (!f.Syntaxe_Label(nom)) {
            Erreur_Execution(70);
            return;
        }
        const int32_t trouve = f.Cherche_Label_Dans_Source(nom);
        if (trouve == -2) {
            Erreur_Execution(149);
            return;
        }
        if (trouve < 0) {
            Erreur_Execution(70);
            return;
        }
        f.Insere_Label(nom, trouve);
    }
}

void Cmd_GOTO()
{
    int32_t ligne = 0;
    if (!Form1->Is_Label(Label_Apres(4), ligne)) {
        Erreur_Execution(56);
        return;
    }
    Form1->Num_Ligne_Source = ligne;
}

void Cmd_GOSUB()
{
    int32_t ligne = 0;
    if (!Form1->Is_Label(Label_Apres(5), ligne)) {
        Erreur_Execution(56);
        return;
    }
    if (!Empile_Retour_Gos())
        return;
    Form1->Num_Ligne_Source = ligne;
}

void Cmd_RETURN()
{
    TForm1& f = *Form1;
    if (f.Evenement && Nbre_Gos <= Profondeur_Gos_Evenement) {
        // The end of a handler run from the event queue: nothing is left of
        // what it pushed (the stack may hold what the main part left).
        Execute_Evenements();
        Programme_Arrete = 1;
        f.Evenement = false;
        return;
    }
    if (Nbre_Gos == 0) {
        Erreur_Execution(83);
        return;
    }
    f.Num_Ligne_Source = Table_Gos[size_t(Nbre_Gos)].Var_Gos;
    Nbre_Gos -= 1;
}

void Cmd_RESTORE_LABEL()
{
    TForm1& f = *Form1;
    const QString label = Label_Apres(13);
    int32_t ligne = 0;
    if (!f.Is_Label(label, ligne)) {
        Erreur_Execution(56);
        return;
    }
    f.Passe_De_Localisation_DATA(label);
    f.Data_Ligne_Cours = f.Data_Premiere_Ligne;
    f.Data_Partie_Utile = f.Data_Premiere_Partie_Utile;
}

const HandlerRow kRows[] = {
    {5004, Cmd_LABEL},
    {4001, Cmd_GOTO},
    {5007, Cmd_GOSUB},
    {6003, Cmd_RETURN},
    {13034, Cmd_RESTORE_LABEL},
};

} // namespace

TV_REGISTER_HANDLERS(Jumps, kRows)
