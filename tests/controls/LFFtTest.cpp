// The plot control: its plot list, limits and scaling, layout, painting and markers.
#include "PlotTwins.h"
#include "controls/LFFt.h"
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A parent for the plots: a control counts as visible by its own flag only when it is
// not a window of its own.
QWidget& Host()
{
    // Filled on the first call, when a test is already running, because a QWidget needs the
    // application object to exist. Being a bare pointer, it is not destroyed during program exit,
    // when that object may be gone.
    static QWidget* host = nullptr;
    if (!host)
        host = new QWidget;   // lives as long as the test program
    return *host;
}

// The control as it shows after a paint.
QImage Shown(LFFt& plot) { return plot.grab().toImage(); }

// ScreenX and ScreenY count from the corner of the plot page, while the image covers the whole
// control, so the page's left and top are added. The int casts cut the fraction off, and the
// lookup takes one image pixel per control pixel.
QColor At(const QImage& shown, const LFFt& plot, double x, double y)
{
    return shown.pixelColor(plot.GetPlotLeft() + int(plot.ScreenX(x)), plot.GetPlotTop() + int(plot.ScreenY(y)));
}

// A plot laid out at a size, with fixed limits, nothing but its curves and markers.
void Bare(LFFt& plot, int w, int h, double xMin, double xMax, double yMin, double yMax)
{
    plot.resize(w, h);
    // Auto-scaling goes off before the limits are set; left on, the next FFTDraw could replace
    // them with the range of its points.
    plot.SetXAutoScale(false);
    plot.SetYAutoScale(false);
    plot.SetXYMinMax(xMin, xMax, yMin, yMax);
    plot.SetShowHorzGrid(false);
    plot.SetShowVertGrid(false);
    plot.SetShowHorzTicks(false);
    plot.SetShowVertTicks(false);
    plot.SetAxisStyle(TAxisStyle::None);
    // Qt holds back the resize event of a widget that is not visible yet, so the layout is asked
    // for by hand before a test reads page sizes or screen positions.
    plot.ResizePaintPage();
}

// The pixel on the control of a point on linear axes, worked from the limits the test set:
// W * (x - min) / (max - min) across and H - H * (y - min) / (max - min) down, truncated.
QPoint LinearPixel(const LFFt& plot, double x, double y, double xMin, double xMax, double yMin, double yMax)
{
    const double w = plot.GetPlotWidth(), h = plot.GetPlotHeight();
    return QPoint(plot.GetPlotLeft() + int(w * (x - xMin) / (xMax - xMin)),
                  plot.GetPlotTop() + int(h - h * (y - yMin) / (yMax - yMin)));
}

// Hides the 15 markers a new control shows at (0, 0).
void HideMarkers(LFFt& plot)
{
    for (int n = 0; n < LFFtMarkers::kCount; ++n)
        plot.DrawUserGrid(0, 0, 0, n, true);
}

TEST(LFFtPlots, ANewControlHasTheValuesOfItsPropertyTable)
{
    LFFt p(&Host());
    EXPECT_EQ(p.Width(), 300);
    EXPECT_EQ(p.Height(), 250);
    // Not the stream defaults of the published type information (0, 14213278, 3, 1, -1).
    EXPECT_EQ(p.AxisColor(), TColor(0x00FF00));
    EXPECT_EQ(p.GridColor(), TColor(0x008000));
    EXPECT_EQ(p.NumHorzGrid(), 5);
    EXPECT_EQ(p.NumVertGrid(), 10);
    EXPECT_EQ(p.XMax(), 1000);
    EXPECT_EQ(p.XMin(), 0);
    EXPECT_EQ(p.YMax(), 15);
    EXPECT_EQ(p.YMin(), -15);
    EXPECT_EQ(p.AxisStyle(), TAxisStyle::CenteredBox);
    EXPECT_EQ(p.PointSize(), 2);
    EXPECT_EQ(p.XTitle(), "xx");
    EXPECT_EQ(p.YTitle(), "ff");
    EXPECT_EQ(p.PlotTitle(), "dd");
    EXPECT_EQ(p.PlotTitleFont().color, TColor(clLime));
    EXPECT_EQ(p.FFTNuimber, TFFTNumber::n1024);
    EXPECT_EQ(p.AxisLabelColor, TColor(0));
    EXPECT_EQ(p.FwaveType(), 0);
    // All zero means that a new marker is not hidden: it has shape 0 and sits at (0, 0). Tests
    // that look at pixels near the origin have to allow for this.
    for (int n = 0; n < LFFtMarkers::kCount; ++n) {
        EXPECT_EQ(p.Block(n).x, 0);
        EXPECT_EQ(p.Block(n).shape, 0);
        EXPECT_EQ(p.Block(n).hidden, 0);
        EXPECT_EQ(p.Block(n).fillColor, TColor(0));
    }
}

TEST(LFFtPlots, ReplacingAPlotKeepsItsColourStyleAndPlace)
{
    LFFt p(&Host());
    const double a[] = {1, 2, 3}, b[] = {4, 5}, c[] = {7, 8, 9, 10};
    // The arguments are points, count, plot number, colour and style. The result tells whether a
    // plot of that number was replaced, so the first two calls give false and the third, which
    // uses number 1 again, gives true.
    EXPECT_FALSE(p.FFTDraw(a, 3, 1, 0x0000FF, 3));
    EXPECT_FALSE(p.FFTDraw(b, 2, 2, 0x00FF00, 0));
    EXPECT_TRUE(p.FFTDraw(c, 4, 1, 0xFFFFFF, 1));

    TColor colour = 0;
    TPlotStyle style = 0;
    int count = 0;
    ASSERT_TRUE(p.GetPlotColor(colour, 1));
    ASSERT_TRUE(p.GetPlotStyle(style, 1));
    ASSERT_TRUE(p.GetPlotNumPoints(count, 1));
    // The replacing call passed 0xFFFFFF and style 1; both are ignored in favour of what plot 1
    // had, and only the points change.
    EXPECT_EQ(colour, TColor(0x0000FF));
    EXPECT_EQ(style, 3);
    EXPECT_EQ(count, 4);
    double x[4] = {}, y[4] = {};
    ASSERT_TRUE(p.GetPlotX(x, 1));
    ASSERT_TRUE(p.GetPlotY(y, 1));
    // No x values were given, so each point takes its index: the fourth point has x 3.
    EXPECT_EQ(x[3], 3);
    EXPECT_EQ(y[3], 10);
    // New plots go to the head; the replaced one stays behind plot 2.
    ASSERT_NE(p.Plots().Head(), nullptr);
    EXPECT_EQ(p.Plots().Head()->number, 2);
    EXPECT_EQ(p.Plots().Head()->next->number, 1);

    // A plot number the list does not hold: false, nothing written.
    double untouched = 42;
    EXPECT_FALSE(p.GetPlotY(&untouched, 9));
    EXPECT_EQ(untouched, 42);
    EXPECT_FALSE(p.SetPlotColor(0, 9));
    EXPECT_FALSE(p.RemovePlot(9));
    EXPECT_TRUE(p.RemovePlot(2));
    EXPECT_EQ(p.Plots().Head()->number, 1);

    // Evenly spaced x from first to last.
    const double e[] = {0, 0, 0, 0, 0};
    // This overload takes the first and last x before the plot number. Five points from 10 to 20
    // lie 10 / 4 = 2.5 apart, which puts the middle one at 15.
    p.FFTDraw(e, 5, 10.0, 20.0, 3, 0, 0);
    double ex[5] = {};
    p.GetPlotX(ex, 3);
    EXPECT_EQ(ex[0], 10);
    EXPECT_EQ(ex[2], 15);
    EXPECT_EQ(ex[4], 20);
}

TEST(LFFtPlots, CopiesTakeThePlotsInReverseOrderAndThePropertiesButNotTheColour)
{
    LFFt source(&Host());
    const double a[] = {1, 2}, b[] = {3, 4};
    source.FFTDraw(a, 2, 1, 0x0000FF, 0);
    source.FFTDraw(b, 2, 2, 0x00FF00, 0);
    source.SetGridColor(0x123456);
    source.SetColor(0x654321);
    source.SetPlotTitle("source");
    source.SetFwaveType(2);

    LFFt copy(source);
    ASSERT_NE(copy.Plots().Head(), nullptr);
    // The source list runs 2, 1. Copying walks it from the head and puts each plot at the head of
    // the new list, so the copy runs 1, 2.
    EXPECT_EQ(copy.Plots().Head()->number, 1);
    EXPECT_EQ(copy.Plots().Head()->next->number, 2);
    EXPECT_EQ(copy.GridColor(), TColor(0x123456));
    EXPECT_EQ(copy.PlotTitle(), "source");
    EXPECT_EQ(copy.Color(), TColor(clBlack));
    // The wave type itself is not carried over; instead the markers of the copy have shape 2, the
    // number given to the source as its wave type.
    EXPECT_EQ(copy.FwaveType(), 0);
    for (int n = 0; n < LFFtMarkers::kCount; ++n)
        EXPECT_EQ(copy.Block(n).shape, 2);

    // Appending adds or replaces each plot of the other.
    LFFt other(&Host());
    const double c[] = {5, 6, 7};
    other.FFTDraw(c, 3, 2, 0xFFFFFF, 0);
    other.FFTDraw(c, 3, 5, 0xFFFFFF, 0);
    // Plot 2 exists in both and is replaced, going from two points to three; plot 5 is added and
    // plot 1 stays. AssignPlotData below differs in dropping the plots held before, so plot 1 is
    // gone afterwards.
    copy.AppendPlotData(other);
    int n = 0;
    EXPECT_TRUE(copy.GetPlotNumPoints(n, 2));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(copy.GetPlotNumPoints(n, 5));
    EXPECT_TRUE(copy.GetPlotNumPoints(n, 1));
    copy.AssignPlotData(other);
    EXPECT_FALSE(copy.GetPlotNumPoints(n, 1));
}

// --- limits and scaling

struct LimitCase {
    // Names the case in a failure message, since one loop runs them all.
    const char* what;
    // Run once on a new control; the four numbers after it are the limits expected when it
    // returns.
    std::function<void(LFFt&)> act;
    double xMin, xMax, yMin, yMax;
};

TEST(LFFtScaling, LimitsAreRepairedAndKeptUsableForTheirAxis)
{
    // With auto-scaling off, the limits read back come from the setters and their repairs alone.
    const auto fixed = [](LFFt& p) {
        p.SetXAutoScale(false);
        p.SetYAutoScale(false);
    };
    // Equal limits on a linear axis are parted by raising the maximum to the minimum plus 1, so 5
    // and 5 become 5 and 6. The case lambdas that call fixed capture it by reference, so it has to
    // stay alive through the loop.
    const LimitCase cases[] = {
        {"auto-scale without plots", [](LFFt& p) { p.SetYAutoScale(true); p.SetXAutoScale(true); }, -1, 1, -1, 1},
        {"equal linear Y limits", [&](LFFt& p) { fixed(p); p.SetYMin(5); p.SetYMax(5); }, 0, 1000, 5, 6},
        {"equal linear X limits", [&](LFFt& p) { fixed(p); p.SetXMax(0); }, 0, 1, -15, 15},
        {"equal log Y limits", [&](LFFt& p) {
             // On a log axis the maximum becomes ten times the minimum instead: 2 and 2 give 2 and
             // 20.
             fixed(p); p.SetYAxisFormat(TAxisFormat::Log); p.SetYMin(2); p.SetYMax(2); }, 0, 1000, 2, 20},
        {"log Y min at or below 0 by a setter", [&](LFFt& p) {
             // The setter replaces a minimum of 0 or less by a hundredth of the maximum, 50 / 100
             // = 0.5. Switching the format, in the next case, takes a tenth: 15 / 10 = 1.5.
             fixed(p); p.SetYAxisFormat(TAxisFormat::Log); p.SetYMax(50); p.SetYMin(-3); }, 0, 1000, 0.5, 50},
        {"log Y by switching the format", [&](LFFt& p) { fixed(p); p.SetYAxisFormat(TAxisFormat::Log); },
         0, 1000, 1.5, 15},
        {"log X with max below 0", [&](LFFt& p) {
             // With a negative maximum there is nothing to derive a minimum from, so the axis
             // falls back to 1 and 10.
             fixed(p); p.SetXMax(-5); p.SetXMin(-10); p.SetXAxisFormat(TAxisFormat::Log); }, 1, 10, -15, 15},
        {"SetXYMinMax with equal limits", [&](LFFt& p) { fixed(p); p.SetXYMinMax(3, 3, -2, -2); }, 3, 4, -2, -1},
        {"limits that are not numbers are refused", [&](LFFt& p) {
             // One bad number refuses the whole SetXYMinMax call: the usable Y limits 2 and 3 are
             // not taken either.
             fixed(p); p.SetYMax(kNaN); p.SetXMin(kInf); p.SetXYMinMax(kNaN, 1, 2, 3); }, 0, 1000, -15, 15},
        {"auto-scale passes over points that are not numbers", [](LFFt& p) {
             // Y runs over the finite values only, from -2 to 7. X still starts at 0, the index of
             // a point whose y is not a number.
             const double y[] = {kNaN, 3, -kInf, -2, 7};
             p.FFTDraw(y, 5, 0, 0, 0); }, 0, 4, -2, 7},
    };
    for (const LimitCase& c : cases) {
        // A new control for each case, so that no limit or axis format leaks into the next one.
        LFFt p(&Host());
        c.act(p);
        EXPECT_DOUBLE_EQ(p.XMin(), c.xMin) << c.what;
        EXPECT_DOUBLE_EQ(p.XMax(), c.xMax) << c.what;
        EXPECT_DOUBLE_EQ(p.YMin(), c.yMin) << c.what;
        EXPECT_DOUBLE_EQ(p.YMax(), c.yMax) << c.what;
    }
}

TEST(LFFtScaling, MappingIsLinearOrLogAndNeverDividesByZero)
{
    LFFt p(&Host());
    Bare(p, 300, 250, 0, 100, -10, 10);
    const int w = p.GetPlotWidth(), h = p.GetPlotHeight();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    EXPECT_DOUBLE_EQ(p.ScreenX(50), w * 0.5);
    EXPECT_DOUBLE_EQ(p.ScreenY(10), 0);
    EXPECT_DOUBLE_EQ(p.ScreenY(-10), h);
    // Screen y grows downwards from the maximum: (10 - 5) / 20 is a quarter of the height.
    EXPECT_DOUBLE_EQ(p.ScreenY(5), h * 0.25);

    p.SetXYMinMax(1, 1000, 1, 100);
    p.SetXAxisFormat(TAxisFormat::Log);
    p.SetYAxisFormat(TAxisFormat::Log);
    // log 10 / log 1000 is 1/3 of the width; on the Y axis log 10 / log 100 is half the height.
    EXPECT_NEAR(p.ScreenX(10), w / 3.0, 1e-9);
    EXPECT_NEAR(p.ScreenY(10), h / 2.0, 1e-9);
    // Not above 0: the logarithm of a tenth of the minimum.
    EXPECT_NEAR(p.ScreenX(0), p.ScreenX(0.1), 1e-9);

    // Limits a double cannot tell apart, and a control with no area: 0, not a non-number.
    LFFt q(&Host());
    Bare(q, 300, 250, 0, 100, -10, 10);
    // The repair that adds 1 has no effect here, because neighbouring doubles near 1e300 lie much
    // further apart than 1. The span stays 0 and the mapping itself has to avoid the division.
    q.SetXYMinMax(1e300, 1e300, -1e300, -1e300);
    EXPECT_EQ(q.ScreenX(5), 0);
    EXPECT_TRUE(std::isfinite(q.ScreenY(5)));
    LFFt none(&Host());
    Bare(none, 0, 0, 0, 10, 0, 10);
    EXPECT_EQ(none.GetPlotWidth(), 0);
    EXPECT_EQ(none.ScreenX(5), 0);
    EXPECT_EQ(none.ScreenY(5), 0);
    const double y[] = {1, 2, kNaN};
    none.FFTDraw(y, 3, 0, 0, 0);
    EXPECT_FALSE(none.grab().isNull() && none.width() > 0);
}

TEST(LFFtScaling, EachLogAxisMapsWithItsOwnLimits)
{
    // Minima apart on purpose: log X runs from 0 to 3, log Y from 1 to 5.
    LFFt p(&Host());
    Bare(p, 300, 250, 1, 1000, 10, 100000);
    p.SetXAxisFormat(TAxisFormat::Log);
    p.SetYAxisFormat(TAxisFormat::Log);
    ASSERT_DOUBLE_EQ(p.XMin(), 1);
    ASSERT_DOUBLE_EQ(p.YMin(), 10);
    const double w = p.GetPlotWidth(), h = p.GetPlotHeight();
    EXPECT_NEAR(p.ScreenX(10), w / 3, 1e-9);
    EXPECT_NEAR(p.ScreenX(1000), w, 1e-9);
    EXPECT_NEAR(p.ScreenY(1000), h / 2, 1e-9);      // h - h * (3 - 1) / 4
    EXPECT_NEAR(p.ScreenY(100000), 0, 1e-9);
    EXPECT_NEAR(p.ScreenY(10), h, 1e-9);
    // Not above 0: a tenth of the axis's own minimum, 0.1 across (log -1) and 1 up the side (log 0).
    EXPECT_NEAR(p.ScreenX(0), -w / 3, 1e-9);
    EXPECT_NEAR(p.ScreenY(-5), h * 1.25, 1e-9);     // h - h * (0 - 1) / 4
}

TEST(LFFtScaling, SettersClampLengthsAndSizes)
{
    LFFt p(&Host());
    // Tick lengths are limited by the control's size, so it is set before the cases run: 120 for
    // horizontal ticks and 80 for vertical ones.
    p.resize(120, 80);
    struct Case {
        std::function<void()> set;
        std::function<int()> get;
        int expected;
    };
    const Case cases[] = {
        {[&] { p.SetPointSize(0); }, [&] { return p.PointSize(); }, 1},
        {[&] { p.SetPointSize(-4); }, [&] { return p.PointSize(); }, 1},
        {[&] { p.SetPointSize(11); }, [&] { return p.PointSize(); }, 10},
        {[&] { p.SetHorzTickLength(-1); }, [&] { return p.HorzTickLength(); }, 0},
        {[&] { p.SetHorzTickLength(500); }, [&] { return p.HorzTickLength(); }, 120},
        {[&] { p.SetVertTickLength(500); }, [&] { return p.VertTickLength(); }, 80},
        {[&] { p.SetNumHorzGrid(-3); }, [&] { return p.NumHorzGrid(); }, 0},
        {[&] { p.SetNumVertGrid(-3); }, [&] { return p.NumVertGrid(); }, 0},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(c.get(), c.expected);
    }
}

// --- layout

TEST(LFFtLayout, PagesShareTheControlAndASmallControlSwitchesTitlesAndLabelsOff)
{
    LFFt p(&Host());
    p.resize(360, 330);
    p.ResizePaintPage();
    // The plot page runs to 10 pixels short of the right edge, under the title.
    EXPECT_GT(p.GetPlotLeft(), 0);
    EXPECT_GT(p.GetPlotTop(), 0);
    EXPECT_EQ(p.GetPlotLeft() + p.GetPlotWidth(), 350);
    EXPECT_LT(p.GetPlotTop() + p.GetPlotHeight(), 330);

    // A label setting re-lays the pages out and leaves the switch as it was.
    p.SetShowXLabel(false);
    // Height of the page without X labels. If one of the three setters below switched the labels
    // on again, the page would shrink and the comparison would show it.
    const int tall = p.GetPlotHeight();
    p.SetXLabelPrecision(7);
    p.SetXLabelDigits(2);
    p.SetXLabelFormat(TStringFloatFormat::sffFixed);
    EXPECT_FALSE(p.ShowXLabel());
    EXPECT_EQ(p.GetPlotHeight(), tall);
    p.SetShowXLabel(true);
    EXPECT_LT(p.GetPlotHeight(), tall);

    // Without Y labels and title the plot page starts 30 pixels left of the edge.
    p.SetShowYLabel(false);
    p.SetShowYTitle(false);
    EXPECT_EQ(p.GetPlotLeft(), -30);

    // Too short: the bottom margin rises above the top.
    LFFt shortPlot(&Host());
    shortPlot.resize(300, 30);
    shortPlot.ResizePaintPage();
    // The layout changes the properties themselves. Lack of height switches off only the title and
    // the X texts, while the Y labels, which need width, stay on; the narrow control below is the
    // reverse case.
    EXPECT_FALSE(shortPlot.ShowPlotTitle());
    EXPECT_FALSE(shortPlot.ShowXLabel());
    EXPECT_FALSE(shortPlot.ShowXTitle());
    EXPECT_TRUE(shortPlot.ShowYLabel());
    EXPECT_GT(shortPlot.GetPlotHeight(), 0);

    // Too narrow for the Y labels.
    LFFt narrow(&Host());
    narrow.resize(20, 250);
    narrow.ResizePaintPage();
    EXPECT_FALSE(narrow.ShowYLabel());
    EXPECT_FALSE(narrow.ShowYTitle());
    EXPECT_TRUE(narrow.ShowXLabel());
}

// --- painting

TEST(LFFtPainting, ALineJoinsThePointsAndSkipsThoseFarOutside)
{
    LFFt p(&Host());
    Bare(p, 300, 250, 0, 12, -10, 10);
    const QColor curve = ToQColor(0x00FFFF);
    // Points 0-4 on a line at 5; point 5 far above the page (skipped, the pen only moves);
    // points 6-8 at -5; then a point that is not a number and points 10-11 back at 5.
    std::vector<double> y = {5, 5, 5, 5, 5, 1e9, -5, -5, -5, kNaN, 5, 5};
    p.FFTDraw(y.data(), int(y.size()), 0, 0x00FFFF, 0);
    const QImage shown = Shown(p);
    EXPECT_EQ(At(shown, p, 2, 5), curve);
    EXPECT_EQ(At(shown, p, 7, -5), curve);
    EXPECT_NE(At(shown, p, 4.5, 5), curve) << "the segment towards the skipped point is not drawn";
    // Points 8 and 10 are (8, -5) and (10, 5), so a line joining them would pass exactly through
    // (9, 0).
    EXPECT_NE(At(shown, p, 9, 0), curve) << "no line across a point that is not a number";
    EXPECT_EQ(At(shown, p, 10.5, 5), curve);
}

TEST(LFFtPainting, WaveFillDrawsStrokesBetweenTheMiddleLineAndTheCurve)
{
    LFFt p(&Host());
    Bare(p, 300, 250, 0, 100, -10, 10);
    p.SetFwaveType(1);
    std::vector<double> y(101, 5.0);
    p.FFTDraw(y.data(), int(y.size()), 0, 0x808080, 0);
    const QImage shown = Shown(p);
    const QColor grey = ToQColor(0x808080);
    // The curve is flat at 5 and the middle of -10 to 10 is 0, so the three levels lie between
    // them, while -2 and 7 below lie outside. With 101 points over 0 to 100, x 50 is the column of
    // a point.
    for (double level : {4.5, 2.5, 0.5})
        EXPECT_EQ(At(shown, p, 50, level), grey) << level;
    EXPECT_EQ(At(shown, p, 50, -2), ToQColor(clBlack));
    EXPECT_EQ(At(shown, p, 50, 7), ToQColor(clBlack));
}

TEST(LFFtPainting, WaveFillModesStrokeToTheMiddleOrTheBottom)
{
    struct Case {
        int mode;
        double curve, level;
        bool stroked;
    };
    const Case cases[] = {
        {0, 5, 2.5, false},
        {1, 5, 2.5, true}, {1, 5, 0.5, true}, {1, 5, -5, false}, {1, 5, 7, false},
        {1, -5, -2.5, true}, {1, -5, -7, false}, {1, -5, 2.5, false},
        {2, 5, 2.5, true}, {2, 5, -5, true}, {2, 5, -9.5, true}, {2, 5, 7, false},
        {2, -5, -7, true}, {2, -5, -2.5, false},
    };
    const QColor grey = ToQColor(0x808080);
    for (const Case& c : cases) {
        LFFt p(&Host());
        Bare(p, 300, 250, 0, 100, -10, 10);
        p.SetFwaveType(uint8_t(c.mode));
        std::vector<double> y(101, c.curve);
        p.FFTDraw(y.data(), int(y.size()), 0, 0x808080, 0);
        const QImage shown = Shown(p);
        EXPECT_EQ(shown.pixelColor(LinearPixel(p, 50, c.level, 0, 100, -10, 10)) == grey, c.stroked)
            << "mode " << c.mode << ", curve at " << c.curve << ", looked at " << c.level;
    }
}

// A line plot, with or without its wave fill, draws exactly what drawing its segments and
// strokes one by one draws: long curves on narrow plots, points far outside, points that
// are not numbers, flat runs and steep ones.
TEST(LFFtPainting, ALinePlotDrawsWhatItsSegmentsAndStrokesDrawOneByOne)
{
    struct Case {
        const char* name;
        int width, height;
        double xMin, xMax;
        std::function<double(int)> y;
    };
    const int n = 1024;
    const Case cases[] = {
        {"EqualiserLook", 208, 102, 310, 995, [](int i) { return 8 * std::sin(i / 37.0) + (i > 700 ? 20 : 0); }},
        {"Flat", 208, 102, 310, 995, [](int) { return 0.0; }},
        {"Noise", 240, 120, 0, 1023, [](int i) { return double((i * 7919) % 41) - 20; }},
        {"FarOutsideAndGaps", 300, 250, 100, 900,
         [](int i) { return i % 97 == 0 ? kNaN : i % 89 == 0 ? 1e9 : i % 83 == 0 ? -1e12 : 30 * std::cos(i / 11.0); }},
        {"Steep", 120, 300, 0, 1023, [](int i) { return (i % 2 ? 1 : -1) * (i % 50); }},
        {"WiderThanThePoints", 1400, 200, 0, 1023, [](int i) { return 10 * std::sin(i / 90.0); }},
    };
    for (const Case& c : cases) {
        for (int wave : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", wave fill " << wave);
            std::vector<double> y(n);
            for (int i = 0; i < n; ++i)
                y[size_t(i)] = c.y(i);
            const auto prepare = [&](LFFt& p) {
                Bare(p, c.width, c.height, c.xMin, c.xMax, -34, 34);
                p.SetShowCoordinates(false);
                p.SetFwaveType(uint8_t(wave));
                HideMarkers(p);
            };
            LFFt drawn(&Host()), empty(&Host());
            prepare(drawn);
            prepare(empty);
            drawn.FFTDraw(y.data(), n, 0, 0x808080, 0);
            const QImage shown = Shown(drawn).convertToFormat(QImage::Format_RGB32);

            QImage expected = Shown(empty).convertToFormat(QImage::Format_RGB32);
            {
                QPainter q(&expected);
                q.setClipRect(drawn.GetPlotLeft(), drawn.GetPlotTop(), drawn.GetPlotWidth(), drawn.GetPlotHeight());
                q.translate(drawn.GetPlotLeft(), drawn.GetPlotTop());
                q.setPen(QPen(ToQColor(0x808080), 0));
                const double W = drawn.GetPlotWidth(), H = drawn.GetPlotHeight();
                const int mid = drawn.GetPlotHeight() / 2;
                QPoint pen;
                bool penSet = false;
                const auto moveTo = [&](int x, int yy) { pen = QPoint(x, yy); penSet = true; };
                const auto lineTo = [&](int x, int yy) {
                    if (penSet)
                        q.drawLine(pen, QPoint(x, yy));
                    moveTo(x, yy);
                };
                for (int i = 0; i < n; ++i) {
                    const double dx = drawn.ScreenX(i), dy = drawn.ScreenY(y[size_t(i)]);
                    if (!std::isfinite(dx) || !std::isfinite(dy)) {
                        penSet = false;
                        continue;
                    }
                    if (dx < -2 * W || dx >= 3 * W || dy < -2 * H || dy >= 3 * H) {
                        moveTo(int(std::trunc(std::clamp(dx, -1.0e6, 1.0e6))),
                               int(std::trunc(std::clamp(dy, -1.0e6, 1.0e6))));
                        continue;
                    }
                    const int px = int(std::trunc(dx)), py = int(std::trunc(dy));
                    if (i == 0)
                        moveTo(px, py);
                    lineTo(px, py);
                    if (wave == 1) {
                        moveTo(px, py <= mid ? py : mid);
                        lineTo(px, py <= mid ? mid : py);
                    } else if (wave == 2) {
                        moveTo(px, py);
                        lineTo(px, 2 * mid);
                    }
                }
            }
            int differ = 0;
            for (int yy = 0; yy < shown.height(); ++yy)
                for (int x = 0; x < shown.width(); ++x)
                    differ += shown.pixel(x, yy) != expected.pixel(x, yy);
            EXPECT_EQ(differ, 0) << "pixels that differ";
        }
    }
}

TEST(LFFtPainting, EachStyleDrawsItsPointsAndEachSegmentLiesOnThePointBeforeIt)
{
    // Five points at y 5, x 0..4, rectangles of half-size 5 (from px - 5 to px + 4).
    const TColor background = 0x202020, curve = 0x00FFFF;
    struct Case {
        int style;
        bool joined, outlined, leftInside, rightInside;
    };
    const Case cases[] = {
        {0, true, false, true, true},     // a line only
        {1, false, true, true, true},     // points filled with the curve's colour
        {2, false, true, false, false},   // points filled with the background
        {3, true, true, true, true},
        // The segment from point 1 comes before rectangle 2 and is hidden by it; the one to
        // point 3 comes after it and lies on top.
        {4, true, true, false, true},
    };
    for (const Case& c : cases) {
        LFFt p(&Host());
        Bare(p, 300, 250, 0, 4, -10, 10);
        p.SetColor(background);
        p.SetPointSize(5);
        HideMarkers(p);
        const double y[] = {5, 5, 5, 5, 5};
        p.FFTDraw(y, 5, 0, curve, TPlotStyle(c.style));
        const QImage shown = Shown(p);
        const QPoint at = LinearPixel(p, 2, 5, 0, 4, -10, 10);
        const auto isCurve = [&](QPoint q) { return shown.pixelColor(q) == ToQColor(curve); };
        EXPECT_EQ(isCurve(LinearPixel(p, 1.5, 5, 0, 4, -10, 10)), c.joined) << "style " << c.style;
        EXPECT_EQ(isCurve(at + QPoint(-5, -5)), c.outlined) << "style " << c.style;
        EXPECT_EQ(isCurve(at + QPoint(-3, 0)), c.leftInside) << "style " << c.style;
        EXPECT_EQ(isCurve(at + QPoint(3, 0)), c.rightInside) << "style " << c.style;
    }

    // Each point's wave-fill stroke goes with it: down from the point over its own rectangle.
    LFFt p(&Host());
    Bare(p, 300, 250, 0, 4, -10, 10);
    p.SetColor(background);
    p.SetPointSize(5);
    HideMarkers(p);
    p.SetFwaveType(1);
    const double y[] = {5, 5, 5, 5, 5};
    p.FFTDraw(y, 5, 0, curve, TPlotStyle(4));
    const QImage shown = Shown(p);
    const QPoint at = LinearPixel(p, 2, 5, 0, 4, -10, 10);
    EXPECT_EQ(shown.pixelColor(at + QPoint(0, 3)), ToQColor(curve));
    EXPECT_EQ(shown.pixelColor(at + QPoint(-3, -3)), ToQColor(background));
}

TEST(LFFtPainting, EachAxisStyleDrawsItsOwnLines)
{
    struct Case {
        TAxisStyle style;
        const char* what;
        bool left, right, top, bottom, zeroRow, zeroColumn;
    };
    const Case cases[] = {
        {TAxisStyle::Box, "Box", true, true, true, true, false, false},
        {TAxisStyle::Centered, "Centered", false, false, false, false, true, true},
        {TAxisStyle::CenteredBox, "CenteredBox", true, true, true, true, true, true},
        {TAxisStyle::LB, "LB", true, false, false, true, false, false},
        {TAxisStyle::None, "None", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        LFFt p(&Host());
        Bare(p, 300, 250, -10, 10, -10, 10);
        p.SetColor(0x202020);
        p.SetAxisColor(0x00FFFF);
        p.SetAxisStyle(c.style);
        const QImage shown = Shown(p);
        const int l = p.GetPlotLeft(), t = p.GetPlotTop(), w = p.GetPlotWidth(), h = p.GetPlotHeight();
        const auto axis = [&](int x, int y) { return shown.pixelColor(l + x, t + y) == ToQColor(0x00FFFF); };
        // x = 0 lies at W * 10 / 20, y = 0 at H - H * 10 / 20.
        const int column = int(w * 0.5), row = int(h - h * 0.5);
        EXPECT_EQ(axis(0, h / 4), c.left) << c.what;
        EXPECT_EQ(axis(w - 1, h / 4), c.right) << c.what;
        EXPECT_EQ(axis(w / 4, 0), c.top) << c.what;
        EXPECT_EQ(axis(w / 4, h - 1), c.bottom) << c.what;
        EXPECT_EQ(axis(w / 4, row), c.zeroRow) << c.what;
        EXPECT_EQ(axis(column, h / 4), c.zeroColumn) << c.what;
    }
}

TEST(LFFtPainting, GridAxisAndBackgroundUseTheirColours)
{
    LFFt p(&Host());
    p.resize(300, 250);
    p.SetXAutoScale(false);
    p.SetYAutoScale(false);
    p.SetXYMinMax(-10, 10, -12, 12);
    // Three lines divide the span of 24 into four parts of 6, so they lie at -6, 0 and 6. The one
    // at 0 is covered by the axis, which is why the grid colour is checked at 6.
    p.SetNumHorzGrid(3);
    p.SetShowVertGrid(false);
    p.SetShowHorzTicks(false);
    p.SetShowVertTicks(false);
    p.SetColor(0x101010);
    const QImage shown = Shown(p);
    EXPECT_EQ(At(shown, p, 5, 6), ToQColor(0x008000)) << "horizontal grid at 6";
    EXPECT_EQ(At(shown, p, 5, 0), ToQColor(0x00FF00)) << "centred axis at 0";
    EXPECT_EQ(At(shown, p, 0, 3), ToQColor(0x00FF00)) << "centred axis at x 0";
    EXPECT_EQ(At(shown, p, 5, 3), ToQColor(0x101010));
}

// --- markers

TEST(LFFtMarkers, BlocksArePlacedYFirstInPlotUnits)
{
    LFFt p(&Host());
    Bare(p, 360, 330, 310, 995, -34, 34);
    // The value comes before the x position here: this is y 6 at x 500. The first colour is that
    // of the outline, then come the marker number 1 and shape 0.
    p.DrawBlock(6, 500, 0x0000FF, 0, 0xFFFFFF, 1, 0);
    EXPECT_EQ(p.Block(1).x, 500);
    EXPECT_EQ(p.Block(1).y, 6);
    const QImage shown = Shown(p);
    // The square's outline 3 pixels left of the pixel of (500, 6).
    const int px = p.GetPlotLeft() + int(p.ScreenX(500)), py = p.GetPlotTop() + int(p.ScreenY(6));
    EXPECT_EQ(shown.pixelColor(px - 3, py), ToQColor(0x0000FF));
    EXPECT_EQ(shown.pixelColor(px - 3, py - 3), ToQColor(0x0000FF));

    p.DrawBlock(-3.7, 499.9, 0x00FF00, 0, 0, 2, 0);
    // The result is in the usual x, y order, and fractions are cut towards zero: -3.7 gives -3,
    // where rounding down would give -4.
    EXPECT_EQ(p.GetBlockPos(2), QPoint(499, -3));
    // Number 15 is outside the table and yields the origin instead of reading past the end.
    EXPECT_EQ(p.GetBlockPos(15), QPoint(0, 0));
}

TEST(LFFtMarkers, ATabHangsFromTheTopWhateverItsY)
{
    LFFt p(&Host());
    Bare(p, 360, 330, 310, 995, -34, 34);
    for (int n = 0; n < LFFtMarkers::kCount; ++n)
        p.DrawUserGrid(0, 0, 0, n, true);   // hide the zeroed markers
    // Shape 4 is the tab. The first colour paints the tab and the second its dotted line; the call
    // also shows marker 4 again after the loop has hidden it.
    p.DrawBlock(-30, 600, 0x00FFFF, 0xFF00FF, 0xFFFFFF, 4, 4);
    const QImage shown = Shown(p);
    const int px = p.GetPlotLeft() + int(p.ScreenX(600)), top = p.GetPlotTop();
    EXPECT_EQ(shown.pixelColor(px, top + 10), ToQColor(0x00FFFF)) << "the tab under the top edge";
    EXPECT_NE(shown.pixelColor(px, top + int(p.ScreenY(-30))), ToQColor(0x00FFFF)) << "nothing at its y";
    int dots = 0;
    // Starts 21 pixels down, past the spot where the tab was sampled, and stops at the end of the
    // page or the control, whichever comes first, so no pixel outside the image is read.
    for (int y = top + 21; y < p.Height() && y < top + p.GetPlotHeight(); ++y)
        dots += shown.pixelColor(px - 1, y) == ToQColor(0xFF00FF);
    EXPECT_GT(dots, 20) << "the dotted line down";
}

TEST(LFFtMarkers, EachShapeDrawsItsOwnFigure)
{
    const TColor background = 0x202020, fill = 0x0000FF, pen = 0x00FF00, text = 0xFFFFFF;
    // Offsets from the marker's pixel and what each shape leaves there (the class library's
    // figures leave out their right and bottom edges).
    enum Seen { Back, Fill, Drawn, NotBack };   // Drawn: fill or pen colour; NotBack: the number's cell
    struct Spot {
        int dx, dy;
    };
    const Spot spots[] = {{-3, -3}, {-3, 0}, {2, 2}, {3, 0}, {0, 0}, {-7, -7}, {-7, 0}, {-10, 0}};
    struct Case {
        int shape;
        Seen seen[8];
        bool number;
    };
    const Case cases[] = {
        // A square of side 6 outlined in the first colour, filled with the page's brush.
        {0, {Fill, Fill, Fill, Back, Back, Back, Back, Back}, false},
        // A circle in the same box: its corners stay empty.
        {1, {Back, Fill, Back, Back, Back, Back, Back, Back}, false},
        // A circle of radius 8 filled with the first colour, outlined in the second.
        {2, {Fill, NotBack, Fill, Fill, NotBack, Back, Fill, Back}, true},
        // A square of side 16 with rounded corners.
        {3, {Fill, NotBack, Fill, Fill, NotBack, Drawn, Fill, Back}, true},
    };
    for (const Case& c : cases) {
        LFFt p(&Host());
        Bare(p, 360, 330, 0, 100, -10, 10);
        p.SetColor(background);
        HideMarkers(p);
        p.DrawBlock(0, 50, fill, pen, text, 3, c.shape);
        const QImage shown = Shown(p);
        const QPoint at = LinearPixel(p, 50, 0, 0, 100, -10, 10);
        for (size_t i = 0; i < std::size(spots); ++i) {
            const QColor seen = shown.pixelColor(at + QPoint(spots[i].dx, spots[i].dy));
            const bool ok = c.seen[i] == Back    ? seen == ToQColor(background)
                            : c.seen[i] == Fill  ? seen == ToQColor(fill)
                            : c.seen[i] == Drawn ? seen == ToQColor(fill) || seen == ToQColor(pen)
                                                 : seen != ToQColor(background);
            EXPECT_TRUE(ok) << "shape " << c.shape << " at (" << spots[i].dx << ", " << spots[i].dy << ")";
        }
        // The number in the third colour (white, smoothed into the red), from (px - 3, py - 6).
        int numberPixels = 0;
        for (int y = -6; y < 6; ++y)
            for (int x = -3; x < 6; ++x) {
                const QColor q = shown.pixelColor(at + QPoint(x, y));
                numberPixels += q.green() > 100 && q.blue() > 100;
            }
        EXPECT_EQ(numberPixels > 0, c.number) << "shape " << c.shape;
    }
}

TEST(LFFtMarkers, AShapeOutsideTheFiguresIsStoredAsAByteAndDrawsNothing)
{
    LFFt p(&Host());
    Bare(p, 360, 330, 0, 100, -10, 10);
    p.SetColor(0x202020);
    HideMarkers(p);
    p.DrawBlock(0, 50, 0x0000FF, 0x00FF00, 0xFFFFFF, 3, 2);
    p.DrawBlock(4, 60, 0xFF0000, 0x00FF00, 0xFFFFFF, 3, 7);
    EXPECT_EQ(p.Block(3).shape, 7);
    EXPECT_EQ(p.Block(3).x, 60);
    EXPECT_EQ(p.Block(3).y, 4);
    EXPECT_EQ(p.Block(3).fillColor, TColor(0xFF0000));
    EXPECT_EQ(p.Block(3).hidden, 0);
    const auto anything = [&](const QImage& shown) {
        int drawn = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                drawn += c == ToQColor(0xFF0000) || c == ToQColor(0x00FF00) || c == ToQColor(0xFFFFFF);
            }
        return drawn;
    };
    EXPECT_EQ(anything(Shown(p)), 0) << "neither where it is now, nor a tab from the top";

    // The shape is the byte of the number given: 257 is a small circle, 261 none again.
    p.SetFBlockType(257, 3);
    EXPECT_EQ(p.Block(3).shape, 1);
    EXPECT_GT(anything(Shown(p)), 0);
    p.SetFBlockType(261, 3);
    EXPECT_EQ(p.Block(3).shape, 5);
    EXPECT_EQ(anything(Shown(p)), 0);
    p.DrawBlock(4, 60, 0xFF0000, 0x00FF00, 0xFFFFFF, 3, -1);
    EXPECT_EQ(p.Block(3).shape, 255);
    EXPECT_EQ(anything(Shown(p)), 0);
}

TEST(LFFtMarkers, NewMarkersShowAtTheOriginUntilPlacedAndABlockShowsAHiddenOne)
{
    LFFt p(&Host());
    Bare(p, 300, 250, -10, 10, -10, 10);
    // The zeroed markers are drawn in colour 0, which is black, so they would not stand out from
    // the default black background.
    p.SetColor(0x303030);
    const QImage fresh = Shown(p);
    const int px = p.GetPlotLeft() + int(p.ScreenX(0)), py = p.GetPlotTop() + int(p.ScreenY(0));
    EXPECT_EQ(fresh.pixelColor(px - 3, py), ToQColor(clBlack)) << "black square around (0, 0)";
    EXPECT_EQ(fresh.pixelColor(px - 5, py), ToQColor(0x303030));

    p.DrawUserGrid(0, 5, 0xFFFFFF, 7, true);
    EXPECT_EQ(p.Block(7).hidden, 1);
    // Placing a marker clears its hidden flag, so a caller need not show it separately.
    p.DrawBlock(0, 5, 0xFFFFFF, 0, 0, 7, 1);
    EXPECT_EQ(p.Block(7).hidden, 0);
    EXPECT_EQ(p.Block(7).shape, 1);
}

TEST(LFFtMarkers, NumbersOutsideTheTableAndPlacesThatAreNotNumbersDoNothing)
{
    LFFt p(&Host());
    Bare(p, 300, 250, 0, 10, 0, 10);
    for (int n = 0; n < LFFtMarkers::kCount; ++n)
        p.DrawBlock(1, 1, 0x111111, 0x222222, 0x333333, n, 2);
    for (int number : {-1, 15, 1000}) {
        p.DrawBlock(9, 9, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, number, 0);
        p.SetFBlockType(1, number);
        p.DrawUserGrid(9.0, 9.0, 0xFFFFFF, number, true);
    }
    p.DrawBlock(kNaN, kInf, 0xFFFFFF, 0, 0, 4, 0);
    for (int n = 0; n < LFFtMarkers::kCount; ++n) {
        EXPECT_EQ(p.Block(n).x, 1) << n;
        EXPECT_EQ(p.Block(n).shape, 2) << n;
        EXPECT_EQ(p.Block(n).fillColor, TColor(0x111111)) << n;
        EXPECT_EQ(p.Block(n).hidden, 0) << n;
    }
    // drawTextA shows the marker before n; n = 0 names none.
    p.DrawUserGrid(1, 1, 0x111111, 0, true);
    p.drawTextA(8, 2, 2, 0xFFFFFF, "0", 0);
    EXPECT_EQ(p.Block(0).hidden, 1);
    p.drawTextA(8, 2, 2, 0xFFFFFF, "1", 1);
    EXPECT_EQ(p.Block(0).hidden, 0);
}

}   // namespace

namespace {

TEST(LFFtPainting, ANewSizeLaysOutAndDrawsAgain)
{
    // Uses a window of its own, since Host() is never shown and this test needs real resize and
    // paint events. It is declared before the plot so that the plot is destroyed first; otherwise
    // the window would delete a child that lives on the stack.
    QWidget window;
    window.resize(500, 400);
    LFFt p(&window);
    Bare(p, 200, 150, 0, 10, -10, 10);
    std::vector<double> y(11, 5.0);
    p.FFTDraw(y.data(), int(y.size()), 0, 0x00FFFF, 0);
    window.show();
    QCoreApplication::processEvents();
    // A curve drawn, its copy not yet painted, and then a new size.
    p.FFTDraw(y.data(), int(y.size()), 0, 0x00FFFF, 0);
    p.resize(400, 300);
    // 400 less the margin of 10. It is checked before events are processed, so the layout has to
    // happen within resize itself.
    EXPECT_EQ(p.GetPlotLeft() + p.GetPlotWidth(), 390) << "laid out on the resize";
    QCoreApplication::processEvents();
    // What the paint after the resize left on the control's canvas.
    EXPECT_EQ(At(p.Canvas(), p, 5, 5), ToQColor(0x00FFFF));
}

}   // namespace

// --- drawing when it is looked at

namespace {

// A plot with its labels and titles, laid out, never shown: only reads draw it.
void Framed(LFFt& plot)
{
    plot.resize(360, 330);
    plot.SetXAutoScale(false);
    plot.SetYAutoScale(false);
    plot.SetXYMinMax(310, 995, -34, 34);
    plot.ResizePaintPage();
}

std::vector<double> Wave(double level, double swing)
{
    std::vector<double> y(1024);
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = level + swing * std::sin(double(i) / 60.0);
    return y;
}

struct DrawingCase {
    const char* what;
    std::vector<std::function<void(LFFt&)>> steps;
};

// The same steps on two plots: one read after every step, which is drawing at once, and
// one read only at the end. What the second shows must be what the first shows.
// A plot or label page drawn again from what it was last drawn from shows that picture
// again; a change in any one value it is drawn from shows what a plot given it from the
// start shows.
TEST(LFFtDrawing, APageDrawnAgainShowsWhatANewPlotWithTheSameValuesShows)
{
    std::vector<double> curve(1024);
    for (int i = 0; i < 1024; ++i)
        curve[size_t(i)] = 10 * std::sin(i / 60.0);
    struct Change {
        const char* name;
        std::function<void(LFFt&)> apply;
    };
    const auto pointMoved = [curve](LFFt& p) {
        std::vector<double> moved = curve;
        moved[600] += 0.75;
        p.FFTDraw(moved.data(), 1024, 0, 0x808080, 0);
    };
    const Change changes[] = {
        {"nothing", [](LFFt&) {}},
        {"one point of the curve", pointMoved},
        {"a second curve", [curve](LFFt& p) { p.FFTDraw(curve.data(), 512, 1, 0x00FFFF, 0); }},
        {"the curve's colour", [curve](LFFt& p) { p.FFTDraw(curve.data(), 1024, 0, 0x0000FF, 0); }},
        {"the curve's style", [curve](LFFt& p) { p.FFTDraw(curve.data(), 1024, 0, 0x808080, 3); }},
        {"a marker", [](LFFt& p) { p.DrawBlock(4, 500, 0x0000FF, 0, 0xFFFFFF, 2, 0); }},
        {"background", [](LFFt& p) { p.SetColor(0x202020); }},
        {"axis colour", [](LFFt& p) { p.SetAxisColor(0x0000FF); }},
        {"grid colour", [](LFFt& p) { p.SetGridColor(0xFF00FF); }},
        {"axis style", [](LFFt& p) { p.SetAxisStyle(TAxisStyle::LB); }},
        {"X limit", [](LFFt& p) { p.SetXMax(900); }},
        {"Y limit", [](LFFt& p) { p.SetYMin(-20); }},
        {"X axis format", [](LFFt& p) { p.SetXAxisFormat(TAxisFormat::Log); }},
        {"vertical grid", [](LFFt& p) { p.SetShowVertGrid(false); }},
        {"grid lines", [](LFFt& p) { p.SetNumHorzGrid(3); }},
        {"tick length", [](LFFt& p) { p.SetHorzTickLength(12); }},
        {"point size", [](LFFt& p) { p.SetPointSize(3); }},
        {"wave fill", [](LFFt& p) { p.SetFwaveType(2); }},
        {"FFT length", [](LFFt& p) { p.FFTNuimber = TFFTNumber::n1024; }},
        {"size", [](LFFt& p) { p.resize(380, 240); }},
        {"sample rate", [](LFFt& p) { p.SampleRate = TSampleRate::n96000; }},
        {"label colour", [](LFFt& p) { p.AxisLabelColor = 0x00FFFF; }},
        {"X label format", [](LFFt& p) { p.SetXLabelFormat(TStringFloatFormat::sffExponent); }},
        {"Y label precision", [](LFFt& p) { p.SetYLabelPrecision(2); }},
        {"Y label format", [](LFFt& p) { p.SetYLabelFormat(TStringFloatFormat::sffFixed); }},
        {"Y limits", [](LFFt& p) { p.SetXYMinMax(310, 995, -12, 12); }},
        {"label font", [](LFFt& p) {
             TPlotFont f = p.AxisLabelFont();
             f.font.setPointSize(f.font.pointSize() + 3);
             p.SetAxisLabelFont(f);
         }},
    };
    // The equaliser plots' look: fixed limits, no titles, the fill to the middle line.
    const auto setUp = [&curve](LFFt& p) {
        p.resize(360, 220);
        p.SetGridColor(0x008000);
        p.SetPointSize(1);
        p.FFTNuimber = TFFTNumber::n2048;
        p.SetXAutoScale(false);
        p.SetYAutoScale(false);
        p.SetXYMinMax(310, 995, -34, 34);
        p.SetFwaveType(1);
        p.SetShowXTitle(false);
        p.SetShowYTitle(false);
        p.AxisLabelColor = 0x00FF00;   // the labels seen on the black page
        p.FFTDraw(curve.data(), 1024, 0, 0x808080, 0);
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        LFFt again(&Host()), fresh(&Host());
        setUp(again);
        Shown(again);   // drawn once, as it stood
        c.apply(again);
        setUp(fresh);
        c.apply(fresh);
        EXPECT_EQ(Shown(again).convertToFormat(QImage::Format_RGB32), Shown(fresh).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(LFFtDrawing, WhatAReadShowsIsWhatDrawingAtOnceGives)
{
    const std::vector<double> low = Wave(-6, 10), high = Wave(8, 12);
    const auto curve = [](const std::vector<double>& y) {
        return [y](LFFt& p) { p.FFTDraw(y.data(), int(y.size()), 0, 0x808080, 0); };
    };
    const auto block = [](double gain, double x, int n, int shape) {
        return [=](LFFt& p) { p.DrawBlock(gain, x, 0x0000FF, 0x000000, 0xFFFFFF, n, shape); };
    };
    // A plot to take plots from, that keeps the automatic redraw off when it is copied.
    const auto source = std::make_shared<LFFt>(&Host());
    Framed(*source);
    source->SetAutoRedraw(false);
    source->FFTDraw(high.data(), int(high.size()), 0, 0x00FFFF, 3);
    source->FFTDraw(low.data(), 512, 7, 0xFF00FF, 0);
    // One that keeps it on, with titles of its own.
    const auto titled = std::make_shared<LFFt>(&Host());
    Framed(*titled);
    titled->SetYTitle("Gain");
    titled->FFTDraw(high.data(), int(high.size()), 0, 0x00FFFF, 0);
    TPlotFont bigger = titled->MouseCoordFont();
    bigger.font.setPointSize(bigger.font.pointSize() + 4);
    // The equaliser plots' set-up, but for their colour.
    const auto equaliserLook = [](LFFt& p) {
        p.SetGridColor(0x008000);
        p.SetAxisColor(0x00FF00);
        p.SetPointSize(1);
        p.SetAxisStyle(TAxisStyle::CenteredBox);
        p.FFTNuimber = TFFTNumber::n2048;
        p.SetYLabelPrecision(0);
        p.SetAutoRedraw(true);
        p.SetYLabelDigits(0);
        p.SetXMax(995);
        p.SetXMin(310);
        p.SetYMax(34);
        p.SetYMin(-34);
        p.SetXAutoScale(false);
        p.SetYAutoScale(false);
        p.SetXAxisFormat(TAxisFormat::Linear);
        p.SetYAxisFormat(TAxisFormat::Linear);
        p.SetFwaveType(1);
        p.SetShowYTitle(false);
        p.SetShowXTitle(false);
        p.SetPlotTitle("   ");
    };
    const auto hide = [](LFFt& p) { p.setVisible(false); };
    std::vector<std::function<void(LFFt&)>> manyMoves{curve(low)};
    for (int i = 0; i < 100; ++i)
        manyMoves.push_back(block(-20 + i * 0.4, 320 + i * 6, 1 + i % 3, i % 4));
    manyMoves.push_back([](LFFt& p) { p.SetPlotTitle("after"); });

    const DrawingCase cases[] = {
        {"a marker moved over a new curve leaves its first place drawn",
         {curve(low), block(6, 500, 1, 0), block(-6, 700, 1, 0), curve(high), block(12, 450, 2, 2),
          block(-12, 800, 2, 2)}},
        {"the equaliser set-up, then a curve and its markers",
         {[](LFFt& p) { p.SetGridColor(0x008000); }, [](LFFt& p) { p.SetAxisColor(0x0000FF); },
          [](LFFt& p) { p.SetColor(0x101010); }, [](LFFt& p) { p.SetPointSize(1); },
          [](LFFt& p) { p.SetAxisStyle(TAxisStyle::CenteredBox); },
          [](LFFt& p) { p.FFTNuimber = TFFTNumber::n2048; }, [](LFFt& p) { p.SetYLabelPrecision(0); },
          [](LFFt& p) { p.SetYLabelDigits(0); }, [](LFFt& p) { p.SetYMax(34); }, [](LFFt& p) { p.SetYMin(-34); },
          [](LFFt& p) { p.SetFwaveType(1); }, [](LFFt& p) { p.SetShowYTitle(false); },
          [](LFFt& p) { p.SetShowXTitle(false); }, [](LFFt& p) { p.SetPlotTitle("   "); }, block(0, 309.11, 0, 0),
          curve(high), block(0, 1001.34, 5, 0)}},
        {"an axis colour and a marker shape changed over a due curve",
         {curve(low), [](LFFt& p) { p.SetAxisColor(0x0000FF); }, block(3, 600, 3, 1),
          [](LFFt& p) { p.SetFBlockType(3, 3); }, [](LFFt& p) { p.SetAxisColor(0xFFFF00); },
          [](LFFt& p) { p.SetPlotTitle("t"); }}},
        {"lines, texts and colours drawn over a due curve",
         {curve(low), [](LFFt& p) { p.DrawUserGrid(600, 0x00FFFF); },
          [](LFFt& p) { p.DrawUserGrid(700, 10, 0xFF00FF); }, curve(high),
          [](LFFt& p) { p.DrawUserGrid(5, 800, 0xFFFF00, 4, false); },
          [](LFFt& p) { p.drawTextA(10, 400, -10, 0xFFFFFF, "Hi", 3); },
          [](LFFt& p) { p.SetPlotColor(0x0000FF, 0); }, [](LFFt& p) { p.DrawMouseCoord(); }, curve(low),
          [](LFFt& p) { p.SetShowCoordinates(false); }}},
        {"a due curve cleared, then a marker",
         {curve(high), [](LFFt& p) { p.ClearPlot(); }, block(5, 500, 1, 0)}},
        {"a due curve on a plot that is hidden and shown again",
         {curve(high), block(5, 500, 1, 0), [](LFFt& p) { p.SetVisible(false); }, curve(low),
          [](LFFt& p) { p.SetVisible(true); }, block(-5, 650, 2, 0)}},
        {"a long run of markers over one curve", manyMoves},
        {"curves changed with the automatic redraw off",
         {curve(low), [](LFFt& p) { p.SetAutoRedraw(false); }, curve(high), [](LFFt& p) { p.Redraw(); },
          curve(low), [](LFFt& p) { p.RemovePlot(0); }, [](LFFt& p) { p.SetAutoRedraw(true); }}},
        {"with the automatic redraw off, values set after a drawing wait for the next",
         {[](LFFt& p) { p.SetAutoRedraw(false); }, curve(low), [](LFFt& p) { p.DrawAllPlots(); },
          [](LFFt& p) { p.SetYMax(10); }, [](LFFt& p) { p.SetXMax(900); }, [](LFFt& p) { p.DrawPlotsAndLabels(); },
          [](LFFt& p) { p.SetPlotStyle(3, 0); }, [](LFFt& p) { p.SetPointSize(5); },
          [](LFFt& p) { p.SetGridColor(0xFF00FF); }, [](LFFt& p) { p.SetYMin(-50); },
          [](LFFt& p) { p.DrawTitles(); }, [](LFFt& p) { p.SetXTitle("later"); },
          [](LFFt& p) { p.SetPlotTitle("later"); }, [](LFFt& p) { p.SetShowXLabel(false); },
          [](LFFt& p) { p.Redraw(); }, [](LFFt& p) { p.SetShowYTitle(false); }, [](LFFt& p) { p.SetXMin(350); },
          [](LFFt& p) { p.DrawTitles(); }, [](LFFt& p) { p.SetYTitle("y"); }}},
        {"with the automatic redraw off, plot lists taken from another plot wait for a drawing",
         {[](LFFt& p) { p.SetAutoRedraw(false); }, curve(low), [](LFFt& p) { p.DrawAllPlots(); },
          [source](LFFt& p) { p.AssignPlotData(*source); }, [](LFFt& p) { p.DrawPlotsAndLabels(); }, curve(low),
          [source](LFFt& p) { p.AppendPlotData(*source); }, [](LFFt& p) { p.Redraw(); },
          [](LFFt& p) { p.SetYMin(-80); }, [source](LFFt& p) { p.AssignPlot(*source); },
          [](LFFt& p) { p.DrawAllPlots(); }, [](LFFt& p) { p.SetXMax(700); }}},
        // Without Y labels the plot and X-label pages start left of the Y-title page's edge.
        {"pages that overlap lie in the order they were asked for",
         {[](LFFt& p) { p.SetShowYLabel(false); }, [](LFFt& p) { p.DrawTitles(); },
          [](LFFt& p) { p.DrawAllPlots(); }, [](LFFt& p) { p.DrawXAxisLabels(); }, [](LFFt& p) { p.DrawTitles(); },
          [](LFFt& p) { p.Canvas(); }, [](LFFt& p) { p.DrawTitles(); }, block(12, 600, 2, 2),
          [](LFFt& p) { p.SetAxisColor(0x0000FF); }, [](LFFt& p) { p.DrawTitles(); }, curve(high),
          [](LFFt& p) { p.DrawTitles(); }, [](LFFt& p) { p.SetPlotTitle("on top"); }}},
        // A page asked for again still painted the markers of its first moment on the plot page.
        {"a marker reshaped between two requests of the titles",
         {block(0, 600, 3, 0), curve(low), [](LFFt& p) { p.SetFBlockType(2, 3); }, [](LFFt& p) { p.DrawTitles(); },
          [](LFFt& p) { p.SetFBlockType(0, 3); }, [](LFFt& p) { p.DrawTitles(); }, block(5, 500, 1, 0)}},
        // A marker placed while only the titles are due reaches the screen with its plot page.
        {"a marker placed while the titles are due",
         {[](LFFt& p) { p.DrawTitles(); }, block(-5, 500, 0, 0), [](LFFt& p) { p.DrawTitles(); },
          [](LFFt& p) { p.DrawXAxisLabels(); }}},
        {"a cleared plot page and a marker while the titles are due",
         {[](LFFt& p) { p.ClearPlot(); }, [](LFFt& p) { p.SetYTitle("Level"); }, block(-5, 500, 0, 0)}},
        // A due page is drawn with the places and limits of its request.
        {"a narrower plot page laid out again after a due curve",
         {[](LFFt& p) { p.SetPlotWidth(19); }, curve(high), [](LFFt& p) { p.SetYTitle("Level"); }}},
        {"titles due when the layout changes under them",
         {[](LFFt& p) { p.SetShowYTitle(false); }, [titled](LFFt& p) { p.AssignPlotProperties(*titled); },
          [bigger](LFFt& p) { p.SetMouseCoordFont(bigger); }}},
        {"a label switched off with properties taken from another plot, laid out",
         {[](LFFt& p) { p.SetShowXLabel(false); }, [titled](LFFt& p) { p.AssignPlotProperties(*titled); },
          [](LFFt& p) { p.ResizePaintPage(); }}},
        {"a narrower plot page laid out again after new limits",
         {[](LFFt& p) { p.SetPlotWidth(180); }, [](LFFt& p) { p.SetXYMinMax(120, 616, -32, 25); },
          block(-10.55, 252.47, 9, 1), [](LFFt& p) { p.ResizePaintPage(); }}},
        // Hidden: only reads show it, with the markers where their requests put them.
        {"hidden, a marker placed before the auto-scale of a new curve",
         {hide, [](LFFt& p) { p.SetXAutoScale(true); }, block(4.18, 728.16, 2, 0), curve(low)}},
        {"hidden, the equaliser set-up after a label is switched off",
         {hide, [](LFFt& p) { p.SetShowXLabel(false); }, equaliserLook}},
        {"hidden, properties taken and a new limit before a marker",
         {hide, [titled](LFFt& p) { p.AssignPlotProperties(*titled); }, [](LFFt& p) { p.SetYMax(40.97); },
          block(17.51, 608.49, 5, 2)}},
        {"hidden, labels due when a limit changes after a marker",
         {hide, [](LFFt& p) { p.DrawYAxisLabels(); }, block(-5.9, 814.56, 5, 1), [](LFFt& p) { p.SetYMax(49.45); }}},
        {"hidden, the X label settings changed twice",
         {hide, [](LFFt& p) { p.AxisLabelColor = 0x00FFFF; }, [](LFFt& p) { p.SetXLabelPrecision(0); },
          [](LFFt& p) { p.SetXLabelFormat(TStringFloatFormat::sffFixed); }}},
        // The markers the label pages painted on the plot page at the first limits stay there.
        {"hidden, two new limits and then a line over the plot page",
         {block(0, 600, 2, 2), hide, [](LFFt& p) { p.SetYMax(25); }, [](LFFt& p) { p.SetYMax(5); },
          [](LFFt& p) { p.DrawUserGrid(600, 0xFF00FF); }}},
        // Resized while hidden, with no resize event: the tab's line keeps its first length.
        {"hidden, a tab with labels due when the control is resized",
         {hide, [](LFFt& p) { p.DrawBlock(38.28, 870.02, 0x123456, 0xFF00FF, 0, 14, 4); },
          [](LFFt& p) { p.SetShowYTitle(false); },
          [](LFFt& p) { p.resize(205, 127); }, [](LFFt& p) { p.DrawUserGrid(677.3, -36.31, 0x202020); }}},
        {"hidden, a tab placed before new limits",
         {hide, [](LFFt& p) { p.SetShowYLabel(true); }, block(-25.69, 303.97, 6, 4),
          [](LFFt& p) { p.SetXYMinMax(132.11, 780.11, -19.34, 45.63); }}},
    };
    for (const DrawingCase& c : cases) {
        // Drawing at once: the canvas after each step.
        LFFt atOnce(&Host());
        Framed(atOnce);
        std::vector<QImage> expected;
        std::vector<int> drawsAtOnce;
        const int firstDraws = atOnce.PlotPageDraws();
        for (const auto& step : c.steps) {
            step(atOnce);
            expected.push_back(atOnce.Canvas());
            drawsAtOnce.push_back(atOnce.PlotPageDraws() - firstDraws);
        }
        // Looked at after any number of steps, the same.
        for (size_t k = 1; k <= c.steps.size(); ++k) {
            LFFt onRead(&Host());
            Framed(onRead);
            const int drawsBefore = onRead.PlotPageDraws();
            for (size_t j = 0; j < k; ++j)
                c.steps[j](onRead);
            const QImage shown = onRead.Canvas();
            ASSERT_TRUE(shown == expected[k - 1]) << c.what << ", read after step " << k;
            // And never with more drawing.
            EXPECT_LE(onRead.PlotPageDraws() - drawsBefore, drawsAtOnce[k - 1]) << c.what << ", read after step " << k;
        }
        // Shown, what reaches the screen after a turn of the event loop is what a plot that
        // draws every request at once shows: turned after every step, and only at the end.
        // One after the other: a turn of the loop paints every window.
        {
            PlotTwins::Twins everyStep(Framed);
            for (size_t k = 0; k < c.steps.size(); ++k) {
                everyStep.Apply(PlotTwins::Call{"", c.steps[k]});
                EXPECT_EQ(everyStep.Apply(PlotTwins::Turn()), "") << c.what << ", turned after step " << k + 1;
            }
        }
        PlotTwins::Twins atTheEnd(Framed);
        for (const auto& step : c.steps)
            atTheEnd.Apply(PlotTwins::Call{"", step});
        EXPECT_EQ(atTheEnd.Apply(PlotTwins::Turn()), "") << c.what << ", turned after the last step";
    }
}

// A new Color repaints the whole control at the next paint, with the values of then: what
// is read, cleared or drawn between the change and that paint does not make it a mere copy.
TEST(LFFtDrawing, ANewColourPaintsTheWholeControlWhateverComesBeforeThePaint)
{
    constexpr TColor kOld = 0x000000, kNew = 0x503020;
    const std::vector<double> low = Wave(-6, 10), high = Wave(8, 12);
    struct Case {
        const char* what;
        std::function<void(LFFt&)> before;   // before the curve is asked for
        std::function<void(LFFt&)> step;     // after the colour, or before it on the twin
        bool sameAsColourAlone;
        bool coversAll = true;   // a narrower plot page leaves the canvas beside it as it was
    };
    const Case cases[] = {
        {"a read", [](LFFt&) {}, [](LFFt& p) { p.Canvas(); }, true},
        {"the pages cleared", [](LFFt&) {}, [](LFFt& p) { p.ClearPlot(); }, true},
        {"a narrower plot page", [](LFFt&) {}, [](LFFt& p) { p.SetPlotWidth(150); }, false, false},
        {"hidden and shown again", [](LFFt&) {}, [](LFFt& p) { p.SetVisible(false); p.SetVisible(true); }, true},
        {"the automatic redraw turned off", [](LFFt&) {}, [](LFFt& p) { p.SetAutoRedraw(false); }, true},
        {"a curve drawn with the automatic redraw off", [](LFFt& p) { p.SetAutoRedraw(false); },
         [&high](LFFt& p) { p.FFTDraw(high.data(), int(high.size()), 0, 0x808080, 0); }, false},
    };
    // On a window that is shown and painted once; what follows is not painted until it is looked at.
    struct OnWindow {
        QWidget window;
        LFFt plot{&window};
    };
    const auto make = [](OnWindow& s) {
        LFFt& p = s.plot;
        Framed(p);
        p.AxisLabelColor = 0x00FF00;   // nothing of the old background's colour but the background
        s.window.resize(400, 360);
        s.window.show();
        QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnWindow a, b, d;
        LFFt &after = a.plot, &twin = b.plot, &alone = d.plot;
        for (OnWindow* s : {&a, &b, &d})
            make(*s);
        // A curve due on each, not yet painted.
        for (LFFt* p : {&after, &twin, &alone}) {
            c.before(*p);
            p->FFTDraw(low.data(), int(low.size()), 0, 0x808080, 0);
        }
        after.SetColor(kNew);
        c.step(after);
        c.step(twin);
        twin.SetColor(kNew);
        alone.SetColor(kNew);
        const QImage shown = Shown(after).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == Shown(twin).convertToFormat(QImage::Format_RGB32)) << "the colour and the step in the other order";
        if (c.sameAsColourAlone) {
            EXPECT_TRUE(shown == Shown(alone).convertToFormat(QImage::Format_RGB32)) << "the colour alone";
        }
        if (!c.coversAll)
            continue;
        int old = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                old += shown.pixelColor(x, y) == ToQColor(kOld);
        EXPECT_EQ(old, 0) << "pixels left in the old colour";
    }
}

// Drawn at once or deferred, the same colour again is no new Color: what was drawn over
// the plot page since its last drawing stays on the screen. A new colour still paints
// the whole control with it.
TEST(LFFtDrawing, TheSameColourAgainLeavesWhatWasDrawnAndANewOnePaintsAll)
{
    constexpr TColor kNew = 0x503020;
    struct Case {
        const char* what;
        std::function<void(LFFt&)> draw;
        TColor color;   // of what is drawn, and nothing else on the control
        double x, y;    // a place on the plot that only what is drawn covers, in plot units
    };
    const Case cases[] = {
        {"a user grid line", [](LFFt& p) { p.DrawUserGrid(600, 0xFFFF00); }, 0xFFFF00, 600, 20},
        {"a text", [](LFFt& p) { p.drawTextA(14, 500, 20, 0xFF00FF, "WW", 0); }, 0xFF00FF, kNaN, kNaN},
        {"a moved marker's first place",
         [](LFFt& p) {
             p.DrawBlock(10, 450, 0x0000FF, 0x0000FF, 0x0000FF, 3, 2);
             p.DrawBlock(-10, 800, 0x0000FF, 0x0000FF, 0x0000FF, 3, 2);
         },
         0x0000FF, 450, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool newColour : {false, true}) {
            SCOPED_TRACE(newColour ? "a new colour" : "the same colour");
            PlotTwins::Twins t(Framed);
            for (LFFt* p : {&t.AtOnce(), &t.Deferred()}) {
                c.draw(*p);
                p->SetColor(newColour ? kNew : p->Color());
            }
            QCoreApplication::processEvents();
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(i ? "deferred" : "at once");
                LFFt& p = i == 0 ? t.AtOnce() : t.Deferred();
                const QImage screen = t.Screen(i).copy(QRect(p.pos(), p.size()));
                if (!std::isnan(c.x)) {
                    EXPECT_EQ(At(screen, p, c.x, c.y) == ToQColor(c.color), !newColour);
                    continue;
                }
                int found = 0;
                for (int y = 0; y < screen.height(); ++y)
                    for (int x = 0; x < screen.width(); ++x)
                        found += screen.pixelColor(x, y) == ToQColor(c.color);
                EXPECT_EQ(found > 0, !newColour);
            }
            if (newColour)
                EXPECT_EQ(At(t.Screen(1).copy(QRect(t.Deferred().pos(), t.Deferred().size())), t.Deferred(), 700, 25),
                          ToQColor(kNew));
        }
    }
}

// A control shown again is painted whole, as after an expose: the screen shows what was
// drawn while it was hidden, drawn at once or deferred, and so does showing its parent.
TEST(LFFtDrawing, AControlShownAgainShowsWhatWasDrawnWhileHidden)
{
    const std::vector<double> before(1024, -20.0), after(1024, 20.0);
    constexpr TColor kCurve = 0xFF00FF;
    for (const bool parent : {false, true}) {
        SCOPED_TRACE(parent ? "its window hidden" : "the control hidden");
        PlotTwins::Twins t(Framed);
        for (LFFt* p : {&t.AtOnce(), &t.Deferred()})
            p->FFTDraw(before.data(), 1024, 310, 995, 0, kCurve, 0);
        QCoreApplication::processEvents();
        for (LFFt* p : {&t.AtOnce(), &t.Deferred()}) {
            QWidget* hidden = parent ? p->window() : static_cast<QWidget*>(p);
            hidden->setVisible(false);
            p->FFTDraw(after.data(), 1024, 310, 995, 0, kCurve, 0);
            hidden->setVisible(true);
        }
        QCoreApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i ? "deferred" : "at once");
            LFFt& p = i == 0 ? t.AtOnce() : t.Deferred();
            const QImage screen = t.Screen(i).copy(QRect(p.pos(), p.size()));
            EXPECT_EQ(At(screen, p, 600, 20), ToQColor(kCurve)) << "the new curve";
            EXPECT_NE(At(screen, p, 600, -20), ToQColor(kCurve)) << "the old curve";
        }
    }
}

TEST(LFFtDrawing, ABurstIsDrawnOnceWhenPaintedAndAPlotNobodySeesWaitsForItsRead)
{
    QWidget window;
    window.resize(500, 400);
    LFFt shown(&window);
    Framed(shown);
    QWidget hiddenPage(&window);
    hiddenPage.hide();
    LFFt unseen(&hiddenPage);
    Framed(unseen);
    window.show();
    QCoreApplication::processEvents();
    const int shownBefore = shown.PlotPageDraws(), unseenBefore = unseen.PlotPageDraws();

    const std::vector<double> last = Wave(12, 0);
    for (LFFt* p : {&shown, &unseen}) {
        for (int i = 0; i < 10; ++i) {
            const std::vector<double> y = Wave(-10 + i, 5);
            p->DrawBlock(i, 400 + 20 * i, 0x00FF00, 0, 0xFFFFFF, 1 + i % 4, 0);
            p->FFTDraw(y.data(), int(y.size()), 0, 0x00FFFF, 0);
            p->SetGridColor(0x008000 + i);
        }
        p->FFTDraw(last.data(), int(last.size()), 0, 0x00FFFF, 0);
    }
    EXPECT_EQ(shown.PlotPageDraws(), shownBefore) << "nothing drawn before anyone looks";
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.PlotPageDraws(), shownBefore + 1) << "one draw for the paint";
    EXPECT_EQ(unseen.PlotPageDraws(), unseenBefore) << "not painted, not drawn";
    // The paint showed the last curve, and reading again draws nothing more.
    EXPECT_EQ(At(shown.Canvas(), shown, 500, 12), ToQColor(0x00FFFF));
    EXPECT_EQ(shown.PlotPageDraws(), shownBefore + 1);

    EXPECT_EQ(At(unseen.Canvas(), unseen, 500, 12), ToQColor(0x00FFFF));
    EXPECT_EQ(unseen.PlotPageDraws(), unseenBefore + 1);
    unseen.Canvas();
    EXPECT_EQ(unseen.PlotPageDraws(), unseenBefore + 1);
}

}   // namespace
