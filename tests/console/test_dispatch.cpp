// The dispatcher: which routine each command reaches, the frames it holds back,
// and the stream from framer to model.
#include "FrameFixture.h"
#include "console/Dispatcher.h"
#include "console/Framer.h"

namespace {

// Feeds hand-built console frames to the dispatcher and checks what comes out in two places: the
// calls and acknowledgements the test window records, and the mixer and system state the parsers
// write. Each test sends frames through the Dispatch helper; the last one puts the framer in front
// of it, so bytes become frames and frames become model changes. The window also steers the
// dispatcher, since its drag and system-accept flags decide whether some frames get through. Where
// a frame must have no effect, a snapshot of the received state is taken first and compared
// afterwards, because an empty call list alone would miss a silent write.
class DispatchTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Built only after the base SetUp has run, because the model pointer is dereferenced here.
        dispatcher = std::make_unique<LDispatcher>(*model, window);
    }
    void Dispatch(const QByteArray& f) { dispatcher->DispatchFrame(f); }

    std::unique_ptr<LDispatcher> dispatcher;
};

TEST_F(DispatchTest, WindowActionsRunForTheirCommands)
{
    const struct { Cmd cmd; const char* call; } rows[] = {
        {Cmd::Ready, "OnReadyFrame()"},
        {Cmd::ChannelPresetRecalled, "OnChannelPresetRecalled()"},
        {Cmd::EffectPresetRecalled, "OnEffectPresetRecalled()"},
        {Cmd::GeqPresetRecalled, "OnGeqPresetRecalled()"},
        {Cmd::SampleRateChanged, "OnSampleRateChanged()"},
        {Cmd::ConsoleReset, "OnConsoleReset()"},
        {Cmd::SceneChanged, "OnSceneChanged()"},
        {Cmd::SampleRateMismatch, "OnSampleRateMismatch()"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        // Recorded calls pile up, so without this the exact comparison below would fail from the
        // second row on.
        window.clear();
        // The body is empty: the command byte alone selects these routines.
        Dispatch(MakeConsoleFrame(row.cmd, QByteArray()));
        EXPECT_EQ(window.calls, QStringList{row.call});
        EXPECT_TRUE(window.acks.isEmpty());
    }
}

TEST_F(DispatchTest, AcknowledgementOnlyLogs)
{
    const ReceivedState before = ReceivedState::Take(*model);
    Dispatch(MakeConsoleFrame(Cmd::Ack, QByteArray()));
    // Acknowledgements land in a list of their own, which is why the call list is checked
    // separately for being empty.
    EXPECT_EQ(window.acks, QStringList{"ACK receive"});
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(before.SameAs(*model));
}

TEST_F(DispatchTest, SectionFramesReachTheirParsers)
{
    // One valid frame per parser command and the display call its parser ends with.
    const struct { QByteArray frame; const char* call; } rows[] = {
        {MakeConsoleFrame(Cmd::Enhancer, {4, 3, 2, 0}), "ShowEnhancerControls(3)"},
        {MakeConsoleFrame(Cmd::ChannelStrip, {4, 0, 0, 30, 0, 12, 0, 0, 0, 0, 1}), "ShowInputButtons(3)"},
        {MakeConsoleFrame(Cmd::Routing, {4, 1, 0, 0, 0, 0}), "ShowRoutingButtons(3)"},
        {MakeConsoleFrame(Cmd::Gate, {4, 1, 2, 3, 72, 0, 0}), "ShowGateControls(3)"},
        {MakeConsoleFrame(Cmd::Compressor, {4, 1, 2, 3, 4, 5, 0}), "ShowCompressorControls(3)"},
        {MakeConsoleFrame(Cmd::EqBand, {1, 3, 1, 20, 11, 24, 0}), "ShowEqPowerButtons(0)"},
        {MakeConsoleFrame(Cmd::Effect, {2, 0, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "ShowEffectParams(1,4)"},
        {MakeConsoleFrame(Cmd::GeqBand, {2, 7, 30, 5}, kFrameKindSingle), "SetGeqSliderPosition(1,7,30)"},
        {MakeConsoleFrame(Cmd::System, {0, 0, 0, 0, 1, 8, 2, 0}), "ShowSystemPage()"},
        {MakeConsoleFrame(Cmd::Phantom, {14, 1}), "ShowPhantomButton(13)"},
        {MakeConsoleFrame(Cmd::Select, {4, 3, 0}), "SelectGeqPage(2)"},
        {MakeConsoleFrame(Cmd::SceneNames, QByteArray(300, 'n')), "FillMemoryList(3)"},
        {MakeConsoleFrame(Cmd::ChannelPresetNames, QByteArray()), "FillMemoryList(0)"},
        {MakeConsoleFrame(Cmd::EffectPresetNames, QByteArray()), "FillMemoryList(2)"},
        {MakeConsoleFrame(Cmd::GeqPresetNames, QByteArray()), "FillMemoryList(1)"},
        {MakeConsoleFrame(Cmd::Meters, {2, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}), "ShowMeterBlock(2)"},
        {MakeConsoleFrame(Cmd::AuxSends1To8, {3, 1, 1, 2, 3, 4, 5, 6, 7, 8}), "ShowAuxSendControls(2)"},
        {MakeConsoleFrame(Cmd::AuxSends9To16, {3, 1, 1, 2, 3, 4, 5, 6, 7, 8}), "ShowAuxSendControls(2)"},
        {MakeConsoleFrame(Cmd::AuxSends17To24, {3, 1, 1, 2, 3, 4, 5, 6, 7, 8}), "ShowAuxSendControls(2)"},
        {MakeConsoleFrame(Cmd::AuxSends1To12, {3, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "ShowAuxSendControls(2)"},
        {MakeConsoleFrame(Cmd::AuxSends13To24, {3, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "ShowAuxSendControls(2)"},
        {MakeConsoleFrame(Cmd::AuxSendsReturns, {3, 0, 1, 2, 3, 4, 5, 6, 7, 8}), "ShowAuxSendControls(2)"},
        {MakeConsoleFrame(Cmd::Version, {0x30}), "AdaptRangesToDevice()"},
    };
    model->SelectChannel(0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        window.clear();
        Dispatch(row.frame);
        // Looks for the row's call among all those recorded, since a parser may make others before
        // it. Frames count from 1 and calls from 0, so a gate frame for channel 4 must show
        // controls 3.
        EXPECT_TRUE(window.called(row.call)) << window.calls.join(' ').toStdString();
    }
}

TEST_F(DispatchTest, UploadAcknowledgementReachesItsParser)
{
    Dispatch(MakeConsoleFrame(Cmd::UploadAck, {0, 1, 7, 0}));
    // This parser's result is read from the model's mark table; aux 7 in the frame is mark 6.
    EXPECT_EQ(model->m_uploadAck[UploadMarkAux(6)], 1);
}

TEST_F(DispatchTest, FullStateIsParsedThenCompletesTheConnection)
{
    g_mixer.ch[4].fader = 33;
    const QByteArray full = MakeFullState();
    // Zeroed once the frame is built, so a 33 found later can only have come from the frame, where
    // this fader sits at offset 7 + 4 * 46 + 1 = 192.
    g_mixer.ch[4].fader = 0;
    Dispatch(full);
    EXPECT_EQ(g_mixer.ch[4].fader, 33);
    ASSERT_FALSE(window.calls.isEmpty());
    EXPECT_EQ(window.calls.last(), "OnFullStateComplete()");
    // The parse itself ends with SendChannelSelect(0). Finding that call next to last proves
    // completion runs after the parse, when the model already holds the new state.
    EXPECT_EQ(window.calls.mid(window.calls.size() - 2, 1), QStringList{"SendChannelSelect(0)"});
}

TEST_F(DispatchTest, ShortFullStateNeitherParsesNorCompletes)
{
    g_mixer.ch[4].fader = 33;
    // 3251 bytes reach exactly to the end of the system block (3243 + 8), which the parser called
    // directly accepts. The frame must therefore be stopped by the dispatcher, which wants more
    // than the parser does.
    const QByteArray full = MakeFullState().left(3251);
    g_mixer.ch[4].fader = 0;
    Dispatch(full);
    EXPECT_EQ(g_mixer.ch[4].fader, 0);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(DispatchTest, GateAndEqFramesOfEveryChannelWaitOutAnEqDrag)
{
    model->SelectChannel(0);
    window.dragging = true;
    const ReceivedState before = ReceivedState::Take(*model);
    // The dragged point belongs to channel 1, yet channel 9's frames are held back too.
    for (int ch : {1, 9}) {
        Dispatch(MakeConsoleFrame(Cmd::Gate, {ch, 5, 5, 5, 5, 5, 0}));
        Dispatch(MakeConsoleFrame(Cmd::EqBand, {ch, 2, 1, 5, 5, 5, 0}));
    }
    // Held-back frames must not reach the model either, not just the display.
    EXPECT_TRUE(before.SameAs(*model));
    EXPECT_TRUE(window.calls.isEmpty());

    // The compressor is not part of the curve and passes.
    Dispatch(MakeConsoleFrame(Cmd::Compressor, {1, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(window.calls, QStringList{"ShowCompressorControls(0)"});

    // The same dispatcher lets gate frames through again once the window stops reporting a drag;
    // channel 9 is stored at index 8.
    window.dragging = false;
    Dispatch(MakeConsoleFrame(Cmd::Gate, {9, 5, 5, 5, 5, 5, 0}));
    EXPECT_EQ(g_mixer.ch[8].gateThreshold, 5);
}

TEST_F(DispatchTest, SystemFrameOnlyWhileAccepted)
{
    const QByteArray f = MakeConsoleFrame(Cmd::System, {1, 0, 1, 1, 1, 9, 3, 0});
    window.systemAccepted = false;
    Dispatch(f);
    EXPECT_EQ(g_system.lcd, 0);
    EXPECT_TRUE(window.calls.isEmpty());
    window.systemAccepted = true;
    // The very same frame is sent again, so only the window's flag can explain the different
    // outcome. The LCD value 9 is byte 5 of the body, counted from 0.
    Dispatch(f);
    EXPECT_EQ(g_system.lcd, 9);
}

TEST_F(DispatchTest, UnknownAndShortFramesAreIgnored)
{
    const ReceivedState before = ReceivedState::Take(*model);
    for (int cmd : {0x00, 0x6A, 0x6B, 0x71, 0x7D, 0x7F, 0x80, 0x82, 0x88, 0x8E, 0x93, 0x95, 0xB3, 0xB8, 0xFF})
        Dispatch(MakeConsoleFrame(Cmd(cmd), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    Dispatch(QByteArray());
    // Six bytes with a complete header, but the command would be the seventh, so there is nothing
    // to dispatch on.
    Dispatch(Bytes({0x10, 0x02, 0x30, 0x04, 6, 1}));
    EXPECT_TRUE(before.SameAs(*model));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(window.acks.isEmpty());
}

TEST_F(DispatchTest, StreamThroughFramerAndDispatcher)
{
    // The framer hands over each finished frame from inside OnReceiveByte, so all dispatching is
    // done when the feeding loop ends.
    LFramer framer([this](const QByteArray& f) { Dispatch(f); });
    QByteArray stream = Bytes({0x42, 0x10});                      // noise; its 10 starts the next header
    stream += MakeConsoleFrame(Cmd(0x99), {1, 2, 3});             // unknown: consumed and ignored
    stream += MakeConsoleFrame(Cmd::Ack, QByteArray());           // one acknowledgement
    stream += Bytes({0x10, 0x02, 0x30, 0x04, 3, 1, 0x65});        // LEN 3: given up
    stream += MakeConsoleFrame(Cmd::Routing, {7, 1, 1, 0, 0, 1});
    // Plain char may be signed; the cast keeps a byte such as 0x99 at 153 instead of a negative
    // value.
    for (char b : stream)
        framer.OnReceiveByte(uint8_t(b));
    EXPECT_EQ(window.acks, QStringList{"ACK receive"});
    // An exact match: neither the unknown command nor the abandoned frame may add a call, and the
    // routing frame right behind the abandoned one must still arrive whole.
    EXPECT_EQ(window.calls, QStringList{"ShowRoutingButtons(6)"});
    EXPECT_EQ(g_mixer.ch[6].main, 1);
    EXPECT_EQ(g_mixer.ch[6].sub[3], 1);
    EXPECT_EQ(framer.Buffered(), 0);
}

}
