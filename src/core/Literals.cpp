// Searching statements outside their string literals.
#include "core/Literals.h"

QString Litteraux_Masques(const QString& s, QChar remplissage)
{
    QString r = s;
    bool dans_litteral = false;
    for (QChar& c : r) {
        // The flag flips before the test: with # as filler, a"b"c gives a##"c; an unclosed literal
        // is masked to the end.
        if (c == QLatin1Char('"'))
            dans_litteral = !dans_litteral;
        if (dans_litteral)
            c = remplissage;
    }
    return r;
}
