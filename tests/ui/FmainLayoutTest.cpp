// The main window's layout, control families and navigation, checked on the real window
// against the tables it is built from.
#include "../platform/WidgetInput.h"
#if __has_include("controls/TSlider.h")
#include "controls/TSlider.h"
#endif
#include "console/Lxover.h"
#include "controls/LMyLed.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "support/FakeClient.h"
#include "ui/Frmain.h"
#include "ui/FrmainLayout.h"
#include "SyncWindowFixture.h"
#include "ui/Sync.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace FmainLayout;

namespace {

// The shared window fixture, with the page and panel readers of these tests.
class FmainLayoutTest : public WindowTest {
protected:
    // Gives -99 when there is no such page control. No test expects that page, so a missing
    // control shows up as a failed comparison instead of a null dereference.
    int Page(const char* control)
    {
        auto* pc = C<TPageControl>(control);
        return pc ? pc->ActivePageIndex() : -99;
    }
    int NotebookPage() { return C<TNotebook>("nbook")->PageIndex(); }
    QString Panel(int i) { return C<TStatusBar>("stBar")->Panels(i)->Text(); }
};

QString OutputDir()
{
    // The environment variable wins when it is set. The fallback is evaluated either way, so the
    // application object must exist before this is called.
    const QString dir = qEnvironmentVariable("SARONEL_TEST_OUTPUT", QCoreApplication::applicationDirPath());
    // Creates missing parent folders too, and is content when the folder already exists.
    QDir().mkpath(dir);
    return dir;
}


bool IsKind(QObject* o, Kind k)
{
    // The casts accept derived classes as well, and a null object matches no kind. A kind without
    // a case here ends in false, so a family of a new kind fails its test until its case is added.
    switch (k) {
    case Kind::CnButton: return dynamic_cast<TCnButton*>(o) != nullptr;
    case Kind::Slider: return dynamic_cast<TiSlider*>(o) != nullptr;
    case Kind::LedBar: return dynamic_cast<TiLedBar*>(o) != nullptr;
    case Kind::Edit: return dynamic_cast<TEdit*>(o) != nullptr;
    case Kind::PaintBox: return dynamic_cast<TPaintBox*>(o) != nullptr;
    case Kind::GroupBox: return dynamic_cast<TGroupBox*>(o) != nullptr;
    case Kind::Button: return dynamic_cast<TButton*>(o) != nullptr;
    default: break;   // the window's families use the kinds above only
    }
    return false;
}

// The page of a page control that holds a widget, or -1.
int PageHolding(QWidget* widget, const char* control)
{
    // Climbs from the widget itself through its parents and passes over sheets that belong to
    // other page controls, so it also works where one page control is nested in another. A null
    // widget gives -1.
    for (QWidget* p = widget; p; p = p->parentWidget())
        if (auto* sheet = dynamic_cast<TTabSheet*>(p); sheet && sheet->PageControl()->objectName() == control)
            return sheet->PageIndex();
    return -1;
}

// Reads the family table in both directions: listed numbers must exist with the right class, tag
// and range, and, except for paint boxes, unlisted numbers must have no control at all.
TEST_F(FmainLayoutTest, EveryFamilyHasItsMembersWithClassTagAndRange)
{
    for (const Family& f : Families()) {
        for (int n : f.numbers) {
            const QString name = f.prefix + QString::number(n);
            SCOPED_TRACE(name.toStdString());
            QObject* o = w->Components().FindComponent(name);
            // Has to stop the test here, because the tag check below dereferences the component.
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(IsKind(o, f.kind));
            if (f.tagIsIndex) {
                // Tags count from 0 while names count from 1: the member whose name ends in 5
                // carries tag 4.
                EXPECT_EQ(dynamic_cast<TComponent*>(o)->Tag(), n - 1);
            }
            if (f.hasRange) {
                if (auto* s = dynamic_cast<TiSlider*>(o)) {
                    EXPECT_EQ(s->Min(), f.min);
                    EXPECT_EQ(s->Max(), f.max);
                }
                if (auto* b = dynamic_cast<TiLedBar*>(o)) {
                    EXPECT_EQ(b->Min(), f.min);
                    EXPECT_EQ(b->Max(), f.max);
                    // The section ends are not in the family table; LED bars with a range share
                    // the same two values.
                    EXPECT_EQ(b->SectionEnd1(), 12);
                    EXPECT_EQ(b->SectionEnd2(), 14);
                }
            }
        }
        // Numbers outside a channel family have no control: handlers rely on the miss.
        if (f.kind == Kind::PaintBox)
            continue;
        // Runs past both ends of the numbering, as the strips stop at 45, and so also covers the
        // holes inside it, such as 40 and 41 among the select buttons.
        for (int n = 0; n <= 50; ++n) {
            if (!f.numbers.contains(n)) {
                EXPECT_EQ(w->Components().FindComponent(f.prefix + QString::number(n)), nullptr)
                    << (f.prefix + QString::number(n)).toStdString();
            }
        }
    }
    for (const char* single : {"ledMain", "pbx", "sysTalkOnOf", "chpageBtn1", "AdvGlowButton72", "AdvGlowButton73"})
        EXPECT_NE(w->Components().FindComponent(single), nullptr) << single;
}

TEST_F(FmainLayoutTest, StripsHoldTheirControlsAndSitOnTheirPages)
{
    // Meter names of the strips as the meter frames number them.
    const QList<QPair<int, QString>> meters = {
        {0, "led1"},    {23, "led24"},  {24, "led27"}, {25, "led28"}, {26, "led29"}, {27, "led30"},
        {28, "led33"},  {35, "led40"},  {36, "ledMain"}, {37, "led41"}, {38, "led42"}, {41, "led45"},
        {42, "led46"},  {43, "led47"},  {44, "led48"},
    };
    // The first value is the channel counted from 0, and the box name is one higher. The meter's
    // own number does not give the strip: channel 24 has led27 and sits in stripgpx25, because
    // led25 and led26 belong to the master box.
    for (const auto& m : meters) {
        auto* bar = C<TiLedBar>(m.second);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parentWidget(), C<TGroupBox>(QString("stripgpx%1").arg(m.first + 1))) << m.second.toStdString();
    }
    // The master meter box: the Main and Solo pairs and the subgroup mirrors.
    for (const char* bar : {"led25", "led26", "led31", "led32", "zled27", "zled28", "zled29", "zled30"})
        EXPECT_EQ(C<TiLedBar>(bar)->parentWidget(), C<TGroupBox>("toprightgpx")) << bar;
    // Post buttons by aux row: Aux1-Aux8, then FX1 and FX2.
    for (int post = 1; post <= 10; ++post) {
        // Rows 1 to 8 give channels 28 to 35, and rows 9 and 10 give 43 and 44. The box name adds
        // one more, so AuxPost9 is expected in stripgpx44.
        const int ch = post <= 8 ? 27 + post : 34 + post;
        EXPECT_EQ(C<TCnButton>(QString("AuxPost%1").arg(post))->parentWidget(),
                  C<TGroupBox>(QString("stripgpx%1").arg(ch + 1)))
            << post;
    }
    // Channels 39 and 40 have no strip, so the names ending in 40 and 41 are absent. Code that
    // walks the channels by number has to expect this gap.
    for (int ch : {39, 40})
        for (const char* prefix : {"stripgpx", "btnch", "fad", "sEdit"})
            EXPECT_EQ(w->Components().FindComponent(prefix + QString::number(ch + 1)), nullptr);

    for (const StripRow& s : Strips()) {
        const QString n = QString::number(s.ch + 1);
        SCOPED_TRACE(n.toStdString());
        auto* box = C<TGroupBox>("stripgpx" + n);
        ASSERT_NE(box, nullptr);
        for (const QString& name : {"sEdit" + n, "fad" + n, "btnch" + n, QString(s.meter),
                                    "PaintBox" + QString::number(s.paintBox)})
            EXPECT_EQ(C<QWidget>(name)->parentWidget(), box) << name.toStdString();
        // The button must exist exactly when the row says so; a strip with a button its row does
        // not list fails just like one that lacks it.
        EXPECT_EQ(w->Find<TCnButton>("btnSolo" + n) != nullptr, s.solo);
        EXPECT_EQ(w->Find<TCnButton>("btnMut" + n) != nullptr, s.mute);
        auto* name = C<TEdit>("sEdit" + n);
        EXPECT_EQ(name->Color(), clYellow);
        EXPECT_TRUE(name->ReadOnly());
        EXPECT_EQ(name->MaxLength(), 8);
    }
    // Input strips eight to a page; the aux, input and return strips on the aux pages.
    const QList<std::tuple<int, const char*, int>> homes = {
        {0, "Inpg", 0},  {7, "Inpg", 0},   {8, "Inpg", 1},   {15, "Inpg", 1},  {16, "Inpg", 2},  {23, "Inpg", 2},
        {28, "auxpg", 0}, {31, "auxpg", 0}, {32, "auxpg", 1}, {35, "auxpg", 1}, {37, "auxpg", 2}, {42, "auxpg", 2},
        {43, "auxpg", 3}, {44, "auxpg", 3},
    };
    // The strip's number is the channel plus one, and the page is found by climbing the parents,
    // so boxes in between do not matter.
    for (const auto& [ch, control, page] : homes)
        EXPECT_EQ(PageHolding(C<QWidget>(QString("stripgpx%1").arg(ch + 1)), control), page) << ch;
    // These five sit directly on the right-hand panel, outside the page controls, so no page has
    // to be turned to reach them. ShowPageForChannel relies on that and leaves both page controls
    // alone for them.
    for (int ch : {24, 25, 26, 27, 36})
        EXPECT_EQ(C<QWidget>(QString("stripgpx%1").arg(ch + 1))->parentWidget(), C<QWidget>("rightsubAndMain_P"));
    EXPECT_EQ(PageHolding(C<QWidget>("mcb"), "auxpg"), 4);
    for (int n = 1; n <= 24; ++n) {
        // Twelve to a page: 12 gives (12 - 1) / 12 = 0, and 13 gives 1.
        EXPECT_EQ(PageHolding(C<QWidget>(QString("dgt%1").arg(n)), "tagpg"), (n - 1) / 12);
        EXPECT_EQ(PageHolding(C<QWidget>(QString("dc48v%1").arg(n)), "tagpg"), (n - 1) / 12);
    }
}

TEST_F(FmainLayoutTest, NotebookAndPageControlsHaveTheirPagesInOrder)
{
    auto* nbook = C<TNotebook>("nbook");
    // The count is required first, since the loop below reads six pages by index.
    ASSERT_EQ(nbook->PageCount(), 6);
    const QStringList captions = {"NBEQ", "NBEffects", "AuxBus", "NBGEQ96K", "NBGEQ48K", "NBSystem"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(nbook->Page(i)->Caption(), captions[i]);
    // Which notebook page each page control is on.
    const QList<QPair<const char*, int>> onPage = {{"eqpg", 0},   {"effectpg", 1}, {"AuxBuspg", 2},
                                                   {"pgGEQ3", 3}, {"pgGEQ4", 4},   {"systemPG", 5}};
    // Pages are addressed by number elsewhere, so moving one in the notebook would send the
    // page-selecting methods to the wrong place.
    for (const auto& p : onPage)
        EXPECT_EQ(C<QWidget>(p.first)->parentWidget(), nbook->Page(p.second)) << p.first;
    for (const PageControlRow& spec : PageControls()) {
        auto* pc = C<TPageControl>(spec.control);
        ASSERT_NE(pc, nullptr);
        // Sizes must agree before the loop, which uses one index for both the real pages and the
        // table's rows.
        ASSERT_EQ(pc->PageCount(), int(spec.pages.size())) << spec.control;
        for (int i = 0; i < pc->PageCount(); ++i) {
            EXPECT_EQ(pc->Pages(i)->objectName(), spec.pages[i].name);
            EXPECT_EQ(pc->Pages(i)->Caption(), spec.pages[i].caption);
            // The sheet found by name must be the very object at that position, not another one of
            // the same name.
            EXPECT_EQ(C<TTabSheet>(spec.pages[i].name), pc->Pages(i));
        }
    }
    // The page order the editors count on, and the captions the console's pages carry.
    EXPECT_EQ(C<TTabSheet>("homeSheet")->PageIndex(), 0);
    EXPECT_EQ(C<TTabSheet>("gateSheet")->PageIndex(), 1);
    EXPECT_EQ(C<TTabSheet>("dynSheet")->PageIndex(), 2);
    EXPECT_EQ(C<TTabSheet>("zorvoSheet")->Caption(), "ZORVO Function");
    // A hidden tab keeps its place in the order. With tab 2 of pgGEQ3 hidden, SelectGeqPage(3)
    // still lands on index 3, as the test of the GEQ pages shows.
    EXPECT_FALSE(C<TTabSheet>("tempSheet")->TabVisible());
    EXPECT_FALSE(C<TPageControl>("pgGEQ3")->Pages(2)->TabVisible());
    EXPECT_EQ(C<TPageControl>("pgGEQ4")->PageCount(), 13);
    // The trailing blank belongs to the caption.
    EXPECT_EQ(C<TPageControl>("AuxBuspg")->Pages(9)->Caption(), "FX2 ");
    // A single ampersand in a caption marks a shortcut key, so one that is meant to be read is
    // written twice.
    EXPECT_EQ(C<TPageControl>("systemPG")->Pages(0)->Caption(), "Load &&Save");
    // The names run from auxp1 to auxp10, the pages from 0 to 9.
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(PageHolding(C<QWidget>(QString("auxp%1").arg(t + 1)), "AuxBuspg"), t);
    // Two steps up, because the label lies in a container on the page and not on the page itself.
    EXPECT_EQ(C<QWidget>("asignLb")->parentWidget()->parentWidget(), nbook->Page(3));
    EXPECT_NE(w->Find<TsSpinEdit>("ed_upAsign"), nullptr);
    // The activity lamps sit on their pages' panels; the acknowledgement log hides on Home.
    EXPECT_EQ(PageHolding(C<QWidget>("gpanel"), "eqpg"), 1);
    EXPECT_EQ(PageHolding(C<QWidget>("cmpanel"), "eqpg"), 2);
    // The three lamps are reached through pointers, so they must exist before their parents are
    // looked at.
    ASSERT_TRUE(w->m_gateLed && w->m_compLed && w->m_statusLed);
    EXPECT_EQ(w->m_gateLed->Lamp()->parentWidget(), C<QWidget>("gpanel"));
    EXPECT_EQ(w->m_compLed->Lamp()->parentWidget(), C<QWidget>("cmpanel"));
    EXPECT_EQ(w->m_statusLed->Lamp()->parentWidget(), C<QWidget>("stp"));
    EXPECT_EQ(PageHolding(C<QWidget>("mo"), "eqpg"), 0);
    EXPECT_FALSE(C<TMemo>("mo")->Visible());
}

TEST_F(FmainLayoutTest, StatusBarPanelsAndMenus)
{
    auto* bar = C<TStatusBar>("stBar");
    // Required, since the panels are read by index below.
    ASSERT_EQ(bar->PanelCount(), 8);
    const int widths[] = {50, 50, 50, 90, 5, 240, 185, 50};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bar->Panels(i)->Width(), widths[i]);
    EXPECT_EQ(Panel(0), "Status");
    EXPECT_EQ(Panel(2), "CH");
    EXPECT_EQ(bar->Panels(1)->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(bar->Panels(1)->Bevel(), TBevel::bvNone);
    // The status text covers panel 3.
    ASSERT_NE(w->m_statusText, nullptr);
    // Panels 0 to 2 are 50 wide each, so panel 3 starts at 3 * 50 = 150 and is 90 wide. Changing
    // one of the first four widths means moving or resizing this text as well.
    EXPECT_EQ(w->m_statusText->x(), 150);
    EXPECT_EQ(w->m_statusText->width(), 90);
    EXPECT_TRUE(C<TMenuItem>("StatusBar1")->Checked());
    for (const char* item : {"File1", "Exit1", "View1", "Help1", "AboutSaronel1", "btncon"})
        EXPECT_NE(w->Find<TMenuItem>(item), nullptr) << item;
}

TEST_F(FmainLayoutTest, ShowPageForChannelTurnsTheStripPageThatHoldsTheChannel)
{
    struct Case {
        int index;
        int inpg, auxpg;   // expected pages, from Inpg 1 and auxpg 4
    };
    // Input channels go eight to a page, so 7 expects page 0 and 16 expects page 2. Channels 39
    // and 40 have no strip, yet they lie in the span from 37 to 42 and turn auxpg to page 2 like
    // their neighbours. The smallest int is written as a subtraction because 2147483648 does not
    // fit in an int.
    const Case cases[] = {
        {0, 0, 4},   {7, 0, 4},   {8, 1, 4},   {16, 2, 4},  {23, 2, 4},
        {24, 1, 4},  {27, 1, 4},  {36, 1, 4},                          // always visible
        {28, 1, 0},  {31, 1, 0},  {32, 1, 1},  {35, 1, 1},
        {37, 1, 2},  {39, 1, 2},  {40, 1, 2},  {42, 1, 2},  {43, 1, 3}, {44, 1, 3},
        {-1, 1, 4},  {45, 1, 4},  {255, 1, 4}, {-2147483647 - 1, 1, 4},  // outside the channels
    };
    for (const Case& c : cases) {
        // Both controls are put back before each case. No channel leads to auxpg page 4, so
        // finding it there afterwards means that the call did not turn that control.
        C<TPageControl>("Inpg")->SetActivePageIndex(1);
        C<TPageControl>("auxpg")->SetActivePageIndex(4);
        w->ShowPageForChannel(c.index);
        EXPECT_EQ(Page("Inpg"), c.inpg) << c.index;
        EXPECT_EQ(Page("auxpg"), c.auxpg) << c.index;
    }
}

TEST_F(FmainLayoutTest, PageButtonsTurnThePageTheirNameEndsWith)
{
    struct Case {
        const char* button;
        const char* control;
        int page;
    };
    // The page cannot be worked out from the name by one rule: inputBtn1 leads to page 1 but
    // auxPagbtn1 to page 0. Within each page control, neighbouring cases expect different pages,
    // so a button that does nothing cannot pass on what the previous click left behind.
    const Case cases[] = {
        {"AdvGlowButton73", "Inpg", 2}, {"AdvGlowButton72", "Inpg", 1}, {"chpageBtn1", "Inpg", 0},
        {"auxPagbtn4", "auxpg", 3},     {"auxPagbtn2", "auxpg", 1},     {"auxPagbtn3", "auxpg", 2},
        {"auxPagbtn1", "auxpg", 0},     {"inputBtn1", "tagpg", 1},      {"inputBtn0", "tagpg", 0},
    };
    for (const Case& c : cases) {
        // The buttons are of two classes. Those found as TCnButton are clicked through
        // WidgetInput, the others through their own Click().
        if (auto* cn = w->Find<TCnButton>(c.button))
            WidgetInput::Click(cn);
        else
            C<TButton>(c.button)->Click();
        EXPECT_EQ(Page(c.control), c.page) << c.button;
    }
    // The same click again keeps the page.
    C<TCnButton>("AdvGlowButton72")->Click();
    C<TCnButton>("AdvGlowButton72")->Click();
    EXPECT_EQ(Page("Inpg"), 1);
}

TEST_F(FmainLayoutTest, HomeButtonShowsHomeAndSelectsTheLinkMaster)
{
    GoOnline();
    struct Case {
        int selected;   // -1: none
        bool linkFirst;  // channels 4 and 5 linked, flag on 4
        int sent;        // channel sent (wire: + 1)
    };
    // With channel 5 selected and unlinked, 5 is sent. With the link flag on 4, the pair is 4 and
    // 5, and its first channel, 4, is sent in place of 5. With nothing selected, channel 0 is
    // sent.
    for (const Case& c : {Case{5, false, 5}, Case{5, true, 4}, Case{-1, false, 0}}) {
        // Wipes the marks of the previous case; without this the last case would still find a
        // selection.
        std::memset(X().m_selection, 0, sizeof X().m_selection);
        if (c.selected >= 0)
            X().SelectChannel(c.selected);
        g_mixer.ch[4].link = c.linkFirst ? 1 : 0;
        // Both page controls start away from page 0, so reading 0 afterwards shows that the click
        // turned them.
        C<TNotebook>("nbook")->SetPageIndex(3);
        C<TPageControl>("eqpg")->SetActivePageIndex(2);
        w->m_pollSkipCount = 0;
        // Drops the frames written during setup, so that the count below covers the click alone.
        client.clear();
        C<TButton>("homebtn")->Click();
        EXPECT_EQ(NotebookPage(), 0);
        EXPECT_EQ(Page("eqpg"), 0);
        // Exactly one frame may go out, and it must exist before its bytes are read.
        ASSERT_EQ(client.writes.size(), 1);
        const QByteArray f = client.last();
        EXPECT_EQ(CommandOf(f), Cmd::Select);
        EXPECT_EQ(uint8_t(f[6]), 1);
        // Channels count from 1 in the frame: channel 4 goes out as 5, and the case without a
        // selection as 1.
        EXPECT_EQ(uint8_t(f[7]), c.sent + 1);
        // The counter was set to 0 before the click, so the 3 comes from the button's handler.
        EXPECT_EQ(w->m_pollSkipCount, 3);
    }
}

TEST_F(FmainLayoutTest, MixerButtonShowsTheAuxPageAndUnmarksTheSelection)
{
    GoOnline();
    X().SelectChannel(2);
    // The flag sits on the first channel of a pair and covers both, so the buttons concerned are
    // btnch3 and btnch4, one higher than the channels. Button btnch9 belongs to channel 8 and
    // serves as the control.
    g_mixer.ch[2].link = 1;   // 2 and 3 linked
    for (const char* b : {"btnch3", "btnch4", "btnch9"})
        C<TCnButton>(b)->SetColor(ColorOn);
    C<TButton>("btnMixer")->Click();
    EXPECT_EQ(NotebookPage(), 2);
    EXPECT_EQ(C<TCnButton>("btnch3")->Color(), clBtnFace);
    EXPECT_EQ(C<TCnButton>("btnch4")->Color(), clBtnFace);
    EXPECT_EQ(C<TCnButton>("btnch9")->Color(), ColorOn);   // not the selection's
    ASSERT_EQ(client.writes.size(), 1);
    EXPECT_EQ(CommandOf(client.last()), Cmd::Select);
    // Byte 6 is 2 here, where the Home button sends 1; byte 7 is 1 although channel 2 was
    // selected.
    EXPECT_EQ(uint8_t(client.last()[6]), 2);
    EXPECT_EQ(uint8_t(client.last()[7]), 1);
    // Compares the whole list of recorded sleeps, so a second wait or a different length fails as
    // well.
    EXPECT_EQ(sleeps, std::vector<int>{160});
}

TEST_F(FmainLayoutTest, GeqPagesFollowTheSampleRate)
{
    // Sample-rate byte 1: 48 kHz, pgGEQ4 on notebook page 4.
    g_system.sampleRate = 1;
    // The byte picks both the page control and the notebook page it lies on, and the two must
    // agree; otherwise the notebook would show one control while the other one turns.
    EXPECT_EQ(w->FindGeqPageControl(), C<TPageControl>("pgGEQ4"));
    w->SelectGeqPage(5);
    EXPECT_EQ(NotebookPage(), 4);
    EXPECT_EQ(Page("pgGEQ4"), 5);
    // The control for the other sample rate must stay where it was.
    EXPECT_EQ(Page("pgGEQ3"), 0);
    // Byte 0: 96 kHz, pgGEQ3 on page 3.
    g_system.sampleRate = 0;
    EXPECT_EQ(w->FindGeqPageControl(), C<TPageControl>("pgGEQ3"));
    w->SelectGeqPage(3);
    EXPECT_EQ(NotebookPage(), 3);
    EXPECT_EQ(Page("pgGEQ3"), 3);
    // A page from a console frame outside the tabs turns nothing.
    C<TNotebook>("nbook")->SetPageIndex(0);
    // Page 5 was valid a moment ago on pgGEQ4, which has 13 pages, but lies beyond pgGEQ3. The
    // limit therefore has to come from the control in use. The notebook is on page 0 beforehand,
    // so turning it for a refused page would show.
    for (int page : {5, -1, 255}) {
        w->SelectGeqPage(page);
        EXPECT_EQ(Page("pgGEQ3"), 3);
        EXPECT_EQ(NotebookPage(), 0);
    }
}

TEST_F(FmainLayoutTest, AuxBusMemoryAndEffectPages)
{
    w->SelectAuxBusPage(4);
    EXPECT_EQ(NotebookPage(), 2);
    EXPECT_EQ(Page("AuxBuspg"), 4);
    w->SelectMemoryPage(1);
    EXPECT_EQ(NotebookPage(), 5);
    EXPECT_EQ(Page("systemPG"), 1);
    // Brings the notebook back to page 0, so the refused pages below can be seen to leave it
    // there.
    w->ShowHomePage();
    EXPECT_EQ(NotebookPage(), 0);
    // The last aux page is 9, for FX2, so 10 is the first number beyond it. A refused page must
    // leave the inner page control and the notebook alone, not just one of them.
    for (int page : {10, -1}) {
        w->SelectAuxBusPage(page);
        w->SelectMemoryPage(page);
        EXPECT_EQ(NotebookPage(), 0);
        EXPECT_EQ(Page("AuxBuspg"), 4);
        EXPECT_EQ(Page("systemPG"), 1);
    }

    w->ShowEffectType(1, 7);
    EXPECT_EQ(NotebookPage(), 1);
    EXPECT_EQ(Page("effectpg"), 1);
    // Processors count from 0 and group names from 1, so efgpx2 belongs to processor 1. The type
    // number is used as the item index unchanged.
    if (auto* group = w->Find<TRadioGroup>("efgpx2")) {
        EXPECT_EQ(group->ItemIndex(), 7);
    }
    // Numbers from a console frame outside the processors or types turn nothing.
    w->ShowHomePage();
    // Processor and type are checked separately: the first two pairs have a processor out of range
    // with a type that would do, the other three a valid processor with a type out of range.
    for (auto [fx, type] : {std::pair{2, 0}, {-1, 0}, {0, 12}, {0, 255}, {1, -1}}) {
        w->ShowEffectType(fx, type);
        EXPECT_EQ(NotebookPage(), 0) << fx << "," << type;
    }
}

TEST_F(FmainLayoutTest, ButtonStateAndTextHelpers)
{
    C<TCnButton>("btnch1")->SetColor(ColorOn);
    C<TCnButton>("btnch45")->SetColor(clRed);
    C<TCnButton>("btnSolo1")->SetColor(ColorSolo);
    w->ResetChannelButtonColors();
    // Skips 40 and 41, which have no select button, and so visits the 43 that exist.
    for (int n : Range(1, 39) + Range(42, 45))
        EXPECT_EQ(C<TCnButton>(QString("btnch%1").arg(n))->Color(), clBtnFace);
    EXPECT_EQ(C<TCnButton>("btnSolo1")->Color(), ColorSolo);   // only the select buttons

    TCnButton b;
    EXPECT_FALSE(TFmain::IsButtonOn(nullptr));
    // A null button and a freshly made one both count as off.
    EXPECT_FALSE(TFmain::IsButtonOn(&b));
    // On is not tied to one colour: even black counts, so a new highlight colour needs no change
    // to this helper's callers.
    for (TColor on : {ColorOn, ColorSolo, clRed, clBlack}) {
        b.SetColor(on);
        EXPECT_TRUE(TFmain::IsButtonOn(&b));
    }

    TEdit edit;
    TUpDown ud;
    // Puts 42 inside the range before it is set.
    ud.SetMax(100);
    w->SetUpDownText(&edit, &ud, 42);
    EXPECT_EQ(edit.Text(), "42");
    EXPECT_EQ(ud.Position(), 42);
    // With either control missing, the other one must not change: both still show 42, not 7, and
    // so cannot drift apart.
    w->SetUpDownText(nullptr, &ud, 7);
    w->SetUpDownText(&edit, nullptr, 7);
    EXPECT_EQ(edit.Text(), "42");
    EXPECT_EQ(ud.Position(), 42);

    w->SetStatusText("On");
    EXPECT_EQ(Panel(1), "On");
    // Stale text goes in first, so a match afterwards proves that the call replaced it.
    w->m_statusText->setText("old");
    w->ShowDeviceStatusText();
    EXPECT_EQ(w->m_statusText->text(), w->Sync()->GetStatusText());
    if (auto* fader = w->Find<TEdit>("edfader")) {
        // The field takes a word as well as a number.
        w->SetFaderEditText("Desactivado");
        EXPECT_EQ(fader->Text(), "Desactivado");
    }
}

TEST_F(FmainLayoutTest, DevicePanelWidensAndNarrowsTheWindow)
{
    // Starts at the wide size, so the first case has to narrow the window and the second to widen
    // it again.
    w->resize(1225, 741);
    w->show();
    // Sizes and positions settle while events are served, so this is needed before measuring, here
    // and after each switch below.
    QCoreApplication::processEvents();
    struct Case {
        bool enabled;
        int window, left;
        const char* text;
    };
    // The window changes by 200, and so does the left panel, from 201 to 1. The parts add up to
    // the window in both states: 1 + 680 + 344 = 1025 and 201 + 680 + 344 = 1225.
    for (const Case& c : {Case{false, 1025, 1, "Monitor Resolution:1025*741"},
                          Case{true, 1225, 201, "Monitor Resolution:1225*741"}}) {
        w->EnableDeviceUi(c.enabled);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->width(), c.window);
        EXPECT_EQ(C<TPanel>("aLeftPanel")->Width(), c.left);
        EXPECT_EQ(Panel(5), c.text);
        for (const char* name : {"refleshBtn", "devPanel", "connectButton"})
            EXPECT_EQ(C<QWidget>(name)->isEnabled(), c.enabled) << name;
        // The centre follows the device panel and the right panel stays whole at the edge.
        auto* rightPanel = C<TPanel>("rightPanel");
        EXPECT_EQ(rightPanel->Width(), 344);
        // Measured against the central widget: the right panel must end exactly at its edge,
        // neither cut off nor leaving a gap.
        EXPECT_EQ(rightPanel->Left() + rightPanel->Width(), w->centralWidget()->width());
        EXPECT_EQ(C<TPanel>("upPanel")->Left(), c.left);
        EXPECT_EQ(C<TPanel>("upPanel")->Width(), 680);
    }
}

TEST_F(FmainLayoutTest, RangesFollowTheFirmwareVersion)
{
    // Controls of the editor pages that may not be built yet are stood in for here.
    auto ensure = [this](auto* probe, const QString& name, QWidget* parent) {
        using T = std::remove_pointer_t<decltype(probe)>;
        if (T* c = w->Find<T>(name))
            return c;
        auto* c = new T(parent, name);
        w->Components().Add(c);
        return c;
    };
    QWidget* home = C<QWidget>("homeSheet");
    auto* upthres = ensure((TUpDown*)nullptr, "upthres", home);
    auto* zThres = ensure((TUpDown*)nullptr, "zThres", home);
    auto* busSd1 = ensure((TiSlider*)nullptr, "bus_sd1", home);
    auto* busSd10 = ensure((TiSlider*)nullptr, "bus_sd10", home);
    auto* auxp3 = C<TPanel>("auxp3");
    // This one should follow the version because it is a direct child of auxp3; its name is made
    // up for the test.
    auto* send = new TUpDown(auxp3, "testSendUpDown");
    auto* inner = new TPanel(auxp3);
    auto* nested = new TUpDown(inner);   // not a direct child: left alone
    // Matches none of the expected limits, so any change to it would show.
    nested->SetMax(99);

    struct Case {
        uint8_t version;
        int thres, bus, send;
    };
    // The step lies between 47 and 48, and 0 and 255 are the ends of the byte. Old and new
    // versions alternate, so each case has to change the limits that the previous one left, in
    // both directions.
    for (const Case& c : {Case{47, 24, 24, 24}, Case{48, 50, 42, 42}, Case{0, 24, 24, 24}, Case{255, 50, 42, 42}}) {
        g_system.firmwareVersion = c.version;
        w->AdaptRangesToDevice();
        EXPECT_EQ(upthres->Max(), c.thres) << int(c.version);
        EXPECT_EQ(zThres->Max(), c.thres);
        EXPECT_EQ(busSd1->Max(), c.bus);
        EXPECT_EQ(busSd10->Max(), c.bus);
        EXPECT_EQ(send->Max(), c.send);
        EXPECT_EQ(nested->Max(), 99);
    }
}

TEST_F(FmainLayoutTest, GeqSlidersFollowTheFirmwareVersion)
{
#if __has_include("controls/TSlider.h")
    // Notes whether a slider was checked at all; if none was found, the test reports itself as
    // skipped instead of passing without having compared anything.
    bool any = false;
    for (int version : {47, 48}) {
        g_system.firmwareVersion = uint8_t(version);
        w->AdaptRangesToDevice();
        for (int n : {1, 2, 4, 5, 8, 20}) {
            auto* panel = w->Find<QWidget>(QString("LGeqPanel%1").arg(n));
            if (!panel)
                continue;
            for (QObject* child : panel->children())
                if (auto* s = dynamic_cast<TSlider*>(child)) {
                    any = true;
                    // Maximum and ratio move against each other, so their product stays the same:
                    // 48 * 2 = 96 and 24 * 4 = 96. The position is expected at half the maximum,
                    // 24 or 12.
                    EXPECT_EQ(s->Max(), version == 48 ? 48 : 24);
                    EXPECT_EQ(s->Ratio(), version == 48 ? 2.0 : 4.0);
                    EXPECT_EQ(s->Position(), version == 48 ? 24 : 12);
                }
        }
    }
    if (!any)
        GTEST_SKIP() << "the graphic-EQ panels are not built yet";
#else
    GTEST_SKIP() << "the graphic-EQ fader control is not built yet";
#endif
}

TEST_F(FmainLayoutTest, LogMemosEmptyPastTheirCaps)
{
    struct Case {
        const char* memo;
        void (TFmain::*log)(const QString&);
        int cap;
    };
    for (const Case& c : {Case{"mo", &TFmain::LogAck, 100}, Case{"mcb", &TFmain::LogEvent, 100},
                          Case{"lineM", &TFmain::LogDiscovery, 500}}) {
        auto* memo = C<TMemo>(c.memo);
        // Lines logged while the window was being set up would spoil the count.
        memo->Clear();
        for (int i = 0; i < c.cap; ++i)
            (w.get()->*c.log)(QString("line %1").arg(i));
        // A log may hold exactly its cap; the next line empties it. That line is not kept either,
        // so the count drops from 100 to 0, not to 1.
        EXPECT_EQ(memo->Count(), c.cap) << c.memo;
        (w.get()->*c.log)("one more");
        EXPECT_EQ(memo->Count(), 0) << c.memo;
    }
    // The acknowledgement log's context menu empties it.
    w->LogAck("ACK receive");
    C<TMenuItem>("moClear1")->Click();
    EXPECT_EQ(C<TMemo>("mo")->Count(), 0);
}

TEST_F(FmainLayoutTest, UiTextsAndMemoryListPlaceholders)
{
    // The memory lists belong to the memories page; stand in for any not built yet.
    for (int kind = 0; kind < 4; ++kind)
        if (!w->Find<TListBox>(QString("lbx%1").arg(kind))) {
            // Stands in under the name by which the lists are looked up, and is registered so that
            // ApplyUiTexts can fill it.
            auto* list = new TListBox(C<QWidget>("loadSaveSheet"), QString("lbx%1").arg(kind));
            w->Components().Add(list);
        }
    // An old entry at the top of a list must be gone afterwards: filling replaces the contents and
    // does not append to them.
    C<TListBox>("lbx2")->Add("left over");
    for (int round = 0; round < 2; ++round) {   // applying twice leaves the same lists
        w->ApplyUiTexts();
        const int counts[4] = {48, 48, 64, 15};
        for (int kind = 0; kind < 4; ++kind) {
            auto* list = C<TListBox>(QString("lbx%1").arg(kind));
            ASSERT_EQ(list->Count(), counts[kind]) << kind;
            EXPECT_EQ(list->Item(0), "1.--------Vacia----------");
            // Entries are numbered from 1, so the last number equals the count: the fourth list
            // ends with 15.
            EXPECT_EQ(list->Item(counts[kind] - 1), QString::number(counts[kind]) + ".--------Vacia----------");
        }
    }
    const QList<QPair<const char*, QString>> menus = {{"File1", "Archivo"},      {"Exit1", "Salir"}, {"View1", "Ver"},
                                                      {"StatusBar1", "Barra Status"}, {"Help1", "Ayuda"},
                                                      {"btncon", "Conactar"}};
    for (const auto& m : menus)
        EXPECT_EQ(C<TMenuItem>(m.first)->Caption(), m.second);
    EXPECT_EQ(C<TButton>("connectButton")->Caption(), "Conectar");
    EXPECT_EQ(C<TButton>("refleshBtn")->Caption(), "Actualizar");
    EXPECT_EQ(C<TButton>("homebtn")->Caption(), "Inicio");
    EXPECT_EQ(C<TTabSheet>("homeSheet")->Caption(), "Inicio");
    EXPECT_EQ(C<TLabel>("devLB")->Caption(), "Lista de Dispositivo");
    EXPECT_EQ(C<TLabel>("concTypeLb")->Caption(), "Dispositivo");
    EXPECT_EQ(C<TCnButton>("btnch38")->Caption(), "RTN1");
    EXPECT_EQ(C<TCnButton>("btnch39")->Caption(), "RTN2");
    if (auto* l = w->Find<TLabel>("netAddrLabel")) {
        EXPECT_EQ(l->Caption(), "Version (v5.2.2)");
    }
    for (const char* hidden : {"prodNameLabel", "compLabel", "verLab", "hardVLb"}) {
        // These labels are checked only where they exist, and they must then be hidden.
        if (auto* c = w->Find<TControl>(hidden)) {
            EXPECT_FALSE(c->Visible()) << hidden;
        }
    }
}

TEST_F(FmainLayoutTest, MultiLineCaptionsJoinTwoLinesWithALineFeed)
{
    w->SetMultiLineCaptions();
    const QList<QPair<const char*, QString>> captions = {
        {"fxbtn0", "FX1\n(editor)"},       {"fxbtn1", "FX2\n(editor)"}, {"auxPagbtn1", "Master\nAux(1-4)"},
        {"auxPagbtn2", "Master\nAux(5-8)"}, {"auxPagbtn4", "Volumen\nFX"},
    };
    for (const auto& c : captions) {
        auto* b = C<TButton>(c.first);
        EXPECT_EQ(b->Caption(), c.second);
        EXPECT_TRUE(b->MultiLine()) << c.first;
    }
    // The one button of this row whose caption stays on a single line.
    EXPECT_FALSE(C<TButton>("auxPagbtn3")->MultiLine());
    // A missing button is skipped, and no other button takes the text.
    const QString plain = C<TButton>("auxPagbtn3")->Caption();
    w->SetButtonCaptionMultiLine(nullptr, "nothing");
    EXPECT_EQ(C<TButton>("auxPagbtn3")->Caption(), plain);
    for (const auto& c : captions)
        EXPECT_EQ(C<TButton>(c.first)->Caption(), c.second);
}

TEST_F(FmainLayoutTest, ViewMenuTogglesTheStatusBarAndExitCloses)
{
    // A child widget counts as visible in Qt only while its window is shown, so the checks on the
    // bar need this first.
    w->show();
    auto* item = C<TMenuItem>("StatusBar1");
    auto* bar = C<TStatusBar>("stBar");
    item->Click();
    EXPECT_FALSE(bar->isVisible());
    // The tick in the menu and the bar must change together, in both directions.
    EXPECT_FALSE(item->Checked());
    item->Click();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(item->Checked());

    // Switched on first; otherwise finding the timer off after closing would prove nothing.
    w->IPSearchTimer->SetEnabled(true);
    C<TMenuItem>("Exit1")->Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->IPSearchTimer->Enabled());   // closing ran the close steps
}

TEST_F(FmainLayoutTest, FaderScalesAreAllTheSameWithOnlyTheZeroMarkInColour)
{
    // Draws a box into an image of its own size and a fixed format, so that images can be compared
    // pixel by pixel.
    auto render = [](QWidget* box) {
        QImage img(box->size(), QImage::Format_RGB32);
        box->render(&img);
        return img;
    };
    const QImage first = render(C<QWidget>("PaintBox3"));
    // Each pair holds the first and last row in which the colour was seen. The start values give
    // way to the first hit, and a last row still at -1 means that the colour was not found.
    int redRows[2] = {1000, -1}, blueRows[2] = {1000, -1};
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QColor c = first.pixelColor(x, y);
            // Text is smoothed: any clearly red or clearly blue pixel counts.
            const bool red = c.red() > 150 && c.green() < 110 && c.blue() < 110;
            const bool blue = c.blue() > 150 && c.red() < 110 && c.green() < 110;
            int* rows = red ? redRows : blue ? blueRows : nullptr;
            if (rows) {
                rows[0] = std::min(rows[0], y);
                rows[1] = std::max(rows[1], y);
            }
        }
    // The red "0" drawn from y 39 and its blue ticks, two pixels wide, at y 45.
    ASSERT_GE(redRows[1], 0) << "no red mark";
    ASSERT_GE(blueRows[1], 0) << "no blue tick";
    // The limits allow for smoothing and font differences: 16 rows for the text, and one row
    // either side of 45 for the ticks.
    EXPECT_GE(redRows[0], 39);
    EXPECT_LE(redRows[1], 39 + 16);
    EXPECT_GE(blueRows[0], 44);
    EXPECT_LE(blueRows[1], 46);
    for (const StripRow& s : Strips())
        EXPECT_EQ(render(C<QWidget>("PaintBox" + QString::number(s.paintBox))), first) << s.paintBox;
}

TEST(FmainStartUp, CreateShowCloseAndDestroyHeadless)
{
    // This test does without the window fixture, so it resets the shared models itself; an earlier
    // test may have left its values there.
    g_mixer = MixerModel{};
    g_system = SystemSettings{};
    // Starts from the hooks in force and replaces only the sleep, so the others keep working.
    // ScopedHooks holds the change for the length of this test.
    Seams::Hooks h = Seams::Current();
    h.sleep = [](int) {};
    Seams::ScopedHooks keep(h);
    {
        // The window lives in a block of its own, so that it is destroyed before the last check
        // looks at the global pointer.
        TFmain w;
        // The test calls the window's handlers itself, in the order of a real run: create, show,
        // the show handler, then the waiting events, and close at the end.
        w.FormCreate();
        w.show();
        w.FormShow();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), QSize(1225, 741));
        EXPECT_EQ(w.Find<TPanel>("aLeftPanel")->Width(), 201);
        EXPECT_EQ(w.Find<TPanel>("rightPanel")->Width(), 344);
        EXPECT_EQ(w.Find<TNotebook>("nbook")->PageIndex(), 0);
        EXPECT_EQ(w.Find<TPageControl>("eqpg")->ActivePageIndex(), 0);
        EXPECT_EQ(w.Find<TStatusBar>("stBar")->Panels(5)->Text(), "Monitor Resolution:1225*741");
        EXPECT_TRUE(w.Find<TPanel>("devPanel")->isEnabled());
        EXPECT_EQ(w.Find<TButton>("fxbtn0")->Caption(), "FX1\n(editor)");
        EXPECT_EQ(w.Find<TPageControl>("Inpg")->TabHeight(), 1);
        w.FormClose();
        EXPECT_FALSE(w.IPSearchTimer->Enabled());
    }
    // The destructor must clear the global pointer, or later code would reach a window that no
    // longer exists.
    EXPECT_EQ(Fmain, nullptr);
}

TEST_F(FmainLayoutTest, ScreenshotAfterStartUp)
{
    w->FormCreate();
    w->show();
    w->FormShow();
    QCoreApplication::processEvents();
    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString path = OutputDir() + "/main_window.png";
    // Saved before the size is compared, so the picture is there to look at when that check fails.
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // On a scaled display the grabbed image has more pixels than the window has units; at a ratio
    // of 2 it is 2450 by 1482, and dividing brings it back to 1225 by 741.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(1225, 741));
    w->FormClose();
}

}
