#include "console/Discovery.h"
#include "console/ComClient.h"
#include "console/Commands.h"
#include "platform/SerialPorts.h"
#include "platform/TComPort.h"
#include "platform/TUdpSocket.h"
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

const uint8_t LDiscovery::DiscoveryRequest[RequestSize] = {0x01, 0x02, 0x00, 0x0C, 0x00, 0x00,
                                                           0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF};
const uint8_t LDiscovery::ModuleSearchWord[SearchWordSize] = {'H', 'F', '-', 'A', '1', '1', 'A', 'S', 'S',
                                                               'I', 'S', 'T', 'H', 'R', 'E', 'A', 'D', 0};
const uint8_t LDiscovery::ProbeFrame[ProbeSize] = {0x01, 0x20, 0x03, 0x08, WireByte(Cmd::Ping), 0x01, 0x01, 0x40};

namespace {
enum Worker { ProberThread, ModuleSender, ModuleReceiver, RequestSender, RequestReceiver, WorkerCount };
constexpr int kProbeSliceMs = 20;   // how often a sleeping prober looks at its port and its requests
}

struct LDiscovery::Shared {
    // A socket is used by its broadcaster and its receiver; the last of the two to
    // end closes it, so it is never closed under a thread still waiting on it.
    struct Socket {
        TUdpSocket udp;
        std::atomic<int> users{0};
        void Close() { udp.Close(); }
        void Leave()
        {
            if (users.fetch_sub(1) == 1)
                Close();
        }
    };

    DiscoveryConfig config;
    std::atomic<bool> networkStop{false};
    std::atomic<bool> probeStop{false};
    std::atomic<bool> networkPause{false};
    std::atomic<bool> probePause{false};
    std::atomic<bool> closeProbeRequest{false};
    std::atomic<int> proberTurns{0};

    // Sleeps end early on a stop or a request to the prober; flags that wake a
    // sleeper are set under this mutex so no wake-up is lost.
    std::mutex waitMutex;
    std::condition_variable wake;
    std::atomic<bool> done[WorkerCount];
    // Touched by the owner's thread only. The prober runs in a QThread, since the
    // serial component's notifiers want a thread Qt has set up; the slot of the
    // prober in threads stays empty.
    std::thread threads[WorkerCount];
    QThread* prober = nullptr;
    bool started = false;

    Socket request;
    Socket module;

    mutable std::mutex portsMutex;
    QStringList ports;

    // The owner, while it exists; queued calls go to it under this mutex.
    std::mutex sinkMutex;
    LDiscovery* owner = nullptr;

    Shared()
    {
        for (auto& d : done)
            d = false;
    }
    ~Shared()
    {
        request.Close();
        module.Close();
    }

    // Runs f(owner) on the owner's thread, later.
    template <class F>
    void Post(F f)
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        if (!owner)
            return;
        LDiscovery* target = owner;
        QMetaObject::invokeMethod(target, [target, f]() { f(target); }, Qt::QueuedConnection);
    }

    void SetAndWake(std::atomic<bool>& flag, bool value)
    {
        {
            std::lock_guard<std::mutex> lock(waitMutex);
            flag = value;
        }
        wake.notify_all();
    }

    // Sleeps ms, or less when stop is set; false when stopped.
    bool Sleep(int ms, const std::atomic<bool>& stop)
    {
        std::unique_lock<std::mutex> lock(waitMutex);
        wake.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [&] { return stop.load(); });
        return !stop;
    }

    void Finished(Worker w)
    {
        {
            std::lock_guard<std::mutex> lock(waitMutex);
            done[w] = true;
        }
        wake.notify_all();
    }

    QStringList Ports() const
    {
        std::lock_guard<std::mutex> lock(portsMutex);
        return ports;
    }
    void SetPorts(const QStringList& list)
    {
        std::lock_guard<std::mutex> lock(portsMutex);
        ports = list;
    }
    // The prober's own listing must not overwrite a list the owner gave meanwhile.
    bool SetPortsIfEmpty(const QStringList& list)
    {
        std::lock_guard<std::mutex> lock(portsMutex);
        if (!ports.isEmpty())
            return false;
        ports = list;
        return true;
    }
};

namespace {

using Shared = LDiscovery::Shared;

int OpenSocket(Shared& s, Shared::Socket& sock, uint16_t bindPort)
{
    return sock.udp.Open(s.config.bindAddress, bindPort) ? 0 : -1;
}

void BroadcastDiscoveryThread(std::shared_ptr<Shared> s, Worker self, Shared::Socket* sock,
                              const uint8_t* datagram, int size, uint16_t destPort, int periodMs)
{
    while (!s->networkStop) {
        if (!s->networkPause)
            sock->udp.SendTo(s->config.broadcastAddress, destPort, datagram, size);
        if (!s->Sleep(periodMs, s->networkStop))
            break;
    }
    sock->Leave();
    s->Finished(self);
}

void DiscoveryReplyThread(std::shared_ptr<Shared> s, Worker self, Shared::Socket* sock, int passMs)
{
    while (!s->networkStop) {
        // A stop wakes the wait at once; a pause that began during the wait leaves the
        // datagram queued.
        if (!s->networkPause && sock->udp.WaitForDatagram(s->config.receiveWaitMs) == TUdpSocket::Wait::Ready
            && !s->networkPause && !s->networkStop) {
            uint8_t buffer[LDiscovery::ReplyBufferSize];
            QString sender;
            const int n = sock->udp.ReceiveFrom(buffer, sizeof buffer, &sender);
            const QString address = sender.trimmed();
            if (n >= LDiscovery::ReplyMinimum && !address.isEmpty())
                s->Post([address](LDiscovery* d) { emit d->CandidateFound(address); });
        }
        if (!s->Sleep(passMs, s->networkStop))
            break;
    }
    sock->Leave();
    s->Finished(self);
}

// The serial prober, with its own component on its own thread.
class Prober {
public:
    explicit Prober(std::shared_ptr<Shared> s) : m_s(std::move(s)), m_client(&m_port)
    {
        std::shared_ptr<Shared> shared = m_s;
        m_port.OnException = [shared, this](int code, const QString&) {
            m_failed = true;
            const QString port = m_port.Port();
            shared->Post([code, port](LDiscovery* d) { emit d->SerialFailed(code, port); });
        };
    }

    void Run()
    {
        List();
        while (m_s->Ports().isEmpty() && !m_s->probeStop) {
            if (!Wait(m_s->config.enumerateRetryMs))
                break;
            List();
        }
        while (!m_s->probeStop) {
            if (!m_s->probePause && !Pass())
                break;
            ++m_s->proberTurns;
            if (!Wait(m_s->config.probePassMs))
                break;
        }
        m_client.Close();
    }

private:
    void List()
    {
        const QStringList listed = m_s->config.portLister ? m_s->config.portLister() : EnumSerialPorts();
        if (m_s->SetPortsIfEmpty(listed) && !listed.isEmpty())
            m_s->Post([listed](LDiscovery* d) { emit d->SerialPortsListed(listed); });
    }

    // One pass, last listed port first; false when stopped.
    bool Pass()
    {
        const QStringList ports = m_s->Ports();
        for (int i = ports.size() - 1; i >= 0; --i) {
            if (!Wait(m_s->config.probeBeforePortMs))
                return false;
            // A pause that came during the wait (a serial connect) must not open the link's port.
            if (m_s->probePause)
                return true;
            // A port that failed (or went away) is opened afresh, even under the same name.
            if (m_failed)
                m_client.Close();
            m_failed = false;
            m_client.SetTarget(ports[i]);
            m_client.Open();
            if (m_client.IsOpen())
                m_client.Write(LDiscovery::ProbeFrame, LDiscovery::ProbeSize);
            if (!Wait(m_s->config.probeAfterPortMs))
                return false;
        }
        return true;
    }

    // Hands over what the open port has sent since the last look.
    void Collect()
    {
        if (!m_client.IsOpen())
            return;
        uint8_t buffer[LDiscovery::SerialAnswerMax];
        const int n = m_client.Read(buffer, LDiscovery::SerialAnswerMax);
        if (n <= 0)
            return;
        const QByteArray answer(reinterpret_cast<const char*>(buffer), n);
        const QString port = m_client.GetTarget();
        m_s->Post([port, answer](LDiscovery* d) { emit d->SerialAnswered(port, answer); });
    }

    void ServeCloseRequest()
    {
        if (!m_s->closeProbeRequest)
            return;
        m_client.Close();
        {
            std::lock_guard<std::mutex> lock(m_s->waitMutex);
            m_s->closeProbeRequest = false;
        }
        m_s->wake.notify_all();
    }

    // Sleeps in slices, reading the open port and serving close requests
    // between them; false when stopped.
    bool Wait(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
        for (;;) {
            ServeCloseRequest();
            Collect();
            if (m_s->probeStop)
                return false;
            const auto now = std::chrono::steady_clock::now();
            if (now >= end)
                return true;
            const auto slice = std::min<std::chrono::steady_clock::duration>(end - now,
                                                                            std::chrono::milliseconds(kProbeSliceMs));
            std::unique_lock<std::mutex> lock(m_s->waitMutex);
            m_s->wake.wait_for(lock, slice, [&] { return m_s->probeStop.load() || m_s->closeProbeRequest.load(); });
        }
    }

    std::shared_ptr<Shared> m_s;
    TComPort m_port;   // the prober's scanport, living in this thread
    ComClient m_client;
    bool m_failed = false;
};

void SerialProbeThread(std::shared_ptr<Shared> s)
{
    {
        Prober prober(s);
        prober.Run();
    }
    s->Finished(ProberThread);
}

}

LDiscovery::LDiscovery(const DiscoveryConfig& config, QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->config = config;
    m_shared->owner = this;
}

LDiscovery::~LDiscovery()
{
    StopWorkerThreads();
    {
        std::lock_guard<std::mutex> lock(m_shared->sinkMutex);
        m_shared->owner = nullptr;
    }
    // A thread that lagged past the bound still holds the shared state and closes
    // its socket when it ends; the others are closed here.
    if (m_shared->request.users == 0)
        m_shared->request.Close();
    if (m_shared->module.users == 0)
        m_shared->module.Close();
}

void LDiscovery::StartDiscovery()
{
    Shared& s = *m_shared;
    if (s.started)
        return;
    s.started = true;
    const DiscoveryConfig& c = s.config;
    std::shared_ptr<Shared> sp = m_shared;

    s.prober = QThread::create(SerialProbeThread, sp);
    s.prober->start();

    OpenModuleSocket();
    s.module.users = 2;
    s.threads[ModuleSender] = std::thread(BroadcastDiscoveryThread, sp, ModuleSender, &s.module, ModuleSearchWord,
                                          SearchWordSize, c.moduleDestPort, c.modulePeriodMs);
    s.threads[ModuleReceiver] = std::thread(DiscoveryReplyThread, sp, ModuleReceiver, &s.module, c.modulePassMs);

    OpenRequestSocket();
    s.request.users = 2;
    s.threads[RequestSender] = std::thread(BroadcastDiscoveryThread, sp, RequestSender, &s.request,
                                           DiscoveryRequest, RequestSize, c.requestDestPort, c.requestPeriodMs);
    s.threads[RequestReceiver] = std::thread(DiscoveryReplyThread, sp, RequestReceiver, &s.request, c.requestPassMs);
}

int LDiscovery::OpenRequestSocket()
{
    return OpenSocket(*m_shared, m_shared->request, m_shared->config.requestBindPort);
}

int LDiscovery::OpenModuleSocket()
{
    return OpenSocket(*m_shared, m_shared->module, m_shared->config.moduleBindPort);
}

void LDiscovery::PauseDiscovery(bool value)
{
    SetNetworkPaused(value);
    SetProbePaused(value);
}

void LDiscovery::SetNetworkPaused(bool value) { m_shared->networkPause = value; }
void LDiscovery::SetProbePaused(bool value) { m_shared->probePause = value; }
bool LDiscovery::IsNetworkPaused() const { return m_shared->networkPause; }
bool LDiscovery::IsProbePaused() const { return m_shared->probePause; }

bool LDiscovery::StopWorkerThreads()
{
    Shared& s = *m_shared;
    {
        std::lock_guard<std::mutex> lock(s.waitMutex);
        s.networkStop = true;
        s.probeStop = true;
    }
    s.wake.notify_all();
    // A receiver waiting for a datagram would otherwise sit out its time-out.
    s.request.udp.Wake();
    s.module.udp.Wake();

    const QDeadlineTimer bound(std::max(s.config.joinBoundMs, 0));
    auto allDone = [&] {
        for (int w = 0; w < WorkerCount; ++w)
            if ((s.threads[w].joinable() || (w == ProberThread && s.prober)) && !s.done[w])
                return false;
        return true;
    };
    bool ended;
    {
        std::unique_lock<std::mutex> lock(s.waitMutex);
        ended = s.wake.wait_for(lock, std::chrono::milliseconds(bound.remainingTime()), allDone);
    }
    // A thread that lags past the bound is let go: it holds the shared state and
    // ends at its next look at the stop flag.
    for (std::thread& t : s.threads) {
        if (!t.joinable())
            continue;
        const int w = int(&t - s.threads);
        if (s.done[w])
            t.join();
        else
            t.detach();
    }
    if (s.prober) {
        if (s.prober->wait(bound)) {
            delete s.prober;
        } else {
            ended = false;   // a running QThread must not be deleted; it is left to the process end
        }
        s.prober = nullptr;
    }
    return ended;
}

bool LDiscovery::IsRunning() const
{
    for (const std::thread& t : m_shared->threads)
        if (t.joinable())
            return true;
    return m_shared->prober != nullptr;
}

void LDiscovery::SetSerialPorts(const QStringList& ports) { m_shared->SetPorts(ports); }
QStringList LDiscovery::SerialPorts() const { return m_shared->Ports(); }

bool LDiscovery::CloseProbePort(int maxWaitMs)
{
    Shared& s = *m_shared;
    if (!s.prober || s.done[ProberThread])
        return true;
    s.SetAndWake(s.closeProbeRequest, true);
    std::unique_lock<std::mutex> lock(s.waitMutex);
    return s.wake.wait_for(lock, std::chrono::milliseconds(std::max(maxWaitMs, 0)),
                           [&] { return !s.closeProbeRequest || s.done[ProberThread]; });
}

int LDiscovery::ProberTurns() const { return m_shared->proberTurns; }

uint16_t LDiscovery::RequestSocketPort() const { return m_shared->request.udp.LocalPort(); }
uint16_t LDiscovery::ModuleSocketPort() const { return m_shared->module.udp.LocalPort(); }
const DiscoveryConfig& LDiscovery::Config() const { return m_shared->config; }
