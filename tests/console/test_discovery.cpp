// Discovery workers on loopback only: every socket is bound to a 127.x address,
// the "broadcast" goes to 127.0.0.1 and the test's own ports, and the serial
// prober walks pseudo-terminals.
#include "console/Discovery.h"
#include "support/PtyPair.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <functional>
#include <vector>

namespace {

// A plain UDP socket on a loopback address, for the console's side.
class UdpPeer {
public:
    explicit UdpPeer(const char* address = "127.0.0.1", uint16_t port = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &a.sin_addr);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~UdpPeer() { ::close(m_fd); }
    bool bound() const { return m_bound; }
    uint16_t port() const { return m_port; }

    void sendTo(uint16_t port, const QByteArray& data) const
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        ::sendto(m_fd, data.constData(), size_t(data.size()), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // One datagram within maxMs; empty when none came. fromPort tells the sender's port.
    bool receive(QByteArray& data, int maxMs, uint16_t* fromPort = nullptr) const
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, maxMs) <= 0)
            return false;
        char buffer[2048];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0)
            return false;
        data = QByteArray(buffer, int(n));
        if (fromPort)
            *fromPort = ntohs(from.sin_port);
        return true;
    }
    int drain() const
    {
        QByteArray d;
        int n = 0;
        while (receive(d, 0))
            ++n;
        return n;
    }

private:
    int m_fd = -1;
    bool m_bound = false;
    uint16_t m_port = 0;
};

// Serves the owner's event loop until done() or maxMs; true when done.
bool ServeUntil(const std::function<bool()>& done, int maxMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > maxMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

void ServeFor(int ms)
{
    ServeUntil([] { return false; }, ms);
}

QByteArray Bytes(const uint8_t* b, int n) { return QByteArray(reinterpret_cast<const char*>(b), n); }

// Every address and port on loopback, short periods, and no real serial port.
DiscoveryConfig LoopbackConfig(uint16_t requestDest, uint16_t moduleDest)
{
    DiscoveryConfig c;
    c.broadcastAddress = "127.0.0.1";
    c.bindAddress = "127.0.0.1";
    c.requestDestPort = requestDest;
    c.moduleDestPort = moduleDest;
    c.requestBindPort = 0;
    c.moduleBindPort = 0;
    c.requestPeriodMs = 200;
    c.modulePeriodMs = 130;
    c.requestPassMs = 5;
    c.modulePassMs = 5;
    c.receiveWaitMs = 50;
    c.probeBeforePortMs = 1;
    c.probeAfterPortMs = 60;
    c.probePassMs = 200;
    c.enumerateRetryMs = 100;
    c.joinBoundMs = 1000;
    c.portLister = [] { return QStringList(); };
    return c;
}

// What the owner's thread is handed, and on which thread it arrived.
struct Received {
    QStringList candidates;
    QList<QPair<QString, QByteArray>> answers;
    QList<QPair<int, QString>> failures;
    QList<QStringList> listings;
    bool offThread = false;

    void attach(LDiscovery& d)
    {
        QThread* main = QCoreApplication::instance()->thread();
        QObject::connect(&d, &LDiscovery::CandidateFound, [this, main](const QString& a) {
            offThread |= QThread::currentThread() != main;
            candidates << a;
        });
        QObject::connect(&d, &LDiscovery::SerialAnswered, [this, main](const QString& p, const QByteArray& b) {
            offThread |= QThread::currentThread() != main;
            answers.append({p, b});
        });
        QObject::connect(&d, &LDiscovery::SerialFailed, [this, main](int code, const QString& p) {
            offThread |= QThread::currentThread() != main;
            failures.append({code, p});
        });
        QObject::connect(&d, &LDiscovery::SerialPortsListed, [this, main](const QStringList& l) {
            offThread |= QThread::currentThread() != main;
            listings.append(l);
        });
    }
};

class DiscoveryNet : public ::testing::Test {
protected:
    UdpPeer requestPeer;   // stands where the request is broadcast to
    UdpPeer modulePeer;    // stands where the search word is broadcast to
    DiscoveryConfig config = LoopbackConfig(requestPeer.port(), modulePeer.port());
    Received got;
};

TEST(DiscoveryWords, AreTheWireBytes)
{
    const uint8_t request[] = {0x01, 0x02, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF};
    EXPECT_EQ(Bytes(LDiscovery::DiscoveryRequest, LDiscovery::RequestSize), Bytes(request, 12));
    EXPECT_EQ(Bytes(LDiscovery::ModuleSearchWord, LDiscovery::SearchWordSize),
              QByteArray("HF-A11ASSISTHREAD", 17) + QByteArray(1, '\0'));
    const uint8_t probe[] = {0x01, 0x20, 0x03, 0x08, 0x81, 0x01, 0x01, 0x40};
    EXPECT_EQ(Bytes(LDiscovery::ProbeFrame, LDiscovery::ProbeSize), Bytes(probe, 8));
}

TEST(DiscoveryConfigDefaults, KeepTheProductAddressesAndPace)
{
    const DiscoveryConfig c;
    EXPECT_EQ(c.broadcastAddress, "255.255.255.255");
    EXPECT_EQ(c.requestDestPort, 8000);
    EXPECT_EQ(c.requestBindPort, 8000);
    EXPECT_EQ(c.moduleDestPort, 48899);
    EXPECT_EQ(c.moduleBindPort, 48899);
    EXPECT_EQ(c.requestPeriodMs, 2000);
    EXPECT_EQ(c.modulePeriodMs, 1300);
    EXPECT_EQ(c.requestPassMs, 20);
    EXPECT_EQ(c.modulePassMs, 10);
    EXPECT_EQ(c.probeBeforePortMs, 1);
    EXPECT_EQ(c.probeAfterPortMs, 100);
    EXPECT_EQ(c.probePassMs, 3000);
    EXPECT_EQ(c.enumerateRetryMs, 3000);
}

// Each broadcaster sends its own datagram, byte for byte, from its own socket,
// and waits its period between two sends.
TEST_F(DiscoveryNet, BroadcastersSendTheirDatagramAtTheirPace)
{
    LDiscovery d(config);
    d.StartDiscovery();
    ASSERT_NE(d.RequestSocketPort(), 0);
    ASSERT_NE(d.ModuleSocketPort(), 0);

    struct Case {
        const UdpPeer& peer;
        QByteArray expected;
        uint16_t fromPort;
        int periodMs;
    } cases[] = {
        {requestPeer, Bytes(LDiscovery::DiscoveryRequest, 12), d.RequestSocketPort(), config.requestPeriodMs},
        {modulePeer, Bytes(LDiscovery::ModuleSearchWord, 18), d.ModuleSocketPort(), config.modulePeriodMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodMs);
        QByteArray first, second;
        uint16_t from = 0;
        c.peer.drain();   // from here on each datagram is taken as it arrives
        ASSERT_TRUE(c.peer.receive(first, 1000, &from));
        EXPECT_EQ(first, c.expected);
        EXPECT_EQ(from, c.fromPort);
        QElapsedTimer gap;
        gap.start();
        ASSERT_TRUE(c.peer.receive(second, 1000));
        EXPECT_EQ(second, c.expected);
        EXPECT_GE(gap.elapsed(), c.periodMs * 7 / 10);
    }
    EXPECT_TRUE(d.StopWorkerThreads());
}

// Only a reply longer than 12 bytes makes its sender a candidate, whatever it holds,
// on either socket. A short reply from one address is followed by a long one from
// another; datagrams are read in order, so once the long one is seen the short one
// has been judged.
TEST_F(DiscoveryNet, OnlyRepliesLongerThanTwelveBytesGiveACandidate)
{
    LDiscovery d(config);
    got.attach(d);
    d.StartDiscovery();

    struct Case {
        int size;
        bool candidate;
    } cases[] = {{0, false}, {1, false}, {12, false}, {13, true}, {18, true}, {100, true}, {400, true}};

    const uint16_t sockets[] = {d.RequestSocketPort(), d.ModuleSocketPort()};
    for (uint16_t target : sockets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("port %1, %2 bytes").arg(target).arg(c.size).toStdString());
            got.candidates.clear();
            UdpPeer tested("127.0.0.2");
            UdpPeer marker("127.0.0.3");
            ASSERT_TRUE(tested.bound() && marker.bound());
            tested.sendTo(target, QByteArray(c.size, char(0xA5)));
            marker.sendTo(target, QByteArray(13, '\0'));
            ASSERT_TRUE(ServeUntil([&] { return got.candidates.contains("127.0.0.3"); }, 2000));
            EXPECT_EQ(got.candidates.contains("127.0.0.2"), c.candidate);
        }
    }
    EXPECT_FALSE(got.offThread);
    EXPECT_TRUE(d.StopWorkerThreads());
}

// While paused nothing is sent and nothing is read; a reply that waited is read
// once the pause ends, and the broadcasts resume.
TEST_F(DiscoveryNet, PauseStopsSendingAndReceiving)
{
    LDiscovery d(config);
    got.attach(d);
    d.StartDiscovery();
    QByteArray data;
    ASSERT_TRUE(requestPeer.receive(data, 1000));

    d.PauseDiscovery(true);
    EXPECT_TRUE(d.IsNetworkPaused() && d.IsProbePaused());
    requestPeer.drain();
    modulePeer.drain();

    UdpPeer console("127.0.0.2");
    console.sendTo(d.ModuleSocketPort(), QByteArray(20, 'x'));
    ServeFor(2 * config.requestPeriodMs + 50);
    // A broadcaster that had looked at the flag just before it was set sends once more;
    // at the pace of two periods a second send would be there.
    EXPECT_LE(requestPeer.drain(), 1);
    EXPECT_LE(modulePeer.drain(), 1);
    EXPECT_TRUE(got.candidates.isEmpty());

    d.PauseDiscovery(false);
    EXPECT_TRUE(ServeUntil([&] { return got.candidates.contains("127.0.0.2"); }, 1000));
    EXPECT_TRUE(requestPeer.receive(data, 1000));
    EXPECT_TRUE(modulePeer.receive(data, 1000));
    EXPECT_TRUE(d.StopWorkerThreads());
}

// A stop ends every thread within a bound however long the periods are, frees
// both ports, and nothing more is sent.
TEST_F(DiscoveryNet, StopJoinsQuicklyAndClosesBothSockets)
{
    config.requestPeriodMs = 5000;
    config.modulePeriodMs = 5000;
    config.probePassMs = 5000;
    config.enumerateRetryMs = 5000;
    // The receivers would wait half a minute for a datagram: the stop wakes them.
    config.receiveWaitMs = 30000;
    config.joinBoundMs = 25000;
    LDiscovery d(config);
    d.StartDiscovery();
    QByteArray data;
    ASSERT_TRUE(requestPeer.receive(data, 1000));   // every thread is in its long sleep or wait now
    ASSERT_TRUE(modulePeer.receive(data, 1000));
    const uint16_t requestPort = d.RequestSocketPort();
    const uint16_t modulePort = d.ModuleSocketPort();
    EXPECT_TRUE(d.IsRunning());

    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(d.StopWorkerThreads());
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_FALSE(d.IsRunning());

    EXPECT_TRUE(UdpPeer("127.0.0.1", requestPort).bound());
    EXPECT_TRUE(UdpPeer("127.0.0.1", modulePort).bound());
    EXPECT_FALSE(requestPeer.receive(data, 100));
    EXPECT_TRUE(d.StopWorkerThreads());   // a second stop is harmless
}

// A port already in use: that socket reports -1 and its threads run without
// effect; the other socket works as before, and the stop is as quick.
TEST_F(DiscoveryNet, BusyPortFailsOnlyItsOwnSocket)
{
    UdpPeer squatter("127.0.0.1");
    config.requestBindPort = squatter.port();
    LDiscovery d(config);
    EXPECT_EQ(d.OpenRequestSocket(), -1);
    EXPECT_EQ(d.RequestSocketPort(), 0);
    EXPECT_EQ(d.OpenModuleSocket(), 0);
    EXPECT_EQ(d.OpenModuleSocket(), 0);   // already open: kept as it is
    d.StartDiscovery();

    QByteArray data;
    EXPECT_TRUE(modulePeer.receive(data, 1000));
    EXPECT_FALSE(requestPeer.receive(data, 2 * config.requestPeriodMs));
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(d.StopWorkerThreads());
    EXPECT_LT(t.elapsed(), 600);
}

// Sockets opened without threads are closed with their owner.
TEST_F(DiscoveryNet, OwnerClosesSocketsWithoutThreads)
{
    uint16_t port = 0;
    {
        LDiscovery d(config);
        ASSERT_EQ(d.OpenRequestSocket(), 0);
        port = d.RequestSocketPort();
        EXPECT_FALSE(UdpPeer("127.0.0.1", port).bound());
    }
    EXPECT_TRUE(UdpPeer("127.0.0.1", port).bound());
}

// --- the serial prober, against pseudo-terminals

// Open descriptors of this process on that path (the pair's own slave is one).
int OpenCount(const QString& path)
{
    int n = 0;
    const QFileInfoList fds = QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fd : fds)
        if (fd.symLinkTarget() == path)
            ++n;
    return n;
}

// Watches the console's side of several lines and notes which line got a probe
// first, serving the owner's events meanwhile.
struct ProbeWatch {
    std::vector<PtyPair*> lines;
    std::vector<QByteArray> got;
    QStringList order;   // slave paths, in the order their first probe came
    std::function<void(PtyPair&)> onProbe;

    explicit ProbeWatch(std::vector<PtyPair*> l) : lines(std::move(l)), got(lines.size()) {}

    bool untilAllProbed(int maxMs)
    {
        return ServeUntil(
            [&] {
                for (size_t i = 0; i < lines.size(); ++i) {
                    const QByteArray chunk = lines[i]->read(0);
                    if (chunk.isEmpty())
                        continue;
                    got[i] += chunk;
                    if (got[i].size() >= LDiscovery::ProbeSize && !order.contains(lines[i]->slavePath())) {
                        order << lines[i]->slavePath();
                        if (onProbe)
                            onProbe(*lines[i]);
                    }
                }
                return order.size() == int(lines.size());
            },
            maxMs);
    }
};

class DiscoverySerial : public DiscoveryNet {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.ok() && b.ok() && c.ok());
        // The network side talks to the test's own ports only and is not looked at here.
        config.requestPeriodMs = 5000;
        config.modulePeriodMs = 5000;
    }
    PtyPair a, b, c;
};

// One pass writes the probe frame to every listed port, the last listed first; a
// port that answers is handed to the owner's thread with what it sent.
TEST_F(DiscoverySerial, ProbesLastListedFirstAndHandsOverTheAnswer)
{
    const QStringList listed = {a.slavePath(), b.slavePath(), c.slavePath()};
    config.portLister = [listed] { return listed; };
    LDiscovery d(config);
    got.attach(d);
    d.StartDiscovery();

    const QByteArray answer("\x10\x02\x30\x04\x81", 5);
    ProbeWatch watch({&a, &b, &c});
    watch.onProbe = [&](PtyPair& line) {
        if (&line == &b)
            line.write(answer);   // answers while the prober has it open
    };
    ASSERT_TRUE(watch.untilAllProbed(2000));
    EXPECT_EQ(watch.order, (QStringList{c.slavePath(), b.slavePath(), a.slavePath()}));
    for (const QByteArray& frame : watch.got)
        EXPECT_EQ(frame.left(LDiscovery::ProbeSize), Bytes(LDiscovery::ProbeFrame, LDiscovery::ProbeSize));

    ASSERT_TRUE(ServeUntil([&] { return !got.answers.isEmpty(); }, 1000));
    EXPECT_EQ(got.answers.first().first, b.slavePath());
    EXPECT_EQ(got.answers.first().second, answer);
    EXPECT_EQ(got.listings, (QList<QStringList>{listed}));
    EXPECT_TRUE(got.failures.isEmpty());
    EXPECT_FALSE(got.offThread);
    EXPECT_TRUE(d.StopWorkerThreads());
}

// The next pass probes again; an answer that comes while the last port of a pass
// is still open (during the pause between passes) is handed over too.
TEST_F(DiscoverySerial, ProbesEveryPassAndHearsLateAnswers)
{
    config.portLister = [this] { return QStringList{a.slavePath()}; };
    // No wait after the probe: from the probe on, the prober sits in its pause.
    config.probeAfterPortMs = 0;
    config.probePassMs = 300;
    LDiscovery d(config);
    got.attach(d);
    d.StartDiscovery();

    ASSERT_EQ(a.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    a.write("late");
    EXPECT_TRUE(ServeUntil([&] { return !got.answers.isEmpty(); }, 5000));
    ASSERT_FALSE(got.answers.isEmpty());
    EXPECT_EQ(got.answers.first().second, QByteArray("late"));
    EXPECT_EQ(a.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    EXPECT_TRUE(d.StopWorkerThreads());
}

// With no port listed the prober lists again until one appears; a list the owner
// gives replaces the prober's own; a probe pause skips whole passes.
TEST_F(DiscoverySerial, ListsUntilAPortAppearsThenFollowsTheOwnersList)
{
    std::atomic<int> calls{0};
    config.portLister = [&, path = a.slavePath()] { return ++calls < 3 ? QStringList() : QStringList{path}; };
    LDiscovery d(config);
    got.attach(d);
    d.StartDiscovery();

    ASSERT_EQ(a.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    EXPECT_EQ(calls.load(), 3);
    ASSERT_TRUE(ServeUntil([&] { return !got.listings.isEmpty(); }, 500));
    EXPECT_EQ(got.listings, (QList<QStringList>{{a.slavePath()}}));

    // Serves the owner's events until the prober has made n more turns.
    auto turns = [&](int n) {
        const int until = d.ProberTurns() + n;
        return ServeUntil([&] { return d.ProberTurns() >= until; }, 10000);
    };
    d.SetSerialPorts({b.slavePath()});
    EXPECT_EQ(d.SerialPorts(), QStringList{b.slavePath()});
    EXPECT_EQ(b.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    a.read(0);   // a pass under way when the list was replaced
    ASSERT_TRUE(turns(2));
    EXPECT_TRUE(a.read(0).isEmpty());
    EXPECT_EQ(calls.load(), 3);   // a listed port stops the prober's own listing

    d.PauseDiscovery(true);
    ASSERT_TRUE(turns(1));   // a pass under way when the flag was set
    b.read(0);
    ASSERT_TRUE(turns(2));
    EXPECT_TRUE(b.read(0).isEmpty());
    d.PauseDiscovery(false);
    EXPECT_EQ(b.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    EXPECT_TRUE(d.StopWorkerThreads());
}

// A port that cannot be opened reports the open failure to the owner's thread and
// the prober goes on with the next port.
TEST_F(DiscoverySerial, FailedPortIsReportedAndSkipped)
{
    const QString missing = QDir::temp().filePath("saronel-no-such-port");
    config.portLister = [this, missing] { return QStringList{a.slavePath(), missing}; };
    LDiscovery d(config);
    got.attach(d);
    d.StartDiscovery();

    EXPECT_EQ(a.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    ASSERT_TRUE(ServeUntil([&] { return !got.failures.isEmpty(); }, 500));
    EXPECT_EQ(got.failures.first(), qMakePair(1, missing));
    EXPECT_FALSE(got.offThread);
    EXPECT_TRUE(d.StopWorkerThreads());
}

// The owner can take the prober's port back (before the link opens it), and the
// prober's port is closed when it stops.
TEST_F(DiscoverySerial, ProbePortIsGivenBackOnRequestAndAtStop)
{
    config.portLister = [this] { return QStringList{a.slavePath()}; };
    config.probeAfterPortMs = 20;
    LDiscovery d(config);
    d.StartDiscovery();
    ASSERT_EQ(a.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    ASSERT_EQ(OpenCount(a.slavePath()), 2);   // the pair's own slave and the prober's port

    d.SetProbePaused(true);
    EXPECT_TRUE(d.CloseProbePort(500));
    EXPECT_EQ(OpenCount(a.slavePath()), 1);

    d.SetProbePaused(false);
    ASSERT_EQ(a.readExactly(8, 2000), Bytes(LDiscovery::ProbeFrame, 8));
    EXPECT_TRUE(d.StopWorkerThreads());
    EXPECT_EQ(OpenCount(a.slavePath()), 1);
    EXPECT_TRUE(d.CloseProbePort(10));   // nothing left to close
}

}
