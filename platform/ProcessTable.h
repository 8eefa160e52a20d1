#pragma once
// The running processes, as the process utilities see them: list them, end one.
// The program uses the /proc table; tests install a fake so that nothing real is ever ended.
#include <QList>
#include <QString>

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
    bool End(qint64 pid) override;
    qint64 OwnPid() const override;
    qint64 OwnUid() const override;

private:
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
