// The pending-message test: whatever waits in the queue is seen before it is
// processed, and nothing is seen once it has been.
#include "platform/Messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtCore/private/qeventdispatcher_glib_p.h>
#include <QtCore/private/qobject_p.h>
#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Processes until nothing is pending (what other tests left behind).
void Drain()
{
    for (int i = 0; i < 100 && plat::MessagesPending(); ++i)
        plat::ProcessMessages();
}

// A zero timer and a 2 ms timer, single shots that count their runs.
struct Minuteries {
    int fired = 0;
    QTimer zero, later;
    Minuteries()
    {
        for (QTimer* t : {&zero, &later}) {
            t->setSingleShot(true);
            QObject::connect(t, &QTimer::timeout, [this] { ++fired; });
        }
    }
};

TEST(Messages, WhatWaitsIsPendingUntilProcessed)
{
    QWidget w;
    w.resize(40, 30);
    w.show();
    Drain();
    ASSERT_FALSE(plat::MessagesPending());

    struct Case {
        const char* what;
        std::function<void()> make;
    };
    Minuteries m;
    int& fired = m.fired;
    QTimer& zero = m.zero;
    QTimer& later = m.later;
    QThread* other = nullptr;
    const Case cases[] = {
        {"a queued call", [&] { QMetaObject::invokeMethod(&w, [&] { ++fired; }, Qt::QueuedConnection); }},
        {"a single shot", [&] { QTimer::singleShot(0, &w, [&] { ++fired; }); }},
        {"a zero timer", [&] { zero.start(0); }},
        {"a timer that became due", [&] { later.start(2); QThread::msleep(5); }},
        {"a repaint", [&] { w.update(); }},
        {"a post from another thread", [&] {
             other = QThread::create([&] { QMetaObject::invokeMethod(&w, [&] { ++fired; }, Qt::QueuedConnection); });
             other->start();
             other->wait();
         }},
        {"a wake-up", [&] { QCoreApplication::instance()->thread()->eventDispatcher()->wakeUp(); }},
        {"a bus message to this process", [] { plat::NoteMessageToSelf(); }},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_TRUE(plat::MessagesPending()) << c.what;
        plat::ProcessMessages();
        Drain();
        EXPECT_FALSE(plat::MessagesPending()) << c.what;
    }
    EXPECT_EQ(fired, 5);
    delete other;
}

// What the dispatcher's own sources answer when asked to prepare.
bool SourcesAnswer()
{
    auto* d = static_cast<QEventDispatcherGlibPrivate*>(
        QObjectPrivate::get(QAbstractEventDispatcher::instance()));
    for (void* source : {static_cast<void*>(d->postEventSource), static_cast<void*>(d->timerSource),
                         static_cast<void*>(d->idleTimerSource)}) {
        GSource* s = static_cast<GSource*>(source);
        gint timeout = -1;
        if (s->source_funcs->prepare(s, &timeout))
            return true;
    }
    return false;
}

TEST(Messages, TheTestGivesWhatTheSourcesAnswer)
{
    ASSERT_TRUE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"));
    Drain();
    QObject o;
    QTimer notDue;
    notDue.start(60000);
    QTimer due;
    due.setSingleShot(true);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a queued call", [&] { QMetaObject::invokeMethod(&o, [] {}, Qt::QueuedConnection); }},
        {"a wake-up", [] { QAbstractEventDispatcher::instance()->wakeUp(); }},
        {"a timer that became due", [&] { due.start(1); QThread::msleep(5); }},
        {"a timer not yet due", [&] { due.start(60000); }},
    };
    for (const Case& c : cases) {
        Drain();
        c.make();
        const bool expected = SourcesAnswer();
        EXPECT_EQ(plat::MessagesPending(), expected) << c.what;
        EXPECT_EQ(plat::MessagesPending(), SourcesAnswer()) << c.what << " (asked again)";
    }

    // From inside a repeating timer's own slot: the running timer, due
    // again at once, is passed over, whether the next one is due or not.
    QTimer running;
    int asked = 0;
    QObject::connect(&running, &QTimer::timeout, [&] {
        ++asked;
        EXPECT_EQ(plat::MessagesPending(), SourcesAnswer()) << "in a slot, the other timer not due";
        due.start(1);
        QThread::msleep(5);
        EXPECT_EQ(plat::MessagesPending(), SourcesAnswer()) << "in a slot, the other timer due";
        EXPECT_TRUE(plat::MessagesPending());
        running.stop();
    });
    due.stop();
    running.start(0);
    for (int i = 0; i < 100 && !asked; ++i)
        plat::ProcessMessages();
    EXPECT_EQ(asked, 1);
}

TEST(Messages, AThreadWithoutDispatcherAlwaysHasMessages)
{
    Drain();
    bool pending = false;
    std::thread t([&] { pending = plat::MessagesPending(); });
    t.join();
    EXPECT_TRUE(pending);
    EXPECT_FALSE(plat::MessagesPending());
}

TEST(Messages, ATimerNotYetDueIsNotPending)
{
    Drain();
    QTimer t;
    t.setSingleShot(true);
    t.start(60000);
    EXPECT_FALSE(plat::MessagesPending());
}

TEST(Messages, PendingMessagesAreProcessedAtOnce)
{
    Drain();
    int fired = 0;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++fired; }, Qt::QueuedConnection);
    plat::ProcessPendingMessages();
    EXPECT_EQ(fired, 1);
}

// After many calls (the counter's bound of the clock calibrated by then,
// where the machine allows it), a timer that is due, a zero timer and a
// post are still processed by the very next call.
TEST(Messages, WhatIsDueIsProcessedAtTheNextCallAfterManyCalls)
{
    Drain();
    QTimer tick;
    tick.start(60000);
    const auto debut = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - debut < std::chrono::milliseconds(120))
        plat::ProcessPendingMessages();
    Minuteries m;
    int& fired = m.fired;
    QTimer& zero = m.zero;
    QTimer& later = m.later;
    const std::function<void()> cases[] = {
        [&] { zero.start(0); },
        [&] { later.start(2); QThread::msleep(5); },
        [&] { QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++fired; }, Qt::QueuedConnection); },
    };
    int expected = 0;
    for (const auto& c : cases) {
        for (int i = 0; i < 1000; ++i)
            plat::ProcessPendingMessages();
        const int before = fired;
        c();
        plat::ProcessPendingMessages();
        EXPECT_EQ(fired, before + 1) << "case " << expected;
        ++expected;
    }
}

} // namespace
