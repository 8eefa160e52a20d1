// The console frames the window answers itself, fed byte by byte into the real window:
// the ready count, the answers to memory recalls, and the console's notices (the window
// records which notice it opened; the modal one is answered by the seam).
#include "SyncWindowFixture.h"
#include "console/Commands.h"
#include "platform/widgets/Widgets.h"

#include <functional>

namespace {

class WindowFramesTest : public WindowTest {
protected:
    void Feed(const QByteArray& bytes)
    {
        for (char b : bytes)
            w->OnReceiveByte(uint8_t(b));
    }
    int NotebookPage() { return C<TNotebook>("nbook")->PageIndex(); }
    int ActivePage(const char* name) { return C<TPageControl>(name)->ActivePageIndex(); }
};

TEST_F(WindowFramesTest, EachCommandTheWindowAnswersDoesItsOwnPart)
{
    struct Row {
        const char* name;
        Cmd command;
        std::function<void()> before;
        std::function<void()> check;
    };
    int modals = 0;
    Seams::Hooks h = Seams::Current();
    h.modal = [&](QObject*) { ++modals; };
    Seams::ScopedHooks answerModals(h);
    auto countdownUntouched = [this] { EXPECT_EQ(w->m_connectCountdown, 77); };
    auto notice = [this](int kind) { EXPECT_EQ(w->m_lastNotice, kind); };
    const Row rows[] = {
        {"ready counts one", Cmd::Ready, [] {}, [&] {
             EXPECT_EQ(w->m_readyCount, 1);
             EXPECT_TRUE(client.writes.isEmpty());
             EXPECT_EQ(w->m_deviceReady, 0);
             notice(-1);
         }},
        // The selection of a linked pair is reported by its master.
        {"channel preset recalled", Cmd::ChannelPresetRecalled, [&] {
             X().SelectChannel(5);
             g_mixer.ch[4].link = 1;
             C<TNotebook>("nbook")->SetPageIndex(2);
         }, [&] {
             ASSERT_EQ(client.writes.size(), 1);
             EXPECT_EQ(CommandOf(client.last()), Cmd::Select);
             EXPECT_EQ(uint8_t(client.last()[6]), 1);
             EXPECT_EQ(uint8_t(client.last()[7]), 5);   // channel index 4 + 1
             EXPECT_EQ(w->m_pollSkipCount, 3);
             EXPECT_EQ(NotebookPage(), 0);
             EXPECT_EQ(ActivePage("eqpg"), 0);
             EXPECT_EQ(w->m_deviceReady, 1);
             countdownUntouched();
         }},
        {"channel preset recalled without a selection", Cmd::ChannelPresetRecalled,
         [&] { std::memset(X().m_selection, 0, sizeof X().m_selection); }, [&] {
             ASSERT_EQ(client.writes.size(), 1);
             EXPECT_EQ(uint8_t(client.last()[7]), 1);   // channel 0
         }},
        {"effect preset recalled keeps its page", Cmd::EffectPresetRecalled,
         [&] { C<TPageControl>("effectpg")->SetActivePageIndex(1); }, [&] {
             EXPECT_EQ(ActivePage("effectpg"), 1);
             EXPECT_EQ(w->m_deviceReady, 0);
             notice(-1);
         }},
        // At 96 kHz the graphic-EQ page control is pgGEQ3 on notebook page 3.
        {"GEQ preset recalled", Cmd::GeqPresetRecalled, [&] {
             g_system.sampleRate = 0;
             C<TPageControl>("pgGEQ3")->SetActivePageIndex(2);
         }, [&] {
             EXPECT_EQ(NotebookPage(), 3);
             EXPECT_EQ(ActivePage("pgGEQ3"), 2);
             EXPECT_EQ(w->m_deviceReady, 0);
         }},
        {"sample rate changed", Cmd::SampleRateChanged, [&] { w->m_sceneLoading = 1; }, [&] {
             EXPECT_EQ(w->m_connectCountdown, TFmain::kNoticeConnectCountdown);
             EXPECT_EQ(w->m_sceneLoading, 0);
             EXPECT_EQ(w->m_deviceReady, 1);
             EXPECT_TRUE(client.writes.isEmpty());
             notice(2);
         }},
        {"console reset", Cmd::ConsoleReset, [] {}, [&] {
             countdownUntouched();
             EXPECT_EQ(w->m_deviceReady, 0);
             notice(0);
         }},
        // A scene being loaded gets the selection back once the console has changed.
        {"scene changed while loading", Cmd::SceneChanged, [&] {
             w->m_sceneLoading = 1;
             X().SelectChannel(8);
         }, [&] {
             EXPECT_EQ(w->m_connectCountdown, TFmain::kNoticeConnectCountdown);
             EXPECT_EQ(w->m_sceneLoading, 0);
             ASSERT_EQ(client.writes.size(), 1);
             EXPECT_EQ(CommandOf(client.last()), Cmd::Select);
             EXPECT_EQ(uint8_t(client.last()[7]), 9);
             EXPECT_EQ(w->m_deviceReady, 0);
             notice(1);
         }},
        {"scene changed from the console", Cmd::SceneChanged, [] {}, [&] {
             EXPECT_TRUE(client.writes.isEmpty());
             notice(1);
         }},
        {"sample rate mismatch", Cmd::SampleRateMismatch, [&] { w->m_sceneLoading = 1; }, [&] {
             countdownUntouched();
             EXPECT_EQ(w->m_sceneLoading, 0);
             EXPECT_EQ(w->m_deviceReady, 1);
             EXPECT_EQ(modals, 1);
             notice(3);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GoOnline();
        X().SelectChannel(0);
        std::memset(g_mixer.ch, 0, sizeof g_mixer.ch);
        w->m_readyCount = 0;
        w->m_deviceReady = 0;
        w->m_sceneLoading = 0;
        w->m_connectCountdown = 77;
        w->m_pollSkipCount = 0;
        w->CloseSceneNotice();   // a notice still showing would keep the next one out
        modals = 0;
        C<TNotebook>("nbook")->SetPageIndex(0);
        row.before();
        client.clear();
        Feed(MakeConsoleFrame(row.command, QByteArray()));
        Drain();   // the notices open after the receive handler
        row.check();
    }
}

}
