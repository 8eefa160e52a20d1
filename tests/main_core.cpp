#include "support/TestSandbox.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

// The protocol tests need an event loop (sockets, timers) but no window system. They get
// the same sandbox as the widget tests: a test that reached the program exit or a
// message box must not end the run or wait for a user.
int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    QCoreApplication app(argc, argv);
    InstallTestSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
