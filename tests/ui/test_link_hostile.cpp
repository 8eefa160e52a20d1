// A peer that floods, leaves stale bytes behind or drops the link: what the window
// holds stays bounded while it serves its timers, nothing stale is replayed, and a
// TCP link the peer closed or reset is shown as lost and can be found and opened again.
#include "LinkWindowTest.h"
#include "console/Client.h"
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include "support/FakeClient.h"
#include "support/PtyPair.h"
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <ostream>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qint64 kFloodBytes = 8 << 20;
constexpr int kFloodMs = 1000;

// Console frames the window takes whole (ready frames, counted in m_readyCount).
QByteArray ReadyFrames(int count)
{
    const QByteArray one = MakeConsoleFrame(Cmd::Ready, QByteArray());
    QByteArray out;
    out.reserve(one.size() * count);
    for (int i = 0; i < count; ++i)
        out += one;
    return out;
}

// Pushes ready frames at the window from a thread of its own, as fast as the window
// lets it, until kFloodBytes are out, kFloodMs have passed or the line is gone. Over
// TCP it listens on loopback and floods the first connection; its own send buffer is
// small, as a network module's is, so what it pushed is what the window's side took.
class FloodPeer {
public:
    explicit FloodPeer(int serialFd = -1) : m_fd(serialFd)
    {
        if (serialFd >= 0)
            return;
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
            || ::listen(m_listen, 4) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
    }
    ~FloodPeer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0) {
            ::close(m_listen);
            if (m_fd >= 0)
                ::close(m_fd);
        }
    }
    uint16_t port() const { return m_port; }

    void start()
    {
        m_thread = std::thread([this] { run(); });
    }
    bool done() const { return m_done; }
    bool lineGone() const { return m_gone; }
    qint64 pushed() const { return m_pushed; }

private:
    void run()
    {
        QElapsedTimer clock;
        clock.start();
        if (m_listen >= 0 && !acceptOne(clock)) {
            m_done = true;
            return;
        }
        const QByteArray chunk = ReadyFrames(1170);
        qint64 offset = 0;
        while (!m_stop && m_pushed < kFloodBytes && clock.elapsed() < kFloodMs) {
            pollfd p {m_fd, POLLOUT, 0};
            if (::poll(&p, 1, 5) <= 0)
                continue;
            if (p.revents & (POLLERR | POLLHUP)) {
                m_gone = true;
                break;
            }
            const char* from = chunk.constData() + offset;
            const size_t size = size_t(chunk.size() - offset);
            const ssize_t n = m_listen >= 0 ? ::send(m_fd, from, size, MSG_NOSIGNAL | MSG_DONTWAIT) : ::write(m_fd, from, size);
            if (n > 0) {
                m_pushed += n;
                offset = (offset + n) % chunk.size();
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                m_gone = true;
                break;
            }
            if (m_listen >= 0) {   // what the window sends (probe, requests) is read and dropped
                char sink[512];
                while (::recv(m_fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
                }
            }
        }
        m_done = true;
    }

    bool acceptOne(const QElapsedTimer& clock)
    {
        while (!m_stop && clock.elapsed() < 5000) {
            pollfd p {m_listen, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            m_fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (m_fd < 0)
                return false;
            const int small = 16384;
            ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
            return true;
        }
        return false;
    }

    int m_listen = -1;
    int m_fd = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_done {false};
    std::atomic<bool> m_gone {false};
    std::atomic<qint64> m_pushed {0};
};

enum class Peer { Serial, Tcp, ProbeAfterSerialFind };

struct FloodCase {
    const char* name;
    Peer peer;
    bool receiving;   // reception on (the window frames what it reads), else off
};
void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class Flood : public LinkWindowTest, public ::testing::WithParamInterface<FloodCase> {};

}

TEST_P(Flood, WhatTheWindowHoldsStaysBoundedAndItsTimersRun)
{
    const FloodCase& c = GetParam();
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::unique_ptr<FloodPeer> peer;
    std::function<int()> held;
    int bound = 0;

    if (c.peer == Peer::Serial) {
        peer = std::make_unique<FloodPeer>(pty.masterFd());
        w->AddFoundDevice(pty.slavePath(), 0);
        w->m_deviceFound = 1;
        w->connectButtonClick();
        ASSERT_TRUE(w->m_client && w->m_client->IsOpen());
        held = [&] { return w->m_port->InputCount(); };
        bound = w->m_port->InputBufferSize();
    } else {
        peer = std::make_unique<FloodPeer>();
        ASSERT_NE(peer->port(), 0);
        TFmain::ConsoleTcpPort() = peer->port();
        if (c.peer == Peer::Tcp) {
            FoundTcp();
            w->connectButtonClick();
            ASSERT_TRUE(WaitUntil([&] { return Panel(1) == "On"; }));
            held = [&] { return w->ClientSocket1->ReceiveLength(); };
            bound = w->ClientSocket1->ReadBufferSize();
        } else {
            // Found on a serial port; a candidate from the network is probed all the same.
            w->scanportRxChar(NoSuchPort("ttyFound"), 2);
            w->OnCandidateAddress("127.0.0.1");
            w->IPSearchTimerTimer();
            held = [&] { return w->ClientSocket2->ReceiveLength(); };
            bound = w->ClientSocket2->ReadBufferSize();
        }
    }
    ASSERT_GT(bound, 0);
    if (!c.receiving && c.peer != Peer::ProbeAfterSerialFind)
        w->ShowDisconnected();
    const int readyBefore = w->m_readyCount;

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    int most = 0;
    peer->start();
    ASSERT_TRUE(WaitUntil([&] {
        most = std::max(most, held());
        return peer->done();
    }, 10000));
    const qint64 elapsed = clock.elapsed();

    EXPECT_LE(most, bound);
    // A timer of 10 ms gets at least one tick in every 100 ms of flood.
    EXPECT_GE(ticks, int(elapsed / 100)) << elapsed << " ms";
    if (c.receiving) {
        EXPECT_GT(w->m_readyCount, readyBefore);
    } else {
        // The peer is held back: only what the buffers on the way take gets out.
        EXPECT_LT(peer->pushed(), kFloodBytes / 4) << peer->pushed();
        EXPECT_EQ(w->m_readyCount, readyBefore);
    }
    if (c.peer == Peer::ProbeAfterSerialFind) {
        EXPECT_FALSE(w->ClientSocket2->Active());
        EXPECT_TRUE(peer->lineGone());
        EXPECT_EQ(w->m_deviceList, QStringList{NoSuchPort("ttyFound")});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Flood,
                         ::testing::Values(FloodCase{"SerialReceptionOff", Peer::Serial, false},
                                           FloodCase{"TcpReceptionOff", Peer::Tcp, false},
                                           FloodCase{"ProbeSocketAfterSerialFind", Peer::ProbeAfterSerialFind, false},
                                           FloodCase{"SerialReceiving", Peer::Serial, true},
                                           FloodCase{"TcpReceiving", Peer::Tcp, true}),
                         [](const ::testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });

namespace {
struct BacklogCase {
    const char* name;
    bool serial;
    int frames;   // more than the window's own buffer holds: the rest waits in the system
};
void PrintTo(const BacklogCase& c, std::ostream* os) { *os << c.name; }

class StaleBacklog : public LinkWindowTest, public ::testing::WithParamInterface<BacklogCase> {};
}

// What came while reception was off is dropped when it comes back on; what comes
// after that is read as usual.
TEST_P(StaleBacklog, IsDroppedWhenReceptionComesBackOn)
{
    const BacklogCase& c = GetParam();
    if (c.serial)
        FoundSerial();
    else
        FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    Btncon()->Click();
    ASSERT_EQ(w->ReceiveEnabled, 0);
    const int before = w->m_readyCount;

    const QByteArray backlog = ReadyFrames(c.frames);
    if (c.serial)
        console.sendSerial(backlog);
    else
        console.sendTcp(backlog);
    ASSERT_TRUE(console.waitSent(3000));
    auto held = [&] { return c.serial ? w->m_port->InputCount() : w->ClientSocket1->ReceiveLength(); };
    const int full = c.serial ? w->m_port->InputBufferSize() : w->ClientSocket1->ReadBufferSize();
    ASSERT_LT(full, backlog.size());
    ASSERT_TRUE(WaitUntil([&] { return held() == full; }));
    EXPECT_EQ(w->m_readyCount, before);

    w->EnableReceive();
    EXPECT_EQ(held(), 0);
    Serve(200);
    EXPECT_EQ(w->m_readyCount, before);

    const QByteArray fresh = ReadyFrames(1);
    if (c.serial)
        console.sendSerial(fresh);
    else
        console.sendTcp(fresh);
    ASSERT_TRUE(WaitUntil([&] { return w->m_readyCount == before + 1; }));
    Serve(50);
    EXPECT_EQ(w->m_readyCount, before + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleBacklog,
                         ::testing::Values(BacklogCase{"Serial", true, 300}, BacklogCase{"Tcp", false, 3000}),
                         [](const ::testing::TestParamInfo<BacklogCase>& info) { return std::string(info.param.name); });

namespace {
struct LossCase {
    const char* name;
    bool reset;          // a reset, else the peer closes in order
    bool receptionOff;   // logically disconnected when it happens
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class PeerLoss : public LinkWindowTest, public ::testing::WithParamInterface<LossCase> {};
}

TEST_P(PeerLoss, ShowsTheLinkLostAndANewFindAndConnectWork)
{
    const LossCase& c = GetParam();
    Seams::Hooks quick = Seams::Current();
    quick.sleep = [](int) {};
    Seams::ScopedHooks noSleeps(quick);
    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    w->polltimer->SetEnabled(true);
    if (c.receptionOff)
        Btncon()->Click();
    // Half a frame, then the link goes.
    console.sendTcp(MakeFullState().left(100));
    ASSERT_TRUE(console.waitSent(2000));
    if (c.reset)
        console.resetTcp();
    else
        console.dropTcp();

    ASSERT_TRUE(WaitUntil([&] { return w->m_client == nullptr; }));
    EXPECT_EQ(Panel(1), "Off");
    EXPECT_FALSE(LedOn());
    EXPECT_EQ(w->m_deviceReady, 0);
    EXPECT_EQ(w->m_xover->m_online, 0);
    EXPECT_FALSE(w->polltimer->Enabled());
    EXPECT_FALSE(Btncon()->Enabled());
    // Discovery and the connect command are offered again, as after the refresh button.
    EXPECT_EQ(w->m_deviceFound, 0);
    EXPECT_TRUE(w->m_deviceList.isEmpty());
    EXPECT_TRUE(w->IPSearchTimer->Enabled());
    EXPECT_TRUE(w->Find<TControl>("connectButton")->Enabled());
    EXPECT_TRUE(w->Find<TControl>("refleshBtn")->Enabled());

    // No logical reconnection over the dead link, and no tick sends anything.
    console.clearReceived();
    w->btnconClick();
    w->polltimerTimer();
    EXPECT_EQ(Panel(1), "Off");
    Serve(100);
    EXPECT_TRUE(console.received().isEmpty());

    // The console answers the next probe; it is found and connected again.
    w->OnCandidateAddress("127.0.0.1");
    w->IPSearchTimerTimer();
    ASSERT_TRUE(WaitUntil([&] { return w->m_deviceFound != 0; }));
    EXPECT_EQ(w->m_deviceList, QStringList{"127.0.0.1"});
    ASSERT_TRUE(ConnectAndWaitReady());
    EXPECT_EQ(Panel(1), "On");
    EXPECT_TRUE(LedOn());
    EXPECT_TRUE(w->m_client->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, PeerLoss,
                         ::testing::Values(LossCase{"ClosedMidFrame", false, false}, LossCase{"ResetMidFrame", true, false},
                                           LossCase{"ResetWhileLogicallyDisconnected", true, true}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// The logical reconnect needs an open transport: over one that is gone (before its loss
// has been handled, or with none at all) it neither shows "On" nor writes.
TEST_F(LinkWindowTest, ReconnectDoesNothingWithoutAnOpenTransport)
{
    for (const bool withTransport : {true, false}) {
        SCOPED_TRACE(withTransport ? "closed transport" : "no transport");
        auto* client = withTransport ? new FakeClient : nullptr;
        if (client)
            client->open = false;
        w->m_client = client;   // the window owns it from here
        w->m_deviceFound = 1;
        w->ShowDisconnected();
        w->btnconClick();
        EXPECT_EQ(Panel(1), "Off");
        EXPECT_EQ(w->ReceiveEnabled, 0);
        EXPECT_EQ(w->m_xover->m_online, 0);
        if (client) {
            EXPECT_EQ(client->writeAttempts, 0);
        }
        w->FreeClient();
    }
}
