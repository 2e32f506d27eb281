// The one-number mathematical functions. Arguments are 64-bit reals (EVEN
// and ODD take a 32-bit integer text); the computation runs in extended
// precision and the result is stored as a 64-bit real. Radians decides the
// angle unit of the trigonometric functions.
#include "core/Form1.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "platform/RtlErrors.h"
#include <chrono>
#include <cmath>
#include <random>

namespace {

// 180 / pi in extended precision.
constexpr long double kDegre = 57.29577951308232087L;

bool degres()
{
    return Form1 && !Form1->Radians;
}

long double x(Appel& a)
{
    return static_cast<double>(a.Reel(1));
}

void resultat(Appel& a, long double v)
{
    a.Double(static_cast<double>(v));
}

// The trigonometric functions take their angle in the unit in force, the
// inverse ones give it.
long double angle(long double v) { return degres() ? v / kDegre : v; }
long double versAngle(long double v) { return degres() ? v * kDegre : v; }

void ABS(Appel& a) { resultat(a, fabsl(x(a))); }
void ATN(Appel& a) { resultat(a, versAngle(atanl(x(a)))); }
void COS(Appel& a) { resultat(a, cosl(angle(x(a)))); }
void SIN(Appel& a) { resultat(a, sinl(angle(x(a)))); }
void TAN(Appel& a) { resultat(a, tanl(angle(x(a)))); }
void DEGREE_TO_RADIAN(Appel& a) { resultat(a, x(a) / kDegre); }
void RADIAN_TO_DEGREE(Appel& a) { resultat(a, x(a) * kDegre); }
void EXP(Appel& a) { resultat(a, expl(x(a))); }
void HCOS(Appel& a) { resultat(a, coshl(x(a))); }
void HSIN(Appel& a) { resultat(a, sinhl(x(a))); }
void HTAN(Appel& a) { resultat(a, tanhl(x(a))); }
void FRAC(Appel& a)
{
    const long double v = x(a);
    resultat(a, v - truncl(v));
}
// A negative argument gives its truncation minus one, whole or not.
void INT(Appel& a)
{
    const long double v = x(a);
    resultat(a, v < 0 ? truncl(v) - 1 : truncl(v));
}
void SGN(Appel& a)
{
    const long double v = x(a);
    resultat(a, v < 0 ? -1 : v > 0 ? 1 : 0);
}

void ACOS(Appel& a)
{
    const long double v = x(a);
    if (v < -1 || v > 1)
        return a.Echec(ErreurEval::HorsMoinsUnUn);
    resultat(a, versAngle(acosl(v)));
}
void ASIN(Appel& a)
{
    const long double v = x(a);
    if (v < -1 || v > 1)
        return a.Echec(ErreurEval::HorsMoinsUnUn);
    resultat(a, versAngle(asinl(v)));
}
void LOG(Appel& a)
{
    const long double v = x(a);
    if (v <= 0)
        return a.Echec(ErreurEval::LogNegatif);
    resultat(a, logl(v));
}
void LOG10(Appel& a)
{
    const long double v = x(a);
    if (v <= 0)
        return a.Echec(ErreurEval::Log10Negatif);
    resultat(a, log10l(v));
}
void LOG2(Appel& a)
{
    const long double v = x(a);
    if (v <= 0)
        return a.Echec(ErreurEval::Log2Negatif);
    resultat(a, log2l(v));
}
// Zero is accepted, although the reason speaks of it.
void SQR(Appel& a)
{
    const long double v = x(a);
    if (v < 0)
        return a.Echec(ErreurEval::ValeurNegativeOuNulle);
    resultat(a, sqrtl(v));
}

// The parity of a 32-bit integer written as decimal digits; any other text
// fails the function.
void parite(Appel& a, int32_t reste)
{
    int32_t v;
    try {
        v = a.Entier(1);
    } catch (const rtl::EConvertError&) {
        return a.Echec(ErreurEval::Fonction);
    }
    resultat(a, (uint32_t(v) & 1u) == uint32_t(reste) ? 1 : 0);
}
void EVEN(Appel& a) { parite(a, 0); }
void ODD(Appel& a) { parite(a, 1); }

// The process's one uniform source, seeded once from the clock.
std::mt19937_64& source()
{
    static std::mt19937_64 g(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return g;
}
long double uniforme()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(source());
}

// |g| for g drawn from a normal law of mean x/2 and deviation x (polar
// method), drawn again until it lies below x.
void RND(Appel& a)
{
    const long double v = x(a);
    if (v <= 0)
        return a.Echec(ErreurEval::ValeurNegativeOuNulle);
    long double r;
    do {
        long double u1, u2, s;
        do {
            u1 = 2 * uniforme() - 1;
            u2 = 2 * uniforme() - 1;
            s = u1 * u1 + u2 * u2;
        } while (s >= 1 || s == 0);
        const long double g = u1 * sqrtl(-2 * logl(s) / s) * v + v / 2;
        r = fabsl(g);
    } while (r >= v);
    resultat(a, r);
}

void WRAP_VALUE(Appel& a)
{
    const long double v = x(a);
    long double r = v - truncl(v / 360) * 360;
    if (r < 0)
        r += 360;
    resultat(a, r);
}

} // namespace

const Enregistrement Fonctions_Mathematiques[] = {
    {Regle::F_N, "ABS", ABS},
    {Regle::F_N, "ACOS", ACOS},
    {Regle::F_N, "ASIN", ASIN},
    {Regle::F_N, "ATN", ATN},
    {Regle::F_N, "COS", COS},
    {Regle::F_N, "DEGREE_TO_RADIAN", DEGREE_TO_RADIAN},
    {Regle::F_N, "EVEN", EVEN},
    {Regle::F_N, "EXP", EXP},
    {Regle::F_N, "FIX", INT},
    {Regle::F_N, "FRAC", FRAC},
    {Regle::F_N, "HCOS", HCOS},
    {Regle::F_N, "HSIN", HSIN},
    {Regle::F_N, "HTAN", HTAN},
    {Regle::F_N, "INT", INT},
    {Regle::F_N, "LOG", LOG},
    {Regle::F_N, "LOG10", LOG10},
    {Regle::F_N, "LOG2", LOG2},
    {Regle::F_N, "ODD", ODD},
    {Regle::F_N, "RADIAN_TO_DEGREE", RADIAN_TO_DEGREE},
    {Regle::F_N, "RND", RND},
    {Regle::F_N, "SGN", SGN},
    {Regle::F_N, "SIN", SIN},
    {Regle::F_N, "SQR", SQR},
    {Regle::F_N, "TAN", TAN},
    {Regle::F_N, "WRAP_VALUE", WRAP_VALUE},
    {Regle::F_N, nullptr, nullptr},
};
