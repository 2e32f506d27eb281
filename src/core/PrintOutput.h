// Print output: TForm1::Imprime and TForm1::ClearPrint (declared in
// core/Form1.h) write to the print target; this header gives what they rely
// on besides the form's fields.
#pragma once
#include <QString>

class QFont;

// Set by the 3D area: shows Texte as a head-up text of the 3D target scene
// at (Text_X, Text_Y) and records it in ImprList and PoliceList.
extern void (*Imprime_Scene3D)(const QString& Texte);

// The font with which the main form's canvas measures printed text.
QFont Police_Impression();

// Appends one line to the print log (TOLVANE_PRINT_LOG): target number,
// kind, x, y and the text, separated by tabs.
void Journal_Impression(int target, int kind, double x, double y, const QString& texte);
