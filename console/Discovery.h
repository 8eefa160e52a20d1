#pragma once
// Console discovery, the worker side: the two UDP sockets, the four UDP threads
// and the serial prober. The threads own their sockets and their serial port and
// never touch the window or its lists; what they find reaches the owner's thread
// through queued calls, as the signals below (always emitted on the thread that
// owns the LDiscovery object). The owner keeps the probed addresses, the search
// timer and the device list, and decides what a find means.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// Addresses, ports and pace. The product keeps the defaults; tests point
// everything at loopback and shorten the periods.
struct DiscoveryConfig {
    QString broadcastAddress = QStringLiteral("255.255.255.255");
    QString bindAddress;                 // empty: any local address
    uint16_t requestDestPort = 8000;     // where the request goes
    uint16_t moduleDestPort = 48899;     // where the search word goes
    uint16_t requestBindPort = 8000;     // local port of the request socket (0: any free one)
    uint16_t moduleBindPort = 48899;     // local port of the module socket (0: any free one)

    int requestPeriodMs = 2000;          // request broadcaster
    int modulePeriodMs = 1300;           // module broadcaster
    int requestPassMs = 20;              // request receiver, sleep per pass
    int modulePassMs = 10;               // module receiver, sleep per pass
    int receiveWaitMs = 100;             // longest wait for one datagram, so a stop is seen
    int probeBeforePortMs = 1;           // serial prober, before each port
    int probeAfterPortMs = 100;          // serial prober, after each probe
    int probePassMs = 3000;              // serial prober, after each pass
    int enumerateRetryMs = 3000;         // serial prober, while no port is listed
    int joinBoundMs = 2000;              // longest wait for the threads at a stop

    // The serial ports to probe at start and while none is listed, called on the
    // prober's thread; empty: EnumSerialPorts.
    std::function<QStringList()> portLister;
};

class LDiscovery : public QObject {
    Q_OBJECT
public:
    static constexpr int RequestSize = 12;
    static constexpr int SearchWordSize = 18;
    static constexpr int ProbeSize = 8;
    static constexpr int ReplyMinimum = 13;       // a reply longer than 12 bytes gives a candidate
    static constexpr int ReplyBufferSize = 100;
    static constexpr int SerialAnswerMax = 1024;
    static const uint8_t DiscoveryRequest[RequestSize];
    static const uint8_t ModuleSearchWord[SearchWordSize];
    static const uint8_t ProbeFrame[ProbeSize];

    explicit LDiscovery(const DiscoveryConfig& config = DiscoveryConfig(), QObject* parent = nullptr);
    // Stops and joins the threads (bounded) and closes what is still open.
    ~LDiscovery() override;
    LDiscovery(const LDiscovery&) = delete;
    LDiscovery& operator=(const LDiscovery&) = delete;

    // Prober, module socket, module threads, request socket, request threads.
    // A socket that fails does not keep its threads from running. Once only.
    void StartDiscovery();
    // 0 when bound with broadcast on, -1 when the port cannot be had (the socket is closed).
    int OpenRequestSocket();
    int OpenModuleSocket();

    // Network pause flag and probe pause flag := value.
    void PauseDiscovery(bool value);
    void SetNetworkPaused(bool value);
    void SetProbePaused(bool value);
    bool IsNetworkPaused() const;
    bool IsProbePaused() const;

    // Sets both stop flags, wakes every sleeping thread and joins them, waiting at
    // most joinBoundMs; true when every thread has ended.
    bool StopWorkerThreads();
    bool IsRunning() const;

    // The list the prober walks, last entry first. The prober takes a copy at
    // each pass; replacing it is safe from any thread.
    void SetSerialPorts(const QStringList& ports);
    QStringList SerialPorts() const;
    // Asks the prober to close its port (before the link opens that port) and
    // waits for it, at most maxWaitMs; true when the port is closed (or no prober
    // runs). The next pass opens a port again unless the probe is paused.
    bool CloseProbePort(int maxWaitMs = 500);

    // Turns the prober's loop has made: passes over the ports, and passes skipped
    // while the probe is paused.
    int ProberTurns() const;

    // The local ports the sockets are bound to (0 when not open); with bind port 0
    // this tells where replies must go.
    uint16_t RequestSocketPort() const;
    uint16_t ModuleSocketPort() const;
    const DiscoveryConfig& Config() const;

// Signals reach the owner only while its thread runs an event loop.
signals:
    // A datagram longer than 12 bytes came from this sender (dotted, trimmed); sent
    // for every such datagram, an address seen before too: the owner decides.
    void CandidateFound(const QString& address);
    // A probed serial port answered with these bytes (at most 1024 per read).
    void SerialAnswered(const QString& port, const QByteArray& answer);
    // The serial component failed with this failure code on this port.
    void SerialFailed(int code, const QString& port);
    // The prober listed the serial ports itself (at its start, or while none was listed).
    void SerialPortsListed(const QStringList& ports);

public:
    struct Shared;   // state shared with the threads; outlives this object if a thread lags

private:
    std::shared_ptr<Shared> m_shared;
};
