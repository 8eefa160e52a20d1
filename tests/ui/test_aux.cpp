// Aux sends, post switches, routing and the graphic-EQ bus assignment on the real window:
// what each handler stores and sends (exact frames), and the assignment spin's rules.
#include "SyncWindowFixture.h"
#include <cstring>

namespace {

class AuxTest : public WindowTest {
protected:
    // Steps an up-down the way a user does, so its handler runs. A missing control is recorded as
    // a failure by C and the step is skipped.
    void Step(const QString& name, TUDBtnType dir = TUDBtnType::btNext)
    {
        if (TUpDown* u = C<TUpDown>(name))
            u->UserClick(dir);
    }
    TColor EditColour(const QString& name)
    {
        TEdit* e = C<TEdit>(name);
        return e ? e->Color() : 0xDEADu;
    }
    // Zeroes the flags that SelectChannel sets, which the handlers take as no channel selected.
    void NoChannelSelected() { std::memset(X().m_selection, 0, sizeof X().m_selection); }
    // 01 20 03 12 6B 01, the channel, its ten sends, 40.
    static QByteArray SendsFrame(int ch)
    {
        // The fourth byte is the length of the whole frame: 0x12 = 18, made of 6 leading bytes,
        // the channel, ten sends and the closing 40. The other frames in these tests follow the
        // same rule.
        QByteArray f = QByteArray::fromHex("012003126b01");
        f.append(char(ch + 1));
        // The sends come from the model as it is now, so a match proves the frame agrees with the
        // model, not that the right value was stored. Tests check the stored value separately.
        for (int row = 0; row < kAuxRowCount; ++row)
            f.append(char(g_mixer.aux[row].level[ch]));
        f.append(char(0x40));
        return f;
    }
};

TEST_F(AuxTest, SendUpDownsDecodeTheirRowAndChannelFromTheName)
{
    struct Case {
        const char* name;
        int row, ch;
    };
    // Names count from 1 and the results from 0: aux10_bus5 gives row 9, channel 4. One and two
    // digit numbers are mixed on both sides.
    for (const Case& c : {Case{"aux10_bus5", 9, 4}, Case{"aux1_bus38", 0, 37}, Case{"aux9_bus24", 8, 23},
                          Case{"aux8_bus45", 7, 44}, Case{"aux1_bus1", 0, 0}, Case{"aux10_bus24", 9, 23}}) {
        int row = -1, ch = -1;
        EXPECT_TRUE(w->DecodeAuxSendControl(C<TUpDown>(c.name), row, ch)) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(ch, c.ch) << c.name;
    }
    // An up-down without its edit decodes nothing.
    TUpDown stray(nullptr, "aux3_bus7x");
    // Preset to -1 so the checks below show that a failed decode leaves both outputs untouched.
    int row = -1, ch = -1;
    EXPECT_FALSE(w->DecodeAuxSendControl(&stray, row, ch));
    EXPECT_FALSE(w->DecodeAuxSendControl(nullptr, row, ch));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(ch, -1);
}

TEST_F(AuxTest, SendLabelsFollowTheConsoleVersion)
{
    struct Case {
        int version, position;
        const char* text;
    };
    auto* u = C<TUpDown>("aux2_bus3");
    // The scale depends on the version: 0.0dB sits at position 42 for version 48 but at 24 for
    // version 47, while 0 is OFF for both.
    for (const Case& c : {Case{48, 42, "0.0dB"}, Case{48, 0, " OFF "}, Case{48, 1, "-60dB"}, Case{47, 24, "0.0dB"},
                          Case{47, 0, " OFF "}}) {
        g_system.firmwareVersion = uint8_t(c.version);
        u->SetPosition(c.position);
        int row, ch;
        ASSERT_TRUE(w->DecodeAuxSendControl(u, row, ch));
        EXPECT_EQ(Text("ed_aux2_bus3"), c.text) << c.version << "/" << c.position;
    }
}

TEST_F(AuxTest, ASendStepStoresAndSendsTheChannelsTenSendsAtOnce)
{
    GoOnline();
    g_system.firmwareVersion = 48;
    // Each row gets its own number, so a send out of order would show in the frame.
    for (int row = 0; row < kAuxRowCount; ++row)
        g_mixer.aux[row].level[37] = uint8_t(row);
    // Setting the position from code sends nothing; the single write counted below comes from the
    // step.
    C<TUpDown>("aux1_bus38")->SetPosition(20);
    Step("aux1_bus38");
    EXPECT_EQ(g_mixer.aux[0].level[37], 21);
    ASSERT_EQ(client.writes.size(), 1);
    // 0x26 = 38 is channel index 37 counted from 1, 0x15 = 21 is the new send, and 01 to 09 are
    // the untouched rows.
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003126b0126" "15010203040506070809" "40"));
    EXPECT_TRUE(sleeps.empty());

    C<TUpDown>("aux10_bus5")->SetPosition(3);
    Step("aux10_bus5", TUDBtnType::btPrev);
    EXPECT_EQ(g_mixer.aux[9].level[4], 2);
    ASSERT_EQ(client.writes.size(), 2);
    EXPECT_EQ(client.last(), SendsFrame(4));
    // Row 9 sits after the 7 leading bytes, at 7 + 9 = 16. It is checked as a plain number because
    // SendsFrame would repeat whatever the model holds.
    EXPECT_EQ(uint8_t(client.last()[16]), 2);
}

TEST_F(AuxTest, TheChangingSendIsMarkedAmongTheRowsWhiteEdits)
{
    C<TPageControl>("AuxBuspg")->SetActivePageIndex(2);
    // All three start marked, so the two white ones below must have been repainted by the step.
    for (const char* name : {"ed_aux3_bus1", "ed_aux3_bus44", "ed_aux3_bus9"})
        C<TEdit>(name)->SetColor(clLime);
    Step("aux3_bus9");
    EXPECT_EQ(EditColour("ed_aux3_bus9"), clLime);
    EXPECT_EQ(EditColour("ed_aux3_bus1"), clWhite);
    EXPECT_EQ(EditColour("ed_aux3_bus44"), clWhite);
}

TEST_F(AuxTest, AnAuxPageChangeShowsEveryRowAndTellsTheConsole)
{
    GoOnline();
    g_system.firmwareVersion = 48;
    // The values lie in rows 3, 7 and 9 although only page 3 is picked, which shows that the
    // refresh reaches beyond the chosen page.
    g_mixer.aux[3].level[0] = 42;
    g_mixer.aux[9].level[23] = 0;
    g_mixer.aux[7].level[44] = 1;
    C<TEdit>("ed_aux4_bus1")->SetColor(clLime);
    C<TPageControl>("AuxBuspg")->UserSelectPage(3);
    EXPECT_EQ(UpDown("aux4_bus1"), 42);
    EXPECT_EQ(Text("ed_aux4_bus1"), "0.0dB");
    EXPECT_EQ(Text("ed_aux10_bus24"), " OFF ");
    EXPECT_EQ(Text("ed_aux8_bus45"), "-60dB");
    EXPECT_EQ(EditColour("ed_aux4_bus1"), clWhite);
    // One write only: filling the up-downs during the refresh must not send the sends back to the
    // console.
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "02" "04" "01" "40"));
}

TEST_F(AuxTest, ASendFaderMovesTheSelectedChannelsSend)
{
    GoOnline();
    X().SelectChannel(4);
    // The fraction is cut off, not rounded: 17.6 is stored as 17.
    C<TiSlider>("bus_sd3")->UserSetPosition(17.6);
    EXPECT_EQ(g_mixer.aux[2].level[4], 17);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), SendsFrame(4));
    EXPECT_EQ(C<TMemo>("mcb")->Lines().last(), "position is :17");
    EXPECT_TRUE(sleeps.empty());

    C<TiSlider>("bus_sd10")->UserSetPosition(30);
    EXPECT_EQ(g_mixer.aux[9].level[4], 30);
    EXPECT_EQ(client.writes.size(), 2);

    // With no channel selected nothing is stored or sent.
    NoChannelSelected();
    const MixerModel before = g_mixer;
    C<TiSlider>("bus_sd3")->UserSetPosition(5);
    EXPECT_EQ(std::memcmp(&before.aux, &g_mixer.aux, sizeof g_mixer.aux), 0);
    EXPECT_EQ(client.writes.size(), 2);
}

TEST_F(AuxTest, APostSwitchTogglesStoresAndSends)
{
    GoOnline();
    // The model and the button colour are both set to on, so they agree before the click switches
    // them off.
    g_mixer.aux[2].post = 1;
    Btn("AuxPost3")->SetColor(clRed);
    Btn("AuxPost3")->Click();
    EXPECT_EQ(g_mixer.aux[2].post, 0);
    EXPECT_EQ(Colour("AuxPost3"), clBtnFace);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "09" "6a" "01" "03" "00" "40"));
    // A post switch pauses 160 ms after its click, where a send step or a send fader does not
    // pause at all.
    EXPECT_EQ(sleeps, std::vector<int>{160});

    Btn("AuxPost10")->Click();
    EXPECT_EQ(g_mixer.aux[9].post, 1);
    EXPECT_EQ(Colour("AuxPost10"), clRed);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "09" "6a" "01" "0a" "01" "40"));
}

// The routing command carries Main for every channel but the aux buses and MAIN, and
// the subgroups only for the inputs and the channels after MAIN.
TEST_F(AuxTest, RoutingSwitchesStoreTheFlagAndSendByTheChannelsRule)
{
    GoOnline();
    struct Case {
        int ch;
        const char* frame;
    };
    // The five bytes after the channel are Main and then the subgroups in order, so 0100010000 is
    // Main and Sub2. The channel counts from 1: index 23 is sent as 0x18 = 24.
    const Case cases[] = {
        {0, "012003" "0d" "66" "01" "01" "0100010000" "40"},    // CH01: Main and Sub2
        {23, "012003" "0d" "66" "01" "18" "0100010000" "40"},   // CH24
        {24, "012003" "0d" "66" "01" "19" "0100000000" "40"},   // SUB1: Main only
        {30, "012003" "0d" "66" "01" "1f" "0000000000" "40"},   // Aux3: nothing
        {36, "012003" "0d" "66" "01" "25" "0000000000" "40"},   // MAIN: nothing
        {41, "012003" "0d" "66" "01" "2a" "0100010000" "40"},   // TapeIN: both
        {44, "012003" "0d" "66" "01" "2d" "0100010000" "40"},   // FX2: both
    };
    for (const Case& c : cases) {
        ChannelRecord& r = g_mixer.ch[c.ch];
        r.main = 0;
        std::memset(r.sub, 0, sizeof r.sub);
        X().SelectChannel(c.ch);
        for (int k = 0; k < 5; ++k)
            Btn(QString("subAsign%1").arg(k))->SetColor(clBtnFace);
        // Drops whatever selecting the channel sent or slept, leaving just the two clicks to
        // count.
        client.clear();
        sleeps.clear();
        Btn("subAsign0")->Click();
        Btn("subAsign2")->Click();
        // The model takes both flags on every channel, even on index 30 and 36 where the frame
        // carries zeros. The channel's rule limits what is sent, not what is stored.
        EXPECT_EQ(r.main, 1) << c.ch;
        EXPECT_EQ(r.sub[1], 1) << c.ch;
        EXPECT_EQ(Colour("subAsign2"), ColorOn);
        ASSERT_EQ(client.writes.size(), 2) << c.ch;
        EXPECT_EQ(client.last(), QByteArray::fromHex(c.frame)) << c.ch;
        EXPECT_EQ(sleeps, (std::vector<int>{160, 160}));
    }
    // Off again.
    Btn("subAsign0")->Click();
    EXPECT_EQ(g_mixer.ch[44].main, 0);
    EXPECT_EQ(Colour("subAsign0"), clBtnFace);

    NoChannelSelected();
    client.clear();
    Btn("subAsign1")->Click();
    EXPECT_TRUE(client.writes.isEmpty());
    EXPECT_EQ(Colour("subAsign1"), clBtnFace);
}

// Sets up the assignment spin at the 96 kHz rate. The window must exist before the spin is
// prepared, so the base set-up runs first.
class GeqAssignTest : public AuxTest {
protected:
    void SetUp() override
    {
        AuxTest::SetUp();
        g_system.sampleRate = 0;   // 96 kHz
        w->PrepareGeqAssignSpin();
    }
    TsSpinEdit* Spin() { return C<TsSpinEdit>("ed_upAsign"); }
    // The user picks a tab of the 96 kHz page; its change refreshes the selector.
    void OnTab(int tab)
    {
        auto* pc = C<TPageControl>("pgGEQ3");
        // Picking the tab already shown would be no change, and the selector would then not be
        // refreshed.
        ASSERT_NE(pc->ActivePageIndex(), tab);
        pc->UserSelectPage(tab);
        ASSERT_EQ(pc->ActivePageIndex(), tab);
        client.clear();   // the tab's own select command
    }
};

TEST_F(GeqAssignTest, TheSpinStartsReadOnlyShowingNoneAndWaitsForARefresh)
{
    EXPECT_EQ(Text("ed_upAsign"), "N/A");
    EXPECT_TRUE(Spin()->ReadOnly());
    GoOnline();
    // Changes the tab from code without the refresh that OnTab brings about, so the spin is not
    // ready and the click below must do nothing.
    C<TPageControl>("pgGEQ3")->SetActivePageIndex(3);
    const uint8_t before = g_mixer.geq[3].assign;
    Spin()->UserClickUp();
    EXPECT_EQ(g_mixer.geq[3].assign, before);
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(GeqAssignTest, AnUpStepSkipsTheBusAnotherRowHolds)
{
    GoOnline();
    // Row 3 holds bus 1 and row 4 holds bus 2, so a step up from 1 passes over 2 and lands on 3.
    g_mixer.geq[3].assign = 1;
    g_mixer.geq[4].assign = 2;
    g_mixer.geq[5].assign = 9;
    g_mixer.geq[6].assign = 9;
    g_mixer.geq[3].band[0] = 24;
    OnTab(3);
    EXPECT_TRUE(Spin()->Visible());
    EXPECT_TRUE(Visible("asignLb"));
    EXPECT_EQ(Text("ed_upAsign"), "Aux1");
    EXPECT_EQ(w->GeqAssignAuxCounter, 1);

    // The lock is held while the frame goes out.
    bool lockedAtWrite = false;
    // tryLock fails while the click handler holds the lock. If it succeeds, the lock is given back
    // at once so the test does not keep it.
    client.onWrite = [&](const QByteArray&) {
        lockedAtWrite = !w->MainFormLock.tryLock();
        if (!lockedAtWrite)
            w->MainFormLock.unlock();
    };
    Spin()->UserClickUp();
    EXPECT_EQ(g_mixer.geq[3].assign, 3);
    // The counter moves by one, from 1 to 2, while the stored bus jumps to 3. The next step starts
    // from the counter, so the two must not be taken for one value.
    EXPECT_EQ(w->GeqAssignAuxCounter, 2);
    EXPECT_EQ(Text("ed_upAsign"), "Aux3");
    ASSERT_EQ(client.writes.size(), 1);
    // Row 3 is sent as 04, 0x18 = 24 is the band value set above, and 03 is the new bus.
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0b" "6d" "01" "04" "00" "18" "03" "40"));
    EXPECT_TRUE(lockedAtWrite);
    EXPECT_TRUE(w->MainFormLock.tryLock());
    w->MainFormLock.unlock();

    // Down: from the counter (2) to 1, which no other Aux row holds now; the log line
    // names the Aux counter after the step.
    Spin()->UserClickDown();
    EXPECT_EQ(g_mixer.geq[3].assign, 1);
    EXPECT_EQ(w->GeqAssignAuxCounter, 1);
    EXPECT_EQ(C<TMemo>("mcb")->Lines().last(), "down pos is 1 Get Assign num is  1");
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0b" "6d" "01" "04" "00" "18" "01" "40"));
}

TEST_F(GeqAssignTest, TheSubTabWrapsItsCounterAndTheMainTabHasNoSpin)
{
    GoOnline();
    g_mixer.geq[1].assign = 5;   // none
    g_mixer.geq[2].assign = 1;
    OnTab(1);
    EXPECT_EQ(Text("ed_upAsign"), "N/A");
    EXPECT_EQ(w->GeqAssignSubCounter, 5);
    Spin()->UserClickUp();   // past 5 to 1, which row 2 holds, so 2
    EXPECT_EQ(g_mixer.geq[1].assign, 2);
    EXPECT_EQ(Text("ed_upAsign"), "Sub2");
    // The counter is left one past the top value 5 while the row holds 2; the wrap back to 1
    // happens at the start of the next step.
    EXPECT_EQ(w->GeqAssignSubCounter, 6);
    Spin()->UserClickUp();   // the counter comes back to 1 first: 2 is this row's own, so 3
    EXPECT_EQ(g_mixer.geq[1].assign, 3);
    EXPECT_EQ(w->GeqAssignSubCounter, 2);
    EXPECT_EQ(client.writes.size(), 2);

    OnTab(0);
    EXPECT_FALSE(Spin()->Visible());
    EXPECT_FALSE(Visible("asignLb"));
    const MixerModel before = g_mixer;
    // These clicks are made from code and reach the spin although it is hidden, so the handlers
    // themselves must ignore the main tab.
    Spin()->UserClickUp();
    Spin()->UserClickDown();
    EXPECT_EQ(std::memcmp(&before.geq, &g_mixer.geq, sizeof g_mixer.geq), 0);
    EXPECT_TRUE(client.writes.isEmpty());
}

}

namespace {

// The create handler wires the assignment spin and puts both effect processors on
// their first type.
TEST_F(AuxTest, StartUpWiresTheSpinAndResetsTheEffectPages)
{
    // Moved off the first type so that the 0 read after FormCreate shows a real reset.
    C<TRadioGroup>("efgpx2")->SetItemIndex(4);
    g_system.sampleRate = 0;
    // Both Sub rows hold none (5), so the step up wraps to 1 and finds it free: the spin shows
    // Sub1.
    g_mixer.geq[1].assign = 5;
    g_mixer.geq[2].assign = 5;
    w->FormCreate();
    EXPECT_EQ(C<TRadioGroup>("efgpx2")->ItemIndex(), 0);
    EXPECT_EQ(C<TPageControl>("FX2PGEFT")->ActivePageIndex(), 0);
    auto* spin = C<TsSpinEdit>("ed_upAsign");
    EXPECT_EQ(spin->Text(), "N/A");
    EXPECT_TRUE(spin->ReadOnly());
    C<TPageControl>("pgGEQ3")->SetActivePageIndex(1);
    // The tab was set from code, so the selector is refreshed by hand before the spin will take a
    // click.
    w->ShowGeqAssignControls();
    spin->UserClickUp();
    EXPECT_EQ(g_mixer.geq[1].assign, 1);
    EXPECT_EQ(spin->Text(), "Sub1");
    w->FormClose();
}

}
