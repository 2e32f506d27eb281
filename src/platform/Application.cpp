/*
 * Hands a termination request to the Qt event loop and turns exceptions that escape a guarded body
 * into one message. Guard catches and extracts the text, report delivers it to the handler set by
 * SetUnexpectedHandler, or to a message box while none is set.
 */
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/RtlErrors.h"
#include <QCoreApplication>
#include <QMetaObject>

namespace plat {

namespace {
bool terminateAsked = false;
UnexpectedHandler unexpected;
} // namespace

void RequestTerminate(int exitStatus)
{
    // Set before looking for the application object: without one no exit is queued, and the flag
    // alone records the request.
    terminateAsked = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [exitStatus] { QCoreApplication::exit(exitStatus); },
                                  Qt::QueuedConnection);
}

bool TerminateRequested()
{
    return terminateAsked;
}

void SetUnexpectedHandler(UnexpectedHandler handler)
{
    unexpected = std::move(handler);
}

namespace {

void report(const QString& message)
{
    try {
        if (unexpected)
            unexpected(message);
        else
            ShowMessage(message);
    } catch (...) {
        // The handler itself failed: nothing may cross the event loop.
    }
}

} // namespace

void Guard(const std::function<void()>& body)
{
    try {
        body();
    } catch (const rtl::Exception& e) {
        report(e.Message());
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("Exception inconnue"));
    }
}

} // namespace plat
