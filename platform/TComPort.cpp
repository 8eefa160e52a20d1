#include "platform/TComPort.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QSerialPort>
#include <climits>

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
    if (OnAfterClose)
        OnAfterClose();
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
    ++m_busy;
    m_serial->clearError();
    const qint64 queued = m_serial->write(static_cast<const char*>(buffer), count);
    if (queued > 0) {
        int bound = m_timeouts.WriteTotalConstant + m_timeouts.WriteTotalMultiplier * count;
        if (bound <= 0)
            bound = 1000 + int(qint64(count) * 10 * 1000 / qMax(m_baudRate, 1));
        QElapsedTimer clock;
        clock.start();
        while (m_serial->bytesToWrite() > 0 && !IsFailure(m_serial->error())) {
            const qint64 left = bound - clock.elapsed();
            if (left <= 0)
                break;
            m_serial->waitForBytesWritten(int(left));
        }
    }
    const QSerialPort::SerialPortError err = m_serial->error();
    const int sent = queued > 0 ? int(queued - m_serial->bytesToWrite()) : 0;
    const bool failed = queued < 0 || IsFailure(err);
    const QString text = ErrorText();
    if (failed) {
        // What could not be written must not be tried again from the event loop.
        m_serial->clear(QSerialPort::Output);
        if (IsLoss(err) || err == QSerialPort::WriteError)
            m_serial->close();
    }
    m_serial->clearError();
    --m_busy;
    if (failed) {
        if (!m_serial->isOpen())
            m_lost = true;
        if (OnError)
            OnError();
        Fail(WriteFailed, text);
        return 0;
    }
    return sent;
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
