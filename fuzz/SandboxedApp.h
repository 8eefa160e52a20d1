#pragma once
// The application object of a fuzz target that drives the real window: offscreen, no
// serial port of the machine, discovery on loopback, sleeps skipped, no message box,
// no program exit and a process table with nobody in it.
#include "support/TestSandbox.h"
#include "ui/Frmain.h"
#include <QApplication>
#include <QTimer>
#include <QWidget>

inline QApplication* StartSandboxedApplication(const char* programName)
{
    PrepareTestEnvironment();
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    auto* app = new QApplication(argc, argv);
    KeepDiscoveryOnLoopback(TFmain::DiscoverySettings());
    InstallTestSandbox(true);
    return app;
}

// A modal notice would wait for a user: whatever opens one is closed at once.
inline void CloseEveryModalAtOnce(QObject* owner)
{
    auto* closer = new QTimer(owner);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer->start(0);
}
