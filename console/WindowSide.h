#pragma once
// What the console model, the framer and the dispatcher need of the main window.
// console/ knows no widget: TFmain implements this in ui/, tests give a recording fake.
// Routine names are those of the window and of the synchroniser they stand for.
#include <QString>

class LWindowSide {
public:
    virtual ~LWindowSide() = default;

    // --- logs: mcb (events), mo (acknowledgements), lineM (discovery)
    virtual void LogEvent(const QString& line) = 0;
    virtual void LogAck(const QString& line) = 0;
    virtual void LogDiscovery(const QString& line) = 0;

    // --- what the model's constructor builds on the window (display helper, plots, curves)
    virtual void CreateDisplayHelper() = 0;
    virtual void FreeDisplayHelper() = 0;
    virtual bool FindEqPlots() = 0;          // LFFt1 and Gft exist
    virtual void CreateChannelCurves() = 0;  // 46 curves on LFFt1 / Gft
    virtual void CreateScratchCurve() = 0;   // on tempFFt

    // --- synchroniser routines (model -> controls)
    virtual void RefreshAfterLoad() = 0;
    virtual void ShowSoloColours(int ch) = 0;
    virtual void ShowInputButtons(int ch) = 0;
    virtual void ShowMuteAndFader(int ch) = 0;
    virtual void MoveFader(int ch, int position) = 0;   // fad<ch+1>, where it exists
    virtual void ShowLinkColours(int ch) = 0;
    virtual void ShowDelayAndPolarity(int ch) = 0;
    virtual void ShowPan(int ch) = 0;
    virtual void ShowLinkButton(int ch) = 0;
    virtual void ShowRoutingButtons(int ch) = 0;
    virtual void ShowGateControls(int ch) = 0;
    virtual void ShowCompressorControls(int ch) = 0;
    virtual void ShowEnhancerControls(int ch) = 0;      // process, contour and power of the channel
    virtual void ShowEqBandCurve(int band, int ch) = 0;
    virtual void ShowEqBandControls(int band, int ch) = 0;
    virtual void ShowEqPowerButtons(int ch) = 0;
    // ItemIndex of radio group efgpx<processor+1> := type (runs its click handler when
    // the checked item changes); false when the group does not exist.
    virtual bool SetEffectTypeGroup(int processor, int type) = 0;
    virtual void ShowEffectParams(int processor, int type) = 0;
    virtual void SetGeqSliderPosition(int row, int band, int position) = 0;
    virtual void ShowAllGeqSliders() = 0;
    virtual void ShowGeqAssignText(int row) = 0;
    virtual void ShowSystemPage() = 0;
    virtual void ShowPhantomButton(int ch) = 0;
    virtual void ShowInputPage(int page) = 0;             // tagpg
    virtual void FillMemoryList(int kind) = 0;
    virtual void ShowMeterBlock(int block) = 0;
    virtual void ShowAuxPostButton(int row) = 0;
    virtual void ShowAuxFader(int row) = 0;
    virtual void ShowAuxSendControls(int row) = 0;
    virtual void ShowVersionText(const QString& text) = 0;  // verLab
    virtual void AdaptRangesToDevice() = 0;

    // --- refresh after the current event (LTurnChannel)
    virtual void TurnChannel(int ch) = 0;

    // --- main window routines
    virtual void ShowHomePage() = 0;
    virtual void SendChannelSelect(int ch) = 0;
    virtual void SelectAuxBusPage(int page) = 0;
    virtual void ShowEffectType(int processor, int type) = 0;
    virtual void SelectGeqPage(int page) = 0;
    virtual void SelectMemoryPage(int page) = 0;
    virtual void ShowGeqNotebookPage() = 0;
    virtual bool IsDraggingEqPoint() const = 0;        // m_dragPoint != -1
    virtual bool IsSystemStateAccepted() const = 0;    // the accept flag of the poll tick
    virtual void EnableReceive() = 0;
    virtual void DisableReceive() = 0;
    virtual void SetDeviceReady() = 0;
    virtual void ClearDeviceReady() = 0;

    // --- what preset files are built from and loaded into, and the progress dialog
    virtual int ShownGeqRow() const = 0;            // active page of the GEQ page control in use, -1 none
    virtual int ShownEffectProcessor() const = 0;   // active page of effectpg (0 FX1, 1 FX2), -1 none
    // The item index of radio group efgpx<processor+1>; false when the group does not exist.
    virtual bool FindEffectTypeGroup(int processor, int* itemIndex) const = 0;
    virtual void TurnEffectFace(int processor, int type) = 0;   // turn_effect_face(processor, type)
    virtual void ShowSelectedChannel(int ch) = 0;
    virtual void SetAcceptSystemState(int value) = 0;
    virtual void ProgressStart(int maximum) = 0;                 // TFProg::Start
    virtual void ProgressStep(int position, int kind) = 0;       // TFProg::SetProgress
    virtual void ProgressFinish() = 0;                           // TFProg::Finish

    // --- the window's own actions in the dispatcher
    virtual void OnReadyFrame() = 0;               // Cmd::Ready: ready count + 1
    virtual void OnChannelPresetRecalled() = 0;
    virtual void OnEffectPresetRecalled() = 0;
    virtual void OnGeqPresetRecalled() = 0;
    virtual void OnSampleRateChanged() = 0;
    virtual void OnFullStateComplete() = 0;        // Cmd::FullState, after the model has taken it
    virtual void OnConsoleReset() = 0;
    virtual void OnSceneChanged() = 0;
    virtual void OnSampleRateMismatch() = 0;
};
