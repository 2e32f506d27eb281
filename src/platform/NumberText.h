// Numbers as texts, the way the evaluator writes and reads them. No locale,
// no streams: the decimal separator in force is FormatSettings's.
#pragma once
#include <QString>
#include <cstdint>

namespace rtl {

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
};
// The format settings in force (the separator is a point from start-up until
// a program changes it).
extern TFormatSettings FormatSettings;

// The evaluator's number text: at most 15 significant digits, rounded; no
// trailing zeros; no separator for a whole value; fixed notation from 1E-4
// up to below 1E15, else d.dddE[-]x; "INF", "-INF", "NAN".
QString FloatToStr(long double v);

// FloatToStr in two steps, for code that carries numbers with their text:
// the 15 significant digits of a finite magnitude above zero and its
// decimal exponent, rounded as FloatToStr rounds them (the value is about
// m * 10^(e - 14), m from 1E14 to below 1E15), and the text of such digits.
// FloatToStr(v) is FloatToStrDigits(v < 0, m, e) with Digits15(|v|, m, e).
void Digits15(long double magnitude, uint64_t& m, int& e);
QString FloatToStrDigits(bool negative, uint64_t m, int e);

// Reads an optional sign, digits with the separator in force, an optional
// exponent, or one of "INF", "-INF", "NAN". Anything else raises
// EConvertError. Blanks around the number are not accepted.
long double StrToFloat(const QString& s);
bool TryStrToFloat(const QString& s, long double& v);

// Decimal digits with an optional sign, within the signed 32-bit range; a
// fraction, an exponent or anything else raises EConvertError.
int32_t StrToInt(const QString& s);
bool TryStrToInt(const QString& s, int32_t& v);

// Rounds to the nearest whole number, a half to the even neighbour, into 64
// bits; beyond the 64-bit range, an infinity or a NaN gives 0.
int64_t Round64(long double v);
// The low 32 bits of Round64: the whole number that names an object, a file,
// a sprite or a port, or that a command takes as an integer.
int32_t RoundToInt(long double v);
// Truncation toward zero into 32 bits (beyond the 64-bit range, 0), as WAIT
// and PAUSE take their durations.
int32_t TruncToInt(long double v);

} // namespace rtl
