// 3D scenes: the placement command on 1,000 cubes, in process through the
// statement loop (items: 3D_POSITION statements), and one frame of 1,000
// spheres and 1,000 cubes in a 640 x 480 viewer, read back included (run
// under xvfb-run: without an X server the frame benchmark is skipped).
#include "OffscreenMain.h"
#include "WholeProgram.h"
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "platform/scene3d/Rendu3D.h"
#include "platform/scene3d/Scene3D.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_Position1000Cubes(benchmark::State& state)
{
    const int passes = int(state.range(0));
    Lance_Programme(state, QStringLiteral("DIM I%, J%\nSCENE3D 1\nFOR I% = 1 TO 1000\n  3D_CUBE I%, 1\nNEXT I%\n"
                                          "FOR J% = 1 TO %1\n  FOR I% = 1 TO 1000\n    3D_POSITION I%, J%, I% / 10, 0\n"
                                          "  NEXT I%\nNEXT J%\n")
                        .arg(passes),
                    int64_t(passes) * 1000, {}, "3D_POSITION/s");
}
BENCHMARK(BM_Position1000Cubes)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Frame2000Objects(benchmark::State& state)
{
    if (!Rendu3D_Disponible()) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    TScene3D scene;
    std::vector<std::unique_ptr<TNoeud3D>> objets;
    const int nombre = qEnvironmentVariableIntValue("XX_N") ? qEnvironmentVariableIntValue("XX_N") - 1 : 2000;
    for (int i = 0; i < nombre; ++i) {
        auto* o = new TNoeud3D(i % 2 ? TSorte3D::Cube : TSorte3D::Sphere);
        o->Taille = {0.1f, 0.1f, 0.1f};
        o->Rayon = 0.05f;
        o->Position = {float(i % 50) * 0.1f - 2.5f, float(i / 50) * 0.1f - 2, -5};
        o->Attache(&scene.Racine());
        objets.emplace_back(o);
    }
    for (auto _ : state) {
        ++TNoeud3D::Generation;
        benchmark::DoNotOptimize(Rendu_Scene3D(scene, QSize(640, 480)));
    }
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
