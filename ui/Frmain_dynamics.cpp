// The gate, compressor and enhancer editors of the selected channel. Each edit stores
// the up-down's position in the model, shows what depends on it and sends the section's
// whole command; the on/off switches wait for the console's echo while the link is open.
#include "console/Channels.h"
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/RefreshThreads.h"
#include "ui/Sync.h"

namespace {
// The section pages of eqpg.
constexpr int kHomePage = 0, kGatePage = 1, kCompPage = 2;
}

// Looks each control up by name and gives it a lambda that forwards to the member handler. A name
// that isn't found is skipped, so the controls have to exist before this runs; one built later
// stays without a handler.
void TFmain::BindDynamicsHandlers()
{
    struct UpDownBinding {
        const char* name;
        void (TFmain::*handler)(QObject*);
    };
    // bigThresUp and smallThresUp share a handler, as do zThres and upthres. The handlers take the
    // value from whichever control sent the click, so both controls of a pair edit the same
    // parameter.
    const UpDownBinding upDowns[] = {
        {"bigThresUp", &TFmain::bigThresUpClick},     {"smallThresUp", &TFmain::bigThresUpClick},
        {"upgateAttack", &TFmain::upgateAttackClick}, {"upGateReleases", &TFmain::upGateReleasesClick},
        {"upgateHP", &TFmain::upgateHPClick},         {"upgateLP", &TFmain::upgateLPClick},
        {"zThres", &TFmain::zThresClick},             {"upthres", &TFmain::zThresClick},
        {"upattack", &TFmain::upattackClick},         {"upRelse", &TFmain::upRelseClick},
        {"upratio", &TFmain::upratioClick},           {"upgain", &TFmain::upgainClick},
        {"UpProcess", &TFmain::UpProcessClick},       {"upContuor", &TFmain::upContuorClick},
    };
    // The handler pointer is copied into the lambda as h. Capturing b by reference would leave the
    // lambda pointing into this local table after the method returns.
    for (const UpDownBinding& b : upDowns)
        if (auto* u = Find<TUpDown>(b.name))
            u->OnClick = [this, h = b.handler](QObject* s, TUDBtnType) { (this->*h)(s); };
    for (const char* name : {"GateBtn", "zGateBtn"})
        if (auto* b = Find<TCnButton>(name))
            b->OnClick = [this](QObject* s) { GateBtnClick(s); };
    for (const char* name : {"compBtn", "zcompBtn"})
        if (auto* b = Find<TCnButton>(name))
            b->OnClick = [this](QObject* s) { compBtnClick(s); };
    if (auto* b = Find<TCnButton>("zorvoPower"))
        b->OnClick = [this](QObject* s) { zorvoPowerClick(s); };
    if (auto* i = Find<TImage>("gimg"))
        i->OnClick = [this](QObject* s) { gimgClick(s); };
    if (auto* i = Find<TImage>("dimg"))
        i->OnClick = [this](QObject* s) { dimgClick(s); };
    if (auto* p = Find<TPanel>("Panel50"))
        p->OnClick = [this](QObject* s) { dimgClick(s); };
}

// Gives -1 when eqpg is not found. That matches none of the page constants, so callers can compare
// the result without a check of their own.
int TFmain::EqPageIndex() const
{
    auto* pg = Find<TPageControl>("eqpg");
    return pg ? pg->ActivePageIndex() : -1;
}

// --- helpers --------------------------------------------------------------------------------

void TFmain::ShowGateThreshold(int ch)
{
    // Only the channel is passed, not the value, so the new threshold has to be in the model
    // already; GateEdit stores it before calling here.
    if (m_sync)
        m_sync->ShowGateThresholdText(ch);
    // With the gate page up and bigThresUp moved to 30, smallThresUp is set to 30 as well; on the
    // home page it goes the other way. On other pages neither moves.
    auto* big = Find<TUpDown>("bigThresUp");
    auto* small = Find<TUpDown>("smallThresUp");
    if (!big || !small)
        return;
    // The up-down of the page not shown follows the one the user moved.
    if (EqPageIndex() == kHomePage)
        big->SetPosition(small->Position());
    else if (EqPageIndex() == kGatePage)
        small->SetPosition(big->Position());
}

// The state is read from the button, not from the model. With the link open SectionSwitch leaves
// the button alone, so this keeps giving the old state until the echo arrives.
bool TFmain::IsGateOn() const { return IsButtonOn(Find<TCnButton>("GateBtn")); }
bool TFmain::IsCompOn() const { return IsButtonOn(Find<TCnButton>("compBtn")); }

// Switching on refreshes the channel's lamps through one call and ignores lamp; switching off
// clears just the given lamp and ignores ch.
void TFmain::ForwardDynamicsRefresh(int ch, DynamicsLamp lamp, bool on)
{
    if (!m_sync)
        return;
    if (on)
        m_sync->ShowDynamicsLeds(ch);
    else
        m_sync->ClearDynamicsLed(lamp);
}

void TFmain::DrawGateCurveImage(int ch)
{
    if (m_sync)
        m_sync->DrawGateCurveImage(ch);
}

void TFmain::DrawCompCurveImage(int ch)
{
    if (m_sync)
        m_sync->DrawCompCurveImage(ch);
}

// --- gate -----------------------------------------------------------------------------------

// One gate up-down: its channel, its value stored, what depends on it shown, the gate
// command sent, then the pause its row asks (0 none).
void TFmain::GateEdit(QObject* Sender, bool fromCurrent, GateParam kind, int pauseMs)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    // Without a model the channel is -1, and the check below returns before m_xover is used.
    // Threshold, attack and release edit the current channel, the two filters the selected one.
    const int ch = !m_xover ? -1 : fromCurrent ? m_xover->GetCurrentChannel() : m_xover->GetSelectedChannel();
    if (!u || ch < 0)
        return;
    // The value is stored first because the curve, the threshold and filter displays and the send
    // below are given just the channel. In another order they would work from the previous value.
    m_xover->SetGateParam(ch, uint8_t(u->Position()), kind);
    switch (kind) {
    case GateParam::Threshold:
        DrawGateCurveImage(ch);
        ShowGateThreshold(ch);
        break;
    case GateParam::Attack:
        if (m_sync)
            m_sync->ShowDynamicsTimeText(GateTime::Attack, u);
        break;
    case GateParam::Release:
        if (m_sync)
            m_sync->ShowDynamicsTimeText(GateTime::Release, u);
        break;
    case GateParam::HighPass:
        if (m_sync)
            m_sync->ShowFilterControls(FilterSide::HighPass, ch);
        break;
    case GateParam::LowPass:
        if (m_sync)
            m_sync->ShowFilterControls(FilterSide::LowPass, ch);
        break;
    default: break;
    }
    // The command goes out even when there is no m_sync and nothing could be shown; the display is
    // optional, the model and the link are not tied to it.
    m_xover->SendGate(ch, m_client);
    if (pauseMs > 0)
        Seams::Sleep(pauseMs);
}

void TFmain::bigThresUpClick(QObject* Sender) { GateEdit(Sender, true, GateParam::Threshold, 100); }
void TFmain::upgateAttackClick(QObject* Sender) { GateEdit(Sender, true, GateParam::Attack, 100); }
void TFmain::upGateReleasesClick(QObject* Sender)
{
    // The release is edited only where its text edit exists.
    if (Find<TEdit>("edupGateReleases"))
        GateEdit(Sender, true, GateParam::Release, 100);
}
// The filter steps are stored as gate parameters and leave with the gate command, which is why
// they go through GateEdit too. The high-pass edit asks for no pause, the low-pass one for 160 ms.
void TFmain::upgateHPClick(QObject* Sender) { GateEdit(Sender, false, GateParam::HighPass, 0); }
void TFmain::upgateLPClick(QObject* Sender) { GateEdit(Sender, false, GateParam::LowPass, 160); }

// One on/off pair of a section: offline both buttons and the section's up-downs change at
// once; online only the command goes, and the console's echo turns the buttons.
void TFmain::SectionSwitch(TCnButton* b, TCnButton* partner, bool gate)
{
    const int ch = m_xover ? m_xover->GetSelectedChannel() : -1;
    // Both buttons of the pair must exist. If one is not found the click changes nothing, so the
    // two cannot come to show different states here.
    if (!b || !partner || ch < 0)
        return;
    // A click asks for the opposite of what the button shows: clBtnFace means off, so on becomes
    // true. Online, a second click before the echo still finds the old colour and asks for the
    // same state again.
    const bool on = b->Color() == clBtnFace;
    const bool online = IsLinkOpen();
    if (!online) {
        LSync::ShowOnOffButton(b, on);
        LSync::ShowOnOffButton(partner, on);
        gate ? EnableGateControls(on) : EnableCompControls(on);
    }
    // The model changes online and offline alike, and before the send, which takes only the
    // channel and no on/off argument.
    gate ? m_xover->SetGateEnabled(on, ch) : m_xover->SetCompEnabled(on, ch);
    if (online)
        gate ? m_xover->SendGate(ch, m_client) : m_xover->SendCompressor(ch, m_client);
}

void TFmain::GateBtnClick(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    // Either button may be the sender; the other one of the pair is looked up by name as its
    // partner.
    if (b)
        SectionSwitch(b, Find<TCnButton>(b->Name() == "GateBtn" ? "zGateBtn" : "GateBtn"), true);
}

// --- compressor -----------------------------------------------------------------------------

void TFmain::zThresClick(QObject* Sender)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    if (!u || ch < 0)
        return;
    // Stored before the curve and the threshold display are refreshed, since both are asked for by
    // channel alone.
    m_xover->SetCompParam(ch, uint8_t(u->Position()), CompParam::Threshold);
    DrawCompCurveImage(ch);
    if (m_sync)
        m_sync->ShowCompThreshold(ch);
    m_xover->SendCompressor(ch, m_client);
    Seams::Sleep(100);
}

void TFmain::CompEdit(QObject* Sender, bool fromCurrent, CompParam kind)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    const int ch = !m_xover ? -1 : fromCurrent ? m_xover->GetCurrentChannel() : m_xover->GetSelectedChannel();
    if (!u || ch < 0)
        return;
    m_xover->SetCompParam(ch, uint8_t(u->Position()), kind);
    // Ratio and gain also redraw the curve, while attack and release only update their texts.
    // Without m_sync all of this is skipped, but the stored value is still sent.
    if (m_sync) {
        switch (kind) {
        case CompParam::Attack: m_sync->ShowDynamicsEditText(CompText::Attack, u); break;
        case CompParam::Release: m_sync->ShowDynamicsEditText(CompText::Release, u); break;
        case CompParam::Ratio:
            m_sync->ShowCompRatioText(ch);
            DrawCompCurveImage(ch);
            break;
        case CompParam::Gain:
            m_sync->ShowDynamicsEditText(CompText::MakeupGain, u);
            DrawCompCurveImage(ch);
            break;
        default: break;
        }
    }
    m_xover->SendCompressor(ch, m_client);
    Seams::Sleep(100);
}

void TFmain::upattackClick(QObject* Sender) { CompEdit(Sender, false, CompParam::Attack); }
void TFmain::upRelseClick(QObject* Sender) { CompEdit(Sender, false, CompParam::Release); }
// Ratio edits the current channel, while attack, release and gain edit the selected one.
void TFmain::upratioClick(QObject* Sender) { CompEdit(Sender, true, CompParam::Ratio); }
void TFmain::upgainClick(QObject* Sender) { CompEdit(Sender, false, CompParam::Gain); }

void TFmain::compBtnClick(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    // Here the partner is found through the tag: a button tagged 1 is paired with its own name
    // prefixed by z, so compBtn gives zcompBtn. With another tag the partner is compBtn.
    if (b)
        SectionSwitch(b, Find<TCnButton>(b->Tag() == 1 ? "z" + b->Name() : QString("compBtn")), false);
}

// --- enhancer -------------------------------------------------------------------------------

void TFmain::EnhancerEdit(QObject* Sender, EnhancerParam kind)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentLinkedChannel() : -1;
    if (!u || ch < 0)
        return;
    m_xover->SetEnhancerParam(kind, uint8_t(u->Position()), ch);
    // With the link open only the command goes out and nothing is shown here; offline the
    // up-down's display is updated directly.
    if (IsLinkOpen())
        m_xover->SendEnhancer(ch, m_client);
    else if (m_sync)
        m_sync->ShowEnhancerUpDown(u->Position(), u, false);
}

void TFmain::UpProcessClick(QObject* Sender) { EnhancerEdit(Sender, EnhancerParam::Process); }
void TFmain::upContuorClick(QObject* Sender) { EnhancerEdit(Sender, EnhancerParam::Contour); }

void TFmain::zorvoPowerClick(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentLinkedChannel() : -1;
    if (!b || ch < 0)
        return;
    // Example: a red button gives wasOn true, so 1 is stored for off, and offline the button turns
    // to clBtnFace with the caption OFF.
    const bool wasOn = b->Color() == clRed;
    // The model keeps the power byte inverted: 1 is off.
    m_xover->SetEnhancerParam(EnhancerParam::Power, wasOn ? 1 : 0, ch);
    // Online the button keeps its look and the method ends here; the colour and caption below are
    // set only while no link is open.
    if (IsLinkOpen()) {
        m_xover->SendEnhancer(ch, m_client);
        return;
    }
    b->SetColor(wasOn ? clBtnFace : clRed);
    b->SetCaption(wasOn ? "OFF" : "ON");
}

// --- page clicks ----------------------------------------------------------------------------

void TFmain::gimgClick(QObject*)
{
    if (auto* pg = Find<TPageControl>("eqpg"))
        pg->SetActivePageIndex(kGatePage);
    // The gate page is refreshed through LUpdateGate, not by a direct m_sync call as dimgClick
    // does for the compressor.
    if (m_xover)
        LUpdateGate::Start(m_xover->GetCurrentLinkedChannel());
}

void TFmain::dimgClick(QObject*)
{
    if (auto* pg = Find<TPageControl>("eqpg"))
        pg->SetActivePageIndex(kCompPage);
    const int ch = m_xover ? m_xover->GetCurrentLinkedChannel() : -1;
    // The page has already turned by now. For a channel without dynamics it simply stays as it
    // was, with no compressor values loaded.
    if (CapsOf(ch).dynamics && m_sync)
        m_sync->ShowCompressorControls(ch);
}
