// The system page: main solo, talkback, PFL, AES source, LCD brightness.
#include "ui/Frmain.h"

void TFmain::BindSystemHandlers() {}
