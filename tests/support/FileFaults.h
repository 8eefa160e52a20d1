#pragma once
// File-system faults that tests cannot make for real (no tiny file system can be mounted
// here): a disk that fills up during a save, through the save's write seam, and a named
// pipe whose watchdog releases a reader stuck on it, so that code which waits on the pipe
// fails its test after a bound instead of hanging the run.
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A write seam for a disk with room for `room` more bytes: past it, ENOSPC.
inline std::function<qint64(int, const char*, qint64)> DiskWithRoomFor(qint64 room)
{
    auto left = std::make_shared<qint64>(room);
    return [left](int fd, const char* data, qint64 size) -> qint64 {
        if (*left <= 0) {
            errno = ENOSPC;
            return -1;
        }
        const qint64 n = qint64(::write(fd, data, size_t(qMin(size, *left))));
        if (n > 0)
            *left -= n;
        return n;
    };
}

// Makes a named pipe at path. Once boundMs have passed, the watchdog keeps opening the
// pipe for writing and closing it again: that ends a reader's wait in open or read.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path, int boundMs = 2000) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_thread = std::thread([this, boundMs] { Run(boundMs); });
    }
    ~FifoWatch() { Stop(); }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Made() const { return m_made; }
    // Ends the watch; true when a reader had been stuck on the pipe and was released.
    bool Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    void Run(int boundMs)
    {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + milliseconds(boundMs);
        while (!m_stop && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(5));
        while (!m_stop) {
            // Succeeds only while somebody has the pipe open for reading (or waits to).
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
