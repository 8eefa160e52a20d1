#pragma once
// The synchroniser: shows model values in the main window's controls, found by name.
// It holds no state of its own; the window side of the console model forwards to it.
// A control that is not there is never an error: the routine skips it or stops, as
// each says. A stored byte outside its table shows an empty text or the nearest end.
#include "platform/widgets/Colors.h"
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdint>

class TFmain;
class LXover;
class TCnButton;
class TUpDown;
class TiLedBar;

// "1" when bit n of the byte is set, else "0".
QString StatusBitText(uint8_t byte, int n);

// The two filters of a channel's gate section.
enum class FilterSide : int { LowPass = 0, HighPass = 1 };
// The value edits of the sections, by the up-down they belong to.
enum class GateTime : int { Attack = 0, Release = 1 };
enum class CompText : int { Attack = 0, Release = 1, MakeupGain = 2 };
enum class EqField : int { Frequency = 0, Q = 1, Gain = 2 };
enum class DynamicsLamp : int { Gate = 0, Compressor = 1 };

class LSync {
public:
    explicit LSync(TFmain& window) : m_w(window) {}

    // --- the selected channel and its sections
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
    void ShowFilterControls(FilterSide side, int ch);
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
    void ShowEnhancerUpDown(int value, TUpDown* upDown, bool setPosition);
    void ShowEnhancerProcess(int ch);
    void ShowEnhancerContour(int ch);
    void ShowEnhancerPower(int ch);
    void ShowEnhancerControls(int ch);
    void ShowEffectName(int processor);
    void SetGeqSliderPosition(int row, int band, int position);
    void FillMemoryList(int kind);
    void ShowEffectParams(int processor, int type);
    void ShowMeterBlock(int block);   // blocks 1-6 set their bars; every block refreshes the lamps
    void ShowSelectedDynamicsLeds();
    void ShowDynamicsLeds(int ch);
    void SetIndicatorPosition(TiLedBar* bar, int value);
    void ClearDynamicsLed(DynamicsLamp lamp);
    // The selected channel's button and, for a linked pair, its partner's: the selection
    // colour, or the face colour when off.
    void MarkSelectedChannelButtons(bool off);

    TCnButton* FindLinkButton() const;
    TCnButton* FindChannelButton(int ch) const;
    TCnButton* FindSoloButton(int ch) const;

    // --- texts of the dynamics sections
    QString GetRatioText(int ch) const;
    QString GetGateThresholdText(int ch) const;
    QString GetCompThresholdText(int ch) const;

    // --- display routines of the value tables that set controls
    // ch: the selected channel; below 0 it is looked up (nothing when none is selected).
    void ShowChannelSections(int ch);
    void ShowCentreZeroLedBars(TUpDown* upDown, TiLedBar* left, TiLedBar* right);
    void ShowDelayText(TUpDown* upDown);
    void ResetAuxEditColors(int row);
    void ResetEffectEditColors(int processor, int type);
    void UncheckCopyTargets();
    void ShowRatioText(TUpDown* upDown);
    void ShowDynamicsEditText(CompText kind, TUpDown* upDown);
    void ShowEqUpDownText(EqField kind, TUpDown* upDown);
    void ShowGeqBandTexts(int row, int band, bool page48, int step);

    // --- the window's own display routines of the dynamics, EQ and aux sections
    static void ShowOnOffButton(TCnButton* b, bool on);        // ColorOn "ON" / face "OFF"
    static void ShowButtonOn(TCnButton* b, bool on, TColor onColour = ColorOn);   // the colour alone
    void ShowGateThresholdText(int ch);
    void ShowDynamicsTimeText(GateTime kind, TUpDown* upDown);
    void ShowCompThreshold(int ch);
    void ShowCompRatioText(int ch);
    void ShowLowShelfLabel(bool on);
    void ShowHighShelfLabel(bool on);
    void DecodeAuxSendControl(TUpDown* upDown);
    void DrawGateCurveImage(int ch);
    void DrawCompCurveImage(int ch);
    void ShowFilterMarker(FilterSide side, int ch);
    void ShowFilterCurve(FilterSide side, int ch, int slot);
    // The transfer pictures of a channel (ui/curves/TransferCurves.h); a new image each call.
    QImage DrawGateCurve(int width, int height, int ch) const;
    QImage DrawCompressorCurve(int width, int height, int ch) const;
    int EqPageShown() const;

private:
    LXover* Model() const;
    TFmain& m_w;
    // The gate picture last made for the Home page (0) and the gate page (1).
    struct GatePicture {
        int threshold = -1;
        QPixmap picture;
    };
    GatePicture m_gatePictures[2];
};
