#pragma once
// The running processes, as the process utilities see them: list them, end one.
// The program uses the /proc table; tests install a fake so that nothing real is ever ended.
#include <QList>
#include <QString>
#include <functional>

struct ProcessEntry {
    qint64 pid = 0;
    qint64 uid = -1;       // real user id; -1 when it could not be read
    QString exePath;       // full path of the executable; empty when it could not be read
};

class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    // Every process that can be seen, in table order.
    virtual QList<ProcessEntry> List() const = 0;
    // The processes whose executable path passes the test, in table order. A table may
    // leave out the rest before it reads anything else about them.
    virtual QList<ProcessEntry> ListMatching(const std::function<bool(const QString& exePath)>& test) const;
    // Asks the process to end; false when it could not be signalled.
    virtual bool End(qint64 pid) = 0;
    virtual qint64 OwnPid() const = 0;
    virtual qint64 OwnUid() const = 0;
};

// Reads <root>/<pid>/exe and the Uid line of <root>/<pid>/status; ends a process with SIGTERM.
class ProcFsProcessTable : public ProcessTable {
public:
    explicit ProcFsProcessTable(const QString& root = QStringLiteral("/proc"));
    QList<ProcessEntry> List() const override;
    // Reads the user of a process only when its executable passes: the walk at every
    // shutdown reads one link per process, not a status file too.
    QList<ProcessEntry> ListMatching(const std::function<bool(const QString& exePath)>& test) const override;
    bool End(qint64 pid) override;
    qint64 OwnPid() const override;
    qint64 OwnUid() const override;

private:
    QList<ProcessEntry> Walk(const std::function<bool(const QString& exePath)>* test) const;
    QString m_root;
};

// The table the process utilities use: the installed one, else the real /proc table.
ProcessTable& CurrentProcessTable();
// Installs a table (nullptr: back to the real one); returns the previous one. The caller keeps ownership.
ProcessTable* InstallProcessTable(ProcessTable* table);

// Installs a table for the length of a scope.
class ScopedProcessTable {
public:
    explicit ScopedProcessTable(ProcessTable* table) : m_old(InstallProcessTable(table)) {}
    ~ScopedProcessTable() { InstallProcessTable(m_old); }
    ScopedProcessTable(const ScopedProcessTable&) = delete;
    ScopedProcessTable& operator=(const ScopedProcessTable&) = delete;

private:
    ProcessTable* m_old;
};
