// Channel-strip editing: mute, solo, select, link, fade, pan, delay, polarity, phantom, digital input.
// Each handler finds the channel, stores the new value in the model and sends the strip's
// command. While the link is open, solo, link and selection wait for the console's answer;
// everything else shows at once.
#include "console/Channels.h"
#include "console/Client.h"
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/FrmainLayout.h"
#include "ui/Lconvert.h"
#include "ui/RefreshThreads.h"
#include "ui/Sync.h"
#include "ui/ValueTables.h"

namespace {
constexpr int kEditPause = 160;       // ms after most strip commands

// The channel of a family member from its name: the two characters from the 1-based
// position (one when the name ends after it), as a number, minus 1; -1 when they are not one.
int ChannelFromName(const QObject* sender, int position)
{
    if (!sender)
        return -1;
    // btnMut18 with position 7 gives "18" and so channel 17; btnMut5 gives "5" and channel 4. Text
    // that is not a number clears ok, and a number outside the channels fails ValidChannel, so
    // both end as -1.
    bool ok = false;
    const int n = sender->objectName().mid(position - 1, 2).toInt(&ok);
    return ok && ValidChannel(n - 1) ? n - 1 : -1;
}

int ChannelFromTag(const QObject* sender)
{
    // The tag is the channel itself, counted from 0, with no 1 taken off as for names. A null
    // sender or one that is no TComponent also gives -1.
    auto* c = dynamic_cast<const TComponent*>(sender);
    return c && ValidChannel(c->Tag()) ? c->Tag() : -1;
}

template <class T> T* As(QObject* sender) { return dynamic_cast<T*>(sender); }
}

// A missing client counts as a closed link, so the handlers then take their offline path.
bool TFmain::IsLinkOpen() const { return m_client && m_client->IsOpen(); }

void TFmain::BindStripHandlers()
{
    // Each family with a handler of its own, over the numbers its row lists.
    for (const FmainLayout::Family& f : FmainLayout::Families()) {
        // Copied into a local because the lambdas below capture it by value and run long after
        // this loop has ended.
        const FmainLayout::FamilyHandler handler = f.handler;
        if (!handler)
            continue;
        for (int n : f.numbers) {
            // The handlers that read the channel from the name rely on this form: prefix fad and
            // number 3 give fad3, which fad1PositionChangeUse reads as channel 2. A name that is
            // neither a button nor a slider is passed over.
            const QString name = f.prefix + QString::number(n);
            if (auto* b = Find<TCnButton>(name))
                b->OnClick = [this, handler](QObject* s) { (this->*handler)(s); };
            else if (auto* fader = Find<TiSlider>(name))
                fader->OnPositionChangeUser = [this, handler](QObject* s) { (this->*handler)(s); };
        }
    }
    if (auto* b = Find<TCnButton>("btnLink"))
        b->OnClick = [this](QObject* s) { btnLinkClick(s); };
    if (auto* b = Find<TCnButton>("PolarityBtn"))
        b->OnClick = [this](QObject* s) { PolarityBtnClick(s); };
    if (auto* b = Find<TCnButton>("delayBtn"))
        b->OnClick = [this](QObject* s) { delayBtnClick(s); };
    // The button may be of either class, so the plain TButton is tried only when no TCnButton has
    // the name.
    if (auto* b = Find<TCnButton>("btnSoloClear"))
        b->OnClick = [this](QObject* s) { btnSoloClearClick(s); };
    else if (auto* pb = Find<TButton>("btnSoloClear"))
        pb->OnClick = [this](QObject* s) { btnSoloClearClick(s); };
    // The lambda drops the direction of the click, since updelayClick reads the resulting position
    // instead.
    if (auto* u = Find<TUpDown>("updelay"))
        u->OnClick = [this](QObject* s, TUDBtnType) { updelayClick(s); };
    if (auto* u = Find<TUpDown>("upPan"))
        u->OnClick = [this](QObject* s, TUDBtnType) { upPanClick(s); };
    // Bound to the user's moves only: updelayClick and ShowChannelDelay set this slider from code,
    // and that must not come back as another edit.
    if (auto* d = Find<TiSlider>("delaysd"))
        d->OnPositionChangeUser = [this](QObject* s) { delaysdPositionChangeUser(s); };
}

// Mute: the button names its channel; a linked partner is left alone.
void TFmain::btnMut18Click(QObject* Sender)
{
    auto* b = As<TCnButton>(Sender);
    const int ch = ChannelFromName(Sender, 7);
    if (!b || ch < 0 || !m_xover)
        return;
    // The colour is the button's state: red means muted, and a click on any other colour mutes.
    const bool muted = b->Color() != clRed;
    b->SetColor(muted ? clRed : clBtnFace);
    // The model is written before the send, because SendChannelStrip is given only the channel and
    // not the new value.
    m_xover->SetChannelSwitch(ch, muted, ChannelSwitch::Mute);
    m_xover->SendChannelStrip(ch, m_client);
    Seams::Sleep(kEditPause);
}

void TFmain::btnSolo1Click(QObject* Sender)
{
    auto* b = As<TCnButton>(Sender);
    const int tag = ChannelFromTag(Sender);
    if (!b || tag < 0 || !m_xover || !m_sync)
        return;
    // The tag names the button's own channel; solo is switched on the channel the link resolves it
    // to, both online and offline.
    const int c = m_xover->ResolveLinkedChannel(tag);
    // Online nothing is recoloured or stored here. A button in clBtnFace is off, so this click
    // turns solo on, and only then does the selection follow, as it does offline.
    if (IsLinkOpen()) {
        // The console's strip frame sets the button and the model.
        if (b->Color() == clBtnFace)
            m_sync->SelectBySolo(c);
        m_xover->SendChannelSolo(c, m_client);
        return;
    }
    // Switching solo off offline leaves the selected channel as it is; only switching it on
    // selects.
    if (b->Color() == ColorSolo) {
        m_xover->SetChannelSwitch(c, false, ChannelSwitch::Solo);
        b->SetColor(clBtnFace);
        return;
    }
    b->SetColor(ColorSolo);
    // The model gets the selection and the solo switch before ShowSelectedChannel is called, so
    // the display is brought up to date last.
    m_xover->SelectChannel(c);
    m_xover->SetChannelSwitch(c, true, ChannelSwitch::Solo);
    m_sync->ShowSelectedChannel(c);
}

// Raised by the user's moves only. Offline only the touched channel changes; online the
// pair's master is stored and sent too, and the console moves the partner's fader.
void TFmain::fad1PositionChangeUse(QObject* Sender)
{
    auto* f = As<TiSlider>(Sender);
    const int ch = ChannelFromName(Sender, 4);
    if (!f || ch < 0 || !m_xover)
        return;
    // The position is cut to a whole number on its way into the model: 63.9 would be stored as 63.
    m_xover->SetChannelLevel(ch, uint32_t(int(f->Position())), ChannelLevel::Fader);
    if (!IsLinkOpen())
        return;
    // The command goes out for c alone. When c is the touched channel itself, the second store
    // only repeats the first.
    const int c = m_xover->ResolveLinkedChannel(ch);
    m_xover->SetChannelLevel(c, uint32_t(int(f->Position())), ChannelLevel::Fader);
    m_xover->SendChannelStrip(c, m_client);
}

void TFmain::btnch1Click(QObject* Sender)
{
    const int a = ChannelFromTag(Sender);
    if (a < 0 || !m_xover)
        return;
    const int m = m_xover->GetLinkMaster(a);
    const int c = m_xover->ResolveLinkedChannel(a);
    auto* nb = Find<TNotebook>("nbook");
    // Nothing is left to do when the pair's channel is already current and the notebook is on page
    // 0. If GetLinkMaster answers -1 the click is always carried out, even on the current channel.
    if (c == m_xover->GetCurrentLinkedChannel() && m != -1 && nb && nb->PageIndex() == 0)
        return;
    if (IsLinkOpen()) {
        // Directly, not through SendChannelSelect: the poll timer is left alone.
        m_xover->SendChannelSelect(SelectKind::Channel, c, m_client, 0);
    } else {
        LTurnChannel::Start(c);
        ShowHomePage();
    }
    // Channels without dynamics leave the gate and compressor steppers untouched.
    if (CapsOf(c).dynamics) {
        EnableGateControls(IsButtonOn(Find<TCnButton>("zGateBtn")));
        EnableCompControls(IsButtonOn(Find<TCnButton>("zcompBtn")));
    }
    Lconvert::ClearMemory();
}

void TFmain::btnLinkClick(QObject*)
{
    if (!m_xover || !m_sync)
        return;
    const int a = m_xover->GetCurrentChannel();
    if (!CapsOf(a).link)
        return;
    // From here b is the channel that carries the link flag, while a stays the current one, whose
    // solo colours are redrawn at the end.
    const int b = m_xover->ResolveLinkedChannel(a);
    // Online only the request is sent; the flag and the colours are left for the console's answer.
    if (IsLinkOpen()) {
        m_xover->SendChannelLink(b, m_client);
        return;
    }
    auto* link = Find<TCnButton>("btnLink");
    // The link button's colour decides the direction. Unlinking resets the channel buttons and
    // then lights b's own again; in the other order the reset would wipe it out. Linking resets
    // nothing and only lights the partner.
    if (link && link->Color() == ColorOn) {
        m_xover->SetLinkFlag(b, 0);
        link->SetColor(clBtnFace);
        ResetChannelButtonColors();
        if (auto* own = m_sync->FindChannelButton(b))
            own->SetColor(ColorOn);
    } else {
        m_xover->SetLinkFlag(b, 1);
        if (link)
            link->SetColor(ColorOn);
        if (auto* partner = m_sync->FindChannelButton(m_xover->GetLinkPartner(b)))
            partner->SetColor(ColorOn);
    }
    // Linking changes how both channels of the pair are resolved, so the solo colours of the
    // current channel and of its partner are both redrawn.
    m_sync->ShowSoloColours(a);
    m_sync->ShowSoloColours(m_xover->GetLinkPartner(a));
    ShowDeviceStatusText();
}

void TFmain::PolarityBtnClick(QObject* Sender)
{
    auto* b = As<TCnButton>(Sender);
    // A missing model is turned into channel -1, so the one test below covers both cases and
    // m_xover can be used after it. The delay and pan handlers do the same.
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    if (!b || ch < 0)
        return;
    // Only clBtnFace counts as off here, so a button in any other colour is switched off. The mute
    // button works the other way round: there only red counts as on.
    const bool on = b->Color() == clBtnFace;
    ShowPolarity(on);
    m_xover->SetChannelSwitch(ch, on, ChannelSwitch::Polarity);
    m_xover->SendChannelStrip(ch, m_client);
}

void TFmain::delayBtnClick(QObject* Sender)
{
    auto* b = As<TCnButton>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    if (!b || ch < 0)
        return;
    const bool on = b->Color() == clBtnFace;
    LSync::ShowOnOffButton(b, on);
    m_xover->SetChannelSwitch(ch, on, ChannelSwitch::Delay);
    // The model is updated in both cases. Only offline is the stepper enabled or disabled at once;
    // online the strip is sent instead.
    if (IsLinkOpen())
        m_xover->SendChannelStrip(ch, m_client);
    else
        EnableDelayUpDown(on);
}

void TFmain::updelayClick(QObject* Sender)
{
    auto* u = As<TUpDown>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    if (!u || ch < 0 || !m_sync)
        return;
    m_sync->ShowDelayText(u);
    // The slider is brought along with the stepper; as this is a move from code, it does not raise
    // delaysdPositionChangeUser.
    SetDelaySliderPosition(u->Position());
    m_xover->SetChannelLevel(ch, uint32_t(u->Position()), ChannelLevel::DelayTime);
    m_xover->SendChannelStrip(ch, m_client);
    Seams::Sleep(kEditPause);
}

void TFmain::delaysdPositionChangeUser(QObject* Sender)
{
    auto* sd = As<TiSlider>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    // While the delay is off the slider's moves change neither the stepper nor the model.
    if (!sd || ch < 0 || !m_sync || !IsButtonOn(Find<TCnButton>("delayBtn")))
        return;
    auto* u = Find<TUpDown>("updelay");
    if (!u)
        return;
    // The slider works through the stepper: the text and the stored delay are both taken from the
    // stepper afterwards, so all of them agree on the value it holds.
    u->SetPosition(int(sd->Position()));
    m_sync->ShowDelayText(u);
    m_xover->SetChannelLevel(ch, uint32_t(u->Position()), ChannelLevel::DelayTime);
    m_xover->SendChannelStrip(ch, m_client);
}

void TFmain::upPanClick(QObject* Sender)
{
    auto* u = As<TUpDown>(Sender);
    const int ch = m_xover ? m_xover->GetCurrentChannel() : -1;
    if (!u || ch < 0 || !m_sync)
        return;
    const int p = u->Position();
    // The stepper is centred on 0 and the model counts from 0, so 12 is added: -12 is stored as 0,
    // the centre as 12 and 5 as 17. The stepper must not go below -12, or the unsigned value would
    // wrap round to a huge one.
    m_xover->SetChannelLevel(ch, uint32_t(p + 12), ChannelLevel::Pan);
    if (IsLinkOpen())
        m_xover->SendChannelStrip(ch, m_client);
    else
        m_sync->ShowCentreZeroLedBars(u, Find<TiLedBar>("ltbar"), Find<TiLedBar>("rtbar"));
    Lconvert::ClearMemory();
}

void TFmain::dgt1Click(QObject* Sender)
{
    auto* b = As<TCnButton>(Sender);
    const int ch = ChannelFromName(Sender, 4);
    // There is no separate test for -1: the channel goes to CapsOf as it is, and inputButtons
    // decides.
    if (!b || !CapsOf(ch).inputButtons || !m_xover)
        return;
    const bool on = b->Color() != ColorOn;
    b->SetColor(on ? ColorOn : clBtnFace);
    m_xover->SetChannelSwitch(ch, on, ChannelSwitch::DigitalInput);
    m_xover->SendChannelStrip(ch, m_client);
    Seams::Sleep(kEditPause);
}

void TFmain::dc48v1Click(QObject* Sender)
{
    auto* b = As<TCnButton>(Sender);
    // Position 6 skips the 48 in the prefix: dc48v12 gives "12" and channel 11.
    const int ch = ChannelFromName(Sender, 6);
    if (!b || !CapsOf(ch).inputButtons || !m_xover)
        return;
    const bool on = b->Color() != clRed;
    b->SetColor(on ? clRed : clBtnFace);
    m_xover->SetChannelSwitch(ch, on, ChannelSwitch::Phantom);
    // Phantom power has a command of its own; the other switches here go out with the whole strip.
    m_xover->SendPhantomPower(ch, m_client);
    Seams::Sleep(kEditPause);
}

void TFmain::btnSoloClearClick(QObject*)
{
    if (!m_xover || !m_sync)
        return;
    // The solos are cleared on this side first, and the console is told afterwards, whether the
    // link is open or not.
    m_sync->ClearSolos();
    m_xover->SendSoloClear(m_client);
    SetDeviceReady();
}

void TFmain::ShowPolarity(bool on)
{
    // This only shows the state; storing and sending it is up to the caller, as in
    // PolarityBtnClick.
    if (auto* b = Find<TCnButton>("PolarityBtn")) {
        b->SetColor(on ? ColorOn : clBtnFace);
        b->SetCaption(on ? "ON" : "OFF");
    }
    if (auto* e = Find<TEdit>("edPolarity"))
        e->SetText(on ? " +180 " : "   0  ");
}

void TFmain::ShowChannelDelay(bool on, int value)
{
    LSync::ShowOnOffButton(Find<TCnButton>("delayBtn"), on);
    SetDelaySliderPosition(value);
    // The stepper gets its position before ShowDelayText is called with it, so the text is made
    // from the new value and not the old one.
    auto* u = Find<TUpDown>("updelay");
    if (u)
        u->SetPosition(value);
    if (m_sync)
        m_sync->ShowDelayText(u);
}

void TFmain::SetDelaySliderPosition(int value)
{
    if (auto* sd = Find<TiSlider>("delaysd"))
        sd->SetPosition(value);
}

void TFmain::EnableDelayUpDown(bool enabled)
{
    if (auto* u = Find<TUpDown>("updelay"))
        u->SetEnabled(enabled);
}
