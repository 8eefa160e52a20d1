#pragma once
// The fixed texts shown for channels, effect types, graphic-EQ bands and value scales.
#include <QString>

// What follows the product title, and "Version", wherever the editor names itself.
constexpr char kVersionText[] = " (v5.2.2)";

// A fixed table of texts; At() gives an empty text outside the table, so a stored byte never reads past it.
struct NameTable {
    const char* const* texts;
    int count;
    QString At(int index) const { return index >= 0 && index < count ? QString::fromLatin1(texts[index]) : QString(); }
};

extern const NameTable ChannelNameTable;   // 45 entries
extern const NameTable EffectTypeTable;   // 12 entries
extern const NameTable GeqBandLabelTable;   // 31 entries
extern const NameTable SendLabelTable;   // 25 entries
extern const NameTable FineSendLabelTable;   // 43 entries
extern const NameTable GateThresholdLabelTable;   // 25 entries
extern const NameTable GateReleaseLabelTable;   // 25 entries
extern const NameTable CompThresholdLabelTable;   // 25 entries
extern const NameTable FineCompThresholdLabelTable;   // 51 entries
extern const NameTable GainLabelTable;   // 25 entries
extern const NameTable FineGainLabelTable;   // 49 entries
