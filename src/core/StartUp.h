// The interpreter's start: the main form with its window and Timer1.
#pragma once

// Creates Form1, its main window and Timer1, runs TForm1::FormCreate and
// starts the timer; the caller then shows the window and runs the event
// loop. Needs a QApplication.
void Cree_Fiche_Principale();

// Frees what Cree_Fiche_Principale created (at the end of the process).
void Libere_Fiche_Principale();

// Between two programs run in one process (tests, fuzzing): the reset that
// precedes every analysis, the statement lists emptied, then the deletions
// Qt deferred, so that nothing the previous program made stays alive and
// memory does not grow from one program to the next.
void Remet_A_Zero_Entre_Programmes();

// The caption of the main form as created and after every reset.
inline constexpr char Titre_Fiche_Principale[] = "TOLVANE V 1 beta 2";
