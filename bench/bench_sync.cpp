// The cost of showing the console in the real main window, offscreen, from the bytes the
// console sends: every frame goes in through the window's receive path (the framer's run
// path, in reads of 512 bytes as the serial component delivers them), the dispatcher and
// the parsers to the synchroniser, and the events that follow each read are served as the
// event loop would serve them, the repaint of what changed included (the window is shown).
// Sleeps go through the sleep seam, a no-op here, so the figures are the work itself.
//
// Targets:
// - BM_FullStateRefresh: one full state from its bytes to a refreshed window (the handler's
//   own refresh, the connection's completion, the deferred section refreshes) under 30 ms;
// - BM_StripFrameToWindow: one channel-strip frame (a fader move) to the repainted window
//   under 0.2 ms, for a plain strip, the selected strip and a linked pair;
// - BM_MixedStream: a console's mixed stream (meters, strip, gate and EQ frames, now and
//   then a full state) through the window at 100 times the serial line rate (1920 bytes/s)
//   or more;
// - BM_ResidentMemory: resident memory after a full state, reported beside a bare shown
//   window of the same size (no target; what is held twice is brought down).
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "support/ConsoleFrames.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>
#include "WindowBench.h"

namespace {

constexpr double kLineRate = 1920.0;   // bytes per second of the serial link
constexpr int kRead = 512;             // bytes per read of the serial component

TFmain* g_window = nullptr;
double g_bareWindowMB = 0;

double ResidentMB()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    long pages = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void RunDeferred()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Hands the bytes to the window a read at a time, serving what each read left to do.
void Deliver(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int at = 0; at < bytes.size(); at += kRead) {
        g_window->OnReceiveBytes(data + at, std::min(kRead, int(bytes.size()) - at));
        QCoreApplication::processEvents();
    }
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

// Two full states in turn, so that every refresh changes (and repaints) the strips.
const std::vector<QByteArray>& FullStates()
{
    static const std::vector<QByteArray> states = [] {
        std::vector<QByteArray> s;
        for (int shift : {0, 1}) {
            FillState(shift);
            s.push_back(MakeFullState());
        }
        return s;
    }();
    return states;
}

// First, while the heap holds only what start-up left: the resident size after a full
// state against a bare window.
void BM_ResidentMemory(benchmark::State& state)
{
    const double window = ResidentMB();
    for (auto _ : state) {
        Deliver(FullStates()[0]);
        RunDeferred();
    }
    const double full = ResidentMB();
    state.counters["bare_window_MB"] = g_bareWindowMB;
    state.counters["editor_window_MB"] = window;
    state.counters["after_full_state_MB"] = full;
    state.counters["x_bare_window"] = g_bareWindowMB > 0 ? full / g_bareWindowMB : 0;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullStateRefresh(benchmark::State& state)
{
    const std::vector<QByteArray>& states = FullStates();
    size_t k = 0;
    for (auto _ : state) {
        Deliver(states[k++ % states.size()]);
        RunDeferred();
    }
}
BENCHMARK(BM_FullStateRefresh)->Unit(benchmark::kMillisecond);

// The strip of a fader move, as the console reports it: channel (wire numbering), link,
// polarity, fader, mute, pan, solo, digital input, delay 1200 on.
QByteArray StripFrame(int wireChannel, bool linked, int fader)
{
    return MakeConsoleFrame(Cmd::ChannelStrip, {wireChannel, linked ? 1 : 0, 0, fader, 0, 12, 0, 0, 12, 0, 0});
}

enum StripCase { Plain, Selected, Linked };

void BM_StripFrameToWindow(benchmark::State& state)
{
    const auto which = StripCase(state.range(0));
    FillState();
    // Channels 3 and 4 (indexes 2, 3) form the linked pair; CH5 (index 4) stands alone.
    // Every strip named here is on the input page that is showing.
    const bool linked = which == Linked;
    const int wire = linked ? 3 : 5;
    g_window->m_xover->SetLinkFlag(2, linked ? 1 : 0);
    g_window->Sync()->ShowSelectedChannel(which == Plain ? 0 : wire - 1);
    RunDeferred();
    std::vector<QByteArray> frames;
    for (int fader = 0; fader < 43; ++fader)
        frames.push_back(StripFrame(wire, linked, fader));
    Deliver(frames.back());
    RunDeferred();
    size_t k = 0;
    for (auto _ : state)
        Deliver(frames[k++ % frames.size()]);
    g_window->m_xover->SetLinkFlag(2, 0);
    RunDeferred();
}
BENCHMARK(BM_StripFrameToWindow)
    ->Arg(Plain)
    ->Arg(Selected)
    ->Arg(Linked)
    ->ArgName("plain0_selected1_linked2")
    ->Unit(benchmark::kMicrosecond);

// What a connected console sends while someone works the surface: mostly meters (six
// blocks per refresh), a strip, a gate and an EQ band change per refresh, and now and
// then the full state.
QByteArray MixedStream()
{
    QByteArray s;
    for (int round = 0; round < 200; ++round) {
        for (int block = 1; block <= 6; ++block)
            s += MakeConsoleFrame(Cmd::Meters, {block, 30, 31, 32, 33, 34, 35, 36, round % 40, 0x05, 0x20});
        const int ch = round % 45 + 1;
        s += StripFrame(ch, false, round % 43);
        s += MakeConsoleFrame(Cmd::Gate, {round % 37 + 1, 3, 4, 5, 72, 0, 1});
        s += MakeConsoleFrame(Cmd::EqBand, {ch, round % 4 + 2, 1, round % 73, 11, 24, 0});
        if (round % 100 == 99)
            s += FullStates()[(round / 100) % 2];
    }
    return s;
}

void BM_MixedStream(benchmark::State& state)
{
    FillState();
    g_window->Sync()->ShowSelectedChannel(0);
    RunDeferred();
    const QByteArray stream = MixedStream();
    for (auto _ : state)
        Deliver(stream);
    const double total = double(state.iterations()) * double(stream.size());
    state.SetBytesProcessed(int64_t(total));
    state.counters["x_line_rate"] = benchmark::Counter(total / kLineRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixedStream)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    std::printf("Targets: BM_FullStateRefresh < 30 ms; BM_StripFrameToWindow < 0.2 ms in each case; "
                "BM_MixedStream x_line_rate >= 100 (line rate %.0f bytes/s); BM_ResidentMemory reports "
                "resident MB after a full state beside a bare shown window.\n",
                kLineRate);
    return RunWindowBenchmarks(argc, argv, g_window, {}, {}, [] {
        // A bare window of the editor's size, shown and painted, then gone.
        QWidget bare;
        bare.resize(1225, 741);
        bare.show();
        RunDeferred();
        g_bareWindowMB = ResidentMB();
    });
}
