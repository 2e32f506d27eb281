// How a program's source reaches the interpreter: the embedded resource,
// the editor's copy data, CHAIN. Shared by the start-up, the copy-data
// handler, the timer and the analysis driver.
#pragma once
#include <QByteArray>
#include <QString>

// Name and type of the resource that holds a stand-alone program's source.
inline constexpr char Ressource_Source_Nom[] = "SOURCE_6BQ7A_TXT";
inline constexpr char Ressource_Source_Type[] = "RCDATA";
// dwData of the editor's copy data that carries a source.
inline constexpr unsigned long long Copy_Data_Source = 40;

// Replaces Form1->SL_Source by the lines of bytes: a byte-order mark selects
// UTF-8 or UTF-16, else the ANSI code page; lines end at CR LF, CR or LF.
void Charge_Source(const QByteArray& bytes);

// The source that the editor sent waits for analysis. Set when a copy data
// is accepted and cleared when its analysis starts, so that the end of a
// program that was running meanwhile does not reopen the editor link.
extern bool Source_Editeur_En_Attente;

// A statement loop or an analysis runs now: a pending source waits and the
// statement lists must not be emptied.
bool Programme_En_Execution();

// Marks Form1's source as waiting for analysis and runs Timer1Timer at the
// next turn of the event loop as well, so that a start does not wait for the
// timer's tick (which still comes, for a source that waits while a program
// runs).
void Demande_Analyse();
