// The 3DS chunk walk and import on files written here, intact and damaged.
#include "platform/scene3d/Modele3DS.h"
#include "support/Ecrit3DS.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace ecrit3ds;

namespace {

// Writes 3DS files in memory from boxes, materials and keyframer nodes, then gives their bytes to
// the checker and to the importer. Intact files are loaded, and their bounds, normals, colours and
// texture coordinates are compared with what was written. Damaged ones come from cutting or
// patching an intact file's bytes, or from writing bad nesting and parent links, and have to be
// refused. Verifie and Lit drop the reason text, so the damage tests label their cases themselves.
bool Verifie(const QByteArray& o)
{
    QString raison;
    return Verifie_3DS(o, raison);
}

bool Lit(const QByteArray& o, TModele3DS& m, const QString& dossier = QString())
{
    QString raison;
    const bool bon = Lit_3DS(o, dossier, m, raison);
    return bon;
}

// Where the first chunk of the id starts.
qsizetype Position(const QByteArray& o, uint16_t id)
{
    // Looks for the two bytes of the id anywhere in the data, not chunk by chunk, so the chunk is
    // found only if the same pair does not occur earlier. The result is -1 when there is none,
    // which the caller checks before patching.
    QByteArray motif;
    U16(motif, id);
    return o.indexOf(motif);
}

// Overwrites four bytes in place, lowest first as 3DS stores its numbers: 13 becomes 0D 00 00 00.
// p + 3 must lie inside the array.
void Ecrit32(QByteArray& o, qsizetype p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o[p + i] = char(v >> (8 * i) & 0xFF);
}

} // namespace

TEST(Modele3DS, BoundsAreTheFilesVertices)
{
    // A box from (-1, 2, 3) to (4, 5, 9): no turn of the axes.
    const QByteArray o = Fichier({Boite({-1, 2, 3}, {4, 5, 9})}).Octets();
    ASSERT_TRUE(Verifie(o));
    TModele3DS m;
    ASSERT_TRUE(Lit(o, m));
    EXPECT_FALSE(m.Vide);
    // Six sides of two triangles.
    EXPECT_EQ(m.Triangles(), 12u);
    EXPECT_FLOAT_EQ(m.Min.x, -1);
    EXPECT_FLOAT_EQ(m.Min.y, 2);
    EXPECT_FLOAT_EQ(m.Min.z, 3);
    EXPECT_FLOAT_EQ(m.Max.x, 4);
    EXPECT_FLOAT_EQ(m.Max.y, 5);
    EXPECT_FLOAT_EQ(m.Max.z, 9);
}

TEST(Modele3DS, KeyframerPlacesNothing)
{
    // A keyframer node for the object: the vertices stay where they are.
    const QByteArray o = Fichier({Boite({0, 0, 0}, {1, 2, 3})}, {}, {Animation({{"box", 0, -1}})}).Octets();
    TModele3DS m;
    ASSERT_TRUE(Lit(o, m));
    EXPECT_FLOAT_EQ(m.Max.y, 2);
    EXPECT_FLOAT_EQ(m.Max.z, 3);
}

TEST(Modele3DS, NormalsFollowSmoothingGroups)
{
    TModele3DS m;
    // Each side its own group: flat normals along the axes.
    ASSERT_TRUE(Lit(Fichier({Boite({-1, -1, -1}, {1, 1, 1})}).Octets(), m));
    // For a unit normal the absolute components sum to 1 only along an axis; a leaning one gives
    // more, up to sqrt 3.
    for (const TPartie3DS& p : m.Parties)
        for (const TVec3& n : p.Maillage.Normales)
            EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1, 1e-4);
    // One group for all: each corner's normal leans toward the diagonal
    // (flat normals are at cos = 1 / sqrt 3 from it).
    Objet lisse = Boite({-1, -1, -1}, {1, 1, 1});
    // One entry per triangle, all 12 in the same group, so the faces that meet at a corner share
    // its normal.
    lisse.lissage.assign(12, 1);
    ASSERT_TRUE(Lit(Fichier({lisse}).Octets(), m));
    for (const TPartie3DS& p : m.Parties)
        for (size_t i = 0; i < p.Maillage.Sommets.size(); ++i) {
            const TVec3 s = p.Maillage.Sommets[i], n = p.Maillage.Normales[i];
            // The corners are sqrt 3 from the origin, so the division turns the product into a
            // cosine. A flat normal gives 0.577 and fails, one along the diagonal gives 1.
            EXPECT_GT((n.x * s.x + n.y * s.y + n.z * s.z) / std::sqrt(3.0f), 0.8f);
        }
}

TEST(Modele3DS, MaterialColoursAndTextureMapFromTheModelsFolder)
{
    QTemporaryDir dossier;
    QImage rouge(4, 4, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    ASSERT_TRUE(rouge.save(dossier.filePath("red.bmp")));
    Objet a = Boite({0, 0, 0}, {1, 1, 1}, "a"), b = Boite({2, 0, 0}, {3, 1, 1}, "b"), c = Boite({4, 0, 0}, {5, 1, 1}, "c");
    // c is left without a material, so its part must come out with Propre unset.
    a.materiau = "GREEN";
    b.materiau = "PAINTED";
    Materiau vert{"GREEN", {0, 51, 0}, {0, 255, 0}, ""};
    // The map's name in other case, from another machine's folder.
    Materiau peint{"PAINTED", {0, 0, 0}, {255, 255, 255}, "C:\\MAPS\\RED.BMP"};
    TModele3DS m;
    ASSERT_TRUE(Lit(Fichier({a, b, c}, {vert, peint}).Octets(), m, dossier.path()));
    ASSERT_EQ(m.Parties.size(), 3u);
    int propres = 0;
    for (const TPartie3DS& p : m.Parties) {
        propres += p.Propre;
        // Among the parts with their own material, the one without an image is GREEN. If the map
        // were not found, the white PAINTED would land here too and fail on its red.
        if (p.Propre && p.Materiau.Image.isNull()) {
            EXPECT_FLOAT_EQ(p.Materiau.Diffuse[1], 1);
            EXPECT_FLOAT_EQ(p.Materiau.Diffuse[0], 0);
            // 51 of 255.
            EXPECT_NEAR(p.Materiau.Ambiante[1], 0.2, 1e-6);
        } else if (p.Propre) {
            EXPECT_EQ(p.Materiau.Image.pixel(1, 1), qRgb(255, 0, 0));
        }
    }
    // The faces that name no material take the object's own.
    EXPECT_EQ(propres, 2);
    // The emission and the texture switch must come from the object's material on every part. A
    // part with no material of its own also shows the object's diffuse, left here at its default
    // of 0.8.
    TMateriau3D objet;
    objet.Emission[0] = 1;
    objet.Texture = true;
    for (const TPartie3DS& p : m.Parties) {
        const TMateriau3D x = Materiau_Partie(objet, p);
        EXPECT_FLOAT_EQ(x.Emission[0], 1);
        EXPECT_TRUE(x.Texture);
        if (!p.Propre) {
            EXPECT_FLOAT_EQ(x.Diffuse[1], 0.8f);
        }
    }
}

TEST(Modele3DS, TextureCoordinatesAsTheFileGivesThem)
{
    Objet o = Boite({0, 0, 0}, {1, 1, 1});
    // Each of the 8 vertices carries its own index over 8, so a corner's x in the texture tells
    // which vertex it came from.
    for (int i = 0; i < 8; ++i)
        o.textures.insert(o.textures.end(), {float(i) / 8, 0.5f});
    TModele3DS m;
    ASSERT_TRUE(Lit(Fichier({o}).Octets(), m));
    ASSERT_EQ(m.Parties.size(), 1u);
    const TMaillage3D& x = m.Parties[0].Maillage;
    ASSERT_EQ(x.Textures.size(), x.Sommets.size());
    for (size_t i = 0; i < x.Sommets.size(); ++i) {
        const TVec3 s = x.Sommets[i];
        // The coordinates are 0 or 1, so they serve as the bits of the vertex's index, x lowest:
        // (1, 0, 1) is vertex 5, whose value is 5 / 8 = 0.625. This relies on the box's vertices
        // being written in that order.
        const int k = int(s.x) | int(s.y) << 1 | int(s.z) << 2;
        EXPECT_FLOAT_EQ(x.Textures[i].x, float(k) / 8);
    }
}

TEST(Modele3DS, EveryTruncationIsRefused)
{
    const QByteArray o = Fichier({Boite({0, 0, 0}, {1, 1, 1})}, {Materiau{"M", {}, {}, "m.bmp"}},
                                 {Animation({{"box", 0, -1}})})
                             .Octets();
    // The whole file has to pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(Verifie(o));
    for (qsizetype n = 0; n < o.size(); ++n) {
        QByteArray court = o.left(n);
        TModele3DS m;
        // The main chunk still tells the full length here, so even a cut that falls between two
        // chunks is refused.
        EXPECT_FALSE(Verifie(court)) << n;
        EXPECT_FALSE(Lit(court, m)) << n;
        // The main chunk's length told as the shorter size: a child cut off
        // inside it is refused, a cut between chunks may load; never more.
        if (n >= 6) {
            // The length follows the 2-byte id, in bytes 2 to 5, hence the test for at least 6
            // bytes.
            Ecrit32(court, 2, uint32_t(n));
            if (Lit(court, m)) {
                EXPECT_LE(m.Triangles(), 12u) << n;
            }
        }
    }
}

TEST(Modele3DS, DamagedTreesAreRefused)
{
    const QByteArray bon = Fichier({Boite({0, 0, 0}, {1, 1, 1})}).Octets();
    struct Cas {
        const char* nom;
        uint16_t id;
        qsizetype decalage;  // from the chunk's start
        uint32_t valeur;
        // Whether valeur is written in two bytes or in four.
        bool u16;
    };
    // Offset 0 is the chunk's id, 2 its length and 6 the first number of its contents, here a
    // count. The box has 8 vertices and 12 triangles, hence 9, 8000, 13 and 12000. A length of 5
    // is less than the 6 bytes of the header itself.
    const Cas cas[] = {
        {"main chunk longer than the file", 0x4D4D, 2, uint32_t(bon.size() + 1), false},
        {"object chunk beyond its parent", 0x4000, 2, 0x7FFFFFFF, false},
        {"chunk shorter than its header", 0x4100, 2, 5, false},
        {"vertex count x 1000", 0x4110, 6, 8000, true},
        {"vertex count + 1", 0x4110, 6, 9, true},
        {"face count + 1", 0x4120, 6, 13, true},
        {"face count x 1000", 0x4120, 6, 12000, true},
        {"not a 3DS file", 0x4D4D, 0, 0x4D4C, true},
    };
    for (const Cas& c : cas) {
        // A new copy each time, so that a case is refused for its own damage only.
        QByteArray o = bon;
        const qsizetype p = Position(o, c.id);
        ASSERT_GE(p, 0) << c.nom;
        if (c.u16) {
            o[p + c.decalage] = char(c.valeur & 0xFF);
            o[p + c.decalage + 1] = char(c.valeur >> 8);
        } else {
            Ecrit32(o, p + c.decalage, c.valeur);
        }
        EXPECT_FALSE(Verifie(o)) << c.nom;
        TModele3DS m;
        EXPECT_FALSE(Lit(o, m)) << c.nom;
        // A refusal must not leave a half-filled model.
        EXPECT_TRUE(m.Parties.empty()) << c.nom;
    }
}

TEST(Modele3DS, NestingDeeperThan32IsRefused)
{
    auto imbrique = [](int profondeur) {
        // A chain of keyframers, each inside the one before.
        Morceau m{0xB000, {}, {}};
        // Starts at 1 because the innermost chunk is already made. 31 therefore gives 31 links, or
        // a depth of 32 with the main chunk, and 32 is the first value refused.
        for (int i = 1; i < profondeur; ++i)
            m = Morceau{0xB000, {}, {m}};
        return Fichier({Boite({0, 0, 0}, {1, 1, 1})}, {}, {m}).Octets();
    };
    // main, then the chain: depth 1 + the chain's.
    EXPECT_TRUE(Verifie(imbrique(31)));
    EXPECT_FALSE(Verifie(imbrique(32)));
    EXPECT_FALSE(Verifie(imbrique(1000)));
}

TEST(Modele3DS, KeyframerParentsMustExistAndNotLoop)
{
    struct Cas {
        const char* nom;
        std::vector<Noeud> noeuds;
        bool bon;
    };
    // A node is its name, its id and its parent's id, -1 for none. In the last case 1, 2 and 3
    // hang from one another beside a good root, so finding a root is not enough.
    const Cas cas[] = {
        {"a chain", {{"a", 0, -1}, {"b", 1, 0}, {"c", 2, 1}}, true},
        {"a parent missing", {{"a", 0, -1}, {"b", 1, 7}}, false},
        {"its own parent", {{"a", 0, 0}}, false},
        {"a loop of two", {{"a", 0, 1}, {"b", 1, 0}}, false},
        {"a loop below a root", {{"r", 0, -1}, {"a", 1, 3}, {"b", 2, 1}, {"c", 3, 2}}, false},
    };
    for (const Cas& c : cas) {
        const QByteArray o = Fichier({Boite({0, 0, 0}, {1, 1, 1})}, {}, {Animation(c.noeuds)}).Octets();
        EXPECT_EQ(Verifie(o), c.bon) << c.nom;
        TModele3DS m;
        EXPECT_EQ(Lit(o, m), c.bon) << c.nom;
    }
    // A long chain is walked once.
    std::vector<Noeud> chaine;
    // Node i hangs from i - 1, and node 0 from none. Climbing to the root afresh from every node
    // would take about 200 million steps. The ids stay below the 32767 of int16_t.
    for (int16_t i = 0; i < 20000; ++i)
        chaine.push_back({"n", i, int16_t(i - 1)});
    EXPECT_TRUE(Verifie(Fichier({Boite({0, 0, 0}, {1, 1, 1})}, {}, {Animation(chaine)}).Octets()));
}

TEST(Modele3DS, FilesOfNoFacesOrNoBytesLoadNothing)
{
    TModele3DS m;
    EXPECT_FALSE(Lit(QByteArray(), m));
    EXPECT_FALSE(Lit(Fichier({}).Octets(), m));
    // A file of another format under a 3DS name.
    EXPECT_FALSE(Lit(QByteArray("IDP2\x08\0\0\0", 8), m));
    EXPECT_FALSE(Lit(QByteArray("solid x\nendsolid x\n"), m));
}

TEST(Modele3DS, ObjectsTimesMaterialsAreBounded)
{
    // The importer's work grows with objects times materials: 5,000 of
    // each is refused before it starts; 100 of each loads.
    auto fichier = [](int n) {
        std::vector<Objet> objets;
        std::vector<Materiau> materiaux;
        // Each object is a single triangle, so 100 objects give the 100 triangles expected below,
        // and the load lies in the product: 25 million for 5,000, against 10,000 for 100.
        for (int i = 0; i < n; ++i) {
            Objet o;
            o.sommets = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
            o.faces = {0, 1, 2};
            objets.push_back(o);
            materiaux.push_back({"m" + std::to_string(i), {}, {}, ""});
        }
        return Fichier(objets, materiaux).Octets();
    };
    EXPECT_FALSE(Verifie(fichier(5000)));
    TModele3DS m;
    EXPECT_TRUE(Lit(fichier(100), m));
    EXPECT_EQ(m.Triangles(), 100u);
}
