/*
 * Checks the functions that turn a control's step into the text or number the window shows, mainly
 * through tables of literal expected values. Two rules for a bad step are kept apart: a text
 * function returns an empty string, while a number table clamps to its nearest end. Gain, send
 * level and compressor threshold also take a version byte that picks a coarse or a fine scale, so
 * the same step can read differently. The last two tests cover the Windows version codes and the
 * starting fields of Lmprocess.
 */
#include "ui/Lprocess.h"
#include "ui/ValueTables.h"
#include <QLocale>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The two constants are neighbours, 47 and 48, so the tests stand on both sides of the switch.
// Rows with version 0 and 255 cover the far ends.
constexpr int kCoarse = 0x2F;   // last version byte on the coarse scales
constexpr int kFine = 0x30;     // first version byte on the fine scales

// One row: the function under test, the step handed to it and the exact text wanted, spaces
// included. The label is there for the failure message.
struct TextCase {
    const char* what;
    std::function<QString(int)> text;
    int step;
    QString expected;
};

// EXPECT_EQ rather than ASSERT_EQ, so one wrong row does not hide the rows after it.
void ExpectTexts(const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(c.text(c.step), c.expected) << c.what << " step " << c.step;
}

// The compressor and gate tables nearly agree, so the rows include points where they part: step 2
// is 2ms against 2.5ms, and the top release step is 1S against 1.0S. Swapping the two tables would
// fail here.
TEST(ValueTables, DynamicsTexts)
{
    ExpectTexts({
        {"attack", CompAttackText, 0, "0.5ms"},
        {"attack", CompAttackText, 2, "2ms"},
        {"attack", CompAttackText, 4, "7.5ms"},
        {"attack", CompAttackText, 24, "200ms"},
        {"gate attack", GateAttackText, 2, "2.5ms"},   // the one step that differs
        {"gate attack", GateAttackText, 24, "200ms"},
        {"release", CompReleaseText, 0, "10ms"},
        {"release", CompReleaseText, 23, "900ms"},
        {"release", CompReleaseText, 24, "1S"},
        {"gate release", GateReleaseText, 0, "10ms"},
        {"gate release", GateReleaseText, 24, "1.0S"},
        {"make-up", MakeupGainText, 0, "0dB"},
        {"make-up", MakeupGainText, 3, "+3dB"},
        {"make-up", MakeupGainText, 24, "+24dB"},
        {"ratio", RatioText, 0, "1:1"},
        {"ratio", RatioText, 1, "1.2:1"},
        {"ratio", RatioText, 5, "2:1"},
        {"ratio", RatioText, 18, "7.5:1"},
        {"ratio", RatioText, 23, "10:1"},
        {"ratio", RatioText, 24, "Limit"},
        {"ratio step", RatioStepText, 18, "7.5"},
        {"ratio step", RatioStepText, 24, "Limit"},
        {"gate threshold", GateThresholdText, 0, "-84.0dB"},
        {"gate threshold", GateThresholdText, 24, " 0.0dB"},
    });
}

// A fraction appears only where there is one: step 61 reads 10KHz and step 62 reads 10.8KHz.
TEST(ValueTables, EqTexts)
{
    ExpectTexts({
        {"frequency", EqFrequencyText, 0, "21Hz"},
        {"frequency", EqFrequencyText, 14, "100Hz"},
        {"frequency", EqFrequencyText, 37, "900Hz"},
        {"frequency", EqFrequencyText, 38, "1KHz"},   // KHz from here on
        {"frequency", EqFrequencyText, 39, "1.2KHz"},
        {"frequency", EqFrequencyText, 61, "10KHz"},
        {"frequency", EqFrequencyText, 62, "10.8KHz"},
        {"frequency", EqFrequencyText, 72, "19.2KHz"},
        {"Q", QText, 0, "0.4"},
        {"Q", QText, 6, "1"},
        {"Q", QText, 8, "1.6"},
        {"Q", QText, 24, "24"},
    });
}

// A step the table lacks shows nothing: a fine-scale gain on a coarse console, a bad byte
// from a file. None of these may read past its table.
TEST(ValueTables, StepsOutsideATableShowNothing)
{
    // 25 is the first step past a table that ends at 24, and -1 the first below it. 48 is a valid
    // gain step on the fine scale, so it also shows that the coarse lookup keeps to its own table.
    for (int step : {-1, 25, 48, 255}) {
        EXPECT_EQ(CompAttackText(step), "") << step;
        EXPECT_EQ(GateAttackText(step), "") << step;
        EXPECT_EQ(CompReleaseText(step), "") << step;
        EXPECT_EQ(GateReleaseText(step), "") << step;
        EXPECT_EQ(MakeupGainText(step), "") << step;
        EXPECT_EQ(RatioText(step), "") << step;
        EXPECT_EQ(RatioStepText(step), "") << step;
        EXPECT_EQ(QText(step), "") << step;
        EXPECT_EQ(GateThresholdText(step), "") << step;
        EXPECT_EQ(GainText(step, kCoarse), "") << step;
        EXPECT_EQ(CompThresholdText(step, kCoarse), "") << step;
        EXPECT_EQ(SendLevelText(step, kCoarse), "") << step;
    }
    // The EQ frequency table ends at step 72, so 73 is its first missing step; the fine scales end
    // earlier.
    for (int step : {-1, 73, 255}) {
        EXPECT_EQ(EqFrequencyText(step), "") << step;
        EXPECT_EQ(GainText(step, kFine), "") << step;
        EXPECT_EQ(CompThresholdText(step, kFine), "") << step;
        EXPECT_EQ(SendLevelText(step, kFine), "") << step;
    }
    // Each step here is one past the top of its fine scale: 48 for gain, 42 for send level and 50
    // for threshold.
    EXPECT_EQ(GainText(49, kFine), "");
    EXPECT_EQ(SendLevelText(43, kFine), "");
    EXPECT_EQ(CompThresholdText(51, kFine), "");
}

// The same step has to move with the version: step 24 is +24dB of gain on the coarse scale but
// 0.0dB on the fine one. The padding spaces in the texts are part of what is compared.
TEST(ValueTables, VersionByteChoosesTheScale)
{
    const struct {
        int version, step;
        QString gain, send, threshold;
    } cases[] = {
        {kCoarse, 0, "-24dB", " OFF ", "-30dB"},
        {kCoarse, 12, "0.0dB", "-12dB", "-2dB "},
        {kCoarse, 13, "+2 dB", "-11dB", "0.0dB"},
        {kCoarse, 24, "+24dB", "0.0dB", "20dB "},
        {kCoarse, 30, "", "", ""},   // a fine step on a coarse console
        {0, 24, "+24dB", "0.0dB", "20dB "},
        {kFine, 0, "-24dB", " OFF ", "-30dB"},
        {kFine, 12, "-12dB", "-30dB", "-18dB"},
        {kFine, 24, "0.0dB", "-18dB", "-6dB "},
        {kFine, 30, "+6 dB", "-12dB", "0.0dB"},
        {kFine, 42, "+18dB", "0.0dB", "12dB "},
        {kFine, 48, "+24dB", "", "18dB "},
        {kFine, 50, "", "", "20dB "},
        {255, 48, "+24dB", "", "18dB "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GainText(c.step, c.version), c.gain) << c.version << "/" << c.step;
        EXPECT_EQ(SendLevelText(c.step, c.version), c.send) << c.version << "/" << c.step;
        EXPECT_EQ(CompThresholdText(c.step, c.version), c.threshold) << c.version << "/" << c.step;
    }
    // The window sets its ranges from the chosen table's top step.
    EXPECT_EQ(GainLabels(kCoarse).count - 1, 24);
    EXPECT_EQ(SendLabels(kCoarse).count - 1, 24);
    EXPECT_EQ(CompThresholdLabels(kCoarse).count - 1, 24);
    // The count includes step 0, so 49 gain labels give steps 0 to 48. The three fine scales
    // differ in length and cannot share one range.
    EXPECT_EQ(GainLabels(kFine).count - 1, 48);
    EXPECT_EQ(SendLabels(kFine).count - 1, 42);
    EXPECT_EQ(CompThresholdLabels(kFine).count - 1, 50);
}

// The numbers feed curves and the compressor picture, so a bad step gives the nearest end.
TEST(ValueTables, NumbersClampToTheNearestEnd)
{
    // The "Limit" step has a finite number behind it, 1e12, so that curve arithmetic can use it
    // like the other ratios.
    EXPECT_EQ(RatioTable.At(24), 1e12);
    EXPECT_EQ(RatioTable.At(255), 1e12);
    EXPECT_EQ(RatioTable.At(-1), 1.0);
    EXPECT_EQ(EqFrequencyTable.At(0), 21);
    EXPECT_EQ(EqFrequencyTable.At(38), 1000);
    EXPECT_EQ(EqFrequencyTable.At(72), 19200);
    EXPECT_EQ(EqFrequencyTable.At(200), 19200);
    EXPECT_EQ(QTable.At(25), 24);
    EXPECT_EQ(CompReleaseTable.At(24), 1000);
    EXPECT_EQ(MakeupGainTable.At(12), 12);
    // Has tells a real step from a clamped one, which At alone cannot: At(200) and At(72) both
    // give 19200.
    EXPECT_FALSE(EqFrequencyTable.Has(73));
    EXPECT_TRUE(EqFrequencyTable.Has(kLowPassOffStep));
}

// The rows fit position / 9.6 with the rest cut off: 95 / 9.6 is 9.89..., shown as 9.8ms where
// rounding would give 9.9ms, and 96 gives exactly 10ms.
TEST(ValueTables, DelayTextCutsToOneDecimal)
{
    const struct {
        double position;
        QString text;
    } cases[] = {
        {0, "0ms"}, {1, "0.1ms"}, {5, "0.5ms"}, {95, "9.8ms"}, {96, "10ms"}, {2400, "250ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayText(c.position), c.text) << c.position;
    EXPECT_DOUBLE_EQ(TruncateTo(-0.19, 1), -0.1);   // toward zero, not down
    // Rounding to two decimals would give 3 here, so this row tells cutting from rounding.
    EXPECT_DOUBLE_EQ(TruncateTo(2.999, 2), 2.99);
}

// German writes a decimal comma, so a conversion that followed the default locale would give 0,5
// and fail.
TEST(ValueTables, NumbersUseThePointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_EQ(EqFrequencyText(72), "19.2KHz");
    // The default locale belongs to the whole process, so it is put back for later tests. The
    // checks above are EXPECT, not ASSERT, so a failure there still reaches this line.
    QLocale::setDefault(before);
    EXPECT_EQ(NumberText(900), "900");
    EXPECT_EQ(NumberText(1.2), "1.2");
}

TEST(ValueTables, FileHeaders)
{
    EXPECT_EQ(FileHeaderText(0), "****DSPFile*****");
    EXPECT_EQ(FileHeaderText(1), "****GEQFile*****");
    EXPECT_EQ(FileHeaderText(2), "****DFXFile*****");
    EXPECT_EQ(FileHeaderText(3), "****SCENFile****");
    // The length must stay 16 for each kind: the longer name SCENFile is followed by four stars,
    // the others by five.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(FileHeaderText(kind).size(), 16) << kind;
    EXPECT_EQ(FileHeaderText(4), "");
    EXPECT_EQ(FileHeaderText(-1), "");
}

// Only NT versions 5.0 to 5.2 and 6.0 to 6.1 have a code, 1 to 5 in that order. Anything else
// gives 0, including later versions such as 10.0 and a 6.1 without the NT flag.
TEST(Lprocess, WindowsVersionCodes)
{
    const struct {
        bool nt;
        int major, minor, code;
    } cases[] = {
        {true, 5, 0, 1}, {true, 5, 1, 2}, {true, 5, 2, 3}, {true, 6, 0, 4}, {true, 6, 1, 5},
        {true, 6, 2, 0}, {true, 6, 3, 0}, {true, 10, 0, 0}, {true, 5, 3, 0}, {false, 6, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsVersionCode(c.nt, c.major, c.minor), c.code) << c.major << "." << c.minor;
}

TEST(Lprocess, StartsWithItsFixedFields)
{
    Lmprocess p;
    EXPECT_FALSE(p.m_isWindows61);   // not Windows 6.1 here
    EXPECT_EQ(p.m_value, 0);
    EXPECT_EQ(p.m_portName, "Com1");
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(p.m_list, nullptr);
    EXPECT_TRUE(p.m_list->isEmpty());
}

}
