/*
 * Puts 1-based positions on top of QString's 0-based calls: 1 is subtracted on the way in and
 * added on the way out. Case folding and trimming work on single code units, without locale or
 * Unicode rules.
 */
#include "platform/Text.h"

namespace rtl {

int Pos(const QString& sub, const QString& s)
{
    if (sub.isEmpty())
        return 0;
    // indexOf gives -1 when sub is absent, which the added 1 turns into 0.
    return int(s.indexOf(sub)) + 1;
}

int PosEx(const QString& sub, const QString& s, int offset)
{
    if (sub.isEmpty() || offset < 1 || offset > s.size())
        return 0;
    // The result counts from the start of s, not from offset.
    return int(s.indexOf(sub, offset - 1)) + 1;
}

QString Copy(const QString& s, int index, int count)
{
    const int len = int(s.size());
    // Raising index leaves count as it is: index -1 and count 2 on "abc" give "ab".
    if (index < 1)
        index = 1;
    if (index > len || count <= 0)
        return QString();
    // With length 5 and index 4, avail is 2, so a count of 10 becomes 2. No index + count is
    // formed that could overflow.
    const int avail = len - index + 1;
    if (count > avail)
        count = avail;
    return s.mid(index - 1, count);
}

QString CopyFrom(const QString& s, int index)
{
    return Copy(s, index, int(s.size()));
}

void Delete(QString& s, int index, int count)
{
    const int len = int(s.size());
    // Unlike Copy, an index below 1 is refused here, not raised to 1.
    if (index < 1 || index > len || count <= 0)
        return;
    const int avail = len - index + 1;
    if (count > avail)
        count = avail;
    s.remove(index - 1, count);
}

void Insert(const QString& source, QString& s, int index)
{
    if (index < 1)
        index = 1;
    // Without this limit QString::insert would fill the gap with spaces.
    if (index > s.size() + 1)
        index = int(s.size()) + 1;
    s.insert(index - 1, source);
}

QString TrimLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return i == 0 ? s : s.mid(i);
}

QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return n == s.size() ? s : s.left(n);
}

QString Trim(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    // On an all-blank text b has already reached e, so this loop stops at once and the result is
    // empty.
    while (e > b && IsBlank(s[e - 1]))
        --e;
    if (b == 0 && e == s.size())
        return s;
    return s.mid(b, e - b);
}

QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return r;
}

bool SameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

QString IntToStr(int64_t value)
{
    return QString::number(qlonglong(value));
}

} // namespace rtl
