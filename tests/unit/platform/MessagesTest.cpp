// The pending-message test: whatever waits in the queue is seen before it is
// processed, and nothing is seen once it has been.
#include "platform/Messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Processes until nothing is pending (what other tests left behind).
void Drain()
{
    for (int i = 0; i < 100 && plat::MessagesPending(); ++i)
        plat::ProcessMessages();
}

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
    int fired = 0;
    QTimer zero;
    zero.setSingleShot(true);
    QObject::connect(&zero, &QTimer::timeout, [&] { ++fired; });
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] { ++fired; });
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

} // namespace
