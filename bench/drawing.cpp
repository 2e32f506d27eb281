// 2D drawing and sprites: 2D_POINT and 100-pixel 2D_LINE statements (with
// their FOR loop), a flood of a 600 x 480 canvas, GAMMA of a 1000 x 1000
// picture, and the redraw of a 640 x 480 scene with 50 sprites of 32 x 32.
#include "OffscreenMain.h"
#include "controls/TSprite.h"
#include "controls/TSpriteBox.h"
#include "core/DNoyau.h"
#include "core/EditorLink.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "executor/drawing/Adjustments.h"
#include "platform/Canvas.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Drawing statements per run, for the item count. The FOR limits in the two programs below repeat
// it as text, so the three numbers must change together.
constexpr int kCommandes = 100000;

// Runs one program text again and again on a form with a shown window. The arrays are dimensioned
// and the source is set once, so the timing covers Analyse_Source and the error test alone.
void Programme(benchmark::State& state, const char* source)
{
    TForm1 form;
    Form1 = &form;
    SetEditorLink(nullptr);
    TMainWindow window;
    form.Window = &window;
    window.show();
    form.Dimensionne_Tableaux_Dynamiques();
    form.SL_Source.SetText(QString::fromLatin1(source));
    for (auto _ : state) {
        form.Analyse_Source();
        if (!Erreur_Message.isEmpty())
            state.SkipWithError("the program failed");
    }
    state.SetItemsProcessed(state.iterations() * kCommandes);
    // window is declared after form and so is destroyed first; clearing the pointer keeps form
    // from holding a dead window when its own turn comes.
    form.Window = nullptr;
    Form1 = nullptr;
}

void BM_Point(benchmark::State& state)
{
    Programme(state, "DIM I%\nFOR I% = 1 TO 100000\n  2D_POINT 300, 200\nNEXT I%\n");
}
BENCHMARK(BM_Point)->Unit(benchmark::kMillisecond);

void BM_Line100(benchmark::State& state)
{
    Programme(state, "DIM I%\nFOR I% = 1 TO 100000\n  2D_LINE 10, 10, 110, 60\nNEXT I%\n");
}
BENCHMARK(BM_Line100)->Unit(benchmark::kMillisecond);

void BM_Flood600x480(benchmark::State& state)
{
    QImage image(600, 480, QImage::Format_RGB32);
    QPen pen(Qt::black);
    QBrush brush(Qt::red, Qt::SolidPattern);
    QPoint pos;
    bool rouge = false;
    for (auto _ : state) {
        // Red, blue, red and so on: once a pass has coloured the surface, the next one brings a
        // different colour and has pixels to change.
        brush.setColor(rouge ? Qt::blue : Qt::red);
        rouge = !rouge;
        plat::TCanvas k(image, pen, brush, pos);
        // The colour to replace is read at the start point on each pass, because the pass before
        // has changed it.
        k.FloodFill(300, 240, uint32_t(k.Pixel(300, 240)), plat::TCanvas::TFlood::Surface);
    }
}
BENCHMARK(BM_Flood600x480)->Unit(benchmark::kMillisecond);

void BM_Gamma1000x1000(benchmark::State& state)
{
    // As the GAMMA command does it: a 24-bit copy, adjusted, drawn back.
    QImage canvas(1000, 1000, QImage::Format_RGB32);
    canvas.fill(qRgb(90, 120, 150));
    for (auto _ : state) {
        QImage copie = canvas.convertToFormat(QImage::Format_RGB888);
        Ajuste_Image(copie, TReglage::Gamma, 10);
        // The result goes back into canvas, so the next iteration adjusts an already adjusted
        // picture, not the initial 90, 120, 150.
        plat::Blit(canvas, 0, 0, 1000, 1000, copie, 0, 0, plat::TRasterOp::Copy);
    }
}
BENCHMARK(BM_Gamma1000x1000)->Unit(benchmark::kMillisecond);

void BM_Scene50Sprites(benchmark::State& state)
{
    TSpriteBox box(nullptr);
    box.resize(640, 480);
    QImage image(32, 32, QImage::Format_RGB32), masque(32, 32, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 0));
    masque.fill(qRgb(0, 0, 0));
    // Plain pointers, kept for moving the sprites; their parent is box.
    std::vector<TSprite*> sprites;
    for (int i = 0; i < 50; ++i) {
        auto* s = new TSprite;
        s->SetOrImage(image);
        s->SetAndImage(masque);
        s->setParent(&box);
        sprites.push_back(s);
    }
    int t = 0;
    for (auto _ : state) {
        ++t;
        for (int i = 0; i < 50; ++i) {
            // Each frame moves a sprite one pixel right and down, wrapping at the scene's edges.
            // At t = 1 sprite 3 stands at 112, 160 and sprite 49 at 534, 198, so the factors 37
            // and 53 scatter them over the scene.
            sprites[size_t(i)]->SLeft = (i * 37 + t) % 640;
            sprites[size_t(i)]->STop = (i * 53 + t) % 480;
        }
        box.DrawSprite();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Scene50Sprites)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return Lance_Benchmarks_Hors_Ecran(argc, argv);
}
