// Page helpers and navigation handlers of the main window. Every look-up goes through the
// window's name index with a class test; a control that is missing is skipped.
#include "console/Channels.h"
#include "console/Client.h"
#include "console/Lxover.h"
#include "console/NameTables.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/FrmainLayout.h"
#include "ui/Sync.h"
#include <QLabel>
#include <QStatusBar>
#if __has_include("controls/TSlider.h")
#include "controls/TSlider.h"
// Tells AdaptRangesToDevice that TSlider exists. Without the header the GEQ slider part is left
// out and the rest of the window still builds.
#define SARONEL_HAVE_TSLIDER 1
#endif

namespace {

// The digit that ends a control's name, or -1.
int LastDigit(QObject* sender)
{
    // Looks at the last character alone: "chpageBtn2" gives 2, and a name ending in 10 would give
    // 0. A null sender has an empty name and gives -1.
    const QString name = sender ? sender->objectName() : QString();
    if (name.isEmpty() || !name.back().isDigit())
        return -1;
    return name.back().digitValue();
}

void ShowNotebookPage(TFmain& w, int page)
{
    // A page that is already shown is not set again. ShowPage below keeps the same rule for page
    // controls.
    if (auto* nb = w.Find<TNotebook>("nbook"); nb && nb->PageIndex() != page)
        nb->SetPageIndex(page);
}

void ShowPage(TFmain& w, const char* control, int page)
{
    if (auto* pc = w.Find<TPageControl>(control); pc && pc->ActivePageIndex() != page)
        pc->SetActivePageIndex(page);
}

// Sets a caption on whatever kind of control carries the name.
void SetCaptionOf(TFmain& w, const QString& name, const QString& text)
{
    // The name index returns a plain object, so the class is found by trying the casts in turn.
    // For an edit it is the text that changes, and a control of a class not listed here stays as
    // it is.
    QObject* c = w.Components().FindComponent(name);
    if (!c)
        return;
    if (auto* m = qobject_cast<TMenuItem*>(c))
        m->SetCaption(text);
    else if (auto* b = qobject_cast<TButton*>(c))
        b->SetCaption(text);
    else if (auto* cb = qobject_cast<TCnButton*>(c))
        cb->SetCaption(text);
    else if (auto* l = qobject_cast<TLabel*>(c))
        l->SetCaption(text);
    else if (auto* e = qobject_cast<TEdit*>(c))
        e->SetText(text);
    else if (auto* rg = qobject_cast<TRadioGroup*>(c))
        rg->SetCaption(text);
    else if (auto* g = qobject_cast<TGroupBox*>(c))
        g->SetCaption(text);
    else if (auto* t = qobject_cast<TTabSheet*>(c))
        t->SetCaption(text);
    else if (auto* p = qobject_cast<TPanel*>(c))
        p->SetCaption(text);
}

// The selected channel's select button, and its linked partner's, lose the selection colour.
void UnmarkSelectedChannelButtons(TFmain& w, LXover& x)
{
    const int ch = x.GetCurrentChannel();
    if (!ValidChannel(ch))
        return;
    auto unmark = [&w](int c) {
        if (auto* b = w.Find<TCnButton>("btnch" + QString::number(c + 1)))
            b->SetColor(clBtnFace);
    };
    unmark(ch);
    // A link master of -1 means the channel is not linked. Otherwise the partner is looked up and
    // checked as well, since its button carries the selection colour too.
    if (x.GetLinkMaster(ch) != -1) {
        const int partner = x.GetLinkPartner(ch);
        if (ValidChannel(partner))
            unmark(partner);
    }
}

}

// ---------------------------------------------------------------------------------------------
// Page helpers

void TFmain::ShowHomePage()
{
    ShowNotebookPage(*this, 0);
    ShowPage(*this, "eqpg", 0);
}

void TFmain::ShowGeqNotebookPage()
{
    // Any rate other than 96 counts as the lower one: 48 turns to page 4.
    if (m_xover)
        ShowNotebookPage(*this, m_xover->GetSampleRateKHz() == 96 ? 3 : 4);
}

QObject* TFmain::FindGeqPageControl() const
{
    if (!m_xover)
        return nullptr;
    // Must make the same choice as ShowGeqNotebookPage, or a tab would be turned on a page control
    // that is not on the page shown.
    return Find<TPageControl>(m_xover->GetSampleRateKHz() == 96 ? "pgGEQ3" : "pgGEQ4");
}

void TFmain::SelectGeqPage(int page)
{
    if (!m_xover)
        return;
    auto* pc = qobject_cast<TPageControl*>(FindGeqPageControl());
    // The page may come from a console frame: one outside the tabs turns nothing.
    if (pc && (page < 0 || page >= pc->PageCount()))
        return;
    // A missing page control does not stop the call, the notebook still turns. At 96 kHz, page 2
    // selects that tab of pgGEQ3, turns the notebook to page 3 and, being above 0, shows the
    // assign controls too.
    if (pc)
        pc->SetActivePageIndex(page);
    ShowGeqNotebookPage();
    if (m_xover->GetSampleRateKHz() == 96 && page > 0)
        ShowGeqAssignControls();
}

void TFmain::SelectAuxBusPage(int page)
{
    auto* pc = Find<TPageControl>("AuxBuspg");
    // Checked before the notebook turns, so a bad page number leaves the user where they were.
    if (!pc || page < 0 || page >= pc->PageCount())
        return;
    ShowNotebookPage(*this, 2);
    if (pc->ActivePageIndex() != page)
        pc->SetActivePageIndex(page);
}

void TFmain::SelectMemoryPage(int page)
{
    // Only a page outside the tabs ends the call. If the control itself is missing, the notebook
    // still turns to the memories page.
    if (auto* pc = Find<TPageControl>("systemPG"); pc && (page < 0 || page >= pc->PageCount()))
        return;
    ShowNotebookPage(*this, 5);
    ShowPage(*this, "systemPG", page);
}

void TFmain::ShowPageForChannel(int index)
{
    // The index may come from a console frame: one outside the channels turns no page.
    // SUB1-SUB4 and MAIN are always visible.
    switch (KindOfChannel(index)) {
    case ChannelKind::None:
        return;
    case ChannelKind::Input:
        // Eight inputs to a page: inputs 0 to 7 are on page 0 and input 13 on page 1.
        ShowPage(*this, "Inpg", index / 8);
        break;
    case ChannelKind::AuxBus:
        // Four to a page, counted from the first aux: the sixth one is 5 / 4 = page 1. Pages 2 and
        // 3 belong to the returns below.
        ShowPage(*this, "auxpg", (index - ChannelIndex::FirstAux) / 4);
        break;
    case ChannelKind::Return:
    case ChannelKind::Unused:
    case ChannelKind::TapeIn:
    case ChannelKind::TalkBack:
        ShowPage(*this, "auxpg", 2);
        break;
    case ChannelKind::EffectReturn:
        ShowPage(*this, "auxpg", 3);
        break;
    case ChannelKind::Subgroup:
    case ChannelKind::Main:
        break;
    }
    // Subgroups and MAIN turn no page but still get here, so their channel sections are shown as
    // well.
    if (m_sync)
        m_sync->ShowChannelSections(index);
}

void TFmain::ResetChannelButtonColors()
{
    for (int n = 1; n <= kChannelCount; ++n)
        if (auto* b = Find<TCnButton>("btnch" + QString::number(n)); b && b->Color() != clBtnFace)
            b->SetColor(clBtnFace);
}

// The colour is the button's on/off state, there is no separate flag. Code that paints a button
// therefore also switches it, and clBtnFace is the one colour that means off.
bool TFmain::IsButtonOn(const TCnButton* button) { return button && button->Color() != clBtnFace; }

void TFmain::SetUpDownText(TEdit* edit, TUpDown* upDown, int value)
{
    if (!edit || !upDown)
        return;
    // Text and position are set together, so the next step of the arrows starts from the number on
    // show. If either control is missing, neither is changed.
    edit->SetText(QString::number(value));
    upDown->SetPosition(value);
}

void TFmain::SetFaderEditText(const QString& text)
{
    if (auto* e = Find<TEdit>("edfader"))
        e->SetText(text);
}

void TFmain::SetStatusText(const QString& text)
{
    if (auto* bar = Find<TStatusBar>("stBar"); bar && bar->Panels(1))
        bar->Panels(1)->SetText(text);
}

void TFmain::ShowDeviceStatusText()
{
    if (m_statusText && m_sync)
        m_statusText->setText(m_sync->GetStatusText());
}

void TFmain::EnableDeviceUi(bool enabled)
{
    for (const char* name : {"refleshBtn", "devPanel", "connectButton"})
        if (auto* c = Find<TControl>(name))
            c->SetEnabled(enabled);
    auto* left = Find<TPanel>("aLeftPanel");
    // The two branches work in opposite order: the window widens before the device panel grows,
    // and narrows after the panel has shrunk to 1. The panel is thus at its full width only in a
    // wide window.
    if (enabled) {
        resize(FmainLayout::kWideWidth, height());
        if (left)
            left->SetWidth(FmainLayout::kDevicePanelWidth);
    } else {
        if (left)
            left->SetWidth(1);
        resize(FmainLayout::kNarrowWidth, height());
    }
    // Comes after the resize, so width() is already the new one. The height shown is a constant,
    // not the window's own.
    if (auto* bar = Find<TStatusBar>("stBar"); bar && bar->Panels(5))
        bar->Panels(5)->SetText(QString("Monitor Resolution:%1*%2").arg(width()).arg(FmainLayout::kShowHeight));
}

void TFmain::AdaptRangesToDevice()
{
    if (!m_xover)
        return;
    // One version number decides all the ranges below: 48 and up get the fine scales, 47 and down
    // the coarse ones.
    const bool fine = m_xover->GetDeviceVersion() >= 48;
    for (const char* name : {"upthres", "zThres"})
        if (auto* ud = Find<TUpDown>(name))
            ud->SetMax(fine ? 50 : 24);
    for (int n = 1; n <= 10; ++n)
        if (auto* sd = Find<TiSlider>(QString("bus_sd%1").arg(n)))
            sd->SetMax(fine ? 42 : 24);
#ifdef SARONEL_HAVE_TSLIDER
    // Numbers 3, 6 and 7 are not in the list, so panels with those numbers would keep their range.
    const int geqPanels[] = {1, 2, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int n : geqPanels) {
        auto* panel = Find<QWidget>(QString("LGeqPanel%1").arg(n));
        if (!panel)
            continue;
        for (QObject* child : panel->children()) {
            auto* slider = dynamic_cast<TSlider*>(child);
            if (!slider)
                continue;
            // Ratio times maximum is 96 on both scales (2 x 48 and 4 x 24). The position goes to
            // the middle, 24 or 12, whatever the slider showed before, so levels have to be shown
            // after this call, not before it.
            slider->SetRatio(fine ? 2.0 : 4.0);
            slider->SetMax(fine ? 48 : 24);
            slider->SetPos(fine ? 24 : 12);
        }
    }
#endif
    for (int n = 1; n <= 10; ++n) {
        auto* panel = Find<TPanel>(QString("auxp%1").arg(n));
        if (!panel)
            continue;
        // children() gives direct children only; an up-down nested deeper in the panel would keep
        // its maximum.
        for (QObject* child : panel->children())
            if (auto* ud = qobject_cast<TUpDown*>(child))
                ud->SetMax(fine ? 42 : 24);
    }
}

void TFmain::SetButtonCaptionMultiLine(TButton* button, const QString& text)
{
    if (!button)
        return;
    button->SetMultiLine(true);
    button->SetCaption(text);
}

void TFmain::SetMultiLineCaptions()
{
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } captions[] = {
        {"fxbtn0", "FX1", "(editor)"},       {"fxbtn1", "FX2", "(editor)"}, {"auxPagbtn1", "Master", "Aux(1-4)"},
        {"auxPagbtn2", "Master", "Aux(5-8)"}, {"auxPagbtn4", "Volumen", "FX"},
    };
    // Character 0x0A is the line break, so auxPagbtn1 shows "Master" above "Aux(1-4)". The helper
    // turns on multi-line mode before it sets the text.
    for (const auto& c : captions)
        SetButtonCaptionMultiLine(Find<TButton>(c.name), QString(c.first) + QChar(0x0A) + c.second);
}

void TFmain::ApplyUiTexts()
{
    const struct {
        const char* name;
        const char* text;
    } texts[] = {
        {"File1", "Archivo"},
        {"Exit1", "Salir"},
        {"View1", "Ver"},
        {"StatusBar1", "Barra Status"},
        {"Help1", "Ayuda"},
        {"btncon", "Conactar"},
        {"connectButton", "Conectar"},
        {"refleshBtn", "Actualizar"},
        {"btnSelectAll", "Seleccionar todo"},
        {"lbCpy", "Copiar a:"},
        {"cpyBX", "De"},
        {"copyGo", "Copiar"},
        {"presetList", "Memorias"},
        {"edfader", "Activo"},
        {"lbLCD", "Brillo LCD"},
        {"resetLB", "Restablecer"},
        {"btnReset", "Ajuste de fabrica"},
        {"fxparLB1", "Parametro"},
        {"fxparLB2", "Parametro"},
        {"homeSheet", "Inicio"},
        {"homebtn", "Inicio"},
    };
    for (const auto& t : texts)
        SetCaptionOf(*this, t.name, t.text);
    // Hiding is separate from the captions: ShowBranding writes to prodNameLabel and compLabel,
    // but the text stays out of sight while they are hidden.
    for (const char* name : {"prodNameLabel", "compLabel", "verLab", "hardVLb"})
        if (auto* c = Find<TControl>(name))
            c->SetVisible(false);
    // compTelLabel and netAddrLabel are set by ShowBranding too, so whichever of the two runs last
    // decides what they show.
    const struct {
        const char* name;
        QString text;
    } more[] = {
        {"enterPresetLabel", "Nombrar memoria"},
        {"compTelLabel", "Tessaly Software"},
        {"netAddrLabel", QString("Version") + kVersionText},
        {"devLB", "Lista de Dispositivo"},
        {"concTypeLb", "Dispositivo"},
        {"btnch38", "RTN1"},
        {"btnch39", "RTN2"},
    };
    for (const auto& t : more)
        SetCaptionOf(*this, t.name, t.text);

    // The memory lists start with placeholders until the console sends its names.
    for (int kind = 0; kind < kPresetKindCount; ++kind) {
        auto* list = Find<TListBox>(QString("lbx%1").arg(kind));
        if (!list)
            continue;
        // Cleared first, so a repeated call does not double the rows. Numbers on show count from 1
        // while slots count from 0: the row "1." is slot 0.
        list->Clear();
        for (int i = 1; i <= kMemorySlots[kind]; ++i)
            list->Add(QString::number(i) + ".--------Vacia----------");
    }
}

void TFmain::ShowEffectType(int processor, int type)
{
    // Both numbers may come from a console frame: outside the processors and types nothing turns.
    if (processor < 0 || processor > 1 || type < 0 || type > 11)
        return;
    // For processor 1 and type 4 this turns to effects tab 1, refreshes all twelve parameter pages
    // and then selects row 4 of efgpx2. The selection comes last, so the editor reacts with the
    // pages already filled.
    ShowNotebookPage(*this, 1);
    ShowPage(*this, "effectpg", processor);
    // Every parameter page of the processor (ShowAllEffectParams).
    if (m_sync)
        for (int t = 0; t < 12; ++t)
            m_sync->ShowEffectParams(processor, t);
    // A changed index runs the type selection of the effects editor, as a click does.
    if (auto* group = Find<TRadioGroup>(QString("efgpx%1").arg(processor + 1)))
        group->SetItemIndex(type);
}

// ---------------------------------------------------------------------------------------------
// Navigation handlers

void TFmain::homebtnClick(QObject*)
{
    // The linked channel is read before the page turns and selected again afterwards. Without a
    // model or a current channel, channel 0 is selected.
    const int ch = m_xover ? m_xover->GetCurrentLinkedChannel() : -1;
    ShowHomePage();
    SendChannelSelect(ch < 0 ? 0 : ch);
}

void TFmain::btnMixerClick(QObject*)
{
    ShowNotebookPage(*this, 2);
    if (m_sync)
        for (int row = 0; row < 10; ++row) {   // ShowAllAuxSends
            m_sync->ShowAuxSendControls(row);
            m_sync->ResetAuxEditColors(row);
        }
    if (!m_xover)
        return;
    // MarkSelectedChannelButtons(1) of the memories page.
    UnmarkSelectedChannelButtons(*this, *m_xover);
    // Sent after the buttons have lost their colour, as the selection moves from a channel to the
    // aux buses. The pause that follows is the same 160 ms as after a scene request.
    m_xover->SendChannelSelect(SelectKind::AuxBus, 0, m_client, 0);
    Seams::Sleep(160);
}

void TFmain::chpageBtn1Click(QObject* sender)
{
    // These buttons count from 1 and pages from 0: chpageBtn2 opens page 1.
    const int page = LastDigit(sender) - 1;
    if (auto* pc = Find<TPageControl>("Inpg"))
        pc->SetActivePageIndex(page);
}

void TFmain::auxPagbtn1Click(QObject* sender)
{
    // Same rule as above: auxPagbtn4 opens page 3, the one ShowPageForChannel uses for the effect
    // returns.
    const int page = LastDigit(sender) - 1;
    if (auto* pc = Find<TPageControl>("auxpg"))
        pc->SetActivePageIndex(page);
}

void TFmain::inputBtn0Click(QObject* sender)
{
    // These buttons are numbered from 0, so the digit is the page itself and nothing is
    // subtracted.
    const int page = LastDigit(sender);
    if (auto* pc = Find<TPageControl>("tagpg"))
        pc->SetActivePageIndex(page);
}

void TFmain::Exit1Click(QObject*) { close(); }

void TFmain::StatusBar1Click(QObject*)
{
    auto* bar = Find<TStatusBar>("stBar");
    auto* item = Find<TMenuItem>("StatusBar1");
    if (!bar || !item)
        return;
    // The new state comes from the bar itself, not from the menu mark. It is then given to the
    // bar, the window's own Qt status bar and the menu item, which keeps the three in step.
    const bool show = !bar->Visible();
    bar->SetVisible(show);
    statusBar()->setVisible(show);
    item->SetChecked(show);
}

void TFmain::moClear1Click(QObject*)
{
    if (auto* mo = Find<TMemo>("mo"))
        mo->Clear();
}
