#include "platform/widgets/Widgets.h"
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// A small window: a strip with its controls, a page control, menu, timer and a Qt widget
// whose inner parts carry Qt's own object names.
struct SmallWindow {
    QWidget window;
    TComponentIndex index;
    TGroupBox* strip = new TGroupBox(&window, "GroupBox1");
    TCnButton* btnch1 = new TCnButton(strip, "btnch1");
    TiSlider* fad1 = new TiSlider(strip, "fad1");
    TUpDown* aux1_bus1 = new TUpDown(strip, "aux1_bus1");
    TEdit* ed_aux1_bus1 = new TEdit(strip, "ed_aux1_bus1");
    TPageControl* eqpg = new TPageControl(&window, "eqpg");
    TTabSheet* homeSheet = eqpg->AddPage("homeSheet", "Home");
    TCnButton* onPage = new TCnButton(homeSheet, "delayBtn");
    TMainMenu* menu = new TMainMenu(&window, "MainMenu1");
    TMenuItem* exit1 = new TMenuItem(menu, "Exit1", "Exit");
    TTimer* polltimer = new TTimer(&window, "polltimer");
    QSpinBox* plain = new QSpinBox(&window);
    TCnButton* unnamed = new TCnButton(&window);
    SmallWindow() { index.AddTree(&window); }
};

TEST(ComponentIndex, FindsByNameWithAClassTest)
{
    SmallWindow w;
    EXPECT_EQ(w.index.Find<TCnButton>("btnch1"), w.btnch1);
    EXPECT_EQ(w.index.Find<TiSlider>("fad1"), w.fad1);
    EXPECT_EQ(w.index.Find<TUpDown>("aux1_bus1"), w.aux1_bus1);
    EXPECT_EQ(w.index.Find<TEdit>("ed_aux1_bus1"), w.ed_aux1_bus1);
    // The wrong class and a missing name give nothing.
    EXPECT_EQ(w.index.Find<TiSlider>("btnch1"), nullptr);
    EXPECT_EQ(w.index.Find<TEdit>("aux1_bus1"), nullptr);
    EXPECT_EQ(w.index.Find<TCnButton>("btnch40"), nullptr);
    EXPECT_EQ(w.index.Find<TCnButton>(""), nullptr);
    // The shared bases work as class tests too.
    EXPECT_EQ(w.index.Find<TControl>("fad1"), static_cast<TControl*>(w.fad1));
    EXPECT_EQ(w.index.Find<TComponent>("polltimer"), static_cast<TComponent*>(w.polltimer));
}

TEST(ComponentIndex, TreeIndexTakesNamedComponentsOnly)
{
    SmallWindow w;
    for (const char* name : {"GroupBox1", "eqpg", "homeSheet", "delayBtn", "MainMenu1", "Exit1", "polltimer"})
        EXPECT_NE(w.index.FindComponent(name), nullptr) << name;
    EXPECT_EQ(w.index.Find<TTabSheet>("homeSheet"), w.homeSheet);
    EXPECT_EQ(w.index.Find<TMenuItem>("Exit1"), w.exit1);
    // Qt's own inner widgets (a spin box's line edit) are no components of the window.
    w.plain->setObjectName("plainSpin");
    const QObject* inner = w.plain->findChild<QObject*>("qt_spinbox_lineedit");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(w.index.FindComponent("qt_spinbox_lineedit"), nullptr);
    EXPECT_EQ(w.index.FindComponent("plainSpin"), nullptr);
    EXPECT_EQ(w.index.Count(), 11);
}

TEST(ComponentIndex, NamesCompareWithoutCase)
{
    SmallWindow w;
    EXPECT_EQ(w.index.Find<TCnButton>("BTNCH1"), w.btnch1);
    EXPECT_EQ(w.index.Find<TEdit>("Ed_Aux1_Bus1"), w.ed_aux1_bus1);
    // So a second control that differs only in case is refused.
    TCnButton twin(&w.window, "BtnCh1");
    EXPECT_FALSE(w.index.Add(&twin));
    EXPECT_EQ(w.index.Find<TCnButton>("btnch1"), w.btnch1);
}

TEST(ComponentIndex, DestroyedAndRemovedControlsLeaveTheIndex)
{
    SmallWindow w;
    delete w.fad1;
    EXPECT_EQ(w.index.FindComponent("fad1"), nullptr);
    w.index.Remove(w.btnch1);
    EXPECT_EQ(w.index.FindComponent("btnch1"), nullptr);
    // The name is free again for a new control.
    auto* again = new TCnButton(w.strip, "btnch1");
    EXPECT_TRUE(w.index.Add(again));
    EXPECT_EQ(w.index.Find<TCnButton>("btnch1"), again);
    // Deleting a whole container takes its children out as well.
    delete w.strip;
    EXPECT_EQ(w.index.FindComponent("aux1_bus1"), nullptr);
    EXPECT_EQ(w.index.FindComponent("btnch1"), nullptr);
}

TEST(ComponentIndex, RefusesEmptyNamesAndSecondEntries)
{
    TComponentIndex index;
    TCnButton a(nullptr, "a"), b(nullptr, "a"), none;
    EXPECT_TRUE(index.Add(&a));
    EXPECT_FALSE(index.Add(&a));
    EXPECT_FALSE(index.Add(&b));
    EXPECT_FALSE(index.Add(&none));
    EXPECT_FALSE(index.Add(nullptr));
    EXPECT_EQ(index.FindComponent("a"), &a);
}

// A button that tells how many connections watch for its end.
class WatchedButton : public TCnButton {
public:
    using TCnButton::TCnButton;
    int Watchers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

TEST(ComponentIndex, AnIndexGoneBeforeItsControlsLeavesNoWatch)
{
    auto* btn = new WatchedButton(nullptr, "late");
    const int before = btn->Watchers();
    {
        TComponentIndex index;
        ASSERT_TRUE(index.Add(btn));
        EXPECT_GT(btn->Watchers(), before);
    }
    EXPECT_EQ(btn->Watchers(), before);
    // A later index takes the control and loses it when it goes.
    TComponentIndex later;
    ASSERT_TRUE(later.Add(btn));
    delete btn;   // must not reach the dead index
    EXPECT_EQ(later.FindComponent("late"), nullptr);
    EXPECT_EQ(later.Count(), 0);
}

}
