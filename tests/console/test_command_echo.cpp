// Sender and dispatcher agree on every command both sides speak: a section the editor
// sends, handed back as the console's frame of the same command, lands in the same
// fields; a names request, a recall and an upload are answered through the command the
// dispatcher routes to the matching kind, answer or mark.
#include "FrameFixture.h"
#include "console/Commands.h"
#include "console/Dispatcher.h"
#include "support/FakeClient.h"

#include <functional>

namespace {

// The console's frame for what the editor sent: same command, same payload, the
// console's head in front (its payload starts one byte later than the editor's).
QByteArray Echo(const QByteArray& commandFrame, uint8_t kind)
{
    // Drops the six head bytes and the closing byte. A phantom frame 01 20 03 09 70 01 06 90 40
    // has 9 bytes, so mid(6, 2) leaves the payload 06 90.
    const QByteArray payload = commandFrame.mid(6, commandFrame.size() - 7);
    return MakeConsoleFrame(CommandOf(commandFrame), payload, kind);
}

// Sender and dispatcher share one model and one window here, so a frame caught by the fake client
// can be fed straight back.
class CommandEchoTest : public FrameFixture {
protected:
    void SetUp() override
    {
        // The base class builds the model that the dispatcher is bound to, so it has to run first.
        FrameFixture::SetUp();
        dispatcher = std::make_unique<LDispatcher>(*model, window);
    }
    // Sends, forgets the model, and dispatches the echo of the one frame sent.
    void RoundTrip(const std::function<void()>& send, uint8_t kind, Cmd expected)
    {
        // Frames of an earlier case must not count towards the single write expected below.
        client.clear();
        send();
        // client.last() is read only once a frame is known to be there. A failed ASSERT leaves
        // RoundTrip alone, and the caller carries on.
        ASSERT_EQ(client.writes.size(), 1);
        ASSERT_EQ(CommandOf(client.last()), expected);
        // The echo is built before the state is wiped. After the wipe, a field can get its value
        // back only through the dispatched frame.
        const QByteArray echo = Echo(client.last(), kind);
        std::memset(&g_mixer, 0, sizeof g_mixer);
        std::memset(&g_system, 0, sizeof g_system);
        // Window calls made by the sender are dropped, so that callers see only those of the
        // dispatch.
        window.clear();
        dispatcher->DispatchFrame(echo);
    }

    FakeClient client;
    std::unique_ptr<LDispatcher> dispatcher;
};

TEST_F(CommandEchoTest, SectionsComeBackIntoTheFieldsTheyWereSentFrom)
{
    // Being constexpr, ch can be used in the fill lambda without a capture.
    constexpr int ch = 5;
    auto fill = [] {
        ChannelRecord& r = g_mixer.ch[ch];
        r.polarity = 1; r.fader = 33; r.mute = 1; r.pan = 7; r.digitalInput = 1;
        // 1234 travels as two bytes, 12 and 34, so both halves have to be put together again.
        r.delayTime = 1234; r.delayBypass = 1;
        r.main = 1; r.sub[0] = 1; r.sub[3] = 1;
        r.gateThreshold = 11; r.gateAttack = 12; r.gateRelease = 13; r.lowPass = 14; r.highPass = 15; r.gateBypass = 1;
        r.compThreshold = 21; r.compAttack = 22; r.compRelease = 23; r.compRatio = 24; r.compGain = 25; r.compBypass = 1;
        r.bandType[2] = 3; r.bandFreq[2] = 44; r.bandQ[2] = 9; r.bandGain[2] = 30; r.eqBypass = 1;
        r.enhProcess = 4; r.enhContour = 5; r.enhPower = 1;
        r.phantom = 1;
        // The first and the last of the twelve parameters, so a payload that is shifted or cut
        // short shows.
        g_mixer.fx[1].param[6][0] = 61;
        g_mixer.fx[1].param[6][11] = 72;
        g_mixer.geq[0].band[17] = 19;
        g_system.lcd = 6; g_system.talkback = 1; g_system.aesSource = 2; g_system.faderEnable = 1;
    };
    // A reference into the global state, not a copy: the checks read what the dispatcher wrote
    // there after the wipe.
    const ChannelRecord& r = g_mixer.ch[ch];
    const struct {
        const char* name;
        std::function<void()> send;
        uint8_t kind;
        Cmd command;
        std::function<void()> check;
    } cases[] = {
        {"strip", [&] { model->SendChannelStrip(ch, &client); }, kFrameKindBulk, Cmd::ChannelStrip, [&] {
             EXPECT_EQ(r.polarity, 1); EXPECT_EQ(r.fader, 33); EXPECT_EQ(r.mute, 1); EXPECT_EQ(r.pan, 7);
             EXPECT_EQ(r.digitalInput, 1); EXPECT_EQ(r.delayTime, 1234u); EXPECT_EQ(r.delayBypass, 1);
         }},
        {"routing", [&] { model->SendRouting(ch, &client); }, kFrameKindBulk, Cmd::Routing, [&] {
             // sub[1] was never set, so its 0 shows that the neighbouring switches keep their own
             // places.
             EXPECT_EQ(r.main, 1); EXPECT_EQ(r.sub[0], 1); EXPECT_EQ(r.sub[1], 0); EXPECT_EQ(r.sub[3], 1);
         }},
        // The single-value gate frame carries attack before release, as the editor sends it.
        {"gate", [&] { model->SendGate(ch, &client); }, kFrameKindSingle, Cmd::Gate, [&] {
             EXPECT_EQ(r.gateThreshold, 11); EXPECT_EQ(r.gateAttack, 12); EXPECT_EQ(r.gateRelease, 13);
             EXPECT_EQ(r.lowPass, 14); EXPECT_EQ(r.highPass, 15); EXPECT_EQ(r.gateBypass, 1);
         }},
        {"compressor", [&] { model->SendCompressor(ch, &client); }, kFrameKindBulk, Cmd::Compressor, [&] {
             EXPECT_EQ(r.compThreshold, 21); EXPECT_EQ(r.compAttack, 22); EXPECT_EQ(r.compRelease, 23);
             EXPECT_EQ(r.compRatio, 24); EXPECT_EQ(r.compGain, 25); EXPECT_EQ(r.compBypass, 1);
         }},
        {"EQ band", [&] { model->SendEqBand(ch, EqBand{2}, &client); }, kFrameKindBulk, Cmd::EqBand, [&] {
             EXPECT_EQ(r.bandType[2], 3); EXPECT_EQ(r.bandFreq[2], 44); EXPECT_EQ(r.bandQ[2], 9);
             // Band 1 stays empty: the frame must touch only the band it names.
             EXPECT_EQ(r.bandGain[2], 30); EXPECT_EQ(r.eqBypass, 1); EXPECT_EQ(r.bandFreq[1], 0);
         }},
        {"enhancer", [&] { model->SendEnhancer(ch, &client); }, kFrameKindBulk, Cmd::Enhancer, [&] {
             EXPECT_EQ(r.enhProcess, 4); EXPECT_EQ(r.enhContour, 5); EXPECT_EQ(r.enhPower, 1);
         }},
        {"phantom", [&] { model->SendPhantomPower(ch, &client); }, kFrameKindBulk, Cmd::Phantom, [&] {
             EXPECT_EQ(r.phantom, 1);
         }},
        {"effect", [&] { model->SendEffect(1, 6, &client); }, kFrameKindSingle, Cmd::Effect, [&] {
             // fill leaves the type at 0, so the 6 can come only from the type number in the
             // frame.
             EXPECT_EQ(g_mixer.fx[1].type, 6); EXPECT_EQ(g_mixer.fx[1].param[6][0], 61);
             EXPECT_EQ(g_mixer.fx[1].param[6][11], 72);
         }},
        {"GEQ band", [&] { model->SendGeqBand(0, GeqBand{17}, &client); }, kFrameKindSingle, Cmd::GeqBand, [&] {
             // fill does not set assign either; for row 0 the sender puts a fixed 1 in that byte,
             // and this is what comes back.
             EXPECT_EQ(g_mixer.geq[0].band[17], 19); EXPECT_EQ(g_mixer.geq[0].assign, 1);
         }},
        {"system", [&] { model->SendSystemSettings(&client); }, kFrameKindBulk, Cmd::System, [&] {
             EXPECT_EQ(g_system.lcd, 6); EXPECT_EQ(g_system.talkback, 1); EXPECT_EQ(g_system.aesSource, 2);
             EXPECT_EQ(g_system.faderEnable, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from zero before fill, so nothing dispatched for the case before it can
        // satisfy a check.
        std::memset(&g_mixer, 0, sizeof g_mixer);
        std::memset(&g_system, 0, sizeof g_system);
        fill();
        RoundTrip(c.send, c.kind, c.command);
        c.check();
    }
}

TEST_F(CommandEchoTest, MemoryRequestsAreAnsweredThroughTheirOwnKind)
{
    // The request frame itself serves as the answer, since both directions use the same command
    // byte for a kind's names.
    for (PresetKind kind : {PresetDsp, PresetGeq, PresetDfx, PresetScene}) {
        SCOPED_TRACE(kind);
        client.clear();
        model->RequestMemoryNames(kind, &client);
        ASSERT_EQ(client.writes.size(), 1);
        window.clear();
        dispatcher->DispatchFrame(Echo(client.last(), kFrameKindBulk));
        // The whole call list is compared, so a second list refresh or one for another kind fails
        // too.
        EXPECT_EQ(window.calls, QStringList{QString("FillMemoryList(%1)").arg(kind)});
    }

    // A recall is answered with its own command byte; the scene's answer is the scene-changed notice instead.
    const struct { PresetKind kind; const char* answer; } recalls[] = {
        {PresetDsp, "OnChannelPresetRecalled()"},
        {PresetGeq, "OnGeqPresetRecalled()"},
        {PresetDfx, "OnEffectPresetRecalled()"},
    };
    // Slot 0 will do for each kind, as the command byte alone decides which window call must
    // follow.
    for (const auto& c : recalls) {
        SCOPED_TRACE(c.kind);
        client.clear();
        model->LoadFromDeviceMemory(c.kind, 0, &client);
        ASSERT_EQ(client.writes.size(), 1);
        window.clear();
        dispatcher->DispatchFrame(Echo(client.last(), kFrameKindBulk));
        EXPECT_EQ(window.calls, QStringList{c.answer});
    }
}

TEST_F(CommandEchoTest, EachUploadIsAcknowledgedOntoItsOwnMark)
{
    // The last index of each table is used, where an offset that is one short or a range
    // overlapping the next would show.
    const struct { const char* name; std::function<void()> upload; int mark; } cases[] = {
        {"channel", [&] { model->UploadChannelBlock(44, &client); }, UploadMarkChannel(44)},
        {"aux row", [&] { model->UploadAuxBlock(9, &client); }, UploadMarkAux(9)},
        {"effect type", [&] { model->UploadEffectBlock(1, 11, &client); }, UploadMarkEffect(1, 11)},
        {"GEQ row", [&] { model->UploadGeqBlock(12, &client); }, UploadMarkGeq(12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks set by the previous case would otherwise be counted again below.
        std::memset(model->m_uploadAck, 0, sizeof model->m_uploadAck);
        // The four uploads share one command. The payload tells them apart by its second byte: 00
        // channel, 01 aux row, 02 effect type, 03 GEQ row.
        RoundTrip(c.upload, kFrameKindBulk, Cmd::Upload);
        // Looks at every mark, so an acknowledgement that also lands in a foreign entry is caught.
        for (int m = 0; m < kUploadMarkCount; ++m)
            EXPECT_EQ(model->m_uploadAck[m], m == c.mark ? 1 : 0) << "mark " << m;
    }
}

}
