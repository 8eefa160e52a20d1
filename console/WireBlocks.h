#pragma once
// The byte layouts that travel between editor and console. Every reader and
// writer of the full state, the uploads and the system frame goes through these.
#include "console/MixerModel.h"
#include <cstddef>

namespace ChannelBlock {
constexpr int Size = 46;
void Read(const uint8_t* src, ChannelRecord& rec);
void Write(const ChannelRecord& rec, uint8_t* dst);
}

namespace AuxRowBlock {
constexpr int Size = 46;   // post flag first, then the 45 send levels
void Read(const uint8_t* src, AuxRow& row);
void Write(const AuxRow& row, uint8_t* dst);
}

namespace EffectBlock {
constexpr int Size = 145;  // type, then 12 types x 12 parameters
void Read(const uint8_t* src, EffectProcessor& fx);
void Write(const EffectProcessor& fx, uint8_t* dst);
}

namespace GeqRowBlock {
constexpr int Size = 32;   // 31 band positions, then the assign byte
void Read(const uint8_t* src, GeqRow& row);
void Write(const GeqRow& row, uint8_t* dst);
}

namespace SystemBlock {
constexpr int Size = 8;    // main solo, reserved, talkback, PFL, rate, LCD, AES, fader enable
void Read(const uint8_t* src, SystemSettings& sys);
void Write(const SystemSettings& sys, uint8_t* dst);
}

// Offsets inside the 3261-byte full-state frame.
namespace FullState {
constexpr int Length = 3261;
constexpr int Channels = 7;
constexpr int AuxRows = Channels + kChannelCount * ChannelBlock::Size;     // 2077
constexpr int Effects = AuxRows + kAuxRowCount * AuxRowBlock::Size;        // 2537
constexpr int GeqRows = Effects + kEffectCount * EffectBlock::Size;        // 2827
constexpr int System = GeqRows + kGeqRowCount * GeqRowBlock::Size;         // 3243
static_assert(System == 3243, "full-state layout");
}
