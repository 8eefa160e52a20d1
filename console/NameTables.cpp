/*
 * Holds the fixed texts for channels, effect types, GEQ bands and the steps of several controls.
 * Each private array is published as a NameTable made of its address and entry count. An entry's
 * position is its meaning, so inserting, removing or reordering one shifts the texts of those
 * after it. Sends, compressor thresholds and gains come in a coarse and a fine table, and an index
 * from one does not fit the other.
 */
#include "console/NameTables.h"

namespace {
// The order is that of the channel index, with 45 entries to match kChannelCount: inputs 0-23,
// subs 24-27, auxes 28-35, MAIN 36, and FX2 last at 44.
const char* const kChannelNameTable[] = {
    "CH01", "CH02", "CH03", "CH04", "CH05", "CH06", "CH07", "CH08",
    "CH09", "CH10", "CH11", "CH12", "CH13", "CH14", "CH15", "CH16",
    "CH17", "CH18", "CH19", "CH20", "CH21", "CH22", "CH23", "CH24",
    "SUB1", "SUB2", "SUB3", "SUB4", "Aux1", "Aux2", "Aux3", "Aux4",
    "Aux5", "Aux6", "Aux7", "Aux8", "MAIN", "RTN1", "RTN2", "NC1",
    "NC2", "TapeIN", "TalkBack", "FX1", "FX2",
};
// Twelve entries, one per effect type as in kEffectTypeCount; Delay is 3 here and travels as 4 in
// an effect frame.
const char* const kEffectTypeTable[] = {
    "Hall", "Room", "Plate", "Delay", "Stdelay", "Tremolo", "Flanger", "Chorus",
    "DelayRev", "StDelayRev", "FlangerRev", "ChorusRev",
};
// One label for each of the 31 bands of a GEQ row, lowest first; band 17 is 1KHz.
const char* const kGeqBandLabelTable[] = {
    "20Hz", "25Hz", "31.5Hz", "40Hz", "50Hz", "63Hz", "80Hz", "100Hz",
    "125Hz", "160Hz", "200Hz", "250Hz", "315Hz", "400Hz", "500Hz", "630Hz",
    "800Hz", "1KHz", "1.25KHz", "1.6KHz", "2KHz", "2.5KHz", "3.15KHz", "4KHz",
    "5KHz", "6.3KHz", "8KHz", "10KHz", "12.5KHz", "16KHz", "20KHz",
};
// Index 0 is off and 24 is 0 dB. Steps are 1 dB only from index 8 (-16dB) upwards, so levels below
// that cannot be computed from the index. Spaces pad the labels to five characters.
const char* const kSendLabelTable[] = {
    " OFF ", "-60dB", "-40dB", "-30dB", "-26dB", "-23dB", "-20dB", "-18dB",
    "-16dB", "-15dB", "-14dB", "-13dB", "-12dB", "-11dB", "-10dB", "-9dB ",
    "-8dB ", "-7dB ", "-6dB ", "-5dB ", "-4dB ", "-3dB ", "-2dB ", "-1dB ",
    "0.0dB",
};
// 43 steps, again from off to 0 dB, in 1 dB steps from index 12 (-30dB). The same level has
// different indices in the two send tables: -20dB is 6 in the coarse one and 22 here.
const char* const kFineSendLabelTable[] = {
    " OFF ", "-60dB", "-55dB", "-50dB", "-48dB", "-44dB", "-42dB", "-40dB",
    "-38dB", "-36dB", "-34dB", "-32dB", "-30dB", "-29dB", "-28dB", "-27dB",
    "-26dB", "-25dB", "-24dB", "-23dB", "-22dB", "-21dB", "-20dB", "-19dB",
    "-18dB", "-17dB", "-16dB", "-15dB", "-14dB", "-13dB", "-12dB", "-11dB",
    "-10dB", "-9dB ", "-8dB ", "-7dB ", "-6dB ", "-5dB ", "-4dB ", "-3dB ",
    "-2dB ", "-1dB ", "0.0dB",
};
// The spacing is uneven, for example 4 dB from index 7 to 8 and 6 dB near the top, so the label
// must be looked up.
const char* const kGateThresholdLabelTable[] = {
    "-84.0dB", "-82.0dB", "-80.0dB", "-78.0dB", "-76.0dB", "-74.0dB", "-72.0dB", "-70.0dB",
    "-66.0dB", "-62.0dB", "-60.0dB", "-58.0dB", "-54.0dB", "-50.0dB", "-48.0dB", "-44.0dB",
    "-42.0dB", "-40.0dB", "-36.0dB", "-30.0dB", "-24.0dB", "-18.0dB", "-12.0dB", "-6.0dB",
    " 0.0dB",
};
// Steps are 50 ms from index 9 (200ms) to 23 (900ms); the last one jumps 100 ms to 1.0S.
const char* const kGateReleaseLabelTable[] = {
    "10ms", "20ms", "25ms", "30ms", "50ms", "100ms", "120ms", "150ms",
    "175ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms",
    "550ms", "600ms", "650ms", "700ms", "750ms", "800ms", "850ms", "900ms",
    "1.0S",
};
// 0 dB is at index 13. Steps are 2 dB between indices 2 and 22, but 4 dB below and 1 dB above that
// range.
const char* const kCompThresholdLabelTable[] = {
    "-30dB", "-26dB", "-22dB", "-20dB", "-18dB", "-16dB", "-14dB", "-12dB",
    "-10dB", "-8dB ", "-6dB ", "-4dB ", "-2dB ", "0.0dB", "2dB  ", "4dB  ",
    "6dB  ", "8dB  ", "10dB ", "12dB ", "14dB ", "16dB ", "18dB ", "19dB ",
    "20dB ",
};
// Even 1 dB steps: the level is the index minus 30, so 0 is -30dB, 30 is 0.0dB and 50 is 20dB.
const char* const kFineCompThresholdLabelTable[] = {
    "-30dB", "-29dB", "-28dB", "-27dB", "-26dB", "-25dB", "-24dB", "-23dB",
    "-22dB", "-21dB", "-20dB", "-19dB", "-18dB", "-17dB", "-16dB", "-15dB",
    "-14dB", "-13dB", "-12dB", "-11dB", "-10dB", "-9dB ", "-8dB ", "-7dB ",
    "-6dB ", "-5dB ", "-4dB ", "-3dB ", "-2dB ", "-1dB ", "0.0dB", "1dB  ",
    "2dB  ", "3dB  ", "4dB  ", "5dB  ", "6dB  ", "7dB  ", "8dB  ", "9dB  ",
    "10dB ", "11dB ", "12dB ", "13dB ", "14dB ", "15dB ", "16dB ", "17dB ",
    "18dB ", "19dB ", "20dB ",
};
// Even 2 dB steps around index 12: the gain is 2 x index - 24, so 15 gives +6 dB.
const char* const kGainLabelTable[] = {
    "-24dB", "-22dB", "-20dB", "-18dB", "-16dB", "-14dB", "-12dB", "-10dB",
    "-8 dB", "-6 dB", "-4 dB", "-2 dB", "0.0dB", "+2 dB", "+4 dB", "+6 dB",
    "+8 dB", "+10dB", "+12dB", "+14dB", "+16dB", "+18dB", "+20dB", "+22dB",
    "+24dB",
};
// Even 1 dB steps around index 24: the gain is index - 24. A coarse gain index doubled gives the
// same gain here: 15 becomes 30, +6 dB.
const char* const kFineGainLabelTable[] = {
    "-24dB", "-23dB", "-22dB", "-21dB", "-20dB", "-19dB", "-18dB", "-17dB",
    "-16dB", "-15dB", "-14dB", "-13dB", "-12dB", "-11dB", "-10dB", "-9 dB",
    "-8 dB", "-7 dB", "-6 dB", "-5 dB", "-4 dB", "-3 dB", "-2 dB", "-1 dB",
    "0.0dB", "+1 dB", "+2 dB", "+3 dB", "+4 dB", "+5 dB", "+6 dB", "+7 dB",
    "+8 dB", "+9 dB", "+10dB", "+11dB", "+12dB", "+13dB", "+14dB", "+15dB",
    "+16dB", "+17dB", "+18dB", "+19dB", "+20dB", "+21dB", "+22dB", "+23dB",
    "+24dB",
};
}

// The count is taken from the array itself, so it follows when entries are added. This works only
// on the array, not on a pointer to it.
const NameTable ChannelNameTable{kChannelNameTable, int(sizeof kChannelNameTable / sizeof kChannelNameTable[0])};
const NameTable EffectTypeTable{kEffectTypeTable, int(sizeof kEffectTypeTable / sizeof kEffectTypeTable[0])};
const NameTable GeqBandLabelTable{kGeqBandLabelTable, int(sizeof kGeqBandLabelTable / sizeof kGeqBandLabelTable[0])};
const NameTable SendLabelTable{kSendLabelTable, int(sizeof kSendLabelTable / sizeof kSendLabelTable[0])};
const NameTable FineSendLabelTable{kFineSendLabelTable, int(sizeof kFineSendLabelTable / sizeof kFineSendLabelTable[0])};
const NameTable GateThresholdLabelTable{kGateThresholdLabelTable, int(sizeof kGateThresholdLabelTable / sizeof kGateThresholdLabelTable[0])};
const NameTable GateReleaseLabelTable{kGateReleaseLabelTable, int(sizeof kGateReleaseLabelTable / sizeof kGateReleaseLabelTable[0])};
const NameTable CompThresholdLabelTable{kCompThresholdLabelTable, int(sizeof kCompThresholdLabelTable / sizeof kCompThresholdLabelTable[0])};
const NameTable FineCompThresholdLabelTable{kFineCompThresholdLabelTable, int(sizeof kFineCompThresholdLabelTable / sizeof kFineCompThresholdLabelTable[0])};
const NameTable GainLabelTable{kGainLabelTable, int(sizeof kGainLabelTable / sizeof kGainLabelTable[0])};
const NameTable FineGainLabelTable{kFineGainLabelTable, int(sizeof kFineGainLabelTable / sizeof kFineGainLabelTable[0])};
