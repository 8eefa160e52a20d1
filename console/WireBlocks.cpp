/*
 * Holds the shared mixer and system state and copies its records to and from the console's byte
 * blocks. Each block has a Read and a Write that mirror each other, so a changed offset has to
 * change in both and at the console. The bytes are stored as they come, without the clamping that
 * preset files get. No function checks a length: the caller must supply at least the block's Size
 * bytes.
 */
#include "console/WireBlocks.h"
#include <cstring>

// Both globals start zeroed, so they read as zeros until something is stored in them.
MixerModel g_mixer{};
SystemSettings g_system{};

namespace ChannelBlock {
// The order differs from both preset layouts: here the fader is byte 1 and the pan byte 35, so
// these blocks cannot be exchanged with file bytes.
void Read(const uint8_t* s, ChannelRecord& r)
{
    r.polarity = s[0];
    r.fader = s[1];
    r.mute = s[2];
    // Two base-100 digits, high first: 3 and 25 give 325.
    r.delayTime = uint32_t(s[3]) * 100u + s[4];
    r.delayBypass = s[5];
    r.gateThreshold = s[6];
    r.gateAttack = s[7];
    r.gateRelease = s[8];
    r.lowPass = s[9];
    r.highPass = s[10];
    r.gateBypass = s[11];
    // Each band takes four bytes from 12 on, so the second band (b = 1) has its type at 16 and its
    // gain at 19.
    for (int b = 0; b < kEqBandCount; ++b) {
        r.bandType[b] = s[12 + 4 * b];
        r.bandFreq[b] = s[13 + 4 * b];
        r.bandQ[b] = s[14 + 4 * b];
        r.bandGain[b] = s[15 + 4 * b];
    }
    r.eqBypass = s[28];
    r.compThreshold = s[29];
    r.compAttack = s[30];
    r.compRelease = s[31];
    r.compRatio = s[32];
    r.compGain = s[33];
    r.compBypass = s[34];
    r.pan = s[35];
    r.solo = s[36];
    r.main = s[37];
    for (int k = 0; k < 4; ++k)
        r.sub[k] = s[38 + k];
    r.link = s[42];
    r.digitalInput = s[43];
    r.phantom = s[44];
    r.consoleByte = s[45];
}

void Write(const ChannelRecord& r, uint8_t* d)
{
    d[0] = r.polarity;
    d[1] = r.fader;
    d[2] = r.mute;
    d[3] = uint8_t(r.delayTime / 100u);
    // The high digit is cut to a byte, so the delay must not exceed 25599.
    d[4] = uint8_t(r.delayTime % 100u);
    d[5] = r.delayBypass;
    d[6] = r.gateThreshold;
    d[7] = r.gateAttack;
    d[8] = r.gateRelease;
    d[9] = r.lowPass;
    d[10] = r.highPass;
    d[11] = r.gateBypass;
    for (int b = 0; b < kEqBandCount; ++b) {
        d[12 + 4 * b] = r.bandType[b];
        d[13 + 4 * b] = r.bandFreq[b];
        d[14 + 4 * b] = r.bandQ[b];
        d[15 + 4 * b] = r.bandGain[b];
    }
    d[28] = r.eqBypass;
    d[29] = r.compThreshold;
    d[30] = r.compAttack;
    d[31] = r.compRelease;
    d[32] = r.compRatio;
    d[33] = r.compGain;
    d[34] = r.compBypass;
    d[35] = r.pan;
    d[36] = r.solo;
    d[37] = r.main;
    for (int k = 0; k < 4; ++k)
        d[38 + k] = r.sub[k];
    d[42] = r.link;
    d[43] = r.digitalInput;
    d[44] = r.phantom;
    d[45] = r.consoleByte;
}
}

namespace AuxRowBlock {
void Read(const uint8_t* s, AuxRow& row)
{
    row.post = s[0];
    // Copying raw bytes relies on the levels being one byte each and in channel order.
    std::memcpy(row.level, s + 1, kChannelCount);
}
void Write(const AuxRow& row, uint8_t* d)
{
    d[0] = row.post;
    std::memcpy(d + 1, row.level, kChannelCount);
}
}

namespace EffectBlock {
void Read(const uint8_t* s, EffectProcessor& fx)
{
    fx.type = s[0];
    // The length comes from the record, so resizing the parameter array also changes the wire
    // block and must be matched in EffectBlock::Size.
    std::memcpy(fx.param, s + 1, sizeof fx.param);
}
void Write(const EffectProcessor& fx, uint8_t* d)
{
    d[0] = fx.type;
    std::memcpy(d + 1, fx.param, sizeof fx.param);
}
}

namespace GeqRowBlock {
void Read(const uint8_t* s, GeqRow& row)
{
    std::memcpy(row.band, s, kGeqBandCount);
    // The assign byte sits right behind the 31 bands, at 0-30.
    row.assign = s[31];
}
void Write(const GeqRow& row, uint8_t* d)
{
    std::memcpy(d, row.band, kGeqBandCount);
    d[31] = row.assign;
}
}

namespace SystemBlock {
// The sample rate is stored raw here, whereas the scene reader reduces it to 0 or 1.
void Read(const uint8_t* s, SystemSettings& sys)
{
    sys.mainSolo = s[0];
    sys.reservedSwitch = s[1];
    sys.talkback = s[2];
    sys.pfl = s[3];
    sys.sampleRate = s[4];
    sys.lcd = s[5];
    sys.aesSource = s[6];
    sys.faderEnable = s[7];
}
void Write(const SystemSettings& sys, uint8_t* d)
{
    d[0] = sys.mainSolo;
    d[1] = sys.reservedSwitch;
    d[2] = sys.talkback;
    d[3] = sys.pfl;
    d[4] = sys.sampleRate;
    d[5] = sys.lcd;
    d[6] = sys.aesSource;
    d[7] = sys.faderEnable;
}
}
