#include "platform/ProcessTable.h"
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
    EmptyProcessTable table;
    InstallProcessTable(&table);
    Seams::Hooks hooks;
    hooks.exitProgram = [](int) {};
    hooks.messageBox = [](const QString&, const QString&, Seams::Buttons) { return Seams::Answer::Ok; };
    Seams::Install(hooks);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
