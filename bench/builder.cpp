// An application build with many media files: 200 pictures and texts of
// 50 KB each in the current folder, the builder's own interpreter copied
// out, every file read, checked and added, the source added. Goal: under
// 3 s per build.
#include "builder/BuildSequence.h"
#include "platform/Dialogs.h"
#include "platform/ResourceReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The side seeds the generator, so a given size yields the same noise on each run, and noise keeps
// JPEG from shrinking the picture much. In the BMP a row of 130 pixels takes 390 bytes, padded to
// 392, so 130 rows make 50,960 bytes before the headers.
QByteArray image(int side, const char* format)
{
    QImage img(side, side, QImage::Format_RGB32);
    QRandomGenerator rng(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.setPixel(x, y, rng.generate());
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    img.save(&b, format, 95);
    return b.data();
}

void write(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// 70 BMP (130 x 130, 24 bits), 70 JPEG of noise and 60 texts, about 50 KB each.
void makeMedia()
{
    const QByteArray bmp = image(130, "BMP"), jpg = image(140, "JPEG");
    QByteArray txt;
    while (txt.size() < 50000)
        txt += "A line of text that an application reads back, in the ANSI code page\n";
    for (int i = 0; i < 200; ++i) {
        // One number series, padded to three digits, runs through the three kinds: media069.bmp is
        // followed by media070.jpg, and media139.jpg by media140.txt.
        const QString n = QStringLiteral("media%1").arg(i, 3, 10, QLatin1Char('0'));
        if (i < 70)
            write(n + QStringLiteral(".bmp"), bmp);
        else if (i < 140)
            write(n + QStringLiteral(".jpg"), jpg);
        else
            write(n + QStringLiteral(".txt"), txt);
    }
}

void BM_ApplicationWith200Media(benchmark::State& state)
{
    const plat::ResourceReader own = plat::ResourceReader::FromFile(QStringLiteral(STAMPEL_FILE));
    if (!own.Find(QStringLiteral("#10"), QStringLiteral("TOLVANE"))) {
        state.SkipWithError("the builder carries no interpreter");
        return;
    }
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The media names and app.bas are relative, so the temporary folder must be current before
    // they are written and while the build runs.
    QDir::setCurrent(dir.path());
    makeMedia();
    write(QStringLiteral("app.bas"), "PRINT \"an application\"\n");
    // The media are written once, outside the timing; what a build leaves in the folder is still
    // there for the next iteration.
    for (auto _ : state)
        if (RunBuild(EntryPath::CommandApplication, QStringLiteral("app.bas"), own) != BuildOutcome::Done)
            state.SkipWithError("the build failed");
    // Goes back before dir is destroyed, since its destructor deletes the folder.
    QDir::setCurrent(previous);
}
BENCHMARK(BM_ApplicationWith200Media)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is made, so this has to come before
    // app.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TOLVANE_DIALOGS", "log:/dev/stderr");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
