// The system page: main solo, talkback, PFL, AES source, LCD brightness.
// Every edit stores the value and sends the whole system command; the page shows the
// change at once, and the console's later system frames overwrite it.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

namespace {
constexpr int kSystemPage = 2;        // of systemPG
constexpr int kSystemNotebookPage = 5;
}

void TFmain::BindSystemHandlers()
{
    if (auto* b = Find<TCnButton>("sysbtn"))
        b->OnClick = [this](QObject* s) { sysbtnClick(s); };
    else if (auto* pb = Find<TButton>("sysbtn"))
        pb->OnClick = [this](QObject* s) { sysbtnClick(s); };
    for (const char* name : {"btnsysMainSolo", "sysTalkOnOf", "btnsysPFL"})
        if (auto* b = Find<TCnButton>(name))
            b->OnClick = [this](QObject* s) { btnsysMainSoloClick(s); };
    if (auto* c = Find<TComboBox>("sampcbx")) {
        c->OnSelect = [this](QObject* s) { sampcbxSelect(s); };
        c->OnKeyPress = [this](QObject* s, char& key) { cbxADKeyPress(s, key); };
    }
    if (auto* c = Find<TComboBox>("cbxAes")) {
        c->OnSelect = [this](QObject* s) { cbxAesSelect(s); };
        c->OnKeyPress = [this](QObject* s, char& key) { cbxADKeyPress(s, key); };
    }
    if (auto* u = Find<TUpDown>("lcdUP"))
        u->OnClick = [this](QObject* s, TUDBtnType) { lcdUPClick(s); };
    // The factory reset is not offered: the button stays disabled, with no handler.
    if (auto* b = Find<TControl>("btnReset"))
        b->SetEnabled(false);
}

void TFmain::sysbtnClick(QObject*)
{
    if (m_sync)
        m_sync->MarkSelectedChannelButtons(true);
    if (auto* nb = Find<TNotebook>("nbook"); nb && nb->PageIndex() != kSystemNotebookPage)
        nb->SetPageIndex(kSystemNotebookPage);
    // The page-change handler of systemPG asks nothing of the console meanwhile.
    m_systemPageGuard = 1;
    if (auto* pg = Find<TPageControl>("systemPG"); pg && pg->ActivePageIndex() != kSystemPage)
        pg->SetActivePageIndex(kSystemPage);
    if (m_sync)
        m_sync->ShowSystemLcd();
    m_systemPageGuard = 0;
    if (m_xover)
        m_xover->SendChannelSelect(SelectKind::Memories, 0, m_client, 0);
    Seams::Sleep(160);
}

void TFmain::btnsysMainSoloClick(QObject* Sender)
{
    auto* b = dynamic_cast<TCnButton*>(Sender);
    if (!b || !m_xover)
        return;
    const QString name = Sender->objectName();
    const SystemSwitch kind = name == "sysTalkOnOf" ? SystemSwitch::Talkback
                              : name == "btnsysPFL" ? SystemSwitch::Pfl
                                                    : SystemSwitch::MainSolo;
    const bool on = b->Color() == clBtnFace;
    b->SetColor(on ? (kind == SystemSwitch::MainSolo ? ColorOn : ColorSolo) : clBtnFace);
    m_xover->SetSystemSwitch(kind, on);
    m_xover->SendSystemSettings(m_client);
}

// Shown only: the rate is changed on the console.
void TFmain::sampcbxSelect(QObject* Sender)
{
    auto* c = dynamic_cast<TComboBox*>(Sender);
    if (c && m_xover && c->ItemIndex() >= 0)
        m_xover->SetSampleRate(uint8_t(c->ItemIndex()));
}

void TFmain::cbxAesSelect(QObject* Sender)
{
    auto* c = dynamic_cast<TComboBox*>(Sender);
    if (!c || !m_xover || c->ItemIndex() < 0)
        return;
    m_xover->SetSystemOption(SystemOption::AesSource, uint8_t(c->ItemIndex()));
    m_xover->SendSystemSettings(m_client);
}

// The lists change only with the mouse.
void TFmain::cbxADKeyPress(QObject*, char& Key) { Key = 0; }

void TFmain::lcdUPClick(QObject* Sender)
{
    auto* u = dynamic_cast<TUpDown*>(Sender);
    if (!u || !m_xover)
        return;
    const int v = u->Position();
    m_xover->SetSystemOption(SystemOption::Lcd, uint8_t(v));
    if (auto* e = Find<TEdit>("lcdEd"))
        e->SetText(QString::number(v + 1));
    if (auto* bar = Find<TiLedBar>("sysLedCD"))
        bar->SetPosition(v);
    // The next poll tick closes the window for system frames for one tick: what the
    // console reports meanwhile is dropped instead of overwriting the new value.
    m_systemAcceptCountdown = 0;
    m_xover->SendSystemSettings(m_client);
}

void TFmain::ShowLcdBrightness(int value)
{
    if (auto* e = Find<TEdit>("lcdEd"))
        e->SetText(QString::number(value + 1));
    if (auto* bar = Find<TiLedBar>("sysLedCD"))
        bar->SetPosition(value);
    if (auto* u = Find<TUpDown>("lcdUP"))
        u->SetPosition(value);
}
