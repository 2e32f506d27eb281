// The MD2 reader on files written here, intact and damaged; the grouping
// of frames into animations; playback.
#include "platform/scene3d/ModeleMD2.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

void Ecrit32(QByteArray& o, int64_t pos, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        o[pos + i] = char(uint32_t(v) >> (8 * i) & 0xFF);
}
void Ajoute32(QByteArray& o, int32_t v) { o.append(4, 0); Ecrit32(o, o.size() - 4, v); }
void Ajoute16(QByteArray& o, int16_t v) { o.append(char(v & 0xFF)); o.append(char(uint16_t(v) >> 8)); }
void AjouteReel(QByteArray& o, float f) { int32_t v; std::memcpy(&v, &f, 4); Ajoute32(o, v); }

// A model of one triangle (vertices 0, 1, 2) whose third vertex rises by
// the frame number; frame names as given.
QByteArray Fichier(const std::vector<std::string>& noms)
{
    QByteArray o("IDP2");
    const int32_t trames = int32_t(noms.size());
    // header: version, skin 64 x 32, frame size, skins, vertices, st,
    // triangles, gl commands, frames, then offsets
    for (int32_t v : {8, 64, 32, 40 + 4 * 3, 0, 3, 3, 1, 0, trames})
        Ajoute32(o, v);
    const int32_t o_st = 68, o_tri = o_st + 12, o_trames = o_tri + 12, o_fin = o_trames + trames * 52;
    for (int32_t v : {68, o_st, o_tri, o_trames, o_fin, o_fin})
        Ajoute32(o, v);
    for (int16_t s : {0, 0, 64, 0, 0, 32})
        Ajoute16(o, s);
    for (int16_t s : {0, 1, 2, 0, 1, 2})
        Ajoute16(o, s);
    for (int32_t f = 0; f < trames; ++f) {
        for (float x : {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f})
            AjouteReel(o, x);
        char nom[16] = {};
        std::strncpy(nom, noms[size_t(f)].c_str(), 15);
        o.append(nom, 16);
        for (int v : {0, 0, 0, 0, 10, 0, 0, 0, 0, 10 + f, 0, 0})
            o.append(char(v));
    }
    return o;
}

TEST(ModeleMD2, ReadsVerticesTrianglesAndTextureCoordinates)
{
    TModeleMD2 m;
    QString raison;
    ASSERT_TRUE(Lit_MD2(Fichier({"stand01", "stand02"}), m, raison)) << raison.toStdString();
    EXPECT_EQ(m.Trames(), 2);
    EXPECT_EQ(m.Sommets, 3);
    // reversed: 0, 2, 1
    ASSERT_EQ(m.Indices.size(), 3u);
    EXPECT_EQ(m.Indices[1], 2);
    EXPECT_EQ(m.Positions[5].y, 11);  // frame 1, vertex 2
    EXPECT_FLOAT_EQ(m.Textures[1].y, -1);   // corner 2: t 32 of 32, negated
    EXPECT_FLOAT_EQ(m.Textures[2].x, 1);    // corner 1: s 64 of 64
    // The file's (0, 0, 0), (10, 0, 0), (0, 10, 0) taken in reverse face -Z.
    EXPECT_NEAR(m.Normales[0].z, -1, 1e-6);
}

TEST(ModeleMD2, FramesGroupIntoAnimations)
{
    std::vector<std::string> noms;
    for (int i = 1; i <= 40; ++i)
        noms.push_back("stand" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    for (int i = 1; i <= 6; ++i)
        noms.push_back("run" + std::to_string(i));
    const auto a = Groupe_Animations(noms);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].Nom, "stand");
    EXPECT_EQ(a[0].Debut, 0);
    EXPECT_EQ(a[0].Fin, 39);
    EXPECT_EQ(a[1].Nom, "run");
    EXPECT_EQ(a[1].Debut, 40);
    EXPECT_EQ(a[1].Fin, 45);
    // A name seen before starts nothing; trimmed names.
    const auto b = Groupe_Animations({" jump1 ", "walk1", "jump2"});
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].Fin, 0);
    EXPECT_EQ(b[1].Debut, 1);
    EXPECT_EQ(b[1].Fin, 2);
    EXPECT_TRUE(Groupe_Animations({}).empty());
}

TEST(ModeleMD2, PlaybackInterpolatesPlaysOnceLoopsAndSwitches)
{
    TModeleMD2 m;
    QString raison;
    ASSERT_TRUE(Lit_MD2(Fichier({"a1", "a2", "a3", "b1", "b2"}), m, raison));
    TLecture3D l;
    EXPECT_FALSE(l.Avance(0.05, m));  // nothing plays
    l.Passe_A(1, m);
    l.Mode = TLecture3D::UneFois;
    l.Avance(0.1, m);  // the switch at the step: from frame 0 toward 3
    EXPECT_EQ(l.Trame, 0);
    EXPECT_EQ(l.Suivante, 3);
    l.Avance(0.15, m);  // frame 3 toward 4, halfway
    EXPECT_EQ(l.Trame, 3);
    EXPECT_EQ(l.Suivante, 4);
    EXPECT_NEAR(l.Fraction(), 0.5, 1e-6);
    const TMaillage3D moitie = Maillage_MD2(m, l.Trame, l.Suivante, l.Fraction());
    EXPECT_NEAR(moitie.Sommets[1].y, 13.5, 1e-5);
    l.Avance(1, m);  // played once: stays on the end frame
    EXPECT_EQ(l.Mode, TLecture3D::Aucun);
    EXPECT_EQ(l.Trame, 4);
    EXPECT_EQ(l.Suivante, 4);
    // loop wraps
    l.Mode = TLecture3D::Boucle;
    l.Avance(0.1, m);
    EXPECT_EQ(l.Suivante, 3);
    // an animation beyond the last is ignored
    l.Passe_A(2, m);
    l.Passe_A(-1, m);
    EXPECT_EQ(l.Demandee, -1);
    // a huge pause steps a bounded number of frames
    l.Avance(1e300, m);
    EXPECT_GE(l.Suivante, 3);
}

TEST(ModeleMD2, DamagedFilesAreRefused)
{
    const QByteArray bon = Fichier({"a1", "a2"});
    TModeleMD2 m;
    QString raison;
    for (int n = 0; n < bon.size(); ++n)
        EXPECT_FALSE(Lit_MD2(bon.left(n), m, raison)) << "truncated at " << n;
    auto avec = [&](int champ, int64_t v) {
        QByteArray d = bon;
        Ecrit32(d, 4 * champ, int32_t(v));
        return d;
    };
    auto lu = [&](int champ) {
        int32_t v = 0;
        std::memcpy(&v, bon.constData() + 4 * champ, 4);
        return v;
    };
    // Counts: skins, vertices, st, triangles, frames x 1000; vertices,
    // triangles and frames + 1 (the frame size or the sections then
    // overrun); the frame size + 1.
    for (int champ : {5, 6, 7, 8, 10})
        EXPECT_FALSE(Lit_MD2(avec(champ, int64_t(lu(champ)) * 1000 + 1000), m, raison)) << "count " << champ;
    for (int champ : {4, 6, 8, 10})
        EXPECT_FALSE(Lit_MD2(avec(champ, lu(champ) + 1), m, raison)) << "count + 1 " << champ;
    // Offsets past the end, or before the start.
    for (int champ = 11; champ <= 16; ++champ) {
        EXPECT_FALSE(Lit_MD2(avec(champ, bon.size() + 1), m, raison)) << "offset " << champ;
        EXPECT_FALSE(Lit_MD2(avec(champ, -1), m, raison)) << "offset " << champ;
    }
    // Bad magic, version, triangle indices.
    QByteArray d = bon;
    d[0] = 'X';
    EXPECT_FALSE(Lit_MD2(d, m, raison));
    d = bon;
    Ecrit32(d, 4, 7);
    EXPECT_FALSE(Lit_MD2(d, m, raison));
    d = bon;
    d[80] = 9;  // first triangle's first vertex
    EXPECT_FALSE(Lit_MD2(d, m, raison));
    EXPECT_EQ(m.Trames(), 0);
}

} // namespace
