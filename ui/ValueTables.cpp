/*
 * Turns the step numbers of the controls into values and display texts. Numeric lookups clamp to
 * the nearest end of a table, while the texts built from these tables come back empty for a step
 * outside them. Those texts pass through one number formatter and then gain a unit. Other texts
 * come from ready-made label tables, some of which are chosen by version.
 */
#include "ui/ValueTables.h"
#include "console/PresetFile.h"
#include <cmath>

namespace {
const double kCompAttack[] = {
    0.5, 1, 2, 5, 7.5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 75, 85, 90, 100,
    110, 125, 140, 150, 200,
};
// Differs from the compressor attack steps only at step 2, 2.5 against 2, so the two tables can't
// be merged.
const double kGateAttack[] = {
    0.5, 1, 2.5, 5, 7.5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 75, 85, 90, 100,
    110, 125, 140, 150, 200,
};
const double kCompRelease[] = {
    10, 20, 25, 30, 50, 100, 120, 150, 175, 200, 250, 300, 350, 400, 450, 500, 550, 600,
    650, 700, 750, 800, 850, 900, 1000,
};
// The last entry is a practically infinite ratio, which keeps numeric lookups finite at the top
// step.
const double kRatio[] = {
    1.0, 1.2, 1.3, 1.5, 1.7, 2.0, 2.2, 2.3, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5,
    7.0, 7.5, 8.0, 8.5, 9.0, 9.5, 10.0, 1e12,
};
const double kMakeupGain[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
};
const double kQ[] = {
    0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.6, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 8.0,
    10, 12, 14, 16, 18, 20, 22, 24,
};
const double kEqFrequency[] = {
    21, 24, 25, 26, 27, 30, 36, 40, 43, 50, 62, 75, 82, 90, 100, 120, 130, 140, 155,
    165, 185, 200, 225, 250, 265, 300, 320, 385, 400, 450, 465, 500, 555, 600, 665,
    800, 850, 900, 1000, 1200, 1400, 1500, 1600, 1800, 2000, 2200, 2400, 2700, 3000,
    3500, 4000, 4200, 4500, 5000, 5600, 6000, 6800, 7200, 8000, 8500, 9000, 10000,
    10800, 11500, 12500, 13500, 14500, 15000, 16000, 16700, 17500, 18000, 19200,
};

// The count is deduced from the array, so it can't drift from the data.
template <int N>
constexpr ValueTable Make(const double (&values)[N]) { return ValueTable{values, N}; }

// A step is an index, so a dropped or added entry would shift the meaning of those after it; a
// changed length stops the build here.
static_assert(sizeof kCompAttack / sizeof(double) == 25, "attack steps");
static_assert(sizeof kGateAttack / sizeof(double) == 25, "gate attack steps");
static_assert(sizeof kCompRelease / sizeof(double) == 25, "release steps");
static_assert(sizeof kRatio / sizeof(double) == 25, "ratio steps");
static_assert(sizeof kMakeupGain / sizeof(double) == 25, "gain steps");
static_assert(sizeof kQ / sizeof(double) == 25, "Q steps");
static_assert(sizeof kEqFrequency / sizeof(double) == 73, "frequency steps");

// The text of a table entry with a unit, or empty outside the table.
QString WithUnit(const ValueTable& t, int step, const char* unit)
{
    return t.Has(step) ? NumberText(t.values[step]) + QLatin1String(unit) : QString();
}
}

const ValueTable CompAttackTable = Make(kCompAttack);
const ValueTable GateAttackTable = Make(kGateAttack);
const ValueTable CompReleaseTable = Make(kCompRelease);
const ValueTable RatioTable = Make(kRatio);
const ValueTable MakeupGainTable = Make(kMakeupGain);
const ValueTable QTable = Make(kQ);
const ValueTable EqFrequencyTable = Make(kEqFrequency);

// Clamps instead of failing: in a table of 25, step -1 gives entry 0 and step 25 gives entry 24.
// The table must not be empty.
double ValueTable::At(int index) const
{
    if (index < 0)
        return values[0];
    if (index >= count)
        return values[count - 1];
    return values[index];
}

// The same step can read differently on the two scales, so the version must belong to the step
// being shown.
const NameTable& GainLabels(int version)
{
    return UsesFineScales(version) ? FineGainLabelTable : GainLabelTable;
}

const NameTable& SendLabels(int version)
{
    return UsesFineScales(version) ? FineSendLabelTable : SendLabelTable;
}

const NameTable& CompThresholdLabels(int version)
{
    return UsesFineScales(version) ? FineCompThresholdLabelTable : CompThresholdLabelTable;
}

QString NumberText(double value)
{
    // Fifteen significant digits hide binary rounding noise, and this format drops trailing zeros:
    // 10.0 gives "10", 7.5 gives "7.5".
    return QString::number(value, 'g', 15);
}

double TruncateTo(double value, int decimals)
{
    // Cuts towards zero, never rounding up: 1.29 to one decimal gives 1.2, and -1.29 gives -1.2.
    const double scale = std::pow(10.0, decimals);
    return std::trunc(value * scale) / scale;
}

QString CompAttackText(int step) { return WithUnit(CompAttackTable, step, "ms"); }

QString GateAttackText(int step) { return WithUnit(GateAttackTable, step, "ms"); }

// The 1000 ms entry comes out as "1S".
QString CompReleaseText(int step)
{
    // The top step reads in seconds.
    if (step == CompReleaseTable.count - 1)
        return NumberText(CompReleaseTable.values[step] * 0.001) + QLatin1String("S");
    return WithUnit(CompReleaseTable, step, "ms");
}

QString GateReleaseText(int step) { return GateReleaseLabelTable.At(step); }

QString MakeupGainText(int step)
{
    const QString text = WithUnit(MakeupGainTable, step, "dB");
    // Step 0 stays "0dB" and step 3 becomes "+3dB"; the empty check keeps an invalid step from
    // showing a lone plus.
    return step > 0 && !text.isEmpty() ? QLatin1Char('+') + text : text;
}

// The bare number, without the ":1" that RatioText adds: step 5 gives "2" here and "2:1" there.
QString RatioStepText(int step)
{
    if (step == kRatioLimitStep)
        return QStringLiteral("Limit");
    return RatioTable.Has(step) ? NumberText(RatioTable.values[step]) : QString();
}

QString RatioText(int step)
{
    if (step == kRatioLimitStep)
        return QStringLiteral("Limit");
    return WithUnit(RatioTable, step, ":1");
}

QString QText(int step) { return WithUnit(QTable, step, ""); }

QString EqFrequencyText(int step)
{
    if (!EqFrequencyTable.Has(step))
        return QString();
    const double hz = EqFrequencyTable.values[step];
    // The unit changes by step, not by frequency, so inserting an entry below the switch means
    // moving the constant too. Beyond it, 1200 reads "1.2KHz".
    if (step < kKiloHertzFirstStep)
        return NumberText(hz) + QLatin1String("Hz");
    return NumberText(hz * 0.001) + QLatin1String("KHz");
}

QString GainText(int step, int version) { return GainLabels(version).At(step); }

QString SendLevelText(int step, int version) { return SendLabels(version).At(step); }

QString GateThresholdText(int step) { return GateThresholdLabelTable.At(step); }

QString CompThresholdText(int step, int version) { return CompThresholdLabels(version).At(step); }

// Position 95 gives 9.895..., shown as "9.8ms" because the digits are cut, not rounded. The double
// argument keeps the division from losing its fraction.
QString DelayText(double position)
{
    return NumberText(TruncateTo(position * 10 / 96, 1)) + QLatin1String("ms");
}

QString FileHeaderText(int kind) { return QString::fromLatin1(PresetFile::Header(kind)); }
