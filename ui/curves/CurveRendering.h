#pragma once
// What the window shows of a channel's equaliser and filters: each band's response and
// marker, the filter markers and responses, on the channel's curve (LFFt1, EQ page) and
// on the overview curve (Gft, Home page). It reads the console state (g_mixer, g_system)
// through the value tables; the synchroniser passes the page eqpg shows.
#include "ui/ValueTables.h"
#include "ui/curves/Channel.h"
#include <memory>

class LFFt;

// Whole dB by gain index: 49 steps of 1 dB for a console version byte of 48 or more,
// else the 25 coarse steps (indexes 14-16 hold 3, 4 and 5 dB).
extern const ValueTable FineCurveGainTable;
extern const ValueTable CurveGainTable;
const ValueTable& CurveGains(int version);

constexpr TColor BandMarkerColors[4] = {0xC0DCC0, 0x0000FF, 0x00FFFF, 0xFF00FF};
constexpr TColor FilterMarkerLowPass = 0xFFFFFF;
constexpr TColor FilterMarkerHighPass = 0x00FF00;
constexpr TColor GreyMarker = 0x808080;
constexpr double FilterPrototype[5] = {0.0, 1.4142, 0.0, 0.0, 0.0};
constexpr int kHomePage = 0;   // eqpg pages
constexpr int kEqPage = 3;
constexpr int kOverviewCurve = 45;   // the curve index of the Home page's overview
constexpr double kHighPassOffFreq = 21;
constexpr double kLowPassOffFreq = 19200;

class LCurveRendering {
public:
    // The 46 curves: 0-44 per channel index on channelPlot, 45 the overview on overviewPlot;
    // both plots get the equaliser look.
    LCurveRendering(LFFt* channelPlot, LFFt* overviewPlot);
    ~LCurveRendering();
    LCurveRendering(const LCurveRendering&) = delete;
    LCurveRendering& operator=(const LCurveRendering&) = delete;

    // The scratch curve on the hidden plot (hidden here), its 6 sections flat.
    void CreateScratchCurve(LFFt* scratchPlot);

    // Curve 0-44 of a channel index, 45 the overview; null outside.
    Channel* ChannelCurve(int index) const;
    Channel* OverviewCurve() const { return ChannelCurve(kOverviewCurve); }
    Channel* ScratchCurve() const { return m_scratch.get(); }
    LFFt* ScratchPlot() const { return m_scratchPlot; }

    // page: the page eqpg shows (0 Home, 3 EQ; others draw nothing).
    void ShowEqBandCurve(int band, int ch, int page);
    // which 1 high-pass, 0 low-pass: the marker of a filter that is off, on both plots.
    void ShowFilterMarker(int which, int ch);
    // The response of a filter that is on into section slot (0 high-pass, 5 low-pass).
    void ShowFilterCurve(int isHighPass, int ch, int slot, int page);

private:
    std::unique_ptr<Channel> m_curves[kOverviewCurve + 1];
    std::unique_ptr<Channel> m_scratch;
    LFFt* m_scratchPlot = nullptr;
};
