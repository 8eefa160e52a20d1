#pragma once
// The console state: exactly one copy per program, zero at program start.
// Readers and writers use these layouts; the wire layouts are in WireBlocks.h.
#include <cstdint>

constexpr int kChannelCount = 45;   // channel index 0-44 in window order
constexpr int kAuxRowCount = 10;    // Aux1-Aux8, then the two effect sends
constexpr int kAuxBusRows = 8;      // the rows of Aux1-Aux8
constexpr int kEffectCount = 2;
constexpr int kEffectTypeCount = 12;
constexpr int kEffectParamCount = 12;
constexpr int kGeqRowCount = 13;
constexpr int kGeqBandCount = 31;
constexpr int kEqBandCount = 4;

struct ChannelRecord {
    uint8_t polarity;
    uint8_t fader;
    uint8_t mute;
    uint32_t delayTime;        // travels as value / 100 and value % 100
    uint8_t delayBypass;       // bypass bytes: 0 = section on, 1 = off
    uint8_t gateThreshold;
    uint8_t gateAttack;
    uint8_t gateRelease;
    uint8_t lowPass;
    uint8_t highPass;
    uint8_t gateBypass;
    uint8_t bandType[kEqBandCount];   // stored grouped by field, sent grouped by band
    uint8_t bandFreq[kEqBandCount];
    uint8_t bandQ[kEqBandCount];
    uint8_t bandGain[kEqBandCount];
    uint8_t eqBypass;
    uint8_t compThreshold;
    uint8_t compAttack;
    uint8_t compRelease;
    uint8_t compRatio;
    uint8_t compGain;
    uint8_t compBypass;
    uint8_t pan;
    uint8_t solo;
    uint8_t main;
    uint8_t sub[4];
    uint8_t link;
    uint8_t digitalInput;
    uint8_t phantom;
    uint8_t consoleByte;       // reported by the console, sent back unchanged
    uint8_t enhContour;
    uint8_t enhProcess;
    uint8_t enhPower;          // 1 = off
    uint8_t linkChanged;       // only meaningful while a strip frame is parsed
};

struct AuxRow {
    uint8_t level[kChannelCount];  // send level by channel index
    uint8_t post;                  // 1 = post-fader (first byte on the wire)
};

struct EffectProcessor {
    uint8_t type;                                    // 0-11
    uint8_t param[kEffectTypeCount][kEffectParamCount];  // byte 1 + 12 t + p of the block
};

struct GeqRow {
    uint8_t band[kGeqBandCount];   // 24 = 0 dB
    uint8_t assign;
};

struct MixerModel {
    ChannelRecord ch[kChannelCount];
    AuxRow aux[kAuxRowCount];
    EffectProcessor fx[kEffectCount];
    GeqRow geq[kGeqRowCount];
};

struct SystemSettings {
    uint8_t deviceAddress;     // address byte of every command frame, always 1
    uint8_t mainSolo;
    uint8_t reservedSwitch;
    uint8_t talkback;
    uint8_t pfl;
    uint8_t sampleRate;        // 0 = 96 kHz, 1 = 48 kHz
    uint8_t aesSource;
    uint8_t lcd;
    uint8_t faderEnable;
    uint8_t inputOptions[7];
    uint8_t firmwareVersion;
};

extern MixerModel g_mixer;
extern SystemSettings g_system;
