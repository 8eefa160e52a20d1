// The main-thread side of console discovery.
#include "ui/Frmain.h"

void TFmain::StartDiscovery() {}
void TFmain::IPSearchTimerTimer() {}
void TFmain::ClientSocket2Connect() {}
void TFmain::ClientSocket2Read() {}
void TFmain::scanportRxChar(const QString&, int) {}
void TFmain::scanportException(int) {}
void TFmain::refleshBtnClick() {}
void TFmain::PauseDiscovery(bool) {}
void TFmain::AddFoundDevice(const QString&, int) {}
void TFmain::OnCandidateAddress(const QString&) {}
