// The window's side of discovery: candidates from the UDP replies, the TCP probe of
// each, the five-probe limit, the answers over TCP and serial, and the refresh button.
// Everything stays on loopback addresses and pseudo-terminals.
#include "LinkWindowTest.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include <QElapsedTimer>
#include <ostream>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A UDP sender on a loopback address of its own, so its replies can be told apart.
class UdpSender {
public:
    explicit UdpSender(const char* address)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &a.sin_addr);
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~UdpSender()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool bound() const { return m_bound; }
    bool sendTo(uint16_t port, int size) const
    {
        const QByteArray data(size, 'x');
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        return ::sendto(m_fd, data.constData(), size_t(size), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) == size;
    }

private:
    int m_fd = -1;
    bool m_bound = false;
};

}

class DiscoveryWindowTest : public LinkWindowTest {
protected:
    QStringList candidates;   // what reached the window from the receivers

    void StartDiscovery()
    {
        QObject::connect(w->m_discovery, &LDiscovery::CandidateFound, w.get(),
                         [this](const QString& a) { candidates << a; });
        w->StartDiscovery();
    }
    // A candidate handed over and its tick of the search timer.
    void Offer(const QString& address)
    {
        w->OnCandidateAddress(address);
        w->IPSearchTimerTimer();
    }
    QString Probed() const { return w->ClientSocket2->Host(); }
};

namespace {
struct ReplySocket {
    const char* name;
    bool request;   // the request socket, else the module socket
};
void PrintTo(const ReplySocket& c, std::ostream* os) { *os << c.name; }

class ReplyLength : public DiscoveryWindowTest, public ::testing::WithParamInterface<ReplySocket> {};
}

// A reply of 12 bytes gives no candidate, one of 13 does, on either socket.
TEST_P(ReplyLength, ThirteenBytesMakeACandidateTwelveDoNot)
{
    StartDiscovery();
    const uint16_t port = GetParam().request ? w->m_discovery->RequestSocketPort() : w->m_discovery->ModuleSocketPort();
    ASSERT_NE(port, 0);
    UdpSender shortReply("127.0.0.2"), longReply("127.0.0.3");
    ASSERT_TRUE(shortReply.bound() && longReply.bound());
    ASSERT_TRUE(shortReply.sendTo(port, 12));
    ASSERT_TRUE(longReply.sendTo(port, 13));
    ASSERT_TRUE(WaitUntil([&] { return w->m_candidateAddress == "127.0.0.3"; }));
    EXPECT_FALSE(candidates.contains("127.0.0.2"));
    EXPECT_TRUE(w->IPSearchTimer->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Sockets, ReplyLength,
                         ::testing::Values(ReplySocket{"Request", true}, ReplySocket{"Module", false}),
                         [](const ::testing::TestParamInfo<ReplySocket>& info) { return std::string(info.param.name); });

TEST_F(DiscoveryWindowTest, ACandidateIsProbedOnceUntilRefresh)
{
    Offer("127.0.0.5");
    EXPECT_EQ(Probed(), "127.0.0.5");
    EXPECT_EQ(w->ClientSocket2->Port(), int(console.tcpPort()));
    EXPECT_EQ(w->m_networkProbeCount, 1);
    EXPECT_EQ(w->m_probedIps, QStringList{"127.0.0.5"});

    w->IPSearchTimer->SetEnabled(false);
    w->OnCandidateAddress("127.0.0.5");
    EXPECT_FALSE(w->IPSearchTimer->Enabled());   // already probed: the timer is not started
    w->IPSearchTimerTimer();
    EXPECT_EQ(w->m_networkProbeCount, 1);

    // The refresh forgets the probed list but keeps the candidate: it is probed again.
    w->refleshBtnClick();
    EXPECT_TRUE(w->IPSearchTimer->Enabled());
    w->IPSearchTimerTimer();
    EXPECT_EQ(w->m_networkProbeCount, 2);
    EXPECT_EQ(w->m_probedIps, QStringList{"127.0.0.5"});
}

TEST_F(DiscoveryWindowTest, AfterFiveProbesTheNextCandidateRestsTheTimer)
{
    for (int i = 11; i <= 15; ++i) {
        Offer(QString("127.0.0.%1").arg(i));
        EXPECT_EQ(Probed(), QString("127.0.0.%1").arg(i));
    }
    EXPECT_EQ(w->m_networkProbeCount, 5);

    Offer("127.0.0.16");
    EXPECT_EQ(Probed(), "127.0.0.15");   // listed as probed, without a probe
    EXPECT_TRUE(w->m_probedIps.contains("127.0.0.16"));
    EXPECT_EQ(w->m_networkProbeCount, 0);
    EXPECT_FALSE(w->IPSearchTimer->Enabled());

    Offer("127.0.0.17");   // the next find starts the timer again and is probed
    EXPECT_TRUE(w->IPSearchTimer->Enabled());
    EXPECT_EQ(Probed(), "127.0.0.17");
    EXPECT_EQ(w->m_networkProbeCount, 1);
}

TEST_F(DiscoveryWindowTest, ShortOrEmptyCandidatesAreNotProbed)
{
    for (const char* address : {"", "   ", "1"}) {
        w->m_candidateAddress = address;
        w->IPSearchTimerTimer();
    }
    EXPECT_TRUE(w->m_probedIps.isEmpty());
    EXPECT_EQ(w->m_networkProbeCount, 0);
}

// From a reply on the request socket to the found device: the TCP answer pauses the
// threads and stops the timer; the refresh resumes them and probes the candidate again.
TEST_F(DiscoveryWindowTest, TcpAnswerPausesDiscoveryAndRefreshResumesIt)
{
    StartDiscovery();
    UdpSender consoleReply("127.0.0.1");
    ASSERT_TRUE(consoleReply.sendTo(w->m_discovery->RequestSocketPort(), 20));
    ASSERT_TRUE(WaitUntil([&] { return w->m_candidateAddress == "127.0.0.1"; }));
    w->IPSearchTimerTimer();
    ASSERT_TRUE(WaitUntil([&] { return w->m_deviceFound != 0; }));

    EXPECT_EQ(console.frames(Cmd::Ping).value(0), QByteArray(reinterpret_cast<const char*>(LDiscovery::ProbeFrame), 8));
    EXPECT_TRUE(w->m_discovery->IsNetworkPaused());
    EXPECT_TRUE(w->m_discovery->IsProbePaused());
    EXPECT_FALSE(w->IPSearchTimer->Enabled());
    EXPECT_FALSE(w->ClientSocket2->Active());
    EXPECT_EQ(w->m_deviceList, QStringList{"127.0.0.1"});
    EXPECT_EQ(w->m_linkType, 1);
    EXPECT_EQ(Caption("concTypeLb"), "NET");
    EXPECT_EQ(Caption("ipLabel"), "127.0.0.1");
    EXPECT_TRUE(Lines("lineM").contains("ip: 127.0.0.1"));
    w->OnCandidateAddress("127.0.0.9");   // handed over just before the pause: dropped
    EXPECT_FALSE(w->IPSearchTimer->Enabled());

    w->refleshBtnClick();
    EXPECT_FALSE(w->m_discovery->IsNetworkPaused());
    EXPECT_FALSE(w->m_discovery->IsProbePaused());
    EXPECT_TRUE(w->IPSearchTimer->Enabled());
    EXPECT_EQ(w->m_deviceFound, 0);
    EXPECT_TRUE(w->m_deviceList.isEmpty());
    EXPECT_TRUE(Lines("lineM").isEmpty());
    EXPECT_EQ(Caption("concTypeLb"), "");
    EXPECT_EQ(Caption("ipLabel"), "");

    w->IPSearchTimerTimer();
    EXPECT_TRUE(WaitUntil([&] { return w->m_deviceFound != 0; }));
    EXPECT_EQ(console.count(Cmd::Ping), 2);
}

// Once a device is found, a later TCP answer is not taken: the probe socket is
// closed when it arrives.
TEST_F(DiscoveryWindowTest, SerialFindWinsOverALaterTcpAnswer)
{
    const QString first = NoSuchPort("ttyFirst"), second = NoSuchPort("ttySecond");
    w->scanportRxChar(first, 2);
    w->scanportRxChar(second, 5);   // a second port answering later is ignored
    Offer("127.0.0.1");
    ASSERT_TRUE(console.waitForCommand(Cmd::Ping, 3000));
    EXPECT_TRUE(WaitUntil([&] { return !w->ClientSocket2->Active(); }));
    EXPECT_TRUE(WaitUntil([&] { return console.tcpConnections() == 0; }));
    EXPECT_EQ(w->m_deviceList, QStringList{first});
    EXPECT_EQ(Caption("concTypeLb"), "COM");
    EXPECT_EQ(w->m_linkType, 0);
    EXPECT_FALSE(w->m_discovery->IsNetworkPaused());
    EXPECT_EQ(Lines("lineM"), QStringList{"serialPort: " + first});
}

namespace {
struct ProbeFailure {
    int code;
    bool shown;
};
void PrintTo(const ProbeFailure& c, std::ostream* os) { *os << "code " << c.code; }

class ScanportException : public DiscoveryWindowTest, public ::testing::WithParamInterface<ProbeFailure> {};
}

TEST_P(ScanportException, ShowsErrorForTheFailureCodes)
{
    const QString before = Panel(6);
    w->scanportException(GetParam().code);
    EXPECT_EQ(Panel(6), GetParam().shown ? QString("Error") : before);
}

INSTANTIATE_TEST_SUITE_P(Codes, ScanportException,
                         ::testing::Values(ProbeFailure{TComPort::OpenFailed, true}, ProbeFailure{TComPort::WriteFailed, true},
                                           ProbeFailure{TComPort::SetStateFailed, true},
                                           ProbeFailure{TComPort::EscapeFailed, true},
                                           ProbeFailure{TComPort::WaitFailed, true}, ProbeFailure{0, false},
                                           ProbeFailure{3, false}, ProbeFailure{21, false}));

// The prober finds the console on a pseudo-terminal; connecting pauses the prober and
// takes its port away, so it never writes into the live link.
TEST_F(DiscoveryWindowTest, SerialFindThenConnectKeepsTheProberOffTheLink)
{
    const QString port = console.serialPort();
    Discovery().portLister = [port] { return QStringList{port}; };
    Discovery().probePassMs = 100;
    Discovery().probeAfterPortMs = 20;
    MakeWindow();
    StartDiscovery();

    ASSERT_TRUE(WaitUntil([&] { return w->m_deviceFound != 0; }, 5000));
    EXPECT_EQ(w->m_deviceList, QStringList{port});
    EXPECT_EQ(Caption("concTypeLb"), "COM");
    EXPECT_EQ(Caption("ipLabel"), port);
    EXPECT_TRUE(Lines("lineM").contains("serialPort: " + port));
    EXPECT_EQ(w->m_serialPorts, QStringList{port});
    EXPECT_FALSE(w->m_discovery->IsProbePaused());   // a serial find pauses nothing

    console.clearReceived();
    ASSERT_TRUE(ConnectAndWaitReady());
    EXPECT_TRUE(w->m_discovery->IsProbePaused());
    EXPECT_EQ(console.commands().first(), Cmd::FullState);
    EXPECT_EQ(Panel(6), port);
    console.clearReceived();
    const int turns = w->m_discovery->ProberTurns();
    ASSERT_TRUE(WaitUntil([&] { return w->m_discovery->ProberTurns() >= turns + 3; }, 10000));
    ASSERT_TRUE(console.waitSent(2000));   // what the link has sent is in
    EXPECT_EQ(console.count(Cmd::Ping), 0);
    EXPECT_EQ(Panel(6), port);
}

// Creating the window starts discovery (on loopback in tests) and the port-list watch;
// closing it stops the threads and the search timer.
TEST_F(DiscoveryWindowTest, CreateStartsDiscoveryAndCloseStopsIt)
{
    w->FormCreate();
    w->FormShow();
    EXPECT_TRUE(w->m_discovery->IsRunning());
    EXPECT_NE(w->m_discovery->RequestSocketPort(), 0);
    EXPECT_TRUE(w->m_deviceWatch->Enabled());
    EXPECT_TRUE(w->IPSearchTimer->Enabled());
    w->FormClose();
    EXPECT_FALSE(w->m_discovery->IsRunning());
    EXPECT_FALSE(w->IPSearchTimer->Enabled());
}
