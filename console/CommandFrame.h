#pragma once
// What the send functions share: a zeroed command frame of fixed length on the stack
// with its head, length, command, address and end byte in place, the range checks of
// the indexes the window hands in, and the hex text of the log lines.
#include "console/Commands.h"
#include "console/Lxover.h"
#include "console/MixerModel.h"
#include <QString>
#include <cstdint>

template <int Len>
struct CommandFrame {
    static_assert(Len >= 7 && Len <= 255, "the length travels in one byte");
    static constexpr int size = Len;
    uint8_t b[Len] = {};

    explicit CommandFrame(Cmd command)
    {
        LXover::BeginFrame(b);
        b[3] = uint8_t(Len);
        b[4] = WireByte(command);
        b[5] = g_system.deviceAddress;
        b[Len - 1] = 0x40;
    }
    uint8_t& operator[](int i) { return b[i]; }
};

// Indexes come from controls and wire data; one outside its table would read the
// model out of bounds, so such a call sends nothing.
inline bool InTable(int index, int count) { return index >= 0 && index < count; }

// Each byte as two upper-case hex digits; with a separator before every byte if given.
inline QString HexBytes(const uint8_t* bytes, int count, const char* before = "")
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(count * 3);
    for (int i = 0; i < count; ++i) {
        out += QLatin1String(before);
        out += QLatin1Char(digits[bytes[i] >> 4]);
        out += QLatin1Char(digits[bytes[i] & 0x0F]);
    }
    return out;
}
