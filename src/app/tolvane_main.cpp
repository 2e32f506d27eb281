// Entry point of the interpreter: the application, the main form, the event
// loop. The exit status is 0 for a normal end and 1 when an error report
// ended the interpreter.
#include "core/StartUp.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/UserEvent.h"
#include "platform/RuntimeDirectory.h"
#include "platform/SharedPaletteStyle.h"
#include "platform/WindowBus.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    plat::PrepareRuntimeDirectory();
    // Stopped from outside, the interpreter leaves no window on the bus.
    plat::RemoveWindowsOnTerminationSignals();
    // Without a screen the interpreter still runs, invisibly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::fprintf(stderr, "tolvane: no display, running offscreen\n");
    }
    QApplication app(argc, argv);
    plat::InstallSharedPaletteStyle();
    Interface_Bibliotheques_Exportee();
    Cree_Fiche_Principale();
    // The form starts hidden; the application shows it when the loop starts.
    Form1->Window->show();
    const int status = app.exec();
    Libere_Fiche_Principale();
    return status;
}
