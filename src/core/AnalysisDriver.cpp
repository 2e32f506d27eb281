// The analysis driver: prepares SL_Source through the passes, in their fixed
// order, then runs the program's main part. The first pass that fails has
// reported its error and set the stop flag; nothing runs after it.
#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/SourceIntake.h"

#include <functional>

namespace {

// Runs one pass with the stop flag clear; true when the pass left it clear.
bool Passe_Reussie(const std::function<void()>& passe)
{
    Programme_Arrete = 0;
    passe();
    return Programme_Arrete == 0;
}

// The passes after the reset; false at the first that fails.
bool Prepare_Instructions(TForm1& f)
{
    if (!Passe_Reussie([&] { f.Traite_Lignes_Multiples_Source(); }))
        return false;
    if (!Passe_Reussie(Passe_Structure_FNC))
        return false;
    if (Nbre_Fnc != 0) {
        f.Traite_Lignes_Appel_Fonction();
        if (Programme_Arrete)
            return false;
    }
    f.Passe_De_Localisation_DATA(QString());
    for (void (*passe)() : {Passe_Structure_IF, Passe_Structure_FOR, Passe_Structure_WHILE,
                            Passe_Structure_REPEAT, Passe_Structure_SELECT, Passe_Structure_SUB})
        if (!Passe_Reussie(passe))
            return false;
    return true;
}

} // namespace

bool TForm1::Prepare_Source()
{
    SL_Num_Ligne_Source.Clear();
    SL_Ligne_Source.Clear();
    Supprime_Commentaires_REM();
    Supprime_Commentaires_Apostrophe();
    Init_Analyseur_De_Ligne();
    return Prepare_Instructions(*this);
}

void TForm1::Analyse_Source()
{
    if (Window)
        Window->show();
    if (Prepare_Source()) {
        Nbre_Lignes_Source = SL_Ligne_Source.Count() - 1;
        if (!SL_Ligne_Source.IsEmpty()) {
            Num_Ligne_Source = 0;
            Ligne_A_Executer = SL_Ligne_Source[0];
            Analyse_From_Ligne_Source();
            // However the main part ended, events from now on are queued.
            Programme_Arrete = 1;
        }
    }
    // An editor source that arrived while this program ran keeps the link
    // closed until its own analysis has ended.
    if (!Source_Editeur_En_Attente)
        Analyse_En_Cours = 0;
}
