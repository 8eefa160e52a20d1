// The channel-strip handlers, driven as the user drives them: what each stores, sends and
// shows with the link open (the frame goes out; solo, link and selection wait for the
// console) and with it closed (model and window change at once).
#include "SyncWindowFixture.h"

namespace {

class StripTest : public WindowTest {
protected:
    uint8_t Byte(const QByteArray& frame, int i) const { return i < frame.size() ? uint8_t(frame[i]) : 0xEE; }
    // The command byte of every frame written, in order.
    QList<int> Commands() const
    {
        QList<int> out;
        for (const QByteArray& f : client.writes)
            out << Byte(f, 4);
        return out;
    }
    void Click(const QString& name)
    {
        if (TCnButton* b = Btn(name))
            b->Click();
    }
    void Step(const QString& name, int times, TUDBtnType dir = TUDBtnType::btNext)
    {
        TUpDown* u = C<TUpDown>(name);
        for (int i = 0; u && i < times; ++i)
            u->UserClick(dir);
    }
};

TEST_F(StripTest, MuteTouchesOnlyTheNamedChannelAndShowsAtOnce)
{
    X().SetLinkFlag(1, 1);   // channels 0 and 1 linked
    Click("btnMut1");
    EXPECT_EQ(g_mixer.ch[0].mute, 1);
    EXPECT_EQ(g_mixer.ch[1].mute, 0);
    EXPECT_EQ(Colour("btnMut1"), clRed);
    EXPECT_EQ(Colour("btnMut2"), clBtnFace);
    EXPECT_EQ(sleeps, std::vector<int>{160});
    EXPECT_TRUE(client.writes.isEmpty());

    GoOnline();
    Click("btnMut45");   // FX2: the two-digit name
    EXPECT_EQ(g_mixer.ch[44].mute, 1);
    EXPECT_EQ(Colour("btnMut45"), clRed);
    ASSERT_EQ(client.writes.size(), 1);
    const QByteArray f = client.last();
    EXPECT_EQ(f.size(), 18);
    EXPECT_EQ(CommandOf(f), Cmd::ChannelStrip);
    EXPECT_EQ(Byte(f, 6), 45);
    EXPECT_EQ(Byte(f, 10), 1);
    EXPECT_EQ(Byte(f, 7), 0);    // no link request
    EXPECT_EQ(Byte(f, 12), 0);   // no solo request

    Click("btnMut45");
    EXPECT_EQ(g_mixer.ch[44].mute, 0);
    EXPECT_EQ(Colour("btnMut45"), clBtnFace);
    EXPECT_EQ(Byte(client.last(), 10), 0);
}

// fad2 of a pair flagged on channel 0: online both are stored and the master's strip
// goes out; offline only the touched channel changes.
TEST_F(StripTest, FaderOfALinkedPairStoresTheMasterOnlineAndOnlyItselfOffline)
{
    X().SetLinkFlag(0, 1);
    g_mixer.ch[0].fader = 21;
    g_mixer.ch[1].fader = 21;
    auto* fad2 = C<TiSlider>("fad2");
    ASSERT_NE(fad2, nullptr);
    fad2->UserSetPosition(30.7);
    EXPECT_EQ(g_mixer.ch[1].fader, 30);
    EXPECT_EQ(g_mixer.ch[0].fader, 21);
    EXPECT_TRUE(client.writes.isEmpty());

    GoOnline();
    fad2->UserSetPosition(35);
    EXPECT_EQ(g_mixer.ch[1].fader, 35);
    EXPECT_EQ(g_mixer.ch[0].fader, 35);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(Byte(client.last(), 6), 1);   // channel 0's strip
    EXPECT_EQ(Byte(client.last(), 9), 35);
    // The partner's fader is moved by the console's answer, not here.
    EXPECT_EQ(Slider("fad1"), 0);
    EXPECT_TRUE(sleeps.empty());

    // A fader set from code is no user move.
    fad2->SetPosition(3);
    EXPECT_EQ(g_mixer.ch[1].fader, 35);
}

TEST_F(StripTest, SoloOfflineTogglesAndSelectsTheChannel)
{
    X().SelectChannel(0);
    Click("btnSolo3");
    Drain();
    EXPECT_EQ(g_mixer.ch[2].solo, 1);
    EXPECT_EQ(Colour("btnSolo3"), ColorSolo);
    EXPECT_EQ(X().GetSelectedChannel(), 2);
    EXPECT_EQ(Colour("btnch3"), ColorOn);
    EXPECT_EQ(Colour("btnch1"), clBtnFace);

    Click("btnSolo3");
    EXPECT_EQ(g_mixer.ch[2].solo, 0);
    EXPECT_EQ(Colour("btnSolo3"), clBtnFace);

    // A linked pair solos its master.
    X().SetLinkFlag(5, 1);
    Click("btnSolo5");
    EXPECT_EQ(g_mixer.ch[5].solo, 1);
    EXPECT_EQ(g_mixer.ch[4].solo, 0);
    EXPECT_EQ(X().GetSelectedChannel(), 5);
}

TEST_F(StripTest, SoloOnlineSendsTheRequestAndWaitsForTheConsole)
{
    GoOnline();
    X().SelectChannel(0);
    Click("btnSolo7");
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(CommandOf(client.last()), Cmd::ChannelStrip);
    EXPECT_EQ(Byte(client.last(), 6), 7);
    EXPECT_EQ(Byte(client.last(), 12), 1);
    EXPECT_EQ(Colour("btnSolo7"), clBtnFace);
    EXPECT_EQ(g_mixer.ch[6].solo, 0);
    // The press moved the selection by solo; the console's strip frame then turns to it.
    EXPECT_EQ(X().GetSelectedChannel(), 6);
    EXPECT_EQ(X().m_soloSelectionMark, 1);

    // Turning solo off does not move the selection.
    X().SelectChannel(0);
    X().m_soloSelectionMark = 0;
    Btn("btnSolo7")->SetColor(ColorSolo);
    Click("btnSolo7");
    EXPECT_EQ(X().GetSelectedChannel(), 0);
    EXPECT_EQ(X().m_soloSelectionMark, 0);
    EXPECT_EQ(Byte(client.last(), 12), 1);
}

TEST_F(StripTest, SelectOfflineShowsTheChannelAfterTheClick)
{
    Click("btnch5");
    Drain();
    EXPECT_EQ(X().GetSelectedChannel(), 4);
    EXPECT_EQ(Colour("btnch5"), ColorOn);
    EXPECT_TRUE(client.writes.isEmpty());
    auto* nb = C<TNotebook>("nbook");
    ASSERT_NE(nb, nullptr);
    EXPECT_EQ(nb->PageIndex(), 0);
}

TEST_F(StripTest, SelectOnlineSendsTheSelectionDirectlyAndShowsNothing)
{
    GoOnline();
    X().SelectChannel(0);
    w->m_pollSkipCount = 0;
    Click("btnch5");
    Drain();
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "01" "05" "01" "40"));
    EXPECT_EQ(w->m_pollSkipCount, 0);   // the poll timer is left alone
    EXPECT_EQ(X().GetSelectedChannel(), 0);
    EXPECT_EQ(Colour("btnch5"), clBtnFace);

    // A linked pair selects its master.
    X().SetLinkFlag(9, 1);
    Click("btnch9");
    EXPECT_EQ(Byte(client.last(), 7), 10);
}

// The selected linked pair, on the home page, is not selected again; on another
// notebook page it is.
TEST_F(StripTest, SelectingTheShownLinkedPairAgainDoesNothingOnlyOnTheHomePage)
{
    GoOnline();
    X().SetLinkFlag(2, 1);
    X().SelectChannel(2);
    auto* nb = C<TNotebook>("nbook");
    ASSERT_NE(nb, nullptr);
    nb->SetPageIndex(0);
    Click("btnch4");
    Click("btnch3");
    EXPECT_TRUE(client.writes.isEmpty());
    nb->SetPageIndex(2);
    Click("btnch4");
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(Byte(client.last(), 7), 3);

    // Unlinked, the selected channel is selected again even on the home page.
    client.clear();
    X().SetLinkFlag(2, 0);
    nb->SetPageIndex(0);
    Click("btnch3");
    EXPECT_EQ(client.writes.size(), 1);
}

TEST_F(StripTest, LinkIsRefusedAboveTheAuxBuses)
{
    GoOnline();
    for (int ch : {36, 37, 41, 43}) {
        SCOPED_TRACE(ch);
        X().SelectChannel(ch);
        Click("btnLink");
        w->m_client = nullptr;
        Click("btnLink");
        w->m_client = &client;
        EXPECT_TRUE(client.writes.isEmpty());
        EXPECT_EQ(X().GetLinkFlag(ch), 0);
        EXPECT_EQ(X().GetLinkFlag(X().GetLinkPartner(ch)), 0);
        EXPECT_EQ(Colour("btnLink"), clBtnFace);
    }
    // No selection at all: nothing either.
    std::fill(std::begin(X().m_selection), std::end(X().m_selection), 0);
    Click("btnLink");
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(StripTest, LinkOnlineSendsTheRequestForTheMaster)
{
    GoOnline();
    X().SetLinkFlag(35, 1);
    X().SelectChannel(34);   // Aux7, partner of the flagged Aux8
    Click("btnLink");
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(Byte(client.last(), 6), 36);
    EXPECT_EQ(Byte(client.last(), 7), 1);
    EXPECT_EQ(Byte(client.last(), 12), 0);
    EXPECT_EQ(X().GetLinkFlag(35), 1);
    EXPECT_EQ(Colour("btnLink"), clBtnFace);
}

TEST_F(StripTest, LinkOfflineTogglesTheFlagAndTheColours)
{
    g_mixer.ch[7].solo = 1;
    S().ShowSelectedChannel(6);
    Drain();
    Click("btnLink");
    EXPECT_EQ(X().GetLinkFlag(6), 1);
    EXPECT_EQ(Colour("btnLink"), ColorOn);
    EXPECT_EQ(Colour("btnch7"), ColorOn);
    EXPECT_EQ(Colour("btnch8"), ColorOn);
    // The pair's solo now follows the master (6, solo off).
    EXPECT_EQ(Colour("btnSolo8"), clBtnFace);
    EXPECT_EQ(StatusText(), "CH07-CH08");

    Click("btnLink");
    EXPECT_EQ(X().GetLinkFlag(6), 0);
    EXPECT_EQ(Colour("btnLink"), clBtnFace);
    EXPECT_EQ(Colour("btnch7"), ColorOn);
    EXPECT_EQ(Colour("btnch8"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo8"), ColorSolo);
    EXPECT_EQ(StatusText(), "CH07");
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(StripTest, PanStoresFromTheCentreAndShowsTheBarsOffline)
{
    struct Case {
        int steps;
        TUDBtnType dir;
        int pan, left, right;
    };
    const Case cases[] = {
        {5, TUDBtnType::btPrev, 7, 5, 0},   // -5
        {5, TUDBtnType::btNext, 12, 0, 0},  // back to 0
        {4, TUDBtnType::btNext, 16, 0, 4},  // +4
    };
    ASSERT_TRUE(Has({"upPan", "ltbar", "rtbar"}));
    X().SelectChannel(3);
    C<TUpDown>("upPan")->SetPosition(0);
    for (const Case& c : cases) {
        Step("upPan", c.steps, c.dir);
        EXPECT_EQ(g_mixer.ch[3].pan, c.pan);
        EXPECT_EQ(Bar("ltbar"), c.left);
        EXPECT_EQ(Bar("rtbar"), c.right);
    }
    EXPECT_TRUE(client.writes.isEmpty());

    // Online the strip goes out and the bars wait for the console.
    GoOnline();
    Step("upPan", 2, TUDBtnType::btPrev);
    EXPECT_EQ(g_mixer.ch[3].pan, 14);
    EXPECT_EQ(Byte(client.last(), 11), 14);
    EXPECT_EQ(Bar("rtbar"), 4);
}

TEST_F(StripTest, DelaySliderIsIgnoredWhileTheDelayIsOff)
{
    ASSERT_TRUE(Has({"delaysd", "updelay", "delayBtn", "eddelay"}));
    X().SelectChannel(2);
    auto* sd = C<TiSlider>("delaysd");
    S().ShowDelayAndPolarity(2);   // delay off by default
    ASSERT_EQ(Colour("delayBtn"), clBtnFace);
    sd->UserSetPosition(960);
    EXPECT_EQ(g_mixer.ch[2].delayTime, 0u);
    EXPECT_EQ(UpDown("updelay"), 0);

    Click("delayBtn");   // offline: on, the up-down enabled
    EXPECT_EQ(g_mixer.ch[2].delayBypass, 0);
    EXPECT_EQ(Caption("delayBtn"), "ON");
    EXPECT_TRUE(Enabled("updelay"));
    GoOnline();
    sd->UserSetPosition(960.9);
    EXPECT_EQ(UpDown("updelay"), 960);
    EXPECT_EQ(g_mixer.ch[2].delayTime, 960u);
    EXPECT_EQ(Text("eddelay"), "100ms");
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(Byte(client.last(), 14), 9);
    EXPECT_EQ(Byte(client.last(), 15), 60);
    EXPECT_EQ(Byte(client.last(), 16), 0);
    EXPECT_TRUE(sleeps.empty());

    // The up-down moves the slider, stores, sends and pauses.
    Step("updelay", 1);
    EXPECT_EQ(Slider("delaysd"), 961);
    EXPECT_EQ(g_mixer.ch[2].delayTime, 961u);
    EXPECT_EQ(Byte(client.last(), 15), 61);
    EXPECT_EQ(sleeps, std::vector<int>{160});

    // Online the delay switch sends; the up-down is left as it is.
    Click("delayBtn");
    EXPECT_EQ(g_mixer.ch[2].delayBypass, 1);
    EXPECT_EQ(Byte(client.last(), 16), 1);
    EXPECT_TRUE(Enabled("updelay"));
    w->m_client = nullptr;
    Click("delayBtn");
    Click("delayBtn");
    EXPECT_FALSE(Enabled("updelay"));
}

TEST_F(StripTest, PolarityShowsAtOnceAndSendsTheStrip)
{
    GoOnline();
    X().SelectChannel(9);
    Click("PolarityBtn");
    EXPECT_EQ(g_mixer.ch[9].polarity, 1);
    EXPECT_EQ(Colour("PolarityBtn"), ColorOn);
    EXPECT_EQ(Caption("PolarityBtn"), "ON");
    EXPECT_EQ(Text("edPolarity"), " +180 ");
    EXPECT_EQ(Byte(client.last(), 8), 1);
    Click("PolarityBtn");
    EXPECT_EQ(g_mixer.ch[9].polarity, 0);
    EXPECT_EQ(Caption("PolarityBtn"), "OFF");
    EXPECT_EQ(Text("edPolarity"), "   0  ");
    EXPECT_EQ(Byte(client.last(), 8), 0);
}

// The handlers of the selected channel do nothing while none is selected.
TEST_F(StripTest, SelectedChannelHandlersDoNothingWithoutASelection)
{
    GoOnline();
    ASSERT_EQ(X().GetSelectedChannel(), -1);
    Click("PolarityBtn");
    Click("delayBtn");
    Step("updelay", 1);
    Step("upPan", 1);
    EXPECT_TRUE(client.writes.isEmpty());
    EXPECT_EQ(Colour("PolarityBtn"), clBtnFace);
    EXPECT_EQ(Colour("delayBtn"), clBtnFace);
    for (int ch = 0; ch < kChannelCount; ++ch)
        ASSERT_EQ(g_mixer.ch[ch].polarity, 0) << ch;
}

TEST_F(StripTest, DigitalInputAndPhantomToggleSendAndPause)
{
    GoOnline();
    Click("dgt12");
    EXPECT_EQ(g_mixer.ch[11].digitalInput, 1);
    EXPECT_EQ(Colour("dgt12"), ColorOn);
    EXPECT_EQ(CommandOf(client.last()), Cmd::ChannelStrip);
    EXPECT_EQ(Byte(client.last(), 6), 12);
    EXPECT_EQ(Byte(client.last(), 13), 1);

    Click("dc48v24");
    EXPECT_EQ(g_mixer.ch[23].phantom, 1);
    EXPECT_EQ(Colour("dc48v24"), clRed);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "09" "70" "01" "18" "01" "40"));
    Click("dc48v24");
    EXPECT_EQ(g_mixer.ch[23].phantom, 0);
    EXPECT_EQ(Colour("dc48v24"), clBtnFace);
    Click("dgt12");
    EXPECT_EQ(g_mixer.ch[11].digitalInput, 0);
    EXPECT_EQ(sleeps, (std::vector<int>{160, 160, 160, 160}));
}

TEST_F(StripTest, SoloClearClearsEverySoloSendsAndMarksTheConsoleReady)
{
    GoOnline();
    for (int ch : {1, 30, 41})
        g_mixer.ch[ch].solo = 1;
    g_system.mainSolo = 1;
    S().ShowSoloMuteFaders();
    w->m_deviceReady = 0;
    auto* clear = C<TButton>("btnSoloClear");
    ASSERT_NE(clear, nullptr);
    clear->Click();
    for (int ch : {1, 30, 41})
        EXPECT_EQ(g_mixer.ch[ch].solo, 0) << ch;
    EXPECT_EQ(g_system.mainSolo, 0);
    EXPECT_EQ(Colour("btnSolo2"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo42"), clBtnFace);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "09" "6f" "01" "0000" "40"));
    // With the console marked ready, the poll timer sends its polls again.
    EXPECT_EQ(w->m_deviceReady, 1);
}

}
