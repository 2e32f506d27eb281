// Searching statements outside their string literals.
#pragma once
#include <QChar>
#include <QString>

// The text with every character met while a literal is open replaced by
// remplissage: the opening quote included, the closing one kept, so that
// every position stays where it was.
QString Litteraux_Masques(const QString& s, QChar remplissage);
