// A point dragged on the EQ curve as a user drags it, over loopback TCP: every move reaches
// the console as its exact band frame, and the console's echoes do not move the point
// while it is held.
#include "LinkWindowTest.h"
#include "console/Lxover.h"
#include "controls/LFFt.h"
#include "platform/Seams.h"
#include "platform/WidgetInput.h"
#include "ui/Sync.h"
#include "ui/curves/Feq.h"

namespace {
class EqDragConsoleTest : public FreshConsoleWindowTest {
protected:
    void PrepareModel() override { g_system.firmwareVersion = 48; }
};
}

TEST_F(EqDragConsoleTest, EveryMoveArrivesAsTheExactBandFrame)
{
    FoundTcp();
    ASSERT_TRUE(ConnectAndWaitReady());
    w->resize(1225, 741);
    w->show();
    w->Find<TPageControl>("eqpg")->SetActivePageIndex(3);
    w->m_xover->SelectChannel(2);
    w->Sync()->ShowSelectedChannel(2);
    if (!w->IsEqOn()) {
        w->Find<TCnButton>("EQPowerBtn")->Click();
        ASSERT_TRUE(console.waitForCommand(Cmd::EqBand, 3000));   // the switch's own frame
    }
    g_mixer.ch[2].bandFreq[2] = 40;
    g_mixer.ch[2].bandGain[2] = 24;
    w->Sync()->ShowEqBandCurve(2, 2);
    console.clearReceived();

    auto* plot = w->Find<LFFt>("LFFt1");
    ASSERT_NE(plot, nullptr);
    const TFFtBlock& b = plot->Block(3);
    const QPoint start(plot->GetPlotLeft() + int(plot->ScreenX(b.x)), plot->GetPlotTop() + int(plot->ScreenY(b.y)));
    WidgetInput::Press(plot, start);
    ASSERT_EQ(w->m_dragPoint, 3);
    const QPoint to[] = {
        QPoint(plot->GetPlotLeft() + int(plot->ScreenX(GridX(1000))), plot->GetPlotTop() + int(plot->ScreenY(6))),
        QPoint(plot->GetPlotLeft() + int(plot->ScreenX(GridX(4000))), plot->GetPlotTop() + int(plot->ScreenY(-10))),
    };
    QList<QByteArray> expected;
    for (const QPoint& p : to) {
        WidgetInput::Move(plot, p);
        const uint8_t f[14] = {0x01, 0x20, 0x03, 14, 0x69, 0x01, 3, 4, g_mixer.ch[2].bandType[2],
                               g_mixer.ch[2].bandFreq[2], g_mixer.ch[2].bandQ[2], g_mixer.ch[2].bandGain[2],
                               g_mixer.ch[2].eqBypass, 0x40};
        expected << QByteArray(reinterpret_cast<const char*>(f), 14);
    }
    EXPECT_NEAR(g_mixer.ch[2].bandGain[2], 24 - 10, 1);
    ASSERT_TRUE(console.waitForCommand(Cmd::EqBand, 3000, 2));
    EXPECT_EQ(console.frames(Cmd::EqBand), expected);

    // The console's echo of another value is dropped while the point is held.
    const uint8_t held = g_mixer.ch[2].bandGain[2];
    console.sendTcp(MakeConsoleFrame(Cmd::EqBand, {3, 4, 1, 20, 11, 40, 0}));
    Serve(100);
    EXPECT_EQ(g_mixer.ch[2].bandGain[2], held);
    WidgetInput::Release(plot, to[1]);
    EXPECT_FALSE(w->IsDraggingEqPoint());
    // Let go, the console's frames apply again.
    console.sendTcp(MakeConsoleFrame(Cmd::EqBand, {3, 4, 1, 20, 11, 38, 0}));
    EXPECT_TRUE(WaitUntil([] { return g_mixer.ch[2].bandGain[2] == 38; }));
}
