// The main of a benchmark that needs a Qt application: offscreen, so it
// runs without a display, then every benchmark the command line selects.
#pragma once
#include <QApplication>
#include <benchmark/benchmark.h>

inline int Lance_Benchmarks_Hors_Ecran(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
