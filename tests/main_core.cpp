#include "support/TestSandbox.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

// The protocol tests need an event loop (sockets, timers) but no window system.
int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
