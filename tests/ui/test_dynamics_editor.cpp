// The gate, compressor and enhancer editors on the real window.
#include "SyncWindowFixture.h"
#include "platform/WidgetInput.h"

namespace {
// Plays the user on the gate, compressor and enhancer controls with channel 3 selected, then
// compares three results of each action: the bytes in g_mixer.ch[3], the frames in client.writes,
// and what the controls show. Tests start offline and call GoOnline when frames matter, because
// the switches behave differently with a link: offline they redraw at once, online the buttons
// keep their look.
class DynamicsEditorTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the steps after it use the window. The pause list
        // is emptied last, so pauses from selecting the channel are not counted as a test's own.
        WindowTest::SetUp();
        X().SelectChannel(3);
        S().ShowSelectedChannel(3);
        Drain();
        sleeps.clear();
    }
    // Enables the up-down first, since a section that is switched off leaves its controls
    // disabled. A wrong name fails the assertion, but that only leaves this helper: the calling
    // test goes on.
    void Step(const char* upDown, bool up = true)
    {
        TUpDown* u = C<TUpDown>(upDown);
        ASSERT_NE(u, nullptr);
        u->SetEnabled(true);
        u->UserClick(up ? TUDBtnType::btNext : TUDBtnType::btPrev);
    }
    // Page 0 is Home, 1 the gate, 2 the compressor.
    void ShowEqPage(int page) { C<TPageControl>("eqpg")->SetActivePageIndex(page); }
    // Looks at the last frame only, so tests assert the number of writes before calling it.
    Cmd Command() const { return CommandOf(client.last()); }
};
}

TEST_F(DynamicsEditorTest, EachUpDownStoresSendsItsSectionAndPausesAsItsRowSays)
{
    GoOnline();
    ShowEqPage(1);   // the gate threshold's own page
    // A sleep of -1 means that no pause is expected. The member pointer lets one loop check a
    // different byte of the record in each row.
    struct Case { const char* upDown; Cmd command; int sleep; uint8_t ChannelRecord::*field; };
    const Case cases[] = {
        {"bigThresUp", Cmd::Gate, 100, &ChannelRecord::gateThreshold},
        {"upgateAttack", Cmd::Gate, 100, &ChannelRecord::gateAttack},
        {"upGateReleases", Cmd::Gate, 100, &ChannelRecord::gateRelease},
        {"upgateHP", Cmd::Gate, -1, &ChannelRecord::highPass},
        {"upgateLP", Cmd::Gate, 160, &ChannelRecord::lowPass},
        {"zThres", Cmd::Compressor, 100, &ChannelRecord::compThreshold},
        {"upattack", Cmd::Compressor, 100, &ChannelRecord::compAttack},
        {"upRelse", Cmd::Compressor, 100, &ChannelRecord::compRelease},
        {"upratio", Cmd::Compressor, 100, &ChannelRecord::compRatio},
        {"upgain", Cmd::Compressor, 100, &ChannelRecord::compGain},
    };
    for (const Case& c : cases) {
        client.clear();
        sleeps.clear();
        const bool lowPass = std::string(c.upDown) == "upgateLP";
        Step(c.upDown, !lowPass);   // the low-pass filter starts at its top step
        // Compared with the up-down's position rather than a fixed number, so the row holds
        // whatever value the channel started from.
        EXPECT_EQ(int(g_mixer.ch[3].*c.field), UpDown(c.upDown)) << c.upDown;
        ASSERT_EQ(client.writes.size(), 1) << c.upDown;
        EXPECT_EQ(Command(), c.command) << c.upDown;
        if (c.sleep < 0)
            EXPECT_TRUE(sleeps.empty()) << c.upDown;
        else
            EXPECT_EQ(sleeps, std::vector<int>{c.sleep}) << c.upDown;
    }
}

TEST_F(DynamicsEditorTest, ThresholdUpDownsMirrorEachOtherByPage)
{
    // The page decides which threshold up-down leads: the small one on Home, the big one on the
    // gate page. The other must follow it.
    ShowEqPage(0);
    Step("smallThresUp");
    EXPECT_EQ(UpDown("bigThresUp"), UpDown("smallThresUp"));
    EXPECT_EQ(Text("edcmgt"), Text("gatekbed"));
    ShowEqPage(1);
    Step("bigThresUp");
    Step("bigThresUp");
    EXPECT_EQ(UpDown("smallThresUp"), UpDown("bigThresUp"));
    EXPECT_EQ(int(g_mixer.ch[3].gateThreshold), UpDown("bigThresUp"));
    // The compressor threshold pair shows the stored index on both.
    Step("upthres");
    EXPECT_EQ(UpDown("zThres"), UpDown("upthres"));
}

TEST_F(DynamicsEditorTest, RatioAtTheTopShowsLimit)
{
    // One below the top: the click moves 23 to 24, where the text is a word instead of a ratio.
    C<TUpDown>("upratio")->SetPosition(23);
    Step("upratio");
    EXPECT_EQ(g_mixer.ch[3].compRatio, 24);
    EXPECT_EQ(Text("edtrtspin"), "Limit");
}

TEST_F(DynamicsEditorTest, GateSwitchOfflineShowsAtOnceOnlineWaitsForTheEcho)
{
    // Read before the first click. A gate that starts at 1 goes to 0 offline and back to 1 online;
    // one that starts at 0 is expected to end at 1.
    const uint8_t bypass = g_mixer.ch[3].gateBypass;
    Btn("GateBtn")->Click();
    EXPECT_EQ(Colour("GateBtn"), ColorOn);
    EXPECT_EQ(Colour("zGateBtn"), ColorOn);
    EXPECT_EQ(Caption("zGateBtn"), "ON");
    for (const char* n : {"bigThresUp", "smallThresUp", "upgateAttack", "upGateReleases"})
        EXPECT_TRUE(Enabled(n)) << n;
    // The byte is a bypass, so 0 goes with a button reading ON.
    EXPECT_EQ(g_mixer.ch[3].gateBypass, 0);

    GoOnline();
    Btn("zGateBtn")->Click();
    EXPECT_EQ(g_mixer.ch[3].gateBypass, bypass == 0 ? 1 : bypass);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(Command(), Cmd::Gate);
    EXPECT_EQ(Colour("GateBtn"), ColorOn);   // unchanged until the console answers
    EXPECT_EQ(Colour("zGateBtn"), ColorOn);
}

TEST_F(DynamicsEditorTest, CompressorSwitchFindsItsPartnerByTag)
{
    Btn("compBtn")->Click();
    EXPECT_EQ(Colour("zcompBtn"), ColorOn);
    for (const char* n : {"zThres", "upthres", "upattack", "upRelse", "upratio", "upgain"})
        EXPECT_TRUE(Enabled(n)) << n;
    // Clicked from the other button of the pair, so the link between them is checked in both
    // directions.
    Btn("zcompBtn")->Click();
    EXPECT_EQ(Colour("compBtn"), clBtnFace);
    EXPECT_EQ(Caption("compBtn"), "OFF");
    EXPECT_FALSE(Enabled("upratio"));
    EXPECT_FALSE(w->IsCompOn());
}

TEST_F(DynamicsEditorTest, EnhancerPowerOnlineKeepsTheButtonAndSendsTheSameByte)
{
    GoOnline();
    for (int i = 0; i < 2; ++i)
        Btn("zorvoPower")->Click();
    ASSERT_EQ(client.writes.size(), 2);
    // Equal frames show that an online click does not flip the stored byte; otherwise the second
    // would carry another value.
    EXPECT_EQ(client.writes[0], client.writes[1]);
    EXPECT_EQ(Command(), Cmd::Enhancer);
    EXPECT_EQ(Colour("zorvoPower"), clBtnFace);
    EXPECT_EQ(g_mixer.ch[3].enhPower, 0);

    client.open = false;
    Btn("zorvoPower")->Click();
    EXPECT_EQ(Colour("zorvoPower"), clRed);
    EXPECT_EQ(Caption("zorvoPower"), "ON");
    Btn("zorvoPower")->Click();
    // As with the gate bypass, 1 goes with OFF.
    EXPECT_EQ(g_mixer.ch[3].enhPower, 1);
    EXPECT_EQ(Caption("zorvoPower"), "OFF");

    Step("UpProcess");
    EXPECT_EQ(g_mixer.ch[3].enhProcess, UpDown("UpProcess"));
    // One-digit positions are padded to two, so 3 reads "03".
    EXPECT_EQ(Text("EdUpProcess"), "0" + QString::number(UpDown("UpProcess")));
}

TEST_F(DynamicsEditorTest, NoSelectedChannelEditsNothing)
{
    GoOnline();
    // Clears the selection made in SetUp directly in the array. The link is open, so any edit that
    // got through would leave a frame.
    std::fill(std::begin(X().m_selection), std::end(X().m_selection), 0);
    Step("bigThresUp");
    Btn("GateBtn")->Click();
    Btn("compBtn")->Click();
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(DynamicsEditorTest, PictureClicksTurnTheSectionPages)
{
    auto* gimg = C<TImage>("gimg");
    ASSERT_NE(gimg, nullptr);
    WidgetInput::Click(gimg);
    EXPECT_EQ(w->EqPageIndex(), 1);
    WidgetInput::Click(C<TImage>("dimg"));
    EXPECT_EQ(w->EqPageIndex(), 2);
    // Back to Home first, or the page would already be 2 and the panel's click would prove
    // nothing.
    ShowEqPage(0);
    WidgetInput::Click(C<TPanel>("Panel50"), QPoint(1, 1));
    EXPECT_EQ(w->EqPageIndex(), 2);
}

TEST_F(DynamicsEditorTest, TransferPicturesRedrawOnlyWhereThePageSays)
{
    // Qt gives a pixmap a new cache key when its contents are changed, so a differing key means a
    // redraw and an equal one means the picture was left alone.
    auto key = [this](const char* name) { return C<TImage>(name)->Picture().cacheKey(); };
    // The Gate page shown: a compressor change redraws the Home page's small picture.
    ShowEqPage(1);
    const qint64 tt = key("ttimg"), d = key("dimg");
    Step("upthres");
    EXPECT_EQ(key("ttimg"), tt);
    EXPECT_NE(key("dimg"), d);
    EXPECT_EQ(C<TImage>("dimg")->Picture().size(), QSize(100, 100));
    // The Compressor page shown: a gate change draws no gate picture at all.
    ShowEqPage(2);
    const qint64 cm = key("cmimg"), g = key("gimg");
    Step("bigThresUp");
    EXPECT_EQ(key("cmimg"), cm);
    EXPECT_EQ(key("gimg"), g);
    // On their own pages the large pictures are drawn at their sizes.
    Step("upratio");
    EXPECT_EQ(C<TImage>("ttimg")->Picture().size(), QSize(200, 200));
    ShowEqPage(1);
    Step("bigThresUp");
    EXPECT_EQ(C<TImage>("cmimg")->Picture().size(), QSize(192, 192));
    // The Home page's pictures show a curve, not a black square.
    ShowEqPage(0);
    // A step is needed here because gate changes made on the other pages do not refresh this small
    // picture.
    Step("smallThresUp");
    const QImage small = C<TImage>("gimg")->Picture().toImage();
    bool lit = false;
    for (int y = 0; y < small.height() && !lit; ++y)
        for (int x = 0; x < small.width() && !lit; ++x)
            lit = small.pixelColor(x, y).red() > 128;
    EXPECT_TRUE(lit);
}
