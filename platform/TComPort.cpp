#include "platform/TComPort.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QSerialPort>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

QSerialPort::Parity ToQt(TComPort::Parity p)
{
    switch (p) {
    case TComPort::Parity::Odd: return QSerialPort::OddParity;
    case TComPort::Parity::Even: return QSerialPort::EvenParity;
    case TComPort::Parity::Mark: return QSerialPort::MarkParity;
    case TComPort::Parity::Space: return QSerialPort::SpaceParity;
    case TComPort::Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl ToQt(TComPort::FlowControl f)
{
    switch (f) {
    case TComPort::FlowControl::Hardware: return QSerialPort::HardwareControl;
    case TComPort::FlowControl::Software: return QSerialPort::SoftwareControl;
    case TComPort::FlowControl::None: break;
    }
    return QSerialPort::NoFlowControl;
}

bool IsFailure(QSerialPort::SerialPortError e)
{
    return e != QSerialPort::NoError && e != QSerialPort::TimeoutError;
}

// The receive side reports a port that has gone (device removed, terminal closed).
bool IsLoss(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ResourceError || e == QSerialPort::ReadError;
}

}

TComPort::TComPort(QObject* parent) : QObject(parent), m_serial(nullptr)
{
    // A plain thread (the prober's) has no event dispatcher until an event loop is
    // made there; the port's notifiers need one even when nobody runs the loop.
    if (QCoreApplication::instance() && !QAbstractEventDispatcher::instance())
        QEventLoop makesTheDispatcher;
    m_serial = new QSerialPort(this);
    m_serial->setReadBufferSize(m_inputBufferSize);
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { OnSerialError(e); });
    connect(m_serial, &QSerialPort::readyRead, this, [this] { OnReadyRead(); });
}

TComPort::~TComPort()
{
    disconnect(m_serial, nullptr, this, nullptr);
    ++m_busy;
    if (m_serial->isOpen())
        m_serial->close();
}

QString TComPort::Port() const { return m_port; }

void TComPort::SetPort(const QString& name)
{
    if (name == m_port)
        return;
    if (Connected()) {
        Close();
        m_port = name;
        Open();
        return;
    }
    m_port = name;
}

bool TComPort::Connected() const { return m_serial->isOpen() || m_lost; }

void TComPort::Open()
{
    if (m_serial->isOpen())
        return;
    m_lost = false;   // a port that went away is tried again
    ++m_busy;
    m_serial->clearError();
    m_serial->setPortName(m_port);
    ApplyLineSettings();   // a closed port only keeps them; open applies them
    const bool ok = m_serial->open(QIODevice::ReadWrite);
    const QSerialPort::SerialPortError err = m_serial->error();
    const QString text = ErrorText();
    m_serial->clearError();
    --m_busy;
    m_openRefused = !ok && err == QSerialPort::PermissionError;
    if (!ok) {
        Fail(err == QSerialPort::UnsupportedOperationError ? SetStateFailed : OpenFailed, text);
        return;
    }
    m_rxPosted = false;
    m_outTail.clear();
    m_stalled = false;
    // Writes hand bytes to the descriptor themselves and must never block in it.
    const int fd = int(m_serial->handle());
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    DropModemLines();
    if (OnAfterOpen)
        OnAfterOpen();
}

void TComPort::Close()
{
    if (!Connected())
        return;
    ++m_busy;
    if (m_serial->isOpen())
        m_serial->close();
    m_serial->clearError();
    --m_busy;
    m_lost = false;
    m_rxPosted = false;
    m_outTail.clear();
    m_stalled = false;
    if (OnAfterClose)
        OnAfterClose();
}

namespace {

enum class Push { Done, Blocked, Failed };

// Hands bytes to the driver without blocking until all are taken or it takes no
// more for now; data and left follow what went.
Push PushOut(int fd, const char*& data, qint64& left, int& error)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Push::Blocked;
        error = n < 0 ? errno : EIO;
        return Push::Failed;
    }
    return Push::Done;
}

// Sleeps until the descriptor can take bytes again, at most maxMs; true when it
// says it can (or reports a hang-up or an error, which the next write finds).
bool WaitWritable(int fd, qint64 maxMs)
{
    pollfd p {fd, POLLOUT, 0};
    return ::poll(&p, 1, int(qMin<qint64>(maxMs, INT_MAX))) > 0;
}

void Pause(qint64 ms) { ::poll(nullptr, 0, int(qMin<qint64>(ms, INT_MAX))); }

}

int TComPort::Write(const void* buffer, int count)
{
    if (!buffer || count <= 0)
        return 0;
    if (!m_serial->isOpen()) {
        Fail(WriteFailed, m_lost ? QStringLiteral("%1: the port is gone").arg(m_port)
                                 : QStringLiteral("%1: the port is not open").arg(m_port));
        return 0;
    }
    // The bytes go to the descriptor directly, and the wait is a sleep on its
    // writability: the serial library's own wait for written bytes returns at once
    // while its input buffer is full and more is waiting to be read, and would spin.
    const int fd = int(m_serial->handle());
    int error = 0;
    bool failed = false;
    int sent = 0;

    // The tail of a frame that an earlier write had begun goes out first, so the
    // console never sees a frame cut short.
    if (!m_outTail.isEmpty()) {
        const char* data = m_outTail.constData();
        qint64 left = m_outTail.size();
        failed = PushOut(fd, data, left, error) == Push::Failed;
        m_outTail.remove(0, int(m_outTail.size() - left));
    }
    // While that tail waits, the line is still stalled and this frame is not taken.
    if (!failed && m_outTail.isEmpty()) {
        qint64 bound = m_timeouts.WriteTotalConstant + qint64(m_timeouts.WriteTotalMultiplier) * count;
        if (bound <= 0)
            bound = 1000 + qint64(count) * 10 * 1000 / qMax(m_baudRate, 1);
        // After a write has timed out, writes do not wait until the line has taken
        // a whole frame at once again: a stalled console costs each poll nothing.
        if (m_stalled)
            bound = 0;
        QElapsedTimer clock;
        clock.start();
        const char* data = static_cast<const char*>(buffer);
        qint64 left = count;
        bool saidWritable = false;
        for (;;) {
            const qint64 before = left;
            const Push r = PushOut(fd, data, left, error);
            if (r != Push::Blocked) {
                failed = r == Push::Failed;
                break;
            }
            const qint64 remaining = bound - clock.elapsed();
            if (remaining <= 0)
                break;
            // A line that calls itself writable and then takes nothing would answer
            // the next wait at once as well: pause before asking again.
            if (saidWritable && left == before)
                Pause(qMin<qint64>(remaining, 5));
            saidWritable = WaitWritable(fd, remaining);
        }
        sent = int(count - left);
        if (!failed) {
            m_stalled = left > 0;
            // A frame partly taken is finished with the next write.
            if (left > 0 && sent > 0)
                m_outTail = QByteArray(data, int(left));
        }
    }
    if (!failed)
        return sent;

    ++m_busy;
    const QString text = QStringLiteral("%1: %2").arg(m_port, QString::fromLocal8Bit(std::strerror(error)));
    // What could not be written must not be tried again.
    m_outTail.clear();
    m_stalled = false;
    m_serial->clear(QSerialPort::Output);
    m_serial->close();
    m_serial->clearError();
    --m_busy;
    m_lost = true;
    m_rxPosted = false;
    if (OnError)
        OnError();
    Fail(WriteFailed, text);
    return 0;
}

int TComPort::Read(void* buffer, int count)
{
    if (!buffer || count <= 0 || !m_serial->isOpen())
        return 0;
    ++m_busy;
    // Look at the driver too, so a thread without an event loop sees what arrived.
    if (m_serial->bytesAvailable() == 0)
        m_serial->waitForReadyRead(0);
    const qint64 n = m_serial->read(static_cast<char*>(buffer), count);
    if (n > 0)
        m_rxTaken += n;
    const QSerialPort::SerialPortError err = m_serial->error();
    const QString text = ErrorText();
    m_serial->clearError();
    --m_busy;
    if (IsLoss(err)) {
        ++m_busy;
        m_serial->close();
        --m_busy;
        m_lost = true;
        if (OnError)
            OnError();
        Fail(WaitFailed, text);
    }
    return n > 0 ? int(n) : 0;
}

int TComPort::InputCount() const
{
    if (!m_serial->isOpen())
        return 0;
    return int(qMin<qint64>(m_serial->bytesAvailable(), INT_MAX));
}

void TComPort::ClearBuffer(bool input, bool output)
{
    if (!m_serial->isOpen() || (!input && !output))
        return;
    const QSerialPort::Directions d = input && output ? QSerialPort::AllDirections
                                      : input         ? QSerialPort::Input
                                                      : QSerialPort::Output;
    ++m_busy;
    m_serial->clear(d);
    // Nothing of ours is left on its way out: the next write starts afresh.
    if (output) {
        m_outTail.clear();
        m_stalled = false;
    }
    // A full buffer had stopped the reading from the line; setting the size again
    // starts it, now that there is room.
    if (input)
        m_serial->setReadBufferSize(m_serial->readBufferSize());
    m_serial->clearError();
    --m_busy;
}

void TComPort::SetInputBufferSize(int size)
{
    m_inputBufferSize = size;
    m_serial->setReadBufferSize(size > 0 ? size : 0);
}

bool TComPort::WaitForRx(int maxMs)
{
    if (!m_serial->isOpen())
        return false;
    if (m_serial->bytesAvailable() == 0) {
        ++m_busy;
        m_serial->waitForReadyRead(qMax(maxMs, 0));
        const QSerialPort::SerialPortError err = m_serial->error();
        const QString text = ErrorText();
        m_serial->clearError();
        if (IsLoss(err))
            m_serial->close();
        --m_busy;
        if (IsLoss(err)) {
            m_lost = true;
            if (OnError)
                OnError();
            Fail(WaitFailed, text);
            return false;
        }
    }
    return DeliverRx();
}

void TComPort::SetBaudRate(int baud)
{
    m_baudRate = baud;
    if (m_serial->isOpen() && !ApplyLineSettings())
        Fail(SetStateFailed, ErrorText());
}

void TComPort::SetDataBits(int bits)
{
    m_dataBits = bits;
    if (m_serial->isOpen() && !ApplyLineSettings())
        Fail(SetStateFailed, ErrorText());
}

void TComPort::SetParity(Parity parity)
{
    m_parity = parity;
    if (m_serial->isOpen() && !ApplyLineSettings())
        Fail(SetStateFailed, ErrorText());
}

void TComPort::SetStopBits(int bits)
{
    m_stopBits = bits;
    if (m_serial->isOpen() && !ApplyLineSettings())
        Fail(SetStateFailed, ErrorText());
}

void TComPort::SetFlowControl(FlowControl flow)
{
    m_flow = flow;
    if (m_serial->isOpen() && !ApplyLineSettings())
        Fail(SetStateFailed, ErrorText());
}

bool TComPort::ApplyLineSettings()
{
    ++m_busy;
    bool ok = m_serial->setBaudRate(m_baudRate);
    const QSerialPort::DataBits bits = m_dataBits == 5   ? QSerialPort::Data5
                                       : m_dataBits == 6 ? QSerialPort::Data6
                                       : m_dataBits == 7 ? QSerialPort::Data7
                                                         : QSerialPort::Data8;
    ok = m_serial->setDataBits(bits) && ok;
    ok = m_serial->setParity(ToQt(m_parity)) && ok;
    ok = m_serial->setStopBits(m_stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
    ok = m_serial->setFlowControl(ToQt(m_flow)) && ok;
    --m_busy;
    return ok;
}

// The line-control signals stay off while the port is open (unless the hardware
// flow control owns RTS). A terminal without modem lines (a pseudo-terminal) has
// nothing to set, which is not a failure.
void TComPort::DropModemLines()
{
    ++m_busy;
    m_serial->clearError();
    bool ok = m_serial->setDataTerminalReady(false);
    if (m_flow != FlowControl::Hardware)
        ok = m_serial->setRequestToSend(false) && ok;
    const QSerialPort::SerialPortError err = m_serial->error();
    const QString text = ErrorText();
    m_serial->clearError();
    --m_busy;
    if (!ok && err != QSerialPort::UnsupportedOperationError)
        Fail(EscapeFailed, text);
}

void TComPort::OnSerialError(int error)
{
    const auto e = static_cast<QSerialPort::SerialPortError>(error);
    if (m_busy || !IsFailure(e))
        return;
    // Reported from inside the port's own notification; the port is closed and the
    // handlers run once that has returned.
    const int code = e == QSerialPort::WriteError ? WriteFailed : WaitFailed;
    const QString text = ErrorText();
    QMetaObject::invokeMethod(
        this,
        [this, code, text] {
            if (!m_serial->isOpen())
                return;   // closed meanwhile: nothing left to report
            ++m_busy;
            m_serial->close();
            m_serial->clearError();
            --m_busy;
            m_lost = true;
            m_rxPosted = false;
            if (OnError)
                OnError();
            Fail(code, text);
        },
        Qt::QueuedConnection);
}

void TComPort::OnReadyRead() { PostRx(); }

void TComPort::PostRx()
{
    if (m_rxPosted)
        return;
    m_rxPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_rxPosted)
                return;   // the port was closed or the event was raised by WaitForRx
            m_rxPosted = false;
            DeliverRx();
        },
        Qt::QueuedConnection);
}

bool TComPort::DeliverRx()
{
    m_rxPosted = false;
    if (!m_serial->isOpen())
        return false;
    if (m_inRx) {
        // A handler that serves events is not called again inside itself; the event
        // is remembered and comes round once the handler has returned.
        m_rxRefused = true;
        return false;
    }
    const qint64 before = m_serial->bytesAvailable();
    if (before <= 0 || !OnRxChar)
        return false;
    m_inRx = true;
    m_rxRefused = false;
    m_rxTaken = 0;
    OnRxChar(int(qMin<qint64>(before, INT_MAX)));
    m_inRx = false;
    // A handler that read some (or bytes that came meanwhile) gets the event again
    // for what is left: a full buffer may have refilled to the same count and brings
    // no arrival of its own. One that read nothing of an unchanged backlog waits for
    // the next arrival (it did not want the bytes now).
    if (m_serial->isOpen()) {
        const qint64 after = m_serial->bytesAvailable();
        if (after > 0 && (m_rxTaken > 0 || m_rxRefused || after != before))
            PostRx();
    }
    m_rxRefused = false;
    return true;
}

void TComPort::Fail(int code, const QString& message)
{
    if (OnException)
        OnException(code, message);
}

QString TComPort::ErrorText() const
{
    const QString why = m_serial->errorString();
    return why.isEmpty() ? m_port : QStringLiteral("%1: %2").arg(m_port, why);
}
