#include "support/TestSandbox.h"
#include <QApplication>
#include <gtest/gtest.h>
#ifdef SARONEL_UI_TESTS
#include "ui/Application.h"
#include "ui/Frmain.h"
using TestApplication = TApplication;   // the program entry's tests run it on this one
#else
using TestApplication = QApplication;
#endif

// Widget tests run headless unless the caller chose a platform.
int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    TestApplication app(argc, argv);
#ifdef SARONEL_UI_TESTS
    KeepDiscoveryOnLoopback(TFmain::DiscoverySettings());
#endif
    InstallTestSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
