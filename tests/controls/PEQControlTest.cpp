/*
 * Checks the parametric-EQ panel on two levels. The table tests call static lookups and
 * conversions with no panel at all, while the fixture tests drive one panel through setters, arrow
 * clicks and toggles, then read back cell texts, indices and the number of change notifications.
 * Cells are numbered row * 3 + column, with frequency, Q and gain as columns 0, 1 and 2, and the
 * arrows and fields share that numbering.
 */
#include "controls/PEQControl.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Lists.h"
#include "platform/widgets/UpDown.h"
#include <gtest/gtest.h>

namespace {
// A new fixture is built for each test, so the counter and panel state do not carry over. OnChange
// is bound in SetUp, after the panel is constructed, so construction itself is not counted.
struct PeqFixture : ::testing::Test {
    LMyPeq peq;
    int changes = 0;
    void SetUp() override { peq.OnChange = [this](QObject*) { ++changes; }; }
    // Row 7, column 1 reads field 7 * 3 + 1 = 22, the Q cell of the last row.
    QString Text(int row, int col) const { return peq.Field(row * 3 + col)->Text(); }
};
}

TEST(PeqTables, GridQAndGainEntries)
{
    struct Case { double got; double want; };
    // Besides spot values, the cases pin both ends: an index outside the table reads the nearest
    // end, so -5 gives 19.7 and 999 gives 20160, the entry at 300.
    const Case cases[] = {
        {LMyPeq::FreqAt(0), 19.7},     {LMyPeq::FreqAt(1), 20.1},      {LMyPeq::FreqAt(2), 20.6},
        {LMyPeq::FreqAt(168), 954.8},  {LMyPeq::FreqAt(169), 977.2},   {LMyPeq::FreqAt(170), 1000},
        {LMyPeq::FreqAt(171), 1030},   {LMyPeq::FreqAt(172), 1050},    {LMyPeq::FreqAt(173), 1080},
        {LMyPeq::FreqAt(200), 2010},   {LMyPeq::FreqAt(230), 4010},    {LMyPeq::FreqAt(260), 8010},
        {LMyPeq::FreqAt(299), 19700},  {LMyPeq::FreqAt(300), 20160},   {LMyPeq::FreqAt(-5), 19.7},
        {LMyPeq::FreqAt(999), 20160},  {LMyPeq::QAt(0), 0.4},          {LMyPeq::QAt(35), 3},
        {LMyPeq::QAt(100), 128},       {LMyPeq::QAt(101), 128},        {LMyPeq::GainAt(0), -12},
        {LMyPeq::GainAt(24), 0},       {LMyPeq::GainAt(48), 12},       {LMyPeq::GainAt(49), 12},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(PeqTables, ConversionsAndNearestEntries)
{
    // Below 1000 the text is in Hz; from 1000 up it is divided by 1000 and shown with two
    // decimals.
    EXPECT_EQ(LMyPeq::Covert_freQ_to_EQFreqs(19.7), "19.7Hz");
    EXPECT_EQ(LMyPeq::Covert_freQ_to_EQFreqs(1000), "1.00KHz");
    EXPECT_EQ(LMyPeq::Covert_freQ_to_EQFreqs(20160), "20.16KHz");
    // 0.25 is exact in binary, so this is a true tie; halves round away from zero on both sides.
    EXPECT_DOUBLE_EQ(LMyPeq::FormatDoublePre(1, 0.25), 0.3);
    EXPECT_DOUBLE_EQ(LMyPeq::FormatDoublePre(1, -0.25), -0.3);
    EXPECT_DOUBLE_EQ(LMyPeq::FormatDoublePre(2, 1.234), 1.23);
    EXPECT_EQ(LMyPeq::duplStr(2), "0.00");
    EXPECT_EQ(LMyPeq::FormatDoublePreToStr(2, 1.236), "1.24");
    // The first argument picks the unit: 0 looks for a value in Hz, 1 for one in KHz, so 1.03
    // finds entry 171 (1030). The match is refused with -1 for 1000 given as Hz, and for an
    // unknown unit such as 7.
    EXPECT_EQ(LMyPeq::convered_freqs_To_Index(0, 977.2), 169);
    EXPECT_EQ(LMyPeq::convered_freqs_To_Index(1, 1.03), 171);
    EXPECT_EQ(LMyPeq::convered_freqs_To_Index(0, 1000), -1);
    EXPECT_EQ(LMyPeq::convered_freqs_To_Index(7, 1.0), -1);
    // The lower-range search stops at 977.2 even though 1000 is closer; the upper-range one works
    // in KHz and ends at 20.16.
    EXPECT_DOUBLE_EQ(LMyPeq::Get_LOW_NearFreq(999.9), 977.2);
    EXPECT_DOUBLE_EQ(LMyPeq::Get_HIGH_NearFreq(25), 20.16);
    EXPECT_EQ(LMyPeq::QToIndex(0.41), 0);
    EXPECT_EQ(LMyPeq::GainToIndex(0.25), 24);   // equal distance: the lower entry
    EXPECT_DOUBLE_EQ(LMyPeq::GetNearGain(0.3), 0.5);
    EXPECT_DOUBLE_EQ(LMyPeq::GetNearGain(20), 12);
    EXPECT_DOUBLE_EQ(LMyPeq::IndexToFreq(170), 1000);
    // IndexToFreq and IndexToQ do not simply read the tables: index 200 gives 2000 here but 2010
    // from FreqAt, and Q index 35 gives 3.01 here but 3 from QAt. Swapping one for the other
    // changes results.
    EXPECT_NEAR(LMyPeq::IndexToFreq(200), 2000, 1e-9);
    EXPECT_DOUBLE_EQ(LMyPeq::IndexToQ(0), 0.4);
    EXPECT_DOUBLE_EQ(LMyPeq::IndexToQ(35), 3.01);
    // The last index reads "128", shorter than the rounding looks at; outside the table, the nearest end.
    EXPECT_DOUBLE_EQ(LMyPeq::IndexToQ(100), 128);
    EXPECT_DOUBLE_EQ(LMyPeq::IndexToQ(250), 128);
    EXPECT_DOUBLE_EQ(LMyPeq::IndexToQ(-3), 0.4);
}

TEST_F(PeqFixture, NewPanelShowsEveryRowAtItsFirstEntries)
{
    EXPECT_EQ(peq.width(), 540);
    EXPECT_EQ(peq.height(), 133);
    EXPECT_EQ(peq.GetCH_NUMBER(), 8);
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(Text(r, 0), "19.7Hz");
        EXPECT_EQ(Text(r, 1), "3");
        EXPECT_EQ(Text(r, 2), "0dB");
        // Type indices read back from 1, so 1 is "Peak", the first item of the list.
        EXPECT_EQ(peq.GetTypeIndex(r), 1);
        EXPECT_EQ(peq.TypeList(r)->Items(), QStringList({"Peak", "Low Shelf", "High Shelf"}));
        EXPECT_FALSE(peq.GetBypassValue(r));
        EXPECT_EQ(peq.RowLabel(r)->FontColor(), LMyPeq::RowColors[r]);
    }
    EXPECT_EQ(peq.Bypass(0)->Caption(), "ByPass");
}

TEST_F(PeqFixture, FreeValuesSnapToTheNearestEntry)
{
    peq.SetFreqValue(0, 1000);
    EXPECT_EQ(Text(0, 0), "1.00KHz");
    EXPECT_EQ(peq.UpDownPosition(0), 170);
    // Lands on 977.2 although 1000 is closer, the same answer Get_LOW_NearFreq gives.
    peq.SetFreqValue(0, 999.9);
    EXPECT_EQ(Text(0, 0), "977.2Hz");
    // Past the last entry the value stops at 20160, in the text and in the value read back.
    peq.SetFreqValue(0, 25000);
    EXPECT_EQ(Text(0, 0), "20.16KHz");
    EXPECT_DOUBLE_EQ(peq.GetFreqValue(0), 20160);
    peq.SetQValue(9, 0.41);   // a row of 9 is the last row
    EXPECT_EQ(Text(7, 1), "0.4");
    EXPECT_DOUBLE_EQ(peq.GetQValue(7), 0.4);
    peq.SetGainValue(0, 0.3);
    EXPECT_EQ(Text(0, 2), "0.5dB");
    peq.SetGainValue(0, 0.25);
    EXPECT_EQ(Text(0, 2), "0dB");
    peq.SetGainValue(0, 20);
    EXPECT_EQ(Text(0, 2), "12dB");
    peq.SetGainValue(1, -11.5);
    EXPECT_EQ(Text(1, 2), "-11.5dB");
    // The current row follows the last setter, here the gain of row 1, not the highest row
    // touched.
    EXPECT_EQ(peq.GetNowIndex(), 1);
}

TEST_F(PeqFixture, ArrowClicksStepAndStayInTheTableAndFireChange)
{
    peq.SetGainValue(0, 12);
    // Cleared after the setter, so that only the click below is counted.
    changes = 0;
    // Arrow pair 2 is row 0's gain, already at its last entry, 48. The click leaves text and
    // position alone but still notifies.
    peq.Arrows(2)->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(Text(0, 2), "12dB");
    EXPECT_EQ(peq.UpDownPosition(2), 48);
    EXPECT_EQ(changes, 2);   // a gain cell fires twice
    changes = 0;
    peq.Arrows(3)->UserClick(TUDBtnType::btNext);   // row 1 frequency
    EXPECT_EQ(Text(1, 0), "20.1Hz");
    EXPECT_EQ(changes, 1);
    // From index 1 the first click reaches 0 and the second must stay there.
    peq.Arrows(3)->UserClick(TUDBtnType::btPrev);
    peq.Arrows(3)->UserClick(TUDBtnType::btPrev);
    EXPECT_EQ(Text(1, 0), "19.7Hz");
    EXPECT_EQ(peq.UpDownPosition(3), 0);
    // Cell 3 is row 1, column 0, so the current row is 3 / 3 = 1.
    EXPECT_EQ(peq.Cell(), 3);
    EXPECT_EQ(peq.GetNowIndex(), 1);
}

TEST_F(PeqFixture, RowCountLayoutAndCheckedCellNumbers)
{
    // A count above the eight rows is held at 8.
    peq.SetCH_NUMBER(12);
    EXPECT_EQ(peq.GetCH_NUMBER(), 8);
    // isVisible() is false for children of a window not yet shown, so without this the visible-row
    // check below would fail.
    peq.show();
    peq.SetCH_NUMBER(3);
    EXPECT_TRUE(peq.Field(2 * 3)->isVisible());
    for (int r = 3; r < 8; ++r) {
        EXPECT_FALSE(peq.Field(r * 3)->isVisible()) << r;
        // Rows past the count are both hidden and moved far below the panel.
        EXPECT_EQ(peq.Field(r * 3)->y(), 10000);
        EXPECT_FALSE(peq.Bypass(r)->isVisible());
    }
    // Layout of the first row with n = 3: h = (133 - 15 - 20) / 4 = 24, a = 94, w = 102.
    EXPECT_EQ(peq.RowLabel(0)->geometry(), QRect(8, 40, 20, 22));
    EXPECT_EQ(peq.Field(0)->geometry(), QRect(33, 39, 102, 24));
    // Columns are 107 apart: the width of 102 plus a gap of 5.
    EXPECT_EQ(peq.Field(1)->x(), 33 + 107);
    EXPECT_EQ(peq.TypeList(0)->geometry(), QRect(peq.Field(2)->x() + 102 + 7, 39, 97, 20));
    peq.SetCH_NUMBER(-4);   // no division by zero
    EXPECT_EQ(peq.GetCH_NUMBER(), 0);

    // Taken after the layout calls, so the comparison covers only the rejected cell numbers. Eight
    // rows of three give cells 0 to 23, which makes 24 the first invalid one.
    const int before = changes;
    peq.SetColor(24, 0x00FF00);   // no such cell
    peq.SetPosition(-1, 5);
    EXPECT_EQ(peq.GetUpDownValue(99), 0);
    EXPECT_EQ(changes, before);
    peq.SetColor(4, 0x00FF00);
    EXPECT_EQ(peq.Field(4)->FontColor(), 0x00FF00u);
}

TEST_F(PeqFixture, TypeAndBypassActAsTheUser)
{
    // The setter counts types from 0 and the getter from 1, so 2 selects "High Shelf" and reads
    // back as 3.
    peq.setTypeValue(2, 2);
    EXPECT_EQ(peq.GetTypeIndex(2), 3);
    EXPECT_EQ(peq.GetNowIndex(), 2);
    EXPECT_EQ(changes, 1);
    peq.setTypeValue(2, 3);   // no such type
    EXPECT_EQ(peq.GetTypeIndex(2), 3);
    EXPECT_EQ(changes, 1);
    // Puts the type back to the first one; row 2 had 3 before.
    peq.setAoict();
    EXPECT_EQ(peq.GetTypeIndex(2), 1);
    // Any nonzero number tried here, such as 7, means bypass on.
    peq.setByPasValue(4, 7);
    EXPECT_TRUE(peq.GetBypassValue(4));
    // A toggle by the user also makes its row the current one.
    peq.Bypass(5)->UserToggle();
    EXPECT_TRUE(peq.GetBypassValue(5));
    EXPECT_EQ(peq.GetNowIndex(), 5);
}
