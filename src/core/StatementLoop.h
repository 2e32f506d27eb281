// The statement loop and what it hands statements to.
//
// TForm1::Analyse_From_Ligne_Source runs the prepared statements from
// Num_Ligne_Source through the statement executor, which is Execute_Ligne
// unless a test installs a scripted one.
#pragma once
#include <functional>

using TExecuteur = std::function<void()>;
// Installs the statement executor; an empty one restores Execute_Ligne.
void Installe_Executeur(TExecuteur executeur);

// Number of statement loops running now (nested while a command lets
// events through). A pending source is analysed only when it is 0.
int Boucles_En_Cours();
