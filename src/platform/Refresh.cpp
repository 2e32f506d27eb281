/*
 * Gathers changed widgets in one shared list and repaints them together, at most once per 16 ms
 * frame. ScheduleRepaint marks a widget and tries RepaintIfDue at once, so the first mark is
 * painted without waiting.
 */
#include "platform/Refresh.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace plat {

bool RepaintPending = false;

namespace {

constexpr qint64 kFrameMs = 16;

std::vector<QPointer<QWidget>>& Marked()
{
    static std::vector<QPointer<QWidget>> marked;
    return marked;
}

QElapsedTimer& LastFrame()
{
    static QElapsedTimer t;
    return t;
}

} // namespace

void ScheduleRepaint(QWidget* w)
{
    if (!w)
        return;
    w->update();
    auto& marked = Marked();
    bool known = false;
    for (const QPointer<QWidget>& m : marked)
        known = known || m == w;
    if (!known)
        marked.emplace_back(w);
    RepaintPending = true;
    RepaintIfDue();
}

void RepaintIfDue()
{
    QElapsedTimer& last = LastFrame();
    if (last.isValid() && last.elapsed() < kFrameMs)
        return;
    last.start();
    // Emptied before painting, so a widget marked from inside repaint() joins a new list, not the
    // one being walked.
    auto marked = std::move(Marked());
    Marked().clear();
    RepaintPending = false;
    for (const QPointer<QWidget>& w : marked)
        if (w && w->isVisible())
            w->repaint();
}

} // namespace plat
