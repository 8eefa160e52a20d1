#include "support/ConsoleFixture.h"
#include "support/ConsoleFrames.h"
#include "support/PtyPair.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Cuts the editor's byte stream into command frames: 01 20 03, LEN, command, ...
// A stream that does not start with the head is skipped a byte at a time.
class CommandSplitter {
public:
    // Hands every complete frame to out and keeps the rest for the next call. If 01 20 03 08 05
    // arrives first, nothing comes out until the other three bytes follow; two frames in one read
    // come out one after the other.
    template <class Out>
    void feed(const QByteArray& bytes, Out&& out)
    {
        m_buffer += bytes;
        for (;;) {
            while (!m_buffer.isEmpty() && !startsWithHead())
                m_buffer.remove(0, 1);
            if (m_buffer.size() < 4)
                return;
            const int len = uint8_t(m_buffer[3]);
            // This also guarantees that onFrame can read the command at byte 4, and that the loop
            // advances: a LEN of 0 would otherwise remove nothing and spin forever.
            if (len < 6) {   // no command frame is that short: not a head after all
                m_buffer.remove(0, 1);
                continue;
            }
            if (m_buffer.size() < len)
                return;
            out(m_buffer.left(len));
            m_buffer.remove(0, len);
        }
    }

private:
    // Compares only the bytes present, so a buffer ending in 01 20 still counts as a head and is
    // kept until the next read decides.
    bool startsWithHead() const
    {
        static const char head[] = {0x01, 0x20, 0x03};
        for (int i = 0; i < 3 && i < m_buffer.size(); ++i)
            if (m_buffer[i] != head[i])
                return false;
        return true;
    }
    QByteArray m_buffer;
};

}

struct ConsoleFixture::Impl {
    PtyPair pty;
    QThread thread;
    QObject* context = nullptr;   // lives in the fixture's thread; the things below too

    // Fixture thread only.
    QTcpServer* server = nullptr;
    QSocketNotifier* ptyRead = nullptr;
    QSocketNotifier* ptyWrite = nullptr;
    QByteArray serialOut;
    CommandSplitter serialSplitter;
    std::map<QTcpSocket*, CommandSplitter> sockets;

    // Shared with the test's thread.
    mutable QMutex mutex;
    QList<Received> received;
    QByteArray fullState;
    QByteArray probeAnswer = MakeConsoleFrame(Cmd::Ready, QByteArray());
    bool answerFullState = true;
    bool answerProbe = true;
    bool ackPolls = false;
    std::function<bool(const QByteArray&, int)> ackUpload;
    int uploads = 0;
    quint16 port = 0;
    int accepted = 0;
    int open = 0;
    bool started = false;

    // Runs f on the thread the context lives in. With wait set, the caller blocks until f is done,
    // so the worker itself must not call it that way: it would wait for itself.
    template <class F>
    void inThread(F f, bool wait)
    {
        QMetaObject::invokeMethod(context, f, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
    }

    // --- fixture thread
    void start()
    {
        // Created here and not in the constructor, so that the server and notifiers belong to the
        // worker, whose event loop serves them.
        server = new QTcpServer(context);
        // Port 0 lets the system pick a free one. If listening fails, port stays 0, which ok()
        // reports.
        if (server->listen(QHostAddress::LocalHost, 0)) {
            QMutexLocker lock(&mutex);
            port = server->serverPort();
        }
        QObject::connect(server, &QTcpServer::newConnection, context, [this] { accept(); });
        if (pty.ok()) {
            ptyRead = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Read, context);
            QObject::connect(ptyRead, &QSocketNotifier::activated, context, [this] { readSerial(); });
            ptyWrite = new QSocketNotifier(pty.masterFd(), QSocketNotifier::Write, context);
            // A line with room is writable nearly all the time and would fire without pause, so
            // writeSerial turns this on only while bytes are left over.
            ptyWrite->setEnabled(false);
            QObject::connect(ptyWrite, &QSocketNotifier::activated, context, [this] { writeSerial(); });
        }
    }

    void stop()
    {
        closeSerial();
        for (auto& entry : sockets) {
            // Disconnected first, because abort() can emit disconnected, and forget() would then
            // erase the entry this loop stands on.
            entry.first->disconnect(context);
            entry.first->abort();
            delete entry.first;
        }
        sockets.clear();
        delete server;
        server = nullptr;
    }

    void closeSerial()
    {
        delete ptyRead;
        ptyRead = nullptr;
        delete ptyWrite;
        ptyWrite = nullptr;
        serialOut.clear();
    }

    void accept()
    {
        while (QTcpSocket* s = server->nextPendingConnection()) {
            // Creates the empty splitter that readSocket looks up.
            sockets[s];
            {
                QMutexLocker lock(&mutex);
                ++accepted;
                ++open;
            }
            QObject::connect(s, &QTcpSocket::readyRead, context, [this, s] { readSocket(s); });
            QObject::connect(s, &QTcpSocket::disconnected, context, [this, s] { forget(s); });
        }
    }

    void forget(QTcpSocket* s)
    {
        // Only the call that really removes the socket lowers the open count; a repeated one does
        // nothing.
        if (sockets.erase(s) == 0)
            return;
        {
            QMutexLocker lock(&mutex);
            --open;
        }
        // This runs inside the socket's own signal, so the socket must not be deleted on the spot.
        s->deleteLater();
    }

    void readSocket(QTcpSocket* s)
    {
        auto it = sockets.find(s);
        if (it == sockets.end())
            return;
        const QByteArray bytes = s->readAll();
        it->second.feed(bytes, [&](const QByteArray& frame) {
            onFrame(Link::Tcp, frame, [s](const QByteArray& reply) {
                s->write(reply);
                s->flush();
            });
        });
    }

    void readSerial()
    {
        char buffer[4096];
        QByteArray bytes;
        for (;;) {
            const ssize_t n = ::read(pty.masterFd(), buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, int(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // A descriptor at its end or in error can keep reporting itself readable, so the
            // notifier is switched off to stop it firing again and again.
            if (n == 0 || (n < 0 && errno != EAGAIN))
                ptyRead->setEnabled(false);   // the line is gone
            break;
        }
        serialSplitter.feed(bytes, [&](const QByteArray& frame) {
            onFrame(Link::Serial, frame, [this](const QByteArray& reply) { queueSerial(reply); });
        });
    }

    void queueSerial(const QByteArray& bytes)
    {
        // closeSerial leaves this null, so bytes queued after the cable is pulled are dropped.
        if (!ptyWrite)
            return;
        serialOut += bytes;
        writeSerial();
    }

    void writeSerial()
    {
        // A write may take only part: if 100 of 300 bytes go out, the other 200 stay at the front
        // of the queue. When the line is full they wait there for the write notifier to call
        // again.
        while (!serialOut.isEmpty()) {
            const ssize_t n = ::write(pty.masterFd(), serialOut.constData(), size_t(serialOut.size()));
            if (n > 0) {
                serialOut.remove(0, int(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                serialOut.clear();   // the line is gone
            break;
        }
        if (ptyWrite)
            ptyWrite->setEnabled(!serialOut.isEmpty());
    }

    template <class Reply>
    void onFrame(Link link, const QByteArray& frame, Reply reply)
    {
        const Cmd command = Cmd(uint8_t(frame[4]));
        QByteArray answer;
        {
            // The lock covers recording and choosing the answer; the reply is written after it is
            // released.
            QMutexLocker lock(&mutex);
            received.append({link, frame});
            if (command == Cmd::Ping && answerProbe)
                answer = probeAnswer;
            else if (command == Cmd::FullState && answerFullState)
                answer = fullState;
            else if (command == Cmd::Poll && ackPolls)
                answer = MakeConsoleFrame(Cmd::Ack, QByteArray());
            else if (command == Cmd::Upload && frame.size() > 9 && uint8_t(frame[6]) == 4) {
                // A block upload: acknowledged with its kind, number and type when the test says so.
                const int nth = uploads++;
                // Called with the mutex held, so the test's function must not call count(),
                // received() or other locking members of the fixture, or it deadlocks. A block
                // upload is numbered even when it gets no acknowledgement. Bytes 7 to 9 of 1, 3, 2
                // give the payload 0, 1, 3, 2.
                if (ackUpload && ackUpload(frame, nth))
                    answer = MakeConsoleFrame(Cmd::UploadAck, {0, uint8_t(frame[7]), uint8_t(frame[8]), uint8_t(frame[9])});
            }
        }
        if (!answer.isEmpty())
            reply(answer);
    }

    int pending() const
    {
        qint64 n = serialOut.size();
        for (const auto& entry : sockets)
            n += entry.first->bytesToWrite();
        return int(n);
    }
};

// The full state is built from the globals on the caller's thread before the worker starts. The
// blocking start() means the port is known once the constructor returns.
ConsoleFixture::ConsoleFixture() : d(std::make_unique<Impl>())
{
    d->fullState = MakeFullState();
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.start();
    d->inThread([this] { d->start(); }, true);
    d->started = true;
}

ConsoleFixture::~ConsoleFixture()
{
    // Sockets and notifiers have to be torn down on the thread they live in, while its event loop
    // still runs.
    if (d->started)
        d->inThread([this] { d->stop(); }, true);
    d->thread.quit();
    d->thread.wait(2000);
    delete d->context;
}

bool ConsoleFixture::ok() const
{
    QMutexLocker lock(&d->mutex);
    return d->pty.ok() && d->port != 0;
}

QString ConsoleFixture::serialPort() const { return d->pty.slavePath(); }

quint16 ConsoleFixture::tcpPort() const
{
    QMutexLocker lock(&d->mutex);
    return d->port;
}

// MakeFullState reads only the globals, so the given model is put into them for that one call and
// the old values are restored. Nothing else may use the globals meanwhile.
void ConsoleFixture::setModel(const MixerModel& mixer, const SystemSettings& system)
{
    const MixerModel savedMixer = g_mixer;
    const SystemSettings savedSystem = g_system;
    g_mixer = mixer;
    g_system = system;
    const QByteArray state = MakeFullState();
    g_mixer = savedMixer;
    g_system = savedSystem;
    setFullState(state);
}

void ConsoleFixture::setFullState(const QByteArray& frame)
{
    QMutexLocker lock(&d->mutex);
    d->fullState = frame;
}

void ConsoleFixture::setAnswerFullState(bool on)
{
    QMutexLocker lock(&d->mutex);
    d->answerFullState = on;
}

void ConsoleFixture::setAnswerProbe(bool on)
{
    QMutexLocker lock(&d->mutex);
    d->answerProbe = on;
}

void ConsoleFixture::setProbeAnswer(const QByteArray& bytes)
{
    QMutexLocker lock(&d->mutex);
    d->probeAnswer = bytes;
}

void ConsoleFixture::setAckUploads(std::function<bool(const QByteArray& frame, int nth)> shouldAck)
{
    QMutexLocker lock(&d->mutex);
    d->ackUpload = std::move(shouldAck);
    // Reset under the same lock, so the first upload judged by the new function is number 0.
    d->uploads = 0;
}

void ConsoleFixture::setAckUploadTry(int tryNumber)
{
    // Counted on the fixture's thread only.
    auto tries = std::make_shared<std::map<QByteArray, int>>();
    setAckUploads([tries, tryNumber](const QByteArray& frame, int) {
        return ++(*tries)[frame.mid(7, 3)] == tryNumber;
    });
}

void ConsoleFixture::setAckPolls(bool on)
{
    QMutexLocker lock(&d->mutex);
    d->ackPolls = on;
}

QList<ConsoleFixture::Received> ConsoleFixture::received() const
{
    QMutexLocker lock(&d->mutex);
    return d->received;
}

QList<Cmd> ConsoleFixture::commands() const
{
    QList<Cmd> out;
    // Walks a copy taken under the lock, so frames arriving meanwhile do not disturb the loop.
    for (const Received& r : received())
        out << Cmd(uint8_t(r.frame[4]));
    return out;
}

QList<QByteArray> ConsoleFixture::frames(Cmd command) const
{
    QList<QByteArray> out;
    for (const Received& r : received())
        if (Cmd(uint8_t(r.frame[4])) == command)
            out << r.frame;
    return out;
}

int ConsoleFixture::count(Cmd command) const { return int(frames(command).size()); }

void ConsoleFixture::clearReceived()
{
    QMutexLocker lock(&d->mutex);
    d->received.clear();
}

int ConsoleFixture::tcpConnections() const
{
    QMutexLocker lock(&d->mutex);
    return d->open;
}

int ConsoleFixture::tcpAccepted() const
{
    QMutexLocker lock(&d->mutex);
    return d->accepted;
}

void ConsoleFixture::sendSerial(const QByteArray& bytes)
{
    // The bytes are captured by value, because this returns before the worker has run the call.
    d->inThread([this, bytes] { d->queueSerial(bytes); }, false);
}

void ConsoleFixture::sendTcp(const QByteArray& bytes)
{
    d->inThread(
        [this, bytes] {
            for (auto& entry : d->sockets) {
                entry.first->write(bytes);
                entry.first->flush();
            }
        },
        false);
}

bool ConsoleFixture::waitSent(int maxMs, bool serveCallerEvents)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int pending = 0;
        // Queued behind the caller's earlier sends, so their bytes are already counted when this
        // runs.
        d->inThread([this, &pending] { pending = d->pending(); }, true);
        if (pending == 0)
            return true;
        if (clock.elapsed() >= maxMs)
            return false;
        // If the receiving end lives in the caller's thread, it must be able to read, or full
        // system buffers would never drain.
        if (serveCallerEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(2);
    }
}

void ConsoleFixture::dropTcp()
{
    d->inThread(
        [this] {
            // Works on a copy of the list, since closing may emit disconnected at once, and
            // forget() then erases from the map.
            std::vector<QTcpSocket*> all;
            for (auto& entry : d->sockets)
                all.push_back(entry.first);
            for (QTcpSocket* s : all)
                s->disconnectFromHost();
        },
        true);
}

void ConsoleFixture::resetTcp()
{
    d->inThread(
        [this] {
            std::vector<QTcpSocket*> all;
            for (auto& entry : d->sockets)
                all.push_back(entry.first);
            for (QTcpSocket* s : all) {
                // Lingering for zero seconds makes the close send a TCP reset instead of the
                // normal shutdown, so the other end sees an error.
                const linger hard {1, 0};
                ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                s->abort();
            }
        },
        true);
}

void ConsoleFixture::unplugSerial()
{
    d->inThread(
        [this] {
            // The notifiers go before the descriptor closes, so none is left watching a number
            // that may be reused.
            d->closeSerial();
            d->pty.closeMaster();
        },
        true);
}

bool ConsoleFixture::waitUntil(const std::function<bool()>& cond, int maxMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!cond()) {
        if (clock.elapsed() >= maxMs)
            return cond();
        // The timer bounds the wait for the next event.
        QTimer bound;
        bound.setSingleShot(true);
        // A condition changed by the fixture's thread need not wake the caller's event loop.
        // Without this timer the wait could sleep past maxMs; with it, cond is looked at again
        // after about 5 ms.
        bound.start(5);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

bool ConsoleFixture::waitForCommand(Cmd command, int maxMs, int atLeast) const
{
    // Counts all frames since the last clearReceived(), so one that came in before this call
    // satisfies it at once.
    return waitUntil([&] { return count(command) >= atLeast; }, maxMs);
}
