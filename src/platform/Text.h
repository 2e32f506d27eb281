// Text helpers of the run-time library: positions are 1-based, and
// out-of-range positions and counts clamp, never fail.
#pragma once
#include <QString>
#include <cstdint>

namespace rtl {

// Position (1-based) of the first occurrence of sub in s; 0 when absent or
// when sub is empty.
int Pos(const QString& sub, const QString& s);
// Position of sub in s searching from position offset (1-based); 0 when absent.
int PosEx(const QString& sub, const QString& s, int offset);

// count characters of s from position index. index < 1 counts from 1; an
// index past the end or a count <= 0 gives an empty text.
QString Copy(const QString& s, int index, int count);
// Everything of s from position index on.
QString CopyFrom(const QString& s, int index);

// Removes count characters from position index; nothing happens when index is
// outside 1..length or count <= 0.
void Delete(QString& s, int index, int count);

// Inserts source into s before position index; index < 1 inserts at the
// start, an index past the end appends.
void Insert(const QString& source, QString& s, int index);

// Trimming removes characters with codes 0 to 32 only.
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// Upper-casing and lower-casing change the ASCII letters only.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
// Case-sensitive and ASCII-case-insensitive comparisons as the library's.
bool SameText(const QString& a, const QString& b);

QString IntToStr(int64_t value);

inline bool IsBlank(QChar c) { return c.unicode() <= 32; }

// a and b are one string: the same characters at the same place and length,
// held by both (or both null): what a string kept alive by one of them
// holds cannot have changed since. Cheaper than comparing the characters,
// for texts that are mostly the very string kept.
inline bool SameString(const QString& a, const QString& b)
{
    const QString::DataPointer& x = a.data_ptr();
    const QString::DataPointer& y = b.data_ptr();
    return a.isSharedWith(b) && x.data() == y.data() && x.size == y.size;
}

} // namespace rtl
