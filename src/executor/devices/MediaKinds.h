// The SOUND (14) and MOVIE (15) kinds: their factories and their FILE_LOAD.
#pragma once
#include <QString>
#include <cstdint>

class QObject;
class QWidget;

QObject* Fabrique_Son(QWidget* owner);
QObject* Fabrique_Film(QWidget* owner);
// FILE_LOAD of a sound or a movie: 0, or 99 when the file cannot be played.
int32_t Charge_Son(QObject* objet, const QString& nom);
int32_t Charge_Film(QObject* objet, const QString& nom);
