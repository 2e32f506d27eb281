// The pending-message test reads the GLib event dispatcher's own sources:
// each source's prepare function answers, without polling, whether it has
// something to dispatch (the posted-events source also answers for a
// wake-up, which is how input read by the platform's reader thread and
// events posted from other threads announce themselves).
#include "platform/Messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QtCore/private/qeventdispatcher_glib_p.h>
#include <QtCore/private/qobject_p.h>

#include <glib.h>

#include <chrono>

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLongest = std::chrono::milliseconds(1);

Clock::time_point lastProcessing;
bool messageToSelf = false;

// The dispatcher of this thread when it is the GLib one, else nullptr.
QEventDispatcherGlibPrivate* GlibDispatcher()
{
    static QAbstractEventDispatcher* seen = nullptr;
    static bool glib = false;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (d != seen) {
        seen = d;
        glib = d && d->inherits("QEventDispatcherGlib");
    }
    return glib ? static_cast<QEventDispatcherGlibPrivate*>(QObjectPrivate::get(d)) : nullptr;
}

// The source's own answer to "ready to dispatch" (a pure query for Qt's
// sources).
bool Ready(void* source)
{
    GSource* s = static_cast<GSource*>(source);
    if (!s || !s->source_funcs || !s->source_funcs->prepare)
        return false;
    gint timeout = -1;
    return s->source_funcs->prepare(s, &timeout);
}

} // namespace

bool MessagesPending()
{
    if (messageToSelf)
        return true;
    QEventDispatcherGlibPrivate* d = GlibDispatcher();
    if (!d)
        return true;
    return Ready(d->postEventSource) || Ready(d->timerSource) || Ready(d->idleTimerSource);
}

void ProcessMessages()
{
    messageToSelf = false;
    QCoreApplication::processEvents();
    lastProcessing = Clock::now();
}

void ProcessPendingMessages()
{
    if (Clock::now() - lastProcessing < kLongest && !MessagesPending())
        return;
    ProcessMessages();
}

void NoteMessageToSelf()
{
    messageToSelf = true;
}

} // namespace plat
