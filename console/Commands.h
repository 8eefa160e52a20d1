#pragma once
// The command bytes of the protocol, one name per meaning, the wire value on each.
// A byte that means one thing in both directions has one name; where the console
// answers with the same byte but means something else, the answer has its own name
// on the same value.
#include "console/WireBlocks.h"
#include <cstdint>

enum class Cmd : uint8_t {
    // Sections: sent by the editor after an edit and by the console after a change on its surface.
    Enhancer = 0x64,
    ChannelStrip = 0x65,
    Routing = 0x66,
    Gate = 0x67,
    Compressor = 0x68,
    EqBand = 0x69,
    AuxPost = 0x6A,          // editor only
    ChannelAuxSends = 0x6B,  // editor only
    Effect = 0x6C,
    GeqBand = 0x6D,
    System = 0x6E,
    SoloClear = 0x6F,        // editor only
    Phantom = 0x70,
    SaveMemory = 0x71,       // editor only
    Flat = 0x72,             // editor only
    Select = 0x73,           // the editor reports its selection; the console reports its own
    FactoryReset = 0x75,     // editor only
    DeleteMemory = 0x76,     // editor only

    // Memory names: the editor's request and the console's fixed-length answer.
    SceneNames = 0x78,
    ChannelPresetNames = 0x79,
    EffectPresetNames = 0x7A,
    GeqPresetNames = 0x7B,

    Meters = 0x7C,           // console only
    Upload = 0x7E,           // editor: a block of a preset or scene
    UploadAck = 0x7E,        // console: that block was taken
    ChannelCopy = 0x7F,      // editor only

    Ping = 0x81,             // editor: are you there
    Ready = 0x81,            // console: the answer
    RecallScene = 0x82,      // editor only
    RecallChannelPreset = 0x83,
    ChannelPresetRecalled = 0x83,   // console's answer to the recall
    RecallEffectPreset = 0x84,
    EffectPresetRecalled = 0x84,
    RecallGeqPreset = 0x85,
    GeqPresetRecalled = 0x85,
    Poll = 0x86,             // editor: keep-alive
    Ack = 0x86,              // console: an edit or the poll was taken
    SampleRateChanged = 0x87,

    // Aux send levels from the console, by the channel range they carry.
    AuxSends1To8 = 0x8B,
    AuxSends9To16 = 0x8C,
    AuxSends17To24 = 0x8D,
    AuxSends1To12 = 0x90,
    AuxSends13To24 = 0x91,
    AuxSendsReturns = 0x92,  // RTN1 to FX2, without the post flag

    FullState = 0x94,        // the editor's request and the console's whole state

    ConsoleReset = 0xB4,
    SceneChanged = 0xB5,
    Version = 0xB6,
    SampleRateMismatch = 0xB7,
};

constexpr uint8_t WireByte(Cmd c) { return uint8_t(c); }

constexpr int kLongestNamesFrame = 2010;   // the effect-preset names

// The console's frames cut by a fixed length instead of their length byte: the four
// memory-name lists and the full state; 0 for every other command.
constexpr int FixedFrameLength(Cmd c)
{
    switch (c) {
    case Cmd::SceneNames: return 330;
    case Cmd::ChannelPresetNames: case Cmd::GeqPresetNames: return 970;
    case Cmd::EffectPresetNames: return kLongestNamesFrame;
    case Cmd::FullState: return FullState::Length;
    default: return 0;
    }
}
