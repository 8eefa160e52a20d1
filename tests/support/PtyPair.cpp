/*
 * Opens a raw-mode pseudo-terminal and moves bytes through its master end under time limits. The
 * constructor makes the master non-blocking, so write and read poll for readiness instead of
 * hanging, and readExactly repeats read until its own deadline. A descriptor of -1 marks an end
 * that is closed or was not opened, and the methods test for it before they use the line.
 */
#include "PtyPair.h"
#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    char name[256] = {};
    termios raw {};
    cfmakeraw(&raw);
    // On failure both ends go back to -1, which makes ok() false and leaves the destructor nothing
    // to close.
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(name);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
}

PtyPair::~PtyPair()
{
    closeMaster();
    closeSlave();
}

bool PtyPair::write(const QByteArray& data)
{
    if (m_master < 0)
        return false;
    qsizetype done = 0;
    QElapsedTimer clock;
    clock.start();
    while (done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means the line is full: wait up to 50 ms for room and try again, until 2 s after
        // the call began.
        if (n < 0 && errno == EAGAIN && clock.elapsed() < 2000) {
            pollfd p {m_master, POLLOUT, 0};
            ::poll(&p, 1, 50);
            continue;
        }
        return false;
    }
    return true;
}

QByteArray PtyPair::read(int timeoutMs, int maxBytes)
{
    QByteArray out;
    if (m_master < 0)
        return out;
    char buffer[4096];
    int wait = timeoutMs;
    while (out.size() < maxBytes) {
        pollfd p {m_master, POLLIN, 0};
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0 || !(p.revents & POLLIN))
            break;
        const ssize_t n = ::read(m_master, buffer, size_t(qMin<qsizetype>(sizeof buffer, maxBytes - out.size())));
        if (n <= 0)
            break;
        out.append(buffer, n);
        // Only the first byte gets the full wait; later rounds poll with 0 ms and end at the first
        // gap.
        wait = 0;
    }
    return out;
}

QByteArray PtyPair::readExactly(int count, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (out.size() < count) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        const QByteArray chunk = read(int(left), count - int(out.size()));
        if (chunk.isEmpty())
            ::usleep(1000);   // a hung-up line answers poll at once
        out += chunk;
    }
    return out;
}

bool PtyPair::slaveSettings(termios* out) const
{
    return m_slave >= 0 && tcgetattr(m_slave, out) == 0;
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // With -1 stored, a second close does nothing, so the destructor can follow an early close by
    // a test.
    m_master = -1;
}

void PtyPair::closeSlave()
{
    if (m_slave >= 0)
        ::close(m_slave);
    m_slave = -1;
}
