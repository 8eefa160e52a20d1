// The main thread's cost of the link: one poll tick, one received full state delivered
// from the socket to the model, and the whole way of a full state from the socket's
// bytes to a completed, refreshed connection (target: under 10 ms without the waits).
//
// The poll tick sleeps 250 ms at its end and the full-state parse 1 ms before each of
// its 13 graphic-EQ rows; both go through the sleep seam, a no-op here, so the figures
// are the work itself (the whole-way benchmark counts the waits it left out). The full
// state is read by the window's own TCP receive handler (TFmain::ClientSocket1Read)
// through the framer, the dispatcher and the parser. BM_DeliverFullState leaves out
// the window refresh that follows (the synchroniser, the home page, the completion of
// the connection) with a window whose refresh does nothing; BM_FullStateToRefreshedConnection
// runs all of it on the real window, up to the deferred channel refresh.
// The bytes are on the socket before the clock runs: the kernel's part is not timed.
#include "console/Client.h"
#include "console/Lxover.h"
#include "support/TestSandbox.h"
#include "platform/Seams.h"
#include "platform/TClientSocket.h"
#include "platform/widgets/Widgets.h"
#include "support/ConsoleFrames.h"
#include "support/EventBarrier.h"
#include "ui/Frmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {


// A transport that takes every write at no cost.
class NullClient : public Client {
public:
    int writes = 0;
    void SetTarget(const QString&) override {}
    QString GetTarget() const override { return QString(); }
    void Open() override {}
    void Close() override {}
    int Write(const uint8_t*, int count) override
    {
        ++writes;
        return count;
    }
    int Read(uint8_t*, int) override { return 0; }
    bool IsOpen() const override { return true; }
    int Available() const override { return 0; }
};

// The window whose refresh after a full state does nothing.
class QuietWindow : public TFmain {
public:
    int states = 0;
    void LogEvent(const QString&) override {}
    void LogAck(const QString&) override {}
    void LogDiscovery(const QString&) override {}
    void RefreshAfterLoad() override {}
    void ShowHomePage() override {}
    void TurnChannel(int) override {}
    void OnFullStateComplete() override
    {
        ++states;
        SetDeviceReady();
    }
};

bool Serve(const std::function<bool()>& done, int maxMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A console on loopback that takes what the window sends and drops it.
struct LoopbackConsole {
    QTcpServer server;
    QTcpSocket* peer = nullptr;

    LoopbackConsole()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { peer->readAll(); });
        });
    }

    // Connects the window's link to this console and waits for the connect event.
    bool Connect(TFmain& w)
    {
        TFmain::ConsoleTcpPort() = server.serverPort();
        w.AddFoundDevice("127.0.0.1", 1);
        w.m_deviceFound = 1;
        w.connectButtonClick();
        return Serve([&] { return peer && w.ClientSocket1->Connected() && w.ReceiveEnabled; });
    }
};

void BM_PollTick(benchmark::State& state)
{
    QuietWindow w;
    auto* client = new NullClient;
    w.m_client = client;   // the window owns it
    w.SetDeviceReady();
    w.m_pollSkipCount = 0;
    for (auto _ : state)
        w.polltimerTimer();
    state.counters["polls"] = client->writes;
}
BENCHMARK(BM_PollTick);

// The same tick with the poll written to a loopback socket.
void BM_PollTickTcp(benchmark::State& state)
{
    QuietWindow w;
    LoopbackConsole console;
    if (!console.Connect(w)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    w.SetDeviceReady();
    w.m_pollSkipCount = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        w.polltimerTimer();
        if (++ticks % 4096 == 0) {
            state.PauseTiming();   // let the console take what has been sent
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PollTickTcp);

void BM_DeliverFullState(benchmark::State& state)
{
    QuietWindow w;
    LoopbackConsole console;
    if (!console.Connect(w)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    const QByteArray frame = MakeFullState();
    for (auto _ : state) {
        state.PauseTiming();
        // The handler must not take the bytes while they are being served in.
        w.ReceiveEnabled = 0;
        console.peer->write(frame);
        console.peer->flush();
        if (!Serve([&] { return w.ClientSocket1->ReceiveLength() >= frame.size(); })) {
            state.SkipWithError("the state did not arrive");
            break;
        }
        w.ReceiveEnabled = 1;
        state.ResumeTiming();
        w.ClientSocket1Read();
    }
    state.counters["states"] = w.states;
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
BENCHMARK(BM_DeliverFullState)->Unit(benchmark::kMicrosecond);

// The whole way on the real window: the receive handler frames the bytes, the parser
// stores the state and refreshes every control, the home page is shown, the channel
// select goes out, the connection completes (ready mark, lamp, device panel, poll
// timer), and the deferred refresh of the selected channel runs. state_ms is that much;
// after_ms what the event loop still had to do afterwards.
void BM_FullStateToRefreshedConnection(benchmark::State& state)
{
    TFmain w;
    if (state.range(0))
        w.show();
    LoopbackConsole console;
    if (!console.Connect(w)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    int sleptMs = 0;
    Seams::Hooks h = Seams::Current();
    h.sleep = [&](int ms) { sleptMs += ms; };
    Seams::ScopedHooks hooks(h);
    const QByteArray frame = MakeFullState();
    int completed = 0;
    qint64 stateNs = 0, afterNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to a link that waits for its state.
        w.polltimer->SetEnabled(false);
        w.ClearDeviceReady();
        w.EnableDeviceUi(true);
        w.ReceiveEnabled = 0;
        console.peer->write(frame);
        console.peer->flush();
        if (!Serve([&] { return w.ClientSocket1->ReceiveLength() >= frame.size(); })) {
            state.SkipWithError("the state did not arrive");
            break;
        }
        ServeWaitingEvents();
        w.ReceiveEnabled = 1;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        w.ClientSocket1Read();
        // The deferred refresh queued by the parse.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        stateNs += t.nsecsElapsed();
        // What is left for the event loop (on a shown window: drawing what changed).
        t.restart();
        QCoreApplication::processEvents();
        afterNs += t.nsecsElapsed();
        if (w.m_deviceReady)
            ++completed;
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["completed"] = completed;
    state.counters["state_ms"] = stateNs / 1e6 / n;
    state.counters["after_ms"] = afterNs / 1e6 / n;
    state.counters["seam_sleeps_ms"] = sleptMs / n;   // slept for real these would add to the time
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
// Hidden (0): the state's own work. Shown (1): the same with the window drawn, which the
// memory trim at the end of the connection lets run inside the receive handler.
BENCHMARK(BM_FullStateToRefreshedConnection)->Arg(0)->Arg(1)->ArgName("shown")->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    QApplication app(argc, argv);
    KeepDiscoveryOnLoopback(TFmain::DiscoverySettings());
    InstallTestSandbox(true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
