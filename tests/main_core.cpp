#include <QCoreApplication>
#include <gtest/gtest.h>

// The protocol tests need an event loop (sockets, timers) but no window system.
int main(int argc, char** argv)
{
    // Nothing in a test may probe the machine's real serial ports.
    if (qEnvironmentVariableIsEmpty("SARONEL_SERIAL_PORTS"))
        qputenv("SARONEL_SERIAL_PORTS", "");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
