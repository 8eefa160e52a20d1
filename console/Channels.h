#pragma once
// What each channel index is on the console and which sections it has. The model,
// the parsers, the senders, the synchroniser and the editors ask here, so a rule
// about channels is written once.
#include "console/MixerModel.h"

// Channel indexes in window order.
namespace ChannelIndex {
constexpr int FirstInput = 0;      // CH01-CH24
constexpr int FirstSub = 24;       // SUB1-SUB4
constexpr int FirstAux = 28;       // Aux1-Aux8
constexpr int Main = 36;
constexpr int FirstReturn = 37;    // RTN1, RTN2
constexpr int FirstUnused = 39;    // NC1, NC2: places without a channel
constexpr int TapeIn = 41;
constexpr int TalkBack = 42;
constexpr int FirstFx = 43;        // FX1, FX2: the effect returns
}

constexpr int kInputCount = 24;

enum class ChannelKind : uint8_t { Input, Subgroup, AuxBus, Main, Return, Unused, TapeIn, TalkBack, EffectReturn, None };

constexpr bool ValidChannel(int ch) { return ch >= 0 && ch < kChannelCount; }

constexpr ChannelKind KindOfChannel(int ch)
{
    using namespace ChannelIndex;
    if (!ValidChannel(ch)) return ChannelKind::None;
    if (ch < FirstSub) return ChannelKind::Input;
    if (ch < FirstAux) return ChannelKind::Subgroup;
    if (ch < Main) return ChannelKind::AuxBus;
    if (ch == Main) return ChannelKind::Main;
    if (ch < FirstUnused) return ChannelKind::Return;
    if (ch < TapeIn) return ChannelKind::Unused;
    if (ch == TapeIn) return ChannelKind::TapeIn;
    if (ch == TalkBack) return ChannelKind::TalkBack;
    return ChannelKind::EffectReturn;
}

struct ChannelCaps {
    bool dynamics;      // polarity, delay, gate and compressor
    bool pan;
    bool toMain;        // may be routed to Main
    bool toSubs;        // may be routed to SUB1-SUB4
    bool solo;
    bool link;          // the link button works on it
    bool inputButtons;  // phantom power and digital input
    bool auxSends;      // sends to Aux1-Aux8
    bool effectSends;   // sends to the two effect rows
    bool meter;         // a level in the meter frames, shown on its strip
    bool activityLamps; // gate and compressor activity bits in the meter frames
};

constexpr ChannelCaps CapsOfKind(ChannelKind k)
{
    //                      dyn    pan    main   subs   solo   link   input  aux    fx     meter  lamps
    switch (k) {
    case ChannelKind::Input:        return {true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true};
    case ChannelKind::Subgroup:     return {true,  true,  true,  false, true,  true,  false, false, false, true,  true};
    case ChannelKind::AuxBus:       return {true,  false, false, false, true,  true,  false, false, false, true,  true};
    case ChannelKind::Main:         return {true,  false, false, false, false, false, false, false, false, true,  true};
    case ChannelKind::Return:
    case ChannelKind::TalkBack:
    case ChannelKind::EffectReturn: return {false, false, true,  true,  false, false, false, true,  false, true,  false};
    case ChannelKind::Unused:       return {false, false, true,  true,  false, false, false, true,  false, false, false};
    case ChannelKind::TapeIn:       return {false, false, true,  true,  true,  false, false, true,  false, true,  false};
    case ChannelKind::None:         break;
    }
    return {};
}

// All false for an index outside the channels.
constexpr ChannelCaps CapsOf(int ch) { return CapsOfKind(KindOfChannel(ch)); }

// Whether aux row `row` (0-9) carries a send of the channel: the aux buses take the
// inputs and every channel after MAIN, the two effect rows the inputs only. The places
// without a channel carry none.
constexpr bool CarriesSend(int row, int ch)
{
    if (row < 0 || row >= kAuxRowCount || KindOfChannel(ch) == ChannelKind::Unused)
        return false;
    return row < kAuxBusRows ? CapsOf(ch).auxSends : CapsOf(ch).effectSends;
}

// The meter level (0-47) of a channel's strip bar, -1 for a channel without a meter.
// The subgroups come in the order SUB4, SUB3, SUB1, SUB2; MAIN's strip shows the larger
// of Main L and R (24 and 25) and answers 24.
constexpr int MeterLevelOf(int ch)
{
    using namespace ChannelIndex;
    constexpr int kSubLevels[4] = {28, 29, 27, 26};   // SUB1-SUB4
    switch (KindOfChannel(ch)) {
    case ChannelKind::Input: return ch;
    case ChannelKind::Subgroup: return kSubLevels[ch - FirstSub];
    case ChannelKind::AuxBus: return 32 + ch - FirstAux;
    case ChannelKind::Main: return 24;
    case ChannelKind::Return:
    case ChannelKind::TapeIn:
    case ChannelKind::TalkBack:
    case ChannelKind::EffectReturn: return ch + 3;
    case ChannelKind::Unused:
    case ChannelKind::None: break;
    }
    return -1;
}

// Where a channel's gate and compressor activity travel: the meter block (0-5) whose two
// status bytes hold them, and the bit in each; {-1, -1} for a channel without the lamps.
struct ActivityBit {
    int block;
    int bit;
};
constexpr ActivityBit ActivityBitOf(int ch)
{
    using namespace ChannelIndex;
    switch (KindOfChannel(ch)) {
    case ChannelKind::Input: return {ch / 8, ch % 8};
    case ChannelKind::Subgroup: return {3, ch - FirstSub};
    case ChannelKind::Main: return {3, 4};
    case ChannelKind::AuxBus: return {4, ch - FirstAux};
    default: return {-1, -1};
    }
}

// The effect processor whose return a channel is; -1 for every other channel.
constexpr int EffectOfReturn(int ch)
{
    return KindOfChannel(ch) == ChannelKind::EffectReturn ? ch - ChannelIndex::FirstFx : -1;
}
