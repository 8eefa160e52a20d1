// Picking and dragging the curve's points on LFFt1 with real mouse events.
#include "SyncWindowFixture.h"
#include "controls/LFFt.h"
#include "platform/WidgetInput.h"
#include "ui/curves/CurveRendering.h"

namespace {
class EqPlotTest : public WindowTest {
protected:
    LFFt* plot = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        g_system.firmwareVersion = 48;
        w->resize(1225, 741);
        w->show();
        C<TPageControl>("eqpg")->SetActivePageIndex(3);
        plot = C<LFFt>("LFFt1");
        Select(5);
        if (!w->IsEqOn())
            Btn("EQPowerBtn")->Click();
        client.clear();
        sleeps.clear();
    }
    void Select(int ch)
    {
        X().SelectChannel(ch);
        S().ShowSelectedChannel(ch);
        Drain();
    }
    // The pixel of a point's marker on the control.
    QPoint PointAt(int i) const
    {
        const TFFtBlock& b = plot->Block(i);
        return QPoint(plot->GetPlotLeft() + int(plot->ScreenX(b.x)), plot->GetPlotTop() + int(plot->ScreenY(b.y)));
    }
    // A pixel for a frequency and gain in plot units.
    QPoint At(double gridX, double gain) const
    {
        return QPoint(plot->GetPlotLeft() + int(plot->ScreenX(gridX)), plot->GetPlotTop() + int(plot->ScreenY(gain)));
    }
    void SetBand(int ch, int band, uint8_t freq, uint8_t gain)
    {
        X().SetEqBandFreq(freq, EqBand{band}, ch);
        X().SetEqBandGain(gain, EqBand{band}, ch);
        S().ShowEqBandCurve(band, ch);
    }
};
}

TEST_F(EqPlotTest, PressOnAMarkerPicksItsPointOnlyWithTheLeftButton)
{
    ASSERT_GT(plot->GetPlotWidth(), 0);
    SetBand(5, 1, 30, 30);   // band 2 at +6 dB
    WidgetInput::Press(plot, PointAt(2));
    EXPECT_EQ(w->m_dragPoint, 2);
    EXPECT_EQ(w->m_eqMouseHeld, 1);
    EXPECT_EQ(plot->cursor().shape(), Qt::CrossCursor);
    WidgetInput::Release(plot, PointAt(2));
    EXPECT_EQ(w->m_dragPoint, -1);
    EXPECT_EQ(w->m_eqMouseHeld, 0);

    WidgetInput::Press(plot, PointAt(2), Qt::RightButton);
    EXPECT_EQ(w->m_dragPoint, -1);
    EXPECT_EQ(w->m_eqMouseHeld, 1);
    // Moving over the point with the button still held picks it up.
    QMouseEvent move(QEvent::MouseMove, QPointF(PointAt(2)), plot->mapToGlobal(QPointF(PointAt(2))), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    EXPECT_EQ(w->m_dragPoint, 2);
    WidgetInput::Release(plot, PointAt(2), Qt::RightButton);
}

TEST_F(EqPlotTest, OverlappingPointsGiveTheHigherNumber)
{
    SetBand(5, 3, 72, 24);   // band 4 at 19.2 kHz, 0 dB: on the low-pass filter's off place
    S().ShowFilterMarker(FilterSide::LowPass, 5);
    const QPoint p4 = PointAt(4), p5 = PointAt(5);
    ASSERT_LE(std::abs(p4.x() - p5.x()), 1);
    WidgetInput::Press(plot, p5);
    EXPECT_EQ(w->m_dragPoint, 5);
    WidgetInput::Release(plot, p5);
}

TEST_F(EqPlotTest, DragSendsOneBandFramePerMoveAndStopsAtTheLimits)
{
    GoOnline();
    SetBand(5, 1, 30, 24);
    WidgetInput::Press(plot, PointAt(2));
    ASSERT_EQ(w->m_dragPoint, 2);
    // Past the top of the plot: +24 dB, not +34; past its left end: 21 Hz.
    WidgetInput::Move(plot, QPoint(plot->GetPlotLeft() - 200, 0));
    EXPECT_EQ(g_mixer.ch[5].bandGain[1], 48);
    EXPECT_EQ(g_mixer.ch[5].bandFreq[1], 0);
    EXPECT_EQ(UpDown("ga_up_freq2"), 48);
    // Far right and far down: 19200 Hz and -24 dB.
    WidgetInput::Move(plot, QPoint(plot->width() + 500, plot->height() + 500));
    EXPECT_EQ(g_mixer.ch[5].bandFreq[1], 72);
    EXPECT_EQ(g_mixer.ch[5].bandGain[1], 0);
    ASSERT_EQ(client.writes.size(), 2);
    const uint8_t expected[14] = {0x01, 0x20, 0x03, 14, 0x69, 0x01, 6, 3, g_mixer.ch[5].bandType[1], 72,
                                  g_mixer.ch[5].bandQ[1], 0, g_mixer.ch[5].eqBypass, 0x40};
    EXPECT_EQ(client.writes[1], QByteArray(reinterpret_cast<const char*>(expected), 14));
    EXPECT_TRUE(sleeps.empty());
    WidgetInput::Release(plot, QPoint(-50, -50));   // let go outside the plot
    EXPECT_EQ(w->m_dragPoint, -1);
    EXPECT_EQ(w->m_eqMouseHeld, 0);
    EXPECT_EQ(client.writes.size(), 2);   // the release sends nothing
}

TEST_F(EqPlotTest, NearestGainOnBothScales)
{
    struct Case { int version; double db; int index; };
    const Case cases[] = {
        {48, 24, 48}, {48, -24, 0}, {48, 0.4, 24}, {48, 30, 48},
        {47, 4, 15}, {47, 7, 16}, {47, 8, 17}, {47, 3, 14}, {47, 0, 12}, {47, 24, 24},
    };
    for (const Case& c : cases) {
        g_system.firmwareVersion = uint8_t(c.version);
        EXPECT_EQ(w->NearestGainIndex(c.db), c.index) << c.version << " " << c.db;
    }
    EXPECT_EQ(TFmain::NearestFrequencyIndex(21), 0);
    EXPECT_EQ(TFmain::NearestFrequencyIndex(1e9), 72);
    EXPECT_EQ(TFmain::NearestFrequencyIndex(std::nan("")), 0);
}

TEST_F(EqPlotTest, ChannelsWithoutFiltersDragOnlyTheirBands)
{
    for (int ch = 37; ch <= 44; ++ch) {
        SCOPED_TRACE(ch);
        Select(ch);
        if (!w->IsEqOn())
            Btn("EQPowerBtn")->Click();
        const uint8_t highPass = g_mixer.ch[ch].highPass;
        // Point 0 sits at the left end; dragging it changes nothing.
        w->m_eqMouseHeld = 1;
        w->m_dragPoint = 0;
        WidgetInput::Move(plot, At(GridX(1000), 0));
        EXPECT_EQ(g_mixer.ch[ch].highPass, highPass);
        w->m_dragPoint = 1;
        WidgetInput::Move(plot, At(GridX(1000), 0));
        EXPECT_EQ(g_mixer.ch[ch].bandFreq[0], TFmain::NearestFrequencyIndex(1000));
        WidgetInput::Release(plot, At(0, 0));
    }
}

TEST_F(EqPlotTest, DraggingTheHighPassPointSendsTheGateCommand)
{
    GoOnline();
    w->m_eqMouseHeld = 1;
    w->m_dragPoint = 0;
    WidgetInput::Move(plot, At(GridX(100), 0));
    EXPECT_EQ(g_mixer.ch[5].highPass, TFmain::NearestFrequencyIndex(100));
    EXPECT_EQ(UpDown("upgateHP"), g_mixer.ch[5].highPass);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(CommandOf(client.writes[0]), Cmd::Gate);
    WidgetInput::Release(plot, At(0, 0));
}

TEST_F(EqPlotTest, ADragNeverStaysArmed)
{
    SetBand(5, 1, 30, 30);
    // Let go where the plot never heard of it: the next move without a button ends it.
    WidgetInput::Press(plot, PointAt(2));
    ASSERT_EQ(w->m_dragPoint, 2);
    QMouseEvent hover(QEvent::MouseMove, QPointF(PointAt(2)), plot->mapToGlobal(QPointF(PointAt(2))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &hover);
    EXPECT_EQ(w->m_dragPoint, -1);
    EXPECT_EQ(w->m_eqMouseHeld, 0);
    EXPECT_FALSE(w->IsDraggingEqPoint());

    // Another channel selected mid-drag.
    WidgetInput::Press(plot, PointAt(2));
    ASSERT_EQ(w->m_dragPoint, 2);
    Select(6);
    EXPECT_EQ(w->m_dragPoint, -1);

    // With EQ off a press arms nothing but still marks the button held.
    WidgetInput::Release(plot, PointAt(2));
    if (w->IsEqOn())
        Btn("EQPowerBtn")->Click();
    ASSERT_FALSE(w->IsEqOn());
    WidgetInput::Press(plot, PointAt(2));
    EXPECT_EQ(w->m_dragPoint, -1);
    EXPECT_EQ(w->m_eqMouseHeld, 1);
    WidgetInput::Release(plot, PointAt(2));
}

TEST_F(EqPlotTest, NoAreaNoHit)
{
    double px = 0, py = 0;
    LFFt empty(nullptr);
    empty.resize(0, 0);
    EXPECT_FALSE(w->EqPlotPosition(&empty, 10, 10, 0, px, py));
}
