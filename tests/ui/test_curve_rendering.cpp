// The curve rendering on the real window: the model's curves on LFFt1, Gft and tempFFt,
// the page rule, the filter markers, hostile console states, and a picture of the EQ page.
#include "SyncWindowFixture.h"
#include "controls/LFFt.h"
#include "support/ConsoleFrames.h"
#include "ui/curves/CurveRendering.h"
#include <QDir>
#include <cmath>

namespace {

// The environment variable wins and the program's own directory is the fallback. The result of
// mkpath is not checked here, so a directory that cannot be made shows up later, as a failed save.
QString OutputDir()
{
    const QString dir = qEnvironmentVariable("SARONEL_TEST_OUTPUT", QCoreApplication::applicationDirPath());
    QDir().mkpath(dir);
    return dir;
}

class CurveRenderingTest : public WindowTest {
protected:
    LFFt* Plot(const char* name) { return C<LFFt>(name); }
    LCurveRendering& R() { return *w->Curves(); }
    void ShowPage(int page) { C<TPageControl>("eqpg")->SetActivePageIndex(page); }
    // A curve counts only if it has the full number of grid points, so a plot holding a shorter
    // one is reported as having none.
    bool HasCurve(const char* plot)
    {
        int n = 0;
        return Plot(plot)->GetPlotNumPoints(n, 0) && n == kResponsePoints;
    }
    // The buffer starts as NaN, so if the plot has no curve to copy, the comparisons on the result
    // fail instead of passing on zeros.
    std::vector<double> CurveOf(const char* plot)
    {
        std::vector<double> y(kResponsePoints, std::nan(""));
        Plot(plot)->GetPlotY(y.data(), 0);
        return y;
    }
    static bool AllFinite(const double* v, int n)
    {
        for (int i = 0; i < n; ++i)
            if (!std::isfinite(v[i]))
                return false;
        return true;
    }
    // Every curve, section and marker of the window holds a finite number.
    void ExpectEverythingFinite()
    {
        // The bound is inclusive because the overview's curve has the index right after the last
        // channel's.
        for (int c = 0; c <= kOverviewCurve; ++c) {
            Channel* ch = R().ChannelCurve(c);
            ASSERT_NE(ch, nullptr);
            EXPECT_TRUE(AllFinite(ch->Sum(), kResponsePoints)) << "sum of curve " << c;
            for (int s = 0; s < kCurveSections; ++s)
                EXPECT_TRUE(AllFinite(ch->Band(s)->Response(), kResponsePoints)) << "curve " << c << " section " << s;
        }
        for (const char* plot : {"LFFt1", "Gft"}) {
            // A plot with no curve is skipped, since CurveOf would hand back its NaN filling. The
            // markers are checked either way, because they hold positions even when no curve is
            // drawn.
            if (HasCurve(plot)) {
                const std::vector<double> y = CurveOf(plot);
                EXPECT_TRUE(AllFinite(y.data(), kResponsePoints)) << plot;
            }
            for (int m = 0; m < LFFtMarkers::kCount; ++m) {
                EXPECT_TRUE(std::isfinite(Plot(plot)->Block(m).x)) << plot << " marker " << m;
                EXPECT_TRUE(std::isfinite(Plot(plot)->Block(m).y)) << plot << " marker " << m;
            }
        }
    }
};

TEST_F(CurveRenderingTest, ConstructionFindsThePlotsMakesTheCurvesAndGoesOnToResetTheEffects)
{
    ASSERT_TRUE(X().m_hasCurves);
    ASSERT_NE(w->Curves(), nullptr);
    for (int c = 0; c < kOverviewCurve; ++c) {
        ASSERT_NE(R().ChannelCurve(c), nullptr);
        EXPECT_EQ(R().ChannelCurve(c)->Plot(), Plot("LFFt1"));
        EXPECT_EQ(R().ChannelCurve(c)->Count(), 6);
        EXPECT_EQ(R().ChannelCurve(c)->Color(), TColor(0x808080));
    }
    EXPECT_EQ(R().OverviewCurve()->Plot(), Plot("Gft"));
    ASSERT_NE(R().ScratchCurve(), nullptr);
    EXPECT_EQ(R().ScratchCurve()->Plot(), Plot("tempFFt"));
    EXPECT_FALSE(Plot("tempFFt")->Visible());
    // Both visible plots have the equaliser look.
    for (const char* name : {"LFFt1", "Gft"}) {
        LFFt* p = Plot(name);
        // The fixed range lies just inside the grid positions of 21 Hz (309.11) and 19200 Hz
        // (1001.34). Automatic scaling has to be off, or the plot could replace the range with one
        // taken from its data.
        EXPECT_EQ(p->XMin(), 310);
        EXPECT_EQ(p->XMax(), 995);
        EXPECT_EQ(p->YMin(), -34);
        EXPECT_EQ(p->YMax(), 34);
        EXPECT_FALSE(p->XAutoScale());
        EXPECT_EQ(p->FwaveType(), 1);
    }
    // Until the first full state the effects show the reset: type 11, every parameter 32.
    for (int proc = 0; proc < kEffectCount; ++proc) {
        // The effects are checked here because their reset comes after the curves are made:
        // finding it done shows that construction did not stop at the plots.
        EXPECT_EQ(g_mixer.fx[proc].type, 11) << proc;
        for (int t = 0; t < kEffectTypeCount; ++t)
            for (int par = 0; par < kEffectParamCount; ++par)
                ASSERT_EQ(g_mixer.fx[proc].param[t][par], 32) << proc << " " << t << " " << par;
    }
}

// The same call is made on three pages with nothing else changed, so any difference comes from the
// page alone. Page 1 shows neither plot, page 3 shows LFFt1 and page 0 shows Gft.
TEST_F(CurveRenderingTest, BandsDrawOnlyOnThePlotShownAndTheNextCallDrawsWhatWasStored)
{
    const int ch = 5;
    g_mixer.ch[ch].bandFreq[1] = 38;   // 1000 Hz
    g_mixer.ch[ch].bandGain[1] = 36;   // +12 dB on the fine scale (version 0x30)
    g_mixer.ch[ch].bandQ[1] = 6;       // Q 1
    g_mixer.ch[ch].bandType[1] = 1;

    ShowPage(1);
    S().ShowEqBandCurve(1, ch);
    EXPECT_FALSE(HasCurve("LFFt1"));
    EXPECT_FALSE(HasCurve("Gft"));
    // Stored in both curves, drawn in neither.
    for (Channel* c : {R().ChannelCurve(ch), R().OverviewCurve()}) {
        // Band index 1 is section 2, because section 0 belongs to the high-pass filter and section
        // 5 to the low-pass.
        EXPECT_EQ(c->Band(2)->Params().freq, 1000);
        EXPECT_EQ(c->Band(2)->Params().gain, 12);
        // The parameters are stored but the response is not yet worked out, so code that reads
        // Response directly must not take stored settings as proof of a fresh curve.
        EXPECT_EQ(c->Band(2)->Response()[701], 0);
    }

    ShowPage(3);
    S().ShowEqBandCurve(1, ch);
    ASSERT_TRUE(HasCurve("LFFt1"));
    EXPECT_FALSE(HasCurve("Gft"));
    EXPECT_NEAR(CurveOf("LFFt1")[701], 12.0, 0.01);
    // The marker sits at the band's grid position and at its own gain, not at the height of the
    // summed curve.
    EXPECT_NEAR(Plot("LFFt1")->Block(2).x, 701.34, 0.005);
    EXPECT_EQ(Plot("LFFt1")->Block(2).y, 12);
    EXPECT_EQ(Plot("LFFt1")->Block(2).fillColor, TColor(0x0000FF));

    ShowPage(0);
    S().ShowEqBandCurve(1, ch);
    ASSERT_TRUE(HasCurve("Gft"));
    EXPECT_NEAR(CurveOf("Gft")[701], 12.0, 0.01);
}

TEST_F(CurveRenderingTest, BandTypesAndGainScalesFollowTheConsoleState)
{
    ShowPage(3);
    const int ch = 2;
    struct Case {
        uint8_t version, type, gainIndex;
        int curveType;
        double gain;
    };
    // From version 48 on, the gain is the index less 24, so 30 gives +6 and 0 gives -24. On the
    // older scale 14, 15 and 16 give 3, 4 and 5 while 12 gives 0, which no single offset can
    // explain. The console's types 4 and 5 become curve types 2 and 3, and type 1 stays 1.
    const Case cases[] = {
        {47, 4, 12, 2, 0}, {47, 5, 15, 3, 4}, {47, 1, 14, 1, 3}, {47, 1, 16, 1, 5},
        {48, 1, 24, 1, 0}, {48, 4, 30, 2, 6}, {48, 5, 0, 3, -24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version) << " type " << int(c.type) << " gain "
                                        << int(c.gainIndex));
        g_system.firmwareVersion = c.version;
        g_mixer.ch[ch].bandType[0] = c.type;
        g_mixer.ch[ch].bandGain[0] = c.gainIndex;
        S().ShowEqBandCurve(0, ch);
        EXPECT_EQ(R().ChannelCurve(ch)->Band(1)->Params().type, c.curveType);
        EXPECT_EQ(R().ChannelCurve(ch)->Band(1)->Params().gain, c.gain);
    }
}

TEST_F(CurveRenderingTest, FiltersThatAreOffShowTheirMarkersOnBothPlotsGreyPastTheProcessedChannels)
{
    ShowPage(2);   // drawn whatever the page
    struct Case {
        int ch;
        TColor highFill, lowFill, pen, text;
    };
    // Channels 36 and 37 stand on the two sides of the limit: 36 is the last with coloured markers
    // and 37 the first in grey.
    const Case cases[] = {
        {0, 0x00FF00, 0xFFFFFF, 0x000000, 0xFFFFFF},
        {36, 0x00FF00, 0xFFFFFF, 0x000000, 0xFFFFFF},
        {37, 0x808080, 0x808080, 0x808080, 0x808080},
        {44, 0x808080, 0x808080, 0x808080, 0x808080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        S().ShowFilterMarker(FilterSide::HighPass, c.ch);
        S().ShowFilterMarker(FilterSide::LowPass, c.ch);
        for (const char* plot : {"LFFt1", "Gft"}) {
            const TFFtBlock& hp = Plot(plot)->Block(0);
            const TFFtBlock& lp = Plot(plot)->Block(5);
            // Filters that are off are marked at the ends of the scale, the high-pass at the
            // position of 21 Hz and the low-pass at that of 19200 Hz.
            EXPECT_NEAR(hp.x, 309.11, 0.005);
            EXPECT_NEAR(lp.x, 1001.34, 0.005);
            EXPECT_EQ(hp.y, 0);
            EXPECT_EQ(hp.fillColor, c.highFill);
            EXPECT_EQ(lp.fillColor, c.lowFill);
            EXPECT_EQ(lp.penColor, c.pen);
            EXPECT_EQ(lp.textColor, c.text);
            EXPECT_TRUE(HasCurve(plot));
        }
        // An off filter is flat.
        for (int i = 0; i < kResponsePoints; ++i)
            ASSERT_NEAR(R().ChannelCurve(c.ch)->Band(0)->Response()[i], 0, 1e-9);
    }
}

TEST_F(CurveRenderingTest, FilterResponsesAreDrawnOnlyForProcessedChannels)
{
    ShowPage(3);
    // Channel 37 gets a real 1000 Hz setting on purpose, so its flat response must come from the
    // channel limit and not from a filter that is off.
    g_mixer.ch[37].lowPass = 38;
    S().ShowFilterCurve(FilterSide::LowPass, 37, 5);
    EXPECT_FALSE(HasCurve("LFFt1"));
    EXPECT_EQ(R().ChannelCurve(37)->Band(5)->Response()[800], 0);

    g_mixer.ch[36].lowPass = 38;   // 1000 Hz
    S().ShowFilterCurve(FilterSide::LowPass, 36, 5);
    ASSERT_TRUE(HasCurve("LFFt1"));
    // Point 800 is about 1.4 octaves above 1000 Hz, near 2640 Hz, far enough down the slope for
    // -20 dB to be an easy limit.
    EXPECT_LT(R().ChannelCurve(36)->Band(5)->Response()[800], -20);
    // The overview's section holds the same response, its marker is left for the Home page.
    EXPECT_EQ(R().OverviewCurve()->Band(5)->Response()[800], R().ChannelCurve(36)->Band(5)->Response()[800]);
    EXPECT_NEAR(Plot("LFFt1")->Block(5).x, 701.34, 0.005);
    EXPECT_EQ(Plot("LFFt1")->Block(5).y, 0);
    EXPECT_EQ(Plot("LFFt1")->Block(5).fillColor, TColor(0xFFFFFF));
    EXPECT_FALSE(HasCurve("Gft"));
}

// A console state full of numbers no table holds, through the full-state frame and the
// refreshes it starts, and then on the EQ page: every curve stays a number.
TEST_F(CurveRenderingTest, HostileConsoleStateRendersFiniteCurves)
{
    // The index (ch + b) % 6 gives the four bands of a channel four different types, and any six
    // channels in a row bring each type to each band. Channel 0 therefore has type 0 in its first
    // band, which the flat check near the end relies on.
    const uint8_t types[] = {0, 7, 11, 13, 17, 255};
    for (int ch = 0; ch < kChannelCount; ++ch) {
        ChannelRecord& r = g_mixer.ch[ch];
        for (int b = 0; b < kEqBandCount; ++b) {
            r.bandType[b] = types[(ch + b) % 6];
            r.bandFreq[b] = uint8_t(200 + b);
            r.bandQ[b] = b % 2 ? 0 : 255;
            r.bandGain[b] = uint8_t(250 - b);
        }
        r.highPass = 250;
        // Index 72 means off for the low-pass, so 73 is the first value past it, while the
        // high-pass uses one far outside.
        r.lowPass = 73;
        r.compRatio = 255;
        r.gateThreshold = 255;
        r.compThreshold = 255;
        r.compGain = 255;
    }
    g_system.firmwareVersion = 0x30;
    // The frame is made only after the records and the version are set, so that it can carry them.
    // Drain then runs the refreshes it queued before anything is checked.
    const QByteArray state = MakeFullState();
    w->DispatchFrame(state);
    Drain();
    ExpectEverythingFinite();

    // Bands are worked out only while a plot's page is up, so the same state is drawn again here
    // with the EQ page showing. The channels chosen lie on both sides of the limit between 36 and
    // 37.
    ShowPage(3);
    for (int ch : {0, 11, 36, 40, 44}) {
        for (int b = 0; b < kEqBandCount; ++b)
            S().ShowEqBandCurve(b, ch);
        S().ShowFilterCurve(FilterSide::HighPass, ch, 0);
        S().ShowFilterCurve(FilterSide::LowPass, ch, 5);
        S().ShowFilterControls(FilterSide::HighPass, ch);
        S().ShowFilterControls(FilterSide::LowPass, ch);
    }
    ExpectEverythingFinite();
    // The sections with no design of their own draw flat.
    EXPECT_EQ(R().ChannelCurve(0)->Band(1)->Params().type, 0);
    for (int i = 0; i < kResponsePoints; ++i)
        ASSERT_EQ(R().ChannelCurve(0)->Band(1)->Response()[i], 0.0) << i;
    // And the pictures of it paint.
    EXPECT_FALSE(Plot("LFFt1")->grab().isNull());
    // Thresholds and ratio are all 255 at this point, and each picture must still come back in the
    // size asked for.
    for (int size : {96, 192})
        EXPECT_EQ(S().DrawGateCurve(size, size, 0).size(), QSize(size, size));
    for (int size : {100, 200})
        EXPECT_EQ(S().DrawCompressorCurve(size, size, 0).size(), QSize(size, size));
}

// A gate frame through the receive path: the plot shown is drawn once, at the next paint,
// and shows what a full redraw shows; the Home page's plot waits until it is shown.
TEST_F(CurveRenderingTest, AGateFrameDrawsTheShownPlotOnceAndTheOtherWhenItIsShown)
{
    w->resize(1225, 741);
    w->show();
    ShowPage(3);
    X().SelectChannel(0);
    S().ShowSelectedChannel(0);
    Drain();
    LFFt* eq = Plot("LFFt1");
    LFFt* home = Plot("Gft");
    const int eqBefore = eq->PlotPageDraws(), homeBefore = home->PlotPageDraws();

    // Both filters off: their markers and the curve go to both plots.
    for (char b : MakeConsoleFrame(Cmd::Gate, {1, 5, 4, 5, 72, 0, 0}))
        w->OnReceiveByte(uint8_t(b));
    EXPECT_EQ(eq->PlotPageDraws(), eqBefore) << "nothing drawn inside the frame";
    Drain();
    EXPECT_EQ(eq->PlotPageDraws(), eqBefore + 1);
    EXPECT_EQ(home->PlotPageDraws(), homeBefore);
    const QImage painted = eq->Canvas().convertToFormat(QImage::Format_RGB32);
    const QImage redrawn = eq->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(painted == redrawn);

    ShowPage(0);
    Drain();
    EXPECT_EQ(home->PlotPageDraws(), homeBefore + 1);
    EXPECT_NEAR(home->Block(0).x, 309.11, 0.005);
    EXPECT_NEAR(home->Block(5).x, 1001.34, 0.005);
}

TEST(CurveSetUp, TheEqualiserLookIsDrawnOnceWhenThePlotIsPainted)
{
    QWidget window;
    window.resize(400, 300);
    LFFt plot(&window);
    plot.resize(360, 250);
    window.show();
    QCoreApplication::processEvents();
    const int before = plot.PlotPageDraws();
    SetupEqPlot(&plot);
    EXPECT_EQ(plot.PlotPageDraws(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(plot.PlotPageDraws(), before + 1);
}

// One picture of the EQ page with a channel's curve, for a person to look at, and the
// main window around it.
TEST_F(CurveRenderingTest, PictureOfTheEqPage)
{
    // The window is created, shown and started in the order of a real run, and the events are
    // processed before the page is used, so that the controls have their final layout when they
    // are grabbed.
    w->FormCreate();
    w->show();
    w->FormShow();
    QCoreApplication::processEvents();
    const int ch = 0;
    ChannelRecord& r = g_mixer.ch[ch];
    // On the fine scale these gains are +10, -8, +6 and -10 dB, two boosts and two cuts, so the
    // picture shows the curve on both sides of the 0 dB line.
    const uint8_t freq[] = {10, 27, 44, 62}, gain[] = {34, 16, 30, 14}, q[] = {6, 9, 11, 6};
    for (int b = 0; b < kEqBandCount; ++b) {
        r.bandType[b] = 1;
        r.bandFreq[b] = freq[b];
        r.bandGain[b] = gain[b];
        r.bandQ[b] = q[b];
    }
    r.bandType[3] = 5;   // high shelf
    r.eqBypass = 0;
    r.highPass = 5;      // 30 Hz
    r.lowPass = 72;      // off
    ShowPage(3);
    S().ShowEqBandControls(0, ch);
    S().RefreshEqBands(ch);
    // The refreshes queued so far must run before the curve is read or grabbed.
    Drain();
    S().ShowFilterUpDowns(ch);
    QCoreApplication::processEvents();

    ASSERT_TRUE(HasCurve("LFFt1"));
    // +10 dB at 62 Hz, -8 dB at 385 Hz.
    const std::vector<double> y = CurveOf("LFFt1");
    // An octave is about 70 grid points, which puts 62 Hz near 419 and 385 Hz near 604. Each
    // search window ends at or just before its band's centre. The limits stay well short of the
    // full gains because neighbouring sections overlap and shift the sum.
    EXPECT_GT(*std::max_element(y.begin() + 350, y.begin() + 420), 3.0);
    EXPECT_LT(*std::min_element(y.begin() + 520, y.begin() + 600), -6.0);

    // The curve's grey shows on the plot between the 0 dB line and the band's peak.
    LFFt* plot = Plot("LFFt1");
    const QImage shown = plot->grab().toImage();
    // Grid units become plot pixels through ScreenX and ScreenY, and the plot's left and top
    // offsets turn those into pixels of the grabbed widget. Without the offsets the wrong pixel
    // would be sampled.
    const int px = plot->GetPlotLeft() + int(plot->ScreenX(GridX(2000)));
    const int top = plot->GetPlotTop() + int(plot->ScreenY(4));
    EXPECT_EQ(shown.pixelColor(px, top).rgb(), ToQColor(0x808080).rgb());

    const QImage page = C<QWidget>("eqSheet")->grab().toImage();
    // The file names are fixed, so a new run replaces the pictures of the last one. A directory
    // that cannot be written fails the test here.
    ASSERT_TRUE(page.save(OutputDir() + "/eq_page.png"));
    const QImage window = w->grab().toImage();
    ASSERT_TRUE(window.save(OutputDir() + "/main_window_eq.png"));
    w->FormClose();
}

}   // namespace
