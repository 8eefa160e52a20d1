// The main-thread side of discovery under arbitrary replies and answers: candidates
// handed over by the receivers, the search timer's ticks and its five-probe limit, TCP
// probes answered by a loopback peer with any bytes (or none), serial answers, prober
// failures, pauses and the refresh button, in any order (the format is DiscoveryOps.h).
// Candidates are loopback addresses only, so nothing leaves the machine. The device
// list holds at most one entry, the probe count stays within its limit, no address is
// listed twice as probed, and the probe socket never holds more than its buffer.
#include "DiscoveryOps.h"
#include "console/Discovery.h"
#include "SandboxedApp.h"
#include "support/TestSandbox.h"
#include "platform/TClientSocket.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstddef>
#include <cstdint>

namespace {

// Stands in for the consoles on the network: answers every probe with the bytes set.
class LoopbackPeer {
public:
    LoopbackPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                m_open << s;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
                if (!m_answer.isEmpty())
                    s->write(m_answer);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void setAnswer(const QByteArray& bytes) { m_answer = bytes; }
    void reset()
    {
        for (const QPointer<QTcpSocket>& s : m_open)
            if (s) {
                s->abort();
                s->deleteLater();
            }
        m_open.clear();
        m_answer.clear();
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_open;
    QByteArray m_answer;
};

struct Harness {
    QApplication* app = nullptr;
    TFmain* window = nullptr;
    LoopbackPeer* peer = nullptr;
};

Harness& Setup()
{
    static Harness h = [] {
        Harness made;
        made.app = StartSandboxedApplication("fuzz_discovery");
        made.peer = new LoopbackPeer;
        TFmain::ConsoleTcpPort() = made.peer->port();
        // The discovery threads are not started: the input plays their part.
        made.window = new TFmain;
        // The timer ticks only when the input says so.
        made.window->IPSearchTimer->SetInterval(24 * 3600 * 1000);
        return made;
    }();
    return h;
}

// Reads the input front to back; past its end every byte reads as 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_pos < m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QByteArray Bytes(size_t n)
    {
        const size_t take = n < m_size - m_pos ? n : m_size - m_pos;
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), int(take));
        m_pos += take;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

QString CandidateText(uint8_t form, uint8_t a, uint8_t b, uint8_t c)
{
    const QString address = QString("127.%1.%2.%3").arg(a).arg(b).arg(c);
    switch (form % 6) {
    case 0: return address;
    case 1: return " " + address + "  ";
    case 2: return "\t" + address + "\n";
    case 3: return QString();
    case 4: return "1";
    default: return "   ";
    }
}

void Serve(TFmain& w, int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock.elapsed() < ms && (w.ClientSocket2->Active() || clock.elapsed() < 2));
}

void Check(const TFmain& w)
{
    const bool sound = w.m_deviceList.size() <= 1 && (!w.m_deviceFound || w.m_deviceList.size() == 1)
                       && w.m_networkProbeCount >= 0 && w.m_networkProbeCount <= 5
                       && QSet<QString>(w.m_probedIps.begin(), w.m_probedIps.end()).size() == w.m_probedIps.size()
                       && (w.m_linkType == 0 || w.m_linkType == 1)
                       && w.ClientSocket2->ReceiveLength() <= w.ClientSocket2->ReadBufferSize();
    if (!sound)
        __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness& h = Setup();
    TFmain& w = *h.window;

    // Every input starts from a fresh search.
    h.peer->reset();
    w.refleshBtnClick();
    w.IPSearchTimer->SetEnabled(false);
    w.m_candidateAddress.clear();
    w.m_networkProbeCount = 0;
    Serve(w, 0);

    static const char* const kPorts[] = {"/dev/ttyS0", "/dev/ttyUSB0", "COM3", ""};
    Input in(data, size);
    int ops = 0;
    while (in.More() && ops++ < 64) {
        switch (DiscoveryOp(in.Byte() % uint8_t(DiscoveryOp::Count))) {
        case DiscoveryOp::Candidate: {
            const uint8_t form = in.Byte(), a = in.Byte(), b = in.Byte(), c = in.Byte();
            emit w.m_discovery->CandidateFound(CandidateText(form, a, b, c));
            break;
        }
        case DiscoveryOp::Tick:
            w.IPSearchTimerTimer();
            break;
        case DiscoveryOp::SerialAnswer: {
            const QString port = kPorts[in.Byte() % 4];
            emit w.m_discovery->SerialAnswered(port, in.Bytes(in.Byte()));
            break;
        }
        case DiscoveryOp::TcpAnswer: {
            const int total = in.Byte() + 256 * in.Byte();
            const QByteArray unit = in.Bytes(in.Byte() % 65);
            QByteArray answer;
            if (!unit.isEmpty())
                while (answer.size() < total)
                    answer += unit;
            h.peer->setAnswer(answer.left(total));
            break;
        }
        case DiscoveryOp::Serve:
            Serve(w, in.Byte() % 32);
            break;
        case DiscoveryOp::Refresh:
            w.refleshBtnClick();
            break;
        case DiscoveryOp::ProbeFailure:
            emit w.m_discovery->SerialFailed(in.Byte(), QStringLiteral("/dev/ttyS0"));
            break;
        case DiscoveryOp::Pause:
            w.PauseDiscovery(in.Byte() & 1);
            break;
        case DiscoveryOp::ProbeRead:
            w.ClientSocket2Read();
            break;
        case DiscoveryOp::Count:
            break;
        }
        Check(w);
    }
    Serve(w, 5);
    Check(w);
    return 0;
}
