#pragma once
// Keeps test and benchmark programs off the outside world: no real process is ever ended
// (the window's destroy handler ends every process of the program's name), no message box
// waits for a user, no serial port of the machine is probed, and discovery stays on loopback.
#include "console/Discovery.h"
#include "platform/ProcessTable.h"
#include "platform/Seams.h"
#include <QTemporaryDir>
#include <QtGlobal>

// A process table with nothing in it, not even this process.
class EmptyProcessTable : public ProcessTable {
public:
    QList<ProcessEntry> List() const override { return {}; }
    bool End(qint64) override { return false; }
    qint64 OwnPid() const override { return 1 << 30; }
    qint64 OwnUid() const override { return -2; }
};

// Before the application object: headless, and no serial port unless a test names one.
inline void PrepareTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SARONEL_SERIAL_PORTS"))
        qputenv("SARONEL_SERIAL_PORTS", "");
}

// The empty process table, a no-op program exit and message box; sleeps skipped when asked.
// The program's folder (where name.cha is kept) is a temporary folder of the test program's
// own, removed when it ends, so no test reads or writes beside the test binary.
inline void InstallTestSandbox(bool skipSleeps = false)
{
    static EmptyProcessTable table;
    InstallProcessTable(&table);
    static QTemporaryDir programFolder;
    Seams::Hooks hooks;
    if (skipSleeps)
        hooks.sleep = [](int) {};
    hooks.exitProgram = [](int) {};
    hooks.messageBox = [](const QString&, const QString&, Seams::Buttons) { return Seams::Answer::Ok; };
    hooks.programFolder = [] { return programFolder.path(); };
    Seams::Install(hooks);
}

// Discovery on 127.0.0.1 with ports of its own and no serial ports to probe.
inline void KeepDiscoveryOnLoopback(DiscoveryConfig& discovery)
{
    discovery.broadcastAddress = "127.0.0.1";
    discovery.bindAddress = "127.0.0.1";
    discovery.requestBindPort = 0;
    discovery.moduleBindPort = 0;
    discovery.requestDestPort = 9;
    discovery.moduleDestPort = 9;
    discovery.portLister = [] { return QStringList(); };
}
