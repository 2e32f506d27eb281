// Writes 3DS files for tests and benchmarks: a chunk tree built from
// nodes, each its id, its own bytes and its children, and the few chunks a
// model needs (objects with vertices, faces, smoothing groups, texture
// coordinates and materials; materials with colours and a texture map; a
// keyframer's nodes and their parents).
#pragma once
#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ecrit3ds {

inline void U16(QByteArray& o, uint16_t v)
{
    o.append(char(v & 0xFF));
    o.append(char(v >> 8));
}
inline void U32(QByteArray& o, uint32_t v)
{
    U16(o, uint16_t(v & 0xFFFF));
    U16(o, uint16_t(v >> 16));
}
inline void F32(QByteArray& o, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(o, v);
}
inline void Nom(QByteArray& o, const std::string& s)
{
    o.append(s.data(), qsizetype(s.size()));
    o.append('\0');
}

struct Morceau {
    uint16_t id = 0;
    QByteArray donnees;
    std::vector<Morceau> enfants;

    QByteArray Octets() const
    {
        QByteArray corps = donnees;
        for (const Morceau& e : enfants)
            corps += e.Octets();
        QByteArray o;
        U16(o, id);
        U32(o, uint32_t(corps.size() + 6));
        return o + corps;
    }
};

struct Sommet {
    float x, y, z;
};

struct Objet {
    std::string nom = "object";
    std::vector<Sommet> sommets;
    std::vector<uint16_t> faces;        // three per face
    std::vector<uint32_t> lissage;      // a smoothing group per face, or none
    std::vector<float> textures;        // two per vertex, or none
    std::string materiau;               // every face's material, or none
};

struct Materiau {
    std::string nom;
    uint8_t ambiante[3] = {0, 0, 0};
    uint8_t diffuse[3] = {255, 255, 255};
    std::string carte;                  // a texture map's file, or none
};

inline Morceau Couleur(uint16_t id, const uint8_t* c)
{
    Morceau m{id, {}, {}};
    Morceau octets{0x0011, {}, {}};
    octets.donnees.append(reinterpret_cast<const char*>(c), 3);
    m.enfants.push_back(octets);
    return m;
}

inline Morceau De(const Materiau& x)
{
    Morceau m{0xAFFF, {}, {}};
    Morceau nom{0xA000, {}, {}};
    Nom(nom.donnees, x.nom);
    m.enfants.push_back(nom);
    m.enfants.push_back(Couleur(0xA010, x.ambiante));
    m.enfants.push_back(Couleur(0xA020, x.diffuse));
    if (!x.carte.empty()) {
        Morceau carte{0xA200, {}, {}}, fichier{0xA300, {}, {}};
        Nom(fichier.donnees, x.carte);
        carte.enfants.push_back(fichier);
        m.enfants.push_back(carte);
    }
    return m;
}

inline Morceau De(const Objet& x)
{
    Morceau sommets{0x4110, {}, {}};
    U16(sommets.donnees, uint16_t(x.sommets.size()));
    for (const Sommet& s : x.sommets)
        F32(sommets.donnees, s.x), F32(sommets.donnees, s.y), F32(sommets.donnees, s.z);
    Morceau faces{0x4120, {}, {}};
    const size_t n = x.faces.size() / 3;
    U16(faces.donnees, uint16_t(n));
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k)
            U16(faces.donnees, x.faces[3 * i + size_t(k)]);
        U16(faces.donnees, 7);
    }
    if (!x.materiau.empty()) {
        Morceau mat{0x4130, {}, {}};
        Nom(mat.donnees, x.materiau);
        U16(mat.donnees, uint16_t(n));
        for (size_t i = 0; i < n; ++i)
            U16(mat.donnees, uint16_t(i));
        faces.enfants.push_back(mat);
    }
    if (!x.lissage.empty()) {
        Morceau l{0x4150, {}, {}};
        for (uint32_t g : x.lissage)
            U32(l.donnees, g);
        faces.enfants.push_back(l);
    }
    Morceau maillage{0x4100, {}, {sommets}};
    if (!x.textures.empty()) {
        Morceau uv{0x4140, {}, {}};
        U16(uv.donnees, uint16_t(x.textures.size() / 2));
        for (float f : x.textures)
            F32(uv.donnees, f);
        maillage.enfants.push_back(uv);
    }
    maillage.enfants.push_back(faces);
    Morceau objet{0x4000, {}, {maillage}};
    Nom(objet.donnees, x.nom);
    return objet;
}

// A keyframer node: its number and its parent's (-1 for none).
struct Noeud {
    std::string nom;
    int16_t numero, parent;
};

inline Morceau Animation(const std::vector<Noeud>& noeuds)
{
    Morceau k{0xB000, {}, {}};
    for (const Noeud& n : noeuds) {
        Morceau id{0xB030, {}, {}}, nom{0xB010, {}, {}};
        U16(id.donnees, uint16_t(n.numero));
        Nom(nom.donnees, n.nom);
        U16(nom.donnees, 0);
        U16(nom.donnees, 0);
        U16(nom.donnees, uint16_t(n.parent));
        k.enfants.push_back({0xB002, {}, {id, nom}});
    }
    return k;
}

// The whole file: main, version 3, the editor's materials and objects,
// then any further chunks of main (a keyframer).
inline Morceau Fichier(const std::vector<Objet>& objets, const std::vector<Materiau>& materiaux = {},
                       const std::vector<Morceau>& suite = {})
{
    Morceau version{0x0002, {}, {}};
    U32(version.donnees, 3);
    Morceau editeur{0x3D3D, {}, {}};
    for (const Materiau& m : materiaux)
        editeur.enfants.push_back(De(m));
    for (const Objet& o : objets)
        editeur.enfants.push_back(De(o));
    Morceau principal{0x4D4D, {}, {version, editeur}};
    for (const Morceau& m : suite)
        principal.enfants.push_back(m);
    return principal;
}

// A box of the given corners: eight vertices, twelve faces counter-
// clockwise from outside, one smoothing group per side.
inline Objet Boite(Sommet a, Sommet b, const std::string& nom = "box")
{
    Objet o;
    o.nom = nom;
    for (int i = 0; i < 8; ++i)
        o.sommets.push_back({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
    const uint16_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int f = 0; f < 6; ++f) {
        const uint16_t* q = quads[f];
        o.faces.insert(o.faces.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        o.lissage.insert(o.lissage.end(), {1u << f, 1u << f});
    }
    return o;
}

} // namespace ecrit3ds
