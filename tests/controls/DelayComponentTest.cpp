/*
 * Drives a delay control with arrow clicks, typed text, raw key events and picture dragging, then
 * checks the texts, stored values, picture places and change count that result. Each fixture test
 * gets a new, shown control whose OnChange adds to a counter, so a test can tell arrow clicks,
 * which raise the event, from the value setters, which do not. The two channels are numbered 0 and
 * 1, and the unit index decides both the suffix and the upper limit. The conversion test needs no
 * control, as it calls static functions.
 */
#include "controls/DelayComponent.h"
#include "platform/WidgetInput.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UpDown.h"
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
struct DelayFixture : ::testing::Test {
    TDelayComponent d;
    int changes = 0;
    void SetUp() override
    {
        d.OnChange = [this](QObject*) { ++changes; };
        d.show();
    }
    void TypeInto(int k, const QString& text)
    {
        d.Edit(k)->setFocus();
        // The field is emptied first because typing adds to the text already there; the Return key
        // then makes the control read it.
        d.Edit(k)->SetText(QString());
        WidgetInput::Type(d.Edit(k), text);
        WidgetInput::Key(d.Edit(k), Qt::Key_Return);
    }
};
}

TEST_F(DelayFixture, NewControlShowsBothDelaysAtZeroMeters)
{
    EXPECT_EQ(d.width(), 500);
    EXPECT_EQ(d.height(), 150);
    EXPECT_EQ(d.Caption(), "Delay");
    EXPECT_EQ(d.Edit(0)->Text(), "0m");
    EXPECT_EQ(d.Edit(1)->Text(), "0m");
    EXPECT_EQ(d.Edit(0)->EditLabel()->Caption(), " Delay A");
    EXPECT_EQ(d.Edit(1)->EditLabel()->Caption(), " Delay B");
    EXPECT_EQ(d.UnitChoice()->Items(), QStringList({"Meters", "Millimeters", "Milliseconds", "Microseconds"}));
    EXPECT_EQ(d.UnitChoice()->ItemIndex(), 0);
    EXPECT_EQ(d.Strip()->Color(), 0x00FFFFu);
    // Value 0 puts the picture at the right end of the strip.
    EXPECT_EQ(d.Picture(0)->x(), d.Strip()->width() - d.Picture(0)->width());
    EXPECT_FALSE(d.Picture(0)->Picture().isNull());   // drawn when no picture file is there
}

TEST_F(DelayFixture, ArrowsStepByTheUnitAndStopAtTheEnds)
{
    // Ten clicks lead from 0m to 5m, so one step in meters is 0.5, and each click raises OnChange
    // once.
    for (int i = 0; i < 10; ++i)
        d.Arrows(0)->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(d.Edit(0)->Text(), "5m");
    EXPECT_EQ(d.DelayValue1(), 5.0L);
    EXPECT_EQ(changes, 10);
    d.Arrows(1)->UserClick(TUDBtnType::btPrev);
    EXPECT_EQ(d.Edit(1)->Text(), "0m");
    EXPECT_EQ(d.GetChannel(), 1);
    d.SetUnitIndex(2);
    // 2910 is the upper end in milliseconds, so the click that follows must leave the text as it
    // is.
    d.SetDelayValue1(2910);
    d.Arrows(0)->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(d.Edit(0)->Text(), "2910ms");
}

TEST_F(DelayFixture, TypedValuesAreReadAsTheUnitOrRefused)
{
    d.SetUnitIndex(2);
    struct Case { const char* typed; const char* shown; };
    // One control runs through the whole table, so each row starts from the value the row before
    // left. The rows 12.5, 1m2 and ms start at 2910, while the last one starts at 7 and has to
    // arrive at the maximum.
    const Case cases[] = {
        {"1200ms", "1200ms"}, {"5000", "2910ms"}, {"12.5", "2910ms"}, {"1m2", "2910ms"}, {"ms", "2910ms"},
        {"7", "7ms"}, {"99999999999999999999", "2910ms"},
    };
    for (const Case& c : cases) {
        TypeInto(0, c.typed);
        EXPECT_EQ(d.Edit(0)->Text(), c.shown) << c.typed;
    }
    EXPECT_EQ(d.DelayValue1(), 2910.0L);
}

TEST_F(DelayFixture, EnterInAReReadsTheTextOfB)
{
    d.SetUnitIndex(2);
    // B gets a text but no Return of its own: the Return sent to A must pick up the 40 too, and
    // channel 1 is the current one afterwards.
    d.Edit(1)->SetText("40");
    TypeInto(0, "10");
    EXPECT_EQ(d.Edit(0)->Text(), "10ms");
    EXPECT_EQ(d.Edit(1)->Text(), "40ms");
    EXPECT_EQ(d.DelayValue2(), 40.0L);
    EXPECT_EQ(d.GetChannel(), 1);
}

TEST_F(DelayFixture, KeysThatChangeTheTextWithoutTypingStillShowTheValueOnLeaving)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool selectAll;
        const char* edited;
    };
    const Case cases[] = {
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true, ""},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, true, ""},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, false, "4m12"},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, false, "4m12"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, "4"},
    };
    for (const Case& c : cases) {
        // Set again in each round, since Ctrl+X replaces the clipboard with the cut 4m and the
        // paste rows count on 12.
        QGuiApplication::clipboard()->setText("12");
        d.SetDelayValue1(4);
        TEdit* edit = d.Edit(0);
        ASSERT_EQ(edit->Text(), "4m");
        edit->setFocus();
        // With the cursor at the end, a paste turns 4m into 4m12 and Backspace takes off the m,
        // leaving 4.
        edit->end(false);
        if (c.selectAll)
            edit->selectAll();
        QKeyEvent down(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(edit, &down);
        ASSERT_EQ(edit->Text(), QString(c.edited)) << c.what;
        // Leaving the field writes the shown value back.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        EXPECT_EQ(edit->Text(), "4m") << c.what;
        EXPECT_EQ(d.DelayValue1(), 4.0L) << c.what;
        d.SetDelayValue1(0);
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(DelayFixture, DraggingThePictureSetsTheValueAndStopsAtTheEnds)
{
    TImage* pic = d.Picture(0);
    const int span = d.Strip()->width() - pic->width();
    ASSERT_GT(span, 0);
    WidgetInput::Press(pic, QPoint(5, 5));
    // The scale runs from right to left: x 0 stands for 900m and the right end for 0m.
    WidgetInput::Move(pic, QPoint(5 - 10000, 5));
    EXPECT_EQ(pic->x(), 0);
    EXPECT_EQ(d.Edit(0)->Text(), "900m");
    WidgetInput::Move(pic, QPoint(5 + 10000, 5));
    EXPECT_EQ(pic->x(), span);
    EXPECT_EQ(d.Edit(0)->Text(), "0m");
    WidgetInput::Release(pic, QPoint(5, 5));
    const int before = changes;
    WidgetInput::Move(pic, QPoint(0, 5));   // released: no drag
    EXPECT_EQ(changes, before);
}

TEST(DelayConversions, PositionsAndValuesIn64BitsAndNoZeroSpan)
{
    long double v = -1;
    EXPECT_FALSE(TDelayComponent::ValueAtPosition(10, 900, 0, v));
    EXPECT_EQ(v, -1.0L);
    // 800 pixels times the microsecond maximum passes 32 bits.
    ASSERT_TRUE(TDelayComponent::ValueAtPosition(800, 2912710, 1600, v));
    // The value is counted from the right end: 2912710 * 800 / 1600 = 1456355 is taken off the
    // maximum.
    EXPECT_EQ(v, 2912710.0L - 1456355.0L);
    EXPECT_EQ(TDelayComponent::PicturePosition(0, 900, 370), 370);
    EXPECT_EQ(TDelayComponent::PicturePosition(900, 900, 370), 0);
    EXPECT_EQ(TDelayComponent::PicturePosition(450, 0, 370), 0);   // no maximum: no division
}

TEST_F(DelayFixture, UnitSwitchKeepsTheNumbersAndChannelNumHidesB)
{
    int unitClicks = 0;
    d.OnRadioGroup1Click = [&](QObject*) { ++unitClicks; };
    // A unit switch changes the suffix and converts nothing, so 12.5 meters become 12.5
    // milliseconds.
    d.SetDelayValue1(12.5);
    d.UnitChoice()->UserClickItem(2);
    EXPECT_EQ(d.Edit(0)->Text(), "12.5ms");
    EXPECT_EQ(unitClicks, 1);
    EXPECT_EQ(d.UnitIndex(), 2);
    d.SetChannelNum(1);
    EXPECT_FALSE(d.Edit(1)->isVisible());
    EXPECT_FALSE(d.Picture(1)->isVisible());
    EXPECT_TRUE(d.Edit(0)->isVisible());
    d.SetChannelNum(2);
    EXPECT_TRUE(d.Edit(1)->isVisible());
}

TEST_F(DelayFixture, SetDelayValueStoresWithoutLimitOrEvent)
{
    // 5000 lies far above the 900m at which a drag stops, and the setter still keeps it.
    d.SetDelayValue1(5000);
    EXPECT_EQ(d.Edit(0)->Text(), "5000m");
    EXPECT_EQ(d.DelayValue1(), 5000.0L);
    EXPECT_EQ(changes, 0);
}
