// The sending half of the window bus: finding windows by their records and
// delivering requests to their sockets.
#include "platform/WindowBus.h"
#include "platform/WindowBusInternal.h"
#include "platform/Messages.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

using bus::detail::Clock;

namespace {

// Records larger than this are no caption of ours.
constexpr qint64 MaxRecord = 64 * 1024;

enum class Reach { Accepted, Gone, Busy, Failed };

// Connects to window id; fd is set when it accepts. Gone: nothing listens
// there any more (the record is stale); Busy: its backlog is full; Failed:
// no connection can be tried.
Reach connectTo(const QString& dir, const QString& id, int& fd)
{
    fd = -1;
    const QByteArray path = bus::detail::SocketPath(dir, id);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr.sun_path)
        return Reach::Failed;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Reach::Failed;
    int r;
    do
        r = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    while (r != 0 && errno == EINTR);
    if (r == 0) {
        fd = s;
        return Reach::Accepted;
    }
    const int err = errno;
    ::close(s);
    if (err == ECONNREFUSED || err == ENOENT)
        return Reach::Gone;
    return err == EAGAIN ? Reach::Busy : Reach::Failed;
}

void removeStale(const QString& dir, const QString& id)
{
    ::unlink(bus::detail::RecordPath(dir, id).constData());
    ::unlink(bus::detail::SocketPath(dir, id).constData());
}

// The window names of the records in dir, in byte order of their names.
QStringList windowNames(const QString& dir)
{
    QStringList names;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.win")}, QDir::Files | QDir::System,
                                                  QDir::Unsorted);
    for (const QString& f : files) {
        const QString id = f.chopped(4);
        if (bus::IsWindowName(id))
            names.append(id);
    }
    std::sort(names.begin(), names.end()); // digits and '-' only: UTF-16 order is byte order
    return names;
}

// A record is a regular file: anything else named like one (a FIFO, a
// device) is not read, since opening or reading it could block.
bool readRecord(const QString& dir, const QString& id, QByteArray& out)
{
    const int fd = ::open(bus::detail::RecordPath(dir, id).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxRecord;
    out.clear();
    while (ok && out.size() <= MaxRecord) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        out.append(chunk, n);
    }
    ::close(fd);
    return ok && out.size() <= MaxRecord;
}

// True when window id accepts a connection; a stale record is removed.
bool isLive(const QString& dir, const QString& id)
{
    int fd;
    switch (connectTo(dir, id, fd)) {
    case Reach::Accepted:
        ::close(fd);
        return true;
    case Reach::Gone:
        removeStale(dir, id);
        return false;
    case Reach::Busy:
    case Reach::Failed:
        return false;
    }
    return false;
}

// Connects to window id, retrying while its backlog is full, until the deadline.
bool connectWaiting(const QString& dir, const QString& id, int& fd, Clock::time_point deadline)
{
    for (;;) {
        switch (connectTo(dir, id, fd)) {
        case Reach::Accepted:
            return true;
        case Reach::Gone:
        case Reach::Failed:
            return false;
        case Reach::Busy:
            if (Clock::now() >= deadline)
                return false;
            bus::detail::WaitServing(-1, 0, std::min(deadline, Clock::now() + std::chrono::milliseconds(10)));
        }
    }
}

// Writes all of data, serving our own windows while the socket is full.
bool writeAll(int fd, const QByteArray& data, Clock::time_point deadline)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (bus::detail::WaitServing(fd, POLLOUT, deadline) == 0)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

qint64 WindowHandle::Pid() const
{
    return id.section(QLatin1Char('-'), 0, 0).toLongLong();
}

WindowHandle FindWindow(const QString& caption)
{
    const QString dir = bus::Directory();
    if (dir.isEmpty())
        return {};
    const QByteArray want = caption.toUtf8();
    for (const QString& id : windowNames(dir)) {
        QByteArray text;
        if (readRecord(dir, id, text) && text == want && isLive(dir, id))
            return WindowHandle{id};
    }
    return {};
}

QList<WindowHandle> FindWindowsOfProcess(qint64 pid)
{
    QList<WindowHandle> out;
    const QString dir = bus::Directory();
    if (dir.isEmpty() || pid <= 0)
        return out;
    const QString prefix = QString::number(pid) + QLatin1Char('-');
    for (const QString& id : windowNames(dir))
        if (id.startsWith(prefix) && isLive(dir, id))
            out.append(WindowHandle{id});
    // Name order puts 12-10 before 12-2; a process's first window comes first.
    std::sort(out.begin(), out.end(), [](const WindowHandle& a, const WindowHandle& b) {
        return a.id.section(QLatin1Char('-'), 1).toULongLong() < b.id.section(QLatin1Char('-'), 1).toULongLong();
    });
    return out;
}

QString GetWindowText(const WindowHandle& window)
{
    const QString dir = bus::Directory();
    QByteArray text;
    if (dir.isEmpty() || !bus::IsWindowName(window.id) || !readRecord(dir, window.id, text))
        return QString();
    return QString::fromUtf8(text);
}

SendResult SendRequest(const WindowHandle& window, const bus::Request& request,
                       std::chrono::milliseconds limit)
{
    SendResult out;
    const QString dir = bus::Directory();
    const Clock::time_point deadline = Clock::now() + limit;
    int fd;
    if (dir.isEmpty() || !bus::IsWindowName(window.id) || request.payload.size() > qsizetype(bus::MaxPayload)
        || !connectWaiting(dir, window.id, fd, deadline))
        return out;
    out.delivered = writeAll(fd, bus::EncodeRequest(request), deadline);
    char reply[bus::ReplySize];
    size_t got = 0;
    while (out.delivered && got < sizeof reply) {
        const ssize_t n = ::recv(fd, reply + got, sizeof reply - got, 0);
        if (n > 0) {
            got += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (bus::detail::WaitServing(fd, POLLIN, deadline) == 0)
                break; // the limit passed: counts as handled
        } else {
            break; // closed without a reply
        }
    }
    ::close(fd);
    if (got == sizeof reply)
        out.replied = bus::DecodeReply(reply, out.result);
    if (!out.replied)
        out.result = 0;
    return out;
}

SendResult SendCopyData(const WindowHandle& window, uint64_t dwData, const QByteArray& data,
                        std::chrono::milliseconds limit)
{
    bus::Request r;
    r.kind = bus::CopyData;
    r.msg = WM_COPYDATA;
    r.lparam = int64_t(dwData);
    r.payload = data;
    return SendRequest(window, r, limit);
}

SendResult SendRegisteredMessage(const WindowHandle& window, uint32_t msg, const QString& text,
                                 std::chrono::milliseconds limit)
{
    bus::Request r;
    r.kind = bus::Registered;
    r.msg = msg;
    const uint16_t atom = GlobalAddAtom(text);
    r.wparam = atom ? atom : 1;
    r.payload = bus::RegisteredPayload(RegisteredMessageName(msg), text);
    const SendResult out = SendRequest(window, r, limit);
    if (atom)
        GlobalDeleteAtom(atom);
    return out;
}

int64_t SendMessage(const WindowHandle& window, uint32_t msg, uint64_t wparam, int64_t lparam)
{
    bus::Request r;
    const QString name = RegisteredMessageName(msg);
    if (!name.isEmpty()) {
        r.kind = bus::Registered;
        r.payload = bus::RegisteredPayload(name, GlobalGetAtomName(uint16_t(wparam)));
    } else {
        r.kind = bus::Posted;
    }
    r.msg = msg;
    r.wparam = wparam;
    r.lparam = lparam;
    return SendRequest(window, r).result;
}

bool PostMessage(const WindowHandle& window, uint32_t msg, uint64_t wparam, int64_t lparam)
{
    const QString dir = bus::Directory();
    // A post does not wait for its window; only a full backlog delays it a little.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    int fd;
    if (dir.isEmpty() || !bus::IsWindowName(window.id) || !connectWaiting(dir, window.id, fd, deadline))
        return false;
    bus::Request r;
    r.kind = bus::Posted;
    r.msg = msg;
    r.wparam = wparam;
    r.lparam = lparam;
    const bool ok = writeAll(fd, bus::EncodeRequest(r), deadline);
    ::close(fd);
    // A post to a window of this process waits on its connection, which only
    // processing the messages reads.
    if (ok && window.Pid() == qint64(::getpid()))
        NoteMessageToSelf();
    return ok;
}

} // namespace plat
