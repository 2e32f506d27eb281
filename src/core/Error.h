// Error numbers, their texts in English and French, and the reporting of
// errors: run-time errors 24 to 230, structural errors 2 to 32 and 61.
#pragma once
#include <QString>
#include <cstdint>

// Globals of the error unit. The reset clears all of them but Langue.
extern uint8_t Langue;                  // 1 English (start-up), 2 French
extern uint8_t Erreur_Evaluation;       // set by the evaluator when it fails
extern QString Texte_Erreur_Evaluation; // the reason that goes with it
extern uint8_t Programme_Arrete;        // 1 = no program part is running
extern uint8_t Erreur_Separation;       // an argument splitter found too few pieces
extern uint8_t Erreur_Goto_Actif;       // an ON_ERROR_GOTO trap is active
extern int32_t Erreur_Goto_Ligne;       // statement index of the trap's label
extern int32_t Erreur_Numero;           // number of the last trapped error
extern QString Erreur_Message;          // text of the last error raised
extern QString Erreur_Ligne;            // its source line as text, "-1" for structural
// Set when an evaluation raised a run-time error of its own (a declared
// function whose library or export is missing): the statement raises no
// second error for the evaluation that then fails. Cleared as each
// statement starts.
extern uint8_t Erreur_Dans_Evaluation;

// Clears every global above but Langue: the state before a run.
void Efface_Globales_Erreur();

// Run-time error n: sets Erreur_Message, writes the trace line, then jumps to
// the trap or reports and stops the program. Always true: the caller then
// leaves the statement.
bool Erreur_Execution(int32_t n);
// Structural error n: as Erreur_Execution, reported without a line and
// without a trace line. Always true.
bool Erreur_Structure(int32_t n);
// Shows (stand-alone) or sends (editor) a report, then asks the application
// to terminate. line is a source line number as text, or "-1" for none.
void Affiche_Erreur(const QString& message, const QString& line);

// One row of the run-time or structural error table.
struct Texte_Erreur {
    int32_t numero;
    const char* anglais;  // UTF-8
    const char* francais; // UTF-8
    bool raison_ajoutee;  // Texte_Erreur_Evaluation follows the text
};
// The row of run-time error n (24..230), or nullptr.
const Texte_Erreur* Ligne_Erreur_Execution(int32_t n);
// The row of structural error n (2..32), or nullptr.
const Texte_Erreur* Ligne_Erreur_Structure(int32_t n);
// The text of a row in the language that Langue selects.
QString Texte_Selon_Langue(const Texte_Erreur& row);
