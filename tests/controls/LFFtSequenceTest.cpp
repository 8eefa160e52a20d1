// The plot control's deferred drawing against drawing at once, over seeded random runs of
// its whole interface: setters, drawings, markers, user drawings, plot lists, Color,
// sizes, hiding and showing, reads, grabs and turns of the event loop.
#include "PlotTwins.h"
#include "controls/LFFt.h"
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PlotTwins::Call;

// Plots to take plot lists and properties from; never shown, never changed.
struct Sources {
    // The plots are children of this widget, so neither is a window of its own. It is declared
    // before them because members are destroyed in reverse order: the plots must go first, or the
    // parent's destructor would delete them as its children.
    QWidget host;
    LFFt framed{&host}, manual{&host};
    Sources()
    {
        // Two curves that are easy to tell apart: a is a sine between -20 and 20, b a sawtooth
        // that climbs from -10 to 14.5 and starts over every 50 points.
        std::vector<double> a(700), b(300);
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = 20 * std::sin(double(i) / 40.0);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = -10 + double(i % 50) * 0.5;
        framed.resize(360, 330);
        framed.SetXTitle("Hz");
        framed.SetYTitle("Gain");
        framed.SetPlotTitle("Source");
        framed.SetAxisStyle(TAxisStyle::Box);
        framed.SetYLabelPrecision(2);
        // Plot numbers 3 and 8 lie outside the 0 to 2 that Curve hands out, so appending this list
        // adds plots beside the generated ones. The plot in manual has number 0 and can meet a
        // generated curve of the same number.
        framed.FFTDraw(a.data(), int(a.size()), 3, 0x00FFFF, 0);
        framed.FFTDraw(b.data(), int(b.size()), 100.0, 900.0, 8, 0xFF00FF, 3);
        manual.resize(360, 330);
        // This source differs from framed in its switches as well as its curves: no automatic
        // redraw, fixed limits, no Y labels and no plot title. Taking properties from one and then
        // the other therefore flips several settings at once.
        manual.SetAutoRedraw(false);
        manual.SetXAutoScale(false);
        manual.SetYAutoScale(false);
        manual.SetXYMinMax(100, 1000, -30, 30);
        manual.SetShowYLabel(false);
        manual.SetShowPlotTitle(false);
        manual.FFTDraw(b.data(), int(b.size()), 0, 0x0000FF, 1);
    }
};

Sources& TheSources()
{
    // Built on the first call and not as a global, because a QWidget may only be made once the
    // application object exists. It is not deleted, so no widget is torn down after the
    // application has gone.
    static Sources* s = new Sources;   // lives as long as the test program
    return *s;
}

// Turns a seed into a starting state and a list of calls, each a printable text paired with the
// function it describes. Everything is drawn from the one random engine, so the order of draws is
// part of what a seed means: a draw added, removed or moved gives other runs for the same seeds.
// The calls hold their arguments as values and can be run any number of times without touching the
// engine.
class Generator {
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}

    // How the two plots stand before they are first shown.
    Call SetUp()
    {
        switch (Int(0, 4)) {
        case 0: return Make("as made", [](LFFt&) {});
        // Hiding a child explicitly before its window appears keeps it hidden when the window is
        // shown, so such a run starts with a plot that is not on the screen until some call shows
        // it.
        case 4: return Make("hidden", [](LFFt& p) { p.setVisible(false); });
        case 1:
            return Make("the equaliser's look", [](LFFt& p) {
                p.SetPointSize(1);
                p.FFTNuimber = TFFTNumber::n2048;
                p.SetYLabelPrecision(0);
                p.SetYLabelDigits(0);
                p.SetXAutoScale(false);
                p.SetYAutoScale(false);
                p.SetXYMinMax(310, 995, -34, 34);
                p.SetFwaveType(1);
                p.SetShowYTitle(false);
                p.SetShowXTitle(false);
                p.SetPlotTitle("   ");
            });
        case 2: return Make("small", [](LFFt& p) { p.resize(110, 70); });
        default:
            // A new control has minima of 0 and -15, and neither has a logarithm, so this look
            // starts with limits that the control must repair for its axes.
            return Make("log axes, no titles", [](LFFt& p) {
                p.SetShowPlotTitle(false);
                p.SetShowXTitle(false);
                p.SetShowYTitle(false);
                p.SetXAxisFormat(TAxisFormat::Log);
                p.SetYAxisFormat(TAxisFormat::Log);
            });
        }
    }

    // Each run draws on a few kinds of call only, so that the kinds it has meet often.
    std::vector<Call> Sequence()
    {
        m_kinds.clear();
        // The share is the chance in tenths for each of the 66 ordinary kinds: 1 keeps about 7 of
        // them and 4 about 26. With few ordinary kinds, the five that look at the plot make up a
        // larger part of the run.
        const int share = Int(1, 4);
        // The draw stands on the left of the ||, so it is made for each kind, even those kept in
        // any case. Kinds from kFirstLook on always pass, which means that the list is never empty
        // and the index picked below is valid.
        for (int k = 0; k <= kLastKind; ++k)
            if (Int(0, 9) < share || k >= kFirstLook)
                m_kinds.push_back(k);
        std::vector<Call> calls;
        // Kinds are picked with repetition, so one kind can come several times in a run of 10 to
        // 40 calls, each time with new arguments.
        const int n = Int(10, 40);
        for (int i = 0; i < n; ++i)
            calls.push_back(Next(m_kinds[size_t(Int(0, int(m_kinds.size()) - 1))]));
        return calls;
    }

private:
    // Both ends are included: Int(0, 4) gives five values, and an index into a table must stop at
    // its size less 1.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Coin() { return Int(0, 1) == 1; }
    // Two decimals, so that a printed call is the call that ran.
    double Real(double lo, double hi) { return std::round(std::uniform_real_distribution<double>(lo, hi)(m_rng) * 100) / 100; }
    TColor Colour()
    {
        // A small fixed palette makes the same colour come up again within a run, so a setter is
        // sometimes given the value it already holds.
        static const TColor palette[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                         0xFF00FF, 0x808080, 0x123456, 0x202020, 0x008000, 0x503020};
        return palette[Int(0, int(std::size(palette)) - 1)];
    }
    // Leading zeros are not printed: 0x00FF00 comes out as 0xFF00, which is the same number when
    // pasted back into code.
    static std::string Hex(TColor c)
    {
        std::ostringstream s;
        s << "0x" << std::hex << std::uppercase << c;
        return s.str();
    }
    // A stream prints six significant digits by default, which is just enough for two decimals
    // below 10000, such as 1399.99. A wider range in a call to Real would print a rounded number,
    // and the text would no longer match the call.
    static std::string Num(double v)
    {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    static std::string B(bool b) { return b ? "true" : "false"; }

    template <typename F>
    static Call Make(std::string what, F f)
    {
        // The functions must capture by value. They run long after the method that made them has
        // returned, and more than once: in the first comparison, while a failing run is shortened,
        // and in the final report.
        return Call{std::move(what), std::function<void(LFFt&)>(std::move(f)), Call::Plain};
    }

    // The form picks one of three overloads: 0 gives values only, so that x is the index, 1 adds
    // the first and last x, and anything else passes an x for each point. The values are the same
    // kind of sine in all three.
    Call Curve(int form)
    {
        // The random arguments go into named variables one after another. Drawn inside an argument
        // list, their order would be left to the compiler, and a seed could mean different runs.
        const int count = Int(2, 1024), number = Int(0, 2);
        const double level = Real(-30, 30), swing = Real(0, 25), period = Real(5, 200);
        const TColor c = Colour();
        const int style = Int(0, 5);
        std::vector<double> y(static_cast<size_t>(count));
        // The curve stays within level plus or minus swing, so at most from -55 to 55, which is
        // beyond the usual Y limits. One full wave takes about 6.28 * period points, from some 31
        // to 1257, so a short curve may show only part of one.
        for (int i = 0; i < count; ++i)
            y[size_t(i)] = level + swing * std::sin(i / period);
        const std::string data = "wave(" + Num(level) + ", " + Num(swing) + ", " + Num(period) + ") of " +
                                 std::to_string(count) + ", ";
        const std::string rest = std::to_string(number) + ", " + Hex(c) + ", " + std::to_string(style) + ")";
        if (form == 0)
            return Make("FFTDraw(" + data + rest, [=](LFFt& p) { p.FFTDraw(y.data(), count, number, c, TPlotStyle(style)); });
        if (form == 1) {
            // The two ranges meet at 600, so the first x is never above the last.
            const double first = Real(-100, 600), last = Real(600, 1400);
            return Make("FFTDraw(" + data + Num(first) + ", " + Num(last) + ", " + rest,
                        [=](LFFt& p) { p.FFTDraw(y.data(), count, first, last, number, c, TPlotStyle(style)); });
        }
        std::vector<double> x(static_cast<size_t>(count));
        const double step = Real(0.2, 3);
        // The x values rise steadily from 100. The longest reach is 100 + 1023 * 3 = 3169, well
        // past the X limits the other calls set, so part of a curve can lie outside the plot.
        for (int i = 0; i < count; ++i)
            x[size_t(i)] = 100 + i * step;
        return Make("FFTDraw(x = 100 + i * " + Num(step) + ", " + data + rest,
                    [=](LFFt& p) { p.FFTDraw(x.data(), y.data(), count, number, c, TPlotStyle(style)); });
    }

    Call Font(int which)
    {
        // The order of the names must match the switch below, or a report would print one setter
        // while another ran.
        static const char* names[] = {"PlotTitleFont", "AxisTitleFont", "AxisLabelFont", "MouseCoordFont"};
        const int size = Int(6, 14);
        const TColor c = Colour();
        const bool bold = Coin();
        return Make(std::string("Set") + names[which] + "(size " + std::to_string(size) + (bold ? " bold, " : ", ") +
                        Hex(c) + ")",
                    [=](LFFt& p) {
                        TPlotFont f;
                        f.font = MakeFont("MS Sans Serif", size);
                        f.font.setBold(bold);
                        f.color = c;
                        switch (which) {
                        case 0: p.SetPlotTitleFont(f); break;
                        case 1: p.SetAxisTitleFont(f); break;
                        case 2: p.SetAxisLabelFont(f); break;
                        default: p.SetMouseCoordFont(f); break;
                        }
                    });
    }

    // Reads, grabs and turns of the event loop are in every run.
    static constexpr int kFirstLook = 66, kLastKind = 70;

    // Builds one call of the given kind with fresh arguments. Several kinds share a body, which
    // gives that call more weight: DrawBlock and Curve have three numbers each, SetAutoRedraw,
    // DrawTitles and setVisible two.
    Call Next(int kind)
    {
        // Colour and switch are drawn before the kind is looked at, whether it uses them or not,
        // so each call starts with the same two draws.
        const TColor c = Colour();
        const bool on = Coin();
        switch (kind) {
        case 0: return Make("SetAxisColor(" + Hex(c) + ")", [=](LFFt& p) { p.SetAxisColor(c); });
        case 1: {
            const int s = Int(0, 4);
            return Make("SetAxisStyle(" + std::to_string(s) + ")", [=](LFFt& p) { p.SetAxisStyle(TAxisStyle(s)); });
        }
        case 2: return Make(std::string("SetXAxisFormat(") + (on ? "Log" : "Linear") + ")",
                            [=](LFFt& p) { p.SetXAxisFormat(on ? TAxisFormat::Log : TAxisFormat::Linear); });
        case 3: return Make(std::string("SetYAxisFormat(") + (on ? "Log" : "Linear") + ")",
                            [=](LFFt& p) { p.SetYAxisFormat(on ? TAxisFormat::Log : TAxisFormat::Linear); });
        case 4: return Make("SetShowXLabel(" + B(on) + ")", [=](LFFt& p) { p.SetShowXLabel(on); });
        case 5: return Make("SetShowYLabel(" + B(on) + ")", [=](LFFt& p) { p.SetShowYLabel(on); });
        case 6: {
            const int f = Int(0, 4);
            return Make("SetXLabelFormat(" + std::to_string(f) + ")", [=](LFFt& p) { p.SetXLabelFormat(TStringFloatFormat(f)); });
        }
        case 7: {
            const int f = Int(0, 4);
            return Make("SetYLabelFormat(" + std::to_string(f) + ")", [=](LFFt& p) { p.SetYLabelFormat(TStringFloatFormat(f)); });
        }
        case 8: {
            const int n = Int(0, 6);
            return Make("SetXLabelPrecision(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetXLabelPrecision(n); });
        }
        case 9: {
            const int n = Int(0, 6);
            return Make("SetYLabelPrecision(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetYLabelPrecision(n); });
        }
        case 10: {
            const int n = Int(0, 4);
            return Make("SetXLabelDigits(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetXLabelDigits(n); });
        }
        case 11: {
            const int n = Int(0, 4);
            return Make("SetYLabelDigits(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetYLabelDigits(n); });
        }
        case 12: return Make("SetShowCoordinates(" + B(on) + ")", [=](LFFt& p) { p.SetShowCoordinates(on); });
        case 13: return Make("SetXAutoScale(" + B(on) + ")", [=](LFFt& p) { p.SetXAutoScale(on); });
        case 14: return Make("SetYAutoScale(" + B(on) + ")", [=](LFFt& p) { p.SetYAutoScale(on); });
        // XMin is drawn from -50 to 500 and XMax from 500 to 1400, so the drawn limits may be
        // equal but never cross. The Y limits meet at 0 in the same way. Minima at or below 0 also
        // reach logarithmic axes.
        case 15: {
            const double v = Real(500, 1400);
            return Make("SetXMax(" + Num(v) + ")", [=](LFFt& p) { p.SetXMax(v); });
        }
        case 16: {
            const double v = Real(-50, 500);
            return Make("SetXMin(" + Num(v) + ")", [=](LFFt& p) { p.SetXMin(v); });
        }
        case 17: {
            const double v = Real(0, 50);
            return Make("SetYMax(" + Num(v) + ")", [=](LFFt& p) { p.SetYMax(v); });
        }
        case 18: {
            const double v = Real(-50, 0);
            return Make("SetYMin(" + Num(v) + ")", [=](LFFt& p) { p.SetYMin(v); });
        }
        case 19: {
            // The third and fourth limits are d and e because c is already the colour.
            const double a = Real(-50, 500), b = Real(500, 1400), d = Real(-50, 0), e = Real(0, 50);
            return Make("SetXYMinMax(" + Num(a) + ", " + Num(b) + ", " + Num(d) + ", " + Num(e) + ")",
                        [=](LFFt& p) { p.SetXYMinMax(a, b, d, e); });
        }
        case 20: {
            const int n = Int(0, 6);
            return Make("SetPointSize(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetPointSize(n); });
        }
        case 21: {
            const int which = Int(0, 3);
            static const char* names[] = {"SetShowHorzGrid", "SetShowVertGrid", "SetShowHorzTicks", "SetShowVertTicks"};
            return Make(std::string(names[which]) + "(" + B(on) + ")", [=](LFFt& p) {
                switch (which) {
                case 0: p.SetShowHorzGrid(on); break;
                case 1: p.SetShowVertGrid(on); break;
                case 2: p.SetShowHorzTicks(on); break;
                default: p.SetShowVertTicks(on); break;
                }
            });
        }
        case 22: {
            // Lengths below 0 are drawn on purpose: the setters turn them into 0, and the printed
            // call shows the number given, not the one stored.
            const int n = Int(-2, 20);
            return on ? Make("SetHorzTickLength(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetHorzTickLength(n); })
                      : Make("SetVertTickLength(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetVertTickLength(n); });
        }
        case 23: {
            const int n = Int(0, 8);
            return on ? Make("SetNumHorzGrid(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetNumHorzGrid(n); })
                      : Make("SetNumVertGrid(" + std::to_string(n) + ")", [=](LFFt& p) { p.SetNumVertGrid(n); });
        }
        case 24: return Make("SetGridColor(" + Hex(c) + ")", [=](LFFt& p) { p.SetGridColor(c); });
        case 25:
        case 26: return Make("SetAutoRedraw(" + B(on) + ")", [=](LFFt& p) { p.SetAutoRedraw(on); });
        case 27: {
            const int which = Int(0, 2);
            static const char* names[] = {"SetShowXTitle", "SetShowYTitle", "SetShowPlotTitle"};
            return Make(std::string(names[which]) + "(" + B(on) + ")", [=](LFFt& p) {
                switch (which) {
                case 0: p.SetShowXTitle(on); break;
                case 1: p.SetShowYTitle(on); break;
                default: p.SetShowPlotTitle(on); break;
                }
            });
        }
        case 28: {
            static const char* texts[] = {"", "Level", "Frequency", "dd", "   ", "A much longer title here"};
            const int which = Int(0, 2);
            // The texts include an empty title and one of blanks only, which are different cases:
            // blanks are still a text to lay out and draw.
            const QString t = texts[Int(0, 5)];
            static const char* names[] = {"SetXTitle", "SetYTitle", "SetPlotTitle"};
            return Make(std::string(names[which]) + "(\"" + t.toStdString() + "\")", [=](LFFt& p) {
                switch (which) {
                case 0: p.SetXTitle(t); break;
                case 1: p.SetYTitle(t); break;
                default: p.SetPlotTitle(t); break;
                }
            });
        }
        case 29: return Font(Int(0, 3));
        case 30: {
            const int m = Int(0, 2);
            return Make("SetFwaveType(" + std::to_string(m) + ")", [=](LFFt& p) { p.SetFwaveType(uint8_t(m)); });
        }
        case 31: {
            // FFTNuimber, SampleRate and AxisLabelColor are assigned directly and not through a
            // Set method, so these calls change a value that later drawings read.
            const int n = Int(0, 3);
            return Make("FFTNuimber = " + std::to_string(n), [=](LFFt& p) { p.FFTNuimber = TFFTNumber(n); });
        }
        case 32: {
            const int n = Int(0, 2);
            return Make("SampleRate = " + std::to_string(n), [=](LFFt& p) { p.SampleRate = TSampleRate(n); });
        }
        case 33: return Make("AxisLabelColor = " + Hex(c), [=](LFFt& p) { p.AxisLabelColor = c; });
        case 34: {
            const int s = Int(0, 4), n = Int(0, 2);
            return Make("SetPlotStyle(" + std::to_string(s) + ", " + std::to_string(n) + ")",
                        [=](LFFt& p) { p.SetPlotStyle(TPlotStyle(s), n); });
        }
        case 35: return Make("Redraw()", [](LFFt& p) { p.Redraw(); });
        case 36: return Make("DrawPlotsAndLabels()", [](LFFt& p) { p.DrawPlotsAndLabels(); });
        case 37: return Make("DrawAllPlots()", [](LFFt& p) { p.DrawAllPlots(); });
        case 38: return Make("DrawXAxisLabels()", [](LFFt& p) { p.DrawXAxisLabels(); });
        case 39: return Make("DrawYAxisLabels()", [](LFFt& p) { p.DrawYAxisLabels(); });
        case 40:
        case 41: return Make("DrawTitles()", [](LFFt& p) { p.DrawTitles(); });
        case 42: return Make("ClearPlot()", [](LFFt& p) { p.ClearPlot(); });
        case 43:
        case 44:
        case 45: {
            const double y = Real(-40, 40), x = Real(0, 1100);
            const TColor pen = Colour(), text = Colour();
            // All 15 markers can be hit. Shapes 0 to 4 draw a figure, while 5 is stored but draws
            // nothing, so a marker can vanish without being hidden.
            const int n = Int(0, 14), shape = Int(0, 5);
            return Make("DrawBlock(" + Num(y) + ", " + Num(x) + ", " + Hex(c) + ", " + Hex(pen) + ", " + Hex(text) + ", " +
                            std::to_string(n) + ", " + std::to_string(shape) + ")",
                        [=](LFFt& p) { p.DrawBlock(y, x, c, pen, text, n, shape); });
        }
        case 46: return Make("BlockPaint()", [](LFFt& p) { p.BlockPaint(); });
        case 47: {
            const int shape = Int(0, 5), n = Int(0, 14);
            return Make("SetFBlockType(" + std::to_string(shape) + ", " + std::to_string(n) + ")",
                        [=](LFFt& p) { p.SetFBlockType(shape, n); });
        }
        case 48: {
            const double x = Real(0, 1100);
            return Make("DrawUserGrid(" + Num(x) + ", " + Hex(c) + ")", [=](LFFt& p) { p.DrawUserGrid(x, c); });
        }
        case 49: {
            const double x = Real(0, 1100), y = Real(-40, 40);
            return Make("DrawUserGrid(" + Num(x) + ", " + Num(y) + ", " + Hex(c) + ")",
                        [=](LFFt& p) { p.DrawUserGrid(x, y, c); });
        }
        case 50: {
            // This overload takes y before x, as DrawBlock does and unlike the two shorter
            // DrawUserGrid forms. Its last argument hides marker n when true and shows it when
            // false.
            const double y = Real(-40, 40), x = Real(0, 1100);
            const int n = Int(0, 14);
            return Make("DrawUserGrid(" + Num(y) + ", " + Num(x) + ", " + Hex(c) + ", " + std::to_string(n) + ", " + B(on) + ")",
                        [=](LFFt& p) { p.DrawUserGrid(y, x, c, n, on); });
        }
        case 51: {
            const double x = Real(0, 1100), y = Real(-40, 40);
            // The number runs to 15, one past the last marker, because drawTextA shows the marker
            // before n: 15 stands for marker 14, and 0 for none.
            const int size = Int(6, 16), n = Int(0, 15);
            return Make("drawTextA(" + std::to_string(size) + ", " + Num(x) + ", " + Num(y) + ", " + Hex(c) + ", \"Hi\", " +
                            std::to_string(n) + ")",
                        [=](LFFt& p) { p.drawTextA(size, x, y, c, "Hi", n); });
        }
        case 52: return Make("DrawMouseCoord()", [](LFFt& p) { p.DrawMouseCoord(); });
        case 53: {
            const int w = Int(10, 320);
            return Make("SetPlotWidth(" + std::to_string(w) + ")", [=](LFFt& p) { p.SetPlotWidth(w); });
        }
        case 54:
        case 55:
        case 56: return Curve(Int(0, 2));
        case 57: {
            // Number 3 is in a plot's list only after it took plots from framed; otherwise there
            // is nothing to remove and the list must stay as it is.
            const int n = Int(0, 3);
            return Make("RemovePlot(" + std::to_string(n) + ")", [=](LFFt& p) { p.RemovePlot(n); });
        }
        case 58: {
            const int n = Int(0, 2);
            return Make("SetPlotColor(" + Hex(c) + ", " + std::to_string(n) + ")", [=](LFFt& p) { p.SetPlotColor(c, n); });
        }
        case 59: {
            // Only the pointer goes into the call. That holds because the sources outlive every
            // run and are only read, so each run of the same call copies the same lists and
            // properties.
            LFFt* s = on ? &TheSources().framed : &TheSources().manual;
            const std::string name = on ? "framed" : "manual";
            switch (Int(0, 3)) {
            case 0: return Make("AssignPlotData(" + name + ")", [=](LFFt& p) { p.AssignPlotData(*s); });
            case 1: return Make("AppendPlotData(" + name + ")", [=](LFFt& p) { p.AppendPlotData(*s); });
            case 2: return Make("AssignPlot(" + name + ")", [=](LFFt& p) { p.AssignPlot(*s); });
            default: return Make("AssignPlotProperties(" + name + ")", [=](LFFt& p) { p.AssignPlotProperties(*s); });
            }
        }
        case 60: return Make("SetColor(" + Hex(c) + ")", [=](LFFt& p) { p.SetColor(c); });
        // The colour is read when the call runs, not when it is made, so it is the plot's own
        // current one. Setting the same colour again must leave what was drawn over the plot page
        // in place.
        case 61: return Make("SetColor(Color())", [](LFFt& p) { p.SetColor(p.Color()); });
        case 62: {
            const int w = Int(60, 388), h = Int(40, 356);
            return Make("resize(" + std::to_string(w) + ", " + std::to_string(h) + ")", [=](LFFt& p) { p.resize(w, h); });
        }
        case 63:
        case 64: return Make("setVisible(" + B(on) + ")", [=](LFFt& p) { p.setVisible(on); });
        case 65: return Make("ResizePaintPage()", [](LFFt& p) { p.ResizePaintPage(); });
        case 66: return PlotTwins::Read();
        case 67: return PlotTwins::Grab();
        // Kinds 68 to 70 all end here, so a turn of the event loop is three times as likely as a
        // read or a grab. A new kind needs its own case below kFirstLook, with both constants
        // moved up, or it would silently become a turn.
        default: return PlotTwins::Turn();
        }
    }

    // The engine's numbers are fixed by the C++ standard, but those of the distributions are not,
    // so a seed repeats its run only with the same standard library.
    std::mt19937 m_rng;
    // Refilled by each call of Sequence, with each kept kind in it once.
    std::vector<int> m_kinds;
};

// The runs to make: SARONEL_PLOT_RUNS and SARONEL_PLOT_SEED widen or pin them.
int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    // An unset or empty variable gives the fallback. Text that does not start with a number reads
    // as 0.
    return v && *v ? std::atoi(v) : fallback;
}

TEST(LFFtSequences, DeferredDrawingShowsWhatDrawingAtOnceShows)
{
    const int runs = EnvInt("SARONEL_PLOT_RUNS", 800);
    const int first = EnvInt("SARONEL_PLOT_SEED", 1);
    int failures = 0;
    // Seeds run from first to first + runs - 1, and the loop ends early after three failures
    // unless SARONEL_PLOT_FAILURES says otherwise. To repeat seed 57 alone, set SARONEL_PLOT_SEED
    // to 57 and SARONEL_PLOT_RUNS to 1.
    for (int seed = first; seed < first + runs && failures < EnvInt("SARONEL_PLOT_FAILURES", 3); ++seed) {
        // A new generator for each seed keeps a run independent of those before it, which is what
        // lets a single seed be repeated.
        Generator g{unsigned(seed)};
        // Must come before Sequence: both draw from the same engine, and the other order would
        // give different calls for the seed.
        const Call setUp = g.SetUp();
        const std::vector<Call> calls = g.Sequence();
        // An empty text means that the two plots agreed throughout; otherwise it tells where they
        // parted.
        const std::string failure = PlotTwins::Run(calls, setUp.apply);
        if (failure.empty())
            continue;
        ++failures;
        // The shortened list is run once more for the report, since its failure can differ from
        // that of the full run. The same set-up goes with it, as the calls may fail only from that
        // start.
        const std::vector<Call> shortest = PlotTwins::Shorten(calls, setUp.apply);
        ADD_FAILURE() << "seed " << seed << ", set up " << setUp.what << ": " << failure << "\nshortened to:\n"
                      << PlotTwins::Describe(shortest) << "which gives: " << PlotTwins::Run(shortest, setUp.apply);
    }
}

}   // namespace
