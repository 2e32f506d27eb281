// Upper-casing of names (ASCII letters only) without a copy when the name is
// already upper case, as names mostly are.
#pragma once
#include <QString>

inline QString Majuscules_Ascii(const QString& s)
{
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && !(p[i].unicode() >= u'a' && p[i].unicode() <= u'z'))
        ++i;
    if (i == n)
        return s;
    QString r = s;
    QChar* q = r.data();
    for (; i < n; ++i)
        if (q[i].unicode() >= u'a' && q[i].unicode() <= u'z')
            q[i] = QChar(char16_t(q[i].unicode() - 32));
    return r;
}

// A text between double quotes (longer than one character) loses them: a
// string variable's value as the evaluation substitutes it.
inline void Enleve_Guillemets_Texte(QString& t)
{
    if (t.size() > 1 && t.front() == u'"' && t.back() == u'"')
        t = t.mid(1, t.size() - 2);
}
