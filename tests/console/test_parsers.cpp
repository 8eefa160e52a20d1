// The section-frame parsers: which byte lands in which field, the kind-byte
// variants, what each shows, and the frames they refuse.
#include "FrameFixture.h"

#include <functional>

namespace {

using ParserFn = void (LXover::*)(const QByteArray&);

// Feeds hand-made console frames to the parsers of the LXover model and checks three things: the
// fields stored in g_mixer, g_system and the model, the display calls the fixture's window
// records, and what stays untouched. Numbers on the wire mostly count from 1 and table indexes
// from 0, so Strip(3, ...) is about ch[2]. The payload starts at byte 7 of a frame, and the kind
// byte can change its layout. Most tests clear window.calls between steps, since the list
// otherwise keeps growing. Two tables at the end run the parsers against numbers out of range and
// against frames cut short.
QByteArray Strip(int ch, std::initializer_list<int> fields) { return MakeConsoleFrame(Cmd::ChannelStrip, Bytes({ch}) + Bytes(fields)); }

class ParserTest : public FrameFixture {
protected:
    // The calls after the first n (the strip's fixed display calls).
    QStringList CallsAfter(int n) const { return window.calls.mid(n); }
};

// --- 0x65 channel strip

TEST_F(ParserTest, StripFieldsByChannelClass)
{
    // Payload after the channel: link, polarity, fader, mute, pan, solo, digital, delay high, low, bypass.
    const struct { int index; int polarity, pan; uint32_t delay; int bypass; } cases[] = {
        {2, 1, 5, 345, 0},    // input: everything as sent
        {27, 1, 5, 345, 0},   // SUB4: still panned
        {30, 1, 12, 345, 0},  // Aux3 master: no pan
        {36, 1, 12, 345, 0},  // MAIN: delay and polarity, no pan
        {40, 0, 12, 0, 1},    // NC2: no polarity, no delay
        {44, 0, 12, 0, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.index);
        // The delay comes in two bytes, hundreds first: 3 and 45 give 3 * 100 + 45 = 345.
        model->OnChannelStripFrame(Strip(tc.index + 1, {0, 1, 30, 1, 5, 1, 1, 3, 45, 0}));
        const ChannelRecord& r = g_mixer.ch[tc.index];
        EXPECT_EQ(r.polarity, tc.polarity);
        EXPECT_EQ(r.fader, 30);
        EXPECT_EQ(r.mute, 1);
        EXPECT_EQ(r.pan, tc.pan);
        EXPECT_EQ(r.solo, 1);
        EXPECT_EQ(r.digitalInput, 1);
        EXPECT_EQ(r.delayTime, tc.delay);
        EXPECT_EQ(r.delayBypass, tc.bypass);
    }
}

TEST_F(ParserTest, StripCopiesFaderToLinkedPartnerUnlessTheLinkChanged)
{
    // The flag sits on either channel of the pair; a frame that keeps it copies.
    g_mixer.ch[0].link = 1;
    // The frame repeats the stored link of 1, so it counts as unchanged: fader 33 goes to channel
    // 1 as well, in the record and on screen.
    model->OnChannelStripFrame(Strip(1, {1, 0, 33, 0, 12, 0, 0, 0, 0, 1}));
    EXPECT_EQ(g_mixer.ch[1].fader, 33);
    EXPECT_TRUE(window.called("MoveFader(1,33)"));
    EXPECT_TRUE(window.called("ShowMuteAndFader(0)"));
    EXPECT_EQ(g_mixer.ch[0].linkChanged, 0);

    window.clear();
    g_mixer.ch[0].link = 0;
    // Now the flag sits on the partner only. Frame channel 21 is index 20, whose own link is 0
    // both stored and sent, yet its fader 17 still reaches index 21.
    g_mixer.ch[21].link = 1;
    model->OnChannelStripFrame(Strip(21, {0, 0, 17, 0, 12, 0, 0, 0, 0, 1}));
    EXPECT_EQ(g_mixer.ch[21].fader, 17);
    EXPECT_TRUE(window.called("MoveFader(21,17)"));

    // The link switched on by this very frame: nothing copied, faders not moved.
    window.clear();
    // The partner gets a fader value of its own, so that a copy of 40 would be seen. The stored
    // link of ch[2] is 0 and the frame sends 1, which sets linkChanged.
    g_mixer.ch[3].fader = 5;
    model->OnChannelStripFrame(Strip(3, {1, 0, 40, 0, 12, 0, 0, 0, 0, 1}));
    EXPECT_EQ(g_mixer.ch[2].fader, 40);
    EXPECT_EQ(g_mixer.ch[3].fader, 5);
    EXPECT_EQ(g_mixer.ch[2].linkChanged, 1);
    EXPECT_TRUE(window.named("MoveFader").isEmpty());
    EXPECT_FALSE(window.called("ShowMuteAndFader(2)"));
}

// linkedFlag is the channel that carries the link flag, or -1 for none. With the flag on 3, a
// frame for 2 is shown under 3 whether 2 or 3 is selected. Without a link, only a frame for the
// selected channel itself gets past the three fixed calls. MAIN has no ShowPan, and NC2 has
// neither pan nor delay and polarity.
TEST_F(ParserTest, StripShowsTheSelectedPairThroughItsMaster)
{
    const struct { int selected; int linkedFlag; int frameIndex; QStringList shown; } cases[] = {
        {2, -1, 2, {"ShowLinkColours(2)", "ShowDelayAndPolarity(2)", "ShowPan(2)", "ShowLinkButton(2)"}},
        {2, -1, 3, {}},   // partner of the selection, pair not linked
        {2, 3, 2, {"ShowLinkColours(3)", "ShowDelayAndPolarity(3)", "ShowPan(3)", "ShowLinkButton(3)"}},
        {3, 3, 2, {"ShowLinkColours(3)", "ShowDelayAndPolarity(3)", "ShowPan(3)", "ShowLinkButton(3)"}},
        {36, -1, 36, {"ShowLinkColours(36)", "ShowDelayAndPolarity(36)", "ShowLinkButton(36)"}},
        {40, -1, 40, {"ShowLinkColours(40)", "ShowLinkButton(40)"}},
        {5, -1, 2, {}},   // another pair
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.selected * 100 + tc.frameIndex);
        // Wipes the link flags of the row before, which would otherwise pair channels that this
        // row takes as separate.
        std::memset(&g_mixer, 0, sizeof g_mixer);
        if (tc.linkedFlag >= 0)
            g_mixer.ch[tc.linkedFlag].link = 1;
        model->SelectChannel(tc.selected);
        window.clear();
        // Sending back the stored link keeps the frame from counting as a link change, which would
        // drop ShowMuteAndFader from the fixed calls.
        const int link = g_mixer.ch[tc.frameIndex].link;
        model->OnChannelStripFrame(Strip(tc.frameIndex + 1, {link, 0, 20, 0, 12, 0, 0, 0, 0, 1}));
        QStringList calls = window.calls;
        // Fader moves depend on the link and have their own test; without them the fixed calls are
        // the first three in every row.
        calls.removeIf([](const QString& c) { return c.startsWith("MoveFader("); });
        const QStringList head = {QString("ShowSoloColours(%1)").arg(tc.frameIndex),
                                  QString("ShowInputButtons(%1)").arg(tc.frameIndex),
                                  QString("ShowMuteAndFader(%1)").arg(tc.frameIndex)};
        ASSERT_EQ(calls.mid(0, 3), head);
        EXPECT_EQ(calls.mid(3), tc.shown);
    }
}

TEST_F(ParserTest, StripReportingSoloTurnsToTheChannelOnce)
{
    model->SelectChannel(4);
    // The mark asks for one turn to a channel that reports solo. The frame below has solo on, so
    // it makes the turn and clears the mark; a second such frame would find no mark.
    model->m_soloSelectionMark = 1;
    model->OnChannelStripFrame(Strip(5, {0, 0, 20, 0, 12, 1, 0, 0, 0, 1}));
    EXPECT_EQ(window.events, QStringList{"turn from now index :4"});
    // The six calls skipped are the three fixed ones plus link colours, delay and polarity, and
    // pan. TurnChannel comes after those and before the link button.
    EXPECT_EQ(CallsAfter(6), (QStringList{"TurnChannel(4)", "ShowLinkButton(4)"}));
    EXPECT_EQ(model->m_soloSelectionMark, 0);

    // Solo off leaves the mark for the frame that reports it on.
    window.clear();
    model->m_soloSelectionMark = 1;
    model->OnChannelStripFrame(Strip(5, {0, 0, 20, 0, 12, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(window.named("TurnChannel").isEmpty());
    EXPECT_EQ(model->m_soloSelectionMark, 1);
}

TEST_F(ParserTest, ShortStripKeepsWhatWasStoredAndShowsNothing)
{
    g_mixer.ch[6].mute = 1;
    // Eleven bytes end at offset 10, the fader: channel at 7, link at 8, polarity at 9. The mute
    // byte is cut off, so the stored 1 stays. Fields are stored as they are read, and a short
    // frame does not undo the ones already taken.
    model->OnChannelStripFrame(Strip(7, {1, 1, 26, 0, 12, 0, 0, 0, 0, 1}).left(11));
    EXPECT_EQ(g_mixer.ch[6].link, 1);
    EXPECT_EQ(g_mixer.ch[6].polarity, 1);
    EXPECT_EQ(g_mixer.ch[6].fader, 26);
    EXPECT_EQ(g_mixer.ch[6].mute, 1);
    EXPECT_TRUE(window.calls.isEmpty());
}

// --- 0x66 routing, 0x67 gate, 0x68 compressor, 0x64 enhancer

TEST_F(ParserTest, RoutingFields)
{
    // Wire channel 45 is the last one, index 44. After it come main and the four sub switches in
    // order.
    model->OnRoutingFrame(MakeConsoleFrame(Cmd::Routing, {45, 1, 0, 1, 1, 0}));
    const ChannelRecord& r = g_mixer.ch[44];
    EXPECT_EQ(r.main, 1);
    EXPECT_EQ((QList<int>{r.sub[0], r.sub[1], r.sub[2], r.sub[3]}), (QList<int>{0, 1, 1, 0}));
    EXPECT_EQ(window.calls, QStringList{"ShowRoutingButtons(44)"});
}

TEST_F(ParserTest, GateAttackAndReleaseOrderFollowsTheKindByte)
{
    // Bytes 3 and 7 follow the threshold. Only the single kind reads them as attack then release;
    // the bulk kind reads release first, and so do the unknown kinds 0 and 0x55.
    const struct { uint8_t kind; int attack, release; } cases[] = {
        {kFrameKindBulk, 7, 3}, {kFrameKindSingle, 3, 7}, {0, 7, 3}, {0x55, 7, 3},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.kind);
        // Wire channel 37 is MAIN, index 36, the last channel whose gate frames are taken.
        model->OnGateFrame(MakeConsoleFrame(Cmd::Gate, {37, 9, 3, 7, 70, 2, 0}, tc.kind));
        const ChannelRecord& r = g_mixer.ch[36];
        EXPECT_EQ(r.gateThreshold, 9);
        EXPECT_EQ(r.gateAttack, tc.attack);
        EXPECT_EQ(r.gateRelease, tc.release);
        EXPECT_EQ(r.lowPass, 70);
        EXPECT_EQ(r.highPass, 2);
        EXPECT_EQ(r.gateBypass, 0);
    }
    // The window is not cleared inside the loop, so this counts one display call for each of the
    // four kinds.
    EXPECT_EQ(window.named("ShowGateControls").size(), 4);
}

TEST_F(ParserTest, CompressorFields)
{
    // The values are all different, so two fields read in the wrong order would show up.
    model->OnCompressorFrame(MakeConsoleFrame(Cmd::Compressor, {1, 11, 12, 13, 24, 15, 0}));
    const ChannelRecord& r = g_mixer.ch[0];
    EXPECT_EQ((QList<int>{r.compThreshold, r.compAttack, r.compRelease, r.compRatio, r.compGain, r.compBypass}),
              (QList<int>{11, 12, 13, 24, 15, 0}));
    EXPECT_EQ(window.calls, QStringList{"ShowCompressorControls(0)"});
}

TEST_F(ParserTest, DynamicsFramesAboveChannel37AreIgnored)
{
    const ReceivedState before = ReceivedState::Take(*model);
    // 38 is the first channel past the limit and 45 the last valid channel number. These frames
    // are well formed and name real channels, yet they must neither store nor show anything.
    for (int ch : {38, 41, 45}) {
        model->OnGateFrame(MakeConsoleFrame(Cmd::Gate, {ch, 9, 3, 7, 70, 2, 0}));
        model->OnCompressorFrame(MakeConsoleFrame(Cmd::Compressor, {ch, 11, 12, 13, 24, 15, 0}));
    }
    EXPECT_TRUE(before.SameAs(*model));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(ParserTest, EnhancerFieldsShowTheLinkMaster)
{
    g_mixer.ch[9].link = 1;
    // The data goes to the channel in the frame, index 8, while the display is called for 9, its
    // partner that carries the link flag. Storing and showing therefore use different indexes
    // here.
    model->OnEnhancerFrame(MakeConsoleFrame(Cmd::Enhancer, {9, 6, 4, 1}));
    EXPECT_EQ(g_mixer.ch[8].enhProcess, 6);
    EXPECT_EQ(g_mixer.ch[8].enhContour, 4);
    EXPECT_EQ(g_mixer.ch[8].enhPower, 1);
    EXPECT_EQ(window.calls, QStringList{"ShowEnhancerControls(9)"});
}

// --- 0x69 EQ band

TEST_F(ParserTest, EqBandByteSelectsTheBand)
{
    // The curve and the controls are only shown for the selected channel, so 12 has to be selected
    // for the calls expected below.
    model->SelectChannel(12);
    for (int band = 0; band < 4; ++band) {
        SCOPED_TRACE(band);
        window.clear();
        // Band bytes 2 to 5 stand for bands 0 to 3. The frequency changes with the band, so band 3
        // is sent as byte 5 with frequency 33 and a value stored under the wrong band would not
        // match.
        model->OnEqBandFrame(MakeConsoleFrame(Cmd::EqBand, {13, band + 2, 4, 30 + band, 9, 40, 0}));
        const ChannelRecord& r = g_mixer.ch[12];
        EXPECT_EQ(r.bandType[band], 4);
        EXPECT_EQ(r.bandFreq[band], 30 + band);
        EXPECT_EQ(r.bandQ[band], 9);
        EXPECT_EQ(r.bandGain[band], 40);
        EXPECT_EQ(r.eqBypass, 0);
        EXPECT_EQ(window.calls, (QStringList{QString("ShowEqBandCurve(%1,12)").arg(band),
                                             QString("ShowEqBandControls(%1,12)").arg(band),
                                             "ShowEqPowerButtons(12)"}));
    }
}

TEST_F(ParserTest, EqBandOfAnotherChannelIsStoredNotShown)
{
    // Links are not resolved: the selected channel's linked partner is another channel.
    g_mixer.ch[0].link = 1;
    model->SelectChannel(1);
    // Band byte 5 is band 3. Nothing is cleared after SelectChannel, so the empty call list below
    // also requires that selecting a channel makes no window call.
    model->OnEqBandFrame(MakeConsoleFrame(Cmd::EqBand, {1, 5, 5, 60, 11, 30, 0}));
    EXPECT_EQ(g_mixer.ch[0].bandGain[3], 30);
    EXPECT_TRUE(window.calls.isEmpty());
}

// --- 0x6C effect

TEST_F(ParserTest, EffectLayoutFollowsTheKindByte)
{
    // Twelve different parameter bytes, so a layout that is off by one byte changes the stored
    // row.
    const QByteArray params = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const struct { uint8_t kind; QByteArray payload; } cases[] = {
        {kFrameKindBulk, Bytes({2, 0x33, 8}) + params},   // byte 8 unread, type at 9
        {kFrameKindSingle, Bytes({2, 8}) + params},       // type at 8
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.kind);
        // Puts the parameters back to 32, the value that the neighbouring rows must still hold
        // after the frame. It also keeps the bulk case from leaving behind what the single case
        // should store.
        model->ResetEffects();
        window.clear();
        // Processor 2 is fx[1] and type byte 8 is type 7, so the parameters land in param[7] of
        // that processor alone.
        model->OnEffectFrame(MakeConsoleFrame(Cmd::Effect, tc.payload, tc.kind));
        EXPECT_EQ(g_mixer.fx[1].type, 7);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g_mixer.fx[1].param[7]), 12), params);
        EXPECT_EQ(g_mixer.fx[1].param[6][0], 32);
        EXPECT_EQ(g_mixer.fx[0].param[7][0], 32);
        EXPECT_EQ(window.calls, (QStringList{"SetEffectTypeGroup(1,7)", "ShowEffectParams(1,7)"}));
    }
}

TEST_F(ParserTest, EffectFrameDroppedForOtherKindOrMissingGroup)
{
    const QByteArray payload = Bytes({1, 0, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    const ReceivedState before = ReceivedState::Take(*model);
    // Kind 0 is neither bulk nor single. Unlike the gate parser, which falls back to the bulk
    // order, this one drops the frame before any display call.
    model->OnEffectFrame(MakeConsoleFrame(Cmd::Effect, payload, 0));
    EXPECT_TRUE(window.calls.isEmpty());
    // The window now reports that it has no such effect group. The parser learns this from
    // SetEffectTypeGroup, so that call is still made, but it must stop there: no parameters shown
    // and none stored.
    window.effectGroupExists = false;
    model->OnEffectFrame(MakeConsoleFrame(Cmd::Effect, payload));
    EXPECT_EQ(window.calls, QStringList{"SetEffectTypeGroup(0,2)"});
    EXPECT_TRUE(before.SameAs(*model));
}

// --- 0x6D graphic EQ

TEST_F(ParserTest, GeqBulkFrameReplacesTheRow)
{
    QByteArray block;
    for (int k = 0; k < 31; ++k)
        block.append(char(k + 10));
    // The byte after the 31 bands is the assignment of the row.
    block.append(char(3));
    model->OnGeqFrame(MakeConsoleFrame(Cmd::GeqBand, Bytes({5}) + block));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g_mixer.geq[4].band), 31), block.left(31));
    EXPECT_EQ(g_mixer.geq[4].assign, 3);
    const QStringList sliders = window.named("SetGeqSliderPosition");
    // 31 bands plus the assignment, which goes out as slider 31. Band k holds k + 10, so slider 0
    // gets 10 and slider 31 gets the 3.
    ASSERT_EQ(sliders.size(), 32);
    EXPECT_EQ(sliders.first(), "SetGeqSliderPosition(4,0,10)");
    EXPECT_EQ(sliders.last(), "SetGeqSliderPosition(4,31,3)");
}

TEST_F(ParserTest, GeqSingleBandAndTheEndOfAnUpload)
{
    model->m_geqUploadPending = 1;
    // A single frame holds row, band, value and assignment. The row counts from 1 but the band
    // from 0, so 29 is the last but one and must leave the upload pending.
    model->OnGeqFrame(MakeConsoleFrame(Cmd::GeqBand, {1, 29, 40, 9}, kFrameKindSingle));
    EXPECT_EQ(g_mixer.geq[0].band[29], 40);
    EXPECT_EQ(g_mixer.geq[0].assign, 9);
    EXPECT_EQ(window.calls, QStringList{"SetGeqSliderPosition(0,29,40)"});
    EXPECT_EQ(model->m_geqUploadPending, 1);

    window.clear();
    // Band 30 is the last of the row. With an upload pending it redraws all sliders, shows the
    // page and clears the mark, in addition to its own slider.
    model->OnGeqFrame(MakeConsoleFrame(Cmd::GeqBand, {1, 30, 41, 9}, kFrameKindSingle));
    EXPECT_EQ(window.calls,
              (QStringList{"SetGeqSliderPosition(0,30,41)", "ShowAllGeqSliders()", "ShowGeqNotebookPage()"}));
    EXPECT_EQ(model->m_geqUploadPending, 0);

    // Without an upload the last band is an ordinary band.
    window.clear();
    model->OnGeqFrame(MakeConsoleFrame(Cmd::GeqBand, {1, 30, 42, 9}, kFrameKindSingle));
    EXPECT_EQ(window.calls, QStringList{"SetGeqSliderPosition(0,30,42)"});
}

// Rate 0 is the 96 kHz setting and 1 the 48 kHz one. Rows 2 to 13 on the wire have an assignment;
// row 1 does not.
TEST_F(ParserTest, GeqAssignTextForAssignableRowsAt96kHz)
{
    const struct { int rate; int wireRow; uint8_t kind; bool shown; } cases[] = {
        {0, 2, kFrameKindSingle, true},
        {0, 13, kFrameKindSingle, true},
        {0, 1, kFrameKindSingle, false},   // Main has no assignment
        {1, 2, kFrameKindSingle, false},   // 48 kHz
        {0, 4, 0x33, true},                // stores nothing, still shows
    };
    // Wire row 4 is geq[3], used only by the case of kind 0x33. Its frame sends 20 for band 0, so
    // the 77 shows that nothing was stored although the text is shown.
    g_mixer.geq[3].band[0] = 77;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.wireRow);
        g_system.sampleRate = uint8_t(tc.rate);
        window.clear();
        model->OnGeqFrame(MakeConsoleFrame(Cmd::GeqBand, {tc.wireRow, 0, 20, 5}, tc.kind));
        EXPECT_EQ(window.called(QString("ShowGeqAssignText(%1)").arg(tc.wireRow - 1)), tc.shown);
    }
    EXPECT_EQ(g_mixer.geq[3].band[0], 77);
}

// --- 0x6E system, 0x70 phantom

TEST_F(ParserTest, SystemFrameTakesTheSystemBlockOrder)
{
    // Eight different values in a row tie each byte to its field. The device address is not one of
    // the eight and must read 1 afterwards.
    model->OnSystemFrame(MakeConsoleFrame(Cmd::System, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ((QList<int>{g_system.mainSolo, g_system.reservedSwitch, g_system.talkback, g_system.pfl,
                          g_system.sampleRate, g_system.lcd, g_system.aesSource, g_system.faderEnable}),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g_system.deviceAddress, 1);
    EXPECT_EQ(window.calls, QStringList{"ShowSystemPage()"});
}

TEST_F(ParserTest, PhantomTurnsTheInputPage)
{
    // Each input page holds 12 channels: wire 12 is index 11 on page 0, and wire 13 is index 12 on
    // page 1. The values are the two ends of each page.
    const struct { int wire; int page; } cases[] = {{1, 0}, {12, 0}, {13, 1}, {24, 1}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.wire);
        window.clear();
        model->OnPhantomFrame(MakeConsoleFrame(Cmd::Phantom, {tc.wire, 1}));
        EXPECT_EQ(g_mixer.ch[tc.wire - 1].phantom, 1);
        EXPECT_EQ(window.calls, (QStringList{QString("ShowInputPage(%1)").arg(tc.page),
                                             QString("ShowPhantomButton(%1)").arg(tc.wire - 1)}));
    }
}

// --- 0x73 selection

TEST_F(ParserTest, DeviceSelectionKinds)
{
    const struct { uint8_t frameKind; QByteArray payload; QStringList calls; } cases[] = {
        {kFrameKindBulk, Bytes({1, 5, 0}), {"ShowHomePage()", "TurnChannel(4)"}},
        {kFrameKindSingle, Bytes({1, 5, 0}), {"TurnChannel(4)"}},
        {kFrameKindBulk, Bytes({2, 10, 0}), {"SelectAuxBusPage(9)"}},
        {kFrameKindBulk, Bytes({3, 2, 12}), {"ShowEffectType(1,11)"}},
        {kFrameKindBulk, Bytes({4, 13, 0}), {"SelectGeqPage(12)"}},
        {kFrameKindBulk, Bytes({5, 0, 0}), {"SelectMemoryPage(2)"}},
        {kFrameKindBulk, Bytes({12, 45, 0}), {"TurnChannel(44)"}},
        {kFrameKindBulk, Bytes({6, 3, 0}), {}},
        {kFrameKindBulk, Bytes({0, 3, 0}), {}},
        // numbers outside their tables
        {kFrameKindBulk, Bytes({1, 0, 0}), {}},
        {kFrameKindBulk, Bytes({1, 46, 0}), {}},
        {kFrameKindBulk, Bytes({2, 11, 0}), {}},
        {kFrameKindBulk, Bytes({3, 3, 1}), {}},
        {kFrameKindBulk, Bytes({3, 1, 13}), {}},
        {kFrameKindBulk, Bytes({3, 1, 0}), {}},
        {kFrameKindBulk, Bytes({4, 14, 0}), {}},
        {kFrameKindBulk, Bytes({12, 0, 0}), {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.payload.toHex().toStdString());
        window.clear();
        model->OnDeviceSelectFrame(MakeConsoleFrame(Cmd::Select, tc.payload, tc.frameKind));
        EXPECT_EQ(window.calls, tc.calls);
    }
}

// --- 0x78-0x7B memory names

TEST_F(ParserTest, MemoryNamesFillTheirTable)
{
    // slotCount is the number of 20-byte names in the table, and sleeps the number of pauses the
    // parser takes: one for each name, but none for effect presets.
    const struct { Cmd cmd; PresetKind kind; int slotCount; int sleeps; } cases[] = {
        {Cmd::SceneNames, PresetScene, 15, 15}, {Cmd::ChannelPresetNames, PresetDsp, 48, 48},
        {Cmd::EffectPresetNames, PresetDfx, 64, 0}, {Cmd::GeqPresetNames, PresetGeq, 48, 48},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(::testing::PrintToString(tc.cmd));
        QByteArray names;
        for (int k = 0; k < tc.slotCount; ++k)
            names += QString("Name %1").arg(k, 2, 10, QChar('0')).leftJustified(20, ' ').toLatin1();
        QByteArray f = MakeConsoleFrame(tc.cmd, names);
        // Overwrites whatever follows the table with X and keeps the frame length, so a parse that
        // starts too late would bring an X into the last name.
        f.replace(7 + names.size(), f.size() - 7 - names.size(), QByteArray(f.size() - 7 - names.size(), 'X'));
        sleeps.clear();
        window.clear();
        model->OnMemoryNamesFrame(f);
        EXPECT_EQ(model->GetMemoryName(tc.kind, 0), "Name 00             ");
        EXPECT_EQ(model->GetMemoryName(tc.kind, tc.slotCount - 1),
                  QString("Name %1").arg(tc.slotCount - 1).leftJustified(20, ' '));
        EXPECT_EQ(sleeps.size(), tc.sleeps);
        // Each recorded pause must have the length 1; for effect presets both sides are 0.
        EXPECT_EQ(sleeps.count(1), sleeps.size());
        EXPECT_EQ(window.calls, QStringList{QString("FillMemoryList(%1)").arg(tc.kind)});
    }
}

// --- 0x7C meters, 0x7E upload acknowledgements

TEST_F(ParserTest, MeterBlocks)
{
    // Block 6 starts at meter (6 - 1) * 8 = 40. Eight levels follow, then one gate and one
    // compressor byte for the block, at index 5. Meter 39 belongs to the block before and must
    // stay 0.
    model->OnMeterFrame(MakeConsoleFrame(Cmd::Meters, {6, 1, 2, 3, 4, 5, 6, 7, 8, 0x81, 0x42}));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(model->m_meters + 40), 8), Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(model->m_gateActivity[5], 0x81);
    EXPECT_EQ(model->m_compActivity[5], 0x42);
    EXPECT_EQ(model->m_meters[39], 0);

    // Block numbers outside 1-6 store nothing and still reach the display.
    const ReceivedState before = ReceivedState::Take(*model);
    window.clear();
    for (int block : {0, 7, 255})
        model->OnMeterFrame(MakeConsoleFrame(Cmd::Meters, {block, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(before.SameAs(*model));
    EXPECT_EQ(window.calls, (QStringList{"ShowMeterBlock(0)", "ShowMeterBlock(7)", "ShowMeterBlock(255)"}));
}

TEST_F(ParserTest, UploadAcknowledgementMarks)
{
    // Marks run through four ranges: channels from 0, aux rows from 45, effects from 55 and
    // graphic EQs from 79. An effect takes 12 marks for each processor, so processor 2 with type
    // 12 is 55 + 12 + 11 = 78. A mark of -1 means the acknowledgement is refused.
    const struct { int kind, number, type; int mark; } cases[] = {
        {0, 1, 0, 0}, {0, 45, 0, 44},
        {1, 1, 0, 45}, {1, 10, 0, 54},
        {2, 1, 1, 55}, {2, 2, 12, 78},
        {3, 1, 0, 79}, {3, 13, 0, 91},
        {0, 0, 0, -1}, {0, 46, 0, -1}, {1, 11, 0, -1}, {2, 3, 1, -1}, {2, 1, 0, -1}, {2, 1, 13, -1},
        {3, 14, 0, -1}, {4, 1, 1, -1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.kind * 1000 + tc.number * 10 + tc.type);
        // Frames only set marks, so the one from the row before has to be cleared first.
        std::memset(model->m_uploadAck, 0, sizeof model->m_uploadAck);
        model->OnUploadAckFrame(MakeConsoleFrame(Cmd::UploadAck, {0, tc.kind, tc.number, tc.type}));
        // Walks through all marks, so a stray second mark fails too; with -1 none may be set.
        for (int m = 0; m < kUploadMarkCount; ++m)
            EXPECT_EQ(model->m_uploadAck[m], m == tc.mark ? 1 : 0) << "mark " << m;
    }
}

// --- aux blocks

TEST_F(ParserTest, AuxBlockVariants)
{
    // first and count give the channels a command fills. AuxSendsReturns covers 37 to 44 and does
    // not take the post byte: 1 is sent, but 0 must remain.
    const struct { Cmd cmd; bool post; int first, count; } cases[] = {
        {Cmd::AuxSends1To8, true, 0, 8}, {Cmd::AuxSends9To16, true, 8, 8}, {Cmd::AuxSends17To24, true, 16, 8},
        {Cmd::AuxSends1To12, true, 0, 12}, {Cmd::AuxSends13To24, true, 12, 12}, {Cmd::AuxSendsReturns, false, 37, 8},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(::testing::PrintToString(tc.cmd));
        std::memset(g_mixer.aux, 0, sizeof g_mixer.aux);
        QByteArray levels;
        // Levels start at 1, so a 0 in the row means the channel was not written.
        for (int k = 0; k < tc.count; ++k)
            levels.append(char(k + 1));
        window.clear();
        model->OnAuxBlockFrame(MakeConsoleFrame(tc.cmd, Bytes({3, 1}) + levels));
        const AuxRow& row = g_mixer.aux[2];
        EXPECT_EQ(row.post, tc.post ? 1 : 0);
        for (int c = 0; c < kChannelCount; ++c) {
            // For AuxSends13To24 this expects level 1 at channel 12 and 12 at channel 23, with
            // zeros on both sides.
            const bool inBlock = c >= tc.first && c < tc.first + tc.count;
            EXPECT_EQ(row.level[c], inBlock ? c - tc.first + 1 : 0) << "channel " << c;
        }
        EXPECT_EQ(window.calls, (QStringList{"ShowAuxPostButton(2)", "ShowAuxFader(2)", "ShowAuxSendControls(2)"}));
    }
}

// --- 0xB6 version

TEST_F(ParserTest, VersionAcceptedFrom29)
{
    // The two hex digits of the byte are the text: 0x4A becomes 4.A. 0x29 is the lowest version
    // accepted, so the limit itself is covered.
    const struct { uint8_t version; const char* text; } cases[] = {{0x29, "2.9"}, {0x30, "3.0"}, {0x4A, "4.A"}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        window.clear();
        model->OnVersionFrame(MakeConsoleFrame(Cmd::Version, {tc.version}));
        EXPECT_EQ(g_system.firmwareVersion, tc.version);
        EXPECT_EQ(window.calls, (QStringList{QString("ShowVersionText(%1)").arg(tc.text), "AdaptRangesToDevice()"}));
        EXPECT_EQ(window.events.last(), QString("software ver is :%1").arg(tc.text));
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(ParserTest, VersionBelow29EndsTheProgram)
{
    for (int version : {0x28, 0x00}) {
        messages.clear();
        exits.clear();
        window.clear();
        // 0x28 is just below the limit. The message comes with one exit of code 0; the fixture
        // records both, which lets the test run on.
        model->OnVersionFrame(MakeConsoleFrame(Cmd::Version, {version}));
        EXPECT_EQ(messages, QStringList{"El software de su dispositivo es demasiado baja para trabajar! Usted debe actualizarlo"});
        EXPECT_EQ(exits, QList<int>{0});
        EXPECT_TRUE(window.calls.isEmpty());   // the seam returned here; the window is left alone
    }
}

// --- what every parser refuses

TEST_F(ParserTest, NumbersOutsideTheirTablesDropTheWholeFrame)
{
    // Most rows sit right at the edge of a table, such as channels 0 and 46 or effect types 0 and
    // 13, and the rest of the frame is valid. Only the bad number can be the reason for the
    // refusal, and it must be checked before the first field is stored.
    const struct { ParserFn parse; QByteArray frame; const char* what; } cases[] = {
        {&LXover::OnChannelStripFrame, Strip(0, {1, 1, 30, 1, 5, 1, 1, 3, 45, 0}), "strip channel 0"},
        {&LXover::OnChannelStripFrame, Strip(46, {1, 1, 30, 1, 5, 1, 1, 3, 45, 0}), "strip channel 46"},
        {&LXover::OnRoutingFrame, MakeConsoleFrame(Cmd::Routing, {46, 1, 1, 1, 1, 1}), "routing channel 46"},
        {&LXover::OnGateFrame, MakeConsoleFrame(Cmd::Gate, {0, 1, 1, 1, 1, 1, 1}), "gate channel 0"},
        {&LXover::OnCompressorFrame, MakeConsoleFrame(Cmd::Compressor, {0, 1, 1, 1, 1, 1, 1}), "compressor channel 0"},
        {&LXover::OnEnhancerFrame, MakeConsoleFrame(Cmd::Enhancer, {46, 1, 1, 1}), "enhancer channel 46"},
        {&LXover::OnEqBandFrame, MakeConsoleFrame(Cmd::EqBand, {46, 2, 1, 1, 1, 1, 1}), "EQ channel 46"},
        {&LXover::OnEqBandFrame, MakeConsoleFrame(Cmd::EqBand, {1, 1, 1, 1, 1, 1, 1}), "EQ band byte 1"},
        {&LXover::OnEqBandFrame, MakeConsoleFrame(Cmd::EqBand, {1, 6, 1, 1, 1, 1, 1}), "EQ band byte 6"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({0, 0, 1}) + QByteArray(12, 1)), "processor 0"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({3, 0, 1}) + QByteArray(12, 1)), "processor 3"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({1, 0, 0}) + QByteArray(12, 1)), "effect type 0"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({1, 0, 13}) + QByteArray(12, 1)), "effect type 13"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({1, 13}) + QByteArray(12, 1), kFrameKindSingle), "single type 13"},
        {&LXover::OnGeqFrame, MakeConsoleFrame(Cmd::GeqBand, Bytes({0}) + QByteArray(32, 1)), "GEQ row 0"},
        {&LXover::OnGeqFrame, MakeConsoleFrame(Cmd::GeqBand, Bytes({14}) + QByteArray(32, 1)), "GEQ row 14"},
        {&LXover::OnGeqFrame, MakeConsoleFrame(Cmd::GeqBand, {1, 31, 1, 1}, kFrameKindSingle), "GEQ band 31"},
        {&LXover::OnPhantomFrame, MakeConsoleFrame(Cmd::Phantom, {0, 1}), "phantom channel 0"},
        {&LXover::OnPhantomFrame, MakeConsoleFrame(Cmd::Phantom, {25, 1}), "phantom channel 25"},
        {&LXover::OnAuxBlockFrame, MakeConsoleFrame(Cmd::AuxSends1To8, Bytes({0, 1}) + QByteArray(8, 1)), "aux row 0"},
        {&LXover::OnAuxBlockFrame, MakeConsoleFrame(Cmd::AuxSends1To12, Bytes({11, 1}) + QByteArray(12, 1)), "aux row 11"},
        {&LXover::OnAuxBlockFrame, MakeConsoleFrame(Cmd(0x8E), Bytes({1, 1}) + QByteArray(12, 1)), "not an aux command"},
        {&LXover::OnMemoryNamesFrame, MakeConsoleFrame(Cmd(0x77), QByteArray(300, 'a')), "not a names command"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Taken anew for each row, so that one parser storing something does not fail the rows
        // after it.
        const ReceivedState before = ReceivedState::Take(*model);
        window.clear();
        (model.get()->*tc.parse)(tc.frame);
        EXPECT_TRUE(before.SameAs(*model));
        EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(' ').toStdString();
    }
}

TEST_F(ParserTest, FramesCutAnywhereReachNoDisplay)
{
    // Each valid frame with the display call that ends its parse; every shorter cut
    // of it must stop before that call (and read nothing past its end).
    const struct { ParserFn parse; QByteArray frame; const char* call; } cases[] = {
        {&LXover::OnChannelStripFrame, Strip(3, {0, 1, 30, 1, 5, 1, 1, 3, 45, 0}), "ShowInputButtons(2)"},
        {&LXover::OnRoutingFrame, MakeConsoleFrame(Cmd::Routing, {1, 1, 1, 1, 1, 1}), "ShowRoutingButtons(0)"},
        {&LXover::OnGateFrame, MakeConsoleFrame(Cmd::Gate, {1, 1, 1, 1, 1, 1, 1}, kFrameKindSingle), "ShowGateControls(0)"},
        {&LXover::OnCompressorFrame, MakeConsoleFrame(Cmd::Compressor, {1, 1, 1, 1, 1, 1, 1}), "ShowCompressorControls(0)"},
        {&LXover::OnEnhancerFrame, MakeConsoleFrame(Cmd::Enhancer, {1, 1, 1, 1}), "ShowEnhancerControls(0)"},
        {&LXover::OnEqBandFrame, MakeConsoleFrame(Cmd::EqBand, {1, 2, 1, 1, 1, 1, 1}), "ShowEqPowerButtons(0)"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({1, 0, 1}) + QByteArray(12, 1)), "SetEffectTypeGroup(0,0)"},
        {&LXover::OnEffectFrame, MakeConsoleFrame(Cmd::Effect, Bytes({1, 1}) + QByteArray(12, 1), kFrameKindSingle), "SetEffectTypeGroup(0,0)"},
        {&LXover::OnGeqFrame, MakeConsoleFrame(Cmd::GeqBand, Bytes({1}) + QByteArray(32, 1)), "SetGeqSliderPosition(0,0,1)"},
        {&LXover::OnGeqFrame, MakeConsoleFrame(Cmd::GeqBand, {2, 4, 1, 1}, kFrameKindSingle), "ShowGeqAssignText(1)"},
        {&LXover::OnSystemFrame, MakeConsoleFrame(Cmd::System, {1, 1, 1, 1, 1, 1, 1, 1}), "ShowSystemPage()"},
        {&LXover::OnPhantomFrame, MakeConsoleFrame(Cmd::Phantom, {1, 1}), "ShowInputPage(0)"},
        {&LXover::OnDeviceSelectFrame, MakeConsoleFrame(Cmd::Select, {3, 1, 1}), "ShowEffectType(0,0)"},
        {&LXover::OnMemoryNamesFrame, MakeConsoleFrame(Cmd::ChannelPresetNames, QByteArray()).left(7 + 48 * 20), "FillMemoryList(0)"},
        {&LXover::OnMeterFrame, MakeConsoleFrame(Cmd::Meters, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), "ShowMeterBlock(1)"},
        {&LXover::OnAuxBlockFrame, MakeConsoleFrame(Cmd::AuxSends13To24, Bytes({1, 1}) + QByteArray(12, 1)), "ShowAuxPostButton(0)"},
        {&LXover::OnAuxBlockFrame, MakeConsoleFrame(Cmd::AuxSendsReturns, Bytes({1, 1}) + QByteArray(8, 1)), "ShowAuxPostButton(0)"},
        {&LXover::OnVersionFrame, MakeConsoleFrame(Cmd::Version, {0x30}), "AdaptRangesToDevice()"},
    };
    // The EQ row needs its channel selected, or its display call would be missing even for the
    // whole frame.
    model->SelectChannel(0);
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.call);
        window.clear();
        (model.get()->*tc.parse)(tc.frame);
        // Without this check a misspelt call, or a frame refused for another reason, would let
        // every cut below pass.
        ASSERT_TRUE(window.called(tc.call)) << "the whole frame must pass";
        // Tries each length from 0 to one byte less than the whole. Each cut is a copy of its own,
        // so the missing bytes do not lie behind it in memory. Only the display is checked, since
        // a short frame may still store the fields it holds, as the short strip does.
        for (int size = 0; size < tc.frame.size(); ++size) {
            window.clear();
            (model.get()->*tc.parse)(QByteArray(tc.frame.constData(), size));
            EXPECT_FALSE(window.called(tc.call)) << "cut at " << size;
        }
    }
}

}
