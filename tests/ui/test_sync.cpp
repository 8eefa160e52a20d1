// The synchroniser against the real window: what selecting a channel, a full state and
// the console's section frames show in each section.
#include "SyncWindowFixture.h"
#include "controls/LMyLed.h"
#include "support/ConsoleFrames.h"
#include "ui/ValueTables.h"

namespace {

// Tests store raw bytes in the shared g_mixer and g_system, call a Show method through S(), and
// read colours, texts and positions back by control name. Links and the selection sit in the
// object behind X(), so a test sets its link flags before it selects. Selecting a channel leaves
// part of the refresh deferred, which is why Drain() stands between ShowSelectedChannel and the
// checks, while tests that call a single section's Show method read the controls straight away.
// Control names count from 1 and channels from 0, so btnch5 belongs to channel 4.
class SyncTest : public WindowTest {};

// A channel record whose every shown field differs from the defaults.
void FillChannel(int ch)
{
    // The record holds steps, not units: delayTime 2400 shows as 250ms, highPass 37 as 900 and
    // bandFreq 38 as 1KHz. A bypass byte of 0 means the section is in, so its button reads ON.
    ChannelRecord& r = g_mixer.ch[ch];
    r.polarity = 1;
    r.fader = 33;
    r.mute = 1;
    r.delayTime = 2400;
    r.delayBypass = 0;
    r.gateThreshold = 5;
    r.gateAttack = 2;
    r.gateRelease = 24;
    r.highPass = 37;
    r.lowPass = 39;
    r.gateBypass = 0;
    r.bandType[0] = 4;
    r.bandType[3] = 1;
    r.bandFreq[0] = 38;
    r.bandFreq[1] = 72;
    r.bandQ[1] = 7;
    r.bandGain[1] = 48;
    r.eqBypass = 0;
    r.compThreshold = 30;
    r.compAttack = 0;
    r.compRelease = 24;
    r.compRatio = 18;
    r.compGain = 3;
    r.compBypass = 0;
    r.pan = 7;
    r.main = 1;
    r.sub[1] = 1;
    // The level differs from row to row (row 0 holds 10, row 1 holds 11), so a fader that reads
    // its neighbour's row shows a wrong number.
    for (int row = 0; row < kAuxRowCount; ++row)
        g_mixer.aux[row].level[ch] = uint8_t(row + 10);
}

TEST_F(SyncTest, SelectingTheUnflaggedSideOfALinkedPairSelectsTheMasterAndShowsBoth)
{
    // The flagged side is the master. The flag is on channel 1, so selecting channel 0 ends on
    // channel 1, with both buttons lit.
    X().SetLinkFlag(1, 1);
    Btn("btnch7")->SetColor(ColorOn);   // left over from an earlier selection
    S().ShowSelectedChannel(0);
    Drain();
    EXPECT_EQ(X().GetSelectedChannel(), 1);
    EXPECT_EQ(Colour("btnch1"), ColorOn);
    EXPECT_EQ(Colour("btnch2"), ColorOn);
    EXPECT_EQ(Colour("btnLink"), ColorOn);
    EXPECT_EQ(Colour("btnch7"), clBtnFace);
    EXPECT_EQ(S().GetStatusText(), "CH01-CH02");
    EXPECT_EQ(StatusText(), "CH01-CH02");

    // Unlinked: one button, the link off, the channel's own name.
    X().SetLinkFlag(1, 0);
    // Channel 4 is outside the old pair, so both btnch1 and btnch2 have to go dark. Clearing just
    // the previously selected channel's button would leave the partner's lit.
    S().ShowSelectedChannel(4);
    Drain();
    EXPECT_EQ(X().GetSelectedChannel(), 4);
    EXPECT_EQ(Colour("btnch5"), ColorOn);
    EXPECT_EQ(Colour("btnch1"), clBtnFace);
    EXPECT_EQ(Colour("btnch2"), clBtnFace);
    EXPECT_EQ(Colour("btnLink"), clBtnFace);
    EXPECT_EQ(StatusText(), "CH05");
}

TEST_F(SyncTest, MainAndReturnsNeverShowALink)
{
    // These are MAIN, RTN1 and FX1. The flag is set on the channel and on its partner, so the dark
    // link button can't be put down to a flag on the wrong side.
    for (int ch : {36, 37, 43}) {
        SCOPED_TRACE(ch);
        X().SetLinkFlag(ch, 1);
        X().SetLinkFlag(X().GetLinkPartner(ch), 1);
        S().ShowSelectedChannel(ch);
        Drain();
        EXPECT_EQ(X().GetSelectedChannel(), ch);
        EXPECT_EQ(Colour("btnLink"), clBtnFace);
        EXPECT_EQ(Colour(QString("btnch%1").arg(ch + 1)), ColorOn);
        // The status text follows a different rule from the link button: it holds a dash, as in
        // CH01-CH02, exactly when the model reports a master. GetLinkMaster returns -1 when there
        // is none.
        EXPECT_EQ(S().GetStatusText().contains('-'), X().GetLinkMaster(ch) != -1);
    }
}

TEST_F(SyncTest, SelectedChannelFillsEverySection)
{
    FillChannel(3);
    S().ShowSelectedChannel(3);
    Drain();

    // delay and polarity
    EXPECT_EQ(Colour("delayBtn"), ColorOn);
    EXPECT_EQ(Caption("delayBtn"), "ON");
    EXPECT_EQ(Slider("delaysd"), 2400);
    // The slider and the up-down are two views of one delay value and must agree, while the edit
    // shows the same step as a time.
    EXPECT_EQ(UpDown("updelay"), 2400);
    EXPECT_EQ(Text("eddelay"), "250ms");
    EXPECT_EQ(Colour("PolarityBtn"), ColorOn);
    EXPECT_EQ(Text("edPolarity"), " +180 ");
    // routing: Main and Sub2
    EXPECT_EQ(Colour("subAsign0"), ColorOn);
    // Button 0 is Main and button k stands for sub[k - 1]. FillChannel sets sub[1], so subAsign2
    // lights and subAsign1 stays off.
    EXPECT_EQ(Colour("subAsign1"), clBtnFace);
    EXPECT_EQ(Colour("subAsign2"), ColorOn);
    // pan 7 is 5 to the left
    EXPECT_EQ(UpDown("upPan"), -5);
    // The stored pan has its centre at 12, so 7 gives 7 - 12 = -5. The bars take the size without
    // the sign, and the side away from the pan shows 0.
    EXPECT_EQ(Bar("ltbar"), 5);
    EXPECT_EQ(Bar("rtbar"), 0);
    // gate, through the deferred refresh
    EXPECT_EQ(Caption("GateBtn"), "ON");
    EXPECT_EQ(Colour("zGateBtn"), ColorOn);
    // The gate threshold is shown by two up-downs, and both have to follow the stored byte.
    EXPECT_EQ(UpDown("smallThresUp"), 5);
    EXPECT_EQ(UpDown("bigThresUp"), 5);
    EXPECT_EQ(Text("edcmgt"), GateThresholdText(5));
    EXPECT_EQ(Text("edupgateAttack"), "2.5ms");
    EXPECT_EQ(Text("edupGateReleases"), GateReleaseText(24));
    EXPECT_EQ(UpDown("upgateHP"), 37);
    EXPECT_EQ(Text("edupgateHP"), "900");
    EXPECT_EQ(UpDown("upgateLP"), 39);
    EXPECT_EQ(Text("edupgateLP"), "1.2K");
    // compressor
    EXPECT_EQ(Colour("compBtn"), ColorOn);
    // Step 0 is a real attack time, shown as 0.5ms, and must not be taken for "no value".
    EXPECT_EQ(UpDown("upattack"), 0);
    EXPECT_EQ(Text("edupatta"), "0.5ms");
    EXPECT_EQ(Text("edupres"), "1S");
    EXPECT_EQ(Text("edtgtspin"), "+3dB");
    EXPECT_EQ(UpDown("upratio"), 18);
    EXPECT_EQ(Text("edtrtspin"), "7.5:1");
    EXPECT_EQ(UpDown("upthres"), 30);
    EXPECT_EQ(UpDown("zThres"), 30);
    EXPECT_EQ(Text("edthres"), CompThresholdText(30, X().GetDeviceVersion()));
    EXPECT_TRUE(Enabled("zThres"));
    // EQ bands, also deferred
    EXPECT_EQ(Caption("EQPowerBtn"), "ON");
    EXPECT_EQ(UpDown("up_freq1"), 38);
    EXPECT_EQ(Text("ed_up_freq1"), "1KHz");
    EXPECT_EQ(Text("ed_up_freq2"), "19.2KHz");
    EXPECT_EQ(Text("ed_q_up_freq2"), "1.2");
    EXPECT_EQ(Text("ed_ga_up_freq2"), "+24dB");
    // Band type 4 lights the first band's shelf button and puts L.SF where the Q value would
    // stand. Band 4 has type 1, so its button stays dark and its Q text is shown as usual.
    EXPECT_EQ(Colour("btnSH1"), ColorOn);
    EXPECT_EQ(Text("ed_q_up_freq1"), "L.SF");
    EXPECT_EQ(Colour("btnSH4"), clBtnFace);
    // FillChannel leaves bandQ[3] alone, so step 11 is the value the model starts with.
    EXPECT_EQ(Text("ed_q_up_freq4"), QText(11));
    // aux faders: the channel's level in each row
    for (int row = 0; row < kAuxRowCount; ++row)
        EXPECT_EQ(Slider(QString("bus_sd%1").arg(row + 1)), row + 10) << row;
}

// Which sections each kind of channel refreshes; the others keep what they showed.
TEST_F(SyncTest, EachKindOfChannelRefreshesOnlyItsSections)
{
    // A true flag means that selecting this kind of channel rewrites the section, and false means
    // that the section keeps its mark.
    struct Case {
        int ch;
        bool delayAndComp, routing, pan, auxFaders;
    };
    const Case cases[] = {
        {5, true, true, true, true},      // input
        {25, true, true, true, false},    // SUB2
        {30, true, false, false, false},  // Aux3
        {36, true, false, false, false},  // MAIN
        {37, false, true, false, true},   // RTN1
        {44, false, true, false, true},   // FX2
    };
    // The loop dereferences these controls without a check, so a missing one has to end the test
    // here.
    ASSERT_TRUE(Has({"delaysd", "compBtn", "subAsign0", "upPan", "bus_sd1"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        FillChannel(c.ch);
        // Marks that only a refresh of the section can change.
        C<TiSlider>("delaysd")->SetPosition(1);
        // Each mark differs from what FillChannel's values would show: the caption would become
        // ON, the pan -5 and the first aux fader 10. The marks are set again for each case,
        // because the case before may have refreshed the section.
        Btn("compBtn")->SetCaption("mark");
        Btn("subAsign0")->SetColor(clBtnFace);
        C<TUpDown>("upPan")->SetPosition(12);
        C<TiSlider>("bus_sd1")->SetPosition(1);
        S().ShowSelectedChannel(c.ch);
        Drain();
        // Comparing the result with the flag tests both directions. For channel 30 the delay must
        // reach 2400, while the pan must not reach -5.
        EXPECT_EQ(Slider("delaysd") == 2400, c.delayAndComp);
        EXPECT_EQ(Caption("compBtn") == "ON", c.delayAndComp);
        EXPECT_EQ(Colour("subAsign0") == ColorOn, c.routing);
        EXPECT_EQ(UpDown("upPan") == -5, c.pan);
        EXPECT_EQ(Slider("bus_sd1") == 10, c.auxFaders);
    }
}

// A byte beyond its table (a bad full state, an old file) shows no wrong value and
// reads nothing past a table.
TEST_F(SyncTest, StoredBytesBeyondTheirTablesShowNothingOrTheNearestEnd)
{
    // The bytes go straight into the model, past any limit a control would set, just as a bad full
    // state would bring them in.
    ChannelRecord& r = g_mixer.ch[2];
    r.compRatio = 200;
    r.compThreshold = 250;
    r.gateThreshold = 99;
    r.highPass = 90;
    r.lowPass = 200;
    r.bandFreq[0] = 180;
    r.bandGain[0] = 99;
    r.bandQ[0] = 60;
    r.pan = 250;
    // Taken as a signed int this would be -1 and land at the bottom of the range. The expected
    // position is 2400, so the value has to be limited while it is still unsigned.
    r.delayTime = 0xFFFFFFFFu;
    r.delayBypass = 0;
    g_system.lcd = 200;
    g_system.aesSource = 40;
    g_system.sampleRate = 9;
    g_mixer.geq[1].assign = 77;
    g_mixer.fx[0].type = 99;
    ASSERT_TRUE(Has({"up_freq1", "lbfxtype"}));
    S().ShowSelectedChannel(2);
    S().ShowSystemPage();
    S().ShowGeqAssignText(1);
    S().ShowEffectName(0);
    Drain();
    // Values looked up in a table give an empty text when the index is past its end, not the text
    // of the last entry.
    EXPECT_EQ(S().GetRatioText(2), "");
    EXPECT_EQ(S().GetGateThresholdText(2), "");
    EXPECT_EQ(S().GetCompThresholdText(2), "");
    EXPECT_EQ(Text("edupgateHP"), "");
    EXPECT_EQ(Text("edupgateLP"), "");
    // The up-downs keep to their range, and their texts follow what they show.
    EXPECT_EQ(UpDown("up_freq1"), C<TUpDown>("up_freq1")->Max());
    EXPECT_EQ(Text("ed_up_freq1"), EqFrequencyText(C<TUpDown>("up_freq1")->Max()));
    // Pan 250 stops at the right end: position 12, with the right bar at 12 as well.
    EXPECT_EQ(UpDown("upPan"), 12);
    EXPECT_EQ(Bar("rtbar"), 12);
    EXPECT_EQ(UpDown("updelay"), 2400);
    // Brightness is stored from 0 and shown one higher. The byte 200 is held at 15, so the text
    // reads 16.
    EXPECT_EQ(Text("lcdEd"), "16");
    EXPECT_EQ(UpDown("lcdUP"), 15);
    // This text is built from the number itself, not looked up, so an odd value appears as it is
    // and does not turn blank.
    EXPECT_EQ(Text("ed_upAsign"), "Sub77");
    EXPECT_EQ(C<TLabel>("lbfxtype")->Caption(), "");
}

TEST_F(SyncTest, FiltersShowOffAtTheirOffSteps)
{
    // The two off steps lie at opposite ends, 0 for the high pass and 72 for the low pass. One
    // step inwards gives the first real frequencies, 24 and 18K.
    g_mixer.ch[0].highPass = 0;
    g_mixer.ch[0].lowPass = 72;
    S().ShowFilterUpDowns(0);
    EXPECT_EQ(Text("edupgateHP"), "OFF");
    EXPECT_EQ(Text("edupgateLP"), "OFF");
    g_mixer.ch[0].highPass = 1;
    g_mixer.ch[0].lowPass = 71;
    S().ShowFilterUpDowns(0);
    EXPECT_EQ(Text("edupgateHP"), "24");
    EXPECT_EQ(Text("edupgateLP"), "18K");
    // The reset writes both off steps to the model and also refreshes the texts, so no further
    // Show call is needed before the checks.
    S().ResetFilters(0);
    EXPECT_EQ(g_mixer.ch[0].highPass, 0);
    EXPECT_EQ(g_mixer.ch[0].lowPass, 72);
    EXPECT_EQ(Text("edupgateHP"), "OFF");
    EXPECT_EQ(Text("edupgateLP"), "OFF");
}

// Not every channel number has a select button (NC1 and NC2 have none): the aux faders
// still follow the channels after the gap.
TEST_F(SyncTest, AuxFaderFollowsTheHighlightedChannelPastTheMissingButtons)
{
    // Channels 39 and 40 have no button. A search for the highlight that stopped at the first
    // missing button would never get to channels 41 to 44.
    ASSERT_EQ(w->Find<TCnButton>("btnch40"), nullptr);
    ASSERT_EQ(w->Find<TCnButton>("btnch41"), nullptr);
    // The last case returns to a channel before the gap and leaves the fader at 5, which the final
    // check relies on.
    const struct {
        int ch, level;
    } cases[] = {{41, 21}, {42, 22}, {43, 23}, {44, 24}, {3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        g_mixer.aux[2].level[c.ch] = uint8_t(c.level);
        // ShowAuxFader finds its channel by the button's colour, not by the model's selection. Old
        // highlights are cleared first so that exactly one button is lit.
        ClearChannelButtons();
        Btn(QString("btnch%1").arg(c.ch + 1))->SetColor(ColorOn);
        S().ShowAuxFader(2);
        EXPECT_EQ(Slider("bus_sd3"), c.level);
    }
    // Nothing highlighted (another page took the highlight): the fader stays.
    ClearChannelButtons();
    // The new level of 1 would show if the fader still followed channel 3, so a reading of 5
    // proves that it was left alone.
    g_mixer.aux[2].level[3] = 1;
    S().ShowAuxFader(2);
    EXPECT_EQ(Slider("bus_sd3"), 5);
}

TEST_F(SyncTest, SoloColoursOfALinkedPairFollowTheMaster)
{
    // Without a link each button shows its own channel, so the two differ.
    g_mixer.ch[4].solo = 0;
    g_mixer.ch[5].solo = 1;
    S().ShowSoloColours(4);
    EXPECT_EQ(Colour("btnSolo5"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo6"), ColorSolo);

    X().SetLinkFlag(4, 1);
    // Channel 5 still stores solo 1, yet both buttons go dark, because the master, channel 4,
    // stores 0. The call names the partner to show that either side leads to the master.
    S().ShowSoloColours(5);
    EXPECT_EQ(Colour("btnSolo5"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo6"), clBtnFace);
    g_mixer.ch[4].solo = 1;
    S().ShowSoloColours(5);
    EXPECT_EQ(Colour("btnSolo5"), ColorSolo);
    EXPECT_EQ(Colour("btnSolo6"), ColorSolo);

    // The link colours: both select buttons while linked, the partner's cleared after.
    S().ShowLinkColours(4);
    // ShowLinkColours lights both sides itself; no channel has been selected in this test.
    EXPECT_EQ(Colour("btnch5"), ColorOn);
    EXPECT_EQ(Colour("btnch6"), ColorOn);
    X().SetLinkFlag(4, 0);
    S().ShowLinkColours(4);
    EXPECT_EQ(Colour("btnch6"), clBtnFace);
}

TEST_F(SyncTest, SelectBySoloMovesTheSelectionOnlyAcrossPairsOrWithinAnUnlinkedOne)
{
    // A linkFlagOn of -1 leaves all channels unlinked.
    struct Case {
        int selected, linkFlagOn, pressed, expected;   // expected -1: the selection stays
    };
    const Case cases[] = {
        {0, -1, 5, 5},   // another pair
        {0, 5, 4, 5},    // another pair, linked: its master
        {0, -1, 1, 1},   // same pair, unlinked
        {0, 1, 1, -1},   // same pair, linked
        {0, -1, 0, -1},  // the selected channel itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Records and link flags would carry over from one case to the next, so each starts from a
        // fresh model.
        g_mixer = MixerModel{};
        // The mark turns to 1 when a solo moves the selection. It is zeroed here so that a 1 from
        // an earlier case can't pass for a new move.
        X().m_soloSelectionMark = 0;
        if (c.linkFlagOn >= 0)
            X().SetLinkFlag(c.linkFlagOn, 1);
        // SelectChannel takes the number as given and does not turn to the master. In the fourth
        // case channel 1 has the flag, yet 0 is selected and stays so.
        X().SelectChannel(c.selected);
        S().SelectBySolo(c.pressed);
        EXPECT_EQ(X().GetSelectedChannel(), c.expected < 0 ? c.selected : c.expected);
        EXPECT_EQ(X().m_soloSelectionMark, c.expected < 0 ? 0 : 1);
    }
    auto* mcb = C<TMemo>("mcb");
    ASSERT_NE(mcb, nullptr);
    // A move is also logged in the memo. This line comes from the cases that ended on channel 5.
    EXPECT_TRUE(mcb->Lines().contains("set active index  by solo is :5"));

    // No selection: nothing to compare with, nothing moves.
    X().m_soloSelectionMark = 0;
    // With all entries zero there is no selected channel, and GetSelectedChannel returns -1.
    std::fill(std::begin(X().m_selection), std::end(X().m_selection), 0);
    S().SelectBySolo(7);
    EXPECT_EQ(X().GetSelectedChannel(), -1);
    EXPECT_EQ(X().m_soloSelectionMark, 0);
    EXPECT_EQ(S().GetStatusText(), "");
}

TEST_F(SyncTest, ClearSolosClearsModelAndButtons)
{
    // The numbers include 35, the last aux bus, and 41, TapeIN, which lies beyond a gap in the
    // solo buttons. Clearing one unbroken run from 0 to 35 would miss TapeIN.
    for (int ch : {0, 20, 35, 41})
        g_mixer.ch[ch].solo = 1;
    // The main solo is kept in the system settings, not in a channel record, so it has to be
    // cleared separately.
    g_system.mainSolo = 1;
    S().ShowSoloMuteFaders();
    S().ShowSystemPage();
    // The buttons must be lit before ClearSolos runs, or finding them dark afterwards would prove
    // nothing.
    ASSERT_EQ(Colour("btnSolo21"), ColorSolo);
    ASSERT_EQ(Colour("btnSolo42"), ColorSolo);
    S().ClearSolos();
    for (int ch : {0, 20, 35, 41})
        EXPECT_EQ(g_mixer.ch[ch].solo, 0);
    EXPECT_EQ(g_system.mainSolo, 0);
    EXPECT_EQ(Colour("btnSolo1"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo21"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo42"), clBtnFace);
    EXPECT_EQ(Colour("btnsysMainSolo"), clBtnFace);
}

// The full state: model filled, then every strip, the input buttons, the post buttons
// and the system page, then the first channel.
TEST_F(SyncTest, FullStateIsShownWholeAndTurnsToTheFirstChannel)
{
    FillChannel(0);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        // The remainder keeps the levels between 0 and 42, so channel 41 holds 41 and channel 44
        // wraps round to 1. It also replaces the 33 that FillChannel gave channel 0.
        g_mixer.ch[ch].fader = uint8_t(ch % 43);
        // Odd channels are muted: btnMut2 is channel 1 and turns red, while btnMut3 and btnMut45
        // are channels 2 and 44 and stay dark.
        g_mixer.ch[ch].mute = ch % 2;
        g_mixer.ch[ch].solo = ch % 3 == 0;
    }
    // 41 is not a multiple of 3, so the loop leaves TapeIN without solo and it is set by hand.
    g_mixer.ch[41].solo = 1;
    g_mixer.ch[2].digitalInput = 1;
    g_mixer.ch[3].phantom = 1;
    g_mixer.aux[9].post = 1;
    g_system.talkback = 1;
    g_system.lcd = 7;
    g_system.aesSource = 3;
    g_system.sampleRate = 1;
    g_system.faderEnable = 1;
    // The frame is built from the filled models, which are then reset. Whatever the window shows
    // afterwards can only have come through the frame.
    const QByteArray frame = MakeFullState();
    g_mixer = MixerModel{};
    g_system = SystemSettings{};
    // This has to follow the reset, which would overwrite it.
    g_system.firmwareVersion = 0x30;
    X().OnFullDumpFrame(frame);
    Drain();

    for (int ch : {0, 1, 2, 27, 36, 41, 44}) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(Slider(QString("fad%1").arg(ch + 1)), ch % 43);
    }
    EXPECT_EQ(Colour("btnMut2"), clRed);
    EXPECT_EQ(Colour("btnMut3"), clBtnFace);
    EXPECT_EQ(Colour("btnMut45"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo4"), ColorSolo);
    EXPECT_EQ(Colour("btnSolo5"), clBtnFace);
    EXPECT_EQ(Colour("btnSolo42"), ColorSolo);
    EXPECT_EQ(Colour("dgt3"), ColorOn);
    EXPECT_EQ(Colour("dc48v4"), clRed);
    EXPECT_EQ(Colour("dc48v3"), clBtnFace);
    EXPECT_EQ(Colour("AuxPost10"), clRed);
    EXPECT_EQ(Colour("AuxPost1"), clBtnFace);
    EXPECT_EQ(Colour("sysTalkOnOf"), ColorSolo);
    EXPECT_EQ(Text("lcdEd"), "8");
    ASSERT_TRUE(Has({"cbxAes", "sampcbx"}));
    EXPECT_EQ(C<TComboBox>("cbxAes")->ItemIndex(), 3);
    EXPECT_EQ(C<TComboBox>("sampcbx")->ItemIndex(), 1);
    EXPECT_EQ(Text("edfader"), "Desactivado");
    // Channel 0 is shown after the frame.
    EXPECT_EQ(X().GetSelectedChannel(), 0);
    EXPECT_EQ(Colour("btnch1"), ColorOn);
    EXPECT_EQ(Text("eddelay"), "250ms");
    EXPECT_EQ(Text("ed_up_freq1"), "1KHz");
}

// The console's strip frame of a linked pair moves the partner's fader with it, unless
// the frame changes the link itself.
TEST_F(SyncTest, StripFrameOfALinkedPairMovesThePartnerOnlyWhileTheLinkStays)
{
    // Both the link and the selection are needed: the link makes the partner follow, and the
    // selection makes btnLink show the pair's state.
    X().SetLinkFlag(0, 1);
    X().SelectChannel(0);
    // The values begin with the channel's number (counted from 1), link, polarity, fader, mute and
    // pan, where 12 is the centre.
    auto strip = [](int ch, int link, int fader) {
        return MakeConsoleFrame(Cmd::ChannelStrip, {ch + 1, link, 0, fader, 0, 12, 0, 0, 0, 0, 1});
    };
    w->DispatchFrame(strip(0, 1, 30));
    EXPECT_EQ(Slider("fad1"), 30);
    EXPECT_EQ(Slider("fad2"), 30);
    // The partner's record has to move too, not just its slider, or the next refresh would put the
    // old level back.
    EXPECT_EQ(g_mixer.ch[1].fader, 30);

    w->DispatchFrame(strip(0, 0, 12));   // the link goes off in this frame
    EXPECT_EQ(g_mixer.ch[0].fader, 12);
    // The frame's link byte differs from the stored one, so the partner stays at 30 while channel
    // 0 goes to 12.
    EXPECT_EQ(Slider("fad2"), 30);
    EXPECT_EQ(g_mixer.ch[1].fader, 30);
    EXPECT_EQ(Colour("btnLink"), clBtnFace);

    // Unlinked now: a frame moves only its own fader, and mute shows.
    w->DispatchFrame(MakeConsoleFrame(Cmd::ChannelStrip, {1, 0, 0, 5, 1, 12, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Slider("fad1"), 5);
    EXPECT_EQ(Slider("fad2"), 30);
    EXPECT_EQ(Colour("btnMut1"), clRed);
}

TEST_F(SyncTest, SystemPageShowsSwitchesRateFaderStateAndBrightness)
{
    struct Case {
        uint8_t mainSolo, talkback, pfl, faderEnable;
        TColor mainColour, talkColour, pflColour;
        const char* fader;
    };
    // Main solo and PFL light for each non-zero value tried here, but talkback lights for 1 alone,
    // so 2 leaves it dark. The fader text runs against its field's name: 1 gives Desactivado,
    // while 0 and 2 give Activo.
    const Case cases[] = {
        {2, 2, 1, 0, ColorOn, clBtnFace, ColorSolo, "Activo"},   // only talkback 1 is on
        {0, 1, 0, 1, clBtnFace, ColorSolo, clBtnFace, "Desactivado"},
        {1, 0, 3, 2, ColorOn, clBtnFace, ColorSolo, "Activo"},
    };
    for (const Case& c : cases) {
        g_system.mainSolo = c.mainSolo;
        g_system.talkback = c.talkback;
        g_system.pfl = c.pfl;
        g_system.faderEnable = c.faderEnable;
        S().ShowSystemPage();
        EXPECT_EQ(Colour("btnsysMainSolo"), c.mainColour);
        EXPECT_EQ(Colour("sysTalkOnOf"), c.talkColour);
        EXPECT_EQ(Colour("btnsysPFL"), c.pflColour);
        EXPECT_EQ(Text("edfader"), c.fader);
    }
    g_system.lcd = 15;
    g_system.aesSource = 6;
    g_system.sampleRate = 0;
    S().ShowSystemPage();
    EXPECT_EQ(Text("lcdEd"), "16");
    // The up-down and the bar take the stored 15, and just the text adds one.
    EXPECT_EQ(UpDown("lcdUP"), 15);
    EXPECT_EQ(Bar("sysLedCD"), 15);
    ASSERT_TRUE(Has({"cbxAes", "sampcbx"}));
    EXPECT_EQ(C<TComboBox>("cbxAes")->Text(), "AUX 7/8");
    EXPECT_EQ(C<TComboBox>("sampcbx")->Text(), "96 KHZ/24bit");
}

TEST_F(SyncTest, GeqAssignTexts)
{
    struct Case {
        int row, assign;
        const char* text;
    };
    // The row decides both the prefix and the number that means no assignment. Row 1 gives N/A for
    // 5 and row 3 gives it for 9, while 3 in row 2 is Sub3 and 2 in row 3 is Aux2.
    const Case cases[] = {{0, 5, "N/A"}, {1, 5, "N/A"}, {2, 3, "Sub3"}, {3, 9, "N/A"}, {3, 2, "Aux2"}, {12, 8, "Aux8"}};
    for (const Case& c : cases) {
        g_mixer.geq[c.row].assign = uint8_t(c.assign);
        // All rows share one edit, so each text has to be read before the next row is shown.
        S().ShowGeqAssignText(c.row);
        EXPECT_EQ(Text("ed_upAsign"), c.text) << c.row << " " << c.assign;
    }
}

TEST_F(SyncTest, EnhancerShowsTwoDigitValuesAndIgnoresOnesOutOfRange)
{
    g_mixer.ch[0].enhProcess = 7;
    g_mixer.ch[0].enhContour = 10;
    // Power is stored the other way round: 0 lights the button and reads ON, 1 reads OFF.
    g_mixer.ch[0].enhPower = 0;
    S().ShowEnhancerControls(0);
    EXPECT_EQ(UpDown("UpProcess"), 7);
    EXPECT_EQ(Text("EdUpProcess"), "07");
    EXPECT_EQ(Text("EdupContuor"), "10");
    EXPECT_EQ(Colour("zorvoPower"), clRed);
    EXPECT_EQ(Caption("zorvoPower"), "ON");

    // 11 is past the range, so the up-down and its text keep the 7 from the first call. The same
    // call still has to show the new power state.
    g_mixer.ch[0].enhProcess = 11;
    g_mixer.ch[0].enhPower = 1;
    S().ShowEnhancerControls(0);
    EXPECT_EQ(UpDown("UpProcess"), 7);
    EXPECT_EQ(Text("EdUpProcess"), "07");
    EXPECT_EQ(Colour("zorvoPower"), clBtnFace);
    EXPECT_EQ(Caption("zorvoPower"), "OFF");
}

// A gate refresh touches the lamp only on the Gate page: off there switches it off.
TEST_F(SyncTest, GateOffOnTheGatePageSwitchesTheGateLampOff)
{
    ASSERT_TRUE(w->m_gateLed);
    auto* eqpg = C<TPageControl>("eqpg");
    ASSERT_NE(eqpg, nullptr);
    g_mixer.ch[0].gateBypass = 1;
    // The lamp is lit first, so that it is possible to see whether a refresh switches it off.
    w->m_gateLed->SetState(true);
    // Page 2 is not the Gate page: the refresh must leave the lamp lit although the gate is
    // bypassed. The same call on page 1 puts it out.
    eqpg->SetActivePageIndex(2);
    S().ShowGateControls(0);
    EXPECT_EQ(w->m_gateLed->Lamp()->BrushColor(), w->m_gateLed->OnColor());
    eqpg->SetActivePageIndex(1);
    S().ShowGateControls(0);
    EXPECT_EQ(w->m_gateLed->Lamp()->BrushColor(), w->m_gateLed->OffColor());
}

TEST_F(SyncTest, ChannelSectionsFollowTheKindOfChannel)
{
    ASSERT_TRUE(Has({"lbfxtype", "gateSheet", "subAsign2"}));
    S().ShowChannelSections(43);   // FX1
    EXPECT_TRUE(Visible("dfxTypePanel"));
    // Channel 43 is the first effect unit, so its type is read from fx[0].
    EXPECT_EQ(C<TLabel>("lbfxtype")->Caption(), EffectTypeTable.At(g_mixer.fx[0].type));
    EXPECT_FALSE(Enabled("PolarityBtn"));
    EXPECT_FALSE(Visible("bus_sd9"));
    EXPECT_FALSE(Enabled("compBtn"));
    EXPECT_FALSE(Visible("gategpx"));
    EXPECT_FALSE(C<TTabSheet>("gateSheet")->TabVisible());
    EXPECT_FALSE(Visible("ppanel"));

    // Lit beforehand, because disabling the button is not enough: a colour left from the previous
    // channel would still show an assignment.
    Btn("subAsign2")->SetColor(ColorOn);
    S().ShowChannelSections(25);   // SUB2: only Main may be assigned
    EXPECT_TRUE(Enabled("subAsign0"));
    EXPECT_FALSE(Enabled("subAsign2"));
    EXPECT_EQ(Colour("subAsign2"), clBtnFace);
    EXPECT_FALSE(Visible("dfxTypePanel"));
    EXPECT_TRUE(Enabled("compBtn"));
    EXPECT_TRUE(C<TTabSheet>("gateSheet")->TabVisible());
    EXPECT_TRUE(Visible("ppanel"));
    EXPECT_FALSE(Visible("busGPX"));

    S().ShowChannelSections(33);   // Aux6: no assignment at all
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(Enabled(QString("subAsign%1").arg(k))) << k;
    EXPECT_FALSE(Visible("ppanel"));

    // Back on an input, everything hidden or disabled above has to return, so the method must set
    // both states and not just switch things off.
    S().ShowChannelSections(0);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(Enabled(QString("subAsign%1").arg(k))) << k;
    EXPECT_TRUE(Visible("busGPX"));
    EXPECT_TRUE(Visible("bus_sd9"));
}

}

namespace {

TEST_F(SyncTest, MemoryListsHoldOneNumberedEntryPerSlotOfTheirKind)
{
    X().SetMemoryName(PresetScene, 6, "Concierto");
    const struct {
        // The kind is also the number in the list's name, so kind 3, the scenes, fills lbx3.
        int kind, count;
    } cases[] = {{0, 48}, {1, 48}, {2, 64}, {3, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* list = C<TListBox>(QString("lbx%1").arg(c.kind));
        ASSERT_NE(list, nullptr);
        S().FillMemoryList(c.kind);
        ASSERT_EQ(list->Count(), c.count);
        EXPECT_TRUE(list->Item(0).startsWith("01."));
        EXPECT_TRUE(list->Item(c.count - 1).startsWith(QString("%1.").arg(c.count)));
        // An entry is a two-digit number and a dot, three characters, followed by the name padded
        // to its full length, even in a slot that was given no name here.
        EXPECT_EQ(list->Item(0).size(), 3 + kMemoryNameLength);
    }
    EXPECT_EQ(C<TListBox>("lbx3")->Item(6), "07." + QString("Concierto").leftJustified(kMemoryNameLength));
    // No list of a kind that does not exist is touched.
    X().SetMemoryName(PresetScene, 6, "Otro");
    // The rename before this changes the model alone. If a bad kind refilled the scene list, Otro
    // would appear in it, so finding Concierto shows that the list was not touched.
    S().FillMemoryList(4);
    S().FillMemoryList(-1);
    for (const auto& c : cases)
        EXPECT_EQ(C<TListBox>(QString("lbx%1").arg(c.kind))->Count(), c.count) << c.kind;
    EXPECT_EQ(C<TListBox>("lbx3")->Item(6), "07." + QString("Concierto").leftJustified(kMemoryNameLength));
}

TEST_F(SyncTest, CopyTargetsLoseTheSourceAndTheTwoEmptyPlaces)
{
    auto* targets = C<TCheckListBox>("cbxListAll");
    auto* source = C<TComboBox>("fcbx");
    ASSERT_TRUE(targets && source);
    // Everything is checked first, so each unchecked place afterwards is the work of
    // UncheckCopyTargets.
    for (int i = 0; i < targets->Count(); ++i)
        targets->SetChecked(i, true);
    source->SetItemIndex(5);
    S().UncheckCopyTargets();
    // Place 5 is the source, and 39 and 40 are the places of NC1 and NC2.
    for (int i : {5, 39, 40})
        EXPECT_FALSE(targets->Checked(i)) << i;
    for (int i : {0, 4, 6, 38, 41, 44})
        EXPECT_TRUE(targets->Checked(i)) << i;
    // No source chosen: only the empty places.
    targets->SetChecked(5, true);
    // Index -1 means nothing is chosen. Place 5 was checked again just before, so it would show if
    // the earlier source were still remembered.
    source->SetItemIndex(-1);
    S().UncheckCopyTargets();
    EXPECT_TRUE(targets->Checked(5));
}

}
