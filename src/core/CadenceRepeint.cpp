/*
 * Holds back a form's queued repaint requests in an event filter while a Portee lives, and sends
 * one itself when the frame's timer fires. envoi marks that request, so that the filter lets it
 * through.
 */
#include "core/CadenceRepeint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace {
constexpr qint64 kTrameMs = 16;
}

TCadenceRepeint::TCadenceRepeint(QWidget* f) : QObject(f), forme(f)
{
    forme->installEventFilter(this);
}

bool TCadenceRepeint::eventFilter(QObject* o, QEvent* e)
{
    if (o != forme || e->type() != QEvent::UpdateRequest || envoi)
        return false;
    if (actives > 0) {
        // The repaint already waiting will cover this request too.
        if (attente.isActive())
            return true;
        if (dernier.isValid() && dernier.elapsed() < kTrameMs) {
            // A form painted 10 ms ago waits the remaining 6 ms.
            attente.start(int(kTrameMs - dernier.elapsed()), Qt::PreciseTimer, this);
            return true;
        }
    }
    // The repaint happens now: one that waits is part of it.
    attente.stop();
    dernier.start();
    return false;
}

void TCadenceRepeint::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != attente.timerId())
        return QObject::timerEvent(e);
    attente.stop();
    dernier.start();
    envoi = true;
    QEvent demande(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(forme, &demande);
    envoi = false;
}
