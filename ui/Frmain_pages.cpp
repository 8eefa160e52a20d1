// The controls of the editor pages (EQ, dynamics, effects, aux sends, graphic EQ, system).
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"

void TFmain::BuildPages() {}
