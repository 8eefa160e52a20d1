// The effects editor: the type groups, the parameter up-downs and the page turn.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"

// Turns the effects page to the processor and type a file names: the processor's tab,
// its type group (a changed item runs the type selection), and the console is told.
void TFmain::turn_effect_face(int processor, int type)
{
    if (processor < 0 || processor > 1 || type < 0 || type > 11)
        return;
    if (auto* nb = Find<TNotebook>("nbook"); nb && nb->PageIndex() != 1)
        nb->SetPageIndex(1);
    if (auto* pc = Find<TPageControl>("effectpg"); pc && pc->ActivePageIndex() != processor)
        pc->SetActivePageIndex(processor);
    auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(processor + 1));
    if (!group)
        return;
    group->SetItemIndex(type);
    if (m_xover)
        m_xover->SendChannelSelect(SelectKind::Effect, processor, m_client, type);
    Seams::Sleep(100);
}
