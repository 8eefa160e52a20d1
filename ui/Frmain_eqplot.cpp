// Picking and dragging the six points of the selected channel's curve on LFFt1:
// 0 the high-pass filter, 1-4 the bands, 5 the low-pass filter.
#include "console/Channels.h"
#include "console/Lxover.h"
#include "controls/LFFt.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Lconvert.h"
#include "ui/Sync.h"
#include "ui/ValueTables.h"
#include "ui/curves/CurveRendering.h"
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kPoints = 6;
// A dragged point is held to these limits before the value tables are searched, so a pointer
// outside the plot still gives a gain and a frequency within them.
constexpr double kTopGain = 24, kLowestFreq = 21.1, kHighestFreq = 19250;
constexpr TShiftState kAnyButton = ssLeft | ssRight | ssMiddle;

// The first exact match, else the nearest value, the lowest index on a tie.
int NearestIndex(const ValueTable& t, double v)
{
    // Index 0 also stands for "nothing to compare", so a caller cannot tell an empty table or a
    // non-finite value from a real match on the first entry.
    if (t.count <= 0 || !std::isfinite(v))
        return 0;
    int best = 0;
    for (int i = 0; i < t.count; ++i) {
        if (t.values[i] == v)
            return i;
        if (std::fabs(t.values[i] - v) < std::fabs(t.values[best] - v))
            best = i;
    }
    return best;
}
}

int TFmain::NearestFrequencyIndex(double hz) { return NearestIndex(EqFrequencyTable, hz); }

int TFmain::NearestGainIndex(double db) const
{
    // The gain table depends on the device version, so an index is only meaningful with the table
    // it was found in. Without a console object, version 0 chooses the table.
    return NearestIndex(CurveGains(m_xover ? m_xover->GetDeviceVersion() : 0), db);
}

void TFmain::BindEqPlotHandlers()
{
    auto* plot = Find<LFFt>("LFFt1");
    if (!plot)
        return;
    plot->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { LFFt1MouseDown(s, b, sh, x, y); };
    plot->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { LFFt1MouseMove(s, sh, x, y); };
    plot->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { LFFt1MouseUp(s, b, sh, x, y); };
    if (auto* gft = Find<LFFt>("Gft"))
        gft->OnClick = [this](QObject* s) { GftClick(s); };
}

// Turns control pixels into the plot's axis units. The vertical axis holds negated gain, so
// callers pass comparedGain already negated: a boost of 6 dB arrives as -6 and takes the one-unit
// shift below. On false, px and py must not be used.
bool TFmain::EqPlotPosition(const LFFt* plot, int X, int Y, double comparedGain, double& px, double& py) const
{
    const int W = plot->GetPlotWidth(), H = plot->GetPlotHeight();
    // A plot the layout left without area has no points to hit.
    if (W <= 0 || H <= 0)
        return false;
    // The plot page's own margins inside the control, as this layout places it.
    px = plot->XMin() + double(X - plot->GetPlotLeft()) / W * (plot->XMax() - plot->XMin());
    py = std::trunc(double(Y - plot->GetPlotTop()) / H * (plot->YMax() - plot->YMin())) + plot->YMin();
    if (comparedGain < 0)
        py += 1;
    return std::isfinite(px) && std::isfinite(py);
}

Channel* TFmain::SelectedCurve() const
{
    const int ch = m_xover ? m_xover->GetSelectedChannel() : -1;
    return ch >= 0 && m_curves ? m_curves->ChannelCurve(ch) : nullptr;
}

// Points are tried from 5 down to 0, so where two overlap the higher index wins. With pick false
// the loop only restores the arrow cursor and the result is -1.
int TFmain::FindEqPoint(LFFt* plot, int X, int Y, bool pick)
{
    Channel* curve = SelectedCurve();
    if (!curve)
        return -1;
    for (int i = kPoints - 1; i >= 0; --i) {
        plot->setCursor(Qt::ArrowCursor);
        const FEQ* section = curve->Band(i);
        if (!pick || !section)
            continue;
        const double g = -section->Params().gain;
        double px, py;
        if (!EqPlotPosition(plot, X, Y, g, px, py))
            return -1;
        const int mx = plot->GetBlockPos(i).x();
        // Both tests use axis units, not pixels. Truncation goes towards zero, so a vertical
        // distance of 1.9 becomes 1 and hits, while 2.0 misses.
        if (std::fabs(px - mx) < 5 && std::fabs(std::trunc(py - g)) < 2) {
            plot->setCursor(Qt::CrossCursor);
            return i;
        }
    }
    return -1;
}

void TFmain::LFFt1MouseDown(QObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    // The state is set before pending events are served, so a release queued behind this
    // press finds it and ends it.
    m_eqMouseHeld = 1;
    m_dragPoint = -1;
    Lconvert::ClearMemory();
    auto* plot = dynamic_cast<LFFt*>(Sender);
    // The held flag is read again because a release served during ClearMemory resets it; the press
    // then ends without picking a point.
    if (!plot || !m_eqMouseHeld)
        return;
    // With EQ off a drag would only hold back the console's frames.
    const int hit = FindEqPoint(plot, X, Y, Button == TMouseButton::mbLeft && IsEqOn());
    m_dragPoint = hit;
}

void TFmain::LFFt1MouseMove(QObject* Sender, TShiftState Shift, int X, int Y)
{
    auto* plot = dynamic_cast<LFFt*>(Sender);
    if (!IsEqOn() || !m_eqMouseHeld || !plot)
        return;
    // A button let go where no release reached the plot ends the drag here.
    if (!(Shift & kAnyButton)) {
        ReleaseEqDrag();
        return;
    }
    const int ch = m_xover ? m_xover->GetSelectedChannel() : -1;
    Channel* curve = SelectedCurve();
    // A channel of 0 or more implies that m_xover exists, which is why the code below uses it
    // unchecked.
    if (ch < 0 || !curve)
        return;
    // A press that hit nothing keeps looking while a button is held. The move that finds a point
    // only picks it; values change from the next move on.
    if (m_dragPoint == -1) {
        m_dragPoint = FindEqPoint(plot, X, Y, true);
        return;
    }
    const int p = m_dragPoint;
    const FEQ* section = curve->Band(p);
    if (!section)
        return;
    m_eqMouseHeld = 1;
    double px, py;
    if (!EqPlotPosition(plot, X, Y, -section->Params().gain, px, py))
        return;
    py = std::clamp(py, -kTopGain, kTopGain);
    // The horizontal axis is logarithmic, with 1024 units reaching 24000 Hz. Position 512 gives
    // the square root of 24000, about 155 Hz; position 0 gives 1 Hz and is raised to 21.1.
    const double f = std::clamp(std::pow(10.0, std::log10(24000.0) * px / 1024.0), kLowestFreq, kHighestFreq);
    const int freqIndex = NearestFrequencyIndex(f);
    const bool hasFilters = CapsOf(ch).dynamics;
    if (p >= 1 && p <= 4) {
        // Points 1-4 name the controls, while the console's bands count from 0.
        const int band = p - 1;
        auto* freq = Find<TUpDown>(QString("up_freq%1").arg(p));
        auto* gain = Find<TUpDown>(QString("ga_up_freq%1").arg(p));
        if (!freq || !gain || !m_sync)
            return;
        freq->SetPosition(freqIndex);
        m_sync->ShowEqUpDownText(EqField::Frequency, freq);
        m_xover->SetEqBandFreq(uint8_t(freqIndex), EqBand{band}, ch);
        // Negating py turns the axis value back into gain: -6 on the plot looks up +6 dB.
        const int gainIndex = NearestGainIndex(-py);
        gain->SetPosition(gainIndex);
        m_sync->ShowEqUpDownText(EqField::Gain, gain);
        m_xover->SetEqBandGain(uint8_t(gainIndex), EqBand{band}, ch);
        m_sync->ShowEqBandCurve(band, ch);
        // The band is sent once, after both its frequency and its gain are stored.
        m_xover->SendEqBand(ch, EqBand{band}, m_client);
    } else if ((p == 0 || p == 5) && hasFilters) {
        const bool highPass = p == 0;
        auto* u = Find<TUpDown>(highPass ? "upgateHP" : "upgateLP");
        if (!u)
            return;
        if (highPass)
            LogEvent("update begin  case pktindex is 0");
        u->SetPosition(freqIndex);
        // The index is read back from the control, so a limit applied there also reaches the
        // console object.
        m_xover->SetGateParam(ch, uint8_t(std::clamp(u->Position(), 0, 72)), highPass ? GateParam::HighPass : GateParam::LowPass);
        if (m_sync)
            m_sync->ShowFilterControls(highPass ? FilterSide::HighPass : FilterSide::LowPass, ch);
        m_xover->SendGate(ch, m_client);
    }
}

void TFmain::LFFt1MouseUp(QObject*, TMouseButton, TShiftState, int, int)
{
    ReleaseEqDrag();
    Lconvert::ClearMemory();
}

// Every way a drag ends comes through here: the release, a move without buttons and the loss of
// activation. Repeating it does no harm.
void TFmain::ReleaseEqDrag()
{
    m_dragPoint = -1;
    m_eqMouseHeld = 0;
    if (auto* plot = Find<LFFt>("LFFt1"))
        plot->setCursor(Qt::ArrowCursor);
}

void TFmain::changeEvent(QEvent* e)
{
    // Once another window is active the release may never arrive here, so the drag is dropped at
    // once.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        ReleaseEqDrag();
    QMainWindow::changeEvent(e);
}
