// The window side of the console model: logs, the synchroniser's routines, the page
// helpers it calls, and the dispatcher's own actions of the main window.
#include "console/Client.h"
#include "console/Lxover.h"
#include "controls/LFFt.h"
#include "controls/LMyLed.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Lconvert.h"
#include "ui/RefreshThreads.h"
#include "ui/Sync.h"
#include "ui/curves/CurveRendering.h"
#include <QPointer>
#include <QTimer>

namespace {
// Carries console events and model updates to the window's widgets. Most Show calls pass straight
// to m_sync; the rest look a widget up by name and do nothing when it is absent. The On handlers
// react to what the console reports by updating the ready and loading flags, resending the channel
// selection where needed and asking for a notice. Notices are queued on a zero timer, so they open
// only when control is back in the event loop.
void AddLine(TMemo* memo, const QString& line)
{
    if (memo)
        memo->Add(line);
}
}

void TFmain::LogEvent(const QString& line) { AddLine(Find<TMemo>("mcb"), line); }
void TFmain::LogAck(const QString& line) { AddLine(Find<TMemo>("mo"), line); }
void TFmain::LogDiscovery(const QString& line) { AddLine(Find<TMemo>("lineM"), line); }

void TFmain::CreateDisplayHelper() {}
void TFmain::FreeDisplayHelper() {}
// Both plots must exist before CreateChannelCurves, which passes the same two on without a test of
// its own.
bool TFmain::FindEqPlots() { return Find<LFFt>("LFFt1") && Find<LFFt>("Gft"); }

void TFmain::CreateChannelCurves()
{
    m_curves = std::make_unique<LCurveRendering>(Find<LFFt>("LFFt1"), Find<LFFt>("Gft"));
}

void TFmain::CreateScratchCurve()
{
    // Has an effect only after CreateChannelCurves has made the renderer.
    if (m_curves)
        m_curves->CreateScratchCurve(Find<LFFt>("tempFFt"));
}

// This and the forwards below use m_sync without a test, so it must exist before any of them is
// called.
void TFmain::RefreshAfterLoad() { m_sync->RefreshAfterLoad(); }
void TFmain::ShowSoloColours(int ch) { m_sync->ShowSoloColours(ch); }
void TFmain::ShowInputButtons(int ch) { m_sync->ShowInputButtons(ch); }
void TFmain::ShowMuteAndFader(int ch) { m_sync->ShowMuteAndFader(ch); }
void TFmain::MoveFader(int ch, int position) { m_sync->MoveFader(ch, position); }
void TFmain::ShowLinkColours(int ch) { m_sync->ShowLinkColours(ch); }
void TFmain::ShowDelayAndPolarity(int ch) { m_sync->ShowDelayAndPolarity(ch); }
void TFmain::ShowPan(int ch) { m_sync->ShowPan(ch); }
void TFmain::ShowLinkButton(int ch) { m_sync->ShowLinkButton(ch); }
void TFmain::ShowRoutingButtons(int ch) { m_sync->ShowRoutingButtons(ch); }
void TFmain::ShowGateControls(int ch) { m_sync->ShowGateControls(ch); }
void TFmain::ShowCompressorControls(int ch) { m_sync->ShowCompressorControls(ch); }
void TFmain::ShowEnhancerControls(int ch) { m_sync->ShowEnhancerControls(ch); }
void TFmain::ShowEqBandCurve(int band, int ch) { m_sync->ShowEqBandCurve(band, ch); }
void TFmain::ShowEqBandControls(int band, int ch) { m_sync->ShowEqBandControls(band, ch); }
void TFmain::ShowEqPowerButtons(int ch) { m_sync->ShowEqPowerButtons(ch); }
void TFmain::ShowEffectParams(int processor, int type) { m_sync->ShowEffectParams(processor, type); }
void TFmain::SetGeqSliderPosition(int row, int band, int position) { m_sync->SetGeqSliderPosition(row, band, position); }
void TFmain::ShowAllGeqSliders() { m_sync->ShowAllGeqSliders(); }
void TFmain::ShowGeqAssignText(int row) { m_sync->ShowGeqAssignText(row); }
void TFmain::ShowSystemPage() { m_sync->ShowSystemPage(); }
void TFmain::ShowPhantomButton(int ch) { m_sync->ShowPhantomButton(ch); }
void TFmain::FillMemoryList(int kind) { m_sync->FillMemoryList(kind); }
void TFmain::ShowMeterBlock(int block) { m_sync->ShowMeterBlock(block); }
void TFmain::ShowAuxPostButton(int row) { m_sync->ShowAuxPostButton(row); }
void TFmain::ShowAuxFader(int row) { m_sync->ShowAuxFader(row); }
void TFmain::ShowAuxSendControls(int row) { m_sync->ShowAuxSendControls(row); }

bool TFmain::SetEffectTypeGroup(int processor, int type)
{
    // Processors count from 0 but the widget names from 1: processor 0 is "efgpx1". The result is
    // false when there is no such group.
    auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(processor + 1));
    if (!group)
        return false;
    group->SetItemIndex(type);
    return true;
}

void TFmain::ShowInputPage(int page)
{
    if (auto* pc = Find<TPageControl>("tagpg"); pc && pc->ActivePageIndex() != page)
        pc->SetActivePageIndex(page);
}

void TFmain::ShowVersionText(const QString& text)
{
    if (auto* label = Find<TLabel>("verLab"))
        label->SetCaption(text);
}

void TFmain::TurnChannel(int ch)
{
    LTurnChannel::Start(ch);
}

void TFmain::SendChannelSelect(int ch)
{
    // Set on every call, even when there is no m_xover and nothing is sent.
    m_pollSkipCount = 3;
    if (m_xover)
        m_xover->SendChannelSelect(SelectKind::Channel, ch, m_client, 0);
}

void TFmain::EnableReceive()
{
    // What came while reception was off is stale; it is dropped, not replayed.
    if (!ReceiveEnabled)
        DropWaitingInput();
    ReceiveEnabled = 1;
}

void TFmain::SetDeviceReady()
{
    QMutexLocker lock(&MainFormLock);
    m_deviceReady = 1;
}

void TFmain::ClearDeviceReady()
{
    QMutexLocker lock(&MainFormLock);
    m_deviceReady = 0;
}

void TFmain::OnReadyFrame() { ++m_readyCount; }

void TFmain::OnChannelPresetRecalled()
{
    // Channel 0 stands in both when there is no m_xover and when the current channel is negative,
    // so -1 selects 0.
    int ch = m_xover ? m_xover->GetCurrentLinkedChannel() : 0;
    SendChannelSelect(ch < 0 ? 0 : ch);
    ShowHomePage();
    SetDeviceReady();
}

void TFmain::OnEffectPresetRecalled()
{
    if (auto* pc = Find<TPageControl>("effectpg"))
        pc->SetActivePageIndex(pc->ActivePageIndex());
}

void TFmain::OnGeqPresetRecalled()
{
    // Selects the current page again through SelectGeqPage, keeping the user's place.
    if (auto* pc = dynamic_cast<TPageControl*>(FindGeqPageControl()))
        SelectGeqPage(pc->ActivePageIndex());
}

void TFmain::OnSampleRateChanged()
{
    m_connectCountdown = kNoticeConnectCountdown;
    m_sceneLoading = 0;
    SetDeviceReady();
    FinishProgress();
    ShowSceneNotice(2);
}

void TFmain::OnFullStateComplete()
{
    // Reception is on before the poll timer starts further down, so answers to its polls are not
    // met by a closed receiver.
    SetDeviceReady();
    EnableReceive();
    if (auto* item = Find<TMenuItem>("btncon")) {
        item->SetEnabled(true);
        item->SetVisible(true);
    }
    if (m_statusLed)
        m_statusLed->SetState(m_client && m_client->IsOpen());
    EnableDeviceUi(false);
    polltimer->SetEnabled(true);
    // The up-downs follow what the two on/off buttons show at this moment, so the buttons must
    // already be up to date.
    EnableCompControls(IsButtonOn(Find<TCnButton>("zcompBtn")));
    EnableGateControls(IsButtonOn(Find<TCnButton>("zGateBtn")));
    CloseSceneNotice();
    Lconvert::ClearMemory();
}

void TFmain::OnConsoleReset() { ShowSceneNotice(0); }

void TFmain::OnSceneChanged()
{
    m_connectCountdown = kNoticeConnectCountdown;
    FinishProgress();
    // The flag is read before it is cleared below; the other way round the selection would never
    // be resent. A scene change with no load under way only brings the notice.
    if (m_sceneLoading && m_xover)
        SendChannelSelect(m_xover->GetCurrentLinkedChannel());
    m_sceneLoading = 0;
    ShowSceneNotice(1);
}

void TFmain::OnSampleRateMismatch()
{
    // Ends a load as OnSampleRateChanged does, but leaves the connect countdown as it stands.
    m_sceneLoading = 0;
    SetDeviceReady();
    FinishProgress();
    ShowSampleRateMismatch();
}

// The dialogs of the notices run no modal loop inside the receive handler: they are
// opened after the handler has returned.
void TFmain::ShowSceneNotice(int kind)
{
    QPointer<TFmain> self(this);
    QTimer::singleShot(0, this, [self, kind] {
        // The timer may fire while the window is going away: self covers an object already
        // deleted, m_destroyed one that still exists but has been marked as finished. The kind is
        // captured by value because the caller has returned by then.
        if (self && !self->m_destroyed)
            self->OpenSceneNotice(kind);
    });
}

// The mismatch notice is modal: one opened per frame would open inside the last, without
// end under a stream of them. While one is open or on its way a frame opens no other.
void TFmain::ShowSampleRateMismatch()
{
    if (m_mismatchNoticeDue)
        return;
    // Raised before the timer is queued, not when the dialog opens: three frames handled before
    // the event loop runs again still queue a single notice.
    m_mismatchNoticeDue = true;
    QPointer<TFmain> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_destroyed)
            self->OpenSampleRateMismatch();
    });
}

// OpenSceneNotice, CloseSceneNotice, OpenSampleRateMismatch and FinishProgress are with
// the dialogs (Frmain_dialogs.cpp).

void TFmain::EnableGateControls(bool on)
{
    // Only the up-downs change here. A name that finds no widget is passed over without a sign and
    // the others still follow, so a renamed control must be renamed here too.
    for (const char* name : {"bigThresUp", "smallThresUp", "upgateAttack", "upGateReleases"})
        if (auto* ud = Find<TUpDown>(name))
            ud->SetEnabled(on);
}

void TFmain::EnableCompControls(bool on)
{
    // Works as EnableGateControls does, on the compressor's own names.
    for (const char* name : {"zThres", "upthres", "upattack", "upRelse", "upratio", "upgain"})
        if (auto* ud = Find<TUpDown>(name))
            ud->SetEnabled(on);
}
