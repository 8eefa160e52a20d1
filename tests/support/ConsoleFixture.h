#pragma once
// A fake console for end-to-end tests, on a pseudo-terminal (serialPort()) and a loopback TCP server
// (127.0.0.1:tcpPort()), served from a thread of its own: it answers the probe and the full-state request,
// acknowledges polls when asked, records every command frame it receives and sends any console frame.
#include "console/Commands.h"
#include "console/MixerModel.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class ConsoleFixture {
public:
    enum class Link { Serial, Tcp };
    struct Received {
        Link link;
        QByteArray frame;   // one whole command frame, cut by its LEN byte
    };

    // The state it answers the full-state request with is that of g_mixer and g_system as they are now.
    ConsoleFixture();
    ~ConsoleFixture();
    ConsoleFixture(const ConsoleFixture&) = delete;
    ConsoleFixture& operator=(const ConsoleFixture&) = delete;

    bool ok() const;
    QString serialPort() const;   // the port name the editor opens
    quint16 tcpPort() const;      // on 127.0.0.1

    // --- what it answers (may be changed at any time)
    void setModel(const MixerModel& mixer, const SystemSettings& system);   // full state built from this model
    void setFullState(const QByteArray& frame);
    void setAnswerFullState(bool on);             // default on
    void setAnswerProbe(bool on);                 // probe and ping; default on
    void setProbeAnswer(const QByteArray& bytes); // default: the ready frame
    void setAckPolls(bool on);                    // polls answered with an ack; default off
    // Block uploads (byte 6 = 4) answered with their acknowledgement when shouldAck says so;
    // nth counts the block uploads from this call on, from 0. Default: none answered.
    // The function runs on the fixture's thread.
    void setAckUploads(std::function<bool(const QByteArray& frame, int nth)> shouldAck);
    // Each block (kind, number and type) answered at its try-th upload only, from this
    // call on; 1 answers at once, 0 never.
    void setAckUploadTry(int tryNumber);

    // --- what came in
    QList<Received> received() const;
    QList<Cmd> commands() const;                  // the command of each frame, in order
    QList<QByteArray> frames(Cmd command) const;
    int count(Cmd command) const;
    void clearReceived();
    int tcpConnections() const;                   // open now
    int tcpAccepted() const;                      // since the start

    // --- sending: queued at once, written from the fixture's thread
    void sendSerial(const QByteArray& bytes);
    void sendTcp(const QByteArray& bytes);        // to every open connection
    // Waits (serving the caller's events when asked) until everything queued has
    // been handed to the system; false when maxMs passed first.
    bool waitSent(int maxMs, bool serveCallerEvents = true);
    void dropTcp();                               // closes every connection
    void resetTcp();                              // resets every connection (no goodbye)
    void unplugSerial();                          // the cable is pulled: the console's side closes

    // Serves the caller's events until cond holds or maxMs has passed; cond's last value.
    static bool waitUntil(const std::function<bool()>& cond, int maxMs);
    bool waitForCommand(Cmd command, int maxMs, int atLeast = 1) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
