// The SERIAL kind (37): a serial port without a window, owned by the main
// form, whose received bytes raise the object's receive event.
#pragma once
#include <cstdint>

class QObject;
class QWidget;
class TPortSerie;

QObject* Fabrique_Serie(QWidget* owner);
void Apres_Serie(QObject* objet, int32_t n);

// The serial port of SERIAL object n, or nullptr.
TPortSerie* Port_Serie(int32_t n);
