#pragma once
// A main window next to a fake console, for the link and discovery tests. The window's
// TCP port is the console's; timers are driven by calling their tick handlers.
#include "console/Discovery.h"
#include "console/MixerModel.h"
#include "controls/LMyLed.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "support/ConsoleFixture.h"
#include "support/ConsoleFrames.h"
#include "ui/Frmain.h"
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class LinkWindowTest : public ::testing::Test {
protected:
    ConsoleFixture console;
    QTemporaryDir tempDir;   // serial port names that cannot exist live here
    std::unique_ptr<TFmain> w;

    void SetUp() override
    {
        ASSERT_TRUE(console.ok());
        m_savedTcpPort = TFmain::ConsoleTcpPort();
        TFmain::ConsoleTcpPort() = console.tcpPort();
        MakeWindow();
    }
    void TearDown() override
    {
        w.reset();
        TFmain::ConsoleTcpPort() = m_savedTcpPort;
        TFmain::DiscoverySettings() = m_savedDiscovery;
    }

    // A test that wants other discovery settings changes them and makes the window again.
    DiscoveryConfig& Discovery() { return TFmain::DiscoverySettings(); }
    void MakeWindow()
    {
        w.reset();
        w = std::make_unique<TFmain>();
        // The console answers with the state the fresh model holds.
        console.setFullState(MakeFullState());
    }

    QString Panel(int i) const
    {
        auto* bar = w->Find<TStatusBar>("stBar");
        return bar && i < bar->PanelCount() ? bar->Panels(i)->Text() : QString("<no panel>");
    }
    void SetPanel(int i, const QString& text) const
    {
        if (auto* bar = w->Find<TStatusBar>("stBar"); bar && i < bar->PanelCount())
            bar->Panels(i)->SetText(text);
    }
    // A serial port name that no device can have: a file name in the test's own folder.
    QString NoSuchPort(const char* name) const { return QDir(tempDir.path()).filePath(name); }
    TMenuItem* Btncon() const { return w->Find<TMenuItem>("btncon"); }
    QString Caption(const char* label) const { return w->Find<TLabel>(label)->Caption(); }
    QStringList Lines(const char* memo) const { return w->Find<TMemo>(memo)->Lines(); }
    bool LedOn() const
    {
        return w->m_statusLed && w->m_statusLed->Lamp()
               && w->m_statusLed->Lamp()->BrushColor() == w->m_statusLed->OnColor();
    }

    void FoundSerial()
    {
        w->AddFoundDevice(console.serialPort(), 0);
        w->m_deviceFound = 1;
    }
    void FoundTcp()
    {
        w->AddFoundDevice("127.0.0.1", 1);
        w->m_deviceFound = 1;
    }
    // The connect command, then the console's full state; the poll timer is stopped
    // again so the test drives the ticks.
    bool ConnectAndWaitReady(int maxMs = 5000)
    {
        w->connectButtonClick();
        const bool ready = ConsoleFixture::waitUntil([&] { return w->m_deviceReady != 0; }, maxMs);
        w->polltimer->SetEnabled(false);
        return ready;
    }
    static bool WaitUntil(const std::function<bool()>& cond, int maxMs = 3000)
    {
        return ConsoleFixture::waitUntil(cond, maxMs);
    }
    // Serves events for a while, for checks that something does NOT happen. Where the
    // thing would come as an event already on its way, ServeWaitingEvents says so surely.
    static void Serve(int ms) { ConsoleFixture::waitUntil([] { return false; }, ms); }

private:
    int m_savedTcpPort = 5000;
    DiscoveryConfig m_savedDiscovery = TFmain::DiscoverySettings();
};

// A window and console that start from a fresh console state, with every pause skipped,
// for the end-to-end tests of the editors. PrepareModel sets what the console should hold
// before the window is made.
class FreshConsoleWindowTest : public LinkWindowTest {
protected:
    std::unique_ptr<Seams::ScopedHooks> hooks;

    virtual void PrepareModel() {}
    void SetUp() override
    {
        g_mixer = MixerModel{};
        g_system = SystemSettings{};
        PrepareModel();
        Seams::Hooks h = Seams::Current();
        h.sleep = [](int) {};
        hooks = std::make_unique<Seams::ScopedHooks>(h);
        LinkWindowTest::SetUp();
    }
    void TearDown() override
    {
        LinkWindowTest::TearDown();
        hooks.reset();
    }
};
