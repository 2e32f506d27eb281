// Entry point of the executable builder. Its arguments are read before Qt
// sees them (Qt gets the program name only). The exit status is 0 when the
// job was done, 1 when it failed, 2 when the command line was refused.
#include "builder/CommandLine.h"
#include "builder/Form5.h"
#include "builder/StderrDialogs.h"
#include "builder/TemporaryTarget.h"
#include "platform/ResourceReader.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {

// Without a screen standard error carries the builder's messages: Qt's own
// warnings (the offscreen platform's remarks) stay off it.
void quietQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "stampel: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool display = !platform.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!display && arguments.isEmpty()) {
        std::fprintf(stderr, "stampel: no display to show the window on; build from the command line:\n"
                             "  stampel -E FILE.bas    an executable\n"
                             "  stampel -A FILE.bas    an application, with the pictures and texts of the current folder\n");
        return StatusRefused;
    }
    // A job without a screen (none at all, or a platform that shows
    // nothing): no box may wait for a click.
    StderrDialogs stderrBoxes;
    const bool unseen = !display || platform.startsWith("offscreen") || platform.startsWith("minimal");
    if (!arguments.isEmpty() && unseen) {
        if (!display)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQtWarnings);
        if (qEnvironmentVariableIsEmpty("TOLVANE_DIALOGS"))
            plat::SetDialogBackend(&stderrBoxes);
    }
    // A file-size limit makes a write fail instead of ending the builder.
    std::signal(SIGXFSZ, SIG_IGN);
    TemporaryTarget::InstallSignalCleanup();

    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    TForm5 form(plat::ResourceReader::OwnExecutable());
    Form5 = &form;
    form.FormCreate(arguments);
    const int status = app.exec();
    plat::SetDialogBackend(nullptr);
    return status;
}
