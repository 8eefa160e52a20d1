/*
 * Tests turning pages in the page control and the notebook. In the page control the setters turn
 * pages silently, and OnChange runs only when the user changes the page. Hiding a tab closes the
 * user's way to a page but not the program's. The notebook is turned by index from code, and both
 * ignore an index with no page.
 */
#include "WidgetInput.h"
#include "platform/widgets/Widgets.h"
#include <QTabBar>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

struct EqPages : ::testing::Test {
    TPageControl pc{nullptr, "eqpg"};
    QList<int> changes;
    void SetUp() override
    {
        for (const char* name : {"homeSheet", "gateSheet", "dynSheet", "eqSheet", "tempSheet", "zorvoSheet"})
            pc.AddPage(name, name);
        // Assigned after the pages are added, so nothing from the setup can land in changes. The
        // handler reads the active index from the sender, which shows that the page has already
        // turned when it runs.
        pc.OnChange = [this](QObject* s) { changes << static_cast<TPageControl*>(s)->ActivePageIndex(); };
        pc.resize(600, 300);
        pc.show();
    }
    // Takes the click point from the tab bar's current layout, which is why SetUp sizes and shows
    // the control first.
    void clickTab(int i) { Click(pc.TabBar(), pc.TabBar()->tabRect(i).center()); }
};

TEST_F(EqPages, CodeTurnsPagesSilently)
{
    EXPECT_EQ(pc.ActivePageIndex(), 0) << "the first page added is shown";
    pc.SetActivePageIndex(2);
    EXPECT_EQ(pc.ActivePageIndex(), 2);
    EXPECT_EQ(pc.ActivePage()->objectName(), "dynSheet");
    EXPECT_TRUE(pc.Pages(2)->isVisibleTo(&pc));
    EXPECT_FALSE(pc.Pages(0)->isVisibleTo(&pc));
    pc.SetActivePageIndex(6);   // no such page
    pc.SetActivePageIndex(-1);
    EXPECT_EQ(pc.ActivePageIndex(), 2);
    pc.SetActivePage(pc.Pages(1));
    EXPECT_EQ(pc.ActivePageIndex(), 1);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(EqPages, TabClickByTheUserRaisesOnChangeAfterTheChange)
{
    clickTab(1);
    EXPECT_EQ(pc.ActivePageIndex(), 1);
    clickTab(1);   // already shown: no change
    pc.UserSelectPage(3);
    // Three user actions give two entries, because the second click on tab 1 changes nothing.
    EXPECT_EQ(changes, (QList<int>{1, 3}));
    EXPECT_EQ(pc.Pages(3)->PageIndex(), 3);
    EXPECT_EQ(pc.Pages(3)->PageControl(), &pc);
}

TEST_F(EqPages, HiddenTabsKeepTheirPagesReachableFromCodeOnly)
{
    pc.Pages(4)->SetTabVisible(false);
    pc.Pages(5)->SetTabVisible(false);
    EXPECT_EQ(pc.ActivePageIndex(), 0) << "hiding a tab does not turn the page";
    // The same page 5 is refused to the user here and reached by SetActivePageIndex below.
    pc.UserSelectPage(5);
    EXPECT_EQ(pc.ActivePageIndex(), 0);
    pc.SetActivePageIndex(5);
    EXPECT_EQ(pc.ActivePageIndex(), 5);
    EXPECT_TRUE(pc.Pages(5)->isVisibleTo(&pc));
    // Hiding the tab of the page that shows leaves the page showing.
    pc.SetActivePageIndex(1);
    pc.Pages(1)->SetTabVisible(false);
    EXPECT_EQ(pc.ActivePageIndex(), 1);
    EXPECT_TRUE(pc.Pages(1)->isVisibleTo(&pc));
    EXPECT_TRUE(changes.isEmpty());
    // Tab 1 is hidden by now, yet tab 2 still leads to page 2: hidden tabs keep their place in the
    // numbering.
    clickTab(2);
    EXPECT_EQ(changes, QList<int>{2});
}

TEST_F(EqPages, OnePixelTabsAreAPixelHigh)
{
    pc.SetTabHeight(1);
    pc.SetTabWidth(1);
    EXPECT_EQ(pc.TabHeight(), 1);
    EXPECT_EQ(pc.TabBar()->height(), 1);
    EXPECT_LE(pc.TabBar()->tabRect(0).width(), 3);
}

TEST(Notebook, PagesByIndexWithoutEvents)
{
    TNotebook nb(nullptr, "nbook");
    for (const char* c : {"NBEQ", "NBEffects", "AuxBus", "NBGEQ96K", "NBGEQ48K", "NBSystem"})
        nb.AddPage(c);
    EXPECT_EQ(nb.PageCount(), 6);
    EXPECT_EQ(nb.PageIndex(), 0);
    nb.SetPageIndex(5);
    EXPECT_EQ(nb.PageIndex(), 5);
    EXPECT_EQ(nb.Page(5)->Caption(), "NBSystem");
    // Neither call moves the notebook off page 5, the last of the six.
    nb.SetPageIndex(6);
    nb.SetPageIndex(-1);
    EXPECT_EQ(nb.PageIndex(), 5);
    EXPECT_EQ(nb.Page(6), nullptr);
}

}
