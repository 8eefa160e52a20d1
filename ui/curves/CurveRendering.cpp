/*
 * Turns the stored bytes of a channel's equaliser and filters into responses and markers on two
 * curves, the channel's own and the shared overview. A band is looked up in the value tables and
 * designed directly in its section. A filter that is on is built from several sections of the
 * scratch curve, whose sum goes into one section of both curves, so CreateScratchCurve has to run
 * before ShowFilterCurve can draw. Drawing ends in DrawSum, which works from the stored responses.
 */
#include "ui/curves/CurveRendering.h"
#include "console/Channels.h"
#include "controls/LFFt.h"
#include <algorithm>

namespace {
const double kFineGains[] = {
    -24, -23, -22, -21, -20, -19, -18, -17, -16, -15, -14, -13, -12, -11, -10, -9, -8,
    -7,  -6,  -5,  -4,  -3,  -2,  -1,  0,   1,   2,   3,   4,   5,   6,   7,   8,   9,
    10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,
};
const double kCoarseGains[] = {
    -24, -22, -20, -18, -16, -14, -12, -10, -8, -6, -4, -2, 0, 2, 3, 4, 5, 10, 12, 14, 16, 18, 20, 22, 24,
};
// The tables below repeat these counts by hand, and a lookup takes its upper end from them.
static_assert(sizeof kFineGains / sizeof(double) == 49, "fine gain steps");
static_assert(sizeof kCoarseGains / sizeof(double) == 25, "coarse gain steps");

// The filters belong to the gate: only channels with the dynamics sections have them.
bool HasFilters(int ch) { return CapsOf(ch).dynamics; }

// 4 and 5 are the shelves; every other number stands as it is (1 peaking).
int CurveType(int bandType)
{
    // In FEQ, type 2 is the low shelf and type 3 the high shelf.
    if (bandType == 4)
        return 2;
    if (bandType == 5)
        return 3;
    return bandType;
}
}   // namespace

const ValueTable FineCurveGainTable{kFineGains, 49};
const ValueTable CurveGainTable{kCoarseGains, 25};

const ValueTable& CurveGains(int version) { return UsesFineScales(version) ? FineCurveGainTable : CurveGainTable; }

LCurveRendering::LCurveRendering(LFFt* channelPlot, LFFt* overviewPlot)
{
    for (int i = 0; i <= kOverviewCurve; ++i) {
        m_curves[i] = std::make_unique<Channel>(kCurveSections, kCurveColor);
        m_curves[i]->AttachPlot(i < kOverviewCurve ? channelPlot : overviewPlot);
    }
    // AttachPlot does not apply the equaliser look, so it is done here, once per plot instead of
    // once per curve.
    SetupEqPlot(channelPlot);
    SetupEqPlot(overviewPlot);
}

LCurveRendering::~LCurveRendering() = default;

void LCurveRendering::CreateScratchCurve(LFFt* scratchPlot)
{
    if (!scratchPlot)
        return;
    m_scratchPlot = scratchPlot;
    scratchPlot->SetVisible(false);
    m_scratch = std::make_unique<Channel>(scratchPlot, kCurveSections, kCurveColor);
    // Type 1 at 0 dB has equal numerator and denominator, so the section is flat at any frequency.
    // Q must still not be 0, which would give no finite design.
    for (int i = 0; i < kCurveSections; ++i)
        m_scratch->Band(i)->SetParams(1, 0, 19.7, 0.05, 0, 0);
}

Channel* LCurveRendering::ChannelCurve(int index) const
{
    return index >= 0 && index <= kOverviewCurve ? m_curves[index].get() : nullptr;
}

void LCurveRendering::ShowEqBandCurve(int band, int ch, int page)
{
    // ChannelCurve also accepts 45, the overview, so the channel index is checked on its own
    // before it is used on g_mixer.ch.
    Channel* own = ValidChannel(ch) ? ChannelCurve(ch) : nullptr;
    Channel* overview = OverviewCurve();
    if (!own || !overview || band < 0 || band >= kEqBandCount)
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    const int type = CurveType(r.bandType[band]);
    // Stored bytes outside their tables take the nearest end: a curve needs a number.
    const double freq = EqFrequencyTable.At(r.bandFreq[band]);
    const double q = QTable.At(r.bandQ[band]);
    const double gain = CurveGains(g_system.firmwareVersion).At(r.bandGain[band]);
    // Both curves take the new parameters, but only the one on the shown page is designed below.
    // The other keeps its old response until a call with its page, so a page change needs a fresh
    // call for the band. Section 0 is the high-pass filter, hence band + 1.
    for (Channel* c : {own, overview}) {
        FEQ* s = c->Band(band + 1);
        if (!s)
            return;
        FEQParams& p = s->Params();
        p.freq = freq;
        p.q = q;
        p.gain = gain;
        p.type = type;
        p.coef1 = p.coef2 = 0;
    }
    Channel* shown = page == kEqPage ? own : page == kHomePage ? overview : nullptr;
    if (!shown)
        return;
    FEQ* s = shown->Band(band + 1);
    const FEQParams p = s->Params();
    s->SetParams(p.type, p.gain, p.freq, p.q, p.coef1, p.coef2);
    s->DrawMarker(BandMarkerColors[band], 0x000000, 0xFFFFFF, band + 1, 0);
    shown->DrawSum();
}

void LCurveRendering::ShowFilterMarker(int which, int ch)
{
    Channel* own = ValidChannel(ch) ? ChannelCurve(ch) : nullptr;
    Channel* overview = OverviewCurve();
    if (!own || !overview)
        return;
    // Any other value of which only redraws the two sums.
    if (which == 0 || which == 1) {
        const bool highPass = which == 1;
        const int slot = highPass ? 0 : 5;
        const double freq = highPass ? kHighPassOffFreq : kLowPassOffFreq;
        const bool grey = !HasFilters(ch);
        const TColor fill = grey ? GreyMarker : highPass ? FilterMarkerHighPass : FilterMarkerLowPass;
        const TColor pen = grey ? GreyMarker : 0x000000;
        const TColor text = grey ? GreyMarker : 0xFFFFFF;
        // Peaking at 0 dB is flat, so a filter that is off adds nothing to the sum, while the
        // frequency still places its marker.
        for (Channel* c : {own, overview})
            if (FEQ* s = c->Band(slot))
                s->SetParams(1, 0, freq, 0.01, 0, 0);
        for (Channel* c : {own, overview})
            if (FEQ* s = c->Band(slot))
                s->DrawMarker(fill, pen, text, slot, 0);
    }
    own->DrawSum();
    overview->DrawSum();
}

void LCurveRendering::ShowFilterCurve(int isHighPass, int ch, int slot, int page)
{
    Channel* own = ValidChannel(ch) ? ChannelCurve(ch) : nullptr;
    Channel* overview = OverviewCurve();
    Channel* scratch = m_scratch.get();
    if (!own || !overview || !scratch || !HasFilters(ch))
        return;
    FEQ* target = own->Band(slot);
    FEQ* shadow = overview->Band(slot);
    if (!target || !shadow)
        return;
    const bool highPass = isHighPass != 0;
    const ChannelRecord& r = g_mixer.ch[ch];
    const double freq = EqFrequencyTable.At(highPass ? r.highPass : r.lowPass);

    int lastType = 0;
    double lastCoef = 0;
    // Designs scratch section k and remembers its type and coefficient for the closing set(5,
    // ...). With this prototype the loop sets only k = 1, so sections 1 and 5 become the same
    // second-order filter: each is 3 dB down at the corner, 6 dB together.
    const auto set = [&](int k, int type, double coef) {
        if (FEQ* s = scratch->Band(k))
            s->SetParams(type, 0, freq, 0.1, coef, 0);
        lastType = type;
        lastCoef = coef;
    };
    if (FilterPrototype[0] == 1.0)
        set(0, highPass ? 14 : 11, 1.0);
    for (int k = 1; k <= 4; ++k)
        if (FilterPrototype[k] != 0)
            set(k, highPass ? 15 : 12, FilterPrototype[k]);
    set(5, lastType, lastCoef);

    double* out = target->m_response;
    double* copy = shadow->m_response;
    std::fill(out, out + kResponsePoints, 0.0);
    for (int k = 0; k < kCurveSections; ++k) {
        FEQ* s = scratch->Band(k);
        if (!s)
            continue;
        for (int i = 0; i < kResponsePoints; ++i) {
            out[i] += s->m_response[i];
            copy[i] = out[i];
            // Cleared once read, so a scratch section that the next call does not set adds nothing
            // to that filter.
            s->m_response[i] = 0;
        }
    }
    // The responses were written without SetParams, but DrawMarker still needs the frequency and
    // gain. Type and Q stay as they were, so calling ComputeResponse on either section would
    // replace the summed response.
    for (FEQ* s : {target, shadow}) {
        s->Params().freq = freq;
        s->Params().gain = 0;
    }

    Channel* shown = page == kEqPage ? own : page == kHomePage ? overview : nullptr;
    if (!shown)
        return;
    shown->Band(slot)->DrawMarker(highPass ? FilterMarkerHighPass : FilterMarkerLowPass, 0x000000, 0xFFFFFF, slot, 0);
    shown->DrawSum();
}
