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

#include "platform/ClockBound.h"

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
constexpr std::int64_t kLongestNs = 1000000;

Clock::time_point lastProcessing;
bool messageToSelf = false;
// Tells from the time-stamp counter, without reading the clock, that the
// last processing is less than 1 ms old and no timer is due yet.
ClockBound bound;

std::int64_t Ns(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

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

// The kept dispatcher is still the thread's, with the same private part.
inline bool Lu_Valide(const Dispatcher_Lu& v)
{
    return v.thread && v.thread->eventDispatcher.loadRelaxed() == v.dispatcher
        && QObjectPrivate::get(v.dispatcher) == v.d;
}

// Whether the first timer not running is due at ns (timerWait's answer).
bool TimerDue(const QTimerInfoList& timers, std::int64_t ns)
{
    for (const QTimerInfo* t : timers) {
        if (!t->activateRef)
            return std::int64_t(t->timeout.tv_sec) * 1000000000 + t->timeout.tv_nsec <= ns;
    }
    return false;
}

// The posted-event source's answer, read from its state.
inline bool Postes(const Dispatcher_Lu& v)
{
    // The flag is read without the list's lock: a post from another thread
    // also moves the wake-up serial read next, and one from this thread was
    // made before.
    const bool canWait = __atomic_load_n(&v.thread->canWait, __ATOMIC_RELAXED);
    v.d->wakeUpCalled = v.posted->serialNumber.loadRelaxed() != v.posted->lastSerialNumber;
    return !canWait || v.d->wakeUpCalled;
}

// The timer sources' answer at ns.
inline bool Minuterie_Due(const Dispatcher_Lu& v, std::int64_t ns)
{
    return !(v.timers->processEventsFlags & QEventLoop::X11ExcludeTimers) && TimerDue(v.timers->timerList, ns);
}

// The posted-event and timer sources' answer, read from their state (the
// clock read for the timers when now is null).
inline bool Sources_Pretes(const Dispatcher_Lu& v, const Clock::time_point* now)
{
    return Postes(v) || Minuterie_Due(v, Ns(now ? *now : Clock::now()));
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
    if (Lu_Valide(v))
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
    lastProcessing = bound.Read(ClockBound::Counter());
}

void ProcessPendingMessages()
{
    // Nothing to do for sure when the bound of the time now is less than
    // 1 ms after the last processing, nothing is posted and no timer is due
    // by the bound: what reading the clock would have decided too.
    const uint64_t counter = ClockBound::Counter();
    std::int64_t upper = 0;
    if (bound.UpperBound(counter, upper) && upper - Ns(lastProcessing) < kLongestNs) {
        if (messageToSelf)
            return ProcessMessages();
        const Dispatcher_Lu& v = lu;
        if (Lu_Valide(v)) {
            if (Postes(v))
                return ProcessMessages();
            // Not due by the bound is not due now; a timer due by the bound
            // is decided by the clock.
            if (!Minuterie_Due(v, upper))
                return;
        }
    }
    const Clock::time_point now = bound.Read(counter);
    if (now - lastProcessing < kLongest && !Pending(&now))
        return;
    ProcessMessages();
}

void NoteMessageToSelf()
{
    messageToSelf = true;
}

} // namespace plat
