// A serial port as the SERIAL objects use it: the port number COM1..COM10
// (platform/serial/ComMap.h), line settings that apply at once, also to an
// open port, and a receive notification on the main thread.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QSerialPort>

class TPortSerie : public QObject {
    Q_OBJECT
public:
    enum class TArret : uint8_t { Un, UnEtDemi, Deux };

    explicit TPortSerie(QObject* parent = nullptr);
    ~TPortSerie() override;

    // Settings; a new port number closes an open port and opens the new
    // one. Failures throw rtl::Exception ("Unable to open COMn (...): ...").
    void setPortNumber(int n);
    void setBaudRate(int32_t rate);
    void setDataBits(int bits);
    void setParity(int parity);   // 0 none, 1 odd, 2 even
    void setStopBits(TArret arret);

    int portNumber() const { return numero; }
    QString portName() const { return QStringLiteral("COM%1").arg(numero); }
    QString device() const;
    bool isOpen() const { return port.isOpen(); }
    int32_t baudRate() const { return debit; }
    int dataBits() const { return bits; }
    int parity() const { return parite; }
    TArret stopBits() const { return arret; }

    // Opens with the current settings (nothing when open); throws on failure.
    void open();
    void close();
    // Sends the bytes; returns when written or after 1 s plus the line time
    // of the bytes. Throws "COMn is not open" on a closed port.
    void write(const QByteArray& octets);
    // Up to count bytes: those buffered, then what arrives within 1 s in
    // all; notifications are held meanwhile. Bytes left over raise one new
    // notification.
    QByteArray read(int count);

    // True when device is held open by a port of this process.
    static bool DeviceHeld(const QString& device);

signals:
    // Bytes arrived: count of those buffered.
    void received(int count);

private:
    void applique();
    void surDonnees();
    void surErreur(QSerialPort::SerialPortError e);
    int msParOctet() const;

    QSerialPort port;
    int numero = 1;
    int32_t debit = 9600;
    int bits = 8;
    int parite = 0;
    TArret arret = TArret::Un;
    QString tenu;          // the device held open
    bool retenu = false;   // notifications held (during read)
};
