// The two transports on real links: the serial one over a pseudo-terminal, the TCP
// one over loopback.
#include "console/ComClient.h"
#include "console/NetClient.h"
#include "platform/Seams.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include "support/EventBarrier.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Serves the event loop until the condition holds, at most maxMs.
bool WaitFor(const std::function<bool()>& done, int maxMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > maxMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray Bytes(std::initializer_list<uint8_t> b)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(b)), int(b.size()));
}

const QByteArray kFrame = Bytes({0x01, 0x20, 0x03, 0x08, 0x81, 0x01, 0x01, 0x40, 0x55});

// Bytes that tell their place in the stream, so loss and reordering show.
QByteArray Numbered(int count)
{
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i)
        out[i] = char(i % 251);
    return out;
}

struct Failure {
    int code;
    QString message;
};

// A serial component set up as the window sets its ports, with every event recorded.
class SerialLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        Seams::Hooks h = Seams::Current();
        h.sleep = [this](int ms) { sleeps.push_back(ms); };
        hooks = std::make_unique<Seams::ScopedHooks>(h);
        Configure(port);
        Record(port);
    }

    static void Configure(TComPort& p)
    {
        p.SetInputBufferSize(512);
        p.SetOutputBufferSize(512);
        TComPort::Timeouts t;
        t.ReadInterval = 1;
        t.ReadTotalMultiplier = -1;
        t.ReadTotalConstant = -1;
        p.SetTimeouts(t);
        p.SetBaudRate(19200);
        p.SetTriggersOnRxChar(true);
    }

    void Record(TComPort& p)
    {
        p.OnAfterOpen = [this] { ++opened; };
        p.OnAfterClose = [this] { ++closed; };
        p.OnError = [this] { ++errors; };
        p.OnException = [this](int code, const QString& m) { failures.push_back({code, m}); };
    }

    bool HasFailure(int code) const
    {
        for (const Failure& f : failures)
            if (f.code == code)
                return true;
        return false;
    }

    PtyPair pty;
    TComPort port;
    ComClient client {&port};
    std::vector<int> sleeps;
    std::unique_ptr<Seams::ScopedHooks> hooks;
    int opened = 0, closed = 0, errors = 0;
    std::vector<Failure> failures;
};

TEST_F(SerialLink, OpensAt19200_8N1AndWritesWithTheTenMsPause)
{
    client.SetTarget(pty.slavePath());
    EXPECT_EQ(client.GetTarget(), pty.slavePath());
    client.Open();
    // The open event runs inside Open: the connect command relies on it.
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(client.IsOpen());

    termios tio {};
    ASSERT_TRUE(pty.slaveSettings(&tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B19200));
    EXPECT_EQ(cfgetispeed(&tio), speed_t(B19200));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), tcflag_t(0));

    EXPECT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size())),
              int(kFrame.size()));
    // The bytes are on the line when Write returns, with or without an event loop.
    EXPECT_EQ(pty.readExactly(int(kFrame.size()), 2000), kFrame);
    EXPECT_EQ(sleeps, std::vector<int>{10});
    EXPECT_TRUE(failures.empty());

    client.Close();
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(closed, 1);
}

// The serial prober writes through a transport of its own on its own thread: its 10 ms
// pause is a real one, and the test thread's sleep hook is never called from there.
TEST_F(SerialLink, WriteOnAWorkerThreadSleepsForRealAndLeavesTheHooksAlone)
{
    qint64 elapsedMs = -1;
    int written = -1;
    QThread* worker = QThread::create([&] {
        TComPort own;
        ComClient probe(&own);
        probe.SetTarget(pty.slavePath());
        probe.Open();
        QElapsedTimer clock;
        clock.start();
        written = probe.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size()));
        elapsedMs = clock.elapsed();
        probe.Close();
    });
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    delete worker;

    EXPECT_EQ(written, int(kFrame.size()));
    EXPECT_EQ(pty.readExactly(int(kFrame.size()), 2000), kFrame);
    EXPECT_GE(elapsedMs, 10);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(SerialLink, ReceiveEventCarriesTheCountAndPartialReadsComeBack)
{
    std::vector<int> counts;
    QByteArray got;
    int perEvent = 2;
    port.OnRxChar = [&](int count) {
        counts.push_back(count);
        uint8_t buffer[64];
        const int n = client.Read(buffer, qMin(count, perEvent));
        got.append(reinterpret_cast<const char*>(buffer), n);
    };
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());

    ASSERT_TRUE(pty.write("ABCDEFG"));
    ASSERT_TRUE(WaitFor([&] { return got.size() == 7; })) << got.constData();
    EXPECT_EQ(got, QByteArray("ABCDEFG"));
    // Each event tells what was waiting; a handler reading two at a time gets the
    // event again until nothing is left.
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 1);
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], counts[i - 1] - 2);

    // The serial transport reports nothing waiting, even with bytes in the port.
    perEvent = 0;
    counts.clear();
    ASSERT_TRUE(pty.write("xyz"));
    ASSERT_TRUE(WaitFor([&] { return !counts.empty(); }));
    EXPECT_EQ(counts.front(), 3);
    EXPECT_EQ(port.InputCount(), 3);
    EXPECT_EQ(client.Available(), 0);
    // A handler that takes nothing is not called over and over for the same bytes...
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(counts.size(), 1u);
    // ...but hears of them again with the next arrival.
    ASSERT_TRUE(pty.write("!"));
    ASSERT_TRUE(WaitFor([&] { return counts.size() == 2; }));
    EXPECT_EQ(counts.back(), 4);
}

TEST_F(SerialLink, ClearBufferDropsWhatWaits)
{
    int events = 0;
    port.OnRxChar = [&](int) { ++events; };
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(pty.write("stale"));
    ASSERT_TRUE(WaitFor([&] { return events > 0; }));
    port.ClearBuffer(true, true);
    EXPECT_EQ(port.InputCount(), 0);
    uint8_t buffer[16];
    EXPECT_EQ(client.Read(buffer, sizeof buffer), 0);
}

// An unread port holds no more than its input buffer; the line keeps the rest and a
// sender waits. Emptying the buffer starts the reading again.
TEST_F(SerialLink, InputBufferBoundsWhatWaitsUnread)
{
    int events = 0;
    port.OnRxChar = [&](int) { ++events; };   // takes nothing, as with reception off
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(pty.write(QByteArray(3000, 'x')));
    ASSERT_TRUE(WaitFor([&] { return port.InputCount() == 512; }));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(port.InputCount(), 512);

    port.ClearBuffer(true, false);
    EXPECT_EQ(port.InputCount(), 0);
    ASSERT_TRUE(pty.write("fresh"));
    ASSERT_TRUE(WaitFor([&] { return port.InputCount() == 5; }));
    uint8_t buffer[16] = {};
    EXPECT_EQ(client.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 5), QByteArray("fresh"));
}

// A handler that serves events while it works (the window's does, for a full state)
// sees the bounded buffer refill to the very count it found: the receive event
// that came meanwhile is not lost, and the rest still arrives, in order.
TEST_F(SerialLink, HandlerThatServesEventsStillGetsEverything)
{
    QByteArray got;
    int calls = 0;
    bool refilled = false;
    port.OnRxChar = [&](int) {
        uint8_t buffer[1024];
        const int n = client.Read(buffer, sizeof buffer);
        got.append(reinterpret_cast<const char*>(buffer), n);
        if (calls++ == 0)
            refilled = WaitFor([&] { return port.InputCount() == 512; });
    };
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());
    const QByteArray sent = Numbered(3000);
    ASSERT_TRUE(pty.write(sent));
    ASSERT_TRUE(WaitFor([&] { return got.size() == sent.size(); }, 5000)) << got.size() << " of " << sent.size();
    EXPECT_TRUE(refilled);
    EXPECT_EQ(got, sent);
}

qint64 ProcessCpuMs()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Fills the line towards the console's side until it takes nothing more: the peer
// reads nothing, the way a console that has stopped reading holds the line.
bool FillLine(PtyPair& pty)
{
    const int fd = pty.slaveFd();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    const QByteArray filler(4096, 'x');
    int quietRounds = 0;
    for (int round = 0; round < 200 && quietRounds < 3; ++round) {
        qint64 took = 0;
        for (;;) {
            const ssize_t n = ::write(fd, filler.constData(), size_t(filler.size()));
            if (n <= 0)
                break;
            took += n;
        }
        // The console's side moves what it received along in the background, which
        // can make room again; full is when a pause brings none.
        quietRounds = took == 0 ? quietRounds + 1 : 0;
        ::usleep(20000);
    }
    ::fcntl(fd, F_SETFL, flags);
    return quietRounds >= 3;
}

// What the console's side reads once it reads again: everything on the line.
QByteArray DrainLine(PtyPair& pty)
{
    QByteArray line;
    for (QByteArray more = pty.read(500); !more.isEmpty(); more = pty.read(100))
        line += more;
    return line;
}

// A write to a line that takes nothing waits for its time bound asleep, not spinning;
// while the line stays stalled the writes after it (the polls) return at once with
// what the port took, and once the console's side reads again writing goes on as usual.
TEST_F(SerialLink, WriteToAStalledLineWaitsAsleepAndLaterWritesReturnAtOnce)
{
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(FillLine(pty));
    // The console goes on sending (meters, answers) while the editor is busy writing:
    // the port's input buffer is full and more waits behind it.
    ASSERT_TRUE(pty.write(QByteArray(2000, 'm')));
    ASSERT_TRUE(WaitFor([&] { return port.InputCount() == 512; }));

    const auto* frame = reinterpret_cast<const uint8_t*>(kFrame.constData());
    const int size = int(kFrame.size());
    QElapsedTimer clock;
    clock.start();
    const qint64 cpuBefore = ProcessCpuMs();
    const int first = client.Write(frame, size);
    const qint64 firstMs = clock.elapsed();
    const qint64 firstCpuMs = ProcessCpuMs() - cpuBefore;
    EXPECT_LT(first, size);
    // The bound is about a second (one second and the bytes' time on the line).
    EXPECT_GE(firstMs, 900);
    EXPECT_LT(firstMs, 3000);
    EXPECT_LT(firstCpuMs, firstMs / 4) << "CPU " << firstCpuMs << " ms in " << firstMs << " ms";

    clock.restart();
    for (int poll = 0; poll < 5; ++poll)
        EXPECT_LT(client.Write(frame, size), size) << "poll " << poll;
    EXPECT_LT(clock.elapsed(), 250);
    // A stalled line is no failure of the port.
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(client.IsOpen());

    // The console reads again: what is on the line comes out, then each write goes
    // whole and at once.
    const QByteArray line = DrainLine(pty);
    ASSERT_FALSE(line.isEmpty());
    clock.restart();
    EXPECT_EQ(client.Write(frame, size), size);
    EXPECT_LT(clock.elapsed(), 250);
    const QByteArray after = DrainLine(pty);
    // A frame cut short on the stalled line is finished before the new one goes out.
    const QByteArray stream = line + after;
    EXPECT_TRUE(stream.endsWith(kFrame));
    const QByteArray tail = stream.mid(stream.lastIndexOf('x') + 1);
    EXPECT_EQ(tail.size() % size, 0) << tail.toHex().constData();
    EXPECT_EQ(tail, kFrame.repeated(int(tail.size() / size)));
    EXPECT_TRUE(failures.empty());
}

// A console that reads a little now and then: each write returns what the driver took
// of its frame, and the console gets exactly those frames, each whole, in order; a
// frame taken in part is finished before the next goes out.
TEST_F(SerialLink, FramesToASlowReaderArriveWholeAndInOrder)
{
    TComPort::Timeouts t = port.GetTimeouts();
    t.WriteTotalConstant = 100;   // keeps the waits of this test short
    port.SetTimeouts(t);
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());
    ASSERT_TRUE(FillLine(pty));

    constexpr int kBlocks = 20;
    constexpr int kBlockSize = 600;
    QByteArray line;
    std::vector<int> took;
    int partial = 0;
    for (int i = 0; i < kBlocks; ++i) {
        line += pty.read(20, 512);
        const QByteArray block(kBlockSize, char('A' + i));
        took.push_back(client.Write(reinterpret_cast<const uint8_t*>(block.constData()), kBlockSize));
        if (took.back() > 0 && took.back() < kBlockSize)
            ++partial;
    }
    line += DrainLine(pty);
    EXPECT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size())),
              int(kFrame.size()));
    line += DrainLine(pty);
    EXPECT_TRUE(failures.empty());

    QByteArray expected;
    for (int i = 0; i < kBlocks; ++i)
        if (took[size_t(i)] > 0)
            expected += QByteArray(kBlockSize, char('A' + i));
    expected += kFrame;
    const QByteArray arrived = line.mid(line.lastIndexOf('x') + 1);
    EXPECT_EQ(arrived.size(), expected.size());
    EXPECT_TRUE(arrived == expected) << "partial takes: " << partial;
}

TEST_F(SerialLink, RetargetingAnOpenPortReopensOnTheNewOne)
{
    PtyPair other;
    ASSERT_TRUE(other.ok());
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());

    client.SetTarget(other.slavePath());
    EXPECT_TRUE(client.IsOpen());
    EXPECT_EQ(client.GetTarget(), other.slavePath());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 2);

    ASSERT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size())),
              int(kFrame.size()));
    EXPECT_EQ(other.readExactly(int(kFrame.size()), 2000), kFrame);
    EXPECT_TRUE(pty.read(100).isEmpty());

    // The old port was let go: another component can have it now.
    TComPort second;
    second.SetPort(pty.slavePath());
    second.Open();
    EXPECT_TRUE(second.Connected());
}

TEST_F(SerialLink, OpenFailuresReportCodeOne)
{
    TComPort holder;
    holder.SetPort(pty.slavePath());
    holder.Open();
    ASSERT_TRUE(holder.Connected());

    const struct {
        const char* name;
        QString port;
    } cases[] = {
        {"no such device", QStringLiteral("/dev/saronel-no-such-port")},
        {"held by another component", pty.slavePath()},
        {"no name", QString()},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        failures.clear();
        client.SetTarget(tc.port);
        client.Open();
        EXPECT_FALSE(client.IsOpen());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].code, TComPort::OpenFailed);
        EXPECT_EQ(opened, 0);
    }
    // Writing to the port that did not open fails as a write, and is not thrown.
    failures.clear();
    EXPECT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), 4), 0);
    EXPECT_TRUE(HasFailure(TComPort::WriteFailed));
}

TEST_F(SerialLink, VanishedPortIsReportedNotFatal)
{
    std::vector<int> counts;
    port.OnRxChar = [&](int count) { counts.push_back(count); };
    client.SetTarget(pty.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());

    pty.closeMaster();
    ASSERT_TRUE(WaitFor([&] { return HasFailure(TComPort::WaitFailed); }));
    EXPECT_GE(errors, 1);
    // Reported once, not once per turn of the loop.
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(failures.size(), 1u);
    // The port stays taken until the owner closes it; writes fail quietly meanwhile.
    EXPECT_TRUE(client.IsOpen());
    failures.clear();
    EXPECT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size())), 0);
    EXPECT_TRUE(HasFailure(TComPort::WriteFailed));
    uint8_t buffer[8];
    EXPECT_EQ(client.Read(buffer, sizeof buffer), 0);
    EXPECT_TRUE(counts.empty());

    client.Close();
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(closed, 1);

    // Opening a port that went away tries it afresh rather than keeping the dead one
    // (the prober retargets and opens the same name on every pass).
    PtyPair again;
    ASSERT_TRUE(again.ok());
    client.SetTarget(again.slavePath());
    client.Open();
    ASSERT_TRUE(client.IsOpen());
    again.closeMaster();
    ASSERT_TRUE(WaitFor([&] { return HasFailure(TComPort::WaitFailed); }));
    failures.clear();
    client.Open();
    EXPECT_TRUE(HasFailure(TComPort::OpenFailed));
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(SerialLink, FailuresWithoutHandlersAreDropped)
{
    TComPort bare;
    ComClient link(&bare);
    link.SetTarget(pty.slavePath());
    link.Open();
    ASSERT_TRUE(link.IsOpen());
    pty.closeMaster();
    EXPECT_NO_THROW(ServeWaitingEvents());
    EXPECT_NO_THROW(link.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size())));
    link.Close();
    link.SetTarget(QStringLiteral("/dev/saronel-no-such-port"));
    EXPECT_NO_THROW(link.Open());
    EXPECT_FALSE(link.IsOpen());
}

// A loopback server standing in for the console's network module.
class TcpLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        socket.OnConnect = [this] { ++connects; };
        socket.OnDisconnect = [this] { ++disconnects; };
        // As the window's handler does: close the socket and take the error.
        socket.OnError = [this](int& code) {
            errorCodes.push_back(code);
            if (suppress) {
                socket.Close();
                code = 0;
            }
        };
    }

    QString Target() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    // Connects the transport and returns the server's side of the connection.
    QTcpSocket* Connect()
    {
        const int before = connects;
        client.SetTarget(Target());
        client.Open();
        if (!WaitFor([&] { return connects == before + 1 && server.hasPendingConnections(); }))
            return nullptr;
        return server.nextPendingConnection();
    }

    QTcpServer server;
    TClientSocket socket;
    NetClient client {&socket};
    int connects = 0, disconnects = 0;
    std::vector<int> errorCodes;
    bool suppress = true;
};

TEST_F(TcpLink, ConnectsLaterThenSendsAndReceives)
{
    client.SetTarget(Target());
    client.Open();
    // Open only starts the connection: the link counts as open, the event comes later.
    EXPECT_TRUE(client.IsOpen());
    EXPECT_EQ(connects, 0);
    ASSERT_TRUE(WaitFor([&] { return connects == 1 && server.hasPendingConnections(); }));
    QTcpSocket* peer = server.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(socket.RemoteAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client.GetTarget(), QStringLiteral("127.0.0.1"));

    EXPECT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), int(kFrame.size())),
              int(kFrame.size()));
    QByteArray atPeer;
    ASSERT_TRUE(WaitFor([&] {
        atPeer += peer->readAll();
        return atPeer.size() >= kFrame.size();
    }));
    EXPECT_EQ(atPeer, kFrame);

    int reads = 0;
    socket.OnRead = [&] { ++reads; };
    peer->write("hello!");
    ASSERT_TRUE(WaitFor([&] { return client.Available() == 6; }));
    ASSERT_TRUE(WaitFor([&] { return reads > 0; }));
    uint8_t buffer[16] = {};
    EXPECT_EQ(client.Read(buffer, sizeof buffer), 6);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 6), QByteArray("hello!"));
    EXPECT_EQ(client.Available(), 0);
    EXPECT_TRUE(errorCodes.empty());

    client.Close();
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(client.Write(reinterpret_cast<const uint8_t*>(kFrame.constData()), 4), 0);
}

TEST_F(TcpLink, ReadEventComesBackForBytesLeftUnread)
{
    QTcpSocket* peer = Connect();
    ASSERT_NE(peer, nullptr);
    int perEvent = 3;
    std::vector<int> waiting;
    QByteArray got;
    socket.OnRead = [&] {
        waiting.push_back(client.Available());
        uint8_t buffer[8];
        const int n = client.Read(buffer, perEvent);
        got.append(reinterpret_cast<const char*>(buffer), n);
    };
    peer->write("0123456789");
    ASSERT_TRUE(WaitFor([&] { return got.size() == 10; })) << got.constData();
    EXPECT_EQ(got, QByteArray("0123456789"));
    EXPECT_GE(waiting.size(), 4u);
    EXPECT_EQ(waiting.back(), 1);

    // A reader that takes nothing (reception switched off) is not called in a loop,
    // and hears of the backlog again when more arrives.
    perEvent = 0;
    waiting.clear();
    peer->write("ab");
    ASSERT_TRUE(WaitFor([&] { return !waiting.empty(); }));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(waiting.size(), 1u);
    perEvent = 8;
    peer->write("c");
    ASSERT_TRUE(WaitFor([&] { return got.size() == 13; }));
    EXPECT_EQ(got.right(3), QByteArray("abc"));
}

// As over the serial link: a handler that serves events until the read buffer has
// refilled to the count it found still gets the event again, and every byte.
TEST_F(TcpLink, HandlerThatServesEventsStillGetsEverything)
{
    QTcpSocket* peer = Connect();
    ASSERT_NE(peer, nullptr);
    QByteArray got;
    int calls = 0;
    bool refilled = false;
    socket.OnRead = [&] {
        uint8_t buffer[TClientSocket::DefaultReadBufferSize];
        const int n = client.Read(buffer, client.Available());
        got.append(reinterpret_cast<const char*>(buffer), n);
        if (calls++ == 0)
            refilled = WaitFor([&] { return client.Available() == TClientSocket::DefaultReadBufferSize; });
    };
    const QByteArray sent = Numbered(100000);
    peer->write(sent);
    ASSERT_TRUE(WaitFor([&] {
        peer->flush();
        return got.size() == sent.size();
    }, 5000)) << got.size() << " of " << sent.size();
    EXPECT_TRUE(refilled);
    EXPECT_EQ(got, sent);
}

TEST_F(TcpLink, PeerCloseIsADisconnectionNotAnError)
{
    QTcpSocket* peer = Connect();
    ASSERT_NE(peer, nullptr);
    peer->close();
    ASSERT_TRUE(WaitFor([&] { return disconnects == 1; }));
    EXPECT_FALSE(client.IsOpen());
    EXPECT_TRUE(errorCodes.empty());
    EXPECT_EQ(client.Available(), 0);
}

TEST_F(TcpLink, PeerResetIsADisconnectionAndOwnCloseRaisesNone)
{
    QTcpSocket* peer = Connect();
    ASSERT_NE(peer, nullptr);
    client.Close();
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(disconnects, 0);

    peer = Connect();
    ASSERT_NE(peer, nullptr);
    const linger hard {1, 0};   // closing with a reset rather than a goodbye
    ASSERT_EQ(::setsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard), 0);
    peer->abort();
    ASSERT_TRUE(WaitFor([&] { return disconnects == 1; }));
    EXPECT_FALSE(client.IsOpen());
    EXPECT_TRUE(errorCodes.empty());
}

// An unread socket holds no more than its read buffer, the peer waits behind TCP's
// window, and a discard drops what is held and what the system has queued, after
// which reading goes on.
TEST_F(TcpLink, ReadBufferBoundsWhatWaitsAndDiscardDropsTheBacklog)
{
    QTcpSocket* peer = Connect();
    ASSERT_NE(peer, nullptr);
    int reads = 0;
    socket.OnRead = [&] { ++reads; };   // takes nothing
    peer->write(QByteArray(100000, 'x'));
    ASSERT_TRUE(WaitFor([&] { return client.Available() == TClientSocket::DefaultReadBufferSize; }));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(client.Available(), TClientSocket::DefaultReadBufferSize);

    // Whatever the peer still holds is let through as the window opens; wait until it
    // has handed everything to the system, then drop what came.
    ASSERT_TRUE(WaitFor([&] {
        peer->flush();
        return peer->bytesToWrite() == 0;
    }, 5000));
    EXPECT_EQ(socket.DiscardInput(), 100000);
    EXPECT_EQ(client.Available(), 0);

    socket.OnRead = [&] { ++reads; };
    const int before = reads;
    peer->write("after");
    ASSERT_TRUE(WaitFor([&] { return client.Available() == 5 && reads > before; }));
    uint8_t buffer[16] = {};
    EXPECT_EQ(client.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 5), QByteArray("after"));
}

// Collects the warnings the socket writes for errors no handler took.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

TEST_F(TcpLink, RefusedConnectionGoesToTheErrorHandler)
{
    const QString target = Target();
    server.close();   // nobody listens there any more

    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "handler takes the error" : "handler leaves it");
        suppress = take;
        errorCodes.clear();
        g_warnings.clear();
        const QtMessageHandler old = qInstallMessageHandler(CollectWarnings);
        client.SetTarget(target);
        client.Open();
        const bool reported = WaitFor([&] { return !errorCodes.empty(); });
        qInstallMessageHandler(old);
        ASSERT_TRUE(reported);
        EXPECT_EQ(errorCodes.front(), int(TClientSocket::ErrorConnectionRefused));
        EXPECT_EQ(connects, 0);
        EXPECT_FALSE(client.IsOpen());
        EXPECT_EQ(g_warnings.isEmpty(), take) << g_warnings.join('\n').toStdString();
    }
}

TEST_F(TcpLink, CloseWhileConnectingCancelsTheAttempt)
{
    client.SetTarget(Target());
    client.Open();
    client.Close();
    EXPECT_FALSE(client.IsOpen());
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(errorCodes.empty());
}

TEST(NetClientTarget, SplitsAtTheFirstColonWithoutConnecting)
{
    const struct {
        const char* text;
        const char* host;
        int port;
    } cases[] = {
        {"192.168.1.20:5000", "192.168.1.20", 5000},
        {"5000", "", 5000},             // no colon: all of it is the port
        {"10.0.0.7:abc", "10.0.0.7", 0}, // not a number: port 0, nothing thrown
        {"10.0.0.7:", "10.0.0.7", 0},
        {"a:1:2", "a", 0},               // only the first colon splits
        {"", "", 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        TClientSocket socket;
        int connects = 0, errors = 0;
        socket.OnConnect = [&] { ++connects; };
        socket.OnError = [&](int& code) { ++errors; code = 0; };
        NetClient client(&socket);
        client.SetTarget(QString::fromLatin1(tc.text));
        EXPECT_EQ(socket.Host(), QString::fromLatin1(tc.host));
        EXPECT_EQ(socket.Address(), QString::fromLatin1(tc.host));
        EXPECT_EQ(socket.Port(), tc.port);
        EXPECT_EQ(client.GetTarget(), QString::fromLatin1(tc.host));
        EXPECT_FALSE(client.IsOpen());
        QCoreApplication::processEvents();
        EXPECT_EQ(connects + errors, 0);
    }
}

}
