// Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/ from the frame
// builders the tests use: one full state, the four fixed-length name frames, a strip,
// a meter and an EQ frame for the frame targets, and a few runs of discovery for the
// discovery target. The files are committed; run this again when a format changes:
//   build/tests/saronel_fuzz_seeds fuzz/corpus
#include "../fuzz/DiscoveryOps.h"
#include "console/Commands.h"
#include "console/Lxover.h"
#include "console/MixerModel.h"
#include "support/ConsoleFrames.h"
#include "support/FakeClient.h"
#include "support/RecordingWindow.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kSeedChannel = 5;

bool Write(const QString& dir, const QString& name, const QByteArray& bytes)
{
    if (!QDir().mkpath(dir))
        return false;
    QFile f(dir + "/" + name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The console's frame for a command frame the editor wrote: same command and payload.
QByteArray Echo(const QByteArray& commandFrame)
{
    return MakeConsoleFrame(CommandOf(commandFrame), commandFrame.mid(6, commandFrame.size() - 7));
}

QByteArray Names(Cmd cmd, int count)
{
    QByteArray names;
    for (int k = 0; k < count; ++k)
        names += QString("Seed %1").arg(k, 2, 10, QChar('0')).leftJustified(20, ' ').toLatin1();
    return MakeConsoleFrame(cmd, names);
}

QByteArray Ops(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(uint8_t(b)));
    return out;
}

int Op(DiscoveryOp op) { return int(op); }

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);

    // A console state with something in every section.
    RecordingWindow window;
    LXover model(&window);
    model.m_online = 1;
    ChannelRecord& r = g_mixer.ch[kSeedChannel];
    r.fader = 33; r.mute = 1; r.pan = 7; r.polarity = 1; r.delayTime = 1234;
    r.gateThreshold = 11; r.gateAttack = 12; r.gateRelease = 13; r.lowPass = 60; r.highPass = 5;
    r.compThreshold = 21; r.compRatio = 24; r.compGain = 3;
    r.bandType[1] = 2; r.bandFreq[1] = 44; r.bandQ[1] = 9; r.bandGain[1] = 30;
    g_mixer.ch[0].link = 1;
    g_mixer.ch[1].link = 1;
    g_mixer.fx[0].type = 3;
    g_mixer.geq[2].band[17] = 19;
    g_system.sampleRate = 1;
    g_system.lcd = 6;

    FakeClient client;
    model.SendChannelStrip(kSeedChannel, &client);
    model.SendEqBand(kSeedChannel, EqBand{1}, &client);
    if (client.writes.size() != 2) {
        std::fprintf(stderr, "the model sent %d frames, not 2\n", int(client.writes.size()));
        return 1;
    }
    const struct {
        const char* name;
        QByteArray frame;
    } frames[] = {
        {"full_state", MakeFullState()},
        {"scene_names", Names(Cmd::SceneNames, 15)},
        {"channel_preset_names", Names(Cmd::ChannelPresetNames, 48)},
        {"effect_preset_names", Names(Cmd::EffectPresetNames, 64)},
        {"geq_preset_names", Names(Cmd::GeqPresetNames, 48)},
        {"strip", Echo(client.writes[0])},
        {"meter", MakeConsoleFrame(Cmd::Meters, {2, 10, 20, 30, 40, 50, 60, 70, 80, 0x81, 0x42})},
        {"eq_band", Echo(client.writes[1])},
    };
    // The frame targets read two bytes of window state, then the stream: no point
    // dragged, system frames not taken, the seed channel selected.
    const QByteArray state = Ops({0x00, kSeedChannel});
    bool ok = true;
    for (const char* target : {"fuzz_frames", "fuzz_window"})
        for (const auto& f : frames)
            ok = Write(root + "/" + target, f.name, state + f.frame) && ok;

    const QByteArray ready = MakeConsoleFrame(Cmd::Ready, QByteArray());
    const int n = int(ready.size());
    const int candidate = Op(DiscoveryOp::Candidate), tick = Op(DiscoveryOp::Tick), serve = Op(DiscoveryOp::Serve);
    const int answer = Op(DiscoveryOp::TcpAnswer);
    const struct {
        const char* name;
        QByteArray ops;
    } runs[] = {
        // A candidate answers the probe with the ready frame: found over TCP.
        {"tcp_find", Ops({answer, n, 0, n}) + ready + Ops({candidate, 0, 0, 0, 1, tick, serve, 30, serve, 30})},
        // A serial port answers first; the candidate probed after it floods 40000 bytes.
        {"tcp_after_serial_find",
         Ops({Op(DiscoveryOp::SerialAnswer), 0, n}) + ready
             + Ops({answer, 0x40, 0x9C, n}) + ready + Ops({candidate, 1, 0, 0, 1, tick, serve, 30, serve, 30})},
        // Six candidates: five probes, then the timer rests; one candidate twice.
        {"probe_limit", Ops({candidate, 0, 0, 0, 2, tick, candidate, 0, 0, 0, 3, tick, candidate, 0, 0, 0, 4, tick,
                             candidate, 2, 0, 0, 4, tick, candidate, 0, 0, 0, 5, tick, candidate, 0, 0, 0, 6, tick,
                             candidate, 0, 0, 0, 7, tick, serve, 10})},
        // Found, refreshed, and the same candidate probed again; texts too short to probe.
        {"refresh_again", Ops({answer, n, 0, n}) + ready
                              + Ops({candidate, 0, 0, 0, 1, tick, serve, 30, Op(DiscoveryOp::Refresh), tick, serve, 30,
                                     candidate, 3, 0, 0, 0, tick, candidate, 4, 0, 0, 0, tick, candidate, 5, 0, 0, 0,
                                     tick, Op(DiscoveryOp::ProbeFailure), 1, Op(DiscoveryOp::Pause), 1,
                                     Op(DiscoveryOp::ProbeRead)})},
    };
    for (const auto& run : runs)
        ok = Write(root + "/fuzz_discovery", run.name, run.ops) && ok;
    if (!ok)
        std::fprintf(stderr, "could not write under %s\n", argv[1]);
    return ok ? 0 : 1;
}
