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

// The source's own answer to "ready to dispatch".
bool Ready(void* source)
{
    GSource* s = static_cast<GSource*>(source);
    if (!s || !s->source_funcs || !s->source_funcs->prepare)
        return false;
    gint timeout = -1;
    return s->source_funcs->prepare(s, &timeout);
}

// The calling thread's GLib dispatcher whose sources are laid out as above
// and whose timers run on the clock read here (the monotonic one, which
// needs no repair of timers after a clock change), with its thread data
// and sources. Qt's own lookup of the dispatcher reads a thread-local of its
// library: this one is made again only when the thread data name another
// dispatcher.
struct Dispatcher_Lu {
    QThreadData* thread = nullptr;
    QAbstractEventDispatcher* dispatcher = nullptr;
    QEventDispatcherGlibPrivate* d = nullptr;
    PostedSource* posted = nullptr;
    TimerSource* timers = nullptr;
};
thread_local Dispatcher_Lu lu;

// Whether the first timer not running is due at now (timerWait's answer).
bool TimerDue(const QTimerInfoList& timers, Clock::time_point now)
{
    const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    for (const QTimerInfo* t : timers) {
        if (!t->activateRef)
            return std::int64_t(t->timeout.tv_sec) * 1000000000 + t->timeout.tv_nsec <= ns;
    }
    return false;
}

// The posted-event and timer sources' answer, read from their state.
inline bool Sources_Pretes(const Dispatcher_Lu& v, const Clock::time_point* now)
{
    // The flag is read without the list's lock: a post from another thread
    // also moves the wake-up serial read next, and one from this thread was
    // made before.
    const bool canWait = __atomic_load_n(&v.thread->canWait, __ATOMIC_RELAXED);
    v.d->wakeUpCalled = v.posted->serialNumber.loadRelaxed() != v.posted->lastSerialNumber;
    if (!canWait || v.d->wakeUpCalled)
        return true;
    if (v.timers->processEventsFlags & QEventLoop::X11ExcludeTimers)
        return false;
    return TimerDue(v.timers->timerList, now ? *now : Clock::now());
}

// The test through Qt's lookup of the dispatcher, which it keeps when it can
// read the sources' state.
[[gnu::noinline]] bool Pending_Cherche(const Clock::time_point* now)
{
    static const bool monotonic = QElapsedTimer::clockType() == QElapsedTimer::MonotonicClock
                                  && QElapsedTimer::isMonotonic();
    lu = Dispatcher_Lu();
    QAbstractEventDispatcher* e = QAbstractEventDispatcher::instance();
    if (!e || !e->inherits("QEventDispatcherGlib"))
        return true;
    auto* d = static_cast<QEventDispatcherGlibPrivate*>(QObjectPrivate::get(e));
    auto* posted = reinterpret_cast<PostedSource*>(d->postEventSource);
    auto* timers = reinterpret_cast<TimerSource*>(d->timerSource);
    auto* idle = reinterpret_cast<IdleTimerSource*>(d->idleTimerSource);
    QThreadData* thread = d->threadData.loadRelaxed();
    if (!monotonic || !posted || !timers || !idle || posted->dispatcher != d || idle->timerSource != timers || !thread
        || thread->eventDispatcher.loadRelaxed() != e)
        return Ready(d->postEventSource) || Ready(d->timerSource) || Ready(d->idleTimerSource);
    lu = Dispatcher_Lu{thread, e, d, posted, timers};
    return Sources_Pretes(lu, now);
}

// The test at now (read at the timer step when null).
inline bool Pending(const Clock::time_point* now)
{
    if (messageToSelf)
        return true;
    const Dispatcher_Lu& v = lu;
    if (v.thread && v.thread->eventDispatcher.loadRelaxed() == v.dispatcher)
        return Sources_Pretes(v, now);
    return Pending_Cherche(now);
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
