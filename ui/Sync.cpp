#include "ui/Sync.h"
#include "ui/Frmain.h"

// Each routine shows one section of the model; those not written yet show nothing.
void LSync::ShowSelectedChannel(int) {}
void LSync::ShowPhantomButton(int) {}
void LSync::ShowInputButtons(int) {}
void LSync::ShowGlobalButtons() {}
void LSync::RefreshAfterLoad() {}
void LSync::ShowAllGeqSliders() {}
void LSync::RefreshEqBands(int) {}
void LSync::ShowEqPowerButtons(int) {}
void LSync::ShowEqBandControls(int, int) {}
void LSync::ShowEqBandCurve(int, int) {}
void LSync::ResetFilters(int) {}
void LSync::ShowFilterControls(int, int) {}
void LSync::ShowFilterUpDowns(int) {}
void LSync::ShowGateControls(int) {}
void LSync::ShowCompressorControls(int) {}
void LSync::ShowRoutingButtons(int) {}
void LSync::ShowPan(int) {}
void LSync::ShowDelayAndPolarity(int) {}
void LSync::ShowAuxSendControls(int) {}
void LSync::ShowAuxPostButton(int) {}
void LSync::ShowAuxFader(int) {}
void LSync::ShowAuxFaders(int) {}
void LSync::ShowLinkButton(int) {}
void LSync::ShowLinkColours(int) {}
void LSync::ShowSoloColours(int) {}
void LSync::ShowSoloMuteFaders() {}
void LSync::ShowMuteAndFader(int) {}
void LSync::MoveFader(int, int) {}
void LSync::ClearSolos() {}
void LSync::SelectBySolo(int) {}
QString LSync::GetStatusText() const { return QString(); }
void LSync::ShowGeqAssignText(int) {}
void LSync::ShowSystemPage() {}
void LSync::ShowSystemLcd() {}
void LSync::ShowEnhancerProcess(int) {}
void LSync::ShowEnhancerContour(int) {}
void LSync::ShowEnhancerPower(int) {}
void LSync::ShowEnhancerControls(int) {}
void LSync::SetGeqSliderPosition(int, int, int) {}
void LSync::FillMemoryList(int) {}
void LSync::ShowEffectParams(int, int) {}
void LSync::ShowMeterBlock(int) {}
void LSync::ShowChannelSections(int) {}
void LSync::ShowCentreZeroLedBars(int) {}
void LSync::ShowDelayText() {}
void LSync::ResetAuxEditColors(int) {}
void LSync::ResetEffectEditColors(int, int) {}
void LSync::UncheckCopyTargets() {}
void LSync::ShowRatioText() {}
void LSync::ShowDynamicsEditText(int) {}
void LSync::ShowEqUpDownText(int, int) {}
void LSync::ShowGeqBandTexts(int, int) {}
