#include "platform/ProcessTable.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {
ProcessTable* g_installed = nullptr;

qint64 ReadRealUid(const QString& statusPath)
{
    QFile f(statusPath);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // "Uid:\treal\teffective\tsaved\tfs"
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        const qint64 uid = fields.isEmpty() ? -1 : fields.first().toLongLong(&ok);
        return ok ? uid : -1;
    }
    return -1;
}

QString ReadExePath(const QString& exeLink)
{
    char buf[4096];
    const QByteArray link = QFile::encodeName(exeLink);
    const ssize_t n = ::readlink(link.constData(), buf, sizeof buf);
    if (n <= 0 || n >= ssize_t(sizeof buf))
        return QString();
    QString target = QFile::decodeName(QByteArray(buf, int(n)));
    // A binary replaced while it runs (a rebuild) still names the same program.
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}
}

ProcFsProcessTable::ProcFsProcessTable(const QString& root) : m_root(root) {}

QList<ProcessEntry> ProcFsProcessTable::List() const
{
    QList<ProcessEntry> out;
    const QDir dir(m_root);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QList<qint64> pids;
    for (const QString& name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (ok && pid > 0)
            pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    for (qint64 pid : pids) {
        const QString base = m_root + QLatin1Char('/') + QString::number(pid);
        ProcessEntry e;
        e.pid = pid;
        e.uid = ReadRealUid(base + QStringLiteral("/status"));
        e.exePath = ReadExePath(base + QStringLiteral("/exe"));
        // A process that ended between the listing and the reads leaves nothing behind.
        if (e.uid < 0 && e.exePath.isEmpty())
            continue;
        out << e;
    }
    return out;
}

bool ProcFsProcessTable::End(qint64 pid)
{
    if (pid <= 0)   // 0 and negatives would signal whole process groups
        return false;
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
