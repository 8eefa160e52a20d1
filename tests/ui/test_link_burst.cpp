// A console that sends a long burst of frames back to back, over either link: the
// window reads every byte, frames each in order and still answers what comes after,
// while its poll timer keeps ticking. Handling a full state serves waiting events, so
// the link's read events come back while the handler is still at work.
#include "LinkWindowTest.h"
#include "console/MixerModel.h"
#include "platform/Seams.h"
#include "platform/TClientSocket.h"
#include "platform/TComPort.h"
#include <QElapsedTimer>

namespace {

enum class Via { Serial, Tcp };

class LinkBurstTest : public FreshConsoleWindowTest, public ::testing::WithParamInterface<Via> {
protected:
    void Send(const QByteArray& bytes)
    {
        if (GetParam() == Via::Serial)
            console.sendSerial(bytes);
        else
            console.sendTcp(bytes);
    }
    void Found()
    {
        if (GetParam() == Via::Serial)
            FoundSerial();
        else
            FoundTcp();
    }
};

// The full state the console holds after its k-th change: a few values that tell
// one state from the next.
QByteArray NumberedState(int k)
{
    const MixerModel saved = g_mixer;
    g_mixer.ch[1].fader = uint8_t(k % 40);
    g_mixer.ch[6].fader = 5;
    g_mixer.ch[2].mute = uint8_t(k % 2);
    const QByteArray state = MakeFullState();
    g_mixer = saved;
    return state;
}

QByteArray StripFrame(int ch, int fader, int mute)
{
    return MakeConsoleFrame(Cmd::ChannelStrip, {ch + 1, 0, 0, fader, mute, 12, 0, 0, 0, 0, 1});
}

TEST_P(LinkBurstTest, EveryFrameOfABurstIsHandledInOrderAndTheLinkLivesOn)
{
    Found();
    ASSERT_TRUE(ConnectAndWaitReady());
    // The window's timers run through the burst as they would for the user, the poll
    // tick often enough to fall between frames.
    w->polltimer->SetInterval(20);
    w->polltimer->SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return console.count(Cmd::Poll) > 0; }));

    // 200 full states back to back, a section frame behind every tenth (each state
    // overwrites it again); the strip frame for CH07 after the last state is the only
    // place its fader reads 33.
    constexpr int kStates = 200;
    QByteArray burst;
    for (int k = 0; k < kStates; ++k) {
        burst += NumberedState(k);
        if (k % 10 == 0)
            burst += StripFrame(4, k % 40, 0);
    }
    burst += StripFrame(6, 33, 1);
    const int selectsBefore = console.count(Cmd::Select);
    Send(burst);

    // Every full state selects channel 1 on the console once it is stored.
    ASSERT_TRUE(WaitUntil([&] { return console.count(Cmd::Select) >= selectsBefore + kStates; }, 60000))
        << "full states handled: " << console.count(Cmd::Select) - selectsBefore << " of " << kStates;
    ASSERT_TRUE(WaitUntil([&] { return g_mixer.ch[6].fader == 33; }, 10000));
    EXPECT_EQ(console.count(Cmd::Select), selectsBefore + kStates);
    EXPECT_EQ(g_mixer.ch[1].fader, (kStates - 1) % 40);
    EXPECT_EQ(g_mixer.ch[2].mute, (kStates - 1) % 2);
    EXPECT_EQ(g_mixer.ch[6].mute, 1);
    EXPECT_EQ(w->Find<TiSlider>("fad2")->Position(), (kStates - 1) % 40);
    EXPECT_EQ(w->Find<TiSlider>("fad7")->Position(), 33);
    EXPECT_EQ(Panel(1), "On");

    // A state sent after the burst is still answered, and so is an acknowledgement.
    const int selectsAfter = console.count(Cmd::Select);
    Send(NumberedState(7));
    ASSERT_TRUE(WaitUntil([&] { return console.count(Cmd::Select) == selectsAfter + 1; }, 5000));
    EXPECT_EQ(g_mixer.ch[1].fader, 7);
    w->Find<TMemo>("mo")->Clear();
    Send(MakeConsoleFrame(Cmd::Ack, QByteArray()));
    EXPECT_TRUE(WaitUntil([&] { return Lines("mo").contains("ACK receive"); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkBurstTest, ::testing::Values(Via::Serial, Via::Tcp),
                         [](const ::testing::TestParamInfo<Via>& info) {
                             return std::string(info.param == Via::Serial ? "Serial" : "Tcp");
                         });

}
