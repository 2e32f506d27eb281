// The user event (message 4024) and the C interface for user libraries
// (core/tolvane_library.h).
#pragma once
#include <cstdint>

// The message a library posts to the main form: WM_USER + 3000.
inline constexpr uint32_t Message_Evenement_Utilisateur = 4024;

// Posts the user event to the main form, from any thread; it is handled by
// TForm1::Message_de_DLL in the event loop. False without an application.
bool Poste_Evenement_Utilisateur(int32_t wParam, int32_t lParam);

// Keeps the C interface linked into the interpreter executable (the
// program entry calls it).
void Interface_Bibliotheques_Exportee();
