#pragma once
// The program of a benchmark on the real main window: headless, sandboxed, sleeps skipped,
// one shown window for every benchmark of the program.
#include "support/TestSandbox.h"
#include "ui/Frmain.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// beforeWindow runs once the application stands, before the main window is made.
inline int RunWindowBenchmarks(int argc, char** argv, TFmain*& window,
                               const std::function<void(TFmain&)>& prepare = {},
                               const std::function<void(TFmain&)>& cleanUp = {},
                               const std::function<void()>& beforeWindow = {})
{
    PrepareTestEnvironment();
    QApplication app(argc, argv);
    KeepDiscoveryOnLoopback(TFmain::DiscoverySettings());
    InstallTestSandbox(true);   // the pauses after an edit are not what is measured
    if (beforeWindow)
        beforeWindow();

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
