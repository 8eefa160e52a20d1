#pragma once
// File-system faults that tests cannot make for real (no tiny file system can be mounted
// here): a disk that fills up during a save, or fails its sync, through the save's seams;
// a named pipe whose watchdog releases a reader or a writer stuck on it, so that code
// which waits on the pipe fails its test after a bound instead of hanging the run; the
// other things a file name may turn out to be (a socket, a device, a link); a folder's
// state, to tell that a refused save left everything as it was; and an ordinary user's
// save, for a suite run as root.
#include "platform/FileAccess.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// A sync seam for a disk whose every sync fails with error (nothing is synced).
inline std::function<int(int)> SyncFailingWith(int error)
{
    return [error](int) {
        errno = error;
        return -1;
    };
}

// Makes a named pipe at path. Once boundMs have passed, the watchdog releases whoever the
// code under test would wait as. A reader: it keeps opening the pipe for writing and
// closing it again, which ends a reader's wait in open or read. A writer: it opens the
// pipe for reading and holds it until stopped (a writer released and then left without a
// reader would die of SIGPIPE), draining what comes; that ends a writer's wait in open.
// A writer may take the pipe and let it go before it can be seen, so for a writer the
// release is told whenever the bound passed before the watch was stopped.
class FifoWatch {
public:
    enum class Waiter { Reader, Writer };
    explicit FifoWatch(const QString& path, Waiter waiter = Waiter::Reader, int boundMs = 2000)
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_thread = std::thread([this, waiter, boundMs] { Run(waiter, boundMs); });
    }
    ~FifoWatch() { Stop(); }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Made() const { return m_made; }
    // Ends the watch; true when the code under test had been stuck on the pipe and was released.
    bool Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    void Run(Waiter waiter, int boundMs)
    {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + milliseconds(boundMs);
        while (!m_stop && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(5));
        if (waiter == Waiter::Writer)
            return ReleaseWriters();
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

    void ReleaseWriters()
    {
        if (m_stop)
            return;
        m_released = true;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        char sink[4096];
        while (!m_stop)
            if (::read(fd, sink, sizeof sink) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(fd);
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

// A Unix socket's node at path (left behind once the socket is closed).
inline bool MakeSocketNode(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A null device (character 1,3) at path; false where this user may not make one.
inline bool MakeNullDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// A symbolic link at path holding target as written (relative to the link's folder).
inline bool MakeLink(const QString& target, const QString& path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// What a window's save may find in its file's place, and what the save then tells: a
// reason for what is refused, none where it saves through a link to where the link points.
enum class InTheWay { Pipe, Socket, Folder, LinkToPipe, LinkToNothing, LinkToFile };
struct InTheWayCase {
    const char* what;
    InTheWay thing;
    QString reason;   // empty: saved
};
inline std::vector<InTheWayCase> InTheWayCases()
{
    const QString notRegular = QString::fromLatin1(FileAccess::kNotRegularText);
    return {
        {"a named pipe", InTheWay::Pipe, notRegular},
        {"a socket", InTheWay::Socket, notRegular},
        {"a folder", InTheWay::Folder, qt_error_string(EISDIR)},
        {"a link to a named pipe", InTheWay::LinkToPipe, notRegular},
        {"a link to nothing", InTheWay::LinkToNothing, QString()},
        {"a link to a file", InTheWay::LinkToFile, QString()},
    };
}

// Makes it as name in folder; the links name real, beside it (a file holding "old" for a
// link to a file). A pipe gets a watchdog in *pipe that frees a writer stuck opening it.
inline bool MakeInTheWay(InTheWay thing, const QString& folder, const QString& name, const QString& real,
                         std::unique_ptr<FifoWatch>* pipe)
{
    const QDir d(folder);
    switch (thing) {
    case InTheWay::Pipe:
        *pipe = std::make_unique<FifoWatch>(d.filePath(name), FifoWatch::Waiter::Writer);
        return (*pipe)->Made();
    case InTheWay::Socket: return MakeSocketNode(d.filePath(name));
    case InTheWay::Folder: return d.mkdir(name);
    case InTheWay::LinkToPipe:
        *pipe = std::make_unique<FifoWatch>(d.filePath("pipe"), FifoWatch::Waiter::Writer);
        return (*pipe)->Made() && MakeLink("pipe", d.filePath(name));
    case InTheWay::LinkToNothing: return MakeLink(real, d.filePath(name));
    case InTheWay::LinkToFile: {
        QFile f(d.filePath(real));
        if (!f.open(QIODevice::WriteOnly) || f.write("old") != 3)
            return false;
        f.close();
        return MakeLink(real, d.filePath(name));
    }
    }
    return false;
}

// Every entry of a folder (hidden ones too) with what it is, links not followed: a
// file's inode, length and a digest of its bytes, a link's target, a device's numbers.
// The same string before and after means nothing was replaced, made, cut or left behind.
inline std::string FolderState(const QString& folder)
{
    std::string out;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        QString what;
        if (::lstat(native.constData(), &st) != 0) {
            what = "gone";
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(native.constData(), target, sizeof target);
            what = "link to " + QFile::decodeName(QByteArray(target, int(qMax<ssize_t>(n, 0))));
        } else if (S_ISREG(st.st_mode)) {
            QFile f(path);
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            what = QString("file #%1, %2 bytes, %3")
                       .arg(st.st_ino)
                       .arg(st.st_size)
                       .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12)));
        } else if (S_ISDIR(st.st_mode)) {
            what = "folder";
        } else if (S_ISFIFO(st.st_mode)) {
            what = "pipe";
        } else if (S_ISSOCK(st.st_mode)) {
            what = "socket";
        } else if (S_ISCHR(st.st_mode)) {
            what = QString("character device %1,%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
        } else {
            what = "other";
        }
        out += (name + ": " + what + "\n").toStdString();
    }
    return out;
}

// The user and group (no others) that RunAsAnotherUser runs as; nothing here is theirs.
constexpr uid_t kAnotherUser = 65534;
constexpr gid_t kAnotherGroup = 65534;

// Runs work in a child process as kAnotherUser, so that a suite run as root sees what an
// ordinary user's save does; the seams installed here hold there too. What work returns
// goes to *answer. False where this process may not take another user's ids (it is not
// root), or where the child did not answer within boundMs (it is killed then).
inline bool RunAsAnotherUser(const std::function<QByteArray()>& work, QByteArray* answer, int boundMs = 5000)
{
    if (::geteuid() != 0)
        return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kAnotherGroup, kAnotherGroup, kAnotherGroup) != 0
            || ::setresuid(kAnotherUser, kAnotherUser, kAnotherUser) != 0)
            ::_exit(2);
        const QByteArray out = work();
        qsizetype at = 0;
        while (at < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + at, size_t(out.size() - at));
            if (n <= 0)
                ::_exit(3);
            at += n;
        }
        ::_exit(0);   // no exit handlers of the test program run twice
    }
    ::close(fds[1]);
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(boundMs);
    answer->clear();
    bool ended = false;
    while (!ended && steady_clock::now() < deadline) {
        pollfd p {fds[0], POLLIN, 0};
        const int left = int(duration_cast<milliseconds>(deadline - steady_clock::now()).count());
        if (::poll(&p, 1, qMax(left, 1)) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n > 0)
            answer->append(chunk, int(n));
        else if (n == 0 || errno != EINTR)
            ended = true;
    }
    ::close(fds[0]);
    int status = 0;
    pid_t done = 0;
    while (ended && (done = ::waitpid(child, &status, WNOHANG)) == 0 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    if (done != child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
