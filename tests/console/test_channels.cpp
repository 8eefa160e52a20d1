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
        EXPECT_EQ(EffectOfReturn(ch), ch == 43 ? 0 : ch == 44 ? 1 : -1);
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
