// The numbers of the strips' mute and solo buttons, written out here rather than taken
// from the tables the window is built from: which numbers exist, and that each names
// its own channel (number - 1) when clicked.
#include "SyncWindowFixture.h"
#include "console/Channels.h"
#include "console/Commands.h"

#include <set>

namespace {

const std::set<int> kMuteNumbers = [] {
    std::set<int> s;
    for (int n = 1; n <= 28; ++n)   // inputs and subgroups
        s.insert(n);
    s.insert(37);                   // MAIN
    s.insert(44);                   // FX1
    s.insert(45);                   // FX2
    return s;
}();

const std::set<int> kSoloNumbers = [] {
    std::set<int> s;
    for (int n = 1; n <= 36; ++n)   // inputs, subgroups, aux buses
        s.insert(n);
    s.insert(42);                   // TapeIN
    return s;
}();

using StripNumbering = WindowTest;

TEST_F(StripNumbering, MuteButtonsExistWhereTheConsoleHasMuteAndMuteTheirOwnChannel)
{
    GoOnline();
    for (int n = 1; n <= kChannelCount + 1; ++n) {
        SCOPED_TRACE(n);
        auto* b = w->Find<TCnButton>(QString("btnMut%1").arg(n));
        ASSERT_EQ(b != nullptr, kMuteNumbers.count(n) == 1);
        if (!b)
            continue;
        std::memset(g_mixer.ch, 0, sizeof g_mixer.ch);
        client.clear();
        b->Click();
        for (int ch = 0; ch < kChannelCount; ++ch)
            EXPECT_EQ(g_mixer.ch[ch].mute, ch == n - 1 ? 1 : 0) << "channel " << ch;
        ASSERT_EQ(client.writes.size(), 1);
        EXPECT_EQ(CommandOf(client.last()), Cmd::ChannelStrip);
        EXPECT_EQ(uint8_t(client.last()[6]), n);
    }
}

TEST_F(StripNumbering, SoloButtonsExistWhereTheConsoleHasSoloAndCarryTheirChannel)
{
    // Offline the solo is stored at once, on the channel the button's tag names.
    for (int n = 1; n <= kChannelCount + 1; ++n) {
        SCOPED_TRACE(n);
        auto* b = w->Find<TCnButton>(QString("btnSolo%1").arg(n));
        ASSERT_EQ(b != nullptr, kSoloNumbers.count(n) == 1);
        EXPECT_EQ(b != nullptr, CapsOf(n - 1).solo);   // the model's rule for solo agrees
        if (!b)
            continue;
        EXPECT_EQ(b->Tag(), n - 1);
        std::memset(g_mixer.ch, 0, sizeof g_mixer.ch);
        b->SetColor(clBtnFace);
        b->Click();
        Drain();
        for (int ch = 0; ch < kChannelCount; ++ch)
            EXPECT_EQ(g_mixer.ch[ch].solo, ch == n - 1 ? 1 : 0) << "channel " << ch;
        EXPECT_EQ(X().GetSelectedChannel(), n - 1);
    }
}

}
