/*
 * Wraps one IPv4 datagram socket together with an eventfd whose sole use is to interrupt a wait.
 * Open prepares both descriptors in local variables and publishes them at the end, so a half-built
 * socket is never seen as open. A receiver polls the pair in WaitForDatagram, then fetches with
 * ReceiveFrom. Wake sets a flag that stays set until the next Open.
 */
#include "platform/TUdpSocket.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace {

bool ToAddress(const QString& host, uint16_t port, sockaddr_in& out)
{
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    if (host.isEmpty()) {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    // Takes dotted IPv4 only; a name such as localhost fails here, as nothing is looked up.
    return ::inet_pton(AF_INET, host.toLatin1().constData(), &out.sin_addr) == 1;
}

}

TUdpSocket::~TUdpSocket() { Close(); }

bool TUdpSocket::Open(const QString& bindAddress, uint16_t port)
{
    if (IsOpen())
        return true;
    sockaddr_in local;
    if (!ToAddress(bindAddress, port, local))
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return false;
    }
    // Non-blocking, so that the write in Wake cannot stall while it holds the mutex.
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        ::close(fd);
        return false;
    }
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // With port 0 the kernel picks the port, so the number has to be read back from the socket.
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) == 0)
        m_localPort = ntohs(bound.sin_port);
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    m_woken = false;
    m_wakeFd = wakeFd;
    // Stored last because IsOpen looks at m_fd alone: whoever sees it set also finds the wake
    // descriptor and the cleared flag.
    m_fd = fd;
    return true;
}

bool TUdpSocket::SendTo(const QString& host, uint16_t port, const void* data, int size)
{
    const int fd = m_fd;
    sockaddr_in dest;
    if (fd < 0 || size < 0 || !ToAddress(host, port, dest))
        return false;
    return ::sendto(fd, data, size_t(size), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&dest), sizeof dest) == size;
}

TUdpSocket::Wait TUdpSocket::WaitForDatagram(int maxMs)
{
    const int fd = m_fd;
    const int wakeFd = m_wakeFd;
    if (fd < 0 || wakeFd < 0)
        return Wait::Failed;
    if (m_woken)
        return Wait::Woken;
    pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int n;
    // A signal restarts the wait. poll takes a negative time as endless, hence the clamp to 0.
    do
        n = ::poll(p, 2, maxMs < 0 ? 0 : maxMs);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return Wait::Failed;
    // A wake wins over a datagram that arrived with it. The eventfd is never read, so it stays
    // readable and ends later polls too.
    if (m_woken || (p[1].revents & POLLIN))
        return Wait::Woken;
    if (p[0].revents & POLLIN)
        return Wait::Ready;
    if (p[0].revents & (POLLERR | POLLNVAL))
        return Wait::Failed;
    return Wait::TimedOut;
}

int TUdpSocket::ReceiveFrom(void* buffer, int size, QString* sender)
{
    const int fd = m_fd;
    if (fd < 0 || size < 0)
        return -1;
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    // The kernel drops what does not fit: 600 bytes read with size 512 return 512 and the rest is
    // lost. A result of 0 is an empty datagram.
    const ssize_t n = ::recvfrom(fd, buffer, size_t(size), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 0)
        return -1;
    if (sender) {
        sender->clear();
        char text[INET_ADDRSTRLEN] = {};
        if (from.sin_family == AF_INET && ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text))
            *sender = QString::fromLatin1(text);
    }
    return int(n);
}

void TUdpSocket::Wake()
{
    // Without the lock, Close could release the descriptor before the write, and its number might
    // by then belong to another file.
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    m_woken = true;
    const int wakeFd = m_wakeFd;
    if (wakeFd >= 0) {
        const uint64_t one = 1;
        (void)!::write(wakeFd, &one, sizeof one);
    }
}

void TUdpSocket::Close()
{
    std::lock_guard<std::mutex> lock(m_lifeMutex);
    const int fd = m_fd.exchange(-1);
    const int wakeFd = m_wakeFd.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    if (wakeFd >= 0)
        ::close(wakeFd);
    m_localPort = 0;
}
