#pragma once
// What the console's stored steps mean (attack and release times, ratio, make-up gain, Q,
// frequencies) and the texts the window shows for them. No widget here: the routines that
// write into controls take their texts from these functions.
#include "console/NameTables.h"
#include <QString>

// A fixed table of numbers indexed by the stored step.
// Out of range: At() gives the nearest end, since curves and transfer pictures need a number.
struct ValueTable {
    const double* values;
    int count;
    bool Has(int index) const { return index >= 0 && index < count; }
    double At(int index) const;
};

extern const ValueTable CompAttackTable;    // 25 entries, ms
extern const ValueTable GateAttackTable;    // 25 entries, ms
extern const ValueTable CompReleaseTable;   // 25 entries, ms
extern const ValueTable RatioTable;         // 25 entries; step 24 is "Limit" (1e12)
extern const ValueTable MakeupGainTable;    // 25 entries, dB
extern const ValueTable QTable;             // 25 entries
extern const ValueTable EqFrequencyTable;   // 73 entries, Hz

constexpr int kRatioLimitStep = 24;
constexpr int kHighPassOffStep = 0;    // high-pass frequency step meaning "off"
constexpr int kLowPassOffStep = 72;    // low-pass frequency step meaning "off"
constexpr int kKiloHertzFirstStep = 38;   // frequency texts from here on are in KHz

// A console version byte of 48 or more selects the fine scales (aux sends 43 steps,
// compressor threshold 51, EQ and GEQ gain 49) over the coarse ones (25 steps each).
constexpr int kFineScaleVersion = 48;
inline bool UsesFineScales(int version) { return version >= kFineScaleVersion; }
// The label table of each scale for a console version; its count - 1 is the top step.
const NameTable& GainLabels(int version);            // GainLabelTable / FineGainLabelTable
const NameTable& SendLabels(int version);            // SendLabelTable / FineSendLabelTable
const NameTable& CompThresholdLabels(int version);   // CompThresholdLabelTable / FineCompThresholdLabelTable

// A number in the general form: up to 15 significant digits, no trailing zeros, no point
// for whole numbers, C-locale point (0.5 -> "0.5", 900 -> "900").
QString NumberText(double value);
// value cut toward zero (not rounded) to the given number of decimals.
double TruncateTo(double value, int decimals);

// Texts of a stored step. Out of range: every text below is empty, so a step the table
// lacks (a fine-scale step on a coarse console, a bad byte in a file) shows nothing
// rather than a wrong value.
QString CompAttackText(int step);    // "0.5ms" ... "200ms"
QString GateAttackText(int step);    // "0.5ms", "1ms", "2.5ms" ... "200ms"
QString CompReleaseText(int step);   // "10ms" ... "900ms", step 24 "1S"
QString GateReleaseText(int step);   // GateReleaseLabelTable: "10ms" ... "1.0S"
QString MakeupGainText(int step);    // "0dB", "+1dB" ... "+24dB"
QString RatioStepText(int step);     // the ratio as a number ("7.5"), step 24 "Limit"
QString RatioText(int step);         // "1:1" ... "10:1", step 24 "Limit"
QString QText(int step);             // "0.4" ... "24", no unit
QString EqFrequencyText(int step);   // "21Hz" ... "900Hz", "1KHz" ... "19.2KHz"
QString GainText(int step, int version);            // EQ and GEQ band gain label
QString SendLevelText(int step, int version);       // aux-send level label
QString GateThresholdText(int step);                // "-84.0dB" ... " 0.0dB"
QString CompThresholdText(int step, int version);   // compressor threshold label
// The delay edit's text for a delay position: position x 10 / 96 cut to one decimal, then "ms".
QString DelayText(double position);

// The 16-character header of a preset file of a PresetKind (0 DSP, 1 GEQ, 2 DFX, 3 scene);
// empty for any other kind, which no file can match.
QString FileHeaderText(int kind);
