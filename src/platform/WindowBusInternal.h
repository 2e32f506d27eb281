// What the two halves of the window bus (windows and senders) share inside
// this process.
#pragma once
#include <QByteArray>
#include <QString>
#include <chrono>

namespace plat::bus::detail {

using Clock = std::chrono::steady_clock;

// The socket and the record of window id in dir.
QByteArray SocketPath(const QString& dir, const QString& id);
QByteArray RecordPath(const QString& dir, const QString& id);

// Waits until fd shows one of events or the deadline passes, and serves this
// process's windows meanwhile (accepting, reading, handling sent messages;
// posted ones are left for the event loop). Returns the events seen, 0 when
// the deadline passed.
short WaitServing(int fd, short events, Clock::time_point deadline);

} // namespace plat::bus::detail
