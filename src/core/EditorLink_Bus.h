// The editor link over the window bus: reports go to the top-level window
// captioned "TOLVANE EDITOR" as the registered message "Message pour erreur
// dans le source", sent synchronously with the report in a global atom.
#pragma once
#include "core/EditorLink.h"
#include <cstdint>

// Caption of the editor's main window and name of the report message.
inline constexpr char Titre_Editeur[] = "TOLVANE EDITOR";
inline constexpr char Nom_Message_Rapport[] = "Message pour erreur dans le source";

// Registers the report message; its id (the same in every process).
uint32_t Message_Rapport_Enregistre();

class TEditorLinkBus : public TEditorLink {
public:
    // Finds the editor afresh for every report; none: the report is
    // dropped. Waits until the editor has handled it (at most the bus's
    // send limit), however long the text.
    void Send(const QString& report) override;
};
