// 3D models: loading a 3DS file of about 200,000 triangles and an MD2 of
// 198 frames of 2,048 vertices (files written here, read from disk each
// time); 100 actors of 500 vertices animating, one frame at a time in a
// 640 x 480 viewer (under xvfb-run, else skipped); 1,000 O3D_COLLISION
// calls among 1,000 enrolled spheres through the statement loop.
#include "OffscreenMain.h"
#include "WholeProgram.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "platform/scene3d/Modele3DS.h"
#include "platform/scene3d/ModeleMD2.h"
#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Scene3D.h"
#include "support/Ecrit3DS.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

QByteArray Lit(const QString& chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// f is closed on return, so the bytes are on file before Lit reads them.
void Ecrit(const QString& chemin, const QByteArray& o)
{
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(o);
}

// Four wavy grids of 160 x 160 vertices: 202,248 triangles, one smoothing
// group.
QByteArray Fichier_3DS()
{
    using namespace ecrit3ds;
    std::vector<Objet> objets;
    // 160 x 160 gives 25,600 vertices, which the 16-bit face indices can number; the four grids as
    // one object, 102,400 vertices, would not fit.
    constexpr int n = 160;
    for (int k = 0; k < 4; ++k) {
        Objet o;
        o.nom = "grid" + std::to_string(k);
        // Vertex i, j gets index i * n + j, which the faces below rely on. k * n shifts the grids
        // apart: the first ends at 159, the next starts at 160.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                o.sommets.push_back({float(i) + float(k * n), float(j), std::sin(float(i + j) * 0.1f)});
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < n; ++j) {
                // The corners of one cell, cut into two triangles. For i = 1, j = 2, a is 162 and
                // b is 322, giving 162, 322, 323 and 162, 323, 163. With 159 x 159 cells a grid
                // has 50,562 triangles.
                const uint16_t a = uint16_t(i * n + j), b = uint16_t(a + n);
                o.faces.insert(o.faces.end(), {a, b, uint16_t(b + 1), a, uint16_t(b + 1), uint16_t(a + 1)});
                // One smoothing entry per triangle, so two for the cell.
                o.lissage.insert(o.lissage.end(), {1u, 1u});
            }
        objets.push_back(std::move(o));
    }
    return Fichier(objets).Octets();
}

// An MD2 file: the given frames of the given vertices, as many triangles
// as the format allows up to two per vertex, no skins.
QByteArray Fichier_MD2(int trames, int sommets)
{
    using ecrit3ds::U16;
    using ecrit3ds::U32;
    using ecrit3ds::F32;
    // sommets must be above 2, as the triangle loop divides by sommets - 2. 2,048 vertices give
    // 4,092 triangles, 500 give 996.
    const int triangles = std::min(4096, 2 * (sommets - 2));
    // Six floats and a 16-byte name make 40 bytes, then four bytes per vertex: 8,232 for 2,048
    // vertices.
    const int taille_trame = 40 + 4 * sommets;
    // The parts follow one another in the order they are written below: a header of 68 bytes, one
    // texture coordinate of 4, triangles of 12, then the frames. For 198 frames of 2,048 vertices
    // the frames start at 49,176 and the file ends at 1,679,112.
    const int o_st = 68, o_tri = o_st + 4, o_trames = o_tri + 12 * triangles,
              o_fin = o_trames + taille_trame * trames;
    QByteArray o("IDP2");
    // Sixteen numbers of 4 bytes, which with the four letters of the mark fill the 68 bytes that
    // o_st counts on.
    for (int v : {8, 64, 64, taille_trame, 0, sommets, 1, triangles, 0, trames, 68, o_st, o_tri, o_trames, o_fin,
                  o_fin})
        U32(o, uint32_t(v));
    U16(o, 0);
    U16(o, 0);
    for (int t = 0; t < triangles; ++t) {
        // Three neighbouring vertices form a triangle. a starts again at 0 after sommets - 2
        // triangles, so the second half repeats the first and a + 2 stays below sommets.
        const int a = t % (sommets - 2);
        for (int v : {a, a + 1, a + 2})
            U16(o, uint16_t(v));
        // The three corners share texture coordinate 0, the one the file has.
        for (int k = 0; k < 3; ++k)
            U16(o, 0);
    }
    for (int f = 0; f < trames; ++f) {
        for (float x : {0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f})
            F32(o, x);
        char nom[16] = {};
        // The first half of the frames is named run and the second jump: with 198 frames, run00 to
        // run98, then jump00 to jump98.
        std::snprintf(nom, sizeof nom, "%s%02d", f < trames / 2 ? "run" : "jump", f % 99);
        o.append(nom, 16);
        // Three position bytes and a normal index of 0. Vertex 40 of frame 3 gets 283, 520 and
        // 135, cut to 27, 8 and 135. The frame number enters the first and third, so the shape
        // moves from frame to frame.
        for (int v = 0; v < sommets; ++v)
            for (int c : {v * 7 + f, v * 13, (v * 3 + f * 5) % 256, 0})
                o.append(char(c & 0xFF));
    }
    return o;
}

void BM_Load3DS200kTriangles(benchmark::State& state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("grids.3ds");
    Ecrit(chemin, Fichier_3DS());
    size_t triangles = 0;
    for (auto _ : state) {
        TModele3DS m;
        QString raison;
        // Reading the file is part of the measured time, together with decoding it into a new
        // model.
        if (!Lit_3DS(Lit(chemin), dossier.path(), m, raison))
            state.SkipWithError(raison.toUtf8().constData());
        triangles = m.Triangles();
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_Load3DS200kTriangles)->Unit(benchmark::kMillisecond);

void BM_LoadMD2_198Frames(benchmark::State& state)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("big.md2");
    Ecrit(chemin, Fichier_MD2(198, 2048));
    for (auto _ : state) {
        TModeleMD2 m;
        QString raison;
        if (!Lit_MD2(Lit(chemin), m, raison))
            state.SkipWithError(raison.toUtf8().constData());
        benchmark::DoNotOptimize(m.Positions.data());
    }
}
BENCHMARK(BM_LoadMD2_198Frames)->Unit(benchmark::kMillisecond);

void BM_Animate100Actors(benchmark::State& state)
{
    if (!Rendu3D_Disponible()) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    TModeleMD2 lu;
    QString raison;
    if (!Lit_MD2(Fichier_MD2(40, 500), lu, raison)) {
        state.SkipWithError(raison.toUtf8().constData());
        return;
    }
    // The 100 actors share this one constant model; lu is emptied by the move and not used again.
    const auto modele = std::make_shared<const TModeleMD2>(std::move(lu));
    TScene3D scene;
    // Owns the nodes. Declared after scene, so they are destroyed while the scene and its root
    // still exist.
    std::vector<std::unique_ptr<TNoeud3D>> acteurs;
    for (int i = 0; i < 100; ++i) {
        auto* a = new TNoeud3D(TSorte3D::Acteur);
        a->Modele = modele;
        a->Lecture.Mode = TLecture3D::Boucle;
        a->Echelle = {0.02f, 0.02f, 0.02f};
        // Ten columns by ten rows at one depth: actor 37 stands at 2, -2, -20.
        a->Position = {float(i % 10) - 5, float(i / 10) - 5, -20};
        a->Attache(&scene.Racine());
        acteurs.emplace_back(a);
    }
    // Each frame: every actor a thirtieth of a second on, then drawn.
    for (auto _ : state) {
        for (auto& a : acteurs)
            a->Lecture.Avance(1.0 / 30, *modele);
        // Counted up after the actors have advanced and before the draw, so the draw meets a new
        // generation number.
        ++TNoeud3D::Generation;
        benchmark::DoNotOptimize(Rendu_Scene3D(scene, QSize(640, 480)));
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Animate100Actors)->Unit(benchmark::kMillisecond);

void BM_Collision1000Spheres(benchmark::State& state)
{
    const int passes = int(state.range(0));
    // Sphere I% stands at I% / 2 and is tested against its mirror 1001 - I%, so the distances
    // vary: 499.5 for 1 and 1000, but 0.5 for 500 and 501.
    Lance_Programme(state, QStringLiteral("DIM I%, J%, C\nSCENE3D 1\nFOR I% = 1 TO 1000\n  3D_SPHERE I%, 0.5\n"
                                          "  3D_POSITION I%, I% / 2, 0, 0\n  3D_COLLISION_AS_SPHERE I%\nNEXT I%\n"
                                          "FOR J% = 1 TO %1\n  FOR I% = 1 TO 1000\n"
                                          "    C = C + O3D_COLLISION(I%, 1001 - I%)\n  NEXT I%\nNEXT J%\n")
                        .arg(passes),
                    int64_t(passes) * 1000, {}, "O3D_COLLISION/s");
}
BENCHMARK(BM_Collision1000Spheres)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
