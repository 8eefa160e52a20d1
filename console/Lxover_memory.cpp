// Commands that move whole blocks of state: the full-state request, the console's
// memories (names, recall, save, delete), the channel copy and the block uploads of
// presets and scenes, the only commands that wait for the console's answer.
#include "console/Channels.h"
#include "console/Client.h"
#include "console/CommandFrame.h"
#include "console/Lxover.h"
#include "console/WindowSide.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"

#include <cstring>
#include <functional>

namespace {
constexpr int kUploadTries = 3;
constexpr int kUploadAckWaitMs = 1000;   // for the acknowledgement, served meanwhile
constexpr int kUploadRetryPauseMs = 64;

bool ValidKind(int kind) { return InTable(kind, kPresetKindCount); }

Cmd NamesCommand(int kind)
{
    static const Cmd codes[kPresetKindCount] = {Cmd::ChannelPresetNames, Cmd::GeqPresetNames,
                                                Cmd::EffectPresetNames, Cmd::SceneNames};   // by PresetKind
    return codes[kind];
}

Cmd RecallCommand(int kind)
{
    static const Cmd codes[kPresetKindCount] = {Cmd::RecallChannelPreset, Cmd::RecallGeqPreset,
                                                Cmd::RecallEffectPreset, Cmd::RecallScene};
    return codes[kind];
}
}

void LXover::RequestCurrentScene(Client* t)
{
    if (!CanSend(t))
        return;
    CommandFrame<9> f(Cmd::FullState);
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->LogEvent(QStringLiteral("send current scence over"));
}

void LXover::RequestMemoryNames(PresetKind kind, Client* t)
{
    if (!CanSend(t) || !ValidKind(kind))
        return;
    CommandFrame<9> f(NamesCommand(kind));
    WriteFrame(t, f.b, f.size);
}

void LXover::LoadFromDeviceMemory(PresetKind kind, int slot, Client* t)
{
    if (!CanSend(t) || !ValidKind(kind) || !InTable(slot, MemorySlotCount(kind)))
        return;
    CommandFrame<9> f(RecallCommand(kind));
    f[6] = uint8_t(slot);   // 0-based here, unlike the delete command
    WriteFrame(t, f.b, f.size);
}

void LXover::SaveToDeviceMemory(PresetKind kind, int source, Client* t, int slot)
{
    if (!CanSend(t))
        return;
    const char* name = MemoryNameSlot(kind, slot);
    if (!name)
        return;
    CommandFrame<26> f(Cmd::SaveMemory);
    f[6] = uint8_t(kind + 1);
    f[7] = uint8_t(source + 1);
    f[8] = uint8_t(slot);
    std::memcpy(&f[9], name, 16);   // only 16 of the 20 name bytes travel
    WriteFrame(t, f.b, f.size);
}

void LXover::DeleteDeviceMemory(PresetKind kind, int slot, Client* t)
{
    if (!CanSend(t) || !ValidKind(kind) || !InTable(slot, MemorySlotCount(kind)))
        return;
    CommandFrame<9> f(Cmd::DeleteMemory);
    f[6] = uint8_t(kind + 1);
    f[7] = uint8_t(slot + 1);
    if (m_window)
        m_window->LogEvent(QStringLiteral("send cmd delete :") + HexBytes(f.b, f.size));
    WriteFrame(t, f.b, f.size);
}

void LXover::SendChannelCopy(int source, Client* t)
{
    if (!CanSend(t) || !ValidChannel(source))
        return;
    // Nothing may be framed while the console applies the copy; reception is on
    // afterwards, whatever it was before.
    if (m_window)
        m_window->DisableReceive();
    CommandFrame<53> f(Cmd::ChannelCopy);
    f[6] = uint8_t(source);   // the only channel that travels without + 1
    std::memcpy(&f[7], m_copyTargets, kChannelCount);
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->EnableReceive();
}

void LXover::UploadChannelPreset(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    // No keep-alive poll between the preset's frames; the loader sets the mark again.
    if (m_window)
        m_window->ClearDeviceReady();
    uint8_t block[ChannelBlock::Size];
    ChannelBlock::Write(g_mixer.ch[ch], block);
    CommandFrame<45> f(Cmd::Upload);
    f[6] = 1;
    f[7] = 1;
    f[8] = uint8_t(ch + 1);
    f[9] = 1;
    // A preset carries polarity and the block from the delay to the pan: no fader,
    // no mute, nothing from solo on.
    f[10] = block[0];
    std::memcpy(&f[11], block + 3, 35 - 3 + 1);
    WriteFrame(t, f.b, f.size);
}

void LXover::UploadChannelBlock(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    CommandFrame<57> f(Cmd::Upload);
    f[6] = 4;
    f[7] = 0;
    f[8] = uint8_t(ch + 1);
    ChannelBlock::Write(g_mixer.ch[ch], &f[10]);
    WriteFrame(t, f.b, f.size);
}

void LXover::UploadAuxBlock(int row, Client* t)
{
    if (!CanSend(t) || !InTable(row, kAuxRowCount))
        return;
    CommandFrame<57> f(Cmd::Upload);
    f[6] = 4;
    f[7] = 1;
    f[8] = uint8_t(row + 1);
    AuxRowBlock::Write(g_mixer.aux[row], &f[10]);
    WriteFrame(t, f.b, f.size);
}

void LXover::UploadEffectBlock(int proc, int type, Client* t)
{
    if (!CanSend(t) || !InTable(proc, kEffectCount) || !InTable(type, kEffectTypeCount))
        return;
    const EffectProcessor& fx = g_mixer.fx[proc];
    CommandFrame<24> f(Cmd::Upload);
    f[6] = 4;
    f[7] = 2;
    f[8] = uint8_t(proc + 1);
    f[9] = uint8_t(type + 1);
    f[10] = uint8_t(fx.type + 1);
    std::memcpy(&f[11], fx.param[type], kEffectParamCount);
    WriteFrame(t, f.b, f.size);
}

void LXover::UploadGeqBlock(int row, Client* t)
{
    if (!CanSend(t) || !InTable(row, kGeqRowCount))
        return;
    CommandFrame<43> f(Cmd::Upload);
    f[6] = 4;
    f[7] = 3;
    f[8] = uint8_t(row + 1);
    GeqRowBlock::Write(g_mixer.geq[row], &f[10]);
    WriteFrame(t, f.b, f.size);
}

// Up to three tries of one upload: after each, events are served (the console's
// acknowledgement is framed and parsed among them) until its mark is set or a second
// has passed; then a short pause before the next try if the mark is still clear.
// The wait does not end at the first event: over TCP one usually comes before the
// answer has been read, and answered blocks went twice.
void LXover::UploadAcked(int mark, const std::function<void()>& upload)
{
    m_uploadAck[mark] = 0;
    for (int i = 0; i < kUploadTries; ++i) {
        upload();
        Seams::WaitAndProcessUntil([this, mark] { return m_uploadAck[mark] != 0; }, kUploadAckWaitMs);
        if (m_uploadAck[mark])
            return;
        Seams::Sleep(kUploadRetryPauseMs);
    }
}

void LXover::UploadChannelBlockAcked(int ch, Client* t)
{
    if (ValidChannel(ch))
        UploadAcked(UploadMarkChannel(ch), [&] { UploadChannelBlock(ch, t); });
}

void LXover::UploadAuxBlockAcked(int row, Client* t)
{
    if (InTable(row, kAuxRowCount))
        UploadAcked(UploadMarkAux(row), [&] { UploadAuxBlock(row, t); });
}

void LXover::UploadEffectBlockAcked(int proc, int type, Client* t)
{
    if (InTable(proc, kEffectCount) && InTable(type, kEffectTypeCount))
        UploadAcked(UploadMarkEffect(proc, type), [&] { UploadEffectBlock(proc, type, t); });
}

void LXover::UploadGeqBlockAcked(int row, Client* t)
{
    if (InTable(row, kGeqRowCount))
        UploadAcked(UploadMarkGeq(row), [&] { UploadGeqBlock(row, t); });
}
