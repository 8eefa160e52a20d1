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
};

constexpr ChannelCaps CapsOfKind(ChannelKind k)
{
    //                      dyn    pan    main   subs   solo   link   input  aux    fx
    switch (k) {
    case ChannelKind::Input:        return {true,  true,  true,  true,  true,  true,  true,  true,  true};
    case ChannelKind::Subgroup:     return {true,  true,  true,  false, true,  true,  false, false, false};
    case ChannelKind::AuxBus:       return {true,  false, false, false, true,  true,  false, false, false};
    case ChannelKind::Main:         return {true,  false, false, false, false, false, false, false, false};
    case ChannelKind::Return:
    case ChannelKind::Unused:
    case ChannelKind::TalkBack:
    case ChannelKind::EffectReturn: return {false, false, true,  true,  false, false, false, true,  false};
    case ChannelKind::TapeIn:       return {false, false, true,  true,  true,  false, false, true,  false};
    case ChannelKind::None:         break;
    }
    return {};
}

// All false for an index outside the channels.
constexpr ChannelCaps CapsOf(int ch) { return CapsOfKind(KindOfChannel(ch)); }

// The effect processor whose return a channel is; -1 for every other channel.
constexpr int EffectOfReturn(int ch)
{
    return KindOfChannel(ch) == ChannelKind::EffectReturn ? ch - ChannelIndex::FirstFx : -1;
}
