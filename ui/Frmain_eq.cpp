// The parametric EQ editor of the selected channel: four bands with frequency, Q and
// gain, the two shelves, EQ on/off, flat, and the points dragged on the curve.
#include "console/Channels.h"
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/RefreshThreads.h"
#include "ui/Sync.h"
#include "ui/ValueTables.h"
#include <algorithm>

namespace {
// The section pages of eqpg.
constexpr int kGatePage = 1, kCompPage = 2, kEqPage = 3;
// Band types of the model.
constexpr uint8_t kPeaking = 1, kLowShelf = 4, kHighShelf = 5;
// The flat settings: one frequency per band, Q step 11, 0 dB on either gain scale.
constexpr uint8_t kFlatFrequency[4] = {6, 24, 42, 60};
constexpr uint8_t kFlatQ = 11;

// Highest gain step of the device's scale. 0 dB sits in the middle, at 24 of 48 or 12 of 24, which
// are the values FlatEqBands uses.
int TopGainStep(int version) { return UsesFineScales(version) ? 48 : 24; }
}

void TFmain::BindEqHandlers()
{
    // The four bands share one handler per field. EqBandEdit works out the band from the last
    // digit of the sender's name, so the names must keep ending in 1 to 4.
    for (int n = 1; n <= 4; ++n) {
        if (auto* u = Find<TUpDown>(QString("up_freq%1").arg(n)))
            u->OnClick = [this](QObject* s, TUDBtnType) { up_freq4Click(s); };
        if (auto* u = Find<TUpDown>(QString("q_up_freq%1").arg(n)))
            u->OnClick = [this](QObject* s, TUDBtnType) { q_up_freq4Click(s); };
        if (auto* u = Find<TUpDown>(QString("ga_up_freq%1").arg(n)))
            u->OnClick = [this](QObject* s, TUDBtnType) { ga_up_freq4Click(s); };
    }
    if (auto* b = Find<TCnButton>("btnSH1"))
        b->OnClick = [this](QObject* s) { btnSH1Click(s); };
    if (auto* b = Find<TCnButton>("btnSH4"))
        b->OnClick = [this](QObject* s) { btnSH4Click(s); };
    for (const char* name : {"EQPowerBtn", "zEQPowerBtn"})
        if (auto* b = Find<TCnButton>(name))
            b->OnClick = [this](QObject* s) { EQPowerBtnClick(s); };
    for (const char* name : {"btnEqFlat", "zbtnEqFlat"}) {
        // The flat button may be of either button class, so the lookup is tried with one type and
        // then the other.
        if (auto* b = Find<TCnButton>(name))
            b->OnClick = [this](QObject* s) { btnEqFlatClick(s); };
        else if (auto* pb = Find<TButton>(name))
            pb->OnClick = [this](QObject* s) { btnEqFlatClick(s); };
    }
    if (auto* pg = Find<TPageControl>("eqpg"))
        pg->OnChange = [this](QObject* s) { eqpgChange(s); };
}

bool TFmain::IsEqOn() const { return IsButtonOn(Find<TCnButton>("EQPowerBtn")); }

// --- band up-downs --------------------------------------------------------------------------

void TFmain::EqBandEdit(QObject* Sender, EqField kind)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    const int ch = m_xover ? m_xover->GetSelectedChannel() : -1;
    // Band edits are ignored while the EQ button shows off: nothing is stored, shown or sent.
    if (!IsEqOn() || !u || ch < 0 || !m_sync)
        return;
    const QString name = u->Name();
    // ga_up_freq3 ends in 3 and gives band 2. A last character that is no digit has digitValue -1,
    // which becomes -2 and is rejected below.
    const int band = name.isEmpty() ? -1 : name.back().digitValue() - 1;
    if (band < 0 || band > 3)
        return;
    // A shelf has no Q.
    if (kind == EqField::Q && ((band == 3 && IsButtonOn(Find<TCnButton>("btnSH4"))) ||
                      (band == 0 && IsButtonOn(Find<TCnButton>("btnSH1")))))
        return;
    m_sync->ShowEqUpDownText(kind, u);
    switch (kind) {
    // Clamping comes before the cast to uint8_t; otherwise a position of -1 would wrap to 255.
    // Frequency has steps 0-72 and Q 0-24.
    case EqField::Frequency: m_xover->SetEqBandFreq(uint8_t(std::clamp(u->Position(), 0, 72)), EqBand{band}, ch); break;
    case EqField::Q: m_xover->SetEqBandQ(uint8_t(std::clamp(u->Position(), 0, 24)), EqBand{band}, ch); break;
    default:
        // The gain limit follows the device version, so a step valid on the fine scale is cut to
        // 24 on the other one.
        m_xover->SetEqBandGain(uint8_t(std::clamp(u->Position(), 0, TopGainStep(m_xover->GetDeviceVersion()))),
                               EqBand{band}, ch);
        break;
    }
    // The curve and the command are requested by band and channel only, so both must come after
    // the value is stored.
    m_sync->ShowEqBandCurve(band, ch);
    m_xover->SendEqBand(ch, EqBand{band}, m_client);
    Seams::Sleep(160);
}

void TFmain::up_freq4Click(QObject* Sender) { EqBandEdit(Sender, EqField::Frequency); }
void TFmain::q_up_freq4Click(QObject* Sender) { EqBandEdit(Sender, EqField::Q); }
void TFmain::ga_up_freq4Click(QObject* Sender) { EqBandEdit(Sender, EqField::Gain); }

// --- shelves --------------------------------------------------------------------------------

void TFmain::ShelfSwitch(QObject* Sender, uint8_t shelfType)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    const int ch = m_xover ? m_xover->GetSelectedChannel() : -1;
    if (!b || ch < 0)
        return;
    // With the EQ off a shelf cannot be switched. The click only disables the button and shows it
    // as off, leaving the model alone; EQPowerBtnClick enables it again.
    if (!IsEqOn()) {
        b->SetEnabled(false);
        LSync::ShowButtonOn(b, false);
        return;
    }
    // The tag holds the band index itself, and only the outer bands 0 and 3 can become shelves.
    const int band = b->Tag();
    if (band != 0 && band != 3)
        return;
    const bool on = b->Color() == clBtnFace;
    LSync::ShowButtonOn(b, on);
    // Switching a shelf off puts the band back to peaking; the band's frequency, gain and Q are
    // not touched here.
    m_xover->SetEqBandType(on ? shelfType : kPeaking, EqBand{band}, ch);
    if (IsLinkOpen()) {
        // The label follows the console's echo.
        m_xover->SendEqBand(ch, EqBand{band}, m_client);
        return;
    }
    if (m_sync) {
        if (band == 0)
            m_sync->ShowLowShelfLabel(on);
        else
            m_sync->ShowHighShelfLabel(on);
        m_sync->ShowEqBandCurve(band, ch);
    }
}

void TFmain::btnSH1Click(QObject* Sender) { ShelfSwitch(Sender, kLowShelf); }
void TFmain::btnSH4Click(QObject* Sender) { ShelfSwitch(Sender, kHighShelf); }
void TFmain::ShowHighShelfLabel(bool on)
{
    if (m_sync)
        m_sync->ShowHighShelfLabel(on);
}
void TFmain::ShowLowShelfLabel(bool on)
{
    if (m_sync)
        m_sync->ShowLowShelfLabel(on);
}

// --- on/off and flat ------------------------------------------------------------------------

void TFmain::EQPowerBtnClick(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    if (!b)
        return;
    // Tag 1 marks EQPowerBtn, whose partner is zEQPowerBtn; with another tag the partner is
    // EQPowerBtn.
    auto* partner = Find<TCnButton>(b->Tag() == 1 ? "zEQPowerBtn" : "EQPowerBtn");
    const bool on = b->Color() == clBtnFace;
    // Unlike the gate and compressor switches, both buttons change at once whether or not the link
    // is open. This also happens before the channel check, so they turn even without a model.
    LSync::ShowOnOffButton(b, on);
    LSync::ShowOnOffButton(partner, on);
    for (const char* name : {"btnSH4", "btnSH1"})
        if (auto* sh = Find<TCnButton>(name))
            sh->SetEnabled(on);
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    if (ch < 0)
        return;
    m_xover->SetEqEnabled(on, ch);
    // Band 0's command carries the enable byte.
    m_xover->SendEqBand(ch, EqBand{0}, m_client);
}

void TFmain::btnEqFlatClick(QObject*)
{
    if (IsEqOn() && m_xover)
        FlatEqBands(m_xover->GetSelectedChannel());
}

// Resets the four bands and both filters of a channel in the model and on screen, then sends one
// flat command instead of a command per band.
void TFmain::FlatEqBands(int ch)
{
    if (ch < 0 || !m_xover || !m_sync)
        return;
    const uint8_t zero = UsesFineScales(m_xover->GetDeviceVersion()) ? 24 : 12;
    for (int band = 0; band < 4; ++band) {
        // Frequency, gain, type and Q are all stored before the band is redrawn, so the curve is
        // never asked for with a half-reset band.
        m_xover->SetEqBandFreq(kFlatFrequency[band], EqBand{band}, ch);
        m_xover->SetEqBandGain(zero, EqBand{band}, ch);
        m_xover->SetEqBandType(kPeaking, EqBand{band}, ch);
        m_xover->SetEqBandQ(kFlatQ, EqBand{band}, ch);
        m_sync->ShowEqBandCurve(band, ch);
        m_sync->ShowEqBandControls(band, ch);
    }
    // The filters belong to flat as well. Their up-downs are set to the off steps separately, so
    // that the next click starts from there and not from the old position.
    m_sync->ResetFilters(ch);
    if (auto* u = Find<TUpDown>("upgateHP"))
        u->SetPosition(kHighPassOffStep);
    if (auto* u = Find<TUpDown>("upgateLP"))
        u->SetPosition(kLowPassOffStep);
    m_xover->SendFlatCommand(FlatKind::Channel, ch, m_client);
    Seams::Sleep(160);
}

// --- pages ----------------------------------------------------------------------------------

void TFmain::eqpgChange(QObject*)
{
    if (!m_xover || !m_sync)
        return;
    // Each page is loaded only when it is turned to, for the current linked channel. Pages not
    // listed, and the -1 of a missing eqpg, need no refresh.
    const int ch = m_xover->GetCurrentLinkedChannel();
    switch (EqPageIndex()) {
    case kGatePage: LUpdateGate::Start(ch); break;
    case kCompPage:
        if (CapsOf(ch).dynamics)
            m_sync->ShowCompressorControls(ch);
        break;
    case kEqPage: m_sync->RefreshEqBands(ch); break;
    default: break;
    }
}

void TFmain::GftClick(QObject*)
{
    if (auto* pg = Find<TPageControl>("eqpg"))
        pg->SetActivePageIndex(kEqPage);
    // The bands are refreshed here directly, so they are also updated when the EQ page was already
    // showing.
    if (m_xover && m_sync)
        m_sync->RefreshEqBands(m_xover->GetCurrentLinkedChannel());
}
