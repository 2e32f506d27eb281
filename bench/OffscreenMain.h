// The main of a benchmark that needs a Qt application: offscreen, so it
// runs without a display, then every benchmark the command line selects.
#pragma once
#include "core/EditorLink.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/StartUp.h"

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

// The same with the interpreter's main form made and shown first (no
// editor attached), for benchmarks of visible window objects.
inline int Lance_Benchmarks_Avec_Fiche(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Cree_Fiche_Principale();
    SetEditorLink(nullptr);
    Form1->Window->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Libere_Fiche_Principale();
    return 0;
}
