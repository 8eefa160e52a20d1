// Page helpers and navigation handlers of the main window.
#include "console/Lxover.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"

void TFmain::ShowHomePage() {}
void TFmain::ShowGeqNotebookPage() {}
QObject* TFmain::FindGeqPageControl() const { return nullptr; }
void TFmain::SelectGeqPage(int) {}
void TFmain::SelectAuxBusPage(int) {}
void TFmain::SelectMemoryPage(int) {}
void TFmain::ShowEffectType(int, int) {}
void TFmain::ShowPageForChannel(int) {}
void TFmain::ResetChannelButtonColors() {}
bool TFmain::IsButtonOn(const TCnButton* button) { return button && button->Color() != clBtnFace; }
void TFmain::SetStatusText(const QString& text)
{
    if (auto* bar = Find<TStatusBar>("stBar"); bar && bar->PanelCount() > 1)
        bar->Panels(1)->SetText(text);
}
void TFmain::ShowDeviceStatusText() {}
void TFmain::ShowDisconnectNotice() {}
void TFmain::EnableDeviceUi(bool) {}
void TFmain::AdaptRangesToDevice() {}
void TFmain::SetMultiLineCaptions() {}
void TFmain::ApplyUiTexts() {}
