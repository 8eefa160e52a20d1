#pragma once
// The non-blocking client socket: a TCP connection to Host (or Address) and Port,
// opened at once and completed later through OnConnect. Sends go out at once as
// far as the system takes them; reads hand out what has arrived.
//
// Events are raised from the event loop of the thread the socket lives in. A read
// handler that leaves part of the waiting bytes unread gets OnRead again for the
// rest (also after serving events, which raise no OnRead inside it); one that
// reads nothing gets it again when more arrives. OnError gets an
// error code the handler may set to 0 to take the error as handled; an error left
// standing is written to the log, never thrown. OnDisconnect tells of a connection
// that the peer closed or reset, or that failed; Close raises nothing.
//
// The socket holds at most ReadBufferSize received bytes ahead of the reader, as a
// socket of the system does: while that much waits unread nothing more is taken in,
// the system's receive window closes and TCP's flow control holds the peer back.
#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;

class TClientSocket : public QObject {
    Q_OBJECT
public:
    // Error codes given to OnError (the system's socket error numbers).
    enum ErrorCode {
        ErrorConnectionRefused = 10061,
        ErrorTimedOut = 10060,
        ErrorHostNotFound = 11001,
        ErrorNetworkUnreachable = 10051,
        ErrorAddressInUse = 10048,
        ErrorAccess = 10013,
        ErrorGeneral = 10000,
    };

    explicit TClientSocket(QObject* parent = nullptr);
    // Drops the connection without raising any event.
    ~TClientSocket() override;
    TClientSocket(const TClientSocket&) = delete;
    TClientSocket& operator=(const TClientSocket&) = delete;

    // Where Open connects: Address when it is set, otherwise Host.
    QString Host() const { return m_host; }
    void SetHost(const QString& host) { m_host = host; }
    QString Address() const { return m_address; }
    void SetAddress(const QString& address) { m_address = address; }
    int Port() const { return m_port; }
    void SetPort(int port) { m_port = port; }

    // Starts connecting; does nothing while active. A failure arrives later as OnError.
    void Open();
    // Drops the connection or the attempt; does nothing while inactive.
    void Close();
    // True from Open until the connection or the attempt has ended.
    bool Active() const;
    void SetActive(bool active);
    // True once the connection is made.
    bool Connected() const;

    // Sends count bytes; the bytes the system did not take at once follow from the
    // event loop. Returns count, 0 when not connected, -1 when the send failed.
    int SendBuf(const void* buffer, int count);
    // Up to count bytes of what has arrived; 0 when nothing or not connected.
    int ReceiveBuf(void* buffer, int count);
    // Bytes waiting to be read (at most ReadBufferSize).
    int ReceiveLength() const;
    // Drops what has arrived unread, here and in the system's receive queue as it
    // stands now; reading goes on for what comes later. Returns the bytes dropped.
    int DiscardInput();

    static constexpr int DefaultReadBufferSize = 8192;
    int ReadBufferSize() const { return m_readBufferSize; }
    // 0 or less: no bound.
    void SetReadBufferSize(int size);
    // The peer's address in dotted form; empty when not connected.
    QString RemoteAddress() const;

    std::function<void()> OnConnect;
    std::function<void()> OnDisconnect;
    std::function<void()> OnRead;
    std::function<void(int& errorCode)> OnError;

private:
    void HandleReadyRead();
    void PostRead();
    void HandleError(int error);

    QTcpSocket* m_socket;
    QString m_host;
    QString m_address;
    int m_port = 0;
    int m_readBufferSize = DefaultReadBufferSize;
    bool m_readPosted = false;
    bool m_inRead = false;
    bool m_readRefused = false;   // a read event came while the handler ran
    qint64 m_taken = 0;           // bytes read or dropped since the handler was called
    bool m_closing = false;   // inside Close: the disconnection is our own
};
