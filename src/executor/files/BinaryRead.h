// Reading a binary file's stream, shared by the commands and the
// evaluator's functions. Past the end nothing is read and the position
// stays: a byte reads as 0, a hexadecimal pair as "00".
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

int Lit_Octet(QFile& flux);
// Up to n bytes (fewer at the end).
QByteArray Lit_Octets(QFile& flux, qint64 n);
// n bytes as 2n upper-case hexadecimal digits.
QString Lit_Hexa(QFile& flux, qint64 n);
