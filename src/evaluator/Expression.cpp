#include "evaluator/Expression.h"
#include "evaluator/CompiledForm.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

namespace {

// A whole number below 1E15 in magnitude, not zero (its number text is its
// digits), read from the bits of the extended format: v = mant * 2^q.
inline bool entierCourt(long double v, int64_t& i)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format expected");
    unsigned char octets[sizeof(long double)];
    std::memcpy(octets, &v, sizeof octets);
    const int biaise = (octets[8] | (octets[9] << 8)) & 0x7FFF;
    uint64_t mant;
    std::memcpy(&mant, octets, sizeof mant);
    const int q = biaise - 16383 - 63;
    // q >= 0: 2^63 or more; q <= -64: below 1 (or zero, or a denormal).
    if (q >= 0 || q <= -64 || (mant & ((uint64_t(1) << -q) - 1)) != 0)
        return false;
    const uint64_t u = mant >> -q;
    if (u >= 1000000000000000ULL)
        return false;
    i = (octets[9] & 0x80) ? -int64_t(u) : int64_t(u);
    return true;
}

// The real that the text m * 10^(e - 14) reads as: reading it rounds that
// value once to a long double, which one operation on exact operands does
// as well whenever the power of ten is exact (after dropping trailing zeros
// of m for tiny values); false for other texts, read as written.
inline bool reelDesChiffres(bool negatif, uint64_t m, int e, long double& r)
{
    int k = e - 14;
    while (k < -27 && m % 10 == 0) {
        m /= 10;
        ++k;
    }
    if (k < -27 || k > 27)
        return false;
    const long double a = k >= 0 ? static_cast<long double>(m) * kPuissances.p[k]
                                 : static_cast<long double>(m) / kPuissances.p[-k];
    r = negatif ? -a : a;
    return true;
}

} // namespace

Jeton Jeton::Nombre(long double v)
{
    if (!std::isfinite(v) || v == 0)
        return Jeton(rtl::FloatToStr(v));
    // A whole number below 1E15 has at most 15 digits: its number text is
    // those digits, which read back as the number itself.
    int64_t w;
    if (entierCourt(v, w))
        return Entier(w);
    Jeton j;
    j.negatif = v < 0;
    uint64_t m;
    int e;
    rtl::Digits15(j.negatif ? -v : v, m, e);
    j.chiffres = m;
    j.exposant = e;
    j.enAttente = true;
    if (reelDesChiffres(j.negatif, m, e, j.valeur))
        j.lecture = 1;
    return j;
}

Jeton Jeton::Chiffres(bool negatif, uint64_t m, int e, long double r)
{
    Jeton j;
    j.negatif = negatif;
    j.chiffres = m;
    j.exposant = e;
    j.enAttente = true;
    j.valeur = r;
    j.lecture = 1;
    return j;
}

bool Jeton::Reel15(long double v, long double& r, uint64_t& m, int& e)
{
    m = 0;
    if (!std::isfinite(v))
        return false;
    // Zero's text is "0", whatever its sign.
    if (v == 0) {
        r = 0;
        return true;
    }
    int64_t w;
    if (entierCourt(v, w)) {
        r = v;
        return true;
    }
    const bool negatif = v < 0;
    rtl::Digits15(negatif ? -v : v, m, e);
    return reelDesChiffres(negatif, m, e, r);
}

bool Jeton::EntierCourt(long double v, int64_t& i)
{
    return entierCourt(v, i);
}

bool Jeton::ReelDesChiffres(bool negatif, uint64_t m, int e, long double& r)
{
    return reelDesChiffres(negatif, m, e, r);
}

Jeton Jeton::Entier(int64_t v)
{
    Jeton j;
    j.valeur = static_cast<long double>(v);
    j.lecture = 1;
    j.entier = true;
    j.enAttente = true;
    return j;
}

bool Jeton::EntierConnu(int32_t& v) const
{
    // A whole number, or a computed number below 2^31 in magnitude (at most
    // 15 digits in all, no exponent in its text): when its real is whole,
    // the text is exactly that whole number's digits (a fraction would show
    // within the real's precision).
    if (!enAttente || lecture != 1 || !(valeur >= -2147483647.0L && valeur <= 2147483647.0L)
        || valeur != truncl(valeur))
        return false;
    v = int32_t(valeur);
    return true;
}

void Jeton::ecrit() const
{
    texte_ = entier ? rtl::IntToStr(int64_t(valeur)) : rtl::FloatToStrDigits(negatif, chiffres, exposant);
    enAttente = false;
}

void Expression::Vide()
{
    pool.clear();
    ref.clear();
    debut = 0;
    base = nullptr;
    garde.reset();
    journal.clear();
    ++generation;
    motif.clear();
    presentes = 0;
    std::memset(comptes, 0, sizeof comptes);
    modifiee = false;
}

void Expression::Seul(char lettre, Jeton j)
{
    pool.resize(1);
    pool[0] = std::move(j);
    ref.assign(1, 0);
    motif.assign(1, lettre);
    debut = 0;
    base = nullptr;
    garde.reset();
    journal.clear();
    ++generation;
    std::memset(comptes, 0, sizeof comptes);
    presentes = 0;
    compte(lettre, +1);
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
    if (releve)
        releve->Refuse();
    note(pos, 1, 1);
    compte(motif[size_t(debut + pos)], -1);
    motif[size_t(debut + pos)] = lettre;
    compte(lettre, +1);
}

int Expression::Cherche(std::string_view m, int from) const
{
    const size_t p = motif.find(m.data(), size_t(debut + from), m.size());
    return p == std::string::npos ? -1 : int(p) - debut;
}

int Expression::Premier(int site, std::string_view m, Filtre filtre)
{
    // Short patterns are searched whole: cheaper than keeping hints.
    constexpr int kLong = 64;
    const int len = int(m.size());
    const int n = Taille();
    if (n < kLong) {
        int q = Cherche(m);
        while (filtre && q >= 0 && !filtre(*this, q))
            q = Cherche(m, q + 1);
        return q;
    }
    const std::string_view vue = Motif();
    auto correspond = [&](int u) {
        return u >= 0 && u + len <= n && vue.compare(size_t(u), size_t(len), m) == 0 && (!filtre || filtre(*this, u));
    };
    const int dernier = std::max(0, n - len + 1); // past the last window that fits
    Indice& h = indices[site];
    // What is known: no match starts in [0, borne) nor in [fin, ...), except
    // at the windows listed in inconnues; [borne, fin) is to be searched.
    int borne = 0, fin = dernier;
    inconnues.clear();
    // Replaying a long journal costs more than searching the whole pattern
    // (each step walks the windows it left unknown): a site that was not
    // asked for many rewrites searches afresh.
    const size_t rejeu = journal.size() - h.version;
    if (h.generation == generation && (rejeu <= 16 || rejeu * rejeu <= size_t(n))) {
        // Each rewrite since the last search leaves that knowledge true for
        // the windows that do not touch it (shifted when they lie after it)
        // and unknown for the few windows that do.
        borne = h.pos;
        fin = h.fin;
        inconnues = h.attente;
        for (size_t v = h.version; v < journal.size(); ++v) {
            const Reecriture& w = journal[v];
            const int d = w.count - w.nouveaux;
            const int debutZone = std::max(0, w.pos - len + 1);
            const int finZone = w.pos + w.nouveaux; // new windows touching: [debutZone, finZone)
            size_t k = 0;
            for (int32_t u : inconnues) {
                if (u < debutZone)
                    inconnues[k++] = u;
                else if (u >= w.pos + w.count)
                    inconnues[k++] = u - d;
            }
            inconnues.resize(k);
            if (borne > debutZone) {
                if (borne >= w.pos + w.count) {
                    borne -= d;
                    for (int u = debutZone; u < finZone && u < borne; ++u)
                        inconnues.push_back(u);
                } else {
                    borne = debutZone;
                }
            }
            if (fin >= w.pos + w.count) {
                fin -= d;
            } else if (fin <= debutZone) {
                for (int u = debutZone; u < finZone; ++u)
                    inconnues.push_back(u);
            } else {
                fin = finZone;
            }
            k = 0;
            for (int32_t u : inconnues)
                if (u < borne || u >= fin)
                    inconnues[k++] = u;
            inconnues.resize(k);
        }
        std::sort(inconnues.begin(), inconnues.end());
    }
    // The first match: a window before borne, then one of [borne, fin),
    // then one from fin on.
    int r = -1, source = 0;
    for (int32_t u : inconnues) {
        if (u >= borne)
            break;
        if (correspond(u)) {
            r = u;
            source = 1;
            break;
        }
    }
    if (r < 0) {
        const int lim = std::min(fin, dernier);
        if (borne < lim) {
            const std::string_view zone = vue.substr(size_t(borne), size_t(lim - borne + len - 1));
            for (size_t q = zone.find(m); q != std::string_view::npos; q = zone.find(m, q + 1)) {
                if (!filtre || filtre(*this, borne + int(q))) {
                    r = borne + int(q);
                    source = 2;
                    break;
                }
            }
        }
    }
    if (r < 0) {
        for (int32_t u : inconnues) {
            if (u >= fin && correspond(u)) {
                r = u;
                source = 3;
                break;
            }
        }
    }
    h.generation = generation;
    h.version = uint32_t(journal.size());
    h.attente.clear();
    if (r < 0) {
        h.pos = h.fin = dernier;
        return -1;
    }
    // What is known after the match: what was known before, the part of
    // [borne, fin) searched up to the match, and the listed windows, looked
    // at now: those that match stay listed (the match among them when it is
    // one of them), to be looked at again.
    int pos = source == 1 ? borne : source == 2 ? r : fin;
    for (int32_t u : inconnues)
        if ((u == r || (u > r && (u < borne || u >= fin))) && correspond(u))
            h.attente.push_back(u);
    int finNouveau = fin;
    if (h.attente.size() > 8) {
        // Too many to list: only the first match and the last one are kept.
        pos = std::min(pos, h.attente.front());
        finNouveau = std::max(fin, h.attente.back() + 1);
        h.attente.clear();
    }
    h.pos = pos;
    h.fin = finNouveau;
    return r;
}

void Expression::Remplace(int pos, int count, Jeton j, char lettre, Operation op, const void* detail)
{
    if (releve)
        releve->Note(*this, pos, count, lettre, op, detail);
    note(pos, count, 1);
    const int a = debut + pos;
    for (int i = 0; i < count; ++i)
        compte(motif[size_t(a + i)], -1);
    compte(lettre, +1);
    const int32_t nouveau = int32_t(pool.size());
    pool.push_back(std::move(j));
    retire(pos + 1, count - 1);
    ref[size_t(debut + pos)] = nouveau;
    motif[size_t(debut + pos)] = lettre;
    modifiee = true;
}

void Expression::Supprime(int pos, int count)
{
    if (releve)
        releve->Refuse();
    note(pos, count, 0);
    for (int i = 0; i < count; ++i)
        compte(motif[size_t(debut + pos + i)], -1);
    retire(pos, count);
    modifiee = true;
}

void Expression::retire(int pos, int count)
{
    if (count <= 0)
        return;
    const int a = debut + pos;
    if (pos < Taille() - pos - count) {
        // Fewer tokens before the place than after it: move those.
        std::memmove(ref.data() + debut + count, ref.data() + debut, size_t(pos) * sizeof(int32_t));
        std::memmove(motif.data() + debut + count, motif.data() + debut, size_t(pos));
        debut += count;
    } else {
        ref.erase(ref.begin() + a, ref.begin() + a + count);
        motif.erase(size_t(a), size_t(count));
    }
}

Jeton& Expression::Modifie(int pos)
{
    int32_t& r = ref[size_t(debut + pos)];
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
    const size_t n = size_t(modele.Taille());
    ref.resize(n);
    for (size_t i = 0; i < n; ++i)
        ref[i] = ~modele.ref[size_t(modele.debut) + i];
    motif.assign(modele.Motif());
    debut = 0;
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
    return EntierDe(At(pos));
}

bool Expression::EssaieReelDe(const Jeton& j, long double& v)
{
    if (j.lecture != 0) {
        v = j.valeur;
        return j.lecture == 1;
    }
    Jeton copie = j;
    return Lit(copie, v);
}

long double Expression::ReelDe(const Jeton& j)
{
    long double v;
    if (!EssaieReelDe(j, v))
        return rtl::StrToFloat(j.Texte()); // raises the conversion error
    return v;
}

int32_t Expression::ArrondiDe(const Jeton& j)
{
    return rtl::RoundToInt(ReelDe(j));
}

int32_t Expression::EntierDe(const Jeton& j)
{
    int32_t v;
    if (j.EntierConnu(v))
        return v;
    return rtl::StrToInt(j.Texte());
}
