#pragma once
// A fixed set of equaliser sections whose responses are summed into one curve on one
// plot. Every channel of the editor has 6 sections: 0 high-pass filter, 1-4 the
// parametric bands, 5 low-pass filter.
#include "ui/curves/Feq.h"

class LFFt;

constexpr int kCurveSections = 6;
constexpr int kMaxSections = 60;
constexpr TColor kCurveColor = 0x808080;

// Gives a plot the equaliser look (ranges 310..995 by -34..34 dB, no titles, fill to the
// middle line).
void SetupEqPlot(LFFt* plot);

class Channel {
public:
    // Stores the plot, gives it the equaliser look, and creates count sections on it.
    Channel(LFFt* plot, int count, TColor color);
    // No plot and no sections until AttachPlot.
    Channel(int count, TColor color);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Called once on a channel made without a plot: stores it and, when it is not null,
    // creates the sections on it.
    void AttachPlot(LFFt* plot);
    // The sum of the sections' responses as curve number 0 of the plot (replacing the
    // curve drawn before).
    void DrawSum();

    int Count() const { return m_count; }
    TColor Color() const { return m_color; }
    LFFt* Plot() const { return m_plot; }
    // Section i, or null when there is none.
    FEQ* Band(int i) const { return i >= 0 && i < m_count ? m_bands[i] : nullptr; }
    const double* Sum() const { return m_sum; }

    int m_count = 0;
    TColor m_color = kCurveColor;
    FEQ* m_bands[kMaxSections] = {};
    LFFt* m_plot = nullptr;
    double m_sum[kResponsePoints] = {};

private:
    void CreateSections(LFFt* plot);
};
