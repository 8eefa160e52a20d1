// End to end over loopback TCP with the fake console: the effects editor, the aux sends,
// post and routing switches and the assignment spin reach the console as their exact
// frames, and the console's effect, aux and meter frames show in the window.
#include "LinkWindowTest.h"
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "ui/Sync.h"
#include <QCoreApplication>

namespace {

class EditorsConsoleTest : public FreshConsoleWindowTest {
protected:
    void SetUp() override
    {
        FreshConsoleWindowTest::SetUp();
        FoundTcp();
        ASSERT_TRUE(ConnectAndWaitReady());
        console.clearReceived();
    }
    template <class T> T* C(const char* name) { return w->Find<T>(name); }
    // The one frame of the command that the console has received since the last clear.
    QByteArray Only(Cmd command)
    {
        if (!console.waitForCommand(command, 3000))
            return QByteArray("<none>");
        const QList<QByteArray> frames = console.frames(command);
        return frames.size() == 1 ? frames.first() : QByteArray("<several>");
    }
};

TEST_F(EditorsConsoleTest, EffectTypeAndStepReachTheConsoleAndItsReportShows)
{
    C<TPageControl>("effectpg")->SetActivePageIndex(0);
    C<TRadioGroup>("efgpx1")->UserClickItem(3);   // Delay
    EXPECT_EQ(Only(Cmd::Select), QByteArray::fromHex("012003" "0a" "73" "01" "03" "01" "04" "40"));
    for (int p = 0; p < 12; ++p)
        g_mixer.fx[0].param[3][p] = uint8_t(10 + p);
    C<TUpDown>("up1_type3_par0")->SetPosition(10);
    C<TUpDown>("up1_type3_par0")->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(Only(Cmd::Effect), QByteArray::fromHex("012003" "15" "6c" "01" "01" "04" "0b" "0b0c0d0e0f101112131415" "40"));
    EXPECT_EQ(C<TEdit>("ed_up1_type3_par0")->Text(), "110ms");

    // The console reports FX2 running Tremolo: the selector follows, which tells the
    // console the selection back, and the parameters show with their units.
    console.clearReceived();
    console.sendTcp(MakeConsoleFrame(Cmd::Effect, {2, 0, 6, 20, 30, 40, 50, 60, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(WaitUntil([&] { return C<TEdit>("ed_up2_type5_par2")->Text() == "40%"; }));
    EXPECT_EQ(C<TEdit>("ed_up2_type5_par1")->Text(), "30");
    EXPECT_EQ(C<TRadioGroup>("efgpx2")->ItemIndex(), 5);
    EXPECT_EQ(C<TPageControl>("FX2PGEFT")->ActivePageIndex(), 5);
    EXPECT_EQ(g_mixer.fx[1].type, 5);
    EXPECT_EQ(Only(Cmd::Select), QByteArray::fromHex("012003" "0a" "73" "01" "03" "02" "06" "40"));
}

TEST_F(EditorsConsoleTest, SendsPostAndRoutingReachTheConsoleAndItsAuxRowShows)
{
    w->m_xover->SelectChannel(2);
    for (int row = 0; row < kAuxRowCount; ++row)
        g_mixer.aux[row].level[2] = uint8_t(row * 2);
    C<TiSlider>("bus_sd2")->UserSetPosition(33);
    EXPECT_EQ(Only(Cmd::ChannelAuxSends), QByteArray::fromHex("012003" "12" "6b" "01" "03" "00" "21" "0406080a0c0e1012" "40"));

    g_mixer.aux[0].post = 0;
    C<TCnButton>("AuxPost1")->SetColor(clBtnFace);
    C<TCnButton>("AuxPost1")->Click();
    EXPECT_EQ(Only(Cmd::AuxPost), QByteArray::fromHex("012003" "09" "6a" "01" "01" "01" "40"));

    g_mixer.ch[2].main = 0;
    for (uint8_t& s : g_mixer.ch[2].sub)
        s = 0;
    C<TCnButton>("subAsign0")->SetColor(clBtnFace);
    C<TCnButton>("subAsign0")->Click();
    EXPECT_EQ(Only(Cmd::Routing), QByteArray::fromHex("012003" "0d" "66" "01" "03" "0100000000" "40"));

    // The console's block of Aux2's sends to CH01-CH08, post on.
    g_system.firmwareVersion = 48;
    console.sendTcp(MakeConsoleFrame(Cmd::AuxSends1To8, {2, 1, 42, 1, 0, 0, 0, 0, 0, 7}));
    ASSERT_TRUE(WaitUntil([&] { return C<TUpDown>("aux2_bus1")->Position() == 42; }));
    EXPECT_EQ(C<TEdit>("ed_aux2_bus1")->Text(), "0.0dB");
    EXPECT_EQ(C<TEdit>("ed_aux2_bus2")->Text(), "-60dB");
    EXPECT_EQ(C<TUpDown>("aux2_bus8")->Position(), 7);
    EXPECT_EQ(C<TCnButton>("AuxPost2")->Color(), clRed);
}

TEST_F(EditorsConsoleTest, TheAssignmentSpinSendsTheRowsBandZeroWithItsBus)
{
    g_system.sampleRate = 0;   // 96 kHz
    g_mixer.geq[4].band[0] = 20;
    g_mixer.geq[4].assign = 9;
    g_mixer.geq[3].assign = 9;
    g_mixer.geq[5].assign = 9;
    g_mixer.geq[6].assign = 9;
    w->PrepareGeqAssignSpin();
    C<TPageControl>("pgGEQ3")->SetActivePageIndex(4);
    w->ShowGeqAssignControls();
    C<TsSpinEdit>("ed_upAsign")->UserClickDown();   // from none (9) down to Aux8
    EXPECT_EQ(Only(Cmd::GeqBand), QByteArray::fromHex("012003" "0b" "6d" "01" "05" "00" "14" "08" "40"));
    EXPECT_EQ(C<TsSpinEdit>("ed_upAsign")->Text(), "Aux8");
}

TEST_F(EditorsConsoleTest, TheConsolesMeterFramesMoveTheBarsAndTheLamps)
{
    // The refreshes the connection queued for later run first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    w->m_xover->SelectChannel(9);
    g_mixer.ch[9].gateBypass = 0;
    C<TCnButton>("GateBtn")->SetColor(ColorOn);
    console.sendTcp(MakeConsoleFrame(Cmd::Meters, {2, 1, 2, 3, 4, 5, 6, 7, 8, 0x02, 0x00}));
    ASSERT_TRUE(WaitUntil([&] { return C<TiLedBar>("led16")->Position() == 8; }));
    EXPECT_EQ(C<TiLedBar>("led9")->Position(), 1);
    EXPECT_EQ(w->m_gateLed->Lamp()->BrushColor(), w->m_gateLed->OnColor());
}

}
