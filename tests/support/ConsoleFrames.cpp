/*
 * Builds console frames for tests: short ones from a command and its payload, and the full state
 * from g_mixer and g_system through the block writers. The frames built here carry LEN in byte 4
 * and the command in byte 6, whereas the command frames read by CommandOf have their command in
 * byte 4.
 */
#include "support/ConsoleFrames.h"
#include "console/WireBlocks.h"
#include <QString>
#include <algorithm>
#include <ostream>

void PrintTo(Cmd cmd, std::ostream* os)
{
    *os << "0x" << QString::number(WireByte(cmd), 16).toUpper().rightJustified(2, '0').toStdString();
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    for (int v : values)
        out.append(char(uint8_t(v)));
    return out;
}

QByteArray MakeConsoleFrame(Cmd cmd, const QByteArray& payload, uint8_t kind)
{
    QByteArray f = Bytes({0x10, 0x02, 0x30, 0x04, 0, kind, WireByte(cmd)});
    f += payload;
    // Pads a short payload with zeros: for a fixed length of 12, seven header bytes and one
    // payload byte get four more.
    const int fixed = FixedFrameLength(cmd);
    if (f.size() < fixed)
        f.append(fixed - int(f.size()), '\0');
    // LEN counts the whole frame, header and padding included, so it is set last.
    f[4] = char(uint8_t(f.size()));
    return f;
}

QByteArray MakeConsoleFrame(Cmd cmd, std::initializer_list<int> payload, uint8_t kind)
{
    return MakeConsoleFrame(cmd, Bytes(payload), kind);
}

Cmd CommandOf(const QByteArray& commandFrame)
{
    return commandFrame.size() > 4 ? Cmd(uint8_t(commandFrame[4])) : Cmd{};
}

QByteArray MakeFullState(uint8_t tail)
{
    // The tail value fills the whole frame first, so bytes that neither the head nor a block
    // writes keep it.
    QByteArray f(FullState::Length, char(tail));
    uint8_t* d = reinterpret_cast<uint8_t*>(f.data());
    const QByteArray head = Bytes({0x10, 0x02, 0x30, 0x04, FullState::Length & 0xFF, kFrameKindBulk, WireByte(Cmd::FullState)});
    std::copy(head.begin(), head.end(), f.begin());
    for (int c = 0; c < kChannelCount; ++c)
        ChannelBlock::Write(g_mixer.ch[c], d + FullState::Channels + c * ChannelBlock::Size);
    for (int r = 0; r < kAuxRowCount; ++r)
        AuxRowBlock::Write(g_mixer.aux[r], d + FullState::AuxRows + r * AuxRowBlock::Size);
    for (int p = 0; p < kEffectCount; ++p)
        EffectBlock::Write(g_mixer.fx[p], d + FullState::Effects + p * EffectBlock::Size);
    for (int r = 0; r < kGeqRowCount; ++r)
        GeqRowBlock::Write(g_mixer.geq[r], d + FullState::GeqRows + r * GeqRowBlock::Size);
    SystemBlock::Write(g_system, d + FullState::System);
    return f;
}

QStringList SceneUploadOrder()
{
    // Gives 93 entries: 45 + 10 + 24 + 13 + 1. All twelve types of the first effect come before
    // those of the second.
    QStringList order;
    for (int n = 1; n <= 45; ++n)
        order << QString("ch %1").arg(n);
    for (int r = 1; r <= 10; ++r)
        order << QString("aux %1").arg(r);
    for (int p = 1; p <= 2; ++p)
        for (int t = 1; t <= 12; ++t)
            order << QString("fx %1/%2").arg(p).arg(t);
    for (int g = 1; g <= 13; ++g)
        order << QString("geq %1").arg(g);
    order << "cmd 6e";
    return order;
}
