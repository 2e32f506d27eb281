/*
 * Wraps a QSerialPort under a COM number, keeping the line settings in its own fields and passing
 * them all to the port on each change. open turns the number into a device and enters its
 * canonical path in a set shared by the whole process, and close takes it out again, so two of
 * these ports cannot hold one device. write and read block their caller within time limits; other
 * incoming bytes are announced through received.
 */
#include "platform/serial/SerialPort.h"

#include "platform/RtlErrors.h"
#include "platform/serial/ComMap.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSet>

namespace {

// Devices held open by ports of this process (canonical paths).
QSet<QString>& Tenus()
{
    static QSet<QString> tenus;
    return tenus;
}

// Different links to one device resolve to the same path, so the set sees them as one. A path that
// does not resolve is used as given.
QString Canonique(const QString& device)
{
    const QString c = QFileInfo(device).canonicalFilePath();
    return c.isEmpty() ? device : c;
}

} // namespace

TPortSerie::TPortSerie(QObject* parent) : QObject(parent)
{
    connect(&port, &QSerialPort::readyRead, this, &TPortSerie::surDonnees);
    connect(&port, &QSerialPort::errorOccurred, this, &TPortSerie::surErreur);
    applique();
}

TPortSerie::~TPortSerie() { close(); }

QString TPortSerie::device() const { return plat::ComDevice(numero); }

bool TPortSerie::DeviceHeld(const QString& device) { return Tenus().contains(Canonique(device)); }

void TPortSerie::applique()
{
    port.setBaudRate(debit);
    port.setDataBits(QSerialPort::DataBits(bits));
    port.setParity(parite == 1 ? QSerialPort::OddParity : parite == 2 ? QSerialPort::EvenParity
                                                                      : QSerialPort::NoParity);
    // termios knows one and two stop bits; a receiver set to one and a half
    // accepts two.
    port.setStopBits(arret == TArret::Un ? QSerialPort::OneStop : QSerialPort::TwoStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

void TPortSerie::setPortNumber(int n)
{
    const bool ouvert = isOpen();
    close();
    // Set before open, which looks up the device by this number. If open throws, the port stays
    // closed under the new number.
    numero = n;
    if (ouvert)
        open();
}

void TPortSerie::setBaudRate(int32_t rate) { debit = rate; applique(); }
void TPortSerie::setDataBits(int b) { bits = b; applique(); }
void TPortSerie::setParity(int p) { parite = p; applique(); }
void TPortSerie::setStopBits(TArret a) { arret = a; applique(); }

void TPortSerie::open()
{
    if (isOpen())
        return;
    const QString dev = device();
    auto echec = [&](const QString& raison) {
        return rtl::Exception(QStringLiteral("Unable to open %1 (%2): %3").arg(portName(), dev, raison));
    };
    if (dev.isEmpty())
        throw echec(QStringLiteral("no device for this port"));
    if (DeviceHeld(dev))
        throw echec(QStringLiteral("the port is in use"));
    port.setPortName(dev);
    applique();
    if (!port.open(QIODevice::ReadWrite))
        throw echec(port.errorString());
    // Entered only once the port is open, so a failed attempt does not mark the device as held.
    // The path is kept because it may no longer resolve the same way at close, for instance after
    // an adapter is pulled out.
    tenu = Canonique(dev);
    Tenus().insert(tenu);
}

void TPortSerie::close()
{
    if (!port.isOpen())
        return;
    Tenus().remove(tenu);
    tenu.clear();
    port.close();
}

int TPortSerie::msParOctet() const
{
    // Start bit, data bits, parity and stop bits, rounded up.
    const int bitsParOctet = 1 + bits + (parite ? 1 : 0) + (arret == TArret::Un ? 1 : 2);
    // 8 data bits without parity and one stop bit make 10 bits; at 9600 baud that is (10000 +
    // 9599) / 9600 = 2 ms.
    return debit > 0 ? (bitsParOctet * 1000 + debit - 1) / debit : 0;
}

void TPortSerie::write(const QByteArray& octets)
{
    if (!isOpen())
        throw rtl::Exception(QStringLiteral("%1 is not open").arg(portName()));
    if (octets.isEmpty())
        return;
    // 100 bytes at 2 ms each get 1000 + 200 = 1200 ms.
    QDeadlineTimer fin(1000 + qint64(msParOctet()) * octets.size());
    port.write(octets);
    while (isOpen() && port.bytesToWrite() > 0 && !fin.hasExpired())
        port.waitForBytesWritten(int(std::min<qint64>(fin.remainingTime(), 100)));
    // What the line could not take within the bound is dropped.
    if (isOpen() && port.bytesToWrite() > 0)
        port.clear(QSerialPort::Output);
}

QByteArray TPortSerie::read(int count)
{
    QByteArray octets;
    if (!isOpen() || count <= 0)
        return octets;
    // waitForReadyRead emits readyRead, which leads to surDonnees; without this flag, received
    // would announce bytes that this call is about to return.
    retenu = true;
    QDeadlineTimer fin(1000);
    octets = port.read(count);
    while (isOpen() && octets.size() < count && !fin.hasExpired()) {
        if (port.waitForReadyRead(int(std::max<qint64>(fin.remainingTime(), 1))))
            octets += port.read(count - octets.size());
    }
    retenu = false;
    // Bytes that arrived while the flag was set were not announced. The queued call runs after
    // read has returned and counts again, since the caller may have read or closed the port by
    // then.
    if (isOpen() && port.bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this] {
            if (isOpen() && port.bytesAvailable() > 0)
                emit received(int(port.bytesAvailable()));
        }, Qt::QueuedConnection);
    return octets;
}

void TPortSerie::surDonnees()
{
    if (!retenu && port.bytesAvailable() > 0)
        emit received(int(port.bytesAvailable()));
}

// The close is queued so that the port is not closed from inside its own error signal.
void TPortSerie::surErreur(QSerialPort::SerialPortError e)
{
    // A device that went away (an adapter pulled out): the port closes.
    if (e == QSerialPort::ResourceError && port.isOpen())
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}
