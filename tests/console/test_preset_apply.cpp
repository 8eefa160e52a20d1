// A checked file's payload stored into the model and sent to the console: what each kind
// stores, the frames in their order, the pauses, what the window is told, the sample-rate
// question of a scene, and bytes of a file that no table has.
#include "ModelFixture.h"
#include "console/PresetFile.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"
#include "support/ConsoleFrames.h"
#include "support/FakeClient.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs ApplyPresetData on payloads made by hand or by BuildPresetData and checks both ends of the
// result: g_mixer and g_system for what was stored, a fake client and a recording window for what
// was sent and shown. Payloads are padded with zeros to PresetFile::BufferSize before they are
// applied. The fixture swaps sleeping, waiting and message boxes for recorders and answers block
// uploads from the client's onWrite callback. A scene is saved from the current model, so a test
// sets a value, saves, overwrites the value and then applies, which makes the restored value
// visible.
QByteArray Buffer(const QByteArray& payload)
{
    QByteArray b = payload;
    b.append(QByteArray(PresetFile::BufferSize - int(b.size()), '\0'));
    return b;
}

// The upload section and number of a block-upload frame: "ch 5", "aux 1", "fx 1/3", "geq 13".
QString Describe(const QByteArray& f)
{
    // A frame too short for bytes 7 to 9, or one with another command, is named by its byte 4 in
    // two hex digits, so it keeps its place in the list and a stray frame shows in the comparison.
    if (f.size() < 10 || CommandOf(f) != Cmd::Upload)
        return QString("cmd %1").arg(uint8_t(f[4]), 2, 16, QChar('0'));
    switch (uint8_t(f[7])) {
    case 0: return QString("ch %1").arg(uint8_t(f[8]));
    case 1: return QString("aux %1").arg(uint8_t(f[8]));
    // Byte 9 is needed as well here, because one processor goes out as several blocks, one for
    // each effect type.
    case 2: return QString("fx %1/%2").arg(uint8_t(f[8])).arg(uint8_t(f[9]));
    case 3: return QString("geq %1").arg(uint8_t(f[8]));
    default: return "upload ?";
    }
}

}

// The hooks and the client callback capture this fixture and write to its members, so TearDown
// takes the hooks away before the base class is torn down.
class PresetApply : public ModelFixture {
protected:
    FakeClient client;
    std::vector<int> sleeps;
    int waits = 0;
    QStringList boxes;
    // No loads a scene with the file's sample rate, Yes keeps the console as it is and drops the
    // load. With No as the default, a test that is not about the question still gets its scene
    // loaded.
    Seams::Answer answer = Seams::Answer::No;
    std::unique_ptr<Seams::ScopedHooks> hooks;
    // Which block uploads the console acknowledges (nth counts every block upload sent).
    std::function<bool(int nth)> acks = [](int) { return true; };
    // Counts from zero and is not reset between two ApplyPresetData calls of one test, so the
    // numbers handed to acks run on.
    int uploads = 0;

    void SetUp() override
    {
        ModelFixture::SetUp();
        // Starting from the current hooks keeps those that are not replaced below.
        Seams::Hooks h = Seams::Current();
        h.sleep = [this](int ms) { sleeps.push_back(ms); };
        h.waitAndProcess = [this](int) { ++waits; };
        h.messageBox = [this](const QString& text, const QString& caption, Seams::Buttons) {
            boxes << caption + ": " + text;
            return answer;
        };
        hooks = std::make_unique<Seams::ScopedHooks>(h);
        // The console answers a block upload at once, as its acknowledgement frame would.
        client.onWrite = [this](const QByteArray& f) {
            // The order of the conditions matters: uploads++ is reached after size, command and
            // byte 6 have matched, so other frames do not shift the numbering. The reply repeats
            // bytes 7 to 9 of the upload, which name the block being acknowledged.
            if (f.size() > 9 && CommandOf(f) == Cmd::Upload && uint8_t(f[6]) == 4 && acks(uploads++))
                model->OnUploadAckFrame(MakeConsoleFrame(Cmd::UploadAck, {0, uint8_t(f[7]), uint8_t(f[8]), uint8_t(f[9])}));
        };
        // BuildPresetData returns the text "0" while no channel is selected, so Scene() depends on
        // this selection. The log is cleared after it so that a test starts with an empty one.
        model->SelectChannel(0);
        window.clear();
    }
    void TearDown() override
    {
        hooks.reset();
        ModelFixture::TearDown();
    }
    QStringList Sent() const
    {
        QStringList out;
        for (const QByteArray& f : client.writes)
            out << Describe(f);
        return out;
    }
    // Takes the model as it is at the moment of the call. Clearing the log keeps anything noted
    // while building out of the calls a test compares.
    QByteArray Scene()
    {
        const QByteArray p = model->BuildPresetData(PresetScene);
        window.clear();
        return Buffer(p);
    }
};

TEST_F(PresetApply, ChannelPresetGoesToTheSelectedChannelAsOneUpload)
{
    QByteArray p(37, '\0');
    p[0] = 1;      // polarity
    // The delay is stored as hundreds and remainder: 12 * 100 + 34 = 1234.
    p[2] = 12;     // delay 1234
    p[3] = 34;
    p[11] = 4;     // band 1 a low shelf at step 30
    p[12] = 30;
    p[36] = 0;     // enhancer power on
    g_mixer.ch[3].fader = 9;
    // Channel 3 is the neighbour of the selected channel 4; comparing the whole record catches a
    // write to the wrong index in any of its fields.
    const ChannelRecord before3 = g_mixer.ch[3];
    model->SelectChannel(4);
    g_mixer.ch[4].fader = 33;
    // Starts at the opposite of the preset's 0, so the change can be seen.
    g_mixer.ch[4].enhPower = 1;

    model->ApplyPresetData(PresetDsp, &client, Buffer(p));

    const ChannelRecord& r = g_mixer.ch[4];
    EXPECT_EQ(r.polarity, 1);
    EXPECT_EQ(r.delayTime, 1234u);
    EXPECT_EQ(r.bandType[0], 4);
    EXPECT_EQ(r.bandFreq[0], 30);
    EXPECT_EQ(r.enhPower, 0);
    EXPECT_EQ(r.fader, 33);   // not in a preset
    EXPECT_EQ(std::memcmp(&g_mixer.ch[3], &before3, sizeof before3), 0);

    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(CommandOf(client.writes[0]), Cmd::Upload);
    EXPECT_EQ(uint8_t(client.writes[0][8]), 5);   // channel number 5
    EXPECT_EQ(sleeps, std::vector<int>{120});
    // The log has not been cleared since SelectChannel(4), so this list covers the selection and
    // the load together, in their exact order.
    EXPECT_EQ(window.calls, (QStringList{"ShowEqBandCurve(0,4)", "ShowEqBandCurve(1,4)", "ShowEqBandCurve(2,4)",
                                          "ShowEqBandCurve(3,4)", "DisableReceive()", "ClearDeviceReady()",
                                          "ClearDeviceReady()", "TurnChannel(4)", "ShowHomePage()", "EnableReceive()",
                                          "SetDeviceReady()", "SetAcceptSystemState(1)"}));
}

TEST_F(PresetApply, GeqPresetGoesToTheShownRowAs31BandCommands)
{
    QByteArray p(31, '\0');
    // The bands get 3 to 33, so band 30 must read 30 + 3 = 33 below.
    for (int b = 0; b < 31; ++b)
        p[b] = char(b + 3);
    window.geqRow = 2;
    // The 31 payload bytes are bands alone; the assign value must survive the load.
    g_mixer.geq[2].assign = 7;
    model->ApplyPresetData(PresetGeq, &client, Buffer(p));

    EXPECT_EQ(model->m_geqUploadPending, 1);
    EXPECT_EQ(g_mixer.geq[2].band[30], 33);
    EXPECT_EQ(g_mixer.geq[2].assign, 7);
    ASSERT_EQ(client.writes.size(), 31);
    for (int b = 0; b < 31; ++b) {
        EXPECT_EQ(CommandOf(client.writes[b]), Cmd::GeqBand);
        EXPECT_EQ(uint8_t(client.writes[b][6]), 3) << "row 3 on the wire";
    }
    // One pause of 100 ms follows each of the 31 band commands, where a channel or effect preset
    // has a single one of 120 ms.
    EXPECT_EQ(sleeps, std::vector<int>(31, 100));
    EXPECT_EQ(window.calls, QStringList{"SetAcceptSystemState(1)"});
}

TEST_F(PresetApply, EffectPresetChangesOneTypeSendsItAndTurnsThePage)
{
    QByteArray p(13, '\0');
    // The first byte picks the parameter row and the next twelve fill it, so payload byte i lands
    // in param[3][i - 1]: 61 in the first place, 72 in the last.
    p[0] = 3;   // Delay
    for (int i = 1; i <= 12; ++i)
        p[i] = char(60 + i);
    window.effectProcessor = 1;
    g_mixer.fx[1].type = 9;
    // A value in the row of the next type, to show that the load stays within row 3.
    g_mixer.fx[1].param[4][0] = 5;
    model->ApplyPresetData(PresetDfx, &client, Buffer(p));

    EXPECT_EQ(g_mixer.fx[1].param[3][0], 61);
    EXPECT_EQ(g_mixer.fx[1].param[3][11], 72);
    EXPECT_EQ(g_mixer.fx[1].type, 9);          // the type byte is the page turn's to set
    EXPECT_EQ(g_mixer.fx[1].param[4][0], 5);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(CommandOf(client.writes[0]), Cmd::Effect);
    EXPECT_EQ(sleeps, std::vector<int>{120});
    EXPECT_EQ(window.calls, (QStringList{"EnableReceive()", "TurnEffectFace(1,3)", "SetAcceptSystemState(1)"}));
}

TEST_F(PresetApply, EffectPresetOfNoKnownTypeChangesNothing)
{
    QByteArray p(13, '\x55');
    // Types run from 0 to 11, so 12 is the first that has no parameter row.
    p[0] = 12;
    const EffectProcessor before = g_mixer.fx[0];
    model->ApplyPresetData(PresetDfx, &client, Buffer(p));
    EXPECT_EQ(std::memcmp(&g_mixer.fx[0], &before, sizeof before), 0);
    EXPECT_TRUE(client.writes.isEmpty());
    EXPECT_EQ(window.calls, QStringList{"SetAcceptSystemState(1)"});
}

TEST_F(PresetApply, SceneSendsItsNinetyThreeFramesInOrder)
{
    g_mixer.ch[10].fader = 17;
    const QByteArray scene = Scene();
    g_mixer.ch[10].fader = 0;
    model->ApplyPresetData(PresetScene, &client, scene);

    const QStringList expected = SceneUploadOrder();
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(g_mixer.ch[10].fader, 17);
    EXPECT_TRUE(boxes.isEmpty());
    // 93 frames and the refresh make 94 pauses. The frames are 45 channels, 10 aux rows, 2 * 12
    // effect blocks, 13 GEQ rows and the system block.
    EXPECT_EQ(sleeps, std::vector<int>(94, 100));   // one after each frame, one after the refresh

    // The progress runs 0-59 in the loading texts and ends before the window is refreshed.
    EXPECT_EQ(window.calls.first(), "ClearDeviceReady()");
    EXPECT_EQ(window.calls[1], "ProgressStart(60)");
    EXPECT_EQ(window.named("ProgressStep").first(), "ProgressStep(0,1)");
    EXPECT_EQ(window.named("ProgressStep").last(), "ProgressStep(59,1)");
    // 59 steps for 93 frames: channels and aux rows have one each, the 12 blocks of an effect
    // processor share one, and so do the 13 GEQ rows.
    EXPECT_EQ(window.named("ProgressStep").size(), 45 + 10 + 2 + 1 + 1);
    EXPECT_EQ(window.calls.mid(window.calls.indexOf("ProgressFinish()")),
              (QStringList{"ProgressFinish()", "RefreshAfterLoad()", "ShowHomePage()", "ShowSelectedChannel(0)",
                           "SetDeviceReady()", "EnableReceive()", "SetAcceptSystemState(1)"}));
}

TEST_F(PresetApply, SceneUploadWithoutAnAcknowledgementIsRepeated)
{
    const QByteArray scene = Scene();
    // The second channel block goes unanswered twice, the first aux row never.
    acks = [](int nth) { return nth != 1 && nth != 2 && !(nth >= 47 && nth <= 49); };
    model->ApplyPresetData(PresetScene, &client, scene);
    const QStringList sent = Sent();
    EXPECT_EQ(sent.mid(0, 5), (QStringList{"ch 1", "ch 2", "ch 2", "ch 2", "ch 3"}));
    EXPECT_EQ(sent.count("aux 1"), 3);
    // Two extra sends for "ch 2" and two for "aux 1". After the third try without an answer the
    // block is given up and the scene goes on with the next one.
    EXPECT_EQ(sent.size(), 93 + 2 + 2);
    EXPECT_EQ(sleeps.size(), 94u + 2 + 3);   // 64 ms after each try that got no answer
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 64), 5);
}

TEST_F(PresetApply, SceneWithTheOtherSampleRateAsksFirst)
{
    g_system.sampleRate = 0;
    g_mixer.ch[0].fader = 11;
    // The rate is 1 just while the scene is built; it goes back to 0 below, so that file and
    // console disagree.
    const QByteArray saved48 = [&] {
        g_system.sampleRate = 1;
        return Scene();
    }();
    g_system.sampleRate = 0;
    g_mixer.ch[0].fader = 0;

    answer = Seams::Answer::Yes;   // keep the console as it is
    model->ApplyPresetData(PresetScene, &client, saved48);
    EXPECT_EQ(boxes, QStringList{"Informacion: Desajuste 48KHz SampleRate presets!"});
    EXPECT_EQ(g_system.sampleRate, 0);
    EXPECT_EQ(g_mixer.ch[0].fader, 0);
    EXPECT_TRUE(client.writes.isEmpty());
    // The refused load closes its progress but does not reach SetAcceptSystemState, unlike a load
    // that goes through.
    EXPECT_EQ(window.calls, (QStringList{"ClearDeviceReady()", "ProgressStart(60)", "ProgressFinish()"}));

    boxes.clear();
    window.clear();
    answer = Seams::Answer::No;    // take the file's rate
    model->ApplyPresetData(PresetScene, &client, saved48);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(g_system.sampleRate, 1);
    EXPECT_EQ(g_mixer.ch[0].fader, 11);
    ASSERT_EQ(client.writes.size(), 93);
    EXPECT_EQ(CommandOf(client.writes.last()), Cmd::System);
    EXPECT_EQ(uint8_t(client.writes.last()[10]), 1);   // the rate in the system block
    EXPECT_TRUE(window.called("SetAcceptSystemState(1)"));

    // A 96 kHz file names its rate so.
    boxes.clear();
    answer = Seams::Answer::Yes;
    // The rate is the first byte of a scene. The console now runs at rate 1 from the load above,
    // so a 0 here disagrees again.
    QByteArray saved96 = saved48;
    saved96[0] = 0;
    model->ApplyPresetData(PresetScene, &client, saved96);
    EXPECT_EQ(boxes, QStringList{"Informacion: Desajuste 96KHz SampleRate presets!"});
}

TEST_F(PresetApply, WithoutALinkTheModelChangesAndNothingWaits)
{
    client.open = false;
    g_mixer.geq[4].band[0] = 40;
    const QByteArray scene = Scene();
    g_mixer.geq[4].band[0] = 0;
    model->ApplyPresetData(PresetScene, &client, scene);
    EXPECT_EQ(g_mixer.geq[4].band[0], 40);
    EXPECT_EQ(client.writeAttempts, 0);
    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(window.called("RefreshAfterLoad()"));

    QByteArray dsp(37, '\0');
    dsp[1] = 5;
    model->ApplyPresetData(PresetDsp, &client, Buffer(dsp));
    EXPECT_EQ(g_mixer.ch[0].pan, 5);
    EXPECT_EQ(client.writeAttempts, 0);
}

TEST_F(PresetApply, FileBytesPastEveryTableAreKeptInsideThem)
{
    // Every byte of the file at its largest value.
    const QByteArray all = QByteArray(PresetFile::BufferSize, '\xFF');
    // Seeded with valid types, so that keeping the old value can be told from clamping to some
    // other one.
    g_mixer.fx[0].type = 4;
    g_mixer.fx[1].type = 6;
    g_mixer.ch[7].bandType[2] = 5;
    client.open = false;
    model->ApplyPresetData(PresetScene, &client, all);

    // Clamped to the widest table of the field.
    EXPECT_EQ(g_system.sampleRate, 1);
    EXPECT_EQ(g_system.lcd, 15);
    EXPECT_EQ(g_system.aesSource, 6);
    for (int c = 0; c < kChannelCount; ++c) {
        const ChannelRecord& r = g_mixer.ch[c];
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(r.bandFreq[b], 72);
            EXPECT_EQ(r.bandQ[b], 24);
            EXPECT_EQ(r.bandGain[b], 48);
        }
        EXPECT_EQ(r.lowPass, 72);
        EXPECT_EQ(r.highPass, 72);
        EXPECT_EQ(r.gateThreshold, 24);
        EXPECT_EQ(r.gateAttack, 24);
        EXPECT_EQ(r.gateRelease, 24);
        EXPECT_EQ(r.compThreshold, 50);
        EXPECT_EQ(r.compRatio, 24);
        EXPECT_EQ(r.compGain, 24);
    }
    EXPECT_EQ(g_mixer.aux[3].level[20], 42);
    EXPECT_EQ(g_mixer.geq[12].band[30], 48);
    // Kept as they were: a band type and an effect type that are none.
    EXPECT_EQ(g_mixer.ch[7].bandType[2], 5);
    EXPECT_EQ(g_mixer.fx[0].type, 4);
    EXPECT_EQ(g_mixer.fx[1].type, 6);

    window.geqRow = 0;
    // The same bytes read as another kind: the single presets must hold to the same limits as the
    // scene.
    model->ApplyPresetData(PresetGeq, &client, all);
    EXPECT_EQ(g_mixer.geq[0].band[0], 48);
    model->SelectChannel(2);
    g_mixer.ch[2].bandType[0] = 1;
    model->ApplyPresetData(PresetDsp, &client, all);
    EXPECT_EQ(g_mixer.ch[2].bandType[0], 1);
    EXPECT_EQ(g_mixer.ch[2].bandFreq[0], 72);
    EXPECT_EQ(g_mixer.ch[2].compThreshold, 50);
}

TEST_F(PresetApply, NoShownPageOrChannelAndOtherKindsOnlyAcceptTheSystemState)
{
    // With no channel selected and no GEQ row or effect processor shown, the presets have no place
    // to go and must leave model and console alone.
    std::memset(model->m_selection, 0, sizeof model->m_selection);
    window.geqRow = -1;
    window.effectProcessor = -1;
    const QByteArray junk(PresetFile::BufferSize, '\x03');
    for (int kind : {0, 1, 2, 9}) {
        window.clear();
        model->ApplyPresetData(kind, &client, junk);
        EXPECT_EQ(window.calls, QStringList{"SetAcceptSystemState(1)"}) << "kind " << kind;
    }
    EXPECT_TRUE(client.writes.isEmpty());
    // A short buffer reads as zeros, never past its end.
    model->SelectChannel(1);
    // Byte 0 is the polarity and is there; bytes 2 and 3, the delay, lie past the end and count as
    // 0.
    model->ApplyPresetData(PresetDsp, &client, QByteArray("\x01", 1));
    EXPECT_EQ(g_mixer.ch[1].polarity, 1);
    EXPECT_EQ(g_mixer.ch[1].delayTime, 0u);
}
