// The channel capability table against the console's rules as the protocol and the
// copy rules state them by index range, for every index and just outside.
#include "console/Channels.h"
#include <gtest/gtest.h>

namespace {

TEST(Channels, CapabilitiesFollowTheConsoleRulesForEveryIndex)
{
    for (int ch = -2; ch < kChannelCount + 2; ++ch) {
        SCOPED_TRACE(ch);
        const bool valid = ch >= 0 && ch <= 44;
        const ChannelCaps c = CapsOf(ch);
        EXPECT_EQ(ValidChannel(ch), valid);
        EXPECT_EQ(c.dynamics, valid && ch < 37);
        EXPECT_EQ(c.pan, valid && ch < 28);
        EXPECT_EQ(c.toMain, valid && (ch < 28 || ch > 36));
        EXPECT_EQ(c.toSubs, valid && (ch < 24 || ch > 36));
        EXPECT_EQ(c.solo, valid && (ch < 36 || ch == 41));
        EXPECT_EQ(c.link, valid && ch <= 35);
        EXPECT_EQ(c.inputButtons, valid && ch < 24);
        EXPECT_EQ(c.auxSends, valid && (ch < 24 || ch > 36));
        EXPECT_EQ(c.effectSends, valid && ch < 24);
        EXPECT_EQ(c.meter, valid && ch != 39 && ch != 40);
        EXPECT_EQ(c.activityLamps, valid && ch < 37);
        EXPECT_EQ(EffectOfReturn(ch), ch == 43 ? 0 : ch == 44 ? 1 : -1);
        EXPECT_EQ(MeterLevelOf(ch) >= 0, c.meter);
        EXPECT_EQ(ActivityBitOf(ch).block >= 0, c.activityLamps);
    }
}

// The level bytes of the meter frames by strip, as the meter blocks carry them.
TEST(Channels, MeterLevelsOfTheStrips)
{
    const struct { int ch, level; } cases[] = {
        {0, 0},   {9, 9},   {23, 23},                      // blocks 1-3: the inputs in order
        {24, 28}, {25, 29}, {26, 27}, {27, 26},            // block 4: SUB4, SUB3, SUB1, SUB2 from 26 on
        {36, 24},                                          // MAIN: Main L (and R, 25)
        {28, 32}, {35, 39},                                // block 5: Aux1-Aux8
        {37, 40}, {38, 41}, {41, 44}, {42, 45}, {43, 46}, {44, 47},   // block 6
        {39, -1}, {40, -1}, {-1, -1}, {45, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeterLevelOf(c.ch), c.level) << c.ch;
}

TEST(Channels, ActivityBitsOfTheProcessedChannels)
{
    const struct { int ch, block, bit; } cases[] = {
        {0, 0, 0}, {9, 1, 1}, {23, 2, 7},     // CH10: bit 1 of the second block's bytes
        {24, 3, 0}, {27, 3, 3}, {36, 3, 4},   // SUB1-SUB4, then MAIN in the fourth block
        {28, 4, 0}, {35, 4, 7},               // Aux1-Aux8
        {37, -1, -1}, {44, -1, -1}, {-1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActivityBitOf(c.ch).block, c.block) << c.ch;
        EXPECT_EQ(ActivityBitOf(c.ch).bit, c.bit) << c.ch;
    }
}

TEST(Channels, AuxRowsCarryTheSendsOfTheirChannels)
{
    for (int row = -1; row <= kAuxRowCount; ++row)
        for (int ch = -1; ch <= kChannelCount; ++ch) {
            const bool busSend = ch >= 0 && (ch < 24 || ch == 37 || ch == 38 || (ch >= 41 && ch <= 44));
            const bool expected = row >= 0 && row < 8 ? busSend : row >= 8 && row < 10 && ch >= 0 && ch < 24;
            EXPECT_EQ(CarriesSend(row, ch), expected) << "row " << row << " channel " << ch;
        }
}

TEST(Channels, KindsByWindowOrder)
{
    const struct { int first, last; ChannelKind kind; } ranges[] = {
        {0, 23, ChannelKind::Input},   {24, 27, ChannelKind::Subgroup},  {28, 35, ChannelKind::AuxBus},
        {36, 36, ChannelKind::Main},   {37, 38, ChannelKind::Return},    {39, 40, ChannelKind::Unused},
        {41, 41, ChannelKind::TapeIn}, {42, 42, ChannelKind::TalkBack}, {43, 44, ChannelKind::EffectReturn},
    };
    int next = 0;
    for (const auto& r : ranges) {
        ASSERT_EQ(r.first, next) << "ranges leave a gap";
        for (int ch = r.first; ch <= r.last; ++ch)
            EXPECT_EQ(KindOfChannel(ch), r.kind) << ch;
        next = r.last + 1;
    }
    EXPECT_EQ(next, kChannelCount);
    EXPECT_EQ(KindOfChannel(-1), ChannelKind::None);
    EXPECT_EQ(KindOfChannel(kChannelCount), ChannelKind::None);
}

}
