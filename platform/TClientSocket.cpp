#include "platform/TClientSocket.h"
#include <QHostAddress>
#include <QMetaObject>
#include <QTcpSocket>
#include <QtDebug>
#include <algorithm>
#include <climits>
#include <sys/ioctl.h>
#include <sys/socket.h>

TClientSocket::TClientSocket(QObject* parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_socket->setReadBufferSize(m_readBufferSize);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        if (OnConnect)
            OnConnect();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_readPosted = false;
        if (!m_closing && OnDisconnect)
            OnDisconnect();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { HandleReadyRead(); });
    connect(m_socket, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { HandleError(int(e)); });
}

TClientSocket::~TClientSocket()
{
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
}

void TClientSocket::Open()
{
    if (Active())
        return;
    m_readPosted = false;
    const QString target = m_address.isEmpty() ? m_host : m_address;
    const quint16 port = m_port > 0 && m_port <= 0xFFFF ? quint16(m_port) : 0;
    m_socket->connectToHost(target, port);
}

void TClientSocket::Close()
{
    if (!Active())
        return;
    m_closing = true;
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->flush();
    m_socket->abort();
    m_closing = false;
    m_readPosted = false;
}

bool TClientSocket::Active() const { return m_socket->state() != QAbstractSocket::UnconnectedState; }

void TClientSocket::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

bool TClientSocket::Connected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

int TClientSocket::SendBuf(const void* buffer, int count)
{
    if (!buffer || count <= 0 || !Connected())
        return 0;
    const qint64 n = m_socket->write(static_cast<const char*>(buffer), count);
    if (n < 0)
        return -1;
    m_socket->flush();
    return int(n);
}

int TClientSocket::ReceiveBuf(void* buffer, int count)
{
    if (!buffer || count <= 0 || !m_socket->isOpen())
        return 0;
    const qint64 n = m_socket->read(static_cast<char*>(buffer), count);
    if (n > 0)
        m_taken += n;
    return n > 0 ? int(n) : 0;
}

int TClientSocket::ReceiveLength() const
{
    if (!m_socket->isOpen())
        return 0;
    return int(qMin<qint64>(m_socket->bytesAvailable(), INT_MAX));
}

int TClientSocket::DiscardInput()
{
    if (!m_socket->isOpen())
        return 0;
    char scratch[4096];
    qint64 dropped = 0;
    while (m_socket->bytesAvailable() > 0) {
        const qint64 n = m_socket->read(scratch, sizeof scratch);
        if (n <= 0)
            break;
        dropped += n;
    }
    // What the system holds already, as it stands: a peer that goes on sending is not
    // chased, the bytes that come from now on are read as usual.
    const qintptr fd = m_socket->socketDescriptor();
    int queued = 0;
    if (fd >= 0 && m_socket->state() == QAbstractSocket::ConnectedState && ::ioctl(int(fd), FIONREAD, &queued) == 0) {
        while (queued > 0) {
            const ssize_t n = ::recv(int(fd), scratch, size_t(std::min<int>(queued, sizeof scratch)), MSG_DONTWAIT);
            if (n <= 0)
                break;   // the end of the stream or a failure is the socket's own to find
            queued -= int(n);
            dropped += n;
        }
    }
    // A read with nothing held starts the reading again where a full buffer stopped it.
    const qint64 late = m_socket->read(scratch, sizeof scratch);
    if (late > 0)
        dropped += late;
    m_readPosted = false;
    m_taken += dropped;
    return int(std::min<qint64>(dropped, INT_MAX));
}

void TClientSocket::SetReadBufferSize(int size)
{
    m_readBufferSize = size > 0 ? size : 0;
    m_socket->setReadBufferSize(m_readBufferSize);
}

QString TClientSocket::RemoteAddress() const
{
    if (!Connected())
        return QString();
    const QHostAddress peer = m_socket->peerAddress();
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : peer.toString();
}

void TClientSocket::HandleReadyRead()
{
    m_readPosted = false;
    if (m_inRead) {
        // A handler that serves events is not called again inside itself; the event
        // is remembered and comes round once the handler has returned.
        m_readRefused = true;
        return;
    }
    const qint64 before = m_socket->bytesAvailable();
    if (before <= 0 || !OnRead)
        return;
    m_inRead = true;
    m_readRefused = false;
    m_taken = 0;
    OnRead();
    m_inRead = false;
    // Bytes left after a handler that took some, or that arrived meanwhile, come
    // round again: a full buffer may have refilled to the same count and brings no
    // arrival of its own. A handler that took none of an unchanged backlog hears of
    // it when more arrives, so a reader that does not want bytes now costs nothing.
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        const qint64 after = m_socket->bytesAvailable();
        if (after > 0 && (m_taken > 0 || m_readRefused || after != before))
            PostRead();
    }
    m_readRefused = false;
}

void TClientSocket::PostRead()
{
    if (m_readPosted)
        return;
    m_readPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_readPosted)
                HandleReadyRead();
        },
        Qt::QueuedConnection);
}

void TClientSocket::HandleError(int error)
{
    const auto e = static_cast<QAbstractSocket::SocketError>(error);
    // A peer that closes the connection is a disconnection, not an error.
    if (e == QAbstractSocket::RemoteHostClosedError)
        return;
    int code = ErrorGeneral;
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: code = ErrorConnectionRefused; break;
    case QAbstractSocket::SocketTimeoutError: code = ErrorTimedOut; break;
    case QAbstractSocket::HostNotFoundError: code = ErrorHostNotFound; break;
    case QAbstractSocket::NetworkError: code = ErrorNetworkUnreachable; break;
    case QAbstractSocket::AddressInUseError: code = ErrorAddressInUse; break;
    case QAbstractSocket::SocketAccessError: code = ErrorAccess; break;
    default: break;
    }
    if (OnError)
        OnError(code);
    if (code != 0)
        qWarning("socket error %d on %s:%d: %s", code, qPrintable(m_address.isEmpty() ? m_host : m_address), m_port,
                 qPrintable(m_socket->errorString()));
}
