#pragma once
// A main window connected to the fake console over the serial port, for the memories page
// and the preset files: sleeps are recorded and skipped, message boxes and file dialogs
// answered by the test, files kept in a folder of the test's own.
#include "LinkWindowTest.h"
#include "console/Lxover.h"
#include "console/PresetFile.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

class MemoriesWindowTest : public LinkWindowTest {
protected:
    struct Box {
        QString text, caption;
        Seams::Buttons buttons;
    };
    std::vector<int> sleeps;
    QList<Box> boxes;
    Seams::Answer answer = Seams::Answer::Yes;   // to every yes/no question
    QString chosenFile;                          // what the file dialogs return
    QStringList dialogs;                         // "Open <filter>" / "Save <filter>"
    QTemporaryDir dir;
    std::unique_ptr<Seams::ScopedHooks> hooks;

    void SetUp() override
    {
        LinkWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Seams::Hooks h = Seams::Current();
        // A pause lets time pass (the console's answers come in meanwhile) but far less of it.
        h.sleep = [this](int ms) {
            sleeps.push_back(ms);
            QThread::msleep(ulong(qBound(0, ms, 3)));
        };
        h.messageBox = [this](const QString& text, const QString& caption, Seams::Buttons b) {
            boxes << Box{text, caption, b};
            return b == Seams::Buttons::YesNo ? answer : Seams::Answer::Ok;
        };
        h.fileDialog = [this](Seams::FileDialogKind kind, const QString& filter, const QString&) {
            dialogs << QString(kind == Seams::FileDialogKind::Open ? "Open " : "Save ") + filter;
            return chosenFile;
        };
        hooks = std::make_unique<Seams::ScopedHooks>(h);
        // The lists as the console's names frames fill them (every name blank).
        for (int kind = 0; kind < 4; ++kind)
            w->FillMemoryList(kind);
    }
    void TearDown() override
    {
        LinkWindowTest::TearDown();
        hooks.reset();
    }

    LXover& X() { return *w->m_xover; }
    // The pauses of the handlers, less the 10 ms the serial transport takes after each write.
    std::vector<int> Pauses() const
    {
        std::vector<int> out;
        for (int ms : sleeps)
            if (ms != 10)
                out.push_back(ms);
        return out;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Connected, the state in, the poll timer stopped, nothing recorded yet.
    void Connect(ConsoleFixture::Link link = ConsoleFixture::Link::Serial)
    {
        if (link == ConsoleFixture::Link::Serial)
            FoundSerial();
        else
            FoundTcp();
        ASSERT_TRUE(ConnectAndWaitReady());
        ASSERT_TRUE(console.waitSent(2000));
        Serve(50);
        console.clearReceived();
        sleeps.clear();
    }

    void Kind(int kind) { w->Find<TRadioGroup>("cngpx")->SetItemIndex(kind); }
    void Device() { w->Find<TRadioButton>("loadrd0")->SetChecked(true); }
    void Files() { w->Find<TRadioButton>("loadrd1")->SetChecked(true); }
    void Click(const char* button) { w->Find<TButton>(button)->Click(); }

    bool WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QByteArray ReadFile(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file dialog picks name; the Load button of the memories page.
    void LoadFile(int kind, const QString& name)
    {
        Kind(kind);
        Files();
        chosenFile = Path(name);
        Click("LoadB");
    }
    // What the console received in order, less the ready pings and the names requests
    // that every change of kind sends.
    QList<QByteArray> Commands() const
    {
        QList<QByteArray> out;
        for (const auto& r : console.received()) {
            const Cmd cmd = CommandOf(r.frame);
            const bool namesRequest = cmd == Cmd::SceneNames || cmd == Cmd::ChannelPresetNames
                                      || cmd == Cmd::EffectPresetNames || cmd == Cmd::GeqPresetNames;
            if (cmd != Cmd::Ping && !namesRequest)
                out << r.frame;
        }
        return out;
    }
    QStringList Texts() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.caption + ": " + b.text;
        return out;
    }
};
