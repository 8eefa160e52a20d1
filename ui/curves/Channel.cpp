/*
 * Holds a set of equaliser sections and turns them into one summed curve on a plot. The sections
 * are created either by the constructor that takes a plot or later by AttachPlot. DrawSum only
 * adds up the responses the sections already hold, so a section whose parameters changed must be
 * recomputed before it is called.
 */
#include "ui/curves/Channel.h"
#include "controls/LFFt.h"
#include <algorithm>

void SetupEqPlot(LFFt* plot)
{
    if (!plot)
        return;
    plot->SetGridColor(0x008000);
    plot->SetAxisColor(0x00FF00);
    plot->SetColor(0x000000);
    plot->SetPointSize(1);
    plot->SetAxisStyle(TAxisStyle::CenteredBox);
    plot->FFTNuimber = TFFTNumber::n2048;
    plot->SampleRate = TSampleRate::n48000;
    plot->MouseControl = true;
    plot->SetYLabelPrecision(0);
    plot->SetAutoRedraw(true);
    plot->SetYLabelDigits(0);
    // The x axis counts grid points, not hertz: 310 to 995 runs from about 21 Hz to about 18 kHz.
    plot->SetXMax(995);
    plot->SetXMin(310);
    plot->SetYMax(34);
    plot->SetYMin(-34);
    plot->SetXAutoScale(false);
    plot->SetYAutoScale(false);
    plot->SetXAxisFormat(TAxisFormat::Linear);
    plot->SetYAxisFormat(TAxisFormat::Linear);
    plot->SetFwaveType(1);
    if (plot->AxisLabelColor != 0)
        plot->AxisLabelColor = 0;
    plot->SetShowYTitle(false);
    plot->SetShowXTitle(false);
    plot->SetPlotTitle("   ");
}

Channel::Channel(LFFt* plot, int count, TColor color)
{
    m_plot = plot;
    SetupEqPlot(plot);
    m_color = color;
    m_count = std::clamp(count, 0, kMaxSections);
    CreateSections(plot);
}

Channel::Channel(int count, TColor color) : m_count(std::clamp(count, 0, kMaxSections)), m_color(color) {}

Channel::~Channel()
{
    for (FEQ*& band : m_bands) {
        delete band;
        band = nullptr;
    }
}

void Channel::CreateSections(LFFt* plot)
{
    for (int i = 0; i < m_count; ++i) {
        // Frees any earlier section, so attaching again does not leak. A new section's response is
        // all zero and adds 0 dB until it is designed.
        delete m_bands[i];
        m_bands[i] = new FEQ(plot, 255);
        m_bands[i]->Params().coef1 = 0;
        m_bands[i]->Params().coef2 = 0;
    }
}

void Channel::AttachPlot(LFFt* plot)
{
    m_plot = plot;
    if (plot)
        CreateSections(plot);
}

void Channel::DrawSum()
{
    std::fill(std::begin(m_sum), std::end(m_sum), 0.0);
    for (int b = 0; b < m_count; ++b)
        if (m_bands[b])
            for (int i = 0; i < kResponsePoints; ++i)
                m_sum[i] += m_bands[b]->m_response[i];
    if (m_plot)
        m_plot->FFTDraw(m_sum, kResponsePoints, 0, m_color, 0);
}
