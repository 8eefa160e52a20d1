// Preset and scene files on the model's side: the payload a file is built from, and a
// loaded payload stored into the model and sent to the console, with the pauses that
// pace the console and the window brought up to date afterwards.
#include "console/Client.h"
#include "console/Lxover.h"
#include "console/PresetFile.h"
#include "console/WindowSide.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"

#include <cstring>

namespace {
constexpr int kAfterPresetMs = 120;   // after the channel-preset upload and the effect command
constexpr int kAfterFrameMs = 100;    // after each GEQ band command and each scene frame
// The scene loader reports positions 0 to 59: channels take 0-44, aux rows 45-54, the two effect
// processors 55 and 56, all GEQ rows together 57, and the system settings 59. The last ones are
// written as plain numbers below, so a change to kChannelCount or kAuxRowCount must be carried
// into them by hand.
constexpr int kSceneSteps = 60;
constexpr int kProgressLoading = 1;   // the progress dialog's loading texts

bool ValidIndex(int index, int count) { return index >= 0 && index < count; }

// The pointer is into the array's own storage, so the array must outlive it and stay unmodified
// while it is used.
const uint8_t* Bytes(const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.constData()); }
}

// Builds the payload from the model, with the window telling which GEQ row or effect processor is
// meant. A negative current channel gives the one-character text "0" whatever the kind, as that
// test comes first. An unknown kind, or a row or processor that is not available, gives an empty
// array.
QByteArray LXover::BuildPresetData(int kind)
{
    const int ch = GetCurrentChannel();
    if (ch < 0)
        return QByteArray("0");
    switch (kind) {
    case PresetDsp: {
        uint8_t d[PresetFile::ChannelPresetSize];
        PresetFile::WriteChannelPreset(g_mixer.ch[ch], d);
        return QByteArray(reinterpret_cast<const char*>(d), sizeof d);
    }
    case PresetGeq: {
        const int row = m_window ? m_window->ShownGeqRow() : -1;
        if (!ValidIndex(row, kGeqRowCount))
            return QByteArray();
        // Only the 31 band bytes are stored; the row's bus assignment is not part of this preset.
        return QByteArray(reinterpret_cast<const char*>(g_mixer.geq[row].band), kGeqBandCount);
    }
    case PresetDfx: {
        const int fx = m_window ? m_window->ShownEffectProcessor() : -1;
        int index = -1;
        // The order of the tests matters: without a window fx is -1, so the range test fails first
        // and m_window is not dereferenced.
        if (!ValidIndex(fx, kEffectCount) || !m_window->FindEffectTypeGroup(fx, &index))
            return QByteArray();
        // A group with nothing checked leaves the stored type, which is always a type.
        if (ValidIndex(index, kEffectTypeCount))
            SetEffectType(fx, uint8_t(index));
        const EffectProcessor& p = g_mixer.fx[fx];
        if (!ValidIndex(p.type, kEffectTypeCount))
            return QByteArray();
        // The payload is 13 bytes: the type, then the 12 parameters held for that type. With type
        // 3 it is the byte 3 followed by param[3][0] to param[3][11]; ApplyPresetData reads it
        // back from s[0] and s + 1.
        QByteArray out(1, char(p.type));
        out.append(reinterpret_cast<const char*>(p.param[p.type]), kEffectParamCount);
        return out;
    }
    case PresetScene: {
        // Zero-filled at full size first, so any byte the writers below do not touch has a known
        // value.
        QByteArray out(PresetFile::Scene::Size, '\0');
        uint8_t* d = reinterpret_cast<uint8_t*>(out.data());
        d[0] = g_system.sampleRate;
        d[1] = g_system.mainSolo;
        d[2] = g_system.pfl;
        d[3] = g_system.aesSource;
        d[4] = g_system.lcd;
        // Record c starts at Channels + c * SceneChannelSize. The loader computes its offsets the
        // same way, so both must change together.
        for (int c = 0; c < kChannelCount; ++c)
            PresetFile::WriteSceneChannel(g_mixer.ch[c],
                                          d + PresetFile::Scene::Channels + c * PresetFile::SceneChannelSize);
        for (int r = 0; r < kAuxRowCount; ++r)
            AuxRowBlock::Write(g_mixer.aux[r], d + PresetFile::Scene::AuxRows + r * AuxRowBlock::Size);
        for (int p = 0; p < kEffectCount; ++p)
            EffectBlock::Write(g_mixer.fx[p], d + PresetFile::Scene::Effects + p * EffectBlock::Size);
        for (int r = 0; r < kGeqRowCount; ++r)
            GeqRowBlock::Write(g_mixer.geq[r], d + PresetFile::Scene::GeqRows + r * GeqRowBlock::Size);
        return out;
    }
    default:
        return QByteArray();
    }
}

// A slot counts as free when its name holds "--" at any position, not only when the whole name is
// dashes. A slot without a name buffer is reported as used. The cast is there because this const
// method calls MemoryNameSlot through a non-const pointer.
bool LXover::IsMemorySlotUsed(int kind, int slot) const
{
    const char* name = const_cast<LXover*>(this)->MemoryNameSlot(PresetKind(kind), slot);
    if (!name)
        return true;
    // The length is passed explicitly, so the name needs no terminating zero.
    return !QByteArray(name, kMemoryNameLength).contains("--");
}

// Each case stores the payload in the model before sending, because the edit commands build their
// frames from the model. The call blocks through its pauses.
void LXover::ApplyPresetData(int kind, Client* t, const QByteArray& payload)
{
    // The loader hands over a full buffer; anything shorter reads as zeros all the same.
    QByteArray buffer = payload.left(PresetFile::BufferSize);
    // Longer payloads were cut by left(), so the buffer now has exactly BufferSize bytes. The
    // readers below get a bare pointer and cannot check a length themselves.
    if (buffer.size() < PresetFile::BufferSize)
        buffer.append(QByteArray(PresetFile::BufferSize - int(buffer.size()), '\0'));
    const uint8_t* s = Bytes(buffer);
    LWindowSide* w = m_window;

    switch (kind) {
    case PresetDsp: {
        const int ch = GetCurrentChannel();
        if (!ValidIndex(ch, kChannelCount))
            break;
        PresetFile::ReadChannelPreset(s, g_mixer.ch[ch]);
        if (w)
            for (int b = 0; b < kEqBandCount; ++b)
                w->ShowEqBandCurve(b, ch);
        if (w) {
            // Receiving and the ready state are switched off for the upload and its pause, and
            // come back only after the window shows the channel again.
            w->DisableReceive();
            w->ClearDeviceReady();
        }
        UploadChannelPreset(ch, t);
        Seams::Sleep(kAfterPresetMs);
        if (w) {
            w->TurnChannel(ch);
            w->ShowHomePage();
            w->EnableReceive();
            w->SetDeviceReady();
        }
        break;
    }
    case PresetGeq: {
        const int row = w ? w->ShownGeqRow() : -1;
        if (!ValidIndex(row, kGeqRowCount))
            break;
        m_geqUploadPending = 1;
        PresetFile::ReadGeqBands(s, g_mixer.geq[row]);
        // One command goes out per band, each followed by a pause, so a row takes about 31 x 100
        // ms = 3.1 s. SendGeqBand takes the value from the model, which is why the bands are read
        // in first.
        for (int band = 0; band < kGeqBandCount; ++band) {
            SendGeqBand(row, GeqBand{band}, t);
            Seams::Sleep(kAfterFrameMs);
        }
        break;
    }
    case PresetDfx: {
        const int fx = w ? w->ShownEffectProcessor() : -1;
        // A type the console does not have names no parameters: the processor keeps
        // what it holds, as an effect frame with such a type is dropped.
        const int type = PresetFile::EffectType(s[0]);
        if (!ValidIndex(fx, kEffectCount) || type < 0)
            break;
        // Only the parameter set of the type in the file is replaced; the other eleven sets stay.
        // The type is handed on to SendEffect and TurnEffectFace as an argument.
        std::memcpy(g_mixer.fx[fx].param[type], s + 1, kEffectParamCount);
        SendEffect(fx, type, t);
        Seams::Sleep(kAfterPresetMs);
        if (w)
            w->TurnEffectFace(fx, type);
        break;
    }
    // The pauses alone add up to about 9.4 s: 45 channels, 10 aux rows, 2 x 12 effect sets and 13
    // GEQ rows make 92, and two more follow the system settings, at 100 ms each. They run without
    // a link too.
    case PresetScene: {
        if (w) {
            w->ClearDeviceReady();
            w->ProgressStart(kSceneSteps);
        }
        const uint8_t rate = PresetFile::SampleRate(s[PresetFile::Scene::System]);
        // Both rates pass through PresetFile::SampleRate before they are compared, and this
        // happens while g_system still holds the settings in use.
        if (rate != PresetFile::SampleRate(g_system.sampleRate)) {
            const QString rateText = rate != 0 ? QStringLiteral("48KHz SampleRate") : QStringLiteral("96KHz SampleRate");
            if (Seams::MessageBox("Desajuste " + rateText + " presets!", QStringLiteral("Informacion"),
                                  Seams::Buttons::YesNo)
                == Seams::Answer::Yes) {
                if (w)
                    w->ProgressFinish();
                return;
            }
        }
        auto step = [w](int position) {
            if (w)
                w->ProgressStep(position, kProgressLoading);
        };
        // An upload waits for its acknowledgement; with no link there is none to wait for.
        auto pause = [] { Seams::Sleep(kAfterFrameMs); };
        PresetFile::ReadSystem(s + PresetFile::Scene::System, g_system);
        // CanSend is asked again for each block, so a link that closes midway stops the uploads
        // while the rest of the scene still reaches the model.
        for (int n = 0; n < kChannelCount; ++n) {
            step(n);
            PresetFile::ReadSceneChannel(s + PresetFile::Scene::Channels + n * PresetFile::SceneChannelSize,
                                         g_mixer.ch[n]);
            if (CanSend(t))
                UploadChannelBlockAcked(n, t);
            pause();
        }
        for (int r = 0; r < kAuxRowCount; ++r) {
            step(kChannelCount + r);
            PresetFile::ReadAuxRow(s + PresetFile::Scene::AuxRows + r * AuxRowBlock::Size, g_mixer.aux[r]);
            if (CanSend(t))
                UploadAuxBlockAcked(r, t);
            pause();
        }
        for (int p = 0; p < kEffectCount; ++p) {
            step(55 + p);
            const uint8_t* block = s + PresetFile::Scene::Effects + p * EffectBlock::Size;
            // A type byte past the types keeps the type held, as the full state does.
            if (PresetFile::EffectType(block[0]) >= 0)
                g_mixer.fx[p].type = block[0];
            // All twelve parameter sets are restored, not just the selected type's. Set t starts
            // at 1 + 12 t in the block, after the type byte: type 2 at offset 25.
            for (int type = 0; type < kEffectTypeCount; ++type) {
                std::memcpy(g_mixer.fx[p].param[type], block + 1 + type * kEffectParamCount, kEffectParamCount);
                if (CanSend(t))
                    UploadEffectBlockAcked(p, type, t);
                pause();
            }
        }
        step(57);
        for (int g = 0; g < kGeqRowCount; ++g) {
            PresetFile::ReadGeqRow(s + PresetFile::Scene::GeqRows + g * GeqRowBlock::Size, g_mixer.geq[g]);
            if (CanSend(t))
                UploadGeqBlockAcked(g, t);
            pause();
        }
        step(59);
        // No CanSend test is needed here, as SendSystemSettings makes it itself.
        SendSystemSettings(t);
        pause();
        if (w) {
            w->ProgressFinish();
            w->RefreshAfterLoad();
        }
        pause();
        if (w) {
            w->ShowHomePage();
            w->ShowSelectedChannel(0);
            w->SetDeviceReady();
            w->EnableReceive();
        }
        break;
    }
    default:
        break;
    }
    // Cases that break end up here, including a refused index and an unknown kind; the return
    // inside the scene case does not.
    if (w)
        w->SetAcceptSystemState(1);
}
