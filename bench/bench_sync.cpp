// The cost of showing the console in the real main window, offscreen.
//
// Targets: the full-state frame's parse plus the whole-window refresh (RefreshAfterLoad,
// the home page, the selected channel with its deferred section refreshes) takes under
// 30 ms; one channel-strip frame from the console to the window under 1 ms. Both include
// the repaint of what changed (the window is shown on the offscreen platform). Sleeps go
// through the sleep seam, which is a no-op here, so the figures are the work itself.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "support/ConsoleFrames.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include "WindowBench.h"

namespace {


TFmain* g_window = nullptr;

void RunDeferred()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void FillState(int shift = 0)
{
    for (int c = 0; c < kChannelCount; ++c) {
        ChannelRecord& r = g_mixer.ch[c];
        r.fader = uint8_t((c + shift) % 43);
        r.mute = (c + shift) % 2;
        r.solo = c % 5 == 0;
        r.delayBypass = 0;
        r.delayTime = 1200;
        r.gateBypass = 0;
        r.compBypass = 0;
        r.eqBypass = 0;
        r.bandFreq[0] = 38;
        r.pan = uint8_t(c % 25);
    }
    for (int row = 0; row < kAuxRowCount; ++row)
        for (int c = 0; c < kChannelCount; ++c)
            g_mixer.aux[row].level[c] = uint8_t((row + c + shift) % 43);
    g_system.lcd = uint8_t(9 + shift % 2);
}

void BM_FullStateRefresh(benchmark::State& state)
{
    // Two states in turn, so that every refresh changes (and repaints) the strips.
    FillState(0);
    const QByteArray first = MakeFullState();
    FillState(1);
    const QByteArray second = MakeFullState();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        g_window->m_xover->OnFullDumpFrame(odd ? first : second);
        g_window->RefreshAfterLoad();
        g_window->ShowHomePage();
        g_window->Sync()->ShowSelectedChannel(0);
        RunDeferred();
    }
}
BENCHMARK(BM_FullStateRefresh)->Unit(benchmark::kMillisecond);

void BM_StripFrameToWindow(benchmark::State& state)
{
    FillState();
    g_window->m_xover->SetLinkFlag(2, 1);
    g_window->Sync()->ShowSelectedChannel(2);
    RunDeferred();
    int fader = 0;
    for (auto _ : state) {
        fader = (fader + 1) % 43;
        // The selected, linked channel: partner's fader, link and solo colours, delay, pan.
        g_window->DispatchFrame(MakeConsoleFrame(Cmd::ChannelStrip, {3, 1, 0, fader, 0, 12, 0, 0, 12, 0, 0}));
        QCoreApplication::processEvents();   // and the repaint of what changed
    }
    g_window->m_xover->SetLinkFlag(2, 0);
}
BENCHMARK(BM_StripFrameToWindow)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
