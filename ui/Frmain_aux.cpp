// Aux sends, post switches, routing and the graphic-EQ bus assignment. Every handler
// stores the new value in the model and sends it at once.
#include "console/Channels.h"
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/PageTables.h"
#include "ui/Sync.h"
#include <QMutexLocker>

namespace {
constexpr int kEditPause = 160;      // ms after a post or routing switch
constexpr int kRoutingKinds = 5;     // Main, Sub1-Sub4
constexpr int kSubAssignLast = 5;    // the SUB tab's spin: Sub1-Sub4, 5 none
constexpr int kAuxAssignLast = 9;    // the Aux tabs' spin: Aux1-Aux8, 9 none

// The number in a name from a 1-based position: two characters when they read as one
// (trimmed), else the one character there; 0 when neither does.
int NumberAt(const QString& name, int position)
{
    bool ok = false;
    const int two = name.mid(position - 1, 2).trimmed().toInt(&ok);
    if (ok)
        return two;
    const int one = name.mid(position - 1, 1).toInt(&ok);
    return ok ? one : 0;
}

int LastDigit(const QObject* sender)
{
    const QString name = sender ? sender->objectName() : QString();
    return name.isEmpty() || !name.back().isDigit() ? -1 : name.back().digitValue();
}

bool ValidRow(int row) { return row >= 0 && row < kAuxRowCount; }

// One step of the assignment spin, under the lock it shares with the ready mark. The
// counter of the tab moves by one whatever value the step found.
void StepGeqAssignSpin(TFmain& w, bool down)
{
    QMutexLocker lock(&w.MainFormLock);
    int& sub = w.GeqAssignSubCounter;
    int& aux = w.GeqAssignAuxCounter;
    if (sub > kSubAssignLast)
        sub = 1;
    else if (sub < 1)
        sub = kSubAssignLast;
    if (aux > kAuxAssignLast)
        aux = 1;
    else if (aux < 1)
        aux = kAuxAssignLast;
    auto* pc = w.Find<TPageControl>("pgGEQ3");
    const int t = pc ? pc->ActivePageIndex() : -1;
    LXover* x = w.m_xover;
    if (t <= 0 || !w.GeqAssignEnabled || !x)
        return;
    int& counter = t < 3 ? sub : aux;
    const int v = x->StepGeqAssign(counter, down, t < 3 ? kSubAssignLast : kAuxAssignLast);
    counter += down ? -1 : 1;
    if (down)
        w.LogEvent("down pos is " + QString::number(aux) + " Get Assign num is  " + QString::number(v));
    x->SetGeqAssign(t, uint8_t(v));
    if (w.Sync())
        w.Sync()->ShowGeqAssignText(t);
    x->SendGeqBand(t, GeqBand(0), w.m_client);
}
}

void TFmain::BindAuxHandlers()
{
    for (int a = 1; a <= kAuxRowCount; ++a)
        for (int n : PageTables::AuxSendChannels(a))
            if (auto* u = Find<TUpDown>(QString("aux%1_bus%2").arg(a).arg(n))) {
                u->OnClick = [this](QObject* s, TUDBtnType) { aux1_bus1Click(s); };
                u->OnChangingEx = [this](QObject* s, bool& allow, int value, TUpDownDirection d) {
                    aux1_bus1ChangingEx(s, allow, value, d);
                };
            }
    if (auto* pc = Find<TPageControl>("AuxBuspg"))
        pc->OnChange = [this](QObject* s) { AuxBuspgChange(s); };
    for (int n = 1; n <= kAuxRowCount; ++n) {
        if (auto* sd = Find<TiSlider>(QString("bus_sd%1").arg(n)))
            sd->OnPositionChangeUser = [this](QObject* s) { bus_sd1PositionChangeUser(s); };
        if (auto* b = Find<TCnButton>(QString("AuxPost%1").arg(n)))
            b->OnClick = [this](QObject* s) { AuxPost1Click(s); };
    }
    for (int k = 0; k < kRoutingKinds; ++k)
        if (auto* b = Find<TCnButton>(QString("subAsign%1").arg(k)))
            b->OnClick = [this](QObject* s) { subAsign1Click(s); };
}

bool TFmain::DecodeAuxSendControl(TUpDown* u, int& row, int& ch)
{
    if (!u || !m_sync || !Find<TEdit>("ed_" + u->objectName()))
        return false;
    m_sync->DecodeAuxSendControl(u);
    const QString name = u->objectName();
    const int r = NumberAt(name, 4) - 1;
    const int c = NumberAt(name, r >= 9 ? 10 : 9) - 1;
    if (!ValidRow(r) || !ValidChannel(c))
        return false;
    row = r;
    ch = c;
    return true;
}

void TFmain::ShowAllAuxSends()
{
    if (!m_sync)
        return;
    for (int row = 0; row < kAuxRowCount; ++row) {
        m_sync->ShowAuxSendControls(row);
        m_sync->ResetAuxEditColors(row);
    }
}

// Auto-repeat sends one frame per step, without a pause.
void TFmain::aux1_bus1Click(QObject* Sender)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    int row = -1, ch = -1;
    if (!m_xover || !DecodeAuxSendControl(u, row, ch))
        return;
    m_xover->SetAuxSend(row, ch, uint8_t(u->Position()));
    m_xover->SendChannelAuxSends(ch, m_client);
}

// The last send touched shows lime among the white edits of the row on view.
void TFmain::aux1_bus1ChangingEx(QObject* Sender, bool&, int, TUpDownDirection)
{
    if (!Sender)
        return;
    if (auto* pc = Find<TPageControl>("AuxBuspg"); pc && m_sync)
        m_sync->ResetAuxEditColors(pc->ActivePageIndex());
    if (auto* e = Find<TEdit>("ed_" + Sender->objectName()))
        e->SetColor(clLime);
}

void TFmain::AuxBuspgChange(QObject* Sender)
{
    auto* pc = dynamic_cast<TPageControl*>(Sender);
    if (!pc)
        return;
    ShowAllAuxSends();
    if (m_xover)
        m_xover->SendChannelSelect(SelectKind::AuxBus, pc->ActivePageIndex(), m_client, 0);
}

// Every move the user makes sends one frame, without a pause.
void TFmain::bus_sd1PositionChangeUser(QObject* Sender)
{
    auto* sd = dynamic_cast<TiSlider*>(Sender);
    if (!sd || !m_xover)
        return;
    const int row = NumberAt(sd->objectName(), 7) - 1;
    const int ch = m_xover->GetCurrentChannel();
    if (!ValidRow(row) || !ValidChannel(ch))
        return;
    m_xover->SetAuxSendLevel(row, ch, uint8_t(int(sd->Position())));
    m_xover->SendChannelAuxSends(ch, m_client);
}

void TFmain::AuxPost1Click(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    if (!b || !m_xover)
        return;
    const int row = NumberAt(b->objectName(), 8) - 1;
    if (!ValidRow(row))
        return;
    const bool on = b->Color() != clRed;
    m_xover->SetAuxPost(row, on);
    b->SetColor(on ? clRed : clBtnFace);
    m_xover->SendAuxPost(row, m_client);
    Seams::Sleep(kEditPause);
}

// Which of the flags reach the console is the routing command's rule, by channel.
void TFmain::subAsign1Click(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    if (!b || !m_xover)
        return;
    const int ch = m_xover->GetCurrentChannel();
    const int kind = LastDigit(Sender);
    if (!ValidChannel(ch) || kind < 0 || kind >= kRoutingKinds)
        return;
    const bool on = b->Color() != ColorOn;
    b->SetColor(on ? ColorOn : clBtnFace);
    m_xover->SetRouting(ch, Bus(kind), on);
    m_xover->SendRouting(ch, m_client);
    Seams::Sleep(kEditPause);
}

// --- the graphic-EQ bus assignment of the 96 kHz page

void TFmain::PrepareGeqAssignSpin()
{
    auto* spin = Find<TsSpinEdit>("ed_upAsign");
    if (!spin)
        return;
    spin->OnUpClick = [this](QObject* s) { OnGeqAssignUpClick(s); };
    spin->OnDownClick = [this](QObject* s) { OnGeqAssignDownClick(s); };
    spin->SetReadOnly(true);
    spin->SetText("N/A");
}

// Refreshes the bus-assignment selector of the 96 kHz graphic-EQ page.
void TFmain::ShowGeqAssignControls()
{
    GeqAssignEnabled = 0;
    auto* pc = Find<TPageControl>("pgGEQ3");
    auto* spin = Find<TsSpinEdit>("ed_upAsign");
    auto* label = Find<TStaticText>("asignLb");
    const int t = pc ? pc->ActivePageIndex() : -1;
    const bool assignable = t >= 1 && t <= 6;
    if (spin)
        spin->SetVisible(assignable);
    if (label)
        label->SetVisible(assignable);
    if (assignable && m_xover) {
        if (m_sync)
            m_sync->ShowGeqAssignText(t);
        (t < 3 ? GeqAssignSubCounter : GeqAssignAuxCounter) = m_xover->GetGeqAssign(t);
    }
    GeqAssignEnabled = 1;
}

void TFmain::OnGeqAssignUpClick(QObject*) { StepGeqAssignSpin(*this, false); }

void TFmain::OnGeqAssignDownClick(QObject*) { StepGeqAssignSpin(*this, true); }
