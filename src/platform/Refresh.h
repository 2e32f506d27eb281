// Showing what was drawn into a widget's backing image without a repaint
// per drawing command: the widget is marked for the event loop, and while
// no messages are processed (a program's long loop) the marked widgets are
// repainted at most once a frame from the statement loop.
#pragma once

class QWidget;

namespace plat {

// True while a marked widget waits for its frame (a cheap test for the
// statement loop).
extern bool RepaintPending;

// Marks w as changed: it is repainted by the event loop or by the next
// RepaintIfDue after its frame.
void ScheduleRepaint(QWidget* w);

// Repaints the marked widgets once a frame (about 16 ms) has passed since
// the last such repaint.
void RepaintIfDue();

} // namespace plat
