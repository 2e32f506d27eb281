// The statement loop: runs the prepared statements from the current index
// until the stop flag is set or the index passes the last statement. Jumps
// are made by the executor writing Num_Ligne_Source (the index before the
// statement to run next); the loop then moves one statement on.
#include "core/StatementLoop.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "core/Trace.h"
#include "executor/Execute_Ligne.h"
#include "platform/Application.h"
#include "platform/Refresh.h"
#include "platform/RtlErrors.h"

namespace {

TExecuteur executeur;
int profondeur = 0;

// A test instrument: TOLVANE_FAULT_LINE=N makes the statements of source
// line N raise an exception that no command expects, as a failing platform
// call would. Users never need it; tests use it to reach the handler of
// unexpected exceptions.
const int32_t Ligne_De_Faute = qEnvironmentVariableIntValue("TOLVANE_FAULT_LINE");

[[gnu::noinline, gnu::cold]] void Teste_Faute()
{
    if (Form1->SL_Num_Ligne_Source.Get(Form1->Num_Ligne_Source).toInt() == Ligne_De_Faute)
        throw rtl::Exception(QStringLiteral("Faute provoquée pour un test"));
}

// An installed executor may change the statement list: the field stops
// pointing into it first.
[[gnu::noinline]] void Execute_Installe()
{
    Form1->Ligne_A_Executer.Fixe();
    executeur();
}

// A fault line or an installed executor: the statement takes the slower
// road.
bool execution_speciale = Ligne_De_Faute > 0;

[[gnu::noinline]] void Execute_Speciale()
{
    if (Ligne_De_Faute > 0)
        Teste_Faute();
    if (executeur)
        Execute_Installe();
    else
        Execute_Ligne();
}

inline void Execute()
{
    if (execution_speciale)
        Execute_Speciale();
    else
        Execute_Ligne();
}

// Counts the loop as running for as long as it runs, however it is left.
// Ligne_A_Executer may point at an entry of the statement list when the
// loop is left: it gets its copy then, before the list can change.
struct Boucle_Active {
    Boucle_Active() { ++profondeur; }
    ~Boucle_Active()
    {
        --profondeur;
        Form1->Ligne_A_Executer.Fixe();
    }
};

} // namespace

void Installe_Executeur(TExecuteur e)
{
    executeur = std::move(e);
    execution_speciale = Ligne_De_Faute > 0 || bool(executeur);
}

int Boucles_En_Cours()
{
    return profondeur;
}

bool TForm1::Fenetre_Se_Ferme() const
{
    return Fenetre_Fermee || (Fermeture_Apres_Gos >= 0 && Nbre_Gos < Fermeture_Apres_Gos);
}

void TForm1::Analyse_From_Ligne_Source()
{
    {
        Boucle_Active active;
        // Checked once: afterwards the statement's own checks leave the loop
        // (a window closed, the index past the last statement).
        const bool commence = Num_Ligne_Source <= Nbre_Lignes_Source && !Fenetre_Fermee;
        while (commence) {
            if (!Ligne_A_Executer.isEmpty()) {
                Then_A_traiter = false;
                if (Trace_On)
                    Fichier_Trace.Ecrit_Ligne(QStringLiteral("->line=") +
                                              SL_Num_Ligne_Source.Get(Num_Ligne_Source));
                Execute();
                // A one-line IF whose condition held left its THEN part.
                if (!Programme_Arrete && Then_A_traiter)
                    Execute();
                // Events that arrived while the statement ran take effect
                // now, from the index it left.
                Applique_Evenements_En_Attente();
                // The close label of a window closed meanwhile has returned.
                if (Fermeture_Apres_Gos >= 0 && Nbre_Gos < Fermeture_Apres_Gos)
                    Fenetre_Fermee = true;
                // What was drawn reaches the screen once a frame.
                if (plat::RepaintPending)
                    plat::RepaintIfDue();
                if (Programme_Arrete || Fenetre_Fermee)
                    break;
            }
            ++Num_Ligne_Source;
            if (Num_Ligne_Source > Nbre_Lignes_Source)
                break;
            // The statement's text, copied only when something reads it: the
            // executor finds its kept analysis from the index.
            Ligne_A_Executer.Designe(SL_Ligne_Source.Get(Num_Ligne_Source));
        }
    }
    if (Trace_On) {
        Fichier_Trace.Ecrit_Ligne(QStringLiteral("*** TRACE OFF ***"));
        Fichier_Trace.Ferme();
        Trace_On = 0;
    }
    if (Action_Terminate && StandAlone) {
        try {
            plat::RequestTerminate(0);
        } catch (...) {
            // The request may fail while the application ends already.
        }
    }
}
