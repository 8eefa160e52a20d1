// The effects editor on the real window: how stored parameters read, what a step and a
// type change store and send (exact frames), the page turn, the marks of the last
// parameter touched, and the rule of the held EQ plot.
#include "SyncWindowFixture.h"
#include "controls/LFFt.h"
#include "ui/EffectTables.h"
#include "ui/PageTables.h"
#include <cstring>
#include <utility>

namespace {

class EffectsTest : public WindowTest {
protected:
    QString UpName(int fx, int type, int p) const { return QString("up%1_type%2_par%3").arg(fx + 1).arg(type).arg(p); }
    QString EdName(int fx, int type, int p) const { return "ed_" + UpName(fx, type, p); }
    TColor EditColour(const QString& name)
    {
        TEdit* e = C<TEdit>(name);
        return e ? e->Color() : 0xDEADu;
    }
    // The effects page as the user sees it: the processor's tab and the type chosen.
    void Showing(int fx, int type)
    {
        if (auto* tabs = C<TPageControl>("effectpg"))
            tabs->SetActivePageIndex(fx);
        if (auto* g = C<TRadioGroup>(QString("efgpx%1").arg(fx + 1)))
            g->SetItemIndex(type);
        client.clear();
        sleeps.clear();
    }
    void Step(const QString& name, TUDBtnType dir = TUDBtnType::btNext)
    {
        if (TUpDown* u = C<TUpDown>(name))
            u->UserClick(dir);
    }
};

// Stored bytes as the console reports them, on both processors.
TEST_F(EffectsTest, StoredParametersReadWithTheirStepAndUnit)
{
    struct Case {
        int fx, type, p, byte;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, 0, 25, "250ms"},    // Delay Time steps by 10
        {0, 4, 0, 120, "1200ms"},  // Stdelay L Time at its top
        {1, 4, 1, 7, "70ms"},      // Stdelay R Time
        {0, 0, 1, 50, "50%"},      // Hall Decay
        {0, 0, 2, 50, "50"},       // Hall Room Size: no unit
        {1, 2, 0, 17, "17ms"},     // Plate Pre Delay
        {0, 5, 2, 33, "33%"},      // Tremolo Mod Freq
        {0, 5, 1, 33, "33"},       // Tremolo Depth
        {0, 9, 7, 44, "44%"},      // StDelay+Rev L Decay
        {0, 4, 2, 44, "44"},       // Stdelay L Decay
        {0, 8, 0, 30, "30ms"},     // Delay+Rev Pre Delay: milliseconds of 1
        {0, 8, 5, 12, "120ms"},    // Delay+Rev Echo Time
        {1, 9, 11, 40, "40%"},     // StDelay+Rev Dry Out: parameter 11
        {1, 10, 6, 20, "20"},      // Flanger+Rev ModDepth
        {0, 11, 3, 9, "9"},        // Chorus+Rev Rev Hi
        {0, 7, 4, 60, "60%"},      // Chorus Dry Out
        {0, 0, 0, 250, "240ms"},   // past the up-down's top: the position it took
        {0, 3, 0, 200, "1200ms"},  // the delay times stop at 120 positions
        {1, 0, 1, 0, "1%"},        // below the bottom of 1
    };
    for (const Case& c : cases) {
        g_mixer.fx[c.fx].param[c.type][c.p] = uint8_t(c.byte);
        S().ShowEffectParams(c.fx, c.type);
        EXPECT_EQ(Text(EdName(c.fx, c.type, c.p)), c.text) << UpName(c.fx, c.type, c.p).toStdString();
    }
}

TEST_F(EffectsTest, ATypeOrProcessorOutsideTheTablesShowsNothing)
{
    for (int p = 0; p < 12; ++p)
        g_mixer.fx[0].param[11][p] = 77;
    const QString before = Text(EdName(0, 11, 0));
    for (auto [fx, type] : {std::pair{0, 12}, {0, -1}, {2, 11}, {-1, 11}, {0, 255}})
        S().ShowEffectParams(fx, type);
    EXPECT_EQ(Text(EdName(0, 11, 0)), before);
    EXPECT_EQ(UpDown(UpName(0, 11, 0)), 0);
    EXPECT_EQ(EffectParamDisplay(12, 0), nullptr);
    EXPECT_EQ(EffectParamDisplay(3, 5), nullptr);   // Delay has five parameters
    EXPECT_EQ(EffectParamDisplay(-1, 0), nullptr);
}

// Every one of the 174 up-downs: a step stores its position as that parameter of the
// type chosen, and reads exactly as the console's report of the same value reads.
TEST_F(EffectsTest, EveryStepIsStoredAndReadsAsTheConsolesReport)
{
    int seen = 0;
    for (int fx = 0; fx < 2; ++fx)
        for (int type = 0; type < 12; ++type) {
            Showing(fx, type);
            for (int p = 0; p < 12; ++p) {
                auto* u = w->Find<TUpDown>(UpName(fx, type, p));
                if (!u) {
                    EXPECT_EQ(p, EffectParamCount(type)) << "type " << type;
                    break;
                }
                ++seen;
                u->SetPosition(u->Min() + 2);
                u->UserClick(TUDBtnType::btNext);
                const QString clicked = Text(EdName(fx, type, p));
                EXPECT_EQ(g_mixer.fx[fx].param[type][p], u->Min() + 3) << UpName(fx, type, p).toStdString();
                C<TEdit>(EdName(fx, type, p))->SetText(QString());
                S().ShowEffectParams(fx, type);
                EXPECT_EQ(Text(EdName(fx, type, p)), clicked) << UpName(fx, type, p).toStdString();
            }
        }
    EXPECT_EQ(seen, 174);
}

TEST_F(EffectsTest, AStepSendsTheTypesWholeFrameAndPauses)
{
    Showing(0, 3);
    GoOnline();
    for (int p = 0; p < 12; ++p)
        g_mixer.fx[0].param[3][p] = uint8_t(p + 1);
    C<TUpDown>("up1_type3_par0")->SetPosition(24);
    Step("up1_type3_par0");
    EXPECT_EQ(Text("ed_up1_type3_par0"), "250ms");
    EXPECT_EQ(g_mixer.fx[0].param[3][0], 25);
    EXPECT_EQ(g_mixer.fx[0].type, 3);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "15" "6c" "01" "01" "04" "19" "02030405060708090a0b0c" "40"));
    EXPECT_EQ(sleeps, std::vector<int>{160});
    EXPECT_TRUE(C<TMemo>("mcb")->Lines().last().startsWith("send dfx :"));

    // FX2 StDelay+Rev Dry Out: the parameter is read from the name's last two characters.
    Showing(1, 9);
    g_mixer.fx[1].param[9][1] = 32;
    C<TUpDown>("up2_type9_par11")->SetPosition(39);
    Step("up2_type9_par11");
    EXPECT_EQ(Text("ed_up2_type9_par11"), "40%");
    EXPECT_EQ(g_mixer.fx[1].param[9][11], 40);
    EXPECT_EQ(g_mixer.fx[1].param[9][1], 32);   // parameter 1 untouched
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(uint8_t(client.last()[6]), 2);
    EXPECT_EQ(uint8_t(client.last()[7]), 10);
    EXPECT_EQ(uint8_t(client.last()[19]), 40);

    // A step at the up-down's limit changes nothing and sends nothing.
    client.clear();
    C<TUpDown>("up2_type9_par11")->SetPosition(100);
    Step("up2_type9_par11");
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(EffectsTest, WhileTheEqPlotIsHeldAStepOnlyChangesTheText)
{
    Showing(0, 0);
    GoOnline();
    auto* plot = C<LFFt>("LFFt1");
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->OnMouseDown);
    plot->OnMouseDown(plot, TMouseButton::mbLeft, ssLeft, 3, 3);
    g_mixer.fx[0].param[0][1] = 32;
    C<TUpDown>("up1_type0_par1")->SetPosition(40);
    Step("up1_type0_par1");
    EXPECT_EQ(Text("ed_up1_type0_par1"), "41%");
    EXPECT_EQ(g_mixer.fx[0].param[0][1], 32);
    EXPECT_TRUE(client.writes.isEmpty());
    EXPECT_TRUE(sleeps.empty());

    // Let go, the next step is stored and sent.
    plot->OnMouseUp(plot, TMouseButton::mbLeft, 0, 3, 3);
    client.clear();
    Step("up1_type0_par1");
    EXPECT_EQ(g_mixer.fx[0].param[0][1], 42);
    EXPECT_EQ(client.writes.size(), 1);
}

// A selector left without a type (index -1) gives no type to store the step under.
TEST_F(EffectsTest, AStepWithoutATypeChosenStoresNothing)
{
    Showing(0, 0);
    GoOnline();
    // Emptied and refilled, the selector has no item chosen.
    auto* g = C<TRadioGroup>("efgpx1");
    g->SetItems({});
    g->SetItems(PageTables::EffectTypeItems());
    ASSERT_EQ(g->ItemIndex(), -1);
    const MixerModel before = g_mixer;
    Step("up1_type0_par1");
    EXPECT_EQ(std::memcmp(&before.fx, &g_mixer.fx, sizeof g_mixer.fx), 0);
    EXPECT_TRUE(client.writes.isEmpty());
}

TEST_F(EffectsTest, ATypeChoiceStoresShowsItsPageAndTellsTheConsole)
{
    GoOnline();
    C<TEdit>("ed_up2_type7_par2")->SetColor(clLime);
    C<TRadioGroup>("efgpx2")->UserClickItem(7);   // "Chorus"
    EXPECT_EQ(g_mixer.fx[1].type, 7);
    EXPECT_EQ(C<TPageControl>("FX2PGEFT")->ActivePageIndex(), 7);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "03" "02" "08" "40"));
    EXPECT_EQ(EditColour("ed_up2_type7_par2"), clWhite);
    EXPECT_EQ(sleeps, std::vector<int>{160});

    // The same choice again runs nothing; a choice made by code runs it as a click does.
    client.clear();
    C<TRadioGroup>("efgpx2")->SetItemIndex(7);
    EXPECT_TRUE(client.writes.isEmpty());
    C<TRadioGroup>("efgpx1")->SetItemIndex(10);
    EXPECT_EQ(g_mixer.fx[0].type, 10);
    EXPECT_EQ(C<TPageControl>("FX1PGEFT")->ActivePageIndex(), 10);
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "03" "01" "0b" "40"));
}

TEST_F(EffectsTest, TheStepMarksItsEditAmongTheTypesWhiteEdits)
{
    Showing(0, 8);
    for (int p = 0; p < 10; ++p)
        C<TEdit>(EdName(0, 8, p))->SetColor(clLime);
    Step("up1_type8_par6");
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(EditColour(EdName(0, 8, p)), p == 6 ? clLime : clWhite) << p;
}

TEST_F(EffectsTest, TheTopBarButtonTurnsToTheProcessorAndShowsItsParameters)
{
    GoOnline();
    g_mixer.fx[1].type = 4;
    g_mixer.fx[1].param[4][0] = 9;
    g_mixer.fx[1].param[11][9] = 55;
    X().SelectChannel(2);
    Btn("btnch3")->SetColor(ColorOn);
    C<TButton>("fxbtn1")->Click();
    EXPECT_EQ(C<TNotebook>("nbook")->PageIndex(), 1);
    EXPECT_EQ(C<TPageControl>("effectpg")->ActivePageIndex(), 1);
    EXPECT_EQ(Text("ed_up2_type4_par0"), "90ms");
    EXPECT_EQ(Text("ed_up2_type11_par9"), "55%");
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "03" "02" "05" "40"));
    EXPECT_EQ(sleeps, std::vector<int>{100});
    EXPECT_EQ(Colour("btnch3"), clBtnFace);

    // The user's tab change does the same, and leaves the channel buttons alone.
    client.clear();
    Btn("btnch3")->SetColor(ColorOn);
    g_mixer.fx[0].type = 0;
    g_mixer.fx[0].param[0][0] = 12;
    C<TPageControl>("effectpg")->UserSelectPage(0);
    EXPECT_EQ(Text("ed_up1_type0_par0"), "12ms");
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(client.last(), QByteArray::fromHex("012003" "0a" "73" "01" "03" "01" "01" "40"));
    EXPECT_EQ(Colour("btnch3"), ColorOn);
}

TEST_F(EffectsTest, ResetPagesPutsBothProcessorsOnTheirFirstType)
{
    for (int fx : {1, 2}) {
        C<TRadioGroup>(QString("efgpx%1").arg(fx))->SetItemIndex(5);
        C<TEdit>(QString("ed_up%1_type0_par3").arg(fx))->SetColor(clLime);
    }
    w->ResetEffectPages();
    for (int fx : {1, 2}) {
        EXPECT_EQ(C<TRadioGroup>(QString("efgpx%1").arg(fx))->ItemIndex(), 0);
        EXPECT_EQ(C<TPageControl>(QString("FX%1PGEFT").arg(fx))->ActivePageIndex(), 0);
        EXPECT_EQ(EditColour(QString("ed_up%1_type0_par3").arg(fx)), clWhite);
    }
    EXPECT_EQ(g_mixer.fx[0].type, 0);
    EXPECT_EQ(g_mixer.fx[1].type, 0);
}

}
