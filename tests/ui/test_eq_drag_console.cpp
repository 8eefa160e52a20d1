// A point dragged on the EQ curve as a user drags it, over loopback TCP: every move reaches
// the console as its exact band frame, and the console's echoes do not move the point
// while it is held.
#include "LinkWindowTest.h"
#include "console/Lxover.h"
#include "controls/LFFt.h"
#include "platform/Seams.h"
#include "platform/WidgetInput.h"
#include "ui/Sync.h"
#include <cmath>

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
    g_mixer.ch[2].bandType[2] = 1;
    g_mixer.ch[2].bandFreq[2] = 40;   // 1400 Hz
    g_mixer.ch[2].bandQ[2] = 11;
    g_mixer.ch[2].bandGain[2] = 34;   // +10 dB
    w->Sync()->ShowEqBandCurve(2, 2);
    console.clearReceived();

    auto* plot = w->Find<LFFt>("LFFt1");
    ASSERT_NE(plot, nullptr);
    // Where the plot page sits in the control and its size, read back as the handler does.
    const int left = plot->GetPlotLeft(), top = plot->GetPlotTop();
    const int W = plot->GetPlotWidth(), H = plot->GetPlotHeight();
    // The arithmetic below needs a few pixels per dB and per table step.
    ASSERT_GE(W, 150);
    ASSERT_GE(H, 150);
    const TFFtBlock& b = plot->Block(3);
    const QPoint start(left + int(plot->ScreenX(b.x)), top + int(plot->ScreenY(b.y)));
    WidgetInput::Press(plot, start);
    ASSERT_EQ(w->m_dragPoint, 3);

    // The pixel where the plot reads hz across (x 310..995 over W pixels, grid x =
    // 1024 log10(f) / log10(24000)); each target is a table frequency whose neighbours lie
    // several pixels away. Down the plot, the row whose truncated reading (68 dB over H
    // pixels, -34 at the top) is n: three quarters down that 1 dB row, so that rounding
    // would read one more than truncating does.
    const auto column = [&](double hz) {
        const double x = 1024 * std::log10(hz) / std::log10(24000.0);
        return left + int(std::lround((x - 310) / 685 * W));
    };
    const auto row = [&](int n) { return top + int(std::lround((n + 34 + 0.75) / 68 * H)); };
    struct Move {
        QPoint to;
        uint8_t freq, gain;
    };
    const Move moves[] = {
        // Under the mouse +6.25 dB, read as -7; the point held is at +10 dB, above 0, so
        // the reading takes 1 more: -6, +6 dB, gain index 30. 4000 Hz is index 50.
        {QPoint(column(4000), row(-7)), 50, 30},
        // Under the mouse -4.75 dB, read as 4; the point is at +6 dB: 5, so -5 dB, index 19.
        // 250 Hz is index 23.
        {QPoint(column(250), row(4)), 23, 19},
        // Under the mouse -9.75 dB, read as 9; the point is now at -5 dB, below 0: no 1
        // more, -9 dB, index 15. 10000 Hz is index 61.
        {QPoint(column(10000), row(9)), 61, 15},
    };
    QList<QByteArray> expected;
    for (const Move& m : moves) {
        WidgetInput::Move(plot, m.to);
        // Channel 3, band 3 (+2 on the wire), peaking, Q 11, EQ on.
        const uint8_t f[14] = {0x01, 0x20, 0x03, 14, 0x69, 0x01, 3, 4, 1, m.freq, 11, m.gain, 0, 0x40};
        expected << QByteArray(reinterpret_cast<const char*>(f), 14);
    }
    ASSERT_TRUE(console.waitForCommand(Cmd::EqBand, 3000, 3));
    EXPECT_EQ(console.frames(Cmd::EqBand), expected);
    EXPECT_EQ(w->Find<TUpDown>("up_freq3")->Position(), 61);
    EXPECT_EQ(w->Find<TUpDown>("ga_up_freq3")->Position(), 15);

    // The console's echo of another value is dropped while the point is held.
    const uint8_t held = g_mixer.ch[2].bandGain[2];
    console.sendTcp(MakeConsoleFrame(Cmd::EqBand, {3, 4, 1, 20, 11, 40, 0}));
    Serve(100);
    EXPECT_EQ(g_mixer.ch[2].bandGain[2], held);
    WidgetInput::Release(plot, moves[2].to);
    EXPECT_FALSE(w->IsDraggingEqPoint());
    // Let go, the console's frames apply again.
    console.sendTcp(MakeConsoleFrame(Cmd::EqBand, {3, 4, 1, 20, 11, 38, 0}));
    EXPECT_TRUE(WaitUntil([] { return g_mixer.ch[2].bandGain[2] == 38; }));
}
