// Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/ from the frame
// builders the tests use: one frame of every command the console sends (both kinds
// where a parser reads the kind byte, each selection kind) and one stream of all of them
// for the frame targets, one valid file of each kind for the preset target, and a few
// runs of discovery for the discovery target. The files are committed; run this again
// when a format changes:
//   build/tests/saronel_fuzz_seeds fuzz/corpus
#include "../fuzz/DiscoveryOps.h"
#include "console/Commands.h"
#include "console/Lxover.h"
#include "console/MixerModel.h"
#include "support/ConsoleFrames.h"
#include "support/FakeClient.h"
#include "console/PresetFile.h"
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
    QByteArray effect(12, '\0'), geqRow(GeqRowBlock::Size, '\0'), system(SystemBlock::Size, '\0');
    for (int p = 0; p < 12; ++p)
        effect[p] = char(3 * p + 1);
    for (int b = 0; b < kGeqBandCount; ++b)
        geqRow[b] = char(b + 9);
    geqRow[kGeqBandCount] = 2;
    SystemBlock::Write(g_system, reinterpret_cast<uint8_t*>(system.data()));
    const int ch = kSeedChannel + 1;
    const struct {
        const char* name;
        QByteArray frame;
    } frames[] = {
        {"full_state", MakeFullState()},
        {"version", MakeConsoleFrame(Cmd::Version, {0x30})},
        {"version_too_old", MakeConsoleFrame(Cmd::Version, {0x28})},
        {"strip", Echo(client.writes[0])},
        {"routing", MakeConsoleFrame(Cmd::Routing, {ch, 1, 0, 1, 0, 1})},
        {"gate", MakeConsoleFrame(Cmd::Gate, {ch, 11, 3, 7, 60, 5, 0})},
        {"gate_single", MakeConsoleFrame(Cmd::Gate, {ch, 11, 3, 7, 60, 5, 1}, kFrameKindSingle)},
        {"compressor", MakeConsoleFrame(Cmd::Compressor, {ch, 21, 3, 4, 24, 3, 0})},
        {"eq_band", Echo(client.writes[1])},
        {"eq_band_shelf", MakeConsoleFrame(Cmd::EqBand, {ch, 5, 2, 50, 4, 36, 0}, kFrameKindSingle)},
        {"effect", MakeConsoleFrame(Cmd::Effect, Bytes({1, 0, 4}) + effect)},
        {"effect_single", MakeConsoleFrame(Cmd::Effect, Bytes({2, 8}) + effect, kFrameKindSingle)},
        {"geq_row", MakeConsoleFrame(Cmd::GeqBand, Bytes({3}) + geqRow)},
        {"geq_band", MakeConsoleFrame(Cmd::GeqBand, {3, 30, 19, 2}, kFrameKindSingle)},
        {"system", MakeConsoleFrame(Cmd::System, system)},
        {"phantom", MakeConsoleFrame(Cmd::Phantom, {14, 1})},
        {"select_channel", MakeConsoleFrame(Cmd::Select, {1, 9, 0})},
        {"select_aux", MakeConsoleFrame(Cmd::Select, {2, 3, 0})},
        {"select_effect", MakeConsoleFrame(Cmd::Select, {3, 2, 6})},
        {"select_geq", MakeConsoleFrame(Cmd::Select, {4, 5, 0})},
        {"select_memories", MakeConsoleFrame(Cmd::Select, {5, 0, 0})},
        {"select_turn", MakeConsoleFrame(Cmd::Select, {12, 30, 0})},
        {"scene_names", Names(Cmd::SceneNames, 15)},
        {"channel_preset_names", Names(Cmd::ChannelPresetNames, 48)},
        {"effect_preset_names", Names(Cmd::EffectPresetNames, 64)},
        {"geq_preset_names", Names(Cmd::GeqPresetNames, 48)},
        {"meter", MakeConsoleFrame(Cmd::Meters, {2, 10, 20, 30, 40, 50, 60, 70, 80, 0x81, 0x42})},
        {"upload_ack", MakeConsoleFrame(Cmd::UploadAck, {0, 2, 1, 4})},
        {"ready", MakeConsoleFrame(Cmd::Ready, QByteArray())},
        {"channel_preset_recalled", MakeConsoleFrame(Cmd::ChannelPresetRecalled, QByteArray())},
        {"effect_preset_recalled", MakeConsoleFrame(Cmd::EffectPresetRecalled, QByteArray())},
        {"geq_preset_recalled", MakeConsoleFrame(Cmd::GeqPresetRecalled, QByteArray())},
        {"ack", MakeConsoleFrame(Cmd::Ack, QByteArray())},
        {"sample_rate_changed", MakeConsoleFrame(Cmd::SampleRateChanged, QByteArray())},
        {"aux_1_8", MakeConsoleFrame(Cmd::AuxSends1To8, {2, 1, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"aux_9_16", MakeConsoleFrame(Cmd::AuxSends9To16, {2, 0, 9, 10, 11, 12, 13, 14, 15, 16})},
        {"aux_17_24", MakeConsoleFrame(Cmd::AuxSends17To24, {9, 1, 17, 18, 19, 20, 21, 22, 23, 24})},
        {"aux_1_12", MakeConsoleFrame(Cmd::AuxSends1To12, {4, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"aux_13_24", MakeConsoleFrame(Cmd::AuxSends13To24, {4, 0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})},
        {"aux_returns", MakeConsoleFrame(Cmd::AuxSendsReturns, {3, 0, 37, 38, 39, 40, 41, 42, 43, 44})},
        {"console_reset", MakeConsoleFrame(Cmd::ConsoleReset, QByteArray())},
        {"scene_changed", MakeConsoleFrame(Cmd::SceneChanged, QByteArray())},
        {"sample_rate_mismatch", MakeConsoleFrame(Cmd::SampleRateMismatch, QByteArray())},
    };
    // The frame targets read two bytes of window state, then the stream: no point
    // dragged, system frames taken, the seed channel selected.
    const QByteArray state = Ops({0x02, kSeedChannel});
    QByteArray all;
    for (const auto& f : frames)
        if (qstrcmp(f.name, "version_too_old") != 0)
            all += f.frame;
    bool ok = true;
    for (const char* target : {"fuzz_frames", "fuzz_window"}) {
        for (const auto& f : frames)
            ok = Write(root + "/" + target, f.name, state + f.frame) && ok;
        // A connection's worth: the state, then every other frame in turn.
        ok = Write(root + "/" + target, "every_frame", state + all) && ok;
        // The last band of a GEQ upload; a gate switched off while the Gate page is shown
        // (the page is read by the window target only) and a solo that moves the selection.
        ok = Write(root + "/" + target, "geq_band_upload_done",
                   Ops({0x02 | 0x08, kSeedChannel}) + MakeConsoleFrame(Cmd::GeqBand, {3, 30, 19, 2}, kFrameKindSingle))
             && ok;
        ok = Write(root + "/" + target, "gate_off_on_gate_page",
                   Ops({0x02 | 0x20, kSeedChannel}) + MakeConsoleFrame(Cmd::Gate, {ch, 11, 3, 7, 60, 5, 1})) && ok;
        // A strip of a linked pair that keeps the link: the partner's fader follows.
        ok = Write(root + "/" + target, "strip_linked_pair",
                   Ops({0x02 | 0x80, 4}) + MakeConsoleFrame(Cmd::ChannelStrip, {5, 1, 0, 30, 0, 12, 0, 0, 0, 0, 1}))
             && ok;
        ok = Write(root + "/" + target, "solo_selects",
                   Ops({0x02 | 0x10, kSeedChannel})
                       + MakeConsoleFrame(Cmd::ChannelStrip, {ch, 0, 0, 30, 0, 12, 1, 0, 0, 0, 1})) && ok;
    }

    // A valid file of each kind, built as the Save button builds it: GEQ tab 3, FX1 shown
    // with its group at Delay, CH09 selected (byte 1 of the preset target's input), the
    // link open and answered, the console at the file's sample rate (byte 0).
    window.geqRow = 2;
    window.effectProcessor = 0;
    window.effectTypeIndex = 3;
    const int shownState = 2 | (3 << 5);
    model.SelectChannel(shownState % kChannelCount);
    g_mixer.ch[shownState % kChannelCount] = r;
    const int linkOpen = 8, rate48 = 128;
    const struct {
        const char* name;
        int kind;
        int state;
    } files[] = {
        {"channel_preset", PresetDsp, linkOpen},
        {"geq_preset", PresetGeq, linkOpen},
        {"effect_preset", PresetDfx, linkOpen},
        {"scene", PresetScene, linkOpen | rate48},
        // No link, and the console at the other rate: the question is answered No.
        {"scene_other_rate", PresetScene, 0},
    };
    for (const auto& f : files) {
        const QByteArray file = PresetFile::Compose(f.kind, model.BuildPresetData(f.kind));
        if (file.size() != PresetFile::FileSize(f.kind)) {
            std::fprintf(stderr, "the %s file is %d bytes\n", f.name, int(file.size()));
            return 1;
        }
        ok = Write(root + "/fuzz_presets", f.name, Ops({f.kind | f.state, shownState}) + file) && ok;
    }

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
