// The receiving half of the window bus: a BusWindow listens on its socket,
// keeps its caption record up to date and hands complete requests to its
// handlers.
#include "platform/WindowBus.h"
#include "platform/Application.h"
#include "platform/WindowBusInternal.h"
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// At this many open connections the window stops accepting: further
// connections wait in the listening socket's backlog until one closes.
constexpr size_t MaxConnections = 64;
constexpr qsizetype ReadChunk = 1 << 20;

// One accepted connection: requests are read one at a time; while one is
// being handled (busy) nothing more is read from it. Once a reply could not
// be delivered (the sender closed without reading it) replies are dropped,
// but the requests already written are still read and handled.
struct Conn {
    int fd = -1;
    QByteArray buf;
    uint32_t payload = 0;
    bool busy = false;
    bool noReplies = false;
    bus::Request pending;
    QSocketNotifier* notifier = nullptr;
    QTimer* idle = nullptr;
};

} // namespace

struct BusWindow::Impl {
    BusWindow* q;
    QString caption, error, name;
    QByteArray sockPath, recPath, tmpPath;
    int lfd = -1;
    QSocketNotifier* listener = nullptr;
    std::map<uint64_t, Conn> conns;
    uint64_t nextConn = 1;
    CopyDataHandler onCopy;
    RegisteredHandler onRegistered;
    PostedHandler onPosted;
    QPointer<QWidget> widget;
    std::chrono::milliseconds idleLimit = bus::IdleLimit;
    bool outOfDescriptors = false;

    explicit Impl(BusWindow* q) : q(q) {}
    bool listen(const QString& dir);
    bool writeRecord();
    void unlinkFiles();
    void acceptAll();
    bool full() const { return conns.size() >= MaxConnections; }
    void updateListener();
    void readConn(uint64_t id, bool nested);
    void frameComplete(uint64_t id, bool nested);
    void dispatch(uint64_t id);
    int64_t handle(const bus::Request& r);
    void closeConn(uint64_t id);
    void closeAll();
};

namespace {

// The registered windows of this process. Never freed, so that the exit
// handler can still walk it.
std::vector<BusWindow::Impl*>& liveWindows()
{
    static auto* v = new std::vector<BusWindow::Impl*>;
    return *v;
}

// Windows that are not unregistered when the process ends (exit() without
// their destructors) still remove their files.
// A forked child that calls exit() leaves its parent's windows alone.
pid_t registeringProcess = 0;
void removeFilesAtExit()
{
    if (::getpid() != registeringProcess)
        return;
    for (BusWindow::Impl* w : liveWindows())
        w->unlinkFiles();
}

int nextWindowNumber = 0;

// The files of the registered windows as plain paths, for the signal
// handler, which may use nothing else. The count is zeroed while the slots
// are rewritten, so the handler never reads a slot being written.
constexpr int MaxSignalPaths = 64;
char signalPaths[MaxSignalPaths][sizeof(sockaddr_un::sun_path)];
volatile sig_atomic_t signalPathCount = 0;

void refreshSignalPaths()
{
    signalPathCount = 0;
    int n = 0;
    for (BusWindow::Impl* w : liveWindows())
        for (const QByteArray* path : {&w->recPath, &w->sockPath})
            if (n < MaxSignalPaths && size_t(path->size()) < sizeof signalPaths[0]) {
                std::memcpy(signalPaths[n], path->constData(), size_t(path->size()) + 1);
                ++n;
            }
    signalPathCount = n;
}

extern "C" void removeWindowsAndEnd(int sig)
{
    for (int i = 0; i < signalPathCount; ++i)
        ::unlink(signalPaths[i]);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

namespace bus::detail {

QByteArray SocketPath(const QString& dir, const QString& id)
{
    return QFile::encodeName(dir + QLatin1Char('/') + id + QLatin1String(".sock"));
}

QByteArray RecordPath(const QString& dir, const QString& id)
{
    return QFile::encodeName(dir + QLatin1Char('/') + id + QLatin1String(".win"));
}

short WaitServing(int fd, short events, Clock::time_point deadline)
{
    struct Source {
        BusWindow::Impl* window;
        uint64_t conn; // 0: the listening socket
    };
    std::vector<pollfd> fds;
    std::vector<Source> sources;
    for (;;) {
        fds.assign(1, pollfd{fd, events, 0});
        sources.clear();
        for (BusWindow::Impl* w : liveWindows()) {
            if (!w->full()) {
                fds.push_back(pollfd{w->lfd, POLLIN, 0});
                sources.push_back({w, 0});
            }
            for (const auto& [id, c] : w->conns)
                if (!c.busy) {
                    fds.push_back(pollfd{c.fd, POLLIN, 0});
                    sources.push_back({w, id});
                }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return 0;
        const int n = ::poll(fds.data(), nfds_t(fds.size()), int(std::min<int64_t>(left.count(), 1000)));
        if (n < 0 && errno != EINTR)
            return 0;
        if (n <= 0)
            continue;
        if (fds[0].revents)
            return fds[0].revents;
        // Serve one ready source, then look again: a handler may have
        // registered, unregistered or closed anything.
        for (size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents) {
                const Source& s = sources[i - 1];
                if (s.conn == 0)
                    s.window->acceptAll();
                else
                    s.window->readConn(s.conn, true);
                break;
            }
    }
}

} // namespace bus::detail

bool BusWindow::Impl::listen(const QString& dir)
{
    name = QString::number(::getpid()) + QLatin1Char('-') + QString::number(++nextWindowNumber);
    sockPath = bus::detail::SocketPath(dir, name);
    recPath = bus::detail::RecordPath(dir, name);
    tmpPath = QFile::encodeName(dir + QLatin1String("/.") + name + QLatin1String(".win.tmp"));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(sockPath.size()) >= sizeof addr.sun_path) {
        error = QStringLiteral("bus directory path too long for a socket: %1").arg(dir);
        return false;
    }
    std::memcpy(addr.sun_path, sockPath.constData(), size_t(sockPath.size()));
    // Files of a process that had our pid and died without cleaning up.
    ::unlink(sockPath.constData());
    ::unlink(recPath.constData());
    lfd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (lfd < 0 || ::bind(lfd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::chmod(sockPath.constData(), 0600) != 0 || ::listen(lfd, SOMAXCONN) != 0) {
        error = QStringLiteral("window socket %1: %2").arg(QFile::decodeName(sockPath),
                                                            QString::fromLocal8Bit(std::strerror(errno)));
        if (lfd >= 0) {
            ::close(lfd);
            lfd = -1;
            ::unlink(sockPath.constData());
        }
        return false;
    }
    return true;
}

bool BusWindow::Impl::writeRecord()
{
    const QByteArray text = caption.toUtf8();
    const int fd = ::open(tmpPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n;
    }
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (ok && ::rename(tmpPath.constData(), recPath.constData()) != 0)
        ok = false;
    if (!ok) {
        error = QStringLiteral("window record %1: %2").arg(QFile::decodeName(recPath),
                                                            QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(tmpPath.constData());
    }
    return ok;
}

void BusWindow::Impl::unlinkFiles()
{
    ::unlink(recPath.constData());
    ::unlink(sockPath.constData());
}

// Listens for new connections only below the connection cap, and not
// while the process is out of descriptors.
void BusWindow::Impl::updateListener()
{
    if (listener)
        listener->setEnabled(!full() && !outOfDescriptors);
}

void BusWindow::Impl::acceptAll()
{
    while (!full()) {
        const int fd = ::accept4(lfd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE) {
                // Out of descriptors: stop listening a moment instead of spinning.
                outOfDescriptors = true;
                updateListener();
                QTimer::singleShot(100, q, [this] {
                    outOfDescriptors = false;
                    updateListener();
                });
            }
            return;
        }
        ucred cred{};
        socklen_t len = sizeof cred;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        const uint64_t id = nextConn++;
        Conn& c = conns[id];
        c.fd = fd;
        c.notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, q);
        QObject::connect(c.notifier, &QSocketNotifier::activated, q, [this, id] { readConn(id, false); });
        c.idle = new QTimer(q);
        c.idle->setSingleShot(true);
        QObject::connect(c.idle, &QTimer::timeout, q, [this, id] { closeConn(id); });
        c.idle->start(idleLimit);
    }
    updateListener();
}

void BusWindow::Impl::readConn(uint64_t id, bool nested)
{
    const auto it = conns.find(id);
    if (it == conns.end() || it->second.busy)
        return;
    Conn& c = it->second;
    for (;;) {
        const qsizetype have = c.buf.size();
        const qsizetype want = have < bus::RequestHeaderSize
                                   ? bus::RequestHeaderSize - have
                                   : bus::RequestHeaderSize + qsizetype(c.payload) - have;
        if (want == 0) {
            frameComplete(id, nested);
            return;
        }
        const qsizetype chunk = std::min(want, ReadChunk);
        c.buf.resize(have + chunk);
        const ssize_t n = ::read(c.fd, c.buf.data() + have, size_t(chunk));
        c.buf.resize(have + std::max<ssize_t>(n, 0));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) { // the peer is gone; a request it did not finish is dropped
            closeConn(id);
            return;
        }
        if (have < bus::RequestHeaderSize) {
            const bus::Header h = bus::CheckHeader(c.buf.constData(), size_t(c.buf.size()), c.payload);
            if (h == bus::Header::Bad) {
                closeConn(id);
                return;
            }
        }
    }
}

void BusWindow::Impl::frameComplete(uint64_t id, bool nested)
{
    Conn& c = conns.at(id);
    c.pending = bus::DecodeRequest(c.buf.constData(), size_t(c.buf.size()));
    c.buf.clear();
    c.payload = 0;
    c.busy = true;
    c.notifier->setEnabled(false);
    c.idle->stop();
    if (nested && c.pending.kind == bus::Posted) {
        // A thread waiting in a send handles sent messages only.
        QMetaObject::invokeMethod(q, [this, id] { dispatch(id); }, Qt::QueuedConnection);
        return;
    }
    dispatch(id);
}

void BusWindow::Impl::dispatch(uint64_t id)
{
    auto it = conns.find(id);
    if (it == conns.end())
        return;
    const bus::Request r = std::move(it->second.pending);
    QPointer<BusWindow> alive(q);
    const int64_t result = handle(r);
    if (!alive)
        return; // the handler destroyed the window, and its connections with it
    it = conns.find(id);
    if (it == conns.end())
        return;
    Conn& c = it->second;
    const QByteArray reply = bus::EncodeReply(result);
    // A sender that did not wait (a post) or is gone loses its replies; the
    // requests it wrote before it went are still read.
    if (!c.noReplies
        && ::send(c.fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT) != reply.size())
        c.noReplies = true;
    c.busy = false;
    c.notifier->setEnabled(true);
    c.idle->start(idleLimit);
}

int64_t BusWindow::Impl::handle(const bus::Request& r)
{
    int64_t result = 0;
    switch (r.kind) {
    case bus::CopyData:
        if (CopyDataHandler h = onCopy)
            Guard([&] { result = h(uint64_t(r.lparam), r.payload); });
        break;
    case bus::Registered:
        if (RegisteredHandler h = onRegistered) {
            QString name, text;
            bus::SplitRegisteredPayload(r.payload, name, text);
            Guard([&] { result = h(r.msg, name, text); });
        }
        break;
    case bus::Posted:
        if (r.msg == WM_CLOSE && widget) {
            QPointer<QWidget> w = widget;
            Guard([&] { w->close(); });
        } else if (PostedHandler h = onPosted) {
            Guard([&] { result = h(r.msg, r.wparam, r.lparam); });
        }
        break;
    default: // unknown kinds are answered and otherwise ignored
        break;
    }
    return result;
}

void BusWindow::Impl::closeConn(uint64_t id)
{
    const auto it = conns.find(id);
    if (it == conns.end())
        return;
    Conn& c = it->second;
    c.notifier->setEnabled(false);
    c.notifier->deleteLater();
    c.idle->stop();
    c.idle->deleteLater();
    ::close(c.fd);
    conns.erase(it);
    updateListener();
}

void BusWindow::Impl::closeAll()
{
    while (!conns.empty())
        closeConn(conns.begin()->first);
}

BusWindow::BusWindow(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

BusWindow::~BusWindow()
{
    Unregister();
}

bool BusWindow::Register(const QString& caption)
{
    d->caption = caption;
    if (IsRegistered())
        return SetCaption(caption);
    const QString dir = bus::Directory(&d->error);
    if (dir.isEmpty() || !d->listen(dir))
        return false;
    if (!d->writeRecord()) {
        ::close(d->lfd);
        d->lfd = -1;
        d->unlinkFiles();
        return false;
    }
    d->listener = new QSocketNotifier(qintptr(d->lfd), QSocketNotifier::Read, this);
    connect(d->listener, &QSocketNotifier::activated, this, [this] { d->acceptAll(); });
    static const bool atExit = (std::atexit(removeFilesAtExit), true);
    (void)atExit;
    registeringProcess = ::getpid();
    liveWindows().push_back(d.get());
    refreshSignalPaths();
    d->error.clear();
    return true;
}

void BusWindow::Unregister()
{
    if (!IsRegistered())
        return;
    auto& live = liveWindows();
    live.erase(std::remove(live.begin(), live.end(), d.get()), live.end());
    refreshSignalPaths();
    d->unlinkFiles();
    d->listener->setEnabled(false);
    d->listener->deleteLater();
    d->listener = nullptr;
    ::close(d->lfd);
    d->lfd = -1;
    d->closeAll();
}

bool BusWindow::IsRegistered() const
{
    return d->lfd >= 0;
}

bool BusWindow::SetCaption(const QString& caption)
{
    d->caption = caption;
    return !IsRegistered() || d->writeRecord();
}

QString BusWindow::Caption() const
{
    return d->caption;
}

WindowHandle BusWindow::Handle() const
{
    return IsRegistered() ? WindowHandle{d->name} : WindowHandle{};
}

QString BusWindow::ErrorString() const
{
    return d->error;
}

void BusWindow::OnCopyData(CopyDataHandler handler)
{
    d->onCopy = std::move(handler);
}

void BusWindow::OnRegisteredMessage(RegisteredHandler handler)
{
    d->onRegistered = std::move(handler);
}

void BusWindow::OnPostedMessage(PostedHandler handler)
{
    d->onPosted = std::move(handler);
}

void BusWindow::SetWidget(QWidget* widget)
{
    d->widget = widget;
}

int BusWindow::ConnectionCount() const
{
    return int(d->conns.size());
}

void BusWindow::SetIdleLimit(std::chrono::milliseconds limit)
{
    d->idleLimit = limit;
}

void RemoveWindowsOnTerminationSignals()
{
    struct sigaction sa{};
    sa.sa_handler = removeWindowsAndEnd;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored from the start (a background job's SIGINT) stays so.
        struct sigaction old{};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(sig, &sa, nullptr);
    }
}

} // namespace plat
