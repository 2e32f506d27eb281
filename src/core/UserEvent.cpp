// The user event: message 4024 posted to the main form by a library (over
// the window bus or through the C interface), and that C interface.
#include "core/UserEvent.h"

#include "core/Events.h"
#include "core/Form1.h"
#include "core/tolvane_library.h"
#include "platform/Application.h"
#include "platform/Arena.h"
#include "platform/Library.h"

#include <QCoreApplication>
#include <QMetaObject>

void TForm1::Message_de_DLL(uint64_t wParam, int64_t lParam)
{
    if (User_Event_Label == -1)
        return;
    User_Event_Wparam = int32_t(uint32_t(wParam));
    User_Event_Lparam = int32_t(lParam);
    // As an object's event: a jump after the running statement, or queued
    // and dispatched once no statement runs.
    Declenche_Label_Evenement(User_Event_Label);
}

bool Poste_Evenement_Utilisateur(int32_t wParam, int32_t lParam)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    return QMetaObject::invokeMethod(
        app,
        [wParam, lParam] {
            if (Form1)
                plat::Guarded([&] { Form1->Message_de_DLL(uint32_t(wParam), lParam); });
        },
        Qt::QueuedConnection);
}

extern "C" {

int tolvane_post_user_event(int32_t wparam, int32_t lparam)
{
    return Poste_Evenement_Utilisateur(wparam, lparam) ? 1 : 0;
}

int tolvane_register_region(uint32_t address, uint32_t size)
{
    return plat::RegisterRegion(address, size, plat::LibraryInUse()) ? 1 : 0;
}

int tolvane_unregister_region(uint32_t address)
{
    return plat::UnregisterRegion(address) ? 1 : 0;
}

} // extern "C"

void Interface_Bibliotheques_Exportee()
{
    // Referenced by the program entry so that the linker keeps the C
    // interface in the executable, where libraries find it.
}
