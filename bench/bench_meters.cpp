// The cost of the meters on the main thread: one meter frame from the console to
// the level bars and the activity lamps, in the real main window shown offscreen, with
// the repaint of the bars that moved.
//
// Target: under 0.2 ms a frame. At the serial line's most (an 18-byte frame at 19200
// baud, about 106 frames a second) the meters then take under 2% of the main thread.
#include "console/Lxover.h"
#include "controls/LMyLed.h"
#include "platform/widgets/Widgets.h"
#include "support/ConsoleFrames.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include "WindowBench.h"

namespace {

TFmain* g_window = nullptr;

void BM_MeterFrameToBarsAndLamps(benchmark::State& state)
{
    // CH10 selected with its gate and compressor on, so every frame sets both lamps, and
    // the gate page on view, so its lamp repaints when it changes.
    if (auto* eqpg = g_window->Find<TPageControl>("eqpg"))
        eqpg->SetActivePageIndex(1);
    g_window->m_xover->SelectChannel(9);
    g_mixer.ch[9].gateBypass = 0;
    g_mixer.ch[9].compBypass = 0;
    g_window->Find<TCnButton>("GateBtn")->SetColor(ColorOn);
    g_window->Find<TCnButton>("compBtn")->SetColor(ColorOn);
    // Six blocks with levels that change on every round, as a console playing music sends them.
    std::vector<QByteArray> frames;
    for (int round = 0; round < 4; ++round)
        for (int block = 1; block <= 6; ++block) {
            QByteArray payload(1, char(block));
            for (int k = 0; k < 8; ++k)
                payload.append(char((block * 3 + k * 5 + round * 7) % 16));
            payload.append(char(round % 2 ? 0x02 : 0x00));
            payload.append(char(0x02));
            frames.push_back(MakeConsoleFrame(Cmd::Meters, payload));
        }
    size_t i = 0;
    for (auto _ : state) {
        g_window->DispatchFrame(frames[i]);
        QCoreApplication::processEvents();   // the repaint of what moved
        i = (i + 1) % frames.size();
    }
}
BENCHMARK(BM_MeterFrameToBarsAndLamps)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
