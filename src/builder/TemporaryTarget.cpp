#include "builder/TemporaryTarget.h"
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file a signal must remove: a copy of its path that the
// handler can read without allocating.
char pendingPath[4096];
std::atomic<bool> pending{false};

const int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void removeAndDie(int sig)
{
    if (pending.load())
        ::unlink(pendingPath);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void setPending(const QByteArray& p)
{
    pending.store(false);
    if (p.isEmpty() || size_t(p.size()) >= sizeof pendingPath)
        return;
    std::memcpy(pendingPath, p.constData(), size_t(p.size()) + 1);
    pending.store(true);
}

} // namespace

void TemporaryTarget::InstallSignalCleanup()
{
    for (int sig : cleanupSignals) {
        struct sigaction old;
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue; // started with the signal ignored (nohup): keep it so
        struct sigaction sa {};
        sa.sa_handler = removeAndDie;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
}

TemporaryTarget::SignalsHeld::SignalsHeld()
{
    sigset_t block;
    sigemptyset(&block);
    for (int sig : cleanupSignals)
        sigaddset(&block, sig);
    ::sigprocmask(SIG_BLOCK, &block, &saved);
}

TemporaryTarget::SignalsHeld::~SignalsHeld()
{
    ::sigprocmask(SIG_SETMASK, &saved, nullptr);
}

int TemporaryTarget::Create(const QString& targetPath)
{
    Remove();
    const QFileInfo info(targetPath);
    QByteArray tmp = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName())
                     + ".XXXXXX";
    SignalsHeld held;
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    path = tmp;
    target = QFile::encodeName(targetPath);
    setPending(path);
    return fd;
}

QString TemporaryTarget::Path() const
{
    return QFile::decodeName(path);
}

bool TemporaryTarget::Commit()
{
    if (path.isEmpty())
        return false;
    SignalsHeld held;
    // The new file is executable by everyone whatever the umask, as a
    // program copied on the original platform would be.
    if (::chmod(path.constData(), 0755) != 0 || ::rename(path.constData(), target.constData()) != 0) {
        const int err = errno;
        Remove();
        errno = err;
        return false;
    }
    path.clear();
    setPending({});
    return true;
}

void TemporaryTarget::Remove()
{
    if (path.isEmpty())
        return;
    SignalsHeld held;
    ::unlink(path.constData());
    path.clear();
    setPending({});
}
