// Processing the platform's pending messages from a running statement.
//
// A statement that lets messages through (WHILE, UNTIL, PRINT, ...) calls
// ProcessPendingMessages: the queue is processed when something waits in it
// (posted events, repaints and input the platform has read, due timers,
// bus messages this process posted to its own windows), and in any case
// once 1 ms has passed since the last processing, for what only a poll of
// the connections would show (bus traffic of other processes). Whatever a
// program can see is taken at the same statement as if the queue were
// processed every time.
#pragma once

namespace plat {

// Processes the pending messages now (QCoreApplication::processEvents).
void ProcessMessages();

// Processes them when MessagesPending() or when 1 ms has passed since the
// last processing through this interface.
void ProcessPendingMessages();

// True when the main thread's event queue holds posted events, the event
// dispatcher was woken (input read, an event posted from another thread), a
// timer is due, or a bus message to this process's own windows was sent
// since the last processing. Without the GLib event dispatcher, always true.
bool MessagesPending();

// Notes a bus message this process sent to one of its own windows: it waits
// on a connection until the queue is processed.
void NoteMessageToSelf();

} // namespace plat
