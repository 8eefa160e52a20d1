// The console model: construction, defaults, the setters the window calls with
// indexes, names in the console's byte fields and the graphic-EQ assign spin.
#include "ModelFixture.h"

#include "console/NameTables.h"

#include <functional>
#include <vector>

namespace {

// A byte copy of the whole console state, so a test can say "exactly this changed".
struct StateCopy {
    // The copy covers the two globals only. Names, selection and marks live in the LXover object,
    // so a test that cares about them has to compare that object as well.
    MixerModel mixer;
    SystemSettings system;
    static StateCopy Take()
    {
        StateCopy s;
        // Copying raw bytes brings the padding along, which the memcmp in SameAsNow also looks at;
        // a copy made field by field could leave padding that differs and report a change that
        // never happened.
        std::memcpy(&s.mixer, &g_mixer, sizeof g_mixer);
        std::memcpy(&s.system, &g_system, sizeof g_system);
        return s;
    }
    bool SameAsNow() const
    {
        return std::memcmp(&mixer, &g_mixer, sizeof g_mixer) == 0
            && std::memcmp(&system, &g_system, sizeof g_system) == 0;
    }
};

// The name fields fill their whole width and need not end in a zero, so the width is passed
// instead of being searched for. Zero bytes inside the field are kept too.
QByteArray Bytes(const char* field, int width) { return QByteArray(field, width); }

} // namespace

// --- construction

TEST(ModelConstruction, BuildsDefaultsCurvesAndEffects)
{
    // Leftovers from an earlier session must be cleared where construction zeroes,
    // and kept where it does not.
    std::memset(&g_mixer, 0x55, sizeof g_mixer);
    // 0x55 differs from each default checked below, so a field that construction skips still reads
    // 0x55 and one that it writes does not.
    std::memset(&g_system, 0x55, sizeof g_system);
    // The window is declared outside the inner block so that it outlives the model, whose
    // destructor still calls it.
    RecordingWindow window;
    {
        LXover model(&window);

        // The list compares order as well as content: the helper comes first, then the search for
        // the plots, and the curves are created only after that search.
        EXPECT_EQ(window.calls, QStringList({"CreateDisplayHelper()", "FindEqPlots()",
                                             "CreateChannelCurves()", "CreateScratchCurve()"}));
        EXPECT_TRUE(model.m_hasCurves);
        EXPECT_EQ(model.m_online, 1);
        // 0x30 is expected although the system bytes held 0x55 before. It is also the firmware
        // value from which LoadDefaults uses 24 as the gain centre, which the bandGain check below
        // relies on.
        EXPECT_EQ(model.GetDeviceVersion(), 0x30);

        for (int p = 0; p < kEffectCount; ++p) {
            // Type 11 is the last of the twelve, because ResetEffects leaves each processor on the
            // last type it filled.
            EXPECT_EQ(model.GetEffectType(p), 11);
            for (int t = 0; t < kEffectTypeCount; ++t)
                for (int q = 0; q < kEffectParamCount; ++q)
                    ASSERT_EQ(g_mixer.fx[p].param[t][q], 32) << p << "/" << t << "/" << q;
        }
        for (int ch = 0; ch < kChannelCount; ++ch) {
            for (int b = 0; b < kEqBandCount; ++b)
                ASSERT_EQ(g_mixer.ch[ch].bandGain[b], 24);
            // LoadDefaults leaves solo onwards to the console's state.
            ASSERT_EQ(g_mixer.ch[ch].solo, 0x55);
            ASSERT_EQ(g_mixer.ch[ch].link, 0x55);
            // The table names can be shorter than the field, so they are padded to eight
            // characters before comparing: TapeIN is stored with two spaces after it.
            ASSERT_EQ(model.GetChannelName(ch), ChannelNameTable.At(ch).leftJustified(8, ' '));
        }
        for (const AuxRow& row : g_mixer.aux) {
            for (uint8_t level : row.level)
                ASSERT_EQ(level, 0);
            ASSERT_EQ(row.post, 0);
        }

        EXPECT_EQ(g_system.deviceAddress, 1);
        // Only these switches and options are zeroed. The two checks after the loop show that
        // faderEnable and inputOptions keep what the console had, so construction must not clear
        // g_system as a whole.
        for (uint8_t b : {g_system.mainSolo, g_system.reservedSwitch, g_system.talkback, g_system.pfl,
                          g_system.sampleRate, g_system.aesSource, g_system.lcd})
            EXPECT_EQ(b, 0);
        EXPECT_EQ(g_system.faderEnable, 0x55);
        EXPECT_EQ(g_system.inputOptions[6], 0x55);

        EXPECT_EQ(model.GetSelectedChannel(), -1);
        // An unused memory name is twenty zero characters, not spaces and not an empty string. An
        // empty string is what GetMemoryName gives for a slot outside the table, so callers can
        // tell the two apart by length.
        EXPECT_EQ(model.GetMemoryName(PresetScene, 0), QString(20, QChar(0)));
        // The construction calls are dropped here, just before the block ends and destroys the
        // model, so the list checked afterwards holds only what the destructor did.
        window.clear();
    }
    EXPECT_EQ(window.calls, QStringList({"FreeDisplayHelper()"}));
}

TEST(ModelConstruction, MissingPlotsEndConstructionBeforeCurvesAndEffects)
{
    // The globals start at zero so that steps which did not run can be seen: an effect type still
    // at 0 instead of 11, and a parameter still at 0 instead of 32.
    std::memset(&g_mixer, 0, sizeof g_mixer);
    std::memset(&g_system, 0, sizeof g_system);
    RecordingWindow window;
    // With this off, FindEqPlots is still called but finds nothing. Construction then stops early,
    // leaving a usable object with m_hasCurves false instead of failing.
    window.plotsExist = false;
    LXover model(&window);

    EXPECT_EQ(window.calls, QStringList({"CreateDisplayHelper()", "FindEqPlots()"}));
    EXPECT_FALSE(model.m_hasCurves);
    // The steps before the plots ran; ResetEffects (after them) did not.
    EXPECT_EQ(g_mixer.ch[0].fader, 21);
    EXPECT_EQ(g_system.deviceAddress, 1);
    EXPECT_EQ(model.GetEffectType(0), 0);
    // This is the last parameter of the last type on the second processor. Still being 0 shows
    // that the fill did not run.
    EXPECT_EQ(g_mixer.fx[1].param[11][11], 0);
}

TEST(ModelConstruction, ToleratesNoWindow)
{
    std::memset(&g_mixer, 0, sizeof g_mixer);
    std::memset(&g_system, 0, sizeof g_system);
    {
        LXover model(nullptr);
        EXPECT_FALSE(model.m_hasCurves);
        // 72 on the last channel shows that LoadDefaults ran through the whole table without a
        // window.
        EXPECT_EQ(g_mixer.ch[44].lowPass, 72);
        // LoadDefaults leaves gateBypass at 1, so the 0 checked below can only come from this
        // call. It also takes the path that logs to the window, which must cope with having none,
        // as must SetAuxSendLevel.
        model.SetGateEnabled(true, 3);        // logs nowhere
        model.SetAuxSendLevel(0, 3, 10);
        EXPECT_EQ(g_mixer.ch[3].gateBypass, 0);
        EXPECT_EQ(g_mixer.aux[0].level[3], 10);
    }
}

// --- defaults and effects

using ModelDefaults = ModelFixture;

TEST_F(ModelDefaults, LoadDefaultsWritesEveryRecordAndGeqRow)
{
    // 0x77 is not a default of any field checked here, so a record or row that LoadDefaults misses
    // fails at its own index.
    std::memset(&g_mixer.ch, 0x77, sizeof g_mixer.ch);
    std::memset(&g_mixer.geq, 0x77, sizeof g_mixer.geq);
    model->LoadDefaults();

    for (int ch = 0; ch < kChannelCount; ++ch) {
        const ChannelRecord& r = g_mixer.ch[ch];
        SCOPED_TRACE(ch);
        EXPECT_EQ(r.delayTime, 0u);
        EXPECT_EQ(r.polarity, 0);
        EXPECT_EQ(r.fader, 21);
        EXPECT_EQ(r.mute, 0);
        EXPECT_EQ(r.pan, 12);
        for (uint8_t bypass : {r.delayBypass, r.gateBypass, r.compBypass, r.eqBypass})
            EXPECT_EQ(bypass, 1);
        // The bytes are added as int and cannot be negative, so the sum is 0 only when each of
        // them is 0.
        EXPECT_EQ(r.gateThreshold + r.gateAttack + r.gateRelease + r.highPass, 0);
        EXPECT_EQ(r.compThreshold + r.compAttack + r.compRelease + r.compGain, 0);
        EXPECT_EQ(r.compRatio, 18);
        EXPECT_EQ(r.lowPass, 72);
        // The four bands start at frequency indexes 6, 24, 42 and 60, evenly spaced 18 apart.
        EXPECT_EQ(Bytes(reinterpret_cast<const char*>(r.bandFreq), 4), QByteArray("\x06\x18\x2a\x3c"));
        for (int b = 0; b < kEqBandCount; ++b) {
            EXPECT_EQ(r.bandType[b], 1);
            EXPECT_EQ(r.bandQ[b], 11);
            EXPECT_EQ(r.bandGain[b], 24);
        }
        EXPECT_EQ(r.solo, 0x77);    // not a default
    }
    for (int row = 0; row < kGeqRowCount; ++row) {
        for (uint8_t band : g_mixer.geq[row].band)
            ASSERT_EQ(band, 24);
        // Rows 1 and 2 default to 5 and the others to 9. These are the top values of the two
        // assign spins, where they stand for no assignment, so no row starts out holding a value
        // that another one wants.
        EXPECT_EQ(g_mixer.geq[row].assign, (row == 1 || row == 2) ? 5 : 9) << row;
    }
}

TEST_F(ModelDefaults, OlderFirmwareTakesTheCoarseGainCentre)
{
    // 0x2F is the last version that gets the centre 12, and 0x30 the first that gets 24. Loading
    // twice on one model shows that the version is read at each call and not remembered from
    // construction.
    g_system.firmwareVersion = 0x2F;
    model->LoadDefaults();
    EXPECT_EQ(g_mixer.ch[0].bandGain[0], 12);
    EXPECT_EQ(g_mixer.ch[44].bandGain[3], 12);
    g_system.firmwareVersion = 0x30;
    model->LoadDefaults();
    EXPECT_EQ(g_mixer.ch[44].bandGain[3], 24);
}

TEST_F(ModelDefaults, ResetEffectsFillsEveryTypeAndEndsOnTheLast)
{
    // The arguments are processor, type, value and parameter index. Setting a parameter also
    // switches the processor to that type, which is why GetEffectType(0) gives 3 before the reset
    // although SetEffectType was never called.
    model->SetEffectParam(0, 3, 99, 5);
    model->SetEffectParam(1, 0, 7, 0);
    EXPECT_EQ(model->GetEffectType(0), 3);
    model->ResetEffects();
    for (int p = 0; p < kEffectCount; ++p) {
        EXPECT_EQ(model->GetEffectType(p), 11);
        for (int t = 0; t < kEffectTypeCount; ++t)
            for (int q = 0; q < kEffectParamCount; ++q)
                ASSERT_EQ(g_mixer.fx[p].param[t][q], 32);
    }
}

TEST_F(ModelDefaults, SampleRateInKilohertz)
{
    // Only 0 means 96 kHz; each other byte tried here gives 48, including 255, so a rate byte
    // outside the expected values still gives a usable number.
    for (auto [byte, khz] : std::vector<std::pair<uint8_t, int>>{{0, 96}, {1, 48}, {2, 48}, {255, 48}}) {
        model->SetSampleRate(byte);
        EXPECT_EQ(model->GetSampleRateKHz(), khz) << int(byte);
    }
}

// --- setters: each writes exactly its own field

struct SetterCase {
    const char* name;
    // call runs on the live model, while expect makes the same change by hand on a copy of the
    // state. Comparing the two finds a missing write as well as an extra one.
    std::function<void(LXover&)> call;
    std::function<void(MixerModel&, SystemSettings&)> expect;   // empty: nothing changes
};

using ModelSetters = ModelFixture;

TEST_F(ModelSetters, EachKindWritesOnlyItsField)
{
    const int c = 7;
    // Each value has to differ from what the field holds after construction, or a setter that did
    // nothing would pass: the compressor ratio uses 24 because its default is 18. Delay, gate,
    // compressor and EQ are stored as bypass flags, so switching them on expects 0. An effect
    // parameter changes two fields, the type and the value. Casts such as ChannelSwitch(7) are
    // kinds outside the enum and must be ignored.
    const std::vector<SetterCase> cases = {
        {"switch link", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::Link); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].link = 1; }},
        {"switch polarity", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::Polarity); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].polarity = 1; }},
        {"switch mute", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::Mute); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].mute = 1; }},
        {"switch solo", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::Solo); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].solo = 1; }},
        {"switch digital", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::DigitalInput); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].digitalInput = 1; }},
        {"switch delay on", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::Delay); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].delayBypass = 0; }},
        {"switch phantom", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch::Phantom); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].phantom = 1; }},
        {"switch kind 7", [&](LXover& m) { m.SetChannelSwitch(c, true, ChannelSwitch(7)); }, {}},
        {"level fader", [&](LXover& m) { m.SetChannelLevel(c, 40, ChannelLevel::Fader); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].fader = 40; }},
        {"level pan", [&](LXover& m) { m.SetChannelLevel(c, 3, ChannelLevel::Pan); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].pan = 3; }},
        {"level delay", [&](LXover& m) { m.SetChannelLevel(c, 70000, ChannelLevel::DelayTime); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].delayTime = 70000; }},
        {"level kind 3", [&](LXover& m) { m.SetChannelLevel(c, 5, ChannelLevel(3)); }, {}},
        {"link flag", [&](LXover& m) { m.SetLinkFlag(c, 2); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].link = 2; }},
        {"route main", [&](LXover& m) { m.SetRouting(c, Bus::Main, true); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].main = 1; }},
        {"route sub1", [&](LXover& m) { m.SetRouting(c, Bus::Sub1, true); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].sub[0] = 1; }},
        {"route sub4", [&](LXover& m) { m.SetRouting(c, Bus::Sub4, true); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].sub[3] = 1; }},
        {"route kind 5", [&](LXover& m) { m.SetRouting(c, Bus(5), true); }, {}},
        {"gate threshold", [&](LXover& m) { m.SetGateParam(c, 9, GateParam::Threshold); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].gateThreshold = 9; }},
        {"gate attack", [&](LXover& m) { m.SetGateParam(c, 9, GateParam::Attack); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].gateAttack = 9; }},
        {"gate release", [&](LXover& m) { m.SetGateParam(c, 9, GateParam::Release); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].gateRelease = 9; }},
        {"gate low-pass", [&](LXover& m) { m.SetGateParam(c, 9, GateParam::LowPass); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].lowPass = 9; }},
        {"gate high-pass", [&](LXover& m) { m.SetGateParam(c, 9, GateParam::HighPass); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].highPass = 9; }},
        {"high-pass", [&](LXover& m) { m.SetHighPassFreq(8, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].highPass = 8; }},
        {"low-pass", [&](LXover& m) { m.SetLowPassFreq(8, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].lowPass = 8; }},
        {"gate on", [&](LXover& m) { m.SetGateEnabled(true, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].gateBypass = 0; }},
        {"comp threshold", [&](LXover& m) { m.SetCompParam(c, 5, CompParam::Threshold); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].compThreshold = 5; }},
        {"comp attack", [&](LXover& m) { m.SetCompParam(c, 5, CompParam::Attack); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].compAttack = 5; }},
        {"comp release", [&](LXover& m) { m.SetCompParam(c, 5, CompParam::Release); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].compRelease = 5; }},
        {"comp ratio", [&](LXover& m) { m.SetCompParam(c, 24, CompParam::Ratio); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].compRatio = 24; }},
        {"comp gain", [&](LXover& m) { m.SetCompParam(c, 5, CompParam::Gain); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].compGain = 5; }},
        {"comp on", [&](LXover& m) { m.SetCompEnabled(true, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].compBypass = 0; }},
        {"eq on", [&](LXover& m) { m.SetEqEnabled(true, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].eqBypass = 0; }},
        {"band type", [&](LXover& m) { m.SetEqBandType(4, EqBand{2}, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].bandType[2] = 4; }},
        {"band freq", [&](LXover& m) { m.SetEqBandFreq(50, EqBand{2}, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].bandFreq[2] = 50; }},
        {"band q", [&](LXover& m) { m.SetEqBandQ(3, EqBand{2}, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].bandQ[2] = 3; }},
        {"band gain", [&](LXover& m) { m.SetEqBandGain(30, EqBand{3}, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].bandGain[3] = 30; }},
        {"enh contour", [&](LXover& m) { m.SetEnhancerParam(EnhancerParam::Contour, 6, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].enhContour = 6; }},
        {"enh process", [&](LXover& m) { m.SetEnhancerParam(EnhancerParam::Process, 6, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].enhProcess = 6; }},
        {"enh power", [&](LXover& m) { m.SetEnhancerParam(EnhancerParam::Power, 1, c); }, [&](MixerModel& x, SystemSettings&) { x.ch[c].enhPower = 1; }},
        {"aux send", [&](LXover& m) { m.SetAuxSend(9, 44, 17); }, [&](MixerModel& x, SystemSettings&) { x.aux[9].level[44] = 17; }},
        {"aux post", [&](LXover& m) { m.SetAuxPost(9, true); }, [&](MixerModel& x, SystemSettings&) { x.aux[9].post = 1; }},
        {"effect type", [&](LXover& m) { m.SetEffectType(1, 4); }, [&](MixerModel& x, SystemSettings&) { x.fx[1].type = 4; }},
        {"effect param", [&](LXover& m) { m.SetEffectParam(1, 2, 9, 11); },
         [&](MixerModel& x, SystemSettings&) { x.fx[1].type = 2; x.fx[1].param[2][11] = 9; }},
        {"geq band", [&](LXover& m) { m.SetGeqBand(12, GeqBand{30}, 40); }, [&](MixerModel& x, SystemSettings&) { x.geq[12].band[30] = 40; }},
        {"geq assign", [&](LXover& m) { m.SetGeqAssign(12, 3); }, [&](MixerModel& x, SystemSettings&) { x.geq[12].assign = 3; }},
        {"main solo", [&](LXover& m) { m.SetSystemSwitch(SystemSwitch::MainSolo, true); }, [&](MixerModel&, SystemSettings& s) { s.mainSolo = 1; }},
        {"talkback", [&](LXover& m) { m.SetSystemSwitch(SystemSwitch::Talkback, true); }, [&](MixerModel&, SystemSettings& s) { s.talkback = 1; }},
        {"pfl", [&](LXover& m) { m.SetSystemSwitch(SystemSwitch::Pfl, true); }, [&](MixerModel&, SystemSettings& s) { s.pfl = 1; }},
        {"system switch 3", [&](LXover& m) { m.SetSystemSwitch(SystemSwitch(3), true); }, {}},
        {"lcd", [&](LXover& m) { m.SetSystemOption(SystemOption::Lcd, 15); }, [&](MixerModel&, SystemSettings& s) { s.lcd = 15; }},
        {"aes", [&](LXover& m) { m.SetSystemOption(SystemOption::AesSource, 6); }, [&](MixerModel&, SystemSettings& s) { s.aesSource = 6; }},
        {"system option 2", [&](LXover& m) { m.SetSystemOption(SystemOption(2), 6); }, {}},
        {"sample rate", [&](LXover& m) { m.SetSampleRate(1); }, [&](MixerModel&, SystemSettings& s) { s.sampleRate = 1; }},
    };
    for (const SetterCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        const StateCopy before = StateCopy::Take();
        StateCopy expected;
        std::memcpy(&expected, &before, sizeof before);   // padding bytes included
        // An empty std::function throws when it is called, so the cases that expect no change are
        // skipped here and expected stays equal to before.
        if (tc.expect)
            tc.expect(expected.mixer, expected.system);
        tc.call(*model);
        // The comparison covers both globals byte by byte, so a write into a neighbouring channel
        // or into the system settings fails the case too.
        EXPECT_TRUE(expected.SameAsNow());
        // Every case starts from the state after construction.
        std::memcpy(&g_mixer, &before.mixer, sizeof g_mixer);
        // Without restoring both globals, one case's write would still be there in the next, and a
        // setter writing a value already present would go unnoticed.
        std::memcpy(&g_system, &before.system, sizeof g_system);
    }
}

TEST_F(ModelSetters, SwitchesStoreOffAndBypassesStoreTheInverse)
{
    // Each switch is turned on before it is turned off. Mute starts at 0 and the bypass bytes at
    // 1, so turning them off straight away would match the defaults and prove nothing.
    model->SetChannelSwitch(3, true, ChannelSwitch::Mute);
    model->SetChannelSwitch(3, false, ChannelSwitch::Mute);
    EXPECT_EQ(g_mixer.ch[3].mute, 0);
    model->SetChannelSwitch(3, true, ChannelSwitch::Delay);
    model->SetChannelSwitch(3, false, ChannelSwitch::Delay);
    EXPECT_EQ(g_mixer.ch[3].delayBypass, 1);
    model->SetCompEnabled(true, 3);
    model->SetCompEnabled(false, 3);
    EXPECT_EQ(g_mixer.ch[3].compBypass, 1);
}

TEST_F(ModelSetters, GateAndAuxFaderLogTheirLine)
{
    // The logged value is the stored bypass byte and not the argument, so enabling the gate on
    // channel 12 logs 0 and disabling it logs 1.
    model->SetGateEnabled(true, 12);
    model->SetGateEnabled(false, 12);
    // The arguments are row, channel and level. SetAuxSendLevel and SetAuxSend both store a level,
    // but only the first one logs, and it logs just the level.
    model->SetAuxSendLevel(2, 5, 33);
    model->SetAuxSend(2, 6, 34);   // the up-down path logs nothing
    EXPECT_EQ(window.events, QStringList({"write chindex 12 value : 0", "write chindex 12 value : 1",
                                          "position is :33"}));
    EXPECT_EQ(g_mixer.aux[2].level[5], 33);
}

TEST_F(ModelSetters, IndexesOutsideTheirTableChangeNothing)
{
    // The selection and both names get values of their own first, so that a rejected call which
    // reset or cleared one of them would be seen. The window is cleared afterwards to start with
    // no events.
    model->SelectChannel(4);
    model->SetChannelName("keep", 4);
    model->SetMemoryName(PresetScene, 14, "keep");
    window.clear();

    // 77 is a value no default holds, so a stray write always shows.
    const std::vector<std::pair<const char*, std::function<void(LXover&)>>> calls = {
        {"channel 45", [](LXover& m) { m.SetChannelSwitch(45, true, ChannelSwitch::Link); }},
        {"channel -1", [](LXover& m) { m.SetChannelSwitch(-1, true, ChannelSwitch::Mute); }},
        {"level 45", [](LXover& m) { m.SetChannelLevel(45, 77, ChannelLevel::DelayTime); }},
        {"link 45", [](LXover& m) { m.SetLinkFlag(45, 77); }},
        {"routing 45", [](LXover& m) { m.SetRouting(45, Bus::Sub1, true); }},
        {"gate 45", [](LXover& m) { m.SetGateParam(45, 77, GateParam::Threshold); }},
        {"high-pass -1", [](LXover& m) { m.SetHighPassFreq(77, -1); }},
        {"low-pass 45", [](LXover& m) { m.SetLowPassFreq(77, 45); }},
        {"gate on 45", [](LXover& m) { m.SetGateEnabled(true, 45); }},
        {"comp 45", [](LXover& m) { m.SetCompParam(45, 77, CompParam::Threshold); }},
        {"comp on 45", [](LXover& m) { m.SetCompEnabled(true, 45); }},
        {"eq on -1", [](LXover& m) { m.SetEqEnabled(true, -1); }},
        {"band 4", [](LXover& m) { m.SetEqBandGain(77, EqBand{4}, 0); }},
        {"band -1", [](LXover& m) { m.SetEqBandType(77, EqBand{-1}, 0); }},
        {"band channel 45", [](LXover& m) { m.SetEqBandFreq(77, EqBand{0}, 45); }},
        {"band q channel 45", [](LXover& m) { m.SetEqBandQ(77, EqBand{3}, 45); }},
        {"enhancer 45", [](LXover& m) { m.SetEnhancerParam(EnhancerParam::Contour, 77, 45); }},
        {"aux row 10", [](LXover& m) { m.SetAuxSend(10, 0, 77); }},
        {"aux channel 45", [](LXover& m) { m.SetAuxSend(0, 45, 77); }},
        {"aux level row -1", [](LXover& m) { m.SetAuxSendLevel(-1, 0, 77); }},
        {"aux post 10", [](LXover& m) { m.SetAuxPost(10, true); }},
        {"effect type 12", [](LXover& m) { m.SetEffectType(0, 12); }},
        {"effect processor 2", [](LXover& m) { m.SetEffectType(2, 0); }},
        {"effect param type 12", [](LXover& m) { m.SetEffectParam(0, 12, 77, 0); }},
        {"effect param 12", [](LXover& m) { m.SetEffectParam(0, 0, 77, 12); }},
        {"effect param processor -1", [](LXover& m) { m.SetEffectParam(-1, 0, 77, 0); }},
        {"geq row 13", [](LXover& m) { m.SetGeqBand(13, GeqBand{0}, 77); }},
        {"geq band 31", [](LXover& m) { m.SetGeqBand(0, GeqBand{31}, 77); }},
        {"geq assign 13", [](LXover& m) { m.SetGeqAssign(13, 77); }},
        {"name 45", [](LXover& m) { m.SetChannelName("x", 45); }},
        {"reset name 45", [](LXover& m) { m.ResetChannelName(45); }},
        {"reset name -1", [](LXover& m) { m.ResetChannelName(-1); }},
        {"scene 15", [](LXover& m) { m.SetMemoryName(PresetScene, 15, "x"); }},
        {"dsp 48", [](LXover& m) { m.SetMemoryName(PresetDsp, 48, "x"); }},
        {"geq 48", [](LXover& m) { m.SetMemoryName(PresetGeq, 48, "x"); }},
        {"dfx 64", [](LXover& m) { m.SetMemoryName(PresetDfx, 64, "x"); }},
        {"slot -1", [](LXover& m) { m.SetMemoryName(PresetDsp, -1, "x"); }},
        {"kind 4", [](LXover& m) { m.SetMemoryName(PresetKind(4), 0, "x"); }},
        {"select 45", [](LXover& m) { m.SelectChannel(45); }},
        {"select -1", [](LXover& m) { m.SelectChannel(-1); }},
        {"mark 45", [](LXover& m) { m.MarkCopyTarget(45, true); }},
        {"copy to 45", [](LXover& m) { m.CopyChannelSettings(45, 0); }},
        {"copy from -1", [](LXover& m) { m.CopyChannelSettings(0, -1); }},
    };

    // The object's own state too: names, marks and selection sit next to each other.
    std::vector<char> before(sizeof(LXover));
    // The bytes are taken once, before the loop, and nothing is restored between calls. A call
    // that does write something therefore makes the later cases fail too, and the first failing
    // name is the one to look at.
    std::memcpy(before.data(), static_cast<const void*>(model.get()), sizeof(LXover));
    const StateCopy state = StateCopy::Take();
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        call(*model);
        EXPECT_TRUE(state.SameAsNow());
        // This compares the object's own bytes only; data that it reaches through a pointer is not
        // covered.
        EXPECT_EQ(std::memcmp(before.data(), static_cast<const void*>(model.get()), sizeof(LXover)), 0);
    }
    // Gate on 45 and aux level row -1 go through setters that log when the index is valid. An
    // empty list shows that the index is checked before the logging as well as before the write.
    EXPECT_TRUE(window.events.isEmpty());
    // Selecting 45 or -1 does not clear the selection: channel 4 stays selected.
    EXPECT_EQ(model->GetSelectedChannel(), 4);
}

TEST_F(ModelSetters, GettersOutsideTheirTableGiveZeroOrEmpty)
{
    // The link on 44 would show if channel 45 were limited to the last channel, and the aux byte
    // would show if it were read past the table. Both have to be nonzero because the expected
    // answer is 0.
    g_mixer.ch[44].link = 1;
    g_mixer.aux[0].level[0] = 1;   // the bytes just past channel 44's record
    EXPECT_EQ(model->GetLinkFlag(45), 0);
    EXPECT_EQ(model->GetLinkFlag(-1), 0);
    EXPECT_EQ(model->GetCompThresholdIndex(45), 0);
    EXPECT_EQ(model->GetEffectType(2), 0);
    EXPECT_EQ(model->GetEffectType(-1), 0);
    EXPECT_EQ(model->GetGeqAssign(13), 0);
    EXPECT_EQ(model->GetGeqAssign(-1), 0);
    // An index outside the table gives an empty string, while a valid channel gives eight
    // characters even when its name is blank.
    EXPECT_TRUE(model->GetChannelName(45).isEmpty());
    EXPECT_TRUE(model->GetMemoryName(PresetScene, 15).isEmpty());
    EXPECT_TRUE(model->GetMemoryName(PresetKind(4), 0).isEmpty());
    // An unknown kind has no slots, so a loop up to this count does nothing.
    EXPECT_EQ(model->MemorySlotCount(PresetKind(4)), 0);
}

// --- names in the console's byte fields

using ModelNames = ModelFixture;

TEST_F(ModelNames, ChannelNamesAreEightLatin1BytesPaddedWithSpaces)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units
    const struct {
        QString text;
        // Characters outside Latin-1 become one question mark each, and an emoji counts as one
        // although it takes two UTF-16 units. The width is applied to the converted text: seven
        // digits, an emoji and an x give 1234567? and the x is dropped. The literal for Señal is
        // split because the a after \xF1 would be read as another hex digit.
        QByteArray stored;
    } cases[] = {
        {"Vox", "Vox     "},
        {"Guitarra Izq", "Guitarra"},
        {"", "        "},
        {QString::fromUtf8("Señal"), "Se\xF1" "al   "},
        {QString::fromUtf8("Ωmega"), "?mega   "},
        {emoji + emoji, "??      "},
        {"1234567" + emoji + "x", "1234567?"},
        {"123456" + emoji + emoji, "123456??"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text.toStdString());
        model->SetChannelName(tc.text, 9);
        // The stored bytes are checked apart from the getter, so an error made the same way when
        // storing and when loading cannot cancel out.
        EXPECT_EQ(Bytes(model->m_channelNames[9], 8), tc.stored);
        // The getter keeps the padding, so a caller that wants the bare name has to trim it.
        EXPECT_EQ(model->GetChannelName(9), QString::fromLatin1(tc.stored));
    }
    // Neighbours are untouched by a full-width name.
    EXPECT_EQ(model->GetChannelName(8), "CH09    ");
    EXPECT_EQ(model->GetChannelName(10), "CH11    ");
}

TEST_F(ModelNames, ResetBringsBackTheTableName)
{
    model->SetChannelName("Bombo", 41);
    model->SetChannelName("Caja", 0);
    // Only 41 goes back to its table name here; channel 0 keeps Caja until ResetChannelNames
    // resets them all.
    model->ResetChannelName(41);
    EXPECT_EQ(model->GetChannelName(41), "TapeIN  ");
    EXPECT_EQ(model->GetChannelName(0), "Caja    ");
    model->ResetChannelNames();
    EXPECT_EQ(model->GetChannelName(0), "CH01    ");
    EXPECT_EQ(model->GetChannelName(42), "TalkBack");
}

TEST_F(ModelNames, MemoryNamesGoIntoTheirKindsTable)
{
    const struct {
        PresetKind kind;
        int lastSlot;
        // This points at the member table itself, so the test sees which of the four arrays a kind
        // writes to, and not only that the getter finds the name again.
        char (*table)[kMemoryNameLength];
    } kinds[] = {
        {PresetDsp, 47, model->m_dspNames},
        {PresetGeq, 47, model->m_geqNames},
        {PresetDfx, 63, model->m_dfxNames},
        {PresetScene, 14, model->m_sceneNames},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(model->MemorySlotCount(k.kind), k.lastSlot + 1);
        model->SetMemoryName(k.kind, k.lastSlot, QString::fromUtf8("Acústico ñ"));
        // The ten characters become ten bytes, since ú and ñ take one byte each in Latin-1, and
        // ten spaces fill the field up to twenty.
        EXPECT_EQ(Bytes(k.table[k.lastSlot], 20), QByteArray("Ac\xFAstico \xF1").append(10, ' '));
        EXPECT_EQ(model->GetMemoryName(k.kind, k.lastSlot), QString::fromUtf8("Acústico ñ          "));
        model->SetMemoryName(k.kind, 0, QString::fromUtf8("Escenario principal — sábado"));
        // The first twenty characters end with the space after principal. The dash, which has no
        // Latin-1 byte, falls outside the field, so no question mark appears.
        EXPECT_EQ(Bytes(k.table[0], 20), QByteArray("Escenario principal "));
    }
    // The text before the emoji is exactly twenty characters, so the emoji must be dropped whole
    // and must not write past the field into the next slot.
    model->SetMemoryName(PresetScene, 1, QString::fromUtf8("Ensayo 1234567890123") + QString::fromUtf8("\xF0\x9F\x8E\xB8"));
    EXPECT_EQ(Bytes(model->m_sceneNames[1], 20), QByteArray("Ensayo 1234567890123"));
}

TEST(ModelLatin1Field, LoadKeepsEveryByteAndStoreIgnoresNoWidth)
{
    const char raw[4] = {'A', char(0xE9), ' ', ' '};
    EXPECT_EQ(LoadLatin1Field(raw, 4), QString::fromUtf8("Aé  "));
    // A null field gives an empty string even with a width of 4, so the pointer is checked before
    // anything is read.
    EXPECT_TRUE(LoadLatin1Field(nullptr, 4).isEmpty());
    char field[2] = {'x', 'y'};
    // With a width of 0 nothing is written, neither text nor padding, and both bytes stay as they
    // were.
    StoreLatin1Field("abc", field, 0);
    EXPECT_EQ(Bytes(field, 2), QByteArray("xy"));
}

// --- graphic-EQ assign spin

using ModelGeqAssign = ModelFixture;

TEST_F(ModelGeqAssign, StepSkipsTakenValuesAndWraps)
{
    const struct {
        const char* name;
        std::vector<uint8_t> rows3to6;   // empty: leave the defaults (9)
        std::vector<uint8_t> rows1to2;
        int current;
        bool down;
        // The maximum tells the two spins apart: 9 looks at rows 3 to 6 and 5 looks at rows 1 and
        // 2. The maximum itself means none and may be held by several rows at once, so a step can
        // still land on it when the other values are taken.
        int maximum;
        // Going up from 5 with 6, 7 and 2 taken passes 6 and 7 and gives 8. Going down from 3 with
        // 1 and 2 taken passes both and wraps to 5. A current value out of range is limited before
        // the step: 0 becomes 1 and steps up to 2, and 12 becomes 5 and steps down to 4.
        int expected;
    } cases[] = {
        {"up past taken aux", {6, 7, 2, 9}, {}, 5, false, 9, 8},
        {"up onto none", {}, {}, 8, false, 9, 9},
        {"up from none wraps to 1", {}, {}, 9, false, 9, 1},
        {"up wraps past taken 1", {1, 2, 9, 9}, {}, 9, false, 9, 3},
        {"down past taken sub", {}, {3, 5}, 4, true, 5, 2},
        {"down from 1 wraps to none", {}, {5, 5}, 1, true, 5, 5},
        {"down reaches none when all taken", {}, {1, 2}, 3, true, 5, 5},
        {"current below 1 is raised", {}, {5, 5}, 0, false, 5, 2},
        {"current above maximum is lowered", {}, {5, 5}, 12, true, 5, 4},
        {"sub rows ignored on the aux spin", {9, 9, 9, 9}, {2, 3}, 1, false, 9, 2},
        {"aux rows ignored on the sub spin", {2, 3, 4, 5}, {5, 5}, 1, false, 5, 2},
        {"own row passed over", {4, 9, 9, 9}, {}, 3, false, 9, 5},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // This puts the assigns back to 5 for rows 1 and 2 and 9 for the others, so values taken
        // in the previous case do not block this one.
        model->LoadDefaults();
        // The first list element belongs to row 3, and the other list below starts at row 1. A
        // list left empty keeps the defaults, which take no value.
        for (size_t i = 0; i < tc.rows3to6.size(); ++i)
            model->SetGeqAssign(3 + int(i), tc.rows3to6[i]);
        for (size_t i = 0; i < tc.rows1to2.size(); ++i)
            model->SetGeqAssign(1 + int(i), tc.rows1to2[i]);
        const StateCopy state = StateCopy::Take();
        EXPECT_EQ(model->StepGeqAssign(tc.current, tc.down, tc.maximum), tc.expected);
        EXPECT_TRUE(state.SameAsNow());   // the caller stores the result
    }
}
