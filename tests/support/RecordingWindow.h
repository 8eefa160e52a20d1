/*
 * Stands in for the window that protocol code drives: calls that change the display are turned
 * into text and kept in one ordered list, while questions are answered from public fields that a
 * test sets beforehand. The recording goes through a single template, so entries have one spelling
 * and tests can compare them as plain strings. Nothing here reacts to a call: recording a new page
 * or state does not alter the answers, so a test that needs a different answer must change the
 * field itself.
 */
#pragma once
// A window side that records every call as "Name(arg,...)" in order, so protocol
// tests can check which routines ran with which arguments.
#include "console/WindowSide.h"
#include <QStringList>

class RecordingWindow : public LWindowSide {
public:
    QStringList calls;
    QStringList events, acks, discovery;   // the three log memos
    // The fields from here to effectTypeIndex are the answers handed out; clear() leaves them as
    // set, so one setup can serve several recordings.
    bool plotsExist = true;
    bool effectGroupExists = true;
    bool dragging = false;
    bool systemAccepted = true;
    int geqRow = 0;            // the GEQ tab shown
    int effectProcessor = 0;   // the effect tab shown
    int effectTypeIndex = 0;   // item index of the shown processor's type group

    void clear() { calls.clear(); events.clear(); acks.clear(); discovery.clear(); }
    bool called(const QString& call) const { return calls.contains(call); }
    int count(const QString& call) const { return calls.count(call); }
    // Gives the recorded calls of one routine with their arguments, in order. The opening bracket
    // is part of the match, so a routine whose longer name merely begins the same way is not taken
    // along: named("MoveFader") finds "MoveFader(3,100)".
    QStringList named(const QString& name) const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(name + "("))
                out << c;
        return out;
    }

    // Log lines go to their own lists and not to calls, so a check on the exact sequence of calls
    // is not upset by logging.
    void LogEvent(const QString& l) override { events << l; }
    void LogAck(const QString& l) override { acks << l; }
    void LogDiscovery(const QString& l) override { discovery << l; }

    void CreateDisplayHelper() override { rec("CreateDisplayHelper"); }
    void FreeDisplayHelper() override { rec("FreeDisplayHelper"); }
    // Recorded and answered: setting plotsExist to false lets a test take the path where the plots
    // are missing.
    bool FindEqPlots() override { rec("FindEqPlots"); return plotsExist; }
    void CreateChannelCurves() override { rec("CreateChannelCurves"); }
    void CreateScratchCurve() override { rec("CreateScratchCurve"); }

    void RefreshAfterLoad() override { rec("RefreshAfterLoad"); }
    void ShowSoloColours(int c) override { rec("ShowSoloColours", c); }
    void ShowInputButtons(int c) override { rec("ShowInputButtons", c); }
    void ShowMuteAndFader(int c) override { rec("ShowMuteAndFader", c); }
    void MoveFader(int c, int p) override { rec("MoveFader", c, p); }
    void ShowLinkColours(int c) override { rec("ShowLinkColours", c); }
    void ShowDelayAndPolarity(int c) override { rec("ShowDelayAndPolarity", c); }
    void ShowPan(int c) override { rec("ShowPan", c); }
    void ShowLinkButton(int c) override { rec("ShowLinkButton", c); }
    void ShowRoutingButtons(int c) override { rec("ShowRoutingButtons", c); }
    void ShowGateControls(int c) override { rec("ShowGateControls", c); }
    void ShowCompressorControls(int c) override { rec("ShowCompressorControls", c); }
    void ShowEnhancerControls(int c) override { rec("ShowEnhancerControls", c); }
    void ShowEqBandCurve(int b, int c) override { rec("ShowEqBandCurve", b, c); }
    void ShowEqBandControls(int b, int c) override { rec("ShowEqBandControls", b, c); }
    void ShowEqPowerButtons(int c) override { rec("ShowEqPowerButtons", c); }
    bool SetEffectTypeGroup(int p, int t) override { rec("SetEffectTypeGroup", p, t); return effectGroupExists; }
    void ShowEffectParams(int p, int t) override { rec("ShowEffectParams", p, t); }
    void SetGeqSliderPosition(int r, int b, int v) override { rec("SetGeqSliderPosition", r, b, v); }
    void ShowAllGeqSliders() override { rec("ShowAllGeqSliders"); }
    void ShowGeqAssignText(int r) override { rec("ShowGeqAssignText", r); }
    void ShowSystemPage() override { rec("ShowSystemPage"); }
    void ShowPhantomButton(int c) override { rec("ShowPhantomButton", c); }
    void ShowInputPage(int p) override { rec("ShowInputPage", p); }
    void FillMemoryList(int k) override { rec("FillMemoryList", k); }
    void ShowMeterBlock(int b) override { rec("ShowMeterBlock", b); }
    void ShowAuxPostButton(int r) override { rec("ShowAuxPostButton", r); }
    void ShowAuxFader(int r) override { rec("ShowAuxFader", r); }
    void ShowAuxSendControls(int r) override { rec("ShowAuxSendControls", r); }
    // Builds its entry by hand because rec() turns arguments into text with QString::number, which
    // takes numbers only. The text stands unquoted between the brackets.
    void ShowVersionText(const QString& t) override { calls << QString("ShowVersionText(%1)").arg(t); }
    void AdaptRangesToDevice() override { rec("AdaptRangesToDevice"); }

    void TurnChannel(int c) override { rec("TurnChannel", c); }

    void ShowHomePage() override { rec("ShowHomePage"); }
    void SendChannelSelect(int c) override { rec("SendChannelSelect", c); }
    void SelectAuxBusPage(int p) override { rec("SelectAuxBusPage", p); }
    void ShowEffectType(int p, int t) override { rec("ShowEffectType", p, t); }
    void SelectGeqPage(int p) override { rec("SelectGeqPage", p); }
    void SelectMemoryPage(int p) override { rec("SelectMemoryPage", p); }
    void ShowGeqNotebookPage() override { rec("ShowGeqNotebookPage"); }
    // The const questions leave no trace in calls, as rec() changes the list and cannot run on a
    // const object.
    bool IsDraggingEqPoint() const override { return dragging; }
    bool IsSystemStateAccepted() const override { return systemAccepted; }
    void EnableReceive() override { rec("EnableReceive"); }
    void DisableReceive() override { rec("DisableReceive"); }
    void SetDeviceReady() override { rec("SetDeviceReady"); }
    void ClearDeviceReady() override { rec("ClearDeviceReady"); }

    int ShownGeqRow() const override { return geqRow; }
    int ShownEffectProcessor() const override { return effectProcessor; }
    // Ignores which processor is asked for. The index is written even when the answer is false,
    // and a null pointer is accepted by callers that only want to know whether the group exists.
    bool FindEffectTypeGroup(int, int* index) const override
    {
        if (index)
            *index = effectTypeIndex;
        return effectGroupExists;
    }
    void TurnEffectFace(int p, int t) override { rec("TurnEffectFace", p, t); }
    void ShowSelectedChannel(int c) override { rec("ShowSelectedChannel", c); }
    // Only records the value; systemAccepted, which IsSystemStateAccepted() answers from, stays as
    // the test set it.
    void SetAcceptSystemState(int v) override { rec("SetAcceptSystemState", v); }
    void ProgressStart(int m) override { rec("ProgressStart", m); }
    void ProgressStep(int p, int k) override { rec("ProgressStep", p, k); }
    void ProgressFinish() override { rec("ProgressFinish"); }

    void OnReadyFrame() override { rec("OnReadyFrame"); }
    void OnChannelPresetRecalled() override { rec("OnChannelPresetRecalled"); }
    void OnEffectPresetRecalled() override { rec("OnEffectPresetRecalled"); }
    void OnGeqPresetRecalled() override { rec("OnGeqPresetRecalled"); }
    void OnSampleRateChanged() override { rec("OnSampleRateChanged"); }
    void OnFullStateComplete() override { rec("OnFullStateComplete"); }
    void OnConsoleReset() override { rec("OnConsoleReset"); }
    void OnSceneChanged() override { rec("OnSceneChanged"); }
    void OnSampleRateMismatch() override { rec("OnSampleRateMismatch"); }

private:
    // Takes any count of numeric arguments, joined by commas without blanks. rec("MoveFader", 3,
    // 100) stores "MoveFader(3,100)".
    template <typename... A>
    void rec(const char* name, A... args)
    {
        // Without arguments the fold below appends nothing and the join is empty, so the entry
        // still carries its brackets: "ShowHomePage()". Expected strings in tests need them too.
        QStringList parts;
        (parts.append(QString::number(args)), ...);
        calls << QString("%1(%2)").arg(QLatin1String(name), parts.join(','));
    }
};
