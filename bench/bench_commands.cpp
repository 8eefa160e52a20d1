// Cost of one command frame: guard, zeroed stack buffer, payload from the model,
// one write. Target: well under 1 us per frame (the edit handlers then sleep 100-160 ms
// and a serial write alone waits 10 ms, so the frame itself must never be what counts).
#include "console/Client.h"
#include "console/Lxover.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// An open link that throws the bytes away, so only the frame's own cost is measured.
class DiscardClient : public Client {
public:
    void SetTarget(const QString&) override {}
    QString GetTarget() const override { return QString(); }
    void Open() override {}
    void Close() override {}
    int Write(const uint8_t* buffer, int count) override
    {
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        return count;
    }
    int Read(uint8_t*, int) override { return 0; }
    bool IsOpen() const override { return true; }
    int Available() const override { return 0; }
};

struct Model {
    Model()
    {
        std::memset(&g_mixer, 0, sizeof g_mixer);
        std::memset(&g_system, 0, sizeof g_system);
    }
    LXover lx{nullptr};   // no window: nothing logged, the frame alone
    DiscardClient link;
};

void BM_ChannelStrip(benchmark::State& state)
{
    Model m;
    int ch = 0;
    for (auto _ : state) {
        m.lx.SendChannelStrip(ch, &m.link);
        ch = (ch + 1) % kChannelCount;
    }
}
BENCHMARK(BM_ChannelStrip);

void BM_GeqBand(benchmark::State& state)
{
    Model m;
    int band = 0;
    for (auto _ : state) {
        m.lx.SendGeqBand(3, GeqBand{band}, &m.link);
        band = (band + 1) % kGeqBandCount;
    }
}
BENCHMARK(BM_GeqBand);

// The largest frame: 57 bytes with a whole channel block.
void BM_UploadChannelBlock(benchmark::State& state)
{
    Model m;
    int ch = 0;
    for (auto _ : state) {
        m.lx.UploadChannelBlock(ch, &m.link);
        ch = (ch + 1) % kChannelCount;
    }
}
BENCHMARK(BM_UploadChannelBlock);

}

BENCHMARK_MAIN();
