// The library slots that LIBRARY declares, shared by declared commands and
// declared functions: a slot's library is loaded on its first use and stays
// loaded until the reset before the next run.
#pragma once
#include "platform/Library.h"
#include <QString>
#include <cstdint>

// The export procedure of the library of slot `slot` (file `fichier`),
// loading the library when the slot is not loaded yet. Raises run-time error
// 136 "Impossible to load DLL" or 183 "Command or function not found in
// library" and answers nullptr; lib is the slot's library otherwise.
void* Export_De_Slot(int32_t slot, const QString& fichier, const QString& procedure, plat::Library*& lib);

// The text of a fault inside a library call, for the handler of unexpected
// exceptions: names the export and what happened.
QString Texte_Faute_Bibliotheque(const QString& exportation, const QString& faute);
