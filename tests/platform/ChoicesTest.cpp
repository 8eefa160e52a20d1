/*
 * Drives the radio group, combo box, list box and check list box first through their setters and
 * then as a user would, and checks which of the two runs the event handler. The radio group's
 * OnClick runs on any real move to another item, from code too, while the other three stay silent
 * until the user acts. An index outside the items also differs: the radio group keeps its item,
 * the combo and list box drop to -1, and the check list ignores it.
 */
#include "WidgetInput.h"
#include "platform/widgets/Widgets.h"
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

const QStringList kTypes{"Hall", "Room", "Plate", "Delay", "Stdelay", "Tremolo",
                         "Flanger", "Chorus", "Delay+Rev", "StDelay+Rev", "Flanger+Rev", "Chorus+Rev"};

TEST(RadioGroup, IndexSetFromCodeRunsOnClickOnlyWhenTheCheckedItemChanges)
{
    TRadioGroup g(nullptr, "efgpx2");
    g.SetItems(kTypes);
    g.SetColumns(6);
    QList<int> seen;   // the index the handler reads
    // The handler reads the index from its sender, so the recorded numbers also show that the new
    // index is in place before OnClick runs.
    g.OnClick = [&](QObject* s) { seen << static_cast<TRadioGroup*>(s)->ItemIndex(); };

    struct Step { int set; int index; };
    // The rows run in order on one group, so each expected index depends on the row before: 12 and
    // -2 leave the 0 set earlier, and -1 clears it. With twelve items, 12 is the first index past
    // the end.
    const Step steps[] = {
        {7, 7},    // a change: runs
        {7, 7},    // the same: nothing
        {0, 0},    // a change: runs
        {12, 0},   // outside the items: nothing changes
        {-2, 0},
        {-1, -1},  // none checked: nothing runs
        {3, 3},
    };
    for (const Step& s : steps) {
        g.SetItemIndex(s.set);
        EXPECT_EQ(g.ItemIndex(), s.index) << "set " << s.set;
    }
    EXPECT_EQ(seen, (QList<int>{7, 0, 3}));
}

TEST(RadioGroup, UserClickOnAnotherItemRunsOnClickOnTheCheckedOneNothing)
{
    TRadioGroup g(nullptr, "cngpx");
    g.SetItems({"DSP Channel", "GEQ", "Effect", "Scene"});
    g.SetColumns(4);
    // Set before OnClick is assigned, because this change from code would run the handler and be
    // counted.
    g.SetItemIndex(0);
    g.resize(400, 60);
    g.show();
    int clicks = 0;
    g.OnClick = [&](QObject*) { ++clicks; };
    // The test takes the buttons in item order, and the size check stops it before buttons[2]
    // could be read out of range.
    QList<QRadioButton*> buttons = g.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 4);
    Click(buttons[2], {6, buttons[2]->height() / 2});
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    Click(buttons[2], {6, buttons[2]->height() / 2});
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_TRUE(buttons[2]->isChecked()) << "a click on the checked item leaves it checked";
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(buttons[0]->isChecked());
}

TEST(ComboBox, CodeSelectsSilentlyUserPickRaisesOnSelect)
{
    TComboBox cbx(nullptr, "cbxAes");
    cbx.SetItems({"MAIN L/R", "SUB 1/2", "SUB 3/4", "AUX 1/2", "AUX 3/4", "AUX 5/6", "AUX 7/8"});
    int selects = 0;
    cbx.OnSelect = [&](QObject*) { ++selects; };
    cbx.SetItemIndex(6);
    EXPECT_EQ(cbx.ItemIndex(), 6);
    EXPECT_EQ(cbx.Text(), "AUX 7/8");
    cbx.SetItemIndex(9);   // an index byte outside the list shows nothing
    EXPECT_EQ(cbx.ItemIndex(), -1);
    EXPECT_EQ(selects, 0);
    // The index is -1 here, so picking 6 is a real change.
    cbx.UserSelect(6);
    EXPECT_EQ(cbx.ItemIndex(), 6);
    EXPECT_EQ(selects, 1);
}

TEST(ComboBox, KeyPressHandlerCanDropTypedCharacters)
{
    TComboBox cbx(nullptr, "sampcbx");
    cbx.SetItems({"96 KHZ/24bit", "48 KHZ/24bit"});
    cbx.SetItemIndex(0);
    int seen = 0;
    // The key comes by reference, and setting it to 0 is how a handler swallows the character
    // before the list searches for it.
    cbx.OnKeyPress = [&](QObject*, char& key) { ++seen; key = 0; };
    Key(&cbx, Qt::Key_4, "4");   // would jump to "48 KHZ/24bit"
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(cbx.ItemIndex(), 0);
}

TEST(ListBox, IndexFromCodeIsSilentClickSelectsAndRaises)
{
    TListBox lbx(nullptr, "lbx3");
    for (int i = 1; i < 16; ++i)
        lbx.Add(QString::number(i) + ".--------Vacia----------");
    int clicks = 0;
    lbx.OnClick = [&](QObject*) { ++clicks; };
    EXPECT_EQ(lbx.ItemIndex(), -1);
    lbx.SetItemIndex(3);
    EXPECT_EQ(lbx.ItemIndex(), 3);
    lbx.SetItemIndex(40);
    EXPECT_EQ(lbx.ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
    lbx.resize(200, 300);
    lbx.show();
    // The rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the list box itself.
    const QRect r = lbx.visualItemRect(lbx.item(1));
    Click(lbx.viewport(), r.center());
    EXPECT_EQ(lbx.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lbx.Count(), 15);
    EXPECT_EQ(lbx.Item(14), "15.--------Vacia----------");
    EXPECT_EQ(lbx.Item(15), QString());
}

TEST(CheckListBox, ChecksFromCodeAreSilentUserTogglesRaise)
{
    TCheckListBox cbx(nullptr, "cbxListAll");
    cbx.SetItems({"CH01", "CH02", "CH03"});
    cbx.SetColumns(4);
    int clicks = 0;
    // Setting a check inside OnClick must not raise OnClick again; the count of 1 below depends on
    // that.
    cbx.OnClick = [&](QObject* s) {
        ++clicks;
        static_cast<TCheckListBox*>(s)->SetChecked(0, false);   // the handler unchecks the source
    };
    cbx.SetChecked(0, true);
    cbx.SetChecked(2, true);
    cbx.SetChecked(7, true);   // outside: nothing
    EXPECT_TRUE(cbx.Checked(0));
    EXPECT_FALSE(cbx.Checked(1));
    EXPECT_TRUE(cbx.Checked(2));
    EXPECT_FALSE(cbx.Checked(7));
    EXPECT_EQ(clicks, 0);
    cbx.UserToggle(1);
    EXPECT_TRUE(cbx.Checked(1));
    EXPECT_FALSE(cbx.Checked(0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cbx.ItemIndex(), 1);
}

}
