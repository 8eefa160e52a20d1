// Connection, keep-alive and link loss.
#include "ui/Frmain.h"

void TFmain::BindEvents() {}
void TFmain::connectButtonClick() {}
void TFmain::m_portAfterOpen() {}
void TFmain::ClientSocket1Connect() {}
void TFmain::m_portAfterClose() {}
void TFmain::m_portRxChar(int) {}
void TFmain::ClientSocket1Read() {}
void TFmain::ClientSocket1Error(int&) {}
void TFmain::btnconClick() {}
void TFmain::polltimerTimer() {}
int TFmain::DeviceChgMsg(int) { return 0; }
void TFmain::onCheckConnect(int) {}
void TFmain::ShowDisconnected() {}
void TFmain::FreeClient() {}
void TFmain::CloseAllLinks() {}
void TFmain::DisableReceive() { ReceiveEnabled = 0; }
