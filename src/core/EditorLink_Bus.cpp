/*
 * Delivers a report to the editor's window as a global atom carried by a synchronous message.
 */
#include "core/EditorLink_Bus.h"

#include "core/Form1.h"
#include "platform/WindowBus.h"

uint32_t Message_Rapport_Enregistre()
{
    return plat::RegisterWindowMessage(QLatin1String(Nom_Message_Rapport));
}

void TEditorLinkBus::Send(const QString& report)
{
    const plat::WindowHandle editor = plat::FindWindow(QLatin1String(Titre_Editeur));
    if (editor.IsNull())
        return;
    const uint16_t atom = plat::GlobalAddAtom(report);
    const uint32_t id = Form1 && Form1->NumMessage ? Form1->NumMessage : Message_Rapport_Enregistre();
    plat::SendMessage(editor, id, atom, 0);
    // The atom can go now, because SendMessage has already waited for the editor.
    plat::GlobalDeleteAtom(atom);
}
