#pragma once
// The program of a benchmark on the real main window: headless, sandboxed, sleeps skipped,
// one shown window for every benchmark of the program.
#include "support/TestSandbox.h"
#include "ui/Frmain.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

inline int RunWindowBenchmarks(int argc, char** argv, TFmain*& window,
                               const std::function<void(TFmain&)>& prepare = {},
                               const std::function<void(TFmain&)>& cleanUp = {})
{
    PrepareTestEnvironment();
    QApplication app(argc, argv);
    KeepDiscoveryOnLoopback(TFmain::DiscoverySettings());
    InstallTestSandbox(true);   // the pauses after an edit are not what is measured

    window = new TFmain;
    if (prepare)
        prepare(*window);
    // Shown, so that what a refresh repaints is painted too (on the offscreen platform).
    window->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp(*window);
    delete window;
    window = nullptr;
    return 0;
}
