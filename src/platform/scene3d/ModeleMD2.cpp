/*
 * Reads an MD2 file into a TModeleMD2, plays its animations and builds the mesh of one moment.
 * Lit_MD2 checks the header and the section bounds before it reads from a section, stores
 * positions and normals frame after frame, and has Groupe_Animations cut the frame names into
 * ranges. TLecture3D holds only frame numbers and a time: Passe_A leaves a request, which Avance
 * carries out at a frame step. Its Trame, Suivante and Fraction fit the a, b and t that
 * Maillage_MD2 blends.
 */
#include "platform/scene3d/ModeleMD2.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

namespace {

constexpr int32_t kTrianglesMax = 4096, kSommetsMax = 2048, kTramesMax = 512, kPeauxMax = 32;
constexpr double kPas = 0.1;  // seconds a frame

// Little-endian reads at checked places.
int32_t Entier(const char* p)
{
    // Built from the highest byte down, so the machine's byte order does not matter: bytes 08 00
    // 00 00 give 8.
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(p[i]);
    return int32_t(v);
}
int16_t Court(const char* p) { return int16_t(uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8)); }
float Reel(const char* p)
{
    const uint32_t v = uint32_t(Entier(p));
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// A section of n elements of the given size at the offset lies in the file.
bool Dedans(int64_t offset, int64_t n, int64_t taille, int64_t fichier)
{
    // With offset at most fichier the difference cannot be negative, and the product of two 32-bit
    // values cannot overflow 64 bits. An empty section may start right at the end of the file.
    return offset >= 0 && n >= 0 && offset <= fichier && n * taille <= fichier - offset;
}

} // namespace

bool Lit_MD2(const QByteArray& octets, TModeleMD2& m, QString& raison)
{
    m = TModeleMD2{};
    const int64_t taille = octets.size();
    const char* d = octets.constData();
    // Failures return through here, so m comes back empty and never half read.
    auto echec = [&](const char* r) {
        raison = QString::fromLatin1(r);
        m = TModeleMD2{};
        return false;
    };
    if (taille < 68)
        return echec("file shorter than its header");
    if (std::memcmp(d, "IDP2", 4) != 0 || Entier(d + 4) != 8)
        return echec("not an MD2 file of version 8");
    int32_t h[17];
    for (int i = 0; i < 17; ++i)
        h[i] = Entier(d + 4 * i);
    const int32_t largeur = h[2], hauteur = h[3], taille_trame = h[4], peaux = h[5], sommets = h[6], st = h[7],
                  triangles = h[8], commandes = h[9], trames = h[10];
    const int32_t o_peaux = h[11], o_st = h[12], o_tri = h[13], o_trames = h[14], o_cmd = h[15], o_fin = h[16];
    if (peaux < 0 || peaux > kPeauxMax || sommets < 0 || sommets > kSommetsMax || triangles < 0 ||
        triangles > kTrianglesMax || trames < 1 || trames > kTramesMax || st < 0 || commandes < 0)
        return echec("counts beyond the format's limits");
    // A frame holds 24 bytes of scale and translation, a 16-byte name and 4 bytes a vertex: 100
    // vertices need at least 440. Longer frames pass, since the reading steps by taille_trame.
    if (taille_trame < 40 + 4 * sommets)
        return echec("frames smaller than their vertices");
    if (!Dedans(o_peaux, peaux, 64, taille) || !Dedans(o_st, st, 4, taille) || !Dedans(o_tri, triangles, 12, taille) ||
        !Dedans(o_trames, trames, taille_trame, taille) || !Dedans(o_cmd, commandes, 4, taille) || o_fin < 0 ||
        o_fin > taille)
        return echec("sections beyond the end of the file");
    // A skin size of zero or less leaves the coordinates unscaled instead of dividing by it.
    const float su = largeur > 0 ? 1.0f / float(largeur) : 1.0f, sv = hauteur > 0 ? 1.0f / float(hauteur) : 1.0f;
    m.Sommets = sommets;
    m.Indices.reserve(size_t(triangles) * 3);
    m.Textures.reserve(size_t(triangles) * 3);
    for (int32_t i = 0; i < triangles; ++i) {
        const char* t = d + o_tri + 12 * int64_t(i);
        // The file's triangles are clockwise: their corners taken in reverse.
        for (int c : {0, 2, 1}) {
            // Three vertex numbers come first, then three texture coordinate numbers. Both are
            // signed, so both ends are tested; v then lies below 2048 and fits uint16_t.
            const int16_t v = Court(t + 2 * c), s = Court(t + 6 + 2 * c);
            if (v < 0 || v >= sommets || s < 0 || s >= st)
                return echec("a triangle names a vertex that is not in the file");
            const char* p = d + o_st + 4 * int64_t(s);
            m.Indices.push_back(uint16_t(v));
            // The file's rows run downward and GL's upward. The renderer flips the picture and
            // repeats it, so row 64 of 256 becomes -0.25, the same place as 0.75.
            m.Textures.push_back({float(Court(p)) * su, -float(Court(p + 2)) * sv, 0});
        }
    }
    m.Positions.reserve(size_t(trames) * size_t(sommets));
    m.Normales.assign(size_t(trames) * size_t(sommets), TVec3{});
    for (int32_t f = 0; f < trames; ++f) {
        const char* t = d + o_trames + int64_t(taille_trame) * f;
        const TVec3 echelle{Reel(t), Reel(t + 4), Reel(t + 8)}, translation{Reel(t + 12), Reel(t + 16), Reel(t + 20)};
        // A name that fills its 16 bytes has no ending zero; strnlen stops there.
        m.NomsTrames.emplace_back(t + 24, strnlen(t + 24, 16));
        for (int32_t v = 0; v < sommets; ++v) {
            const char* s = t + 40 + 4 * v;
            m.Positions.push_back({echelle.x * uint8_t(s[0]) + translation.x, echelle.y * uint8_t(s[1]) + translation.y,
                                   echelle.z * uint8_t(s[2]) + translation.z});
        }
        // Normals: the faces around each vertex, by their areas.
        TVec3* n = m.Normales.data() + size_t(f) * size_t(sommets);
        const TVec3* p = m.Positions.data() + size_t(f) * size_t(sommets);
        for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
            const uint16_t a = m.Indices[i], b = m.Indices[i + 1], c = m.Indices[i + 2];
            // Left unnormalised: its length is twice the triangle's area, which is what weights
            // the sum.
            const TVec3 face = Vectoriel(p[b] - p[a], p[c] - p[a]);
            n[a] = n[a] + face;
            n[b] = n[b] + face;
            n[c] = n[c] + face;
        }
        for (int32_t v = 0; v < sommets; ++v)
            n[v] = Normalise(n[v]);
    }
    m.Animations = Groupe_Animations(m.NomsTrames);
    // Numbers start at 1, so 0 remains for a model that was not read.
    static std::atomic<uint64_t> prochain{1};
    m.Numero = prochain++;
    return true;
}

// "run1" and "run12" both give "run". A name that comes back later starts nothing: run1, jump1,
// run2 give run from 0 to 0 and jump from 1 to 2.
std::vector<TAnimationMD2> Groupe_Animations(const std::vector<std::string>& noms)
{
    std::vector<TAnimationMD2> a;
    std::set<std::string> vus;
    for (size_t i = 0; i < noms.size(); ++i) {
        std::string n = noms[i];
        while (!n.empty() && std::isspace(uint8_t(n.back())))
            n.pop_back();
        size_t debut = 0;
        while (debut < n.size() && std::isspace(uint8_t(n[debut])))
            ++debut;
        n.erase(0, debut);
        if (n.size() >= 2 && std::isdigit(uint8_t(n[n.size() - 2])))
            n.resize(n.size() - 2);
        else if (!n.empty())
            n.pop_back();
        if (vus.insert(n).second) {
            if (!a.empty())
                a.back().Fin = int32_t(i) - 1;
            // Fin is provisional here: the next new name sets it, or the end of the list.
            a.push_back({n, int32_t(i), int32_t(i)});
        }
    }
    if (!a.empty())
        a.back().Fin = int32_t(noms.size()) - 1;
    return a;
}

// Only notes the request; a valid one replaces another still waiting.
void TLecture3D::Passe_A(int32_t k, const TModeleMD2& m)
{
    if (k >= 0 && k < int32_t(m.Animations.size()))
        Demandee = k;
}

bool TLecture3D::Avance(double secondes, const TModeleMD2& m)
{
    // The negated test also turns away a NaN time.
    if (Mode == Aucun || m.Animations.empty() || !(secondes > 0))
        return false;
    // A long pause steps at most one loop of frames.
    Temps += std::min(secondes, kPas * (kTramesMax + 1));
    // In a looped animation of frames 0 to 2, at Trame 1 and Suivante 2 with 0.25 s due, the first
    // step gives 2 and 0, the second 0 and 1, and 0.05 s stays for the blend.
    while (Temps >= kPas && Mode != Aucun) {
        Temps -= kPas;
        Trame = Suivante;
        // Trame is now the frame that was being blended into, and the new animation's first frame
        // comes next, so the switch does not jump.
        if (Demandee >= 0) {
            Animation = Demandee;
            Demandee = -1;
            Suivante = m.Animations[size_t(Animation)].Debut;
            continue;
        }
        const TAnimationMD2& a = m.Animations[size_t(Animation)];
        if (Trame < a.Debut || Trame > a.Fin) {
            Suivante = a.Debut;
        } else if (Trame < a.Fin) {
            Suivante = Trame + 1;
        } else if (Mode == Boucle) {
            Suivante = a.Debut;
        } else {
            // Played once: it stays on the end frame.
            Suivante = Trame;
            Mode = Aucun;
            // Without leftover time Fraction is 0, so the end frame shows unblended.
            Temps = 0;
        }
    }
    return true;
}

TMaillage3D Maillage_MD2(const TModeleMD2& m, int32_t a, int32_t b, float t)
{
    TMaillage3D r;
    const int32_t n = m.Trames();
    // Without frames the clamps below would get an upper bound of -1.
    if (n == 0 || m.Sommets == 0)
        return r;
    a = std::clamp(a, 0, n - 1);
    b = std::clamp(b, 0, n - 1);
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    const TVec3* pa = m.Positions.data() + size_t(a) * size_t(m.Sommets);
    const TVec3* pb = m.Positions.data() + size_t(b) * size_t(m.Sommets);
    const TVec3* na = m.Normales.data() + size_t(a) * size_t(m.Sommets);
    const TVec3* nb = m.Normales.data() + size_t(b) * size_t(m.Sommets);
    r.Sommets.reserve(m.Indices.size());
    r.Normales.reserve(m.Indices.size());
    // One output vertex per index: a vertex shared by triangles can have other texture coordinates
    // in each, and Textures has one entry per corner.
    for (uint16_t i : m.Indices) {
        r.Sommets.push_back(pa[i] + (pb[i] - pa[i]) * t);
        r.Normales.push_back(Normalise(na[i] + (nb[i] - na[i]) * t));
    }
    r.Textures = m.Textures;
    return r;
}
