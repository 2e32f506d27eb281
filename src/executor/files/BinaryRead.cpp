/*
 * Reads an open file from its current position; the hexadecimal form builds on the block read.
 */
#include "executor/files/BinaryRead.h"
#include "platform/RtlErrors.h"

int Lit_Octet(QFile& flux)
{
    char c = 0;
    return flux.getChar(&c) ? uint8_t(c) : 0;
}

QByteArray Lit_Octets(QFile& flux, qint64 n)
{
    QByteArray octets = flux.read(n);
    // An empty result can mean the end or a failure; only the error state tells them apart.
    if (flux.error() == QFileDevice::ReadError)
        throw rtl::Exception(QStringLiteral("Erreur E/S 100"));
    return octets;
}

QString Lit_Hexa(QFile& flux, qint64 n)
{
    QByteArray octets = Lit_Octets(flux, n);
    octets.append(QByteArray(n - octets.size(), '\0'));
    return QString::fromLatin1(octets.toHex().toUpper());
}
