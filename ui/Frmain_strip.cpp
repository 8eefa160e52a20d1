// Channel-strip editing: mute, solo, select, link, fade, pan, delay, polarity, phantom, digital input.
#include "ui/Frmain.h"

void TFmain::BindStripHandlers() {}
