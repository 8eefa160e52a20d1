// The program entry on both of its paths, the status-bar extras following the bar's
// height, and a shutdown that does not wait out the discovery receivers.
#include "SyncWindowFixture.h"
#include "console/Discovery.h"
#include "platform/ProcessTable.h"
#include "platform/Seams.h"
#include "platform/TUdpSocket.h"
#include "platform/widgets/Widgets.h"
#include "ui/Application.h"
#include "ui/Frmain.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

// The program's own process is the only one listed, so the destroy's last step (ending
// every copy of the program) is seen as one program exit.
class OwnProcessOnly : public ProcessTable {
public:
    QList<ProcessEntry> List() const override
    {
        return {{OwnPid(), OwnUid(), QCoreApplication::applicationFilePath()}};
    }
    bool End(qint64) override { return false; }
    qint64 OwnPid() const override { return 4242; }
    qint64 OwnUid() const override { return 1000; }
};

// Runs f as an event of the program entry's loop. Start-up lets waiting events run
// too (the memory trim does), so an event that comes earlier waits for the loop.
void RunInTheLoop(QObject* context, std::function<void()> f)
{
    QTimer::singleShot(0, context, [context, f] {
        if (QThread::currentThread()->loopLevel() == 0)
            RunInTheLoop(context, f);
        else
            f();
    });
}

struct EntryCase {
    const char* name;
    std::function<void(TFmain&)> inTheLoop;   // runs as an event once the loop runs
    QStringList shown;                        // the message boxes the entry showed
};

class ProgramEntry : public ::testing::TestWithParam<EntryCase> {};

// Whatever ends the loop, the window is destroyed: its destroy steps stop discovery
// (its sockets are free again) and end the program, after the exception was shown.
TEST_P(ProgramEntry, DestroysTheWindowOnBothPaths)
{
    auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QString appName = QCoreApplication::applicationName();
    OwnProcessOnly table;
    ScopedProcessTable useTable(&table);
    QStringList events;
    Seams::Hooks h = Seams::Current();
    h.messageBox = [&](const QString& text, const QString&, Seams::Buttons) {
        events << "shown: " + text;
        return Seams::Answer::Ok;
    };
    h.exitProgram = [&](int code) { events << QString("exit %1").arg(code); };
    Seams::ScopedHooks hooks(h);

    uint16_t discoveryPort = 0;
    bool windowRan = false;
    RunInTheLoop(app, [&] {
        ASSERT_NE(Fmain, nullptr);
        windowRan = Fmain->isVisible() && Fmain->m_discovery->IsRunning();
        discoveryPort = Fmain->m_discovery->RequestSocketPort();
        GetParam().inTheLoop(*Fmain);
    });
    EXPECT_EQ(RunSaronel(*app), 0);
    QCoreApplication::setApplicationName(appName);

    EXPECT_TRUE(windowRan);
    QStringList expected;
    for (const QString& text : GetParam().shown)
        expected << "shown: " + text;
    expected << "exit 0";
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Fmain, nullptr);
    ASSERT_NE(discoveryPort, 0);
    TUdpSocket again;
    EXPECT_TRUE(again.Open("127.0.0.1", discoveryPort));
}

void ThrowFromTheConnectButton(TFmain& w, std::function<void()> raise)
{
    auto* button = w.Find<TButton>("connectButton");
    ASSERT_NE(button, nullptr);
    button->OnClick = [raise](QObject*) { raise(); };
    button->Click();
    ADD_FAILURE() << "the handler's exception did not leave it";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramEntry,
    ::testing::Values(
        EntryCase{"WindowClosed",
                  [](TFmain& w) {
                      w.close();
                      QCoreApplication::quit();
                  },
                  {}},
        EntryCase{"HandlerThrowsAnError",
                  [](TFmain& w) {
                      ThrowFromTheConnectButton(w, [] { throw std::runtime_error("el puerto fallo"); });
                  },
                  {"el puerto fallo"}},
        // Anything else is shown with an empty text.
        EntryCase{"HandlerThrowsSomethingElse",
                  [](TFmain& w) { ThrowFromTheConnectButton(w, [] { throw 42; }); }, {""}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// An exception out of the start-up itself (here out of the show step, through its one
// sleep) is shown as well, the loop never runs, and the window is destroyed all the same.
TEST(ProgramEntryStartUp, AnExceptionOutOfStartUpIsShownAndTheWindowDestroyed)
{
    auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QString appName = QCoreApplication::applicationName();
    OwnProcessOnly table;
    ScopedProcessTable useTable(&table);
    QStringList events;
    bool thrown = false;
    Seams::Hooks h = Seams::Current();
    h.messageBox = [&](const QString& text, const QString&, Seams::Buttons) {
        events << "shown: " + text;
        return Seams::Answer::Ok;
    };
    h.exitProgram = [&](int code) { events << QString("exit %1").arg(code); };
    h.sleep = [&](int) {
        if (thrown)
            return;
        thrown = true;
        events << QString("window shown: %1").arg(Fmain && Fmain->isVisible());
        throw std::runtime_error("fallo al mostrar");
    };
    Seams::ScopedHooks hooks(h);
    // Should the loop run after all, it ends after a while and the events tell.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, app, [&] {
        events << "loop ran";
        QCoreApplication::quit();
    });
    bound.start(5000);

    EXPECT_EQ(RunSaronel(*app), 0);
    QCoreApplication::setApplicationName(appName);
    EXPECT_EQ(events, (QStringList{"window shown: 1", "shown: fallo al mostrar", "exit 0"}));
    EXPECT_EQ(Fmain, nullptr);
}

// Outside the program entry's loop the application lets an exception go on, so a test
// or a caller of its own sees it.
TEST(ProgramEntryOutsideTheLoop, ExceptionsAreNotSwallowed)
{
    auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    struct Throwing : QObject {
        bool event(QEvent*) override { throw std::runtime_error("out"); }
    } throwing;
    QEvent e(QEvent::User);
    EXPECT_THROW(QCoreApplication::sendEvent(&throwing, &e), std::runtime_error);
    EXPECT_EQ(app->TakeException(), nullptr);
}

class StartupWindow : public WindowTest {};

// The status text and the progress bar sit inside the status bar at its real height
// less 2 and less 3, once the window is laid out and after the bar changes height.
TEST_F(StartupWindow, StatusBarExtrasFollowTheBarsHeight)
{
    auto* bar = C<TStatusBar>("stBar");
    ASSERT_TRUE(bar && w->m_statusText && w->m_progress);
    w->FormShow();
    w->show();
    Drain();
    auto check = [&] {
        SCOPED_TRACE(bar->height());
        EXPECT_EQ(w->m_statusText->height(), bar->height() - 2);
        EXPECT_EQ(w->m_progress->height(), bar->height() - 3);
        EXPECT_TRUE(bar->rect().contains(w->m_statusText->geometry())) << "the channel text is clipped";
        EXPECT_TRUE(bar->rect().contains(QRect(w->m_progress->x(), 1, 1, w->m_progress->height())));
        EXPECT_EQ(w->m_statusText->y(), 1);
        EXPECT_EQ(w->m_statusText->x(), bar->PanelLeft(3));
    };
    check();
    bar->setMinimumHeight(30);
    bar->setMaximumHeight(30);
    Drain();
    ASSERT_EQ(bar->height(), 30);
    check();
}

// Closing the window stops the discovery receivers at once, however long they would
// wait for a datagram.
TEST(ShutdownTest, CloseDoesNotWaitForTheReceivers)
{
    DiscoveryConfig saved = TFmain::DiscoverySettings();
    TFmain::DiscoverySettings().receiveWaitMs = 30000;
    TFmain::DiscoverySettings().joinBoundMs = 25000;
    auto w = std::make_unique<TFmain>();
    w->FormCreate();
    ASSERT_TRUE(w->m_discovery->IsRunning());
    ASSERT_NE(w->m_discovery->RequestSocketPort(), 0);
    QElapsedTimer clock;
    clock.start();
    w->FormClose();
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(w->m_discovery->IsRunning());
    w.reset();
    TFmain::DiscoverySettings() = saved;
}

}
