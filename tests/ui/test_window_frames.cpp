// The console frames the window handles itself (not the model's parsers), as one table
// on the real window: each frame goes in byte by byte through the framer and the
// dispatcher, and the row says what it leaves behind. The notices open only after the
// receive handler has returned.
#include "SyncWindowFixture.h"
#include "support/ConsoleFrames.h"
#include "support/EventBarrier.h"
#include "ui/dialogs/Fprog.h"
#include "ui/dialogs/ScenceNoting.h"
#include <algorithm>
#include <ostream>

namespace {

struct WindowFrameCase {
    const char* name;
    Cmd cmd;
    int readyCount;        // ready frames counted
    int deviceReady;       // the ready mark afterwards (it starts clear)
    int32_t countdown;     // the connect countdown afterwards (it starts at 5)
    int sceneLoading;      // the scene-transfer mark afterwards (it starts set)
    int notice;            // the notice opened once the handler has returned; -1 none
    int selects;           // channel selects sent
    bool homePage;         // the home page is shown
};
void PrintTo(const WindowFrameCase& c, std::ostream* os) { *os << c.name; }

constexpr int32_t kLongCountdown = 1410065407;

class WindowFrames : public WindowTest, public ::testing::WithParamInterface<WindowFrameCase> {};

TEST_P(WindowFrames, LeaveTheirMark)
{
    const WindowFrameCase& c = GetParam();
    // A notice that is a modal window is answered at once.
    int modals = 0;
    Seams::Hooks h = Seams::Current();
    h.modal = [&](QObject*) { ++modals; };
    Seams::ScopedHooks answerModals(h);
    GoOnline();
    auto* nbook = C<TNotebook>("nbook");
    auto* effectpg = C<TPageControl>("effectpg");
    ASSERT_TRUE(nbook && effectpg);
    nbook->SetPageIndex(2);
    effectpg->SetActivePageIndex(1);
    w->m_readyCount = 0;
    w->ClearDeviceReady();
    w->m_connectCountdown = 5;
    w->m_sceneLoading = 1;
    w->m_lastNotice = -1;

    for (char b : MakeConsoleFrame(c.cmd, QByteArray()))
        w->OnReceiveByte(uint8_t(b));
    EXPECT_EQ(w->m_lastNotice, -1) << "a notice opened inside the receive handler";
    EXPECT_EQ(modals, 0);
    Drain();

    EXPECT_EQ(w->m_readyCount, c.readyCount);
    EXPECT_EQ(w->m_deviceReady, c.deviceReady);
    EXPECT_EQ(w->m_connectCountdown, c.countdown);
    EXPECT_EQ(w->m_sceneLoading, c.sceneLoading);
    EXPECT_EQ(w->m_lastNotice, c.notice);
    int selects = 0;
    for (const QByteArray& f : client.writes)
        selects += CommandOf(f) == Cmd::Select ? 1 : 0;
    EXPECT_EQ(selects, c.selects);
    EXPECT_EQ(nbook->PageIndex() == 0, c.homePage);
    EXPECT_EQ(effectpg->ActivePageIndex(), 1);   // a recall shows the effect page it was on
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WindowFrames,
    ::testing::Values(
        //             name                     cmd                          rdy mark countdown     scene notice sel home
        WindowFrameCase{"Ready",                 Cmd::Ready,                  1,  0,   5,             1,    -1,    0,  false},
        WindowFrameCase{"ChannelPresetRecalled", Cmd::ChannelPresetRecalled,  0,  1,   5,             1,    -1,    1,  true},
        WindowFrameCase{"EffectPresetRecalled",  Cmd::EffectPresetRecalled,   0,  0,   5,             1,    -1,    0,  false},
        WindowFrameCase{"GeqPresetRecalled",     Cmd::GeqPresetRecalled,      0,  0,   5,             1,    -1,    0,  false},
        WindowFrameCase{"SampleRateChanged",     Cmd::SampleRateChanged,      0,  1,   kLongCountdown, 0,    2,    0,  false},
        WindowFrameCase{"ConsoleReset",          Cmd::ConsoleReset,           0,  0,   5,             1,    0,     0,  false},
        WindowFrameCase{"SceneChanged",          Cmd::SceneChanged,           0,  0,   kLongCountdown, 0,    1,    1,  false},
        WindowFrameCase{"SampleRateMismatch",    Cmd::SampleRateMismatch,     0,  1,   5,             0,    3,     0,  false}),
    [](const ::testing::TestParamInfo<WindowFrameCase>& info) { return std::string(info.param.name); });

// A stream of rate-mismatch frames opens one modal notice at a time: a burst inside one
// receive handler opens one, and those that come while it is open are handled by its
// loop without opening another inside it. Each frame still clears the scene mark, sets
// the ready mark and finishes the progress, and the frames after them reach the model
// and the window in order.
TEST_F(WindowTest, RateMismatchFramesOpenOneNoticeAtATime)
{
    auto feed = [&](const QByteArray& bytes) {
        for (char b : bytes)
            w->OnReceiveByte(uint8_t(b));
    };
    auto strip = [](int fader) { return MakeConsoleFrame(Cmd::ChannelStrip, {3, 0, 0, fader, 0, 12, 0, 0, 0, 0, 1}); };
    int stepsRun = 0;
    auto mismatches = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // What each frame changes is set back before it.
            w->m_sceneLoading = 1;
            w->ClearDeviceReady();
            w->Prog()->show();
            feed(MakeConsoleFrame(Cmd::SampleRateMismatch, QByteArray()));
            stepsRun += w->m_sceneLoading == 0 && w->m_deviceReady == 1 && !w->Prog()->isVisible();
        }
    };
    int opened = 0, depth = 0, deepest = 0, mostOpen = 0;
    Seams::Hooks h = Seams::Current();
    h.modal = [&](QObject*) {
        ++opened;
        deepest = std::max(deepest, ++depth);
        mostOpen = std::max(mostOpen, int(w->findChildren<TScenceNoting*>().size()));
        if (opened == 1) {
            // While it is open, served as its modal loop would serve them.
            mismatches(1000);
            feed(strip(40));
            feed(MakeConsoleFrame(Cmd::Ready, QByteArray()));
            EXPECT_TRUE(ServeWaitingEvents());
        }
        --depth;
    };
    Seams::ScopedHooks keep(h);

    mismatches(1000);
    feed(strip(20));
    EXPECT_EQ(opened, 0) << "a notice opened inside the receive handler";
    EXPECT_EQ(g_mixer.ch[2].fader, 20);
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(stepsRun, 2000);
    EXPECT_EQ(g_mixer.ch[2].fader, 40);
    EXPECT_EQ(Slider("fad3"), 40);
    EXPECT_EQ(w->m_readyCount, 1);
    EXPECT_EQ(w->m_lastNotice, 3);
    EXPECT_TRUE(w->findChildren<TScenceNoting*>().isEmpty());

    // Once it has closed, the next frame opens it again.
    feed(MakeConsoleFrame(Cmd::SampleRateMismatch, QByteArray()));
    ASSERT_TRUE(ServeWaitingEvents());
    EXPECT_EQ(opened, 2);
}

// A recalled graphic-EQ preset shows the graphic-EQ page it was on again.
TEST_F(WindowTest, GeqPresetRecalledKeepsTheGeqPage)
{
    auto* pages = dynamic_cast<TPageControl*>(w->FindGeqPageControl());
    ASSERT_NE(pages, nullptr);
    pages->SetActivePageIndex(2);
    for (char b : MakeConsoleFrame(Cmd::GeqPresetRecalled, QByteArray()))
        w->OnReceiveByte(uint8_t(b));
    Drain();
    EXPECT_EQ(pages->ActivePageIndex(), 2);
}

// The strip buttons are numbered by channel: the mute button by the number in its name,
// the solo button by its tag. Written out here, apart from the tables the window is
// built from, so a shift in those tables shows.
TEST_F(WindowTest, StripButtonsNumberTheirChannels)
{
    const struct {
        const char* button;
        int ch;
    } mutes[] = {{"btnMut1", 0}, {"btnMut24", 23}, {"btnMut25", 24}, {"btnMut28", 27},
                 {"btnMut37", 36}, {"btnMut44", 43}, {"btnMut45", 44}};
    for (const auto& m : mutes) {
        SCOPED_TRACE(m.button);
        g_mixer = MixerModel{};
        TCnButton* b = Btn(m.button);
        ASSERT_NE(b, nullptr);
        b->Click();
        for (int ch = 0; ch < kChannelCount; ++ch)
            EXPECT_EQ(g_mixer.ch[ch].mute, ch == m.ch ? 1 : 0) << ch;
        b->Click();
    }

    const struct {
        const char* button;
        int ch;
    } solos[] = {{"btnSolo1", 0}, {"btnSolo12", 11}, {"btnSolo24", 23}, {"btnSolo25", 24},
                 {"btnSolo29", 28}, {"btnSolo36", 35}, {"btnSolo42", 41}};
    for (const auto& s : solos) {
        SCOPED_TRACE(s.button);
        g_mixer = MixerModel{};
        TCnButton* b = Btn(s.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Tag(), s.ch);
        b->SetColor(clBtnFace);
        b->Click();
        EXPECT_EQ(X().GetSelectedChannel(), s.ch);
        for (int ch = 0; ch < kChannelCount; ++ch)
            EXPECT_EQ(g_mixer.ch[ch].solo, ch == s.ch ? 1 : 0) << ch;
        b->Click();
    }
}

// Which channel the answers to a recall and to a scene change select: the master of a
// linked pair, channel 1 when none is selected, nothing when no scene was being loaded.
TEST_F(WindowTest, RecallAndSceneAnswersSelectTheLinkedChannel)
{
    const struct {
        const char* name;
        Cmd cmd;
        int selected;      // -1: none
        bool linkFour;     // channel index 4 carries the link of the pair 4-5
        bool sceneLoading;
        int sent;          // the wire channel of the select sent; 0 for none
    } rows[] = {
        {"recall on a linked pair", Cmd::ChannelPresetRecalled, 5, true, false, 5},
        {"recall without a selection", Cmd::ChannelPresetRecalled, -1, false, false, 1},
        {"scene changed while loading", Cmd::SceneChanged, 8, false, true, 9},
        {"scene changed on the linked pair", Cmd::SceneChanged, 5, true, true, 5},
        {"scene changed from the console", Cmd::SceneChanged, 8, false, false, 0},
    };
    Seams::Hooks h = Seams::Current();
    h.modal = [](QObject*) {};
    Seams::ScopedHooks answerModals(h);
    GoOnline();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        w->CloseSceneNotice();
        g_mixer.ch[4].link = r.linkFour ? 1 : 0;
        std::memset(X().m_selection, 0, sizeof X().m_selection);
        if (r.selected >= 0)
            X().SelectChannel(r.selected);
        w->m_sceneLoading = r.sceneLoading ? 1 : 0;
        w->m_pollSkipCount = 0;
        client.clear();
        for (char b : MakeConsoleFrame(r.cmd, QByteArray()))
            w->OnReceiveByte(uint8_t(b));
        Drain();
        if (!r.sent) {
            EXPECT_TRUE(client.writes.isEmpty());
            continue;
        }
        ASSERT_EQ(client.writes.size(), 1);
        EXPECT_EQ(CommandOf(client.last()), Cmd::Select);
        EXPECT_EQ(uint8_t(client.last()[6]), 1);   // a channel selection
        EXPECT_EQ(uint8_t(client.last()[7]), r.sent);
        EXPECT_EQ(w->m_pollSkipCount, 3);           // through the window's own select
    }
}

// At 96 kHz the graphic-EQ recall turns the notebook to the 96 kHz graphic-EQ page.
TEST_F(WindowTest, GeqPresetRecalledShowsTheGraphicEqPageOfTheRate)
{
    g_system.sampleRate = 0;
    C<TNotebook>("nbook")->SetPageIndex(0);
    C<TPageControl>("pgGEQ3")->SetActivePageIndex(2);
    for (char b : MakeConsoleFrame(Cmd::GeqPresetRecalled, QByteArray()))
        w->OnReceiveByte(uint8_t(b));
    Drain();
    EXPECT_EQ(C<TNotebook>("nbook")->PageIndex(), 3);
    EXPECT_EQ(C<TPageControl>("pgGEQ3")->ActivePageIndex(), 2);
}

}
