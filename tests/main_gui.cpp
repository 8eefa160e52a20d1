#include "platform/ProcessTable.h"
#ifdef SARONEL_UI_TESTS
#include "ui/Frmain.h"
#endif
#include "platform/Seams.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// The window's destroy handler ends every process of the program's name. In tests the
// table is empty and the own exit only counts, so no real process is ever ended.
class EmptyProcessTable : public ProcessTable {
public:
    QList<ProcessEntry> List() const override { return {}; }
    bool End(qint64) override { return false; }
    qint64 OwnPid() const override { return 1 << 30; }
    qint64 OwnUid() const override { return -2; }
};
}

// Widget tests run headless unless the caller chose a platform.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Discovery must never probe the machine's real serial ports from a test.
    if (qEnvironmentVariableIsEmpty("SARONEL_SERIAL_PORTS"))
        qputenv("SARONEL_SERIAL_PORTS", "");
    QApplication app(argc, argv);
#ifdef SARONEL_UI_TESTS
    // Windows made by tests discover on loopback only, on ports of their own.
    DiscoveryConfig& discovery = TFmain::DiscoverySettings();
    discovery.broadcastAddress = "127.0.0.1";
    discovery.bindAddress = "127.0.0.1";
    discovery.requestBindPort = 0;
    discovery.moduleBindPort = 0;
    discovery.requestDestPort = 9;
    discovery.moduleDestPort = 9;
    discovery.portLister = [] { return QStringList(); };
#endif
    EmptyProcessTable table;
    InstallProcessTable(&table);
    Seams::Hooks hooks;
    hooks.exitProgram = [](int) {};
    hooks.messageBox = [](const QString&, const QString&, Seams::Buttons) { return Seams::Answer::Ok; };
    Seams::Install(hooks);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
