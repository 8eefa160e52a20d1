// Meter bars and the gate and compressor activity lamps on the real window, fed as the
// console feeds them: one meter frame per block of eight levels and two status bytes.
#include "SyncWindowFixture.h"
#include "controls/LMyLed.h"
#include "support/ConsoleFrames.h"
#include <optional>

namespace {

class MetersTest : public WindowTest {
protected:
    // The meter frame of a block: its eight levels and the gate and compressor status bytes.
    void Feed(int block, const std::vector<int>& levels, int gate = 0, int comp = 0)
    {
        QByteArray payload;
        payload.append(char(block));
        for (int k = 0; k < 8; ++k)
            payload.append(char(k < int(levels.size()) ? levels[size_t(k)] : 0));
        payload.append(char(gate));
        payload.append(char(comp));
        w->DispatchFrame(MakeConsoleFrame(Cmd::Meters, payload));
    }
    static bool On(const LMyLed* led) { return led && led->Lamp() && led->Lamp()->BrushColor() == led->OnColor(); }
    bool GateLed() const { return On(w->m_gateLed); }
    bool CompLed() const { return On(w->m_compLed); }
    void SetLeds(bool gate, bool comp)
    {
        w->m_gateLed->SetState(gate);
        w->m_compLed->SetState(comp);
    }
    void Buttons(bool gate, bool comp)
    {
        Btn("GateBtn")->SetColor(gate ? ColorOn : clBtnFace);
        Btn("compBtn")->SetColor(comp ? ColorOn : clBtnFace);
    }
};

// Each block's levels, numbered 1-8 in frame order, land on the bars of the table.
TEST_F(MetersTest, EachBlockFeedsItsBars)
{
    struct Case {
        int block;
        std::vector<std::pair<const char*, int>> bars;   // bar, the level (1-8) it shows
    };
    const Case cases[] = {
        {1, {{"led1", 1}, {"led2", 2}, {"led5", 5}, {"led8", 8}}},
        {2, {{"led9", 1}, {"led12", 4}, {"led16", 8}}},
        {3, {{"led17", 1}, {"led24", 8}}},
        {4,
         {{"led26", 1}, {"led25", 2}, {"ledMain", 2}, {"led30", 3}, {"zled30", 3}, {"led29", 4}, {"zled29", 4},
          {"led27", 5}, {"zled27", 5}, {"led28", 6}, {"zled28", 6}, {"led32", 7}, {"led31", 8}}},
        {5, {{"led33", 1}, {"led36", 4}, {"led40", 8}}},
        {6, {{"led41", 1}, {"led42", 2}, {"led45", 5}, {"led46", 6}, {"led47", 7}, {"led48", 8}}},
    };
    for (const Case& c : cases) {
        Feed(c.block, {1, 2, 3, 4, 5, 6, 7, 8});
        for (const auto& [bar, level] : c.bars)
            EXPECT_EQ(Bar(bar), level) << "block " << c.block << " " << bar;
    }
    // The bars of the other blocks were left as their own block set them.
    EXPECT_EQ(Bar("led1"), 1);
    EXPECT_EQ(Bar("led33"), 1);
}

TEST_F(MetersTest, TheMainStripShowsTheLouderOfTheMainPair)
{
    Feed(4, {3, 9});
    EXPECT_EQ(Bar("led26"), 3);
    EXPECT_EQ(Bar("led25"), 9);
    EXPECT_EQ(Bar("ledMain"), 9);
    Feed(4, {12, 0});
    EXPECT_EQ(Bar("ledMain"), 12);
}

TEST_F(MetersTest, ALevelAboveTheTopShowsTheTop)
{
    Feed(1, {200, 16, 15, 0});
    EXPECT_EQ(Bar("led1"), 15);
    EXPECT_EQ(Bar("led2"), 15);
    EXPECT_EQ(Bar("led3"), 15);
    EXPECT_EQ(Bar("led4"), 0);
    Feed(4, {255, 255});
    EXPECT_EQ(Bar("ledMain"), 15);
}

// A bar that is missing is passed over: the later bars and the lamps still follow.
TEST_F(MetersTest, AMissingBarSkipsOnlyItself)
{
    X().SelectChannel(24);   // SUB1
    Buttons(true, false);
    g_mixer.ch[24].gateBypass = 0;
    delete C<TiLedBar>("led30");
    delete C<TiLedBar>("zled29");
    Feed(4, {1, 2, 3, 4, 5, 6, 7, 8}, 0x01);
    EXPECT_EQ(Bar("zled30"), 3);
    EXPECT_EQ(Bar("led29"), 4);
    EXPECT_EQ(Bar("led31"), 8);
    EXPECT_EQ(Bar("ledMain"), 2);
    EXPECT_TRUE(GateLed());
}

// Where each channel's bits are, and the rules of the two lamps. The frame's block sets
// its own status pair; the lamps read the bits of the selected channel from every pair
// stored so far.
TEST_F(MetersTest, TheLampsFollowTheSelectedChannelsBits)
{
    struct Case {
        const char* what;
        int ch, block, gate, comp;
        bool gateBtn, compBtn;
        int gateBypass, compBypass;
        std::optional<bool> gateLed, compLed;   // nullopt: left as it was
    };
    const Case cases[] = {
        {"CH10 gate active keeps comp dark", 9, 2, 0x02, 0x02, true, true, 0, 0, true, false},
        {"CH10 comp alone", 9, 2, 0x00, 0x02, true, true, 0, 0, false, true},
        {"CH10 bits of a neighbour", 9, 2, 0xFD, 0xFD, true, true, 0, 0, false, false},
        {"CH01", 0, 1, 0x01, 0x00, true, true, 0, 0, true, false},
        {"CH24", 23, 3, 0x00, 0x80, true, true, 0, 0, false, true},
        {"SUB2", 25, 4, 0x02, 0x00, true, true, 0, 0, true, false},
        {"MAIN", 36, 4, 0x00, 0x10, true, true, 0, 0, false, true},
        {"MAIN not bit 3", 36, 4, 0x08, 0x08, true, true, 0, 0, false, false},
        {"Aux3", 30, 5, 0x04, 0x00, true, true, 0, 0, true, false},
        {"gate off in the record", 9, 2, 0x02, 0x00, true, true, 1, 0, false, false},
        {"comp off in the record", 9, 2, 0x00, 0x02, true, true, 0, 1, false, false},
        {"buttons off keep the lamps", 9, 2, 0x02, 0x02, false, false, 0, 0, std::nullopt, std::nullopt},
        {"RTN1 has no lamps", 37, 6, 0xFF, 0xFF, true, true, 0, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        for (int b = 1; b <= 6; ++b)
            Feed(b, {}, 0, 0);
        X().SelectChannel(c.ch);
        Buttons(c.gateBtn, c.compBtn);
        g_mixer.ch[c.ch].gateBypass = uint8_t(c.gateBypass);
        g_mixer.ch[c.ch].compBypass = uint8_t(c.compBypass);
        for (bool start : {false, true}) {
            SetLeds(start, !start);
            Feed(c.block, {}, c.gate, c.comp);
            EXPECT_EQ(GateLed(), c.gateLed.value_or(start)) << c.what;
            EXPECT_EQ(CompLed(), c.compLed.value_or(!start)) << c.what;
        }
    }
}

TEST_F(MetersTest, EveryBlockRefreshesTheLampsFromTheBitsStoredSoFar)
{
    X().SelectChannel(9);
    Buttons(true, true);
    g_mixer.ch[9].gateBypass = 0;
    g_mixer.ch[9].compBypass = 0;
    Feed(2, {}, 0x00, 0x02);
    EXPECT_TRUE(CompLed());
    SetLeds(false, false);
    Feed(6, {5});   // another block: CH10's bits are still those of block 2
    EXPECT_TRUE(CompLed());
    EXPECT_EQ(Bar("led41"), 5);
    SetLeds(false, false);
    // A block outside 1-6 shows no bar but still refreshes the lamps.
    const double before = Bar("led1");
    Feed(0, {9});
    Feed(7, {9});
    EXPECT_TRUE(CompLed());
    EXPECT_EQ(Bar("led1"), before);
}

TEST_F(MetersTest, TheLampsOfAChannelNotSelectedStayAsTheyAre)
{
    X().SelectChannel(3);
    Buttons(true, true);
    g_mixer.ch[5].gateBypass = 0;
    Feed(1, {}, 0x20, 0x00);   // CH06's gate bit
    EXPECT_FALSE(GateLed());
    SetLeds(true, true);
    S().ShowDynamicsLeds(5);
    EXPECT_TRUE(GateLed());
    EXPECT_TRUE(CompLed());
    for (int kind : {2, -1})
        S().ClearDynamicsLed(DynamicsLamp(kind));
    EXPECT_TRUE(GateLed());
    S().ClearDynamicsLed(DynamicsLamp::Compressor);
    EXPECT_FALSE(CompLed());
    EXPECT_TRUE(GateLed());
    S().ClearDynamicsLed(DynamicsLamp::Gate);
    EXPECT_FALSE(GateLed());
}

TEST(StatusBitText, NamesOneBit)
{
    EXPECT_EQ(StatusBitText(0x10, 4), "1");
    EXPECT_EQ(StatusBitText(0x10, 3), "0");
    EXPECT_EQ(StatusBitText(0x80, 7), "1");
    EXPECT_EQ(StatusBitText(0xFF, 8), "0");
    EXPECT_EQ(StatusBitText(0xFF, -1), "0");
}

}
