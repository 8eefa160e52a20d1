// The cost of drawing the equaliser curves in the real main window, offscreen, on the
// EQ page.
//
// Targets: one band change as the editor draws it (the band recomputed, the sections
// summed, the plot shown redrawn with its markers, and the repaint) under 2 ms, an eighth
// of a 60 Hz frame; the selected channel's whole curve refresh after a full state (four
// bands and two filters on the plot shown) under 10 ms. Also one gate frame from its bytes
// to the repainted window (the gate controls, both filters' markers and curves): its time,
// the paint events it costs and how often it draws a plot page (at most once per plot);
// the mixed stream it is part of has its own benchmark and target.
#include "console/Lxover.h"
#include "controls/LFFt.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "support/ConsoleFrames.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include "WindowBench.h"

namespace {

TFmain* g_window = nullptr;

void ShowEqPage()
{
    if (auto* eqpg = g_window->Find<TPageControl>("eqpg"))
        eqpg->SetActivePageIndex(3);
}

void FillChannel(int ch)
{
    ChannelRecord& r = g_mixer.ch[ch];
    const uint8_t freq[] = {10, 27, 44, 62}, gain[] = {34, 16, 30, 14};
    for (int b = 0; b < kEqBandCount; ++b) {
        r.bandType[b] = 1;
        r.bandFreq[b] = freq[b];
        r.bandGain[b] = gain[b];
        r.bandQ[b] = 8;
    }
    r.highPass = 14;
    r.lowPass = 60;
    r.eqBypass = 0;
}

void BM_OneBandChange(benchmark::State& state)
{
    ShowEqPage();
    FillChannel(0);
    LSync& s = *g_window->Sync();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 49;
        g_mixer.ch[0].bandGain[2] = uint8_t(step);
        s.ShowEqBandCurve(2, 0);
        QCoreApplication::processEvents();   // and the repaint
    }
}
BENCHMARK(BM_OneBandChange)->Unit(benchmark::kMicrosecond);

void BM_ChannelCurveRefresh(benchmark::State& state)
{
    ShowEqPage();
    FillChannel(0);
    LSync& s = *g_window->Sync();
    for (auto _ : state) {
        for (int b = 0; b < kEqBandCount; ++b)
            s.ShowEqBandCurve(b, 0);
        s.ShowFilterCurve(FilterSide::HighPass, 0, 0);
        s.ShowFilterCurve(FilterSide::LowPass, 0, 5);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ChannelCurveRefresh)->Unit(benchmark::kMillisecond);

// Counts the paint events that the window's widgets receive.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int64_t paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A gate frame of the selected channel as the console sends it, both filters off (as in a
// mixed stream) or on, fed byte by byte to the window's receive path, then the event loop
// turns that the refresh and the repaint take. Range 0: filters off, 1: on.
void BM_GateFrameToWindow(benchmark::State& state)
{
    g_window->Find<TPageControl>("eqpg")->SetActivePageIndex(0);   // the Home page, as at start-up
    g_window->m_xover->SelectChannel(0);
    g_window->Sync()->ShowSelectedChannel(0);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const bool filtersOn = state.range(0) != 0;
    QByteArray frames[24];
    for (int t = 0; t < 24; ++t)
        frames[t] = MakeConsoleFrame(Cmd::Gate, {1, t, 4, 5, filtersOn ? 60 : 72, filtersOn ? 14 : 0, 0});
    LFFt* plots[] = {g_window->Find<LFFt>("LFFt1"), g_window->Find<LFFt>("Gft")};
    const int drawsBefore = plots[0]->PlotPageDraws() + plots[1]->PlotPageDraws();
    PaintCounter counter;
    int t = 0;
    for (auto _ : state) {
        const QByteArray& f = frames[t];
        t = (t + 1) % 24;
        for (char b : f)
            g_window->OnReceiveByte(uint8_t(b));
        for (int i = 0; i < 2; ++i)
            QCoreApplication::processEvents();   // the deferred refreshes and the repaint
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["paint_events"] = double(counter.paints) / n;
    state.counters["plot_draws"] = (plots[0]->PlotPageDraws() + plots[1]->PlotPageDraws() - drawsBefore) / n;
}
BENCHMARK(BM_GateFrameToWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}   // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
