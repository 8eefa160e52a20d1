/*
 * Finds the running processes by reading the numbered folders under a root, and signals one to
 * end. List and ListMatching of the folder-based table both go through Walk, which collects the
 * pids, reads each exe link and then the status file of those that pass the test. Callers get
 * their table from CurrentProcessTable; InstallProcessTable swaps the global pointer behind it and
 * returns the old one for restoring.
 */
#include "platform/ProcessTable.h"
#include <QFile>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
ProcessTable* g_installed = nullptr;

// The walk reads two small files of every process; it runs at every shutdown, so it
// reads them with plain calls into buffers on the stack.
qint64 ReadRealUid(const QByteArray& statusPath)
{
    const int fd = ::open(statusPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char buf[4096];
    // One byte is held back so the terminator fits even after a full read of 4095 bytes.
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    buf[n] = '\0';
    // "Uid:\treal\teffective\tsaved\tfs", at the start of a line
    const char* line = buf[0] == 'U' && std::strncmp(buf, "Uid:", 4) == 0 ? buf : std::strstr(buf, "\nUid:");
    if (!line)
        return -1;
    // A match inside the text starts at the newline, hence 5 instead of 4. strtoll skips the tab
    // and stops after the first number, so "\nUid:\t1000\t1001" gives 1000, the real id.
    line += line == buf ? 4 : 5;
    char* end = nullptr;
    const long long uid = std::strtoll(line, &end, 10);
    return end != line ? qint64(uid) : -1;
}

QString ReadExePath(const QByteArray& exeLink)
{
    char buf[4096];
    const ssize_t n = ::readlink(exeLink.constData(), buf, sizeof buf);
    // readlink cuts a long target without an error, so a result that fills the buffer counts as
    // unreadable.
    if (n <= 0 || n >= ssize_t(sizeof buf))
        return QString();
    QString target = QFile::decodeName(QByteArray(buf, int(n)));
    // A binary replaced while it runs (a rebuild) still names the same program.
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;}
}

ProcFsProcessTable::ProcFsProcessTable(const QString& root) : m_root(root) {}

QList<ProcessEntry> ProcessTable::ListMatching(const std::function<bool(const QString& exePath)>& test) const
{
    QList<ProcessEntry> out;
    for (const ProcessEntry& e : List())
        if (test(e.exePath))
            out << e;
    return out;
}

QList<ProcessEntry> ProcFsProcessTable::List() const { return Walk(nullptr); }

QList<ProcessEntry> ProcFsProcessTable::ListMatching(const std::function<bool(const QString& exePath)>& test) const
{
    return Walk(&test);
}

QList<ProcessEntry> ProcFsProcessTable::Walk(const std::function<bool(const QString& exePath)>* test) const
{
    QList<ProcessEntry> out;
    const QByteArray root = QFile::encodeName(m_root);
    QList<qint64> pids;
    if (DIR* dir = ::opendir(root.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            char* end = nullptr;
            const long long pid = std::strtoll(entry->d_name, &end, 10);
            // The whole name must be a positive number: "123" is kept, "self" and "12a" are not.
            if (end != entry->d_name && *end == '\0' && pid > 0)
                pids << qint64(pid);
        }
        ::closedir(dir);
    }
    // readdir promises no order; sorting makes table order ascending by pid.
    std::sort(pids.begin(), pids.end());
    for (qint64 pid : pids) {
        const QByteArray base = root + '/' + QByteArray::number(pid);
        ProcessEntry e;
        e.pid = pid;
        e.exePath = ReadExePath(base + "/exe");
        // A path that could not be read reaches the test as an empty string.
        if (test && !(*test)(e.exePath))
            continue;
        e.uid = ReadRealUid(base + "/status");
        // A process that ended between the listing and the reads leaves nothing behind.
        if (e.uid < 0 && e.exePath.isEmpty())
            continue;
        // One readable half is enough: uid 0 with an empty path is still listed.
        out << e;
    }
    return out;
}

bool ProcFsProcessTable::End(qint64 pid)
{
    if (pid <= 0)   // 0 and negatives would signal whole process groups
        return false;
    // True means the signal was sent, not that the process has ended.
    return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

qint64 ProcFsProcessTable::OwnPid() const { return ::getpid(); }

qint64 ProcFsProcessTable::OwnUid() const { return ::getuid(); }

ProcessTable& CurrentProcessTable()
{
    if (g_installed)
        return *g_installed;
    static ProcFsProcessTable real;
    return real;
}

ProcessTable* InstallProcessTable(ProcessTable* table)
{
    ProcessTable* old = g_installed;
    g_installed = table;
    return old;
}
