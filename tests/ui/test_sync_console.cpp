// End to end over loopback TCP: the console's state shows in the window, a fader moved by
// the user reaches the console as its exact strip frame, and the console's strip frame
// moves the window's fader.
#include "LinkWindowTest.h"
#include "platform/Seams.h"
#include "ui/ValueTables.h"

namespace {

class SyncConsoleTest : public FreshConsoleWindowTest {
protected:
    template <class T> T* C(const char* name) { return w->Find<T>(name); }
};

TEST_F(SyncConsoleTest, StateShownFaderSentAndConsoleFaderShown)
{
    // What the console holds differs from the fresh model in every checked place.
    const MixerModel fresh = g_mixer;
    const SystemSettings freshSystem = g_system;
    g_mixer.ch[4].fader = 37;
    g_mixer.ch[2].mute = 1;
    g_mixer.ch[0].delayBypass = 0;
    g_mixer.ch[0].delayTime = 1234;
    g_mixer.ch[3].pan = 3;
    g_mixer.ch[3].polarity = 1;
    g_mixer.ch[3].delayTime = 512;
    g_mixer.aux[1].post = 1;
    g_system.lcd = 4;
    console.setFullState(MakeFullState());
    g_mixer = fresh;
    g_system = freshSystem;

    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    ASSERT_TRUE(WaitUntil([&] { return C<TiSlider>("fad5")->Position() == 37; }));
    ASSERT_TRUE(WaitUntil([&] { return C<TEdit>("eddelay")->Text() == DelayText(1234); }));
    EXPECT_EQ(C<TCnButton>("btnMut3")->Color(), clRed);
    EXPECT_EQ(C<TCnButton>("AuxPost2")->Color(), clRed);
    EXPECT_EQ(C<TEdit>("lcdEd")->Text(), "5");
    EXPECT_EQ(C<TCnButton>("btnch1")->Color(), ColorOn);
    EXPECT_EQ(C<TCnButton>("delayBtn")->Caption(), "ON");

    // The user moves CH04's fader: its strip goes out as it is in the model.
    console.clearReceived();
    C<TiSlider>("fad4")->UserSetPosition(17);
    ASSERT_TRUE(console.waitForCommand(Cmd::ChannelStrip, 3000));
    ASSERT_EQ(console.frames(Cmd::ChannelStrip).size(), 1);
    EXPECT_EQ(console.frames(Cmd::ChannelStrip).first(),
              QByteArray::fromHex("012003" "12" "65" "01" "04" "00" "01" "11" "00" "03" "00" "00" "05" "0c" "01" "40"));

    // The console moves CH07's fader.
    console.sendTcp(MakeConsoleFrame(Cmd::ChannelStrip, {7, 0, 0, 29, 1, 12, 0, 0, 0, 0, 1}));
    ASSERT_TRUE(WaitUntil([&] { return C<TiSlider>("fad7")->Position() == 29; }));
    EXPECT_EQ(C<TCnButton>("btnMut7")->Color(), clRed);
    EXPECT_EQ(g_mixer.ch[6].fader, 29);
}

}
