// The discovery threads' UDP socket on loopback: datagrams both ways with their sender,
// a wait that another thread ends at once, and a close that happens once.
#include "platform/TUdpSocket.h"
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <future>
#include <thread>

namespace {

TEST(TUdpSocket, SendsAndReceivesWithTheSender)
{
    TUdpSocket a, b;
    ASSERT_TRUE(a.Open("127.0.0.1", 0));
    ASSERT_TRUE(b.Open("127.0.0.2", 0));
    ASSERT_NE(a.LocalPort(), 0);
    EXPECT_TRUE(a.Open("127.0.0.1", 0));   // already open: kept as it is

    const QByteArray sent(150, 'q');
    ASSERT_TRUE(b.SendTo("127.0.0.1", a.LocalPort(), sent.constData(), int(sent.size())));
    ASSERT_EQ(a.WaitForDatagram(5000), TUdpSocket::Wait::Ready);
    char buffer[100];
    QString sender;
    // A datagram longer than the buffer is cut to it.
    EXPECT_EQ(a.ReceiveFrom(buffer, sizeof buffer, &sender), 100);
    EXPECT_EQ(sender, "127.0.0.2");
    EXPECT_EQ(QByteArray(buffer, 100), sent.left(100));
    EXPECT_EQ(a.ReceiveFrom(buffer, sizeof buffer, &sender), -1);   // nothing more waits
    EXPECT_EQ(a.WaitForDatagram(0), TUdpSocket::Wait::TimedOut);

    EXPECT_FALSE(a.SendTo("not an address", b.LocalPort(), "x", 1));
}

TEST(TUdpSocket, ABusyPortOrABadAddressLeavesItClosed)
{
    TUdpSocket first, second, bad;
    ASSERT_TRUE(first.Open("127.0.0.1", 0));
    EXPECT_FALSE(second.Open("127.0.0.1", first.LocalPort()));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(second.LocalPort(), 0);
    EXPECT_EQ(second.WaitForDatagram(0), TUdpSocket::Wait::Failed);
    EXPECT_FALSE(bad.Open("999.1.1.1", 0));
    EXPECT_FALSE(bad.IsOpen());
}

// A wait of a minute ends as soon as another thread wakes the socket, and so does
// every later wait; the socket still reads what is sent.
TEST(TUdpSocket, WakeEndsAWaitAtOnce)
{
    TUdpSocket s;
    ASSERT_TRUE(s.Open("127.0.0.1", 0));
    auto waiting = std::async(std::launch::async, [&] {
        QElapsedTimer clock;
        clock.start();
        const TUdpSocket::Wait result = s.WaitForDatagram(60000);
        return std::make_pair(result, clock.elapsed());
    });
    std::this_thread::yield();
    s.Wake();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto [result, ms] = waiting.get();
    EXPECT_EQ(result, TUdpSocket::Wait::Woken);
    EXPECT_LT(ms, 20000);
    EXPECT_EQ(s.WaitForDatagram(60000), TUdpSocket::Wait::Woken);
}

// The second close must not close a descriptor that took the first one's number.
TEST(TUdpSocket, ClosesOnce)
{
    TUdpSocket s;
    ASSERT_TRUE(s.Open("127.0.0.1", 0));
    const uint16_t port = s.LocalPort();
    s.Close();
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.LocalPort(), 0);
    QTemporaryFile a, b;
    ASSERT_TRUE(a.open() && b.open());   // the lowest free numbers: those the socket had
    s.Close();
    s.Wake();
    EXPECT_NE(::fcntl(a.handle(), F_GETFD), -1);
    EXPECT_NE(::fcntl(b.handle(), F_GETFD), -1);
    TUdpSocket again;
    EXPECT_TRUE(again.Open("127.0.0.1", port));   // the port is free again
}

}
