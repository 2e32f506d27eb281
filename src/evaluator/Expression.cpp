#include "evaluator/Expression.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct Emplacements {
    uint8_t de[256];
    constexpr Emplacements() : de{}
    {
        for (int c = 0; c < 256; ++c)
            de[c] = uint8_t(__builtin_ctz(BitLettre(char(c))));
    }
};
constexpr Emplacements kEmplacements;

inline int slot(char c)
{
    return kEmplacements.de[uint8_t(c)];
}

// Powers of ten that a long double holds exactly (5^27 < 2^64).
struct Puissances {
    long double p[28];
    constexpr Puissances() : p{}
    {
        long double v = 1;
        for (int i = 0; i < 28; ++i) {
            p[i] = v;
            v *= 10;
        }
    }
};
constexpr Puissances kPuissances;

} // namespace

Jeton Jeton::Nombre(long double v)
{
    if (!std::isfinite(v) || v == 0)
        return Jeton(rtl::FloatToStr(v));
    Jeton j;
    j.negatif = v < 0;
    uint64_t m;
    int e;
    rtl::Digits15(j.negatif ? -v : v, m, e);
    j.chiffres = m;
    j.exposant = e;
    j.enAttente = true;
    // The text is m * 10^(e - 14) written out; reading it rounds that value
    // once to a long double, which one operation on exact operands does as
    // well whenever the power of ten is exact (after dropping trailing zeros
    // of m for tiny values); other texts are read as written.
    int k = e - 14;
    while (k < -27 && m % 10 == 0) {
        m /= 10;
        ++k;
    }
    if (k >= -27 && k <= 27) {
        const long double r = k >= 0 ? static_cast<long double>(m) * kPuissances.p[k]
                                     : static_cast<long double>(m) / kPuissances.p[-k];
        j.valeur = j.negatif ? -r : r;
        j.lecture = 1;
    }
    return j;
}

Jeton Jeton::Entier(int64_t v)
{
    Jeton j(rtl::IntToStr(v));
    j.valeur = static_cast<long double>(v);
    j.lecture = 1;
    return j;
}

void Jeton::ecrit() const
{
    texte_ = rtl::FloatToStrDigits(negatif, chiffres, exposant);
    enAttente = false;
}

void Expression::Vide()
{
    pool.clear();
    ref.clear();
    base = nullptr;
    garde.reset();
    journal.clear();
    ++generation;
    motif.clear();
    presentes = 0;
    std::memset(comptes, 0, sizeof comptes);
    modifiee = false;
}

inline void Expression::compte(char c, int delta)
{
    const int s = slot(c);
    comptes[s] += delta;
    if (comptes[s] > 0)
        presentes |= 1u << s;
    else
        presentes &= ~(1u << s);
}

void Expression::Ajoute(char lettre, Jeton j)
{
    ref.push_back(int32_t(pool.size()));
    pool.push_back(std::move(j));
    motif.push_back(lettre);
    compte(lettre, +1);
}

void Expression::ChangeLettre(int pos, char lettre)
{
    note(pos);
    compte(motif[size_t(pos)], -1);
    motif[size_t(pos)] = lettre;
    compte(lettre, +1);
}

int Expression::Cherche(std::string_view m, int from) const
{
    const size_t p = motif.find(m.data(), size_t(from), m.size());
    return p == std::string::npos ? -1 : int(p);
}

int Expression::Premier(int site, std::string_view m)
{
    // Short patterns are searched whole: cheaper than keeping hints.
    constexpr int kLong = 64;
    const int len = int(m.size());
    if (Taille() < kLong)
        return Cherche(m);
    Indice& h = indices[site];
    int from = 0;
    if (h.generation == generation) {
        int bas = h.pos;
        for (size_t v = h.version; v < journal.size(); ++v)
            bas = std::min(bas, journal[v] - len + 1);
        from = std::max(0, bas);
    }
    const int q = Cherche(m, from);
    h.generation = generation;
    h.version = uint32_t(journal.size());
    // No occurrence begins before q (or anywhere a match could fit).
    h.pos = q >= 0 ? q : std::max(0, Taille() - len + 1);
    return q;
}

void Expression::Remplace(int pos, int count, Jeton j, char lettre)
{
    note(pos);
    for (int i = 0; i < count; ++i)
        compte(motif[size_t(pos + i)], -1);
    compte(lettre, +1);
    ref[size_t(pos)] = int32_t(pool.size());
    pool.push_back(std::move(j));
    if (count > 1)
        ref.erase(ref.begin() + pos + 1, ref.begin() + pos + count);
    motif.replace(size_t(pos), size_t(count), 1, lettre);
    modifiee = true;
}

void Expression::Supprime(int pos, int count)
{
    note(pos);
    for (int i = 0; i < count; ++i)
        compte(motif[size_t(pos + i)], -1);
    ref.erase(ref.begin() + pos, ref.begin() + pos + count);
    motif.erase(size_t(pos), size_t(count));
    modifiee = true;
}

Jeton& Expression::Modifie(int pos)
{
    int32_t& r = ref[size_t(pos)];
    if (r < 0) {
        pool.push_back((*base)[size_t(~r)]);
        r = int32_t(pool.size() - 1);
    }
    return pool[size_t(r)];
}

void Expression::Depuis(const Expression& modele, std::shared_ptr<const void> g)
{
    pool.clear();
    base = &modele.pool;
    garde = std::move(g);
    const size_t n = modele.ref.size();
    ref.resize(n);
    for (size_t i = 0; i < n; ++i)
        ref[i] = ~modele.ref[i];
    motif = modele.motif;
    journal.clear();
    ++generation;
    presentes = modele.presentes;
    std::memcpy(comptes, modele.comptes, sizeof comptes);
    modifiee = false;
}

bool Expression::EssaieReel(int pos, long double& v)
{
    const Jeton& j = At(pos);
    if (j.lecture != 0) {
        v = j.valeur;
        return j.lecture == 1;
    }
    return Lit(Modifie(pos), v);
}

bool Expression::Lit(Jeton& j, long double& v)
{
    if (j.lecture == 0)
        j.lecture = rtl::TryStrToFloat(j.Texte(), j.valeur) ? 1 : 2;
    v = j.valeur;
    return j.lecture == 1;
}

long double Expression::Reel(int pos)
{
    long double v;
    if (!EssaieReel(pos, v))
        return rtl::StrToFloat(At(pos).Texte()); // raises the conversion error
    return v;
}

int32_t Expression::Arrondi(int pos)
{
    return rtl::RoundToInt(Reel(pos));
}

int32_t Expression::Entier(int pos)
{
    return rtl::StrToInt(At(pos).Texte());
}
