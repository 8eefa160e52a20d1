// The serial port list, and the serial component on a thread of its own (as the
// discovery prober uses it: no event loop, polling reads).
#include "platform/SerialPorts.h"
#include "platform/TComPort.h"
#include "support/PtyPair.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

TEST(EnumSerialPorts, TheVariableReplacesTheSystemList)
{
    const struct {
        const char* value;
        QStringList expected;
    } cases[] = {
        {"/dev/pts/7", {"/dev/pts/7"}},
        {" /dev/pts/7 ,/dev/ttyUSB0,,", {"/dev/pts/7", "/dev/ttyUSB0"}},
        {"", {}},   // set but empty: no port at all
        {",", {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.value);
        ScopedEnv env("SARONEL_SERIAL_PORTS", QByteArray(tc.value));
        EXPECT_EQ(EnumSerialPorts(), tc.expected);
    }
}

// The system's list as the editor takes it: named entries only, each once, in the
// system's order; the variable, when set, still wins over it.
TEST(EnumSerialPorts, TheSystemListHasOnlyNamedEntriesOnce)
{
    ScopedEnv env("SARONEL_SERIAL_PORTS", std::nullopt);
    QTemporaryDir dir;
    const QString a = dir.filePath("ttyA"), b = dir.filePath("ttyB");
    const SerialPortSource old = InstallSerialPortSource([&] { return QStringList{b, "", a, b, ""}; });
    EXPECT_EQ(EnumSerialPorts(), (QStringList{b, a}));
    {
        ScopedEnv listed("SARONEL_SERIAL_PORTS", QByteArray("/dev/pts/7"));
        EXPECT_EQ(EnumSerialPorts(), QStringList{"/dev/pts/7"});
    }
    InstallSerialPortSource([] { return QStringList(); });
    EXPECT_TRUE(EnumSerialPorts().isEmpty());
    InstallSerialPortSource(old);

    // Whatever this machine has (maybe nothing) comes in the same shape.
    QStringList system = EnumSerialPorts();
    for (const QString& p : system)
        EXPECT_TRUE(p.startsWith('/')) << p.toStdString();
    EXPECT_EQ(system.removeDuplicates(), 0);
}

// Everything the prober does, in a plain thread with no event loop: open, write,
// poll reads, wait for the receive event, close.
TEST(TComPortThread, WorksWithoutAnEventLoop)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::atomic<bool> opened {false}, answered {false}, finished {false};
    std::atomic<int> rxCount {0};
    QByteArray polled, waited;
    std::vector<int> codes;

    std::thread worker([&] {
        TComPort port;
        port.OnException = [&](int code, const QString&) { codes.push_back(code); };
        port.OnRxChar = [&](int count) {
            rxCount = count;
            char buffer[32];
            waited.append(buffer, port.Read(buffer, sizeof buffer));
        };
        port.SetPort(pty.slavePath());
        port.Open();
        opened = port.Connected();
        if (!opened)
            return;
        port.Write("ping", 4);
        // Poll as the prober does, bounded.
        QElapsedTimer clock;
        clock.start();
        while (polled.size() < 3 && clock.elapsed() < 2000) {
            char buffer[16];
            polled.append(buffer, port.Read(buffer, sizeof buffer));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        answered = true;
        while (!finished && clock.elapsed() < 4000)
            port.WaitForRx(50);
        port.Close();
    });

    EXPECT_EQ(pty.readExactly(4, 2000), QByteArray("ping"));
    ASSERT_TRUE(pty.write("ack"));
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < 3000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(pty.write("more"));
    while (rxCount == 0 && clock.elapsed() < 3000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    finished = true;
    worker.join();

    EXPECT_TRUE(opened);
    EXPECT_EQ(polled, QByteArray("ack"));
    EXPECT_EQ(rxCount, 4);
    EXPECT_EQ(waited, QByteArray("more"));
    EXPECT_TRUE(codes.empty());
}

}
