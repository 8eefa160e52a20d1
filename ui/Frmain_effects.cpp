// The effects editor: the type groups, the parameter up-downs and the page turn.
#include "ui/Frmain.h"

// Turns the effects page to the processor and type the console or a file names.
void TFmain::turn_effect_face(int processor, int type)
{
    ShowEffectType(processor, type);
}
