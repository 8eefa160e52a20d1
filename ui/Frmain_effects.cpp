// The effects editor: the type groups, the parameter up-downs and the page turn.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/EffectTables.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"
#include <vector>

namespace {
constexpr int kEditPause = 160;   // ms after a parameter step or a type change
constexpr int kTurnPause = 100;   // ms after the page turn's select command

using Click = void (TFmain::*)(QObject*);

// The click handler of each parameter, by type; FX2's Chorus has its own row. Every
// handler writes the step and unit that the console's reports show for the same
// parameter, so a stepped value reads as a reported one does.
struct HandlerRows {
    std::vector<Click> fx1, fx2;
};

const std::vector<HandlerRows>& ClickHandlers()
{
    static const std::vector<HandlerRows> rows = [] {
        const Click P00 = &TFmain::up1_type0_par0Click, P01 = &TFmain::up1_type0_par1Click,
                    P02 = &TFmain::up1_type0_par2Click, P04 = &TFmain::up1_type0_par4Click,
                    P05 = &TFmain::up1_type0_par5Click, P30 = &TFmain::up1_type3_par0Click,
                    P31 = &TFmain::up1_type3_par1Click, P40 = &TFmain::up1_type4_par0Click,
                    P42 = &TFmain::up1_type4_par2Click, P44 = &TFmain::up1_type4_par4Click,
                    P50 = &TFmain::up1_type5_par0Click, P51 = &TFmain::up1_type5_par1Click,
                    P80 = &TFmain::up1_type8_par0Click, P81 = &TFmain::up1_type8_par1Click,
                    P82 = &TFmain::up1_type8_par2Click, P92 = &TFmain::up1_type9_par2Click,
                    P90 = &TFmain::up1_type9_par0Click, P911 = &TFmain::up1_type9_par11Click,
                    P100 = &TFmain::up1_type10_par0Click, P101 = &TFmain::up1_type10_par1Click,
                    P102 = &TFmain::up1_type10_par2Click;
        const std::vector<Click> reverb = {P00, P01, P02, P02, P04, P05};
        const std::vector<Click> modulation = {P50, P51, P50, P50, P50};
        // The Pre Delay of the two delay reverbs is in milliseconds of 1, as on every
        // other reverb; only the delay times step by 10.
        std::vector<HandlerRows> r = {
            {reverb, reverb},
            {reverb, reverb},
            {reverb, reverb},
            {{P30, P31, P31, P31, P31}, {}},
            {{P40, P40, P42, P42, P44, P44, P44}, {}},
            {modulation, modulation},
            {modulation, modulation},
            {{P50, P51, P81, P81, P81}, modulation},
            {{P100, P81, P82, P82, P81, P80, P81, P82, P81, P81}, {}},
            {{P100, P101, P92, P92, P101, P90, P90, P911, P911, P92, P911, P911}, {}},
            {{P100, P101, P102, P92, P101, P101, P102, P101, P101, P101}, {}},
            {{P100, P101, P102, P102, P101, P101, P102, P101, P101, P101}, {}},
        };
        for (HandlerRows& row : r)
            if (row.fx2.empty())
                row.fx2 = row.fx1;
        return r;
    }();
    return rows;
}

QString UpDownName(int fx, int type, int p) { return QString("up%1_type%2_par%3").arg(fx + 1).arg(type).arg(p); }

// The digit that ends a control's name, or -1.
int LastDigit(const QObject* sender)
{
    const QString name = sender ? sender->objectName() : QString();
    return name.isEmpty() || !name.back().isDigit() ? -1 : name.back().digitValue();
}

// The parameter of an up-down: its name's last two characters when they are a number
// (parameters 10 and 11), else its last; -1 when neither is.
int ParamOf(const QString& name)
{
    bool ok = false;
    const int two = name.right(2).toInt(&ok);
    if (ok && name.size() >= 2 && name.at(name.size() - 2).isDigit())
        return two;
    return name.isEmpty() || !name.back().isDigit() ? -1 : name.back().digitValue();
}

bool ValidProcessor(int fx) { return fx >= 0 && fx < kEffectCount; }
}

void TFmain::BindEffectHandlers()
{
    const auto& handlers = ClickHandlers();
    for (int fx = 0; fx < kEffectCount; ++fx)
        for (int t = 0; t < kEffectTypeCount; ++t) {
            const std::vector<Click>& row = fx == 0 ? handlers[size_t(t)].fx1 : handlers[size_t(t)].fx2;
            for (int p = 0; p < int(row.size()); ++p) {
                auto* u = Find<TUpDown>(UpDownName(fx, t, p));
                if (!u)
                    continue;
                const Click click = row[size_t(p)];
                u->OnClick = [this, click](QObject* s, TUDBtnType) { (this->*click)(s); };
                u->OnChangingEx = [this](QObject* s, bool& allow, int value, TUpDownDirection d) {
                    up1_type0_par0ChangingEx(s, allow, value, d);
                };
            }
        }
    for (const char* name : {"efgpx1", "efgpx2"})
        if (auto* g = Find<TRadioGroup>(name))
            g->OnClick = [this](QObject* s) { efgpx1Click(s); };
    if (auto* pc = Find<TPageControl>("effectpg"))
        pc->OnChange = [this](QObject* s) { effectpgChange(s); };
    for (const char* name : {"fxbtn0", "fxbtn1"})
        if (auto* b = Find<TButton>(name))
            b->OnClick = [this](QObject* s) { fxbtn0Click(s); };
}

// When the window is created: both processors on their first type, its edits unmarked.
void TFmain::ResetEffectPages()
{
    for (int fx = 0; fx < kEffectCount; ++fx) {
        auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(fx + 1));
        if (!group)
            return;
        group->SetItemIndex(0);
        auto* pages = Find<TPageControl>(QString("FX%1PGEFT").arg(fx + 1));
        if (!pages)
            return;
        pages->SetActivePageIndex(0);
        if (m_sync)
            m_sync->ResetEffectEditColors(fx, 0);
    }
}

void TFmain::ShowAllEffectParams(int fx)
{
    if (!m_sync || !ValidProcessor(fx))
        return;
    for (int t = 0; t < kEffectTypeCount; ++t)
        m_sync->ShowEffectParams(fx, t);
}

void TFmain::ShowEffectParamText(TUpDown* u, const char* unit, int step)
{
    if (!u)
        return;
    if (auto* e = Find<TEdit>("ed_" + u->objectName()))
        e->SetText(QString::number(step * u->Position()) + QLatin1String(unit ? unit : ""));
}

// The value goes with the type the processor's selector shows: only that type's page
// can be seen, so it is the page the up-down is on.
void TFmain::UpdateEffectParam(TUpDown* u)
{
    if (!u || m_eqMouseHeld || !m_xover)
        return;
    auto* tabs = Find<TPageControl>("effectpg");
    if (!tabs)
        return;
    const int fx = tabs->ActivePageIndex();
    auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(fx + 1));
    if (!group)
        return;
    const int type = group->ItemIndex();
    const int p = ParamOf(u->objectName());
    // A selector without a type, or a name past the twelve parameters, stores nothing.
    if (!ValidProcessor(fx) || type < 0 || type >= kEffectTypeCount || p < 0 || p >= kEffectParamCount)
        return;
    m_xover->SetEffectParam(fx, type, uint8_t(u->Position()), p);
    m_xover->SendEffect(fx, type, m_client);
    Seams::Sleep(kEditPause);
}

// The last parameter touched shows lime among the white edits of its type.
void TFmain::up1_type0_par0ChangingEx(QObject* Sender, bool&, int, TUpDownDirection)
{
    auto* tabs = Find<TPageControl>("effectpg");
    if (!tabs || !Sender)
        return;
    const int fx = tabs->ActivePageIndex();
    auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(fx + 1));
    if (!group)
        return;
    if (m_sync)
        m_sync->ResetEffectEditColors(fx, group->ItemIndex());
    if (auto* e = Find<TEdit>("ed_" + Sender->objectName()))
        e->SetColor(clLime);
}

void TFmain::efgpx1Click(QObject* Sender)
{
    auto* group = dynamic_cast<TRadioGroup*>(Sender);
    if (!group || !m_xover)
        return;
    const int fx = group->Tag();
    const int type = group->ItemIndex();
    if (!ValidProcessor(fx) || type < 0 || type >= kEffectTypeCount)
        return;
    auto* pages = Find<TPageControl>(QString("FX%1PGEFT").arg(fx + 1));
    if (!pages)
        return;
    m_xover->SetEffectType(fx, uint8_t(type));
    pages->SetActivePageIndex(type);
    m_xover->SendChannelSelect(SelectKind::Effect, fx, m_client, type);
    if (m_sync)
        m_sync->ResetEffectEditColors(fx, type);
    Seams::Sleep(kEditPause);
}

void TFmain::effectpgChange(QObject* Sender)
{
    auto* tabs = dynamic_cast<TPageControl*>(Sender);
    if (!tabs)
        return;
    const int fx = tabs->ActivePageIndex();
    if (!ValidProcessor(fx))
        return;
    ShowAllEffectParams(fx);
    turn_effect_face(fx);
}

void TFmain::fxbtn0Click(QObject* Sender)
{
    const int fx = LastDigit(Sender);
    if (!ValidProcessor(fx))
        return;
    ShowAllEffectParams(fx);
    turn_effect_face(fx);
    if (m_sync)
        m_sync->MarkSelectedChannelButtons(true);
}

// The effects page on the processor's tab; the console is told the processor and the
// type it runs.
void TFmain::turn_effect_face(int processor)
{
    if (!ValidProcessor(processor) || !m_xover)
        return;
    if (auto* nb = Find<TNotebook>("nbook"); nb && nb->PageIndex() != 1)
        nb->SetPageIndex(1);
    if (auto* tabs = Find<TPageControl>("effectpg"))
        tabs->SetActivePageIndex(processor);
    m_xover->SendChannelSelect(SelectKind::Effect, processor, m_client, m_xover->GetEffectType(processor));
    Seams::Sleep(kTurnPause);
}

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

// --- parameter steps: the edit shows step x position and the unit, then the value is
// stored and the type's parameters go to the console.

#define SARONEL_EFFECT_CLICK(handler, unit, step)                                                                  \
    void TFmain::handler(QObject* Sender)                                                                         \
    {                                                                                                             \
        auto* u = dynamic_cast<TUpDown*>(Sender);                                                                 \
        ShowEffectParamText(u, unit, step);                                                                       \
        UpdateEffectParam(u);                                                                                     \
    }

SARONEL_EFFECT_CLICK(up1_type0_par0Click, "ms", 1)
SARONEL_EFFECT_CLICK(up1_type0_par1Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type0_par2Click, "", 1)
SARONEL_EFFECT_CLICK(up1_type0_par4Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type0_par5Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type3_par0Click, "ms", 10)
SARONEL_EFFECT_CLICK(up1_type3_par1Click, "", 1)
SARONEL_EFFECT_CLICK(up1_type4_par0Click, "ms", 10)
SARONEL_EFFECT_CLICK(up1_type4_par2Click, "", 1)
SARONEL_EFFECT_CLICK(up1_type4_par4Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type5_par0Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type5_par1Click, "", 1)
SARONEL_EFFECT_CLICK(up1_type8_par0Click, "ms", 10)
SARONEL_EFFECT_CLICK(up1_type8_par1Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type8_par2Click, "", 1)
SARONEL_EFFECT_CLICK(up1_type9_par0Click, "ms", 10)
SARONEL_EFFECT_CLICK(up1_type9_par2Click, "", 1)
SARONEL_EFFECT_CLICK(up1_type9_par11Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type10_par0Click, "ms", 1)
SARONEL_EFFECT_CLICK(up1_type10_par1Click, "%", 1)
SARONEL_EFFECT_CLICK(up1_type10_par2Click, "", 1)

#undef SARONEL_EFFECT_CLICK
