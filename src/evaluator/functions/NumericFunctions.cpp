// The functions of two or three numbers: bit operations on rounded 32-bit
// values, MAX, MIN, MOD, POWER and the curve interpolations. Reals are
// computed in extended precision and stored as 64-bit reals.
#include "evaluator/functions/FunctionRegistry.h"
#include <cmath>

namespace {

void BIN_AND(Appel& a)
{
    const int32_t x = a.Arrondi(1), y = a.Arrondi(2);
    a.Nombre(x & y);
}
void BIN_OR(Appel& a)
{
    const int32_t x = a.Arrondi(1), y = a.Arrondi(2);
    a.Nombre(x | y);
}
void BIN_XOR(Appel& a)
{
    const int32_t x = a.Arrondi(1), y = a.Arrondi(2);
    a.Nombre(x ^ y);
}

void reel(Appel& a, long double v)
{
    a.Double(static_cast<double>(v));
}

// Strict comparisons: with equal arguments or a NaN the second wins.
void MAX(Appel& a)
{
    const long double x = a.Reel(1), y = a.Reel(2);
    reel(a, x > y ? x : y);
}
void MIN(Appel& a)
{
    const long double x = a.Reel(1), y = a.Reel(2);
    reel(a, x < y ? x : y);
}

// The remainder has the sign of the dividend; a zero divisor gives NaN.
void MOD(Appel& a)
{
    const long double x = a.Reel(1), y = a.Reel(2);
    reel(a, x - truncl(x / y) * y);
}

long double puissanceEntiere(long double base, uint32_t n)
{
    long double r = 1;
    while (n) {
        if (n & 1u)
            r *= base;
        base *= base;
        n >>= 1;
    }
    return r;
}

void POWER(Appel& a)
{
    const long double x = a.Reel(1), y = a.Reel(2);
    long double r;
    if (std::isfinite(y) && y == truncl(y) && fabsl(y) <= 2147483647.0L) {
        const long double p = puissanceEntiere(x, uint32_t(fabsl(y)));
        r = y < 0 ? 1 / p : p;
    } else if (x == 0) {
        r = 0;
    } else {
        r = expl(y * logl(x)); // a negative base gives NaN
    }
    reel(a, r);
}

// b + (c / 4) * (a - b): c from 0 to 4 goes from b to a.
void CURVE(Appel& a)
{
    const long double x = a.Reel(1), y = a.Reel(2), c = a.Reel(3);
    reel(a, y + (c / 4) * (x - y));
}

} // namespace

const Enregistrement Fonctions_Numeriques[] = {
    {Regle::F_NN, "BIN_AND", BIN_AND},
    {Regle::F_NN, "BIN_OR", BIN_OR},
    {Regle::F_NN, "BIN_XOR", BIN_XOR},
    {Regle::F_NN, "MAX", MAX},
    {Regle::F_NN, "MIN", MIN},
    {Regle::F_NN, "MOD", MOD},
    {Regle::F_NN, "POWER", POWER},
    {Regle::F_NNN, "CURVE_ANGLE", CURVE},
    {Regle::F_NNN, "CURVE_VALUE", CURVE},
    {Regle::F_N, nullptr, nullptr},
};
