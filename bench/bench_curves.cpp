// The cost of drawing the equaliser curves in the real main window, offscreen, on the
// EQ page.
//
// Targets: one band change as the editor draws it (the band recomputed, the sections
// summed, the plot shown redrawn with its markers, and the repaint) under 2 ms, an eighth
// of a 60 Hz frame; the selected channel's whole curve refresh after a full state (four
// bands and two filters on the plot shown) under 10 ms.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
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

}   // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
