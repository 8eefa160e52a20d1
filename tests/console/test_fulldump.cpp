// The full-state frame: where each block lies, what the parse leaves alone and
// what it refreshes.
#include "FrameFixture.h"
#include "console/WireBlocks.h"

#include <functional>
#include <random>

namespace {

class FullDumpTest : public FrameFixture {
protected:
    // Every byte of every block different and every effect type valid.
    static void FillPattern(uint32_t seed)
    {
        std::mt19937 rng(seed);
        auto* bytes = reinterpret_cast<uint8_t*>(&g_mixer);
        for (size_t k = 0; k < sizeof g_mixer; ++k)
            bytes[k] = uint8_t(rng());
        for (ChannelRecord& r : g_mixer.ch)
            r.delayTime %= 25600;   // what two bytes of high x 100 + low can carry
        for (EffectProcessor& fx : g_mixer.fx)
            fx.type %= kEffectTypeCount;
        for (GeqRow& row : g_mixer.geq)
            for (uint8_t& band : row.band)
                band %= 49;   // a band runs 0-48 on the fine scale
        const uint8_t version = g_system.firmwareVersion;
        g_system.mainSolo = uint8_t(rng());
        g_system.reservedSwitch = uint8_t(rng());
        g_system.talkback = uint8_t(rng());
        g_system.pfl = uint8_t(rng());
        g_system.sampleRate = uint8_t(rng());
        g_system.lcd = uint8_t(rng());
        g_system.aesSource = uint8_t(rng());
        g_system.faderEnable = uint8_t(rng());
        g_system.firmwareVersion = version;
    }
};

TEST_F(FullDumpTest, EveryBlockLandsWhereTheWritersPutIt)
{
    FillPattern(11);
    const QByteArray sent = MakeFullState();
    ChannelRecord kept[kChannelCount];
    std::memcpy(kept, g_mixer.ch, sizeof kept);

    std::memset(&g_mixer, 0, sizeof g_mixer);
    // The version is not in the frame; the band values are read on the scale it selects.
    const uint8_t version = g_system.firmwareVersion;
    g_system = SystemSettings{};
    g_system.firmwareVersion = version;
    model->OnFullDumpFrame(sent);

    // Written back out, the model gives the same frame: no block read from a wrong place.
    EXPECT_EQ(MakeFullState(), sent);
    // The enhancer bytes and the link-changed mark are not in the frame.
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(g_mixer.ch[c].enhContour, 0);
        EXPECT_EQ(g_mixer.ch[c].enhPower, 0);
        EXPECT_EQ(g_mixer.ch[c].linkChanged, 0);
        EXPECT_EQ(g_mixer.ch[c].delayTime, kept[c].delayTime);
    }
}

TEST_F(FullDumpTest, FieldsAtTheirFrameOffsets)
{
    // Offsets counted from the frame's first byte, written out here on purpose.
    const struct { int offset; uint8_t value; std::function<int()> field; const char* what; } cases[] = {
        {7 + 0 * 46 + 1, 40, [] { return g_mixer.ch[0].fader; }, "fader of channel 1"},
        {7 + 44 * 46 + 45, 77, [] { return g_mixer.ch[44].consoleByte; }, "console byte of FX2"},
        {7 + 9 * 46 + 15, 30, [] { return g_mixer.ch[9].bandGain[0]; }, "band 1 gain"},
        {7 + 9 * 46 + 24, 5, [] { return g_mixer.ch[9].bandType[3]; }, "band 4 type"},
        {2077, 1, [] { return g_mixer.aux[0].post; }, "post flag of Aux1"},
        {2078, 19, [] { return g_mixer.aux[0].level[0]; }, "Aux1 send of channel 1"},
        {2077 + 9 * 46 + 45, 23, [] { return g_mixer.aux[9].level[44]; }, "last send of the second effect send"},
        {2537, 6, [] { return g_mixer.fx[0].type; }, "type of processor 1"},
        {2537 + 145 + 1 + 12 * 11 + 11, 99, [] { return g_mixer.fx[1].param[11][11]; }, "last parameter"},
        {2827 + 12 * 32 + 30, 48, [] { return g_mixer.geq[12].band[30]; }, "band 31 of the last GEQ"},
        {2827 + 2 * 32 + 31, 3, [] { return g_mixer.geq[2].assign; }, "assign of GEQ row 2"},
        {3243 + 1, 1, [] { return g_system.reservedSwitch; }, "reserved switch"},
        {3243 + 4, 1, [] { return g_system.sampleRate; }, "sample rate"},
        {3243 + 5, 12, [] { return g_system.lcd; }, "LCD is byte 5"},
        {3243 + 6, 4, [] { return g_system.aesSource; }, "AES source is byte 6"},
        {3243 + 7, 1, [] { return g_system.faderEnable; }, "fader enable"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        QByteArray f = MakeFullState();
        f[tc.offset] = char(tc.value);
        model->OnFullDumpFrame(f);
        EXPECT_EQ(tc.field(), tc.value);
    }
}

// A band past the scale the console's version selects is kept at the scale's top; the
// assign byte beside the bands is not a band and is kept as it comes.
TEST_F(FullDumpTest, GraphicEqBandsStayOnTheScale)
{
    struct Case {
        uint8_t version, sent, stored;
    };
    for (const Case& c : {Case{0x30, 200, 48}, Case{0x30, 48, 48}, Case{0x30, 49, 48}, Case{0x2F, 30, 24},
                          Case{0x2F, 24, 24}, Case{0x2F, 7, 7}}) {
        SCOPED_TRACE(int(c.version) * 1000 + c.sent);
        g_system.firmwareVersion = c.version;
        QByteArray f = MakeFullState();
        f[2827 + 4 * 32 + 9] = char(c.sent);
        f[2827 + 4 * 32 + 31] = char(200);
        model->OnFullDumpFrame(f);
        EXPECT_EQ(g_mixer.geq[4].band[9], c.stored);
        EXPECT_EQ(g_mixer.geq[4].assign, 200);
        model->SetGeqBand(6, GeqBand{2}, c.sent);
        EXPECT_EQ(g_mixer.geq[6].band[2], c.stored);
    }
}

TEST_F(FullDumpTest, DelayTimeIsHighTimesHundredPlusLow)
{
    QByteArray f = MakeFullState();
    f[7 + 5 * 46 + 3] = 7;
    f[7 + 5 * 46 + 4] = 12;
    model->OnFullDumpFrame(f);
    EXPECT_EQ(g_mixer.ch[5].delayTime, 712u);
}

TEST_F(FullDumpTest, TailBytesChangeNothing)
{
    FillPattern(3);
    const QByteArray plain = MakeFullState(0x00);
    const QByteArray noisy = MakeFullState(0xFF);
    model->OnFullDumpFrame(noisy);
    EXPECT_EQ(MakeFullState(0x00), plain);
}

TEST_F(FullDumpTest, RefreshesWindowAndLogsSampleRate)
{
    g_system.sampleRate = 1;
    const QByteArray f = MakeFullState();
    g_system.sampleRate = 0;
    model->OnFullDumpFrame(f);
    EXPECT_EQ(window.calls,
              (QStringList{"RefreshAfterLoad()", "ShowHomePage()", "TurnChannel(0)", "SendChannelSelect(0)"}));
    EXPECT_EQ(window.events, QStringList{"smprate is :1"});
    // One breath of 1 ms before each graphic-EQ row.
    EXPECT_EQ(sleeps, QList<int>(13, 1));
}

TEST_F(FullDumpTest, LeavesNamesVersionAndSelectionAlone)
{
    FillPattern(5);
    const QByteArray f = MakeFullState();
    model->SetChannelName("Kick", 0);
    model->SetMemoryName(PresetScene, 2, "Show");
    model->SelectChannel(7);
    g_system.firmwareVersion = 0x2C;
    g_system.deviceAddress = 1;
    model->OnFullDumpFrame(f);
    EXPECT_EQ(model->GetChannelName(0), "Kick    ");
    EXPECT_TRUE(model->GetMemoryName(PresetScene, 2).startsWith("Show"));
    EXPECT_EQ(model->GetSelectedChannel(), 7);
    EXPECT_EQ(g_system.firmwareVersion, 0x2C);
    EXPECT_EQ(g_system.deviceAddress, 1);
}

TEST_F(FullDumpTest, EffectTypePastTheTablesKeepsTheLastGoodType)
{
    g_mixer.fx[0].type = 4;
    g_mixer.fx[1].type = 2;
    const QByteArray base = MakeFullState();
    for (int bad : {12, 0x7F, 0xFF}) {
        SCOPED_TRACE(bad);
        g_mixer.fx[0].type = 4;
        g_mixer.fx[1].type = 2;
        QByteArray f = base;
        f[2537] = char(bad);
        f[2537 + 145] = char(bad);
        f[2537 + 1 + 12 * 3 + 5] = 61;   // parameter 5 of type 3: still taken
        model->OnFullDumpFrame(f);
        EXPECT_EQ(g_mixer.fx[0].type, 4);
        EXPECT_EQ(g_mixer.fx[1].type, 2);
        EXPECT_EQ(g_mixer.fx[0].param[3][5], 61);
    }
    // A valid type is taken as sent.
    QByteArray f = base;
    f[2537] = 11;
    model->OnFullDumpFrame(f);
    EXPECT_EQ(g_mixer.fx[0].type, 11);
}

TEST_F(FullDumpTest, FrameTooShortForTheSystemBlockIsDropped)
{
    g_mixer.ch[3].fader = 9;
    const QByteArray whole = MakeFullState();
    g_mixer.ch[3].fader = 30;
    const ReceivedState before = ReceivedState::Take(*model);
    for (int size : {0, 7, 2077, 3250})
        model->OnFullDumpFrame(whole.left(size));
    EXPECT_TRUE(before.SameAs(*model));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(sleeps.isEmpty());
    // The ten unread bytes may be missing.
    model->OnFullDumpFrame(whole.left(3251));
    EXPECT_EQ(g_mixer.ch[3].fader, 9);
}

}
