#pragma once
// A UDP socket for the discovery threads: bound to one local port with broadcast on,
// sending datagrams to an IPv4 address, and waiting for replies with a bound. A wait
// can be ended at once from another thread (Wake), so a thread that stops does not
// sit out its time-out.
//
// The socket may be used by two threads (a sender and a receiver) while a third wakes
// it; Open and Close belong to whoever owns it and run while no other thread waits on it.
#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

class TUdpSocket {
public:
    enum class Wait { Ready, TimedOut, Woken, Failed };

    TUdpSocket() = default;
    ~TUdpSocket();
    TUdpSocket(const TUdpSocket&) = delete;
    TUdpSocket& operator=(const TUdpSocket&) = delete;

    // Binds to bindAddress (dotted IPv4; empty: any local address) and port (0: any free
    // one) and turns broadcast on. False when the socket cannot be had; it stays closed.
    bool Open(const QString& bindAddress, uint16_t port);
    bool IsOpen() const { return m_fd.load() >= 0; }
    // The local port bound to; 0 while closed.
    uint16_t LocalPort() const { return m_localPort.load(); }

    // One datagram to host (dotted IPv4) and port; false when it was not sent.
    bool SendTo(const QString& host, uint16_t port, const void* data, int size);
    // Waits up to maxMs for a datagram to read. Woken once Wake has been called, at
    // once and from then on; Failed when the socket is closed.
    Wait WaitForDatagram(int maxMs);
    // Reads one waiting datagram without waiting: its size (cut to size), or -1 when
    // none waits. sender gets the sender's IPv4 address, dotted, when there is one.
    int ReceiveFrom(void* buffer, int size, QString* sender);

    // Ends a wait under way, and every later one, at once. Safe from any thread.
    void Wake();
    // Closes the socket; a second call does nothing.
    void Close();

private:
    std::atomic<int> m_fd{-1};
    std::atomic<int> m_wakeFd{-1};
    std::atomic<uint16_t> m_localPort{0};
    std::atomic<bool> m_woken{false};
    std::mutex m_lifeMutex;   // Wake against Close: no write into a descriptor being closed
};
