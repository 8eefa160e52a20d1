#pragma once
// The synchroniser: shows model values in the main window's controls, found by name.
// It holds no state of its own; the window side of the console model forwards to it.
#include <QString>

class TFmain;
class LXover;

class LSync {
public:
    explicit LSync(TFmain& window) : m_w(window) {}

    void ShowSelectedChannel(int ch);
    void ShowPhantomButton(int ch);
    void ShowInputButtons(int ch);
    void ShowGlobalButtons();
    void RefreshAfterLoad();
    void ShowAllGeqSliders();
    void RefreshEqBands(int ch);
    void ShowEqPowerButtons(int ch);
    void ShowEqBandControls(int band, int ch);
    void ShowEqBandCurve(int band, int ch);
    void ResetFilters(int ch);
    void ShowFilterControls(int kind, int ch);
    void ShowFilterUpDowns(int ch);
    void ShowGateControls(int ch);
    void ShowCompressorControls(int ch);
    void ShowRoutingButtons(int ch);
    void ShowPan(int ch);
    void ShowDelayAndPolarity(int ch);
    void ShowAuxSendControls(int row);
    void ShowAuxPostButton(int row);
    void ShowAuxFader(int row);
    void ShowAuxFaders(int ch);
    void ShowLinkButton(int ch);
    void ShowLinkColours(int ch);
    void ShowSoloColours(int ch);
    void ShowSoloMuteFaders();
    void ShowMuteAndFader(int ch);
    void MoveFader(int ch, int position);
    void ClearSolos();
    void SelectBySolo(int ch);
    QString GetStatusText() const;
    void ShowGeqAssignText(int row);
    void ShowSystemPage();
    void ShowSystemLcd();
    void ShowEnhancerProcess(int ch);
    void ShowEnhancerContour(int ch);
    void ShowEnhancerPower(int ch);
    void ShowEnhancerControls(int ch);
    void SetGeqSliderPosition(int row, int band, int position);
    void FillMemoryList(int kind);
    void ShowEffectParams(int processor, int type);
    void ShowMeterBlock(int block);

    // display routines of the value tables that set controls
    void ShowChannelSections(int ch);
    void ShowCentreZeroLedBars(int position);
    void ShowDelayText();
    void ResetAuxEditColors(int row);
    void ResetEffectEditColors(int processor, int type);
    void UncheckCopyTargets();
    void ShowRatioText();
    void ShowDynamicsEditText(int kind);
    void ShowEqUpDownText(int kind, int band);
    void ShowGeqBandTexts(int row, int band);

private:
    TFmain& m_w;
};
