// The window bus as an outside program reaches the interpreter: the bytes
// are written on a connection to a registered window, as a sender writes
// its frames, and the window reads them until the connection ends. Copy
// data goes to Charge_Source (byte-order marks, UTF-16 of odd length,
// invalid UTF-8), registered messages are split into name and text, posts
// reach their handler. The window must still take a well-formed request
// afterwards.
#include "support/FuzzSupport.h"

#include "core/DNoyau.h"
#include "core/Form1.h"
#include "core/SourceIntake.h"
#include "platform/WindowBus.h"
#include "platform/WindowBusProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::unique_ptr<TForm1> form;
std::unique_ptr<plat::BusWindow> fenetre;
int64_t recus = 0;

// The path of the window's socket, as a sender finds it in the bus folder.
QString Socket()
{
    const QString dossier = plat::bus::Directory();
    const QStringList noms = QDir(dossier).entryList({QStringLiteral("*.sock")}, QDir::System);
    fuzz::Check(noms.size() == 1, "the window's socket is not on the bus");
    return dossier + QLatin1Char('/') + noms[0];
}

int Connecte(const QString& chemin)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = chemin.toLocal8Bit();
    fuzz::Check(fd >= 0 && size_t(p.size()) < sizeof a.sun_path, "no socket");
    std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
    fuzz::Check(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0, "cannot connect to the window");
    return fd;
}

// Writes bytes on a new connection while the window reads, then waits
// until the window has closed it (or the sender's patience ends).
void Envoie(const QByteArray& octets, bool attendFin)
{
    static const QString chemin = Socket();
    const int fd = Connecte(chemin);
    qsizetype ecrit = 0;
    QDeadlineTimer limite(20000);
    char poubelle[4096];
    while (ecrit < octets.size() && !limite.hasExpired()) {
        const ssize_t n = ::send(fd, octets.constData() + ecrit, size_t(octets.size() - ecrit), MSG_NOSIGNAL);
        if (n > 0)
            ecrit += n;
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            break; // the window closed the connection
        while (::recv(fd, poubelle, sizeof poubelle, 0) > 0) {
        }
        QCoreApplication::processEvents();
    }
    ::shutdown(fd, SHUT_WR);
    while (attendFin && !limite.hasExpired()) {
        QCoreApplication::processEvents();
        const ssize_t n = ::recv(fd, poubelle, sizeof poubelle, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            break;
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    fenetre = std::make_unique<plat::BusWindow>();
    fenetre->OnCopyData([](uint64_t dwData, const QByteArray& octets) -> int64_t {
        ++recus;
        if (dwData == Copy_Data_Source)
            Charge_Source(octets);
        return 0;
    });
    fenetre->OnRegisteredMessage([](uint32_t, const QString& nom, const QString& texte) -> int64_t {
        ++recus;
        return nom.size() + texte.size();
    });
    fenetre->OnPostedMessage([](uint32_t, uint64_t, int64_t) -> int64_t {
        ++recus;
        return 0;
    });
    fuzz::Check(fenetre->Register(QStringLiteral("FUZZ")), "the window cannot join the bus");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Envoie(fuzz::Bytes(data, size), true);
    // A well-formed copy data still arrives.
    plat::bus::Request r;
    r.kind = plat::bus::CopyData;
    r.msg = plat::WM_COPYDATA;
    r.lparam = int64_t(Copy_Data_Source);
    r.payload = QByteArrayLiteral("PRINT 1\r\n");
    const int64_t avant = recus;
    Envoie(plat::bus::EncodeRequest(r), true);
    fuzz::Check(recus == avant + 1, "a well-formed request after bad bytes did not arrive");
    fuzz::Check(Form1->SL_Source.Count() >= 1 && Form1->SL_Source[0] == QLatin1String("PRINT 1"),
                "the source decoded to other lines");
    fuzz::Check(fenetre->ConnectionCount() == 0, "a connection stays open after its sender left");
    return 0;
}
