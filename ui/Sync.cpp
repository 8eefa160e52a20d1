/*
 * Paints the window from the console state: routines read g_mixer, g_system and the LXover model,
 * find controls by object name when they need them, and set positions, colours and texts. A
 * look-up can come back empty, so a missing control is either passed over or ends the routine.
 * Choosing a channel runs through ShowSelectedChannel, which settles on the master of a linked
 * pair, selects it in the model and refreshes section by section. The gate, the EQ bands and the
 * link and solo colours are queued there, so they are painted after the event has returned. Where
 * a text is read back from an up-down, the position has to be set first. ClearSolos, ResetFilters
 * and the two selecting routines also change state.
 */
#include "ui/Sync.h"
#include "ui/Lconvert.h"
#include "console/Channels.h"
#include "console/Lxover.h"
#include "controls/LMyLed.h"
#include "controls/TSlider.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/EffectTables.h"
#include "ui/Frmain.h"
#include "ui/PageTables.h"
#include "ui/RefreshThreads.h"
#include "ui/ValueTables.h"
#include "ui/curves/CurveRendering.h"
#include "ui/curves/TransferCurves.h"
#include <vector>

namespace {
// Rows count from 0 here, while control names and PageTables::AuxSendChannels count from 1, which
// is why callers pass row + 1 to those.
bool ValidRow(int row) { return row >= 0 && row < kAuxRowCount; }

// Object names are a prefix and a number with no padding: Name("btnch", 0 + 1) gives "btnch1" for
// channel 0.
QString Name(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

// Text of an edit, label, static text or spin edit, whichever the window made of the name.
void SetTextOf(const TFmain& w, const QString& name, const QString& text)
{
    // The first class that has a control of this name takes the text, and the later ones are not
    // tried. When none has it, the call does nothing.
    if (auto* e = w.Find<TEdit>(name))
        e->SetText(text);
    else if (auto* l = w.Find<TLabel>(name))
        l->SetCaption(text);
    else if (auto* s = w.Find<TsSpinEdit>(name))
        s->SetText(text);
}

// Looks for the same three classes as SetTextOf, so a true answer means that SetTextOf will find a
// target.
bool HasText(const TFmain& w, const QString& name)
{
    return w.Find<TEdit>(name) || w.Find<TLabel>(name) || w.Find<TsSpinEdit>(name);
}

// The small setters below accept null, so the result of a Find can be handed straight to them
// without a test at each call.
void SetColour(TCnButton* b, TColor c)
{
    if (b)
        b->SetColor(c);
}

void SetPos(TUpDown* u, int v)
{
    if (u)
        u->SetPosition(v);
}

void SetPos(TiSlider* s, double v)
{
    if (s)
        s->SetPosition(v);
}

void Show(TControl* c, bool on)
{
    if (c)
        c->SetVisible(on);
}

void Enable(TControl* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}

// The high-pass and low-pass edits: Hz without a unit up to 900, then kHz with "K".
QString FilterFrequencyText(int step)
{
    // A step outside the table yields an empty text, which clears the edit it is written to.
    if (!EqFrequencyTable.Has(step))
        return QString();
    const double hz = EqFrequencyTable.values[step];
    // The unit is chosen by the step, not by the value of hz, so kKiloHertzFirstStep has to stay
    // in line with the table. From that step on, an entry of 2000 Hz is formatted as 2 and
    // followed by "K".
    return step >= kKiloHertzFirstStep ? NumberText(hz * 0.001) + "K" : NumberText(hz);
}
}

// May be null, so the routines that need the model test it before use.
LXover* LSync::Model() const { return m_w.m_xover; }

TCnButton* LSync::FindLinkButton() const { return m_w.Find<TCnButton>("btnLink"); }
// Channels are numbered from 0 and their buttons from 1. Not every channel has a button, so the
// result has to be treated as possibly null.
TCnButton* LSync::FindChannelButton(int ch) const { return m_w.Find<TCnButton>(Name("btnch", ch + 1)); }
TCnButton* LSync::FindSoloButton(int ch) const { return m_w.Find<TCnButton>(Name("btnSolo", ch + 1)); }

// Sets colour and caption together, for buttons that spell out their state; ShowButtonOn leaves
// the caption alone.
void LSync::ShowOnOffButton(TCnButton* b, bool on)
{
    if (!b)
        return;
    b->SetColor(on ? ColorOn : clBtnFace);
    b->SetCaption(on ? "ON" : "OFF");
}

void LSync::ShowButtonOn(TCnButton* b, bool on, TColor onColour)
{
    if (b)
        b->SetColor(on ? onColour : clBtnFace);
}

// --- the selected channel

void LSync::ShowSelectedChannel(int n)
{
    LXover* x = Model();
    if (!x || !ValidChannel(n))
        return;
    // A point of the channel shown before is never dragged on into this one.
    m_w.ReleaseEqDrag();
    TCnButton* own = FindChannelButton(n);
    TCnButton* link = FindLinkButton();
    // A channel without a partner is returned as its own partner, so p equal to n means there is
    // no second button to light.
    const int p = x->GetLinkPartner(n);
    TCnButton* partner = p != n ? FindChannelButton(p) : nullptr;
    // -1 means that no link is active. Any other value is the channel whose settings stand for the
    // pair.
    const int m = x->GetLinkMaster(n);

    // The reset has to come before the colouring, or it would wipe the highlight that is set next.
    m_w.ResetChannelButtonColors();
    SetColour(own, ColorOn);

    // From here on everything is painted for shown, not for n. If 4 is the master of a linked pair
    // 4 and 5, choosing 5 selects 4 in the model and shows the settings of 4, with both buttons
    // lit.
    int shown = n;
    if (CapsOf(n).link && m != -1) {
        x->SelectChannel(m);
        SetColour(link, ColorOn);
        SetColour(partner, ColorOn);
        shown = m;
    } else {
        SetColour(link, clBtnFace);
        x->SelectChannel(n);
    }

    // This is queued, so the link and solo colours are painted after this routine has returned and
    // the model already holds the new selection.
    LProcLinkSolo::Start(shown);
    // The capabilities are taken from shown, since that is the record displayed. A section the
    // channel lacks is not refreshed, so its controls keep their old values.
    const ChannelCaps caps = CapsOf(shown);
    if (caps.dynamics)
        ShowDelayAndPolarity(shown);
    if (caps.toMain)
        ShowRoutingButtons(shown);
    if (caps.pan)
        ShowPan(shown);
    // Queued as well, and without a capability test, so ShowGateControls runs later for whatever
    // channel is shown.
    LUpdateGate::Start(shown);
    if (caps.dynamics)
        ShowCompressorControls(shown);
    RefreshEqBands(shown);
    if (caps.auxSends)
        ShowAuxFaders(shown);
    m_w.ShowPageForChannel(shown);
    Seams::Sleep(1);
}

// Paints or clears the highlight of the current channel, and of its partner while the link is
// active. The selection itself is not touched, so calling it with off and then without restores
// the same picture.
void LSync::MarkSelectedChannelButtons(bool off)
{
    LXover* x = Model();
    if (!x)
        return;
    const int ch = x->GetCurrentChannel();
    if (ch < 0)
        return;
    const TColor c = off ? clBtnFace : ColorOn;
    SetColour(FindChannelButton(ch), c);
    if (x->GetLinkMaster(ch) != -1)
        SetColour(FindChannelButton(x->GetLinkPartner(ch)), c);
}

// --- strip buttons, faders, solos and links

void LSync::ShowPhantomButton(int ch)
{
    if (!CapsOf(ch).inputButtons)
        return;
    ShowButtonOn(m_w.Find<TCnButton>(Name("dc48v", ch + 1)), g_mixer.ch[ch].phantom != 0, clRed);
}

void LSync::ShowInputButtons(int ch)
{
    if (!CapsOf(ch).inputButtons)
        return;
    ShowPhantomButton(ch);
    ShowButtonOn(m_w.Find<TCnButton>(Name("dgt", ch + 1)), g_mixer.ch[ch].digitalInput != 0, ColorOn);
}

void LSync::ShowGlobalButtons()
{
    for (int ch = 0; ch < kInputCount; ++ch)
        ShowInputButtons(ch);
    for (int row = 0; row < kAuxRowCount; ++row)
        ShowAuxPostButton(row);
    ShowSoloMuteFaders();
}

// Repaints the strips, the aux post buttons and the system page. The EQ, dynamics, pan and aux
// faders of the selected channel are not refreshed here; ShowSelectedChannel does that.
void LSync::RefreshAfterLoad()
{
    ShowGlobalButtons();
    ShowSystemPage();
}

void LSync::ShowMuteAndFader(int ch)
{
    if (!ValidChannel(ch))
        return;
    SetPos(m_w.Find<TiSlider>(Name("fad", ch + 1)), g_mixer.ch[ch].fader);
    ShowButtonOn(m_w.Find<TCnButton>(Name("btnMut", ch + 1)), g_mixer.ch[ch].mute != 0, clRed);
}

// Takes the position from the caller and does not itself store it in g_mixer, unlike
// ShowMuteAndFader, which shows the stored fader value.
void LSync::MoveFader(int ch, int position)
{
    if (ValidChannel(ch))
        SetPos(m_w.Find<TiSlider>(Name("fad", ch + 1)), position);
}

void LSync::ShowSoloMuteFaders()
{
    // The linkable channels show their pair's solo; TapeIN, the one other solo, its own.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        if (CapsOf(ch).link)
            ShowSoloColours(ch);
        else if (CapsOf(ch).solo)
            ShowButtonOn(FindSoloButton(ch), g_mixer.ch[ch].solo != 0, ColorSolo);
    }
    for (int ch = 0; ch < kChannelCount; ++ch)
        ShowMuteAndFader(ch);
    for (int ch = 0; ch < kInputCount; ++ch)
        ShowInputButtons(ch);
}

void LSync::ShowLinkButton(int ch)
{
    LXover* x = Model();
    if (!x || !ValidChannel(ch))
        return;
    // The link button stands for one channel at a time, lit while that channel has a link master.
    // The status text follows it, because a linked pair is written with both names.
    ShowButtonOn(FindLinkButton(), x->GetLinkMaster(ch) != -1);
    m_w.ShowDeviceStatusText();
}

void LSync::ShowLinkColours(int n)
{
    LXover* x = Model();
    if (!x || !ValidChannel(n))
        return;
    const int p = x->GetLinkPartner(n);
    if (CapsOf(n).link && x->GetLinkMaster(n) != -1) {
        SetColour(FindChannelButton(n), ColorOn);
        SetColour(FindChannelButton(p), ColorOn);
    } else if (p != n) {
        // Without an active link only the partner's highlight is taken away. The button of n keeps
        // its colour, since n may be the channel being shown.
        SetColour(FindChannelButton(p), clBtnFace);
    }
}

void LSync::ShowSoloColours(int n)
{
    LXover* x = Model();
    if (!x || !ValidChannel(n))
        return;
    const int p = x->GetLinkPartner(n);
    const int m = x->GetLinkMaster(n);
    if (CapsOf(n).link && m != -1) {
        // A linked pair has one solo state, that of the master. With master 2 and partner 3, a set
        // solo byte in channel 2 lights both buttons even if the byte of channel 3 is 0.
        const bool on = g_mixer.ch[m].solo != 0;
        ShowButtonOn(FindSoloButton(n), on, ColorSolo);
        ShowButtonOn(FindSoloButton(p), on, ColorSolo);
        return;
    }
    // Unlinked, each channel shows its own byte. The partner is painted too, so that a button lit
    // through an earlier link falls back to its own state.
    ShowButtonOn(FindSoloButton(n), g_mixer.ch[n].solo != 0, ColorSolo);
    if (CapsOf(n).link)
        ShowButtonOn(FindSoloButton(p), g_mixer.ch[p].solo != 0, ColorSolo);
}

// Every solo byte is cleared, as the console clears them on the solo-clear command,
// even where a button is missing.
void LSync::ClearSolos()
{
    for (int ch = 0; ch < kChannelCount; ++ch) {
        if (!CapsOf(ch).solo)
            continue;
        g_mixer.ch[ch].solo = 0;
        SetColour(FindSoloButton(ch), clBtnFace);
    }
    // The main solo lives in g_system rather than in a channel record, so the loop above does not
    // reach it.
    g_system.mainSolo = 0;
    SetColour(m_w.Find<TCnButton>("btnsysMainSolo"), clBtnFace);
}

// Lets a solo press move the selection to the soloed channel, and does nothing when that channel
// is already the one shown, alone or through its linked pair.
void LSync::SelectBySolo(int n)
{
    LXover* x = Model();
    if (!x || !ValidChannel(n))
        return;
    const int s = x->GetSelectedChannel();
    if (s < 0)
        return;
    int chosen = -1;
    // Two channels belong to the same pair when they have the same left channel. Coming from
    // another pair, ResolveLinkedChannel decides which channel stands for n; within the pair, n
    // itself is taken, and only while the link is off.
    if (x->GetLinkedLeftChannel(n) != x->GetLinkedLeftChannel(s))
        chosen = x->ResolveLinkedChannel(n);
    else if (!x->IsLinkPairActive(s) && n != s)
        chosen = n;
    if (chosen < 0)
        return;
    // The mark is set before the selection, so it already stands at 1 when SelectChannel begins.
    x->m_soloSelectionMark = 1;
    x->SelectChannel(chosen);
    m_w.LogEvent("set active index  by solo is :" + QString::number(chosen));
}

// Gives an empty text without a model or a selection, the plain name for an unlinked channel, and
// "low-high" for a linked one.
QString LSync::GetStatusText() const
{
    LXover* x = Model();
    const int s = x ? x->GetSelectedChannel() : -1;
    if (s < 0)
        return QString();
    if (x->GetLinkMaster(s) == -1)
        return ChannelNameTable.At(s);
    // Starting from the left channel keeps the order of the two names the same whichever of the
    // pair is selected.
    const int low = x->GetLinkedLeftChannel(s);
    const int high = x->GetLinkPartner(low);
    return ChannelNameTable.At(low) + "-" + ChannelNameTable.At(high);
}

// --- routing, pan, delay and polarity

void LSync::ShowRoutingButtons(int ch)
{
    // A channel without a select button leaves the five buttons as they are.
    if (!ValidChannel(ch) || !FindChannelButton(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    const bool on[5] = {r.main != 0, r.sub[0] != 0, r.sub[1] != 0, r.sub[2] != 0, r.sub[3] != 0};
    for (int k = 0; k < 5; ++k)
        ShowButtonOn(m_w.Find<TCnButton>(Name("subAsign", k)), on[k]);
}

void LSync::ShowPan(int ch)
{
    if (!CapsOf(ch).pan)
        return;
    auto* pan = m_w.Find<TUpDown>("upPan");
    // The record holds pan from 0 with the centre at 12, and the up-down is centred on 0: a stored
    // 12 becomes 0, a stored 5 becomes -7.
    SetPos(pan, int(g_mixer.ch[ch].pan) - 12);
    // The bars read the up-down's position, so it has to be set first.
    ShowCentreZeroLedBars(pan, m_w.Find<TiLedBar>("ltbar"), m_w.Find<TiLedBar>("rtbar"));
}

void LSync::ShowDelayAndPolarity(int ch)
{
    if (!ValidChannel(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    // The stored time is an unsigned 32-bit value. It is capped at the largest int before the
    // cast, so 0x80000000 is shown as 0x7FFFFFFF and not as a negative delay. A bypass of 0 means
    // that the delay is on.
    m_w.ShowChannelDelay(r.delayBypass == 0, int(qMin<uint32_t>(r.delayTime, 0x7FFFFFFF)));
    m_w.ShowPolarity(r.polarity != 0);
}

// --- aux sends

void LSync::ShowAuxSendControls(int row)
{
    if (!ValidRow(row))
        return;
    // The channel numbers returned count from 1, so they go into the control name as they are and
    // into the level array less one. For row 0 and number 38 the control is "aux1_bus38" and the
    // level is level[37].
    for (int n : PageTables::AuxSendChannels(row + 1)) {
        auto* u = m_w.Find<TUpDown>(QString("aux%1_bus%2").arg(row + 1).arg(n));
        if (!u)
            return;
        u->SetPosition(g_mixer.aux[row].level[n - 1]);
        // Has to follow SetPosition, because the text is made from the position of the up-down.
        DecodeAuxSendControl(u);
    }
}

void LSync::DecodeAuxSendControl(TUpDown* u)
{
    LXover* x = Model();
    if (!u || !x)
        return;
    // The edit is found through the name of its up-down: "aux1_bus38" writes to "ed_aux1_bus38".
    // Renaming one of the two without the other stops the text from updating.
    if (auto* e = m_w.Find<TEdit>("ed_" + u->Name()))
        e->SetText(SendLevelText(u->Position(), x->GetDeviceVersion()));
}

void LSync::ShowAuxPostButton(int row)
{
    if (ValidRow(row))
        ShowButtonOn(m_w.Find<TCnButton>(Name("AuxPost", row + 1)), g_mixer.aux[row].post != 0, clRed);
}

// The channel is the first highlighted select button. Not every number has a button
// (none for NC1 and NC2), so a missing one is passed over: stopping there would leave
// the faders still for TapeIN, TalkBack, FX1 and FX2.
void LSync::ShowAuxFader(int row)
{
    if (!ValidRow(row))
        return;
    int ch = -1;
    for (int c = 0; c < kChannelCount && ch < 0; ++c)
        if (TCnButton* b = FindChannelButton(c); b && b->Color() != clBtnFace)
            ch = c;
    // With a linked pair lit, the lower channel number supplies the level. With no button lit, ch
    // stays -1 and the fader is not moved.
    if (ch >= 0)
        SetPos(m_w.Find<TiSlider>(Name("bus_sd", row + 1)), g_mixer.aux[row].level[ch]);
}

// Moves all the send faders for a channel the caller names, where ShowAuxFader works the channel
// out from the button colours.
void LSync::ShowAuxFaders(int ch)
{
    if (!ValidChannel(ch))
        return;
    for (int row = 0; row < kAuxRowCount; ++row)
        SetPos(m_w.Find<TiSlider>(Name("bus_sd", row + 1)), g_mixer.aux[row].level[ch]);
}

// --- equaliser and filters

void LSync::RefreshEqBands(int ch)
{
    if (!ValidChannel(ch))
        return;
    // Each band is queued separately and drawn later, while the power buttons below change at
    // once.
    for (int band = 0; band < kEqBandCount; ++band)
        LUpdateEQ::Start(ch, band);
    ShowEqPowerButtons(ch);
}

void LSync::ShowEqPowerButtons(int ch)
{
    if (!ValidChannel(ch))
        return;
    // The record stores a bypass, so 0 means that the equaliser is on. Both power buttons show the
    // same state.
    const bool on = g_mixer.ch[ch].eqBypass == 0;
    ShowOnOffButton(m_w.Find<TCnButton>("EQPowerBtn"), on);
    ShowOnOffButton(m_w.Find<TCnButton>("zEQPowerBtn"), on);
}

// Sets frequency, Q and gain of one band from the record, each position before its text. Bands
// count from 0 and control names from 1, so band 3 uses "up_freq4". The first up-down missing ends
// the routine, and what was set before it stays.
void LSync::ShowEqBandControls(int b, int ch)
{
    if (!ValidChannel(ch) || b < 0 || b >= kEqBandCount)
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    const int k = b + 1;
    auto* freq = m_w.Find<TUpDown>(Name("up_freq", k));
    if (!freq)
        return;
    freq->SetPosition(r.bandFreq[b]);
    ShowEqUpDownText(EqField::Frequency, freq);
    auto* q = m_w.Find<TUpDown>(Name("q_up_freq", k));
    if (!q)
        return;
    q->SetPosition(r.bandQ[b]);
    ShowEqUpDownText(EqField::Q, q);
    auto* gain = m_w.Find<TUpDown>(Name("ga_up_freq", k));
    if (!gain)
        return;
    gain->SetPosition(r.bandGain[b]);
    ShowEqUpDownText(EqField::Gain, gain);
    // Only the first and last of bands 0 to 3 have a shelf button, "btnSH1" and "btnSH4".
    if (b != 0 && b != 3)
        return;
    auto* shelf = m_w.Find<TCnButton>(Name("btnSH", k));
    if (!shelf)
        return;
    // Type 1 is the one value that is not a shelf; any other, 0 included, lights the button.
    const bool isShelf = r.bandType[b] != 1;
    ShowButtonOn(shelf, isShelf);
    // The shelf label shares the edit with the Q text, so it has to come after ShowEqUpDownText
    // has written Q; the other way round the Q value would cover it.
    if (b == 0)
        ShowLowShelfLabel(isShelf);
    else
        ShowHighShelfLabel(isShelf);
}

void LSync::ShowLowShelfLabel(bool on)
{
    if (on)
        SetTextOf(m_w, "ed_q_up_freq1", "L.SF");
    else
        ShowEqUpDownText(EqField::Q, m_w.Find<TUpDown>("q_up_freq1"));
}

void LSync::ShowHighShelfLabel(bool on)
{
    if (on)
        SetTextOf(m_w, "ed_q_up_freq4", "H.SF");
    else
        ShowEqUpDownText(EqField::Q, m_w.Find<TUpDown>("q_up_freq4"));
}

// The curves draw only on the plot of the page eqpg shows (Home or EQ); -1 without it.
int LSync::EqPageShown() const
{
    auto* eqpg = m_w.Find<TPageControl>("eqpg");
    return eqpg ? eqpg->ActivePageIndex() : -1;
}

void LSync::ShowEqBandCurve(int band, int ch)
{
    // Without a curve rendering the call does nothing, so band refreshes can be asked for
    // regardless.
    if (LCurveRendering* c = m_w.Curves())
        c->ShowEqBandCurve(band, ch, EqPageShown());
}

// The curve rendering counts the sides as the marker numbers them: 1 high-pass, 0 low-pass.
void LSync::ShowFilterMarker(FilterSide side, int ch)
{
    if (LCurveRendering* c = m_w.Curves())
        c->ShowFilterMarker(int(side), ch);
}

void LSync::ShowFilterCurve(FilterSide side, int ch, int slot)
{
    if (LCurveRendering* c = m_w.Curves())
        c->ShowFilterCurve(int(side), ch, slot, EqPageShown());
}

QImage LSync::DrawGateCurve(int width, int height, int ch) const { return ::DrawGateCurve(width, height, ch); }

QImage LSync::DrawCompressorCurve(int width, int height, int ch) const
{
    return ::DrawCompressorCurve(width, height, ch);
}

// Puts both filters at their off steps through the model and shows that at once. The up-downs keep
// their position here; ShowFilterUpDowns is the routine that moves them.
void LSync::ResetFilters(int ch)
{
    LXover* x = Model();
    if (!x || !ValidChannel(ch))
        return;
    x->SetHighPassFreq(kHighPassOffStep, ch);
    x->SetLowPassFreq(kLowPassOffStep, ch);
    SetTextOf(m_w, "edupgateHP", "OFF");
    SetTextOf(m_w, "edupgateLP", "OFF");
    ShowFilterMarker(FilterSide::HighPass, ch);
    ShowFilterMarker(FilterSide::LowPass, ch);
}

// A filter has three outcomes. The off step shows "OFF" and refreshes the marker, a step in the
// table shows its frequency and draws the curve, and a step outside the table leaves the edit
// empty and draws nothing.
void LSync::ShowFilterControls(FilterSide side, int ch)
{
    if (!ValidChannel(ch))
        return;
    const ChannelRecord& r = g_mixer.ch[ch];
    if (side == FilterSide::HighPass) {
        const int step = r.highPass;
        if (step == kHighPassOffStep) {
            SetTextOf(m_w, "edupgateHP", "OFF");
            ShowFilterMarker(FilterSide::HighPass, ch);
            return;
        }
        SetTextOf(m_w, "edupgateHP", FilterFrequencyText(step));
        if (EqFrequencyTable.Has(step))
            ShowFilterCurve(FilterSide::HighPass, ch, 0);
    } else if (side == FilterSide::LowPass) {
        const int step = r.lowPass;
        if (step == kLowPassOffStep) {
            SetTextOf(m_w, "edupgateLP", "OFF");
            ShowFilterMarker(FilterSide::LowPass, ch);
            return;
        }
        SetTextOf(m_w, "edupgateLP", FilterFrequencyText(step));
        if (EqFrequencyTable.Has(step))
            ShowFilterCurve(FilterSide::LowPass, ch, 5);
    }
}

// Positions and texts both come from the record, so the texts do not depend on how an up-down
// limits its position.
void LSync::ShowFilterUpDowns(int ch)
{
    if (!ValidChannel(ch))
        return;
    SetPos(m_w.Find<TUpDown>("upgateHP"), g_mixer.ch[ch].highPass);
    ShowFilterControls(FilterSide::HighPass, ch);
    SetPos(m_w.Find<TUpDown>("upgateLP"), g_mixer.ch[ch].lowPass);
    ShowFilterControls(FilterSide::LowPass, ch);
}

// --- gate and compressor

QString LSync::GetRatioText(int ch) const
{
    return ValidChannel(ch) ? RatioText(g_mixer.ch[ch].compRatio) : QString();
}

QString LSync::GetGateThresholdText(int ch) const
{
    return ValidChannel(ch) ? GateThresholdText(g_mixer.ch[ch].gateThreshold) : QString();
}

QString LSync::GetCompThresholdText(int ch) const
{
    LXover* x = Model();
    // The wording depends on the device version, so without a model the text is empty.
    return x && ValidChannel(ch) ? CompThresholdText(g_mixer.ch[ch].compThreshold, x->GetDeviceVersion()) : QString();
}

void LSync::ShowGateThresholdText(int ch)
{
    // Two edits show the same threshold. For a channel out of range the text is empty and both are
    // cleared.
    const QString text = GetGateThresholdText(ch);
    SetTextOf(m_w, "edcmgt", text);
    SetTextOf(m_w, "gatekbed", text);
}

void LSync::ShowDynamicsTimeText(GateTime kind, TUpDown* u)
{
    if (!u)
        return;
    // The names here join without an underscore, so "upgateAttack" writes to "edupgateAttack"; the
    // EQ and aux edits use "ed_" instead.
    const QString name = "ed" + u->Name();
    if (!HasText(m_w, name))
        return;
    if (kind == GateTime::Attack)
        SetTextOf(m_w, name, GateAttackText(u->Position()));
    else if (kind == GateTime::Release)
        SetTextOf(m_w, name, GateReleaseText(u->Position()));
}

// The threshold appears twice, as two edits and two up-downs, and all four are set together so
// that they cannot drift apart.
void LSync::ShowCompThreshold(int ch)
{
    if (!ValidChannel(ch))
        return;
    const QString text = GetCompThresholdText(ch);
    SetTextOf(m_w, "edthres", text);
    SetTextOf(m_w, "dedt", text);
    SetPos(m_w.Find<TUpDown>("upthres"), g_mixer.ch[ch].compThreshold);
    SetPos(m_w.Find<TUpDown>("zThres"), g_mixer.ch[ch].compThreshold);
}

void LSync::ShowCompRatioText(int ch) { SetTextOf(m_w, "edtrtspin", GetRatioText(ch)); }

// The gate and compressor transfer pictures are drawn by ui/curves/TransferCurves; these put
// them into the images of the page shown.
namespace {
// A new transfer picture into an image found by name; the picture it showed before goes.
bool PutPicture(TFmain& w, const char* name, const QImage& picture)
{
    auto* img = w.Find<TImage>(name);
    if (!img)
        return false;
    img->SetPicture(QPixmap::fromImage(picture));
    return true;
}
}

// Only the gate page's large picture or the Home page's small one is drawn, by the page shown.
// The picture hangs on the threshold alone, and gate frames mostly repeat it: the one of a
// size and threshold is made once, and an image that shows it already is left as it is.
void LSync::DrawGateCurveImage(int ch)
{
    const int page = m_w.EqPageIndex();
    if (page != 0 && page != 1)
        return;
    auto* img = m_w.Find<TImage>(page == 1 ? "cmimg" : "gimg");
    if (!img)
        return;
    const int size = page == 1 ? 192 : 96;
    // A channel out of range is remembered as threshold -1, so its picture is also made only once
    // while that lasts.
    const int threshold = ValidChannel(ch) ? g_mixer.ch[ch].gateThreshold : -1;
    // There is one stored picture for each of the two pages. The page fixes the size, so comparing
    // the threshold is enough to know whether the picture still fits.
    GatePicture& made = m_gatePictures[page];
    if (made.picture.isNull() || made.threshold != threshold) {
        made.picture = QPixmap::fromImage(DrawGateCurve(size, size, ch));
        made.threshold = threshold;
    }
    // Equal cache keys mean that the image already holds this very pixmap, and setting it again
    // would only cause a repaint. A null picture is set regardless.
    if (img->Picture().cacheKey() != made.picture.cacheKey() || made.picture.isNull())
        img->SetPicture(made.picture);
    Lconvert::ClearMemory();
}

// The compressor page's large picture, or else the Home page's small one.
void LSync::DrawCompCurveImage(int ch)
{
    const bool large = m_w.EqPageIndex() == 2;
    if (!PutPicture(m_w, large ? "ttimg" : "dimg", DrawCompressorCurve(large ? 200 : 100, large ? 200 : 100, ch)))
        return;
    Lconvert::ClearMemory();
}

void LSync::ShowGateControls(int n)
{
    if (!ValidChannel(n))
        return;
    // All six controls are found before any is changed, so the gate section is either refreshed as
    // a whole or left untouched.
    auto* gate = m_w.Find<TCnButton>("GateBtn");
    auto* zgate = m_w.Find<TCnButton>("zGateBtn");
    auto* small = m_w.Find<TUpDown>("smallThresUp");
    auto* big = m_w.Find<TUpDown>("bigThresUp");
    auto* attack = m_w.Find<TUpDown>("upgateAttack");
    auto* release = m_w.Find<TUpDown>("upGateReleases");
    if (!gate || !zgate || !small || !big || !attack || !release)
        return;
    const ChannelRecord& r = g_mixer.ch[n];
    const bool on = r.gateBypass == 0;
    // These buttons are coloured first because ShowDynamicsLeds, called at the end, reads the
    // colour state of "GateBtn".
    ShowOnOffButton(gate, on);
    ShowOnOffButton(zgate, on);
    m_w.EnableGateControls(on);

    small->SetPosition(r.gateThreshold);
    big->SetPosition(r.gateThreshold);
    ShowGateThresholdText(n);

    attack->SetPosition(r.gateAttack);
    DrawGateCurveImage(n);
    ShowDynamicsTimeText(GateTime::Attack, attack);
    release->SetPosition(r.gateRelease);
    ShowDynamicsTimeText(GateTime::Release, release);

    // The high-pass and low-pass controls have no refresh of their own in the channel change, so
    // they are brought up to date together with the gate.
    ShowFilterUpDowns(n);

    // ShowDynamicsLeds leaves the lamp alone while the button is off, so a lamp lit before the
    // gate was switched off has to be cleared explicitly.
    if (auto* eqpg = m_w.Find<TPageControl>("eqpg"); eqpg && eqpg->ActivePageIndex() == 1) {
        if (on)
            ShowDynamicsLeds(n);
        else
            ClearDynamicsLed(DynamicsLamp::Gate);
    }
}

void LSync::ShowCompressorControls(int n)
{
    if (!ValidChannel(n))
        return;
    auto* comp = m_w.Find<TCnButton>("compBtn");
    auto* zcomp = m_w.Find<TCnButton>("zcompBtn");
    auto* attack = m_w.Find<TUpDown>("upattack");
    auto* release = m_w.Find<TUpDown>("upRelse");
    auto* gain = m_w.Find<TUpDown>("upgain");
    auto* zthres = m_w.Find<TUpDown>("zThres");
    auto* ratio = m_w.Find<TUpDown>("upratio");
    auto* thres = m_w.Find<TUpDown>("upthres");
    // As with the gate, one missing control leaves the whole compressor section as it was.
    if (!comp || !zcomp || !attack || !release || !gain || !zthres || !ratio || !thres)
        return;
    const ChannelRecord& r = g_mixer.ch[n];
    const bool on = r.compBypass == 0;
    ShowOnOffButton(comp, on);
    ShowOnOffButton(zcomp, on);
    m_w.EnableCompControls(on);

    attack->SetPosition(r.compAttack);
    release->SetPosition(r.compRelease);
    gain->SetPosition(r.compGain);
    ShowDynamicsEditText(CompText::Attack, attack);
    ShowDynamicsEditText(CompText::Release, release);
    ShowDynamicsEditText(CompText::MakeupGain, gain);

    ratio->SetPosition(r.compRatio);
    ShowRatioText(ratio);
    thres->SetPosition(r.compThreshold);

    // This also places "zThres", which is why only its enabled state is set on the next line.
    ShowCompThreshold(n);
    zthres->SetEnabled(on);
    ShowCompRatioText(n);
    DrawCompCurveImage(n);

    // The same rule as for the gate lamp: on page 2 the lamp follows the activity while the
    // compressor is on, and is put out by hand when it is off.
    if (auto* eqpg = m_w.Find<TPageControl>("eqpg"); eqpg && eqpg->ActivePageIndex() == 2) {
        if (on)
            ShowDynamicsLeds(n);
        else
            ClearDynamicsLed(DynamicsLamp::Compressor);
    }
}

// --- meters and the dynamics lamps

QString StatusBitText(uint8_t byte, int n)
{
    // Bit 0 is the lowest. A byte of 5 gives "1" for n 0 and 2 and "0" for n 1, and an n outside 0
    // to 7 gives "0" rather than an undefined shift.
    return n >= 0 && n < 8 && (byte >> n) & 1 ? QStringLiteral("1") : QStringLiteral("0");
}

void LSync::SetIndicatorPosition(TiLedBar* bar, int value)
{
    // The bar holds its range: a level above its top shows the top.
    if (bar)
        bar->SetPosition(value);
}

namespace {
constexpr int kMainOfPair = -1;   // the MAIN strip's bar: the larger of the Main pair

struct MeterBar {
    QString name;
    int level;   // index into the 48 levels, or kMainOfPair
};

// The bars each meter block feeds, in the order they are set.
const std::vector<MeterBar>& MeterBars(int block)
{
    // Built once on the first call and kept, since meter blocks arrive again and again and the
    // names do not change.
    static const std::vector<std::vector<MeterBar>> blocks = [] {
        std::vector<std::vector<MeterBar>> b(kMeterBlocks);
        // Eight levels go to each of the first three blocks: level 0 is "led1" in the first, level
        // 8 is "led9" in the second.
        for (int k = 0; k < 24; ++k)
            b[size_t(k / 8)].push_back({Name("led", k + 1), k});
        // In this block the level cannot be worked out from the name: "led27" shows level 28.
        // Several levels feed two bars, such as 26 with "led30" and "zled30".
        b[3] = {{"led25", 25},  {"led26", 24},  {"led30", 26}, {"zled30", 26}, {"led29", 27}, {"zled29", 27},
                {"led27", 28},  {"zled27", 28}, {"led28", 29}, {"zled28", 29}, {"led32", 30}, {"led31", 31},
                {"ledMain", kMainOfPair}};
        // Back to the plain rule here: levels 32 to 39 go to "led33" to "led40".
        for (int k = 0; k < 8; ++k)
            b[4].push_back({Name("led", 33 + k), 32 + k});
        // Levels 42 and 43 belong to the two positions without a channel.
        b[5] = {{"led41", 40}, {"led42", 41}, {"led45", 44}, {"led46", 45}, {"led47", 46}, {"led48", 47}};
        return b;
    }();
    static const std::vector<MeterBar> none;
    // Blocks count from 1. A number out of range gets an empty list, so the caller's loop simply
    // does not run.
    return block >= 1 && block <= kMeterBlocks ? blocks[size_t(block - 1)] : none;
}
}

// A bar that is missing is passed over in every block, so the lamps that follow are
// always refreshed.
void LSync::ShowMeterBlock(int block)
{
    LXover* x = Model();
    if (!x)
        return;
    for (const MeterBar& m : MeterBars(block)) {
        // The main bar has no level of its own and takes the larger of levels 24 and 25: with 9
        // and 12 it shows 12.
        const int level = m.level == kMainOfPair ? qMax(x->m_meters[24], x->m_meters[25]) : x->m_meters[m.level];
        SetIndicatorPosition(m_w.Find<TiLedBar>(m.name), level);
    }
    ShowSelectedDynamicsLeds();
}

void LSync::ShowSelectedDynamicsLeds()
{
    if (LXover* x = Model())
        ShowDynamicsLeds(x->GetSelectedChannel());
}

// The lamps light for the selected channel only, and only while its section is on.
// An active gate keeps the compressor lamp dark.
void LSync::ShowDynamicsLeds(int n)
{
    LXover* x = Model();
    const ActivityBit where = ActivityBitOf(n);
    // A negative block means that the channel has no activity bit to read. In all these cases the
    // lamps keep their state.
    if (!x || n < 0 || n != x->GetSelectedChannel() || !CapsOf(n).dynamics || where.block < 0)
        return;
    const bool gate = StatusBitText(x->m_gateActivity[where.block], where.bit) == QLatin1String("1");
    const bool comp = StatusBitText(x->m_compActivity[where.block], where.bit) == QLatin1String("1");
    const ChannelRecord& r = g_mixer.ch[n];
    // The lamp is touched only while its button is lit. An off section is therefore not cleared
    // here but through ClearDynamicsLed.
    if (TFmain::IsButtonOn(m_w.Find<TCnButton>("GateBtn")) && m_w.m_gateLed)
        m_w.m_gateLed->SetState(gate && r.gateBypass != 1);
    if (TFmain::IsButtonOn(m_w.Find<TCnButton>("compBtn")) && m_w.m_compLed)
        m_w.m_compLed->SetState(!gate && comp && r.compBypass != 1);
}

void LSync::ClearDynamicsLed(DynamicsLamp lamp)
{
    // Any other lamp value gives null, and nothing is changed.
    LMyLed* led = lamp == DynamicsLamp::Gate         ? m_w.m_gateLed.data()
                  : lamp == DynamicsLamp::Compressor ? m_w.m_compLed.data()
                                                     : nullptr;
    if (led)
        led->SetState(false);
}

// --- effect parameters

void LSync::ShowEffectParams(int processor, int type)
{
    if (processor < 0 || processor >= kEffectCount || type < 0 || type >= kEffectTypeCount)
        return;
    const EffectProcessor& fx = g_mixer.fx[processor];
    // Only as many parameters as the type has are walked. Processors count from 1 in the name,
    // types and parameters from 0: processor 0, type 2, parameter 3 is "up1_type2_par3".
    for (int p = 0; p < EffectParamCount(type); ++p) {
        auto* u = m_w.Find<TUpDown>(QString("up%1_type%2_par%3").arg(processor + 1).arg(type).arg(p));
        if (!u)
            return;
        u->SetPosition(fx.param[type][p]);
        const EffectParamUnit* d = EffectParamDisplay(type, p);
        // The unit and step belong to the parameter and not to the control, so they are looked up
        // for each one. The text follows the position that was just set.
        m_w.ShowEffectParamText(u, d->unit, d->step);
    }
}

// --- graphic EQ

void LSync::ShowAllGeqSliders()
{
    // Walks every row whatever the sample rate; SetGeqSliderPosition drops the rows that have no
    // faders at the present one.
    for (int row = 0; row < kGeqRowCount; ++row)
        for (int band = 0; band < kGeqBandCount; ++band)
            SetGeqSliderPosition(row, band, g_mixer.geq[row].band[band]);
}

void LSync::SetGeqSliderPosition(int row, int band, int position)
{
    LXover* x = Model();
    // Row and band may come from a console frame: outside the table nothing moves (a row
    // frame's 32nd byte, the assign byte, has no fader).
    if (!x || row < 0 || row >= kGeqRowCount || band < 0 || band >= kGeqBandCount)
        return;
    // At 96 kHz only rows 0, 1, 3 and 4 have faders, the rows that Geq96Rows lists counted from 1.
    const bool at96 = x->GetSampleRateKHz() == 96;
    if (at96 && row != 0 && row != 1 && row != 3 && row != 4)
        return;
    // The two sets of faders differ by prefix. Row 0, band 4 is "geq1fd5" at 96 kHz and "zgeq1fd5"
    // otherwise.
    auto* fader = m_w.Find<TSlider>(Name(at96 ? "geq" : "zgeq", row + 1) + QLatin1String("fd") +
                                    QString::number(band + 1));
    if (!fader)
        return;
    // The fader runs the other way from the stored step, with the top step at position 0. If the
    // top were 24, a step of 20 would stand at position 4. Anything reading a fader back has to
    // undo the same subtraction.
    const int top = x->GetGeqBandTop();
    const int step = x->ClampGeqBand(position);
    // Only a fader that moves is repainted, and only then do its texts change.
    if (fader->Position() == top - step)
        return;
    fader->SetPos(top - step);
    ShowGeqBandTexts(row, band, !at96, step);
}

// A row has one band label and one gain text shared by all its bands, so they show the band
// written last. Both must exist, or neither is changed, which keeps label and gain on the same
// band.
void LSync::ShowGeqBandTexts(int row, int band, bool page48, int step)
{
    LXover* x = Model();
    if (!x || row < 0 || row >= kGeqRowCount || band < 0 || band >= kGeqBandCount)
        return;
    const QString label = Name(page48 ? "zeqNum" : "eqNum", row + 1);
    const QString gain = Name(page48 ? "zgdbNum" : "gdbNum", row + 1);
    if (!HasText(m_w, label) || !HasText(m_w, gain))
        return;
    SetTextOf(m_w, label, GeqBandLabelTable.At(band));
    SetTextOf(m_w, gain, GainText(step, x->GetDeviceVersion()));
}

void LSync::ShowGeqAssignText(int row)
{
    if (row < 0 || row >= kGeqRowCount)
        return;
    const int a = g_mixer.geq[row].assign;
    QString text;
    // The first three rows go to subgroups and the rest to auxes, and each group has its own value
    // for unassigned. Row 1 with 3 reads "Sub3" and with 5 "N/A"; row 6 with 5 reads "Aux5" and
    // with 9 "N/A".
    if (row <= 2)
        text = a == 5 ? QString("N/A") : "Sub" + QString::number(a);
    else
        text = a == 9 ? QString("N/A") : "Aux" + QString::number(a);
    SetTextOf(m_w, "ed_upAsign", text);
}

// --- system page

void LSync::ShowSystemPage()
{
    auto* mainSolo = m_w.Find<TCnButton>("btnsysMainSolo");
    auto* talk = m_w.Find<TCnButton>("sysTalkOnOf");
    auto* pfl = m_w.Find<TCnButton>("btnsysPFL");
    auto* rate = m_w.Find<TComboBox>("sampcbx");
    // The four controls are checked together, so the page is either refreshed completely or not at
    // all.
    if (!mainSolo || !talk || !pfl || !rate)
        return;
    ShowButtonOn(mainSolo, g_system.mainSolo != 0, ColorOn);
    // Only 1 counts as talkback on.
    ShowButtonOn(talk, g_system.talkback == 1, ColorSolo);
    ShowButtonOn(pfl, g_system.pfl != 0, ColorSolo);
    // The stored sample rate is used directly as the item index, so the order of the items in the
    // box has to match the stored values.
    rate->SetItemIndex(g_system.sampleRate);
    m_w.SetFaderEditText(g_system.faderEnable == 1 ? "Desactivado" : "Activo");
    ShowSystemLcd();
}

void LSync::ShowSystemLcd()
{
    if (!m_w.Find<TiLedBar>("sysLedCD") || !HasText(m_w, "lcdEd") || !m_w.Find<TUpDown>("lcdUP"))
        return;
    // The brightness runs 0-15; a byte beyond shows the top.
    m_w.ShowLcdBrightness(qMin<int>(g_system.lcd, 15));
    // The AES box is optional here: without it the brightness is still shown.
    if (auto* aes = m_w.Find<TComboBox>("cbxAes"))
        aes->SetItemIndex(g_system.aesSource);
}

// --- enhancer and effect name

void LSync::ShowEnhancerUpDown(int v, TUpDown* u, bool setPosition)
{
    // The enhancer steps run from 0 to 10; a value beyond leaves both position and text as they
    // were.
    if (v < 0 || v > 10 || !u)
        return;
    if (setPosition)
        u->SetPosition(v);
    // The text has two digits, so 7 reads "07" and 10 reads "10". The edit name starts with a
    // capital here: "UpProcess" writes to "EdUpProcess". With setPosition false only this text is
    // written.
    SetTextOf(m_w, "Ed" + u->Name(), v == 10 ? QString("10") : "0" + QString::number(v));
}

void LSync::ShowEnhancerProcess(int ch)
{
    if (ValidChannel(ch))
        ShowEnhancerUpDown(g_mixer.ch[ch].enhProcess, m_w.Find<TUpDown>("UpProcess"), true);
}

void LSync::ShowEnhancerContour(int ch)
{
    if (ValidChannel(ch))
        ShowEnhancerUpDown(g_mixer.ch[ch].enhContour, m_w.Find<TUpDown>("upContuor"), true);
}

void LSync::ShowEnhancerPower(int ch)
{
    auto* b = m_w.Find<TCnButton>("zorvoPower");
    if (!ValidChannel(ch) || !b)
        return;
    // A stored 0 means on. The lit colour is red rather than ColorOn, so ShowOnOffButton cannot be
    // used for this button.
    const bool on = g_mixer.ch[ch].enhPower == 0;
    b->SetColor(on ? clRed : clBtnFace);
    b->SetCaption(on ? "ON" : "OFF");
}

void LSync::ShowEnhancerControls(int ch)
{
    ShowEnhancerProcess(ch);
    ShowEnhancerContour(ch);
    ShowEnhancerPower(ch);
}

void LSync::ShowEffectName(int processor)
{
    if (processor < 0 || processor >= kEffectCount)
        return;
    // One label serves all the processors, so it shows the type of the processor asked for last.
    if (auto* l = m_w.Find<TLabel>("lbfxtype"))
        l->SetCaption(EffectTypeTable.At(g_mixer.fx[processor].type));
}

// --- display routines of the value tables

void LSync::ShowChannelSections(int ch)
{
    LXover* x = Model();
    // A negative channel stands for the model's current one; without a model it stays -1 and the
    // routine returns.
    const int t = ch >= 0 ? ch : x ? x->GetCurrentChannel() : -1;
    if (!ValidChannel(t))
        return;
    auto ctl = [this](const char* name) { return m_w.Find<TControl>(name); };

    const ChannelCaps caps = CapsOf(t);
    Show(ctl("ppanel"), caps.pan);

    const bool processed = caps.dynamics;
    // These controls stay visible and are only disabled, whereas the panels of the next list
    // disappear altogether and the two sheets lose their tabs.
    for (const char* name : {"compBtn", "zcompBtn", "delaygpx", "zGateBtn", "GateBtn", "zThres", "smallThresUp",
                             "upgateHP", "upgateLP"})
        Enable(ctl(name), processed);
    for (const char* name : {"gateHLPanel", "panDelaygpx", "gategpx", "dyngpx"})
        Show(ctl(name), processed);
    for (const char* name : {"gateSheet", "dynSheet"})
        if (auto* sheet = m_w.Find<TTabSheet>(name))
            sheet->SetTabVisible(processed);

    Show(ctl("busGPX"), caps.auxSends);

    // All five buttons are collected before the first is changed. A missing one ends the routine
    // here, and the parts below are then not updated.
    TCnButton* assign[5];
    for (int k = 0; k < 5; ++k)
        if (!(assign[k] = m_w.Find<TCnButton>(Name("subAsign", k))))
            return;
    // subAsign0 is Main, 1-4 the subgroups.
    for (int k = 0; k < 5; ++k) {
        // Main and the subgroups are separate capabilities, so a channel can have one without the
        // other. A disabled button also loses its colour, or it would go on showing the assignment
        // of the channel before.
        const bool enabled = k == 0 ? caps.toMain : caps.toSubs;
        assign[k]->SetEnabled(enabled);
        if (!enabled)
            assign[k]->SetColor(clBtnFace);
    }

    // From RTN1 on the effect-send faders are hidden.
    for (const char* name : {"bus_sd9", "bus_sd10", "fxlb1", "fxlb2"})
        Show(ctl(name), caps.dynamics);
    Enable(ctl("PolarityBtn"), caps.dynamics);

    // Negative for a channel that is not an effect return; the type panel is then hidden and its
    // name left alone.
    const int effect = EffectOfReturn(t);
    Show(ctl("dfxTypePanel"), effect >= 0);
    if (effect >= 0)
        ShowEffectName(effect);
}

void LSync::ShowCentreZeroLedBars(TUpDown* u, TiLedBar* left, TiLedBar* right)
{
    if (!u || !left || !right)
        return;
    const int p = u->Position();
    // One bar shows the distance from the centre and the other is emptied. A position of 8 gives
    // right 8 and left 0, -7 gives left 7 and right 0, and 0 empties both.
    if (p > 0) {
        left->SetPosition(0);
        right->SetPosition(p);
    } else {
        right->SetPosition(0);
        left->SetPosition(-p);
    }
}

void LSync::ShowDelayText(TUpDown* u)
{
    if (u)
        SetTextOf(m_w, "eddelay", DelayText(u->Position()));
}

void LSync::ResetAuxEditColors(int row)
{
    if (!ValidRow(row))
        return;
    // Walks the same channel numbers as ShowAuxSendControls, so the edits reset are exactly those
    // whose texts it writes.
    for (int n : PageTables::AuxSendChannels(row + 1)) {
        auto* e = m_w.Find<TEdit>(QString("ed_aux%1_bus%2").arg(row + 1).arg(n));
        if (!e)
            return;
        e->SetColor(clWhite);
    }
}

void LSync::ResetEffectEditColors(int processor, int type)
{
    if (processor < 0 || processor >= kEffectCount || type < 0 || type >= kEffectTypeCount)
        return;
    // The loop runs to kEffectParamCount and not to the count of the type, and it ends at the
    // first edit that does not exist.
    for (int p = 0; p < kEffectParamCount; ++p) {
        auto* e = m_w.Find<TEdit>(QString("ed_up%1_type%2_par%3").arg(processor + 1).arg(type).arg(p));
        if (!e)
            return;
        e->SetColor(clWhite);
    }
}

void LSync::FillMemoryList(int kind)
{
    LXover* x = Model();
    // The kind serves both as the number in the list's name and as the PresetKind, so the two
    // numberings have to agree.
    auto* list = m_w.Find<TListBox>(Name("lbx", kind));
    if (!x || !list)
        return;
    const int count = x->MemorySlotCount(PresetKind(kind));
    // With no slots the list is left as it is, not emptied.
    if (count <= 0)
        return;
    QStringList items;
    items.reserve(count);
    // Slots are numbered from 1 with at least two digits: "01." for index 0, "100." for index 99.
    // The name is appended after the substitution, so a percent sign in it is kept as typed.
    for (int i = 0; i < count; ++i)
        items << QString("%1.").arg(i + 1, 2, 10, QLatin1Char('0')) + x->GetMemoryName(PresetKind(kind), i);
    list->SetItems(items);
    list->SetTopIndex(0);
    list->update();
}

void LSync::UncheckCopyTargets()
{
    auto* list = m_w.Find<TCheckListBox>("cbxListAll");
    if (!list)
        return;
    // The source may be chosen in a combo box or a list box of the same name. Its index is used
    // unchanged in the target list, so both lists must keep the same order. -1 means that nothing
    // is chosen.
    int source = -1;
    if (auto* combo = m_w.Find<TComboBox>("fcbx"))
        source = combo->ItemIndex();
    else if (auto* box = m_w.Find<TListBox>("fcbx"))
        source = box->ItemIndex();
    if (source >= 0)
        list->SetChecked(source, false);
    // These two entries are unchecked whatever the source is.
    list->SetChecked(39, false);
    list->SetChecked(40, false);
}

// Writes the same edit as ShowCompRatioText, but from the position of the up-down instead of the
// stored record.
void LSync::ShowRatioText(TUpDown* u)
{
    if (u)
        SetTextOf(m_w, "edtrtspin", RatioStepText(u->Position()));
}

// Here the edit names are fixed rather than made from the up-down's name, so u supplies only the
// position.
void LSync::ShowDynamicsEditText(CompText kind, TUpDown* u)
{
    if (!u)
        return;
    const int p = u->Position();
    switch (kind) {
    case CompText::Attack:
        if (HasText(m_w, "edupatta"))
            SetTextOf(m_w, "edupatta", CompAttackText(p));
        break;
    case CompText::Release:
        if (HasText(m_w, "edupres"))
            SetTextOf(m_w, "edupres", CompReleaseText(p));
        break;
    case CompText::MakeupGain:
        if (HasText(m_w, "edtgtspin"))
            SetTextOf(m_w, "edtgtspin", MakeupGainText(p));
        break;
    default: break;
    }
}

void LSync::ShowEqUpDownText(EqField kind, TUpDown* u)
{
    LXover* x = Model();
    if (!u || !x)
        return;
    // For "q_up_freq1" this is "ed_q_up_freq1", the edit the low shelf label also writes to.
    // Calling this for a band in shelf mode replaces the label with the Q value until the label is
    // shown again.
    const QString name = "ed_" + u->Name();
    const int p = u->Position();
    switch (kind) {
    case EqField::Frequency: SetTextOf(m_w, name, EqFrequencyText(p)); break;
    case EqField::Q: SetTextOf(m_w, name, QText(p)); break;
    case EqField::Gain: SetTextOf(m_w, name, GainText(p, x->GetDeviceVersion())); break;
    default: break;
    }
}
