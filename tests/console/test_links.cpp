// Stereo pairs and link masters, the selected channel, and the channel copy rules.
#include "ModelFixture.h"

#include <vector>

using LinkRules = ModelFixture;

// Pairs are an even index and the odd one after it, with the even one as the left: 22 and 23 both
// give left 22. Index 44 is the last channel and has no 45 to pair with, so it is its own partner
// and its own left.
TEST_F(LinkRules, PartnersAndLeftChannels)
{
    const struct {
        int ch, partner, left;
    } cases[] = {
        {0, 1, 0}, {1, 0, 0}, {22, 23, 22}, {23, 22, 22}, {36, 37, 36}, {37, 36, 36},
        {42, 43, 42}, {43, 42, 42}, {44, 44, 44},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(model->GetLinkPartner(tc.ch), tc.partner) << tc.ch;
        EXPECT_EQ(model->GetLinkedLeftChannel(tc.ch), tc.left) << tc.ch;
    }
}

TEST_F(LinkRules, MasterIsTheFlaggedChannelOfThePair)
{
    const struct {
        const char* name;
        std::vector<int> flagged;
        int ch;
        // master is the flagged channel of the pair or -1, resolved falls back to the asked
        // channel when master is -1, and active is 1 when either channel has its flag set. With
        // both flags set the asked channel wins, so 0 gives 0 and 1 gives 1.
        int master, resolved, active;
    } cases[] = {
        {"flag on 1, asked for 0", {1}, 0, 1, 1, 1},
        {"flag on 1, asked for 1", {1}, 1, 1, 1, 1},
        {"no flag", {}, 0, -1, 0, 0},
        {"both flags, asked for 1", {0, 1}, 1, 1, 1, 1},
        {"both flags, asked for 0", {0, 1}, 0, 0, 0, 1},
        {"flag on 0, asked for 1", {0}, 1, 0, 0, 1},
        {"flag in the next pair only", {2}, 1, -1, 1, 0},
        {"flag on 44, its own partner", {44}, 44, 44, 44, 1},
        {"TalkBack pairs with FX1", {43}, 42, 43, 43, 1},
        {"FX1 does not pair with FX2", {44}, 43, -1, 43, 0},
        {"MAIN pairs with RTN1", {37}, 36, 37, 37, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The cases share one model, so a flag left over from the previous case would change the
        // next answer.
        for (int ch = 0; ch < kChannelCount; ++ch)
            model->SetLinkFlag(ch, 0);
        for (int ch : tc.flagged)
            model->SetLinkFlag(ch, 1);
        EXPECT_EQ(model->GetLinkMaster(tc.ch), tc.master);
        EXPECT_EQ(model->ResolveLinkedChannel(tc.ch), tc.resolved);
        EXPECT_EQ(model->IsLinkPairActive(tc.ch), tc.active);
    }
}

TEST_F(LinkRules, AnyNonzeroFlagLinks)
{
    // The flag is stored and read back as 2, while IsLinkPairActive reduces it to 1. A lookup that
    // compared the flag with 1 instead of testing for nonzero would lose the master here.
    model->SetLinkFlag(5, 2);
    EXPECT_EQ(model->GetLinkFlag(5), 2);
    EXPECT_EQ(model->GetLinkMaster(4), 5);
    EXPECT_EQ(model->IsLinkPairActive(4), 1);
}

TEST_F(LinkRules, OutOfRangeChannelHasNoMaster)
{
    g_mixer.aux[0].level[0] = 1;   // the byte where a channel 45 link flag would be read
    // With a 1 planted in that byte, a lookup without a range check would find a flag and name a
    // master. Having no master, ResolveLinkedChannel hands back its argument, so 45 comes out as
    // 45.
    EXPECT_EQ(model->GetLinkMaster(45), -1);
    EXPECT_EQ(model->GetLinkMaster(-1), -1);
    EXPECT_EQ(model->ResolveLinkedChannel(45), 45);
    EXPECT_EQ(model->IsLinkPairActive(45), 0);
}

using LinkSelection = ModelFixture;

TEST_F(LinkSelection, OneChannelIsSelectedAtATime)
{
    EXPECT_EQ(model->GetSelectedChannel(), -1);
    EXPECT_EQ(model->GetCurrentChannel(), -1);
    // With nothing selected there is no channel to resolve, not channel -1's partner.
    EXPECT_EQ(model->GetCurrentLinkedChannel(), -1);

    model->SelectChannel(30);
    // Selecting 12 must also clear the mark of 30, which the loop over m_selection checks channel
    // by channel.
    model->SelectChannel(12);
    EXPECT_EQ(model->GetSelectedChannel(), 12);
    EXPECT_EQ(model->GetCurrentChannel(), 12);
    for (int ch = 0; ch < kChannelCount; ++ch)
        EXPECT_EQ(model->m_selection[ch], ch == 12 ? 1 : 0) << ch;

    EXPECT_EQ(model->GetCurrentLinkedChannel(), 12);
    // 12 and 13 are a pair, so a flag on 13 makes it the master and the linked lookup moves from
    // 12 to 13.
    model->SetLinkFlag(13, 1);
    EXPECT_EQ(model->GetCurrentLinkedChannel(), 13);
    EXPECT_EQ(model->GetSelectedChannel(), 12);   // the selection itself stays
}

// --- channel copy

namespace {

// Copied expects the source's value, Kept the target's value from before the call, and Zeroed
// expects 0 whatever either of them held.
enum Outcome { Copied, Kept, Zeroed };

// The uint32_t elements hold the byte fields and delayTime alike; the copy test uses a delay of
// 123456, which would not fit in 16 bits.
std::vector<uint32_t> Dynamics(const ChannelRecord& r)
{
    return {r.polarity, r.delayTime, r.delayBypass, r.gateThreshold, r.gateAttack, r.gateRelease,
            r.gateBypass, r.lowPass, r.highPass, r.compThreshold, r.compAttack, r.compRelease,
            r.compRatio, r.compGain, r.compBypass};
}
std::vector<uint32_t> Equaliser(const ChannelRecord& r)
{
    std::vector<uint32_t> v;
    for (int b = 0; b < kEqBandCount; ++b)
        v.insert(v.end(), {r.bandType[b], r.bandFreq[b], r.bandQ[b], r.bandGain[b]});
    v.push_back(r.eqBypass);
    return v;
}
std::vector<uint32_t> Pan(const ChannelRecord& r) { return {r.pan}; }
std::vector<uint32_t> Solo(const ChannelRecord& r) { return {r.solo}; }
std::vector<uint32_t> Main(const ChannelRecord& r) { return {r.main}; }
std::vector<uint32_t> Subs(const ChannelRecord& r) { return {r.sub[0], r.sub[1], r.sub[2], r.sub[3]}; }
// These must still hold the target's old values after each copy. Because link is among them, a
// copy does not change which channel of a pair is the master.
std::vector<uint32_t> NeverCopied(const ChannelRecord& r)
{
    return {r.fader, r.mute, r.link, r.digitalInput, r.phantom, r.consoleByte,
            r.enhContour, r.enhProcess, r.enhPower, r.linkChanged};
}
// Both row bounds are inclusive: 0 to 7 gives eight sends, 8 to 9 gives two. A row holds one level
// per channel, so this reads one channel's column.
std::vector<uint32_t> Sends(int ch, int firstRow, int lastRow)
{
    std::vector<uint32_t> v;
    for (int row = firstRow; row <= lastRow; ++row)
        v.push_back(g_mixer.aux[row].level[ch]);
    return v;
}

// Every field of the source differs from the target's, and neither is zero, so each
// group shows whether it was copied, kept or cleared.
void Fill(int ch, uint8_t pattern, uint32_t delay)
{
    // The pattern has to go in first, since it also overwrites delayTime.
    std::memset(&g_mixer.ch[ch], pattern, sizeof(ChannelRecord));
    g_mixer.ch[ch].delayTime = delay;
    for (AuxRow& row : g_mixer.aux)
        row.level[ch] = pattern;
}

std::vector<uint32_t> Expected(Outcome o, const std::vector<uint32_t>& source, const std::vector<uint32_t>& target)
{
    if (o == Copied)
        return source;
    if (o == Kept)
        return target;
    // The zeros take the target's length, because vectors of different sizes never compare equal.
    return std::vector<uint32_t>(target.size(), 0);
}

} // namespace

using LinkCopy = ModelFixture;

TEST_F(LinkCopy, FieldGroupsFollowTheChannelKinds)
{
    const struct {
        const char* name;
        int target, source;
        // In these rows the dynamics are kept when either index is 37 or above. Main and Sub flags
        // go by the target: CH07 or TapeIN takes both, a SUB bus has only its Sub flags cleared,
        // and Aux3 or MAIN has both cleared. The equaliser has no column because it is copied in
        // each row.
        Outcome dynamics, pan, solo, main, subs, auxSends, fxSends;
    } cases[] = {
        {"CH03 onto SUB2", 25, 2, Copied, Copied, Copied, Copied, Zeroed, Kept, Kept},
        {"CH03 onto CH07", 6, 2, Copied, Copied, Copied, Copied, Copied, Copied, Copied},
        {"MAIN onto CH01", 0, 36, Copied, Kept, Kept, Copied, Copied, Kept, Kept},
        {"CH01 onto TapeIN", 41, 0, Kept, Kept, Copied, Copied, Copied, Copied, Kept},
        {"RTN1 onto Aux3", 30, 37, Kept, Kept, Kept, Zeroed, Zeroed, Kept, Kept},
        {"NC2 onto CH02", 1, 40, Kept, Kept, Kept, Copied, Copied, Copied, Kept},
        {"SUB3 onto SUB4", 27, 26, Copied, Copied, Copied, Copied, Zeroed, Kept, Kept},
        {"Aux8 onto MAIN", 36, 35, Copied, Kept, Kept, Zeroed, Zeroed, Kept, Kept},
        {"SUB1 onto CH24", 23, 24, Copied, Copied, Copied, Copied, Copied, Kept, Kept},
        {"FX2 onto FX1", 43, 44, Kept, Kept, Kept, Copied, Copied, Copied, Kept},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Fill(tc.source, 0xA5, 123456);
        Fill(tc.target, 0x5A, 654321);
        // The modulo keeps the index inside the table. For FX2 onto FX1 the next record, 44, is
        // the source, so the one before the target is used: (43 + 44) % 45 = 42.
        int neighbour = (tc.target + 1) % kChannelCount;   // the next record: where a stray write lands
        if (neighbour == tc.source)
            neighbour = (tc.target + kChannelCount - 1) % kChannelCount;
        Fill(neighbour, 0x33, 1);
        // These are copies by value, taken before the call; references would show the live records
        // and the comparisons would prove nothing.
        const ChannelRecord s = g_mixer.ch[tc.source];
        const ChannelRecord t = g_mixer.ch[tc.target];
        const ChannelRecord n = g_mixer.ch[neighbour];
        const auto sAux = Sends(tc.source, 0, 7), tAux = Sends(tc.target, 0, 7);
        const auto sFx = Sends(tc.source, 8, 9), tFx = Sends(tc.target, 8, 9);

        model->CopyChannelSettings(tc.target, tc.source);

        const ChannelRecord& r = g_mixer.ch[tc.target];
        EXPECT_EQ(Dynamics(r), Expected(tc.dynamics, Dynamics(s), Dynamics(t)));
        EXPECT_EQ(Equaliser(r), Equaliser(s));
        EXPECT_EQ(Pan(r), Expected(tc.pan, Pan(s), Pan(t)));
        EXPECT_EQ(Solo(r), Expected(tc.solo, Solo(s), Solo(t)));
        EXPECT_EQ(Main(r), Expected(tc.main, Main(s), Main(t)));
        EXPECT_EQ(Subs(r), Expected(tc.subs, Subs(s), Subs(t)));
        // The two ranges of sends are checked apart because they can differ: CH01 onto TapeIN
        // copies rows 0 to 7 but keeps 8 and 9.
        EXPECT_EQ(Sends(tc.target, 0, 7), Expected(tc.auxSends, sAux, tAux));
        EXPECT_EQ(Sends(tc.target, 8, 9), Expected(tc.fxSends, sFx, tFx));
        EXPECT_EQ(NeverCopied(r), NeverCopied(t));
        // The source and the other channels are left alone.
        EXPECT_EQ(std::memcmp(&g_mixer.ch[tc.source], &s, sizeof s), 0);
        EXPECT_EQ(std::memcmp(&g_mixer.ch[neighbour], &n, sizeof n), 0);
        EXPECT_EQ(Sends(tc.source, 0, 9), std::vector<uint32_t>(10, 0xA5));
        EXPECT_EQ(Sends(neighbour, 0, 9), std::vector<uint32_t>(10, 0x33));
    }
}

TEST_F(LinkCopy, SubFlagsCopyOneByOne)
{
    // Each flag differs from the one it replaces, so a copy that only set flags, or used one flag
    // for all four, would show.
    const uint8_t source[4] = {0, 1, 0, 0};
    const uint8_t target[4] = {1, 0, 1, 1};
    std::memcpy(g_mixer.ch[2].sub, source, 4);
    std::memcpy(g_mixer.ch[6].sub, target, 4);
    model->CopyChannelSettings(6, 2);
    // The length is given because the expected bytes start with a zero, where a C string would
    // end.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g_mixer.ch[6].sub), 4), QByteArray("\0\1\0\0", 4));
}

TEST_F(LinkCopy, OntoItselfChangesNothing)
{
    Fill(3, 0xA5, 99);
    g_mixer.ch[3].sub[0] = 1;
    // The snapshot is taken after channel 3 is filled, so only the two copies below can cause a
    // difference.
    MixerModel before;
    std::memcpy(&before, &g_mixer, sizeof g_mixer);
    model->CopyChannelSettings(30, 30);   // a bus whose Main and Sub flags a copy would clear
    model->CopyChannelSettings(3, 3);
    EXPECT_EQ(std::memcmp(&before, &g_mixer, sizeof g_mixer), 0);
}
