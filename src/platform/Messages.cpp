// The pending-message test reads the GLib event dispatcher's own sources
// and answers what their prepare functions would answer, without calling
// them (each would look up the thread and read the clock again):
//  - posted events: the thread's posted-event list is not empty (its
//    "can wait" flag is down), or the dispatcher was woken since its last
//    dispatch (the wake-up serial moved), which is how input read by the
//    platform's reader thread and events posted from other threads
//    announce themselves;
//  - timers: unless the processing in progress excludes timers, the first
//    timer of the sorted list that is not running now is due. The normal
//    and the idle-priority timer sources share that list and exactly one of
//    them asks it at a time, so the answer is one for both.
// The sources' layout is checked through the pointers they hold to each
// other; where it does not match, or where Qt's timers do not run on the
// monotonic clock, the sources' prepare functions answer.
#include "platform/Messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QtCore/private/qeventdispatcher_glib_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#include <QtCore/private/qtimerinfo_unix_p.h>

#include <glib.h>

#include <chrono>
#include <cstdint>

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLongest = std::chrono::milliseconds(1);

Clock::time_point lastProcessing;
bool messageToSelf = false;

// The dispatcher's sources as it lays them out.
struct PostedSource {
    GSource source;
    QAtomicInt serialNumber;
    int lastSerialNumber;
    QEventDispatcherGlibPrivate* dispatcher;
};
struct TimerSource {
    GSource source;
    QTimerInfoList timerList;
    QEventLoop::ProcessEventsFlags processEventsFlags;
    bool runWithIdlePriority;
};
struct IdleTimerSource {
    GSource source;
    TimerSource* timerSource;
};

// The dispatcher of this thread when it is the GLib one, else nullptr;
// readable tells whether its timers run on the clock read here (the
// monotonic one, which needs no repair of timers after a clock change).
QEventDispatcherGlibPrivate* GlibDispatcher(bool& readable)
{
    static QAbstractEventDispatcher* seen = nullptr;
    static bool glib = false;
    static const bool monotonic = QElapsedTimer::clockType() == QElapsedTimer::MonotonicClock
                                  && QElapsedTimer::isMonotonic();
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (d != seen) {
        seen = d;
        glib = d && d->inherits("QEventDispatcherGlib");
    }
    readable = monotonic;
    return glib ? static_cast<QEventDispatcherGlibPrivate*>(QObjectPrivate::get(d)) : nullptr;
}

// The source's own answer to "ready to dispatch".
bool Ready(void* source)
{
    GSource* s = static_cast<GSource*>(source);
    if (!s || !s->source_funcs || !s->source_funcs->prepare)
        return false;
    gint timeout = -1;
    return s->source_funcs->prepare(s, &timeout);
}

// Whether the first timer not running is due at now (timerWait's answer,
// with the time it keeps as the list's current time).
bool TimerDue(QTimerInfoList& timers, Clock::time_point now)
{
    const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    timers.currentTime.tv_sec = ns / 1000000000;
    timers.currentTime.tv_nsec = ns % 1000000000;
    for (const QTimerInfo* t : timers) {
        if (!t->activateRef)
            return std::int64_t(t->timeout.tv_sec) * 1000000000 + t->timeout.tv_nsec <= ns;
    }
    return false;
}

// The test at now (read at the timer step when null).
bool Pending(const Clock::time_point* now)
{
    if (messageToSelf)
        return true;
    bool readable = false;
    QEventDispatcherGlibPrivate* d = GlibDispatcher(readable);
    if (!d)
        return true;
    auto* posted = reinterpret_cast<PostedSource*>(d->postEventSource);
    auto* timers = reinterpret_cast<TimerSource*>(d->timerSource);
    auto* idle = reinterpret_cast<IdleTimerSource*>(d->idleTimerSource);
    QThreadData* thread = d->threadData.loadRelaxed();
    if (!readable || !posted || !timers || !idle || posted->dispatcher != d || idle->timerSource != timers || !thread)
        return Ready(d->postEventSource) || Ready(d->timerSource) || Ready(d->idleTimerSource);

    const bool canWait = thread->canWaitLocked();
    d->wakeUpCalled = posted->serialNumber.loadRelaxed() != posted->lastSerialNumber;
    if (!canWait || d->wakeUpCalled)
        return true;
    if (timers->processEventsFlags & QEventLoop::X11ExcludeTimers)
        return false;
    return TimerDue(timers->timerList, now ? *now : Clock::now());
}

} // namespace

bool MessagesPending()
{
    return Pending(nullptr);
}

void ProcessMessages()
{
    messageToSelf = false;
    QCoreApplication::processEvents();
    lastProcessing = Clock::now();
}

void ProcessPendingMessages()
{
    const Clock::time_point now = Clock::now();
    if (now - lastProcessing < kLongest && !Pending(&now))
        return;
    ProcessMessages();
}

void NoteMessageToSelf()
{
    messageToSelf = true;
}

} // namespace plat
