// The own controls as window-object kinds: LED1 (TAutoLed), DIGIT1
// (TAfficheur1) and SWITCH1 (Tinterrupteur). The switch's factory and size
// adapter for the kind rows, and the hooks of the text, mark and colour
// rows.
#pragma once
#include "executor/windows/Kinds.h"

#include <QColor>
#include <QString>

class QObject;
class QWidget;

// A switch at (0, 0) of its parent's client area, at its own size.
QObject* Fabrique_Interrupteur(QWidget* owner);
// WIDTH and HEIGHT of a switch set and read its width and length settings.
extern const TAdaptateur kAdaptSwitch;

// COLOR: a LED's true colour, shown at once; a digit's lit segments.
void Couleur_Led(QObject* objet, const QColor& c);
void Couleur_Afficheur(QObject* objet, const QColor& c);
// MARK_ON / MARK_OFF: a LED shows its true or false colour, a switch goes
// on or off.
void Marque_Led(int32_t n, bool on);
void Marque_Interrupteur(int32_t n, bool on);
// CHECKED: a LED while it shows its false colour, a switch while it is on.
bool Led_Eteinte(QObject* objet);
bool Interrupteur_Allume(QObject* objet);
// CAPTION: the digit's Segment; the switch's on text, and its off text
// after a "|".
void Caption_Afficheur(QObject* objet, const QString& s);
void Caption_Interrupteur(QObject* objet, const QString& s);
