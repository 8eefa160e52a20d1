// The parametric EQ editor's up-downs, shelves, on/off and flat on the real window.
#include "SyncWindowFixture.h"
#include "ui/ValueTables.h"

namespace {
// Clicks the EQ controls for channel 5 and compares what each click leaves behind: the channel's
// record in g_mixer, the texts and colours on the window, the frames in client.writes and the
// pauses in sleeps. Tests that need both call EqOn before GoOnline, so the power click is over
// before frames are counted. Control names count bands from 1 while the record's arrays count from
// 0, so up_freq2 belongs to bandFreq[1].
class EqEditorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        X().SelectChannel(5);
        S().ShowSelectedChannel(5);
        Drain();
        sleeps.clear();
    }
    void EqOn()
    {
        // The button toggles, so clicking it while EQ is already on would turn it off.
        if (!w->IsEqOn())
            Btn("EQPowerBtn")->Click();
        client.clear();
    }
    void Step(const QString& name, bool up = true)
    {
        TUpDown* u = C<TUpDown>(name);
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_NE(u, nullptr);
        u->UserClick(up ? TUDBtnType::btNext : TUDBtnType::btPrev);
    }
};
}

TEST_F(EqEditorTest, BandUpDownsStoreSendOneBandCommandAndPause)
{
    EqOn();
    GoOnline();
    Step("up_freq2");
    // The expected value is read from the control, so the test relies on no step size, only on
    // record and control agreeing.
    EXPECT_EQ(g_mixer.ch[5].bandFreq[1], UpDown("up_freq2"));
    Step("q_up_freq3");
    EXPECT_EQ(g_mixer.ch[5].bandQ[2], UpDown("q_up_freq3"));
    Step("ga_up_freq4", false);
    EXPECT_EQ(g_mixer.ch[5].bandGain[3], UpDown("ga_up_freq4"));
    ASSERT_EQ(client.writes.size(), 3);
    for (const QByteArray& f : client.writes)
        EXPECT_EQ(CommandOf(f), Cmd::EqBand);
    EXPECT_EQ(uint8_t(client.writes[0][7]), 3);   // band 2 travels as 3
    EXPECT_EQ(sleeps, (std::vector<int>{160, 160, 160}));
    EXPECT_EQ(Text("ed_up_freq2"), EqFrequencyText(UpDown("up_freq2")));
}

TEST_F(EqEditorTest, EqOffBlocksBandsShelvesAndFlat)
{
    GoOnline();
    ASSERT_FALSE(w->IsEqOn());
    // A copy, so it keeps the values from before the clicks.
    const ChannelRecord before = g_mixer.ch[5];
    Step("up_freq1");
    Btn("btnSH1")->Click();
    C<TButton>("btnEqFlat")->Click();
    EXPECT_TRUE(client.writes.isEmpty());
    EXPECT_EQ(g_mixer.ch[5].bandFreq[0], before.bandFreq[0]);
    EXPECT_EQ(g_mixer.ch[5].bandType[0], before.bandType[0]);
    EXPECT_FALSE(Enabled("btnSH1"));
}

TEST_F(EqEditorTest, ShelfOnlineWaitsForTheEchoOfflineShowsTheLabel)
{
    EqOn();
    Btn("btnSH4")->Click();
    EXPECT_EQ(g_mixer.ch[5].bandType[3], 5);
    EXPECT_EQ(Text("ed_q_up_freq4"), "H.SF");
    Btn("btnSH4")->Click();
    EXPECT_EQ(g_mixer.ch[5].bandType[3], 1);
    EXPECT_NE(Text("ed_q_up_freq4"), "H.SF");

    GoOnline();
    Btn("btnSH4")->Click();
    EXPECT_EQ(Colour("btnSH4"), ColorOn);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(uint8_t(client.writes[0][8]), 5);   // the band type travels first
    // Online the click changes the colour at once, but the label stays as the last offline click
    // left it until an echo comes.
    EXPECT_NE(Text("ed_q_up_freq4"), "H.SF");

    // A shelf has no Q.
    client.clear();
    Step("q_up_freq4");
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(EqEditorTest, PowerPairMirrorsAndSendsBandZero)
{
    GoOnline();
    Btn("zEQPowerBtn")->Click();
    EXPECT_EQ(Colour("EQPowerBtn"), ColorOn);
    EXPECT_EQ(Caption("EQPowerBtn"), "ON");
    EXPECT_TRUE(Enabled("btnSH1"));
    EXPECT_EQ(g_mixer.ch[5].eqBypass, 0);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(uint8_t(client.writes[0][7]), 2);   // band 0 travels as 2
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(EqEditorTest, FlatLeavesTheFiltersOffAndSendsOneCommand)
{
    EqOn();
    GoOnline();
    // Gives Flat something to undo; neither this nor the gain below adds a frame, as the count of
    // one shows.
    X().SetHighPassFreq(20, 5);
    g_mixer.ch[5].bandGain[1] = 3;
    C<TButton>("btnEqFlat")->Click();
    EXPECT_EQ(g_mixer.ch[5].highPass, 0);
    EXPECT_EQ(g_mixer.ch[5].lowPass, 72);
    EXPECT_EQ(Text("edupgateHP"), "OFF");
    EXPECT_EQ(UpDown("upgateLP"), 72);
    // The gain index that means 0 dB: from version 48 the scale runs from 0 at -24 dB in 1 dB
    // steps, so 24; on the older scale it is 12.
    const uint8_t zero = X().GetDeviceVersion() >= 48 ? 24 : 12;
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(g_mixer.ch[5].bandGain[b], zero);
        EXPECT_EQ(g_mixer.ch[5].bandQ[b], 11);
        EXPECT_EQ(g_mixer.ch[5].bandType[b], 1);
    }
    EXPECT_EQ(g_mixer.ch[5].bandFreq[2], 42);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(CommandOf(client.writes[0]), Cmd::Flat);
    EXPECT_EQ(uint8_t(client.writes[0][6]), 1);
    EXPECT_EQ(uint8_t(client.writes[0][7]), 6);
    EXPECT_EQ(sleeps, std::vector<int>{160});
}

TEST_F(EqEditorTest, TabClicksRefreshThePageShownAndGftTurnsToTheEqPage)
{
    auto* pg = C<TPageControl>("eqpg");
    // Written straight into the record, so the text can only follow once the page click refreshes
    // it.
    g_mixer.ch[5].compRatio = 24;
    pg->UserSelectPage(2);
    EXPECT_EQ(Text("edtrtspin"), "Limit");
    g_mixer.ch[5].bandFreq[0] = 9;
    w->GftClick(nullptr);
    EXPECT_EQ(pg->ActivePageIndex(), 3);
    // The page has already turned, but the band's control is checked only after Drain.
    Drain();
    EXPECT_EQ(UpDown("up_freq1"), 9);
}
