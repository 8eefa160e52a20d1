// Throughput of the receive path (framer, dispatcher, parsers) on a recorded-like
// stream, and the cost of one full-state parse.
//
// Targets: the receive path, fed in 512-byte reads as the receive handlers feed it, keeps
// up with at least 100,000 times the serial line rate (1920 bytes/s, so 192 MB/s); one
// full-state parse takes under 50 us. The byte-by-byte rows show the single-byte entry
// for comparison. The full-state parse
// waits 1 ms before each of its 13 graphic-EQ rows; those waits go through the
// sleep seam, which is a no-op here, so the figures are the parse itself. The
// window is a no-op too: what is measured is the model's side, not the widgets.
#include "console/Dispatcher.h"
#include "console/Framer.h"
#include "console/Lxover.h"
#include "console/WindowSide.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"
#include "support/ConsoleFrames.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

// This matches 19200 baud at ten bits a byte. BM_ReceiveStream divides its byte rate by it, so
// 1,920,000 bytes per second shows as an x_line_rate of 1000.
constexpr double kLineRate = 1920.0;   // bytes per second of the serial link

// Stands in for the window on both sides of the receive path: the model gets a pointer to it and
// the dispatcher a reference. Actions do nothing and queries return fixed answers, so no result
// depends on widget state. A pure virtual added to LWindowSide needs an override here too, or the
// benchmarks no longer compile.
class NullWindow : public LWindowSide {
public:
    void LogEvent(const QString&) override {}
    void LogAck(const QString&) override {}
    void LogDiscovery(const QString&) override {}
    void CreateDisplayHelper() override {}
    void FreeDisplayHelper() override {}
    bool FindEqPlots() override { return true; }
    void CreateChannelCurves() override {}
    void CreateScratchCurve() override {}
    void RefreshAfterLoad() override {}
    void ShowSoloColours(int) override {}
    void ShowInputButtons(int) override {}
    void ShowMuteAndFader(int) override {}
    void MoveFader(int, int) override {}
    void ShowLinkColours(int) override {}
    void ShowDelayAndPolarity(int) override {}
    void ShowPan(int) override {}
    void ShowLinkButton(int) override {}
    void ShowRoutingButtons(int) override {}
    void ShowGateControls(int) override {}
    void ShowCompressorControls(int) override {}
    void ShowEnhancerControls(int) override {}
    void ShowEqBandCurve(int, int) override {}
    void ShowEqBandControls(int, int) override {}
    void ShowEqPowerButtons(int) override {}
    bool SetEffectTypeGroup(int, int) override { return true; }
    void ShowEffectParams(int, int) override {}
    void SetGeqSliderPosition(int, int, int) override {}
    void ShowAllGeqSliders() override {}
    void ShowGeqAssignText(int) override {}
    void ShowSystemPage() override {}
    void ShowPhantomButton(int) override {}
    void ShowInputPage(int) override {}
    void FillMemoryList(int) override {}
    void ShowMeterBlock(int) override {}
    void ShowAuxPostButton(int) override {}
    void ShowAuxFader(int) override {}
    void ShowAuxSendControls(int) override {}
    void ShowVersionText(const QString&) override {}
    void AdaptRangesToDevice() override {}
    void TurnChannel(int) override {}
    void ShowHomePage() override {}
    void SendChannelSelect(int) override {}
    void SelectAuxBusPage(int) override {}
    void ShowEffectType(int, int) override {}
    void SelectGeqPage(int) override {}
    void SelectMemoryPage(int) override {}
    void ShowGeqNotebookPage() override {}
    bool IsDraggingEqPoint() const override { return false; }
    bool IsSystemStateAccepted() const override { return true; }
    // Neither call holds bytes back here: BM_ReceiveStream keeps feeding the framer whatever the
    // model or dispatcher asks for.
    void EnableReceive() override {}
    void DisableReceive() override {}
    void SetDeviceReady() override {}
    void ClearDeviceReady() override {}
    int ShownGeqRow() const override { return 0; }
    int ShownEffectProcessor() const override { return 0; }
    // Returns false without writing through the pointer, so a caller must not read a result from
    // it after this answer.
    bool FindEffectTypeGroup(int, int*) const override { return false; }
    void TurnEffectFace(int, int) override {}
    void ShowSelectedChannel(int) override {}
    void SetAcceptSystemState(int) override {}
    void ProgressStart(int) override {}
    void ProgressStep(int, int) override {}
    void ProgressFinish() override {}
    void OnReadyFrame() override {}
    void OnChannelPresetRecalled() override {}
    void OnEffectPresetRecalled() override {}
    void OnGeqPresetRecalled() override {}
    void OnSampleRateChanged() override {}
    void OnFullStateComplete() override {}
    void OnConsoleReset() override {}
    void OnSceneChanged() override {}
    void OnSampleRateMismatch() override {}
};

// Replaces the sleep hook for the lifetime of the object. Both benchmarks declare it first, so it
// is destroyed last and the hook outlasts the model and window.
struct QuietSleep {
    QuietSleep()
    {
        // Starting from the current hooks keeps the others as they were; only sleep is replaced.
        Seams::Hooks h = Seams::Current();
        h.sleep = [](int) {};
        // Install hands back the hooks it replaced, which the destructor puts back.
        m_keep = Seams::Install(h);
    }
    ~QuietSleep() { Seams::Install(m_keep); }
    Seams::Hooks m_keep;
};

// What a connected console sends: the full state, then mostly meters (six blocks
// per refresh) with the odd section change as someone works the surface.
QByteArray RecordedStream()
{
    // The stream holds 2205 frames: this full state, 200 rounds of eleven frames, and four more
    // full states after rounds 0, 50, 100 and 150. It consists of whole frames, so it can be
    // replayed end to end without leaving a partial frame between passes.
    QByteArray s = MakeFullState();
    for (int round = 0; round < 200; ++round) {
        for (int block = 1; block <= 6; ++block)
            s += MakeConsoleFrame(Cmd::Meters, {block, 30, 31, 32, 33, 34, 35, 36, round % 40, 0x05, 0x20});
        // Numbers in the frames start at 1: round 0 gives 1, round 44 gives 45 and round 45 gives
        // 1 again.
        const int ch = round % 45 + 1;
        // The cycles of 45 and 43 differ, so a channel returns with another value: in round 45
        // channel 1 carries 2 instead of 0, and the model does not just store the same bytes
        // again.
        s += MakeConsoleFrame(Cmd::ChannelStrip, {ch, 0, 0, round % 43, 0, 12, 0, 0, 1, 20, 0});
        s += MakeConsoleFrame(Cmd::EqBand, {ch, round % 4 + 2, 1, round % 73, 11, 24, 0});
        s += MakeConsoleFrame(Cmd::Gate, {round % 37 + 1, 3, 4, 5, 72, 0, 1});
        // The frame kind is given explicitly here; the other frames use MakeConsoleFrame's
        // default.
        s += MakeConsoleFrame(Cmd::GeqBand, {round % 13 + 1, round % 31, 20, 9}, kFrameKindSingle);
        s += MakeConsoleFrame(Cmd::Ack, QByteArray());
        if (round % 50 == 0)
            s += MakeFullState();
    }
    return s;
}

// The stream in reads of the given length through the run path, or byte by byte (0).
void Feed(LFramer& framer, const QByteArray& stream, int read)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.constData());
    const int n = int(stream.size());
    if (read > 0) {
        for (int k = 0; k < n; k += read)
            framer.OnReceiveBytes(bytes + k, std::min(read, n - k));
    } else {
        for (int k = 0; k < n; ++k)
            framer.OnReceiveByte(bytes[k]);
    }
}

// The stream through framer, dispatcher and parsers; the argument is the size of the reads
// that hand it over (512: the serial component's buffer; 0: byte by byte, the framer's
// single-byte entry).
void BM_ReceiveStream(benchmark::State& state)
{
    QuietSleep quiet;
    std::memset(&g_mixer, 0, sizeof g_mixer);
    NullWindow window;
    LXover model(&window);
    model.SelectChannel(0);
    LDispatcher dispatcher(model, window);
    int64_t frames = 0;
    LFramer framer([&](const QByteArray& f) { ++frames; dispatcher.DispatchFrame(f); });
    const QByteArray stream = RecordedStream();
    const int n = int(stream.size());
    const int read = int(state.range(0));
    for (auto _ : state) {
        Feed(framer, stream, read);
        benchmark::ClobberMemory();
    }
    const double total = double(state.iterations()) * n;
    state.SetBytesProcessed(int64_t(total));
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["x_line_rate"] = benchmark::Counter(total / kLineRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveStream)->Arg(512)->Arg(0)->ArgName("read")->Unit(benchmark::kMillisecond);

// The framer alone on the same stream, handing each frame to nothing.
void BM_FrameStream(benchmark::State& state)
{
    int64_t frames = 0;
    LFramer framer([&](const QByteArray& f) { frames += f.size() > 0; });
    const QByteArray stream = RecordedStream();
    const int n = int(stream.size());
    const int read = int(state.range(0));
    for (auto _ : state) {
        Feed(framer, stream, read);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
    state.counters["x_line_rate"] =
        benchmark::Counter(double(state.iterations()) * n / kLineRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameStream)->Arg(512)->Arg(0)->ArgName("read")->Unit(benchmark::kMillisecond);

void BM_FullStateParse(benchmark::State& state)
{
    QuietSleep quiet;
    std::memset(&g_mixer, 0, sizeof g_mixer);
    NullWindow window;
    LXover model(&window);
    const QByteArray frame = MakeFullState();
    for (auto _ : state) {
        // Goes straight to the parser, bypassing framer and dispatcher. After the first pass the
        // same values are written over themselves, so the figure is that of a repeated parse.
        model.OnFullDumpFrame(frame);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
}
BENCHMARK(BM_FullStateParse)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    std::printf("Targets: BM_ReceiveStream/read:512 x_line_rate >= 100000 (line rate %.0f bytes/s); "
                "BM_FullStateParse < 50 us.\n"
                "The 13 x 1 ms graphic-EQ waits of the full-state parse run through a no-op sleep seam, "
                "and the window is a no-op: the figures are the model's own work.\n",
                kLineRate);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
