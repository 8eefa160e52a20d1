// Edit commands, the keep-alive poll and the readiness ping: each builds one
// fixed-length frame from the model as it is now and writes it in one piece.
#include "console/Channels.h"
#include "console/Client.h"
#include "console/CommandFrame.h"
#include "console/Lxover.h"
#include "console/WireBlocks.h"
#include "console/WindowSide.h"

// Writes the three fixed lead bytes; the caller's buffer must have room for at least three.
void LXover::BeginFrame(uint8_t* frame)
{
    frame[0] = 0x01;
    frame[1] = 0x20;
    frame[2] = 0x03;
}

// The single gate for the send methods: a null client, an offline model, a closed transport and
// one that throws all give false. It stands first in their guards, so they can be called with a
// null client and then do nothing.
bool LXover::CanSend(Client* t) const
{
    if (!t || !m_online)
        return false;
    try {
        return t->IsOpen();
    } catch (...) {
        // A transport that cannot even tell its state is as good as closed.
        return false;
    }
}

// Uses t without a test, so callers must have passed CanSend first. A failure is swallowed and not
// reported back to them.
void LXover::WriteFrame(Client* t, const uint8_t* frame, int len)
{
    // The frame is lost on a failed write; the console's next report of the section
    // or the next full state brings the two sides together again.
    try {
        t->Write(frame, len);
    } catch (...) {
    }
}

namespace {
// Shared by the strip, solo and link commands, which send the same frame and differ only in the
// request bytes 7 and 12. Those carry the arguments, not the record's own link and solo fields.
// The highest index written is 16, so Len must be at least 17.
template <int Len>
void FillStrip(CommandFrame<Len>& f, int ch, uint8_t linkRequest, uint8_t soloRequest)
{
    const ChannelRecord& r = g_mixer.ch[ch];
    f[6] = uint8_t(ch + 1);
    f[7] = linkRequest;
    f[8] = r.polarity;
    f[9] = r.fader;
    f[10] = r.mute;
    f[11] = r.pan;
    f[12] = soloRequest;
    f[13] = r.digitalInput;
    // The delay is split over two bytes: 1234 travels as 12 and 34. The first byte holds the value
    // only up to 25599; at 25600 the quotient 256 would wrap to 0.
    f[14] = uint8_t(r.delayTime / 100u);
    f[15] = uint8_t(r.delayTime % 100u);
    f[16] = r.delayBypass;
}
}

void LXover::SendEnhancer(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    // As in the other commands here, the payload starts at index 6. Bytes 0-5 and the last byte,
    // index 10 in this frame, are left as CommandFrame sets them up.
    CommandFrame<11> f(Cmd::Enhancer);
    f[6] = uint8_t(ch + 1);
    f[7] = r.enhProcess;
    f[8] = r.enhContour;
    f[9] = r.enhPower;
    WriteFrame(t, f.b, f.size);
}

void LXover::SendChannelStrip(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    CommandFrame<18> f(Cmd::ChannelStrip);
    FillStrip(f, ch, 0, 0);
    WriteFrame(t, f.b, f.size);
}

// Sends the whole strip again with the solo request byte set to 1. The model's solo field is
// neither read nor changed.
void LXover::SendChannelSolo(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    CommandFrame<18> f(Cmd::ChannelStrip);
    FillStrip(f, ch, 0, 1);
    WriteFrame(t, f.b, f.size);
}

// The same strip frame with the link request set instead, so fader, mute, pan and delay travel
// along with their present values.
void LXover::SendChannelLink(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    CommandFrame<18> f(Cmd::ChannelStrip);
    FillStrip(f, ch, 1, 0);
    WriteFrame(t, f.b, f.size);
}

// Sends the main switch and the four sub switches in bytes 7-11. Receiving is enabled after the
// write, and not at all when the guard refuses the call.
void LXover::SendRouting(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    CommandFrame<13> f(Cmd::Routing);
    f[6] = uint8_t(ch + 1);
    // A bus the channel cannot feed travels as 0, whatever the record holds.
    const ChannelCaps caps = CapsOf(ch);
    f[7] = caps.toMain ? r.main : 0;
    for (int k = 0; k < 4; ++k)
        f[8 + k] = caps.toSubs ? r.sub[k] : 0;
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->EnableReceive();
}

void LXover::SendGate(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    CommandFrame<14> f(Cmd::Gate);
    f[6] = uint8_t(ch + 1);
    f[7] = r.gateThreshold;
    f[8] = r.gateAttack;
    f[9] = r.gateRelease;
    f[10] = r.lowPass;
    f[11] = r.highPass;
    f[12] = r.gateBypass;
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->EnableReceive();
}

void LXover::SendCompressor(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    CommandFrame<14> f(Cmd::Compressor);
    f[6] = uint8_t(ch + 1);
    f[7] = r.compThreshold;
    f[8] = r.compAttack;
    f[9] = r.compRelease;
    f[10] = r.compRatio;
    f[11] = r.compGain;
    f[12] = r.compBypass;
    // Logged before the write, so the entry appears even when the write then fails.
    if (m_window)
        m_window->LogEvent(QStringLiteral("send threshold is : ") + QString::number(r.compThreshold));
    WriteFrame(t, f.b, f.size);
}

// Gathers one band from the per-field arrays. The bypass belongs to the whole equaliser of the
// channel and is repeated in each band's frame.
void LXover::SendEqBand(int ch, EqBand eqBand, Client* t)
{
    const int band = Index(eqBand);
    if (!CanSend(t) || !ValidChannel(ch) || !InTable(band, kEqBandCount))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    CommandFrame<14> f(Cmd::EqBand);
    f[6] = uint8_t(ch + 1);
    f[7] = uint8_t(band + 2);   // bands 0-3 travel as 2-5
    f[8] = r.bandType[band];
    f[9] = r.bandFreq[band];
    f[10] = r.bandQ[band];
    f[11] = r.bandGain[band];
    f[12] = r.eqBypass;
    WriteFrame(t, f.b, f.size);
}

void LXover::SendAuxPost(int row, Client* t)
{
    if (!CanSend(t) || !InTable(row, kAuxRowCount))
        return;
    CommandFrame<9> f(Cmd::AuxPost);
    f[6] = uint8_t(row + 1);
    f[7] = g_mixer.aux[row].post;
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->EnableReceive();
}

// The model keeps levels by aux row, while this frame carries one channel across all ten rows: row
// 0 in byte 7, row 9 in byte 16.
void LXover::SendChannelAuxSends(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    CommandFrame<18> f(Cmd::ChannelAuxSends);
    f[6] = uint8_t(ch + 1);
    for (int row = 0; row < kAuxRowCount; ++row)
        f[7 + row] = g_mixer.aux[row].level[ch];
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->EnableReceive();
}

// Processor and type travel counted from 1, so processor 1 with type 11 goes out as 2 and 12. The
// twelve parameters fill bytes 8-19.
void LXover::SendEffect(int proc, int type, Client* t)
{
    if (!CanSend(t) || !InTable(proc, kEffectCount) || !InTable(type, kEffectTypeCount))
        return;
    CommandFrame<21> f(Cmd::Effect);
    f[6] = uint8_t(proc + 1);
    f[7] = uint8_t(type + 1);
    // The type given, not the processor's selected one: the loader sends every type.
    for (int p = 0; p < kEffectParamCount; ++p)
        f[8 + p] = g_mixer.fx[proc].param[type][p];
    if (m_window)
        m_window->LogEvent(QStringLiteral("send dfx :") + HexBytes(f.b, f.size, " "));
    WriteFrame(t, f.b, f.size);
    if (m_window)
        m_window->EnableReceive();
}

// Row and band are checked here although SendGeqBandValue checks them again, because the model is
// indexed before that call is entered.
void LXover::SendGeqBand(int row, GeqBand band, Client* t)
{
    if (!InTable(row, kGeqRowCount) || !InTable(Index(band), kGeqBandCount))
        return;
    SendGeqBandValue(row, band, t, g_mixer.geq[row].band[Index(band)]);
}

// Sends the value given, which need not be the one in the model, and leaves the model unchanged.
void LXover::SendGeqBandValue(int row, GeqBand geqBand, Client* t, uint8_t value)
{
    const int band = Index(geqBand);
    if (!CanSend(t) || !InTable(row, kGeqRowCount) || !InTable(band, kGeqBandCount))
        return;
    CommandFrame<11> f(Cmd::GeqBand);
    f[6] = uint8_t(row + 1);
    // The band keeps its index from 0, unlike the row: row 0, band 0 travels as 1 and 0.
    f[7] = uint8_t(band);
    f[8] = value;
    // At 48 kHz the console has no bus assignment for its graphic equalisers, and row 0
    // has none at either rate; both take 1.
    f[9] = (GetSampleRateKHz() == 96 && row > 0) ? g_mixer.geq[row].assign : 1;
    WriteFrame(t, f.b, f.size);
}

void LXover::SendSystemSettings(Client* t)
{
    if (!CanSend(t))
        return;
    // The console's own system order: LCD before the AES source; the reserved switch
    // is never sent.
    CommandFrame<22> f(Cmd::System);
    // Must come before the lines below, which overwrite byte 7 with 0 and put the seven input
    // options into bytes 14-20; run later, it could undo them.
    SystemBlock::Write(g_system, f.b + 6);
    f[7] = 0;
    for (int i = 0; i < 7; ++i)
        f[14 + i] = g_system.inputOptions[i];
    WriteFrame(t, f.b, f.size);
}

void LXover::SendSoloClear(Client* t)
{
    if (!CanSend(t))
        return;
    CommandFrame<9> f(Cmd::SoloClear);
    WriteFrame(t, f.b, f.size);
}

void LXover::SendPhantomPower(int ch, Client* t)
{
    if (!CanSend(t) || !ValidChannel(ch))
        return;
    CommandFrame<9> f(Cmd::Phantom);
    f[6] = uint8_t(ch + 1);
    f[7] = g_mixer.ch[ch].phantom;
    WriteFrame(t, f.b, f.size);
}

// The number is not range-checked. It is raised by one and cut to a byte, so -1 travels as 0 and 0
// as 1.
void LXover::SendFlatCommand(FlatKind kind, int number, Client* t)
{
    if (!CanSend(t))
        return;
    CommandFrame<10> f(Cmd::Flat);
    f[6] = uint8_t(kind);
    f[7] = uint8_t(number + 1);
    WriteFrame(t, f.b, f.size);
}

// Both numbers are raised by one in the same way, so passing -1 for either puts 0 in its byte.
void LXover::SendChannelSelect(SelectKind kind, int first, Client* t, int second)
{
    if (!CanSend(t))
        return;
    CommandFrame<10> f(Cmd::Select);
    f[6] = uint8_t(kind);
    f[7] = uint8_t(first + 1);
    f[8] = uint8_t(second + 1);
    // The log entry shows the device address, not the numbers being selected.
    if (m_window)
        m_window->LogEvent(QStringLiteral("cmd turn id is: ") + QString::number(g_system.deviceAddress));
    WriteFrame(t, f.b, f.size);
}

void LXover::SendFactoryReset(Client* t)
{
    if (!CanSend(t))
        return;
    // This frame has the same length as the poll and no payload set here either; only the command
    // code tells the two apart.
    CommandFrame<7> f(Cmd::FactoryReset);
    WriteFrame(t, f.b, f.size);
}

void LXover::SendPing(Client* t)
{
    if (!CanSend(t))
        return;
    CommandFrame<8> f(Cmd::Ping);
    f[6] = 1;
    WriteFrame(t, f.b, f.size);
}

// Needs nothing from the model's mixer data, so it can be sent whatever the mixer state holds.
void LXover::SendPoll(Client* t)
{
    if (!CanSend(t))
        return;
    CommandFrame<7> f(Cmd::Poll);
    WriteFrame(t, f.b, f.size);
}
