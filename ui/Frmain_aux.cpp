// Aux sends, post switches, routing and the graphic-EQ bus assignment.
#include "ui/Frmain.h"

// Refreshes the bus-assignment selector of the 96 kHz graphic-EQ page.
void TFmain::ShowGeqAssignControls() {}
