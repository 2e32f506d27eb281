/*
 * Holds the main thread until a steady-clock deadline has passed, handling events meanwhile; a
 * single-shot timer, re-armed each round, wakes the loop when no other event comes.
 */
#include "executor/devices/Attente.h"

#include "core/Form1.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

void Attends_Duree(int32_t ms)
{
    using namespace std::chrono;
    const auto fin = steady_clock::now() + milliseconds(ms);
    QTimer reveil;
    reveil.setSingleShot(true);
    reveil.setTimerType(Qt::PreciseTimer);
    for (auto t = steady_clock::now(); t <= fin; t = steady_clock::now()) {
        // Tested every round, as an event handled below may close the window.
        if (!Form1 || Form1->Fenetre_Se_Ferme())
            return;
        // One more millisecond: the wait ends only once the duration has passed.
        reveil.start(int(duration_cast<milliseconds>(fin - t).count()) + 1);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
