#include "platform/scene3d/Modele3DS.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <map>
#include <string>

namespace {

// What a chunk holds, by its id: children after a fixed part, or a leaf
// whose list must fit it. Chunks not listed are leaves skipped whole.
enum class TContenu : uint8_t {
    Enfants,      // children after Fixe bytes
    NomEnfants,   // a zero-terminated name, then children
    Faces,        // u16 n, n faces of 8 bytes, then children
    Liste,        // u16 n, n elements of Fixe bytes
    Minimum,      // at least Fixe bytes
    Nom,          // a zero-terminated name
    MateriauFaces,  // a name, u16 n, n face numbers
    NomTrace,     // a keyframer node's name, two flags, its parent
    NumeroTrace,  // a keyframer node's number
    Cles,         // a keyframe track: 10 bytes, a count, keys of Fixe bytes
    ClesCourtes,  // likewise with a 16-bit count
};

struct TGenreMorceau {
    uint16_t id;
    TContenu contenu;
    uint16_t fixe;
};

constexpr uint16_t kPrincipal = 0x4D4D, kAnimation = 0xB000;

const TGenreMorceau kGenres[] = {
    {0x4D4D, TContenu::Enfants, 0},        // main
    {0x3D3D, TContenu::Enfants, 0},        // editor: objects and materials
    {0x4000, TContenu::NomEnfants, 0},     // named object
    {0x4100, TContenu::Enfants, 0},        // triangle mesh
    {0x4110, TContenu::Liste, 12},         // vertices
    {0x4120, TContenu::Faces, 8},          // faces
    {0x4130, TContenu::MateriauFaces, 2},  // a material's faces
    {0x4140, TContenu::Liste, 8},          // texture coordinates
    {0x4150, TContenu::Minimum, 0},        // smoothing groups
    {0x4160, TContenu::Minimum, 48},       // local matrix
    {0x4600, TContenu::Enfants, 12},       // light
    {0x4610, TContenu::Minimum, 20},       // spotlight
    {0x4700, TContenu::Enfants, 32},       // camera
    {0x0010, TContenu::Minimum, 12},       // colour, floats
    {0x0011, TContenu::Minimum, 3},        // colour, bytes
    {0x0012, TContenu::Minimum, 3},
    {0x0013, TContenu::Minimum, 12},
    {0x0030, TContenu::Minimum, 2},        // percentage, integer
    {0x0031, TContenu::Minimum, 4},        // percentage, float
    {0x0100, TContenu::Minimum, 4},        // master scale
    {0x1100, TContenu::Nom, 0},            // background picture
    {0x2100, TContenu::Enfants, 0},        // ambient colour
    {0xAFFF, TContenu::Enfants, 0},        // material
    {0xA000, TContenu::Nom, 0},            // material name
    {0xA010, TContenu::Enfants, 0},        // ambient, diffuse, specular
    {0xA020, TContenu::Enfants, 0},
    {0xA030, TContenu::Enfants, 0},
    {0xA040, TContenu::Enfants, 0},        // percentages
    {0xA041, TContenu::Enfants, 0},
    {0xA050, TContenu::Enfants, 0},
    {0xA052, TContenu::Enfants, 0},
    {0xA053, TContenu::Enfants, 0},
    {0xA084, TContenu::Enfants, 0},
    {0xA200, TContenu::Enfants, 0},        // texture maps
    {0xA204, TContenu::Enfants, 0},
    {0xA210, TContenu::Enfants, 0},
    {0xA220, TContenu::Enfants, 0},
    {0xA230, TContenu::Enfants, 0},
    {0xA33A, TContenu::Enfants, 0},
    {0xA33C, TContenu::Enfants, 0},
    {0xA33D, TContenu::Enfants, 0},
    {0xA300, TContenu::Nom, 0},            // map file name
    {0xB000, TContenu::Enfants, 0},        // keyframer
    {0xB001, TContenu::Enfants, 0},        // its nodes: ambient, object,
    {0xB002, TContenu::Enfants, 0},        // camera, target, light, ...
    {0xB003, TContenu::Enfants, 0},
    {0xB004, TContenu::Enfants, 0},
    {0xB005, TContenu::Enfants, 0},
    {0xB006, TContenu::Enfants, 0},
    {0xB007, TContenu::Enfants, 0},
    {0xB010, TContenu::NomTrace, 0},
    {0xB030, TContenu::NumeroTrace, 0},
    {0xB013, TContenu::Minimum, 12},       // pivot
    {0xB020, TContenu::Cles, 12},          // position keys
    {0xB021, TContenu::Cles, 16},          // rotation keys
    {0xB022, TContenu::ClesCourtes, 12},   // scale keys
    {0xB024, TContenu::Cles, 4},           // roll keys
};

const TGenreMorceau* Genre(uint16_t id)
{
    for (const TGenreMorceau& g : kGenres)
        if (g.id == id)
            return &g;
    return nullptr;
}

constexpr int kProfondeurMax = 32;
// A bound on the importer's work, which grows with objects times materials.
constexpr uint64_t kMaillagesFoisMateriaux = 1u << 24;

class TParcours {
public:
    TParcours(const QByteArray& o) : d(reinterpret_cast<const uint8_t*>(o.constData())), taille(size_t(o.size())) {}

    bool Fichier()
    {
        if (taille < 6 || U16(0) != kPrincipal)
            return Echec("not a 3DS file");
        if (!Enfants(0, taille, 0))
            return false;
        // The importer splits every object by every material and looks up
        // each face list's material among all of them.
        if (uint64_t(maillages) * (uint64_t(materiaux) + 1) > kMaillagesFoisMateriaux)
            return Echec("more objects times materials than the importer is given");
        return Noeuds_Valides();
    }

    QString raison;
    std::vector<size_t> animations;  // where the keyframer chunks start

private:
    uint16_t U16(size_t p) const { return uint16_t(d[p] | d[p + 1] << 8); }
    uint32_t U32(size_t p) const { return uint32_t(U16(p)) | uint32_t(U16(p + 2)) << 16; }

    bool Echec(const char* r)
    {
        raison = QString::fromLatin1(r);
        return false;
    }

    // The chunks from debut to fin, each inside it.
    bool Enfants(size_t debut, size_t fin, int profondeur)
    {
        if (profondeur > kProfondeurMax)
            return Echec("chunks nested deeper than 32");
        size_t p = debut;
        while (p < fin) {
            if (fin - p < 6)
                return Echec("a chunk header cut off by the end of its parent");
            const uint16_t id = U16(p);
            const uint32_t longueur = U32(p + 2);
            if (longueur < 6 || longueur > fin - p)
                return Echec("a chunk reaches beyond its parent");
            if (!Morceau(id, p + 6, p + longueur, profondeur + 1))
                return false;
            p += longueur;
        }
        return true;
    }

    // The end of a zero-terminated name from p, or 0 when it has none
    // before fin.
    size_t Fin_Nom(size_t p, size_t fin) const
    {
        for (; p < fin; ++p)
            if (d[p] == 0)
                return p + 1;
        return 0;
    }

    bool Morceau(uint16_t id, size_t p, size_t fin, int profondeur)
    {
        const TGenreMorceau* g = Genre(id);
        if (!g)
            return true;
        const size_t n = fin - p;
        if (id == kAnimation) {
            animations.push_back(p - 6);
            ++animation;
            ordre = 0;
        }
        if (id >= 0xB001 && id <= 0xB007)
            Nouveau_Noeud();
        maillages += id == 0x4100 || id == 0x4130;
        materiaux += id == 0xAFFF;
        switch (g->contenu) {
        case TContenu::Enfants:
            if (n < g->fixe)
                return Echec("a chunk shorter than its fixed part");
            return Enfants(p + g->fixe, fin, profondeur);
        case TContenu::NomEnfants: {
            const size_t q = Fin_Nom(p, fin);
            return q ? Enfants(q, fin, profondeur) : Echec("an object name runs past its chunk");
        }
        case TContenu::Faces: {
            if (n < 2 || size_t(U16(p)) * g->fixe > n - 2)
                return Echec("more faces than their chunk holds");
            return Enfants(p + 2 + size_t(U16(p)) * g->fixe, fin, profondeur);
        }
        case TContenu::Liste:
            if (n < 2 || size_t(U16(p)) * g->fixe > n - 2)
                return Echec("a list longer than its chunk");
            return true;
        case TContenu::Minimum:
            return n >= g->fixe ? true : Echec("a chunk shorter than its data");
        case TContenu::Nom:
            return Fin_Nom(p, fin) ? true : Echec("a name runs past its chunk");
        case TContenu::MateriauFaces: {
            const size_t q = Fin_Nom(p, fin);
            if (!q || fin - q < 2 || size_t(U16(q)) * 2 > fin - q - 2)
                return Echec("a material's face list runs past its chunk");
            return true;
        }
        case TContenu::NomTrace: {
            const size_t q = Fin_Nom(p, fin);
            if (!q || fin - q < 6)
                return Echec("a keyframer node name runs past its chunk");
            if (!noeuds.empty())
                noeuds.back().parent = int16_t(U16(q + 4));
            return true;
        }
        case TContenu::NumeroTrace:
            if (n < 2)
                return Echec("a keyframer node number cut off");
            if (!noeuds.empty())
                noeuds.back().numero = U16(p);
            return true;
        case TContenu::Cles:
        case TContenu::ClesCourtes: return Cles(p, fin, g->contenu == TContenu::Cles, g->fixe);
        }
        return true;
    }

    // A track: 10 bytes, the key count, then each key's frame, flags, the
    // 4-byte values its flags announce and its value.
    bool Cles(size_t p, size_t fin, bool long_compte, size_t valeur)
    {
        if (fin - p < 14)
            return Echec("a keyframe track cut off");
        const uint32_t compte = long_compte ? U32(p + 10) : U16(p + 10);
        p += 14;
        if (compte > (fin - p) / (6 + valeur))
            return Echec("more keys than their track holds");
        for (uint32_t k = 0; k < compte; ++k) {
            if (fin - p < 6)
                return Echec("a key cut off");
            const size_t cle = 6 + 4 * size_t(std::popcount(unsigned(U16(p + 4) & 0x1F))) + valeur;
            if (cle > fin - p)
                return Echec("a key cut off");
            p += cle;
        }
        return true;
    }

    // A keyframer node; each keyframer numbers its nodes from 0 unless
    // they carry their own numbers.
    struct TNoeud {
        int32_t animation;
        int32_t numero;
        int32_t parent = -1;
    };

    void Nouveau_Noeud() { noeuds.push_back({animation, ordre++}); }

    // Every parent is a node of the same keyframer, and following parents
    // always ends: each chain is followed once, in time linear in the nodes.
    bool Noeuds_Valides()
    {
        auto avant = [](const TNoeud& a, const TNoeud& b) {
            return a.animation != b.animation ? a.animation < b.animation : a.numero < b.numero;
        };
        // A number given twice: the later node holds it.
        std::stable_sort(noeuds.begin(), noeuds.end(), avant);
        std::vector<TNoeud> uniques;
        uniques.reserve(noeuds.size());
        for (const TNoeud& n : noeuds) {
            if (!uniques.empty() && !avant(uniques.back(), n))
                uniques.back() = n;
            else
                uniques.push_back(n);
        }
        noeuds.clear();
        enum : uint8_t { Neuf, EnCours, Fait };
        std::vector<uint8_t> etat(uniques.size(), Neuf);
        std::vector<size_t> chaine;
        for (size_t i = 0; i < uniques.size(); ++i) {
            size_t k = i;
            chaine.clear();
            while (etat[k] == Neuf) {
                etat[k] = EnCours;
                chaine.push_back(k);
                if (uniques[k].parent == -1)
                    break;
                const TNoeud cle{uniques[k].animation, uniques[k].parent};
                auto j = std::lower_bound(uniques.begin(), uniques.end(), cle, avant);
                if (j == uniques.end() || avant(cle, *j))
                    return Echec("a keyframer node's parent is not in the file");
                k = size_t(j - uniques.begin());
                if (etat[k] == EnCours)
                    return Echec("keyframer parents form a loop");
            }
            for (size_t c : chaine)
                etat[c] = Fait;
        }
        return true;
    }

    const uint8_t* d;
    size_t taille;
    int32_t animation = 0, ordre = 0;
    uint32_t maillages = 0, materiaux = 0;
    std::vector<TNoeud> noeuds;
};

void Couleur(const aiMaterial& m, const char* cle, unsigned type, unsigned index, float* c)
{
    aiColor3D v;
    if (m.Get(cle, type, index, v) == AI_SUCCESS)
        c[0] = v.r, c[1] = v.g, c[2] = v.b;
}

// A texture map named by the material, from the model's folder.
QImage Image_Carte(const aiMaterial& m, const QString& dossier)
{
    aiString chemin;
    if (dossier.isEmpty() || m.GetTexture(aiTextureType_DIFFUSE, 0, &chemin) != AI_SUCCESS || chemin.length == 0)
        return {};
    // The name's last component, whichever separator the file used.
    QString nom = QString::fromUtf8(chemin.C_Str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
    if (nom.isEmpty())
        return {};
    const QString fichier = plat::MapPath(dossier + QLatin1Char('/') + nom);
    if (!QFileInfo(fichier).isFile())
        return {};
    QImageReader lecteur(fichier);
    QImage image;
    lecteur.read(&image);
    return image;
}

TVec3 Vec(const aiVector3D& v) { return {v.x, v.y, v.z}; }

} // namespace

TMateriau3D Materiau_Partie(const TMateriau3D& objet, const TPartie3DS& p)
{
    if (!p.Propre)
        return objet;
    TMateriau3D m = p.Materiau;
    std::copy(std::begin(objet.Emission), std::end(objet.Emission), m.Emission);
    m.Diffuse[3] = objet.Diffuse[3];
    m.Transparence = objet.Transparence;
    m.Texture = objet.Texture;
    if (!objet.Image.isNull())
        m.Image = objet.Image;
    return m;
}

size_t TModele3DS::Triangles() const
{
    size_t n = 0;
    for (const TPartie3DS& p : Parties)
        n += p.Maillage.Sommets.size() / 3;
    return n;
}

bool Verifie_3DS(const QByteArray& octets, QString& raison)
{
    if (octets.size() > kTaille3DSMax) {
        raison = QStringLiteral("file larger than 256 MiB");
        return false;
    }
    TParcours p(octets);
    const bool bon = p.Fichier();
    raison = p.raison;
    return bon;
}

bool Lit_3DS(const QByteArray& octets, const QString& dossier, TModele3DS& m, QString& raison)
{
    m = TModele3DS{};
    if (octets.size() > kTaille3DSMax) {
        raison = QStringLiteral("file larger than 256 MiB");
        return false;
    }
    TParcours parcours(octets);
    if (!parcours.Fichier()) {
        raison = parcours.raison;
        return false;
    }
    // The keyframer only places the file's objects; hidden from the
    // importer (an id it does not know), the vertices stay as stored.
    QByteArray copie = octets;
    for (size_t p : parcours.animations)
        copie[qsizetype(p)] = copie[qsizetype(p) + 1] = 0;

    Assimp::Importer importeur;
    const aiScene* s = nullptr;
    try {
        s = importeur.ReadFileFromMemory(copie.constData(), size_t(copie.size()),
                                         aiProcess_Triangulate | aiProcess_ValidateDataStructure, "3ds");
    } catch (const std::exception& e) {
        raison = QString::fromUtf8(e.what());
        return false;
    }
    if (!s) {
        raison = QString::fromUtf8(importeur.GetErrorString());
        return false;
    }
    if (importeur.GetPropertyInteger("importerIndex", -1) != int(importeur.GetImporterIndex("3ds"))) {
        raison = QStringLiteral("read by another importer");
        return false;
    }
    // One part per material of the file.
    std::map<std::pair<unsigned, bool>, size_t> parties;
    for (unsigned i = 0; i < s->mNumMeshes; ++i) {
        const aiMesh& ma = *s->mMeshes[i];
        if (!ma.mVertices || !ma.mNormals)
            continue;
        const bool uv = ma.HasTextureCoords(0);
        auto [it, nouvelle] = parties.try_emplace({ma.mMaterialIndex, uv}, m.Parties.size());
        if (nouvelle) {
            TPartie3DS p;
            if (ma.mMaterialIndex < s->mNumMaterials) {
                const aiMaterial& mat = *s->mMaterials[ma.mMaterialIndex];
                aiString nom;
                mat.Get(AI_MATKEY_NAME, nom);
                p.Propre = std::string(nom.C_Str()) != "%%%DEFAULT";
                Couleur(mat, AI_MATKEY_COLOR_AMBIENT, p.Materiau.Ambiante);
                Couleur(mat, AI_MATKEY_COLOR_DIFFUSE, p.Materiau.Diffuse);
                p.Materiau.Image = Image_Carte(mat, dossier);
            }
            m.Parties.push_back(std::move(p));
        }
        TMaillage3D& dest = m.Parties[it->second].Maillage;
        for (unsigned f = 0; f < ma.mNumFaces; ++f) {
            const aiFace& face = ma.mFaces[f];
            // A face with a corner outside the mesh is left out whole: a
            // corner dropped alone would shift every later triangle.
            if (face.mNumIndices != 3 ||
                std::any_of(face.mIndices, face.mIndices + 3, [&](unsigned v) { return v >= ma.mNumVertices; }))
                continue;
            for (unsigned k = 0; k < 3; ++k) {
                const unsigned v = face.mIndices[k];
                dest.Sommets.push_back(Vec(ma.mVertices[v]));
                dest.Normales.push_back(Vec(ma.mNormals[v]));
                if (uv)
                    dest.Textures.push_back({ma.mTextureCoords[0][v].x, ma.mTextureCoords[0][v].y, 0});
            }
        }
    }
    static std::atomic<uint64_t> prochain{1};
    m.Numero = prochain++;
    for (TPartie3DS& p : m.Parties) {
        TMaillage3D& x = p.Maillage;
        // Only whole triangles; texture coordinates for all or none.
        const size_t n = x.Sommets.size() / 3 * 3;
        x.Sommets.resize(n);
        x.Normales.resize(n);
        if (x.Textures.size() != n)
            x.Textures.clear();
        TVec3 a, b;
        if (Bornes(x, a, b)) {
            if (m.Vide)
                m.Min = a, m.Max = b;
            m.Min = {std::min(m.Min.x, a.x), std::min(m.Min.y, a.y), std::min(m.Min.z, a.z)};
            m.Max = {std::max(m.Max.x, b.x), std::max(m.Max.y, b.y), std::max(m.Max.z, b.z)};
            m.Vide = false;
        }
    }
    return true;
}
