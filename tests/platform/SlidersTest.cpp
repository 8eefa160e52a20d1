/*
 * Checks the fader, level bar, up-down and spin edit against one division: values set from code
 * are clamped and raise no event, while a user's move by mouse, key or a User method does.
 * Handlers write what they see into counters or lists, and the tests compare the whole record, so
 * a missing, extra or misplaced event fails. Mouse positions are chosen from the size given to
 * each control, so the two have to change together.
 */
#include "WidgetInput.h"
#include "platform/widgets/Widgets.h"
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

TEST(iSlider, CodeSetsRaiseNothingAndKeepTheRange)
{
    TiSlider fad(nullptr, "fad1");
    fad.SetMin(0);
    fad.SetMax(42);
    int user = 0;
    fad.OnPositionChangeUser = [&](QObject*) { ++user; };
    // A position set from code keeps its fraction, unlike the whole steps of a user's move.
    fad.SetPosition(20.7);
    EXPECT_DOUBLE_EQ(fad.Position(), 20.7);
    fad.SetPosition(99);
    EXPECT_DOUBLE_EQ(fad.Position(), 42);
    fad.SetPosition(-5);
    EXPECT_DOUBLE_EQ(fad.Position(), 0);
    fad.SetPosition(30);
    fad.SetMax(24);   // the coarse range of old firmware pulls the fader in, silently
    EXPECT_DOUBLE_EQ(fad.Position(), 24);
    EXPECT_EQ(user, 0);
}

TEST(iSlider, UserMovesRaiseOncePerChange)
{
    TiSlider fad(nullptr, "fad1");
    fad.SetMax(42);
    QList<double> seen;
    // Reading the position from the sender shows that the new value is already stored when the
    // event is raised.
    fad.OnPositionChangeUser = [&](QObject* s) { seen << static_cast<TiSlider*>(s)->Position(); };
    fad.UserSetPosition(10);
    fad.UserSetPosition(10);   // no change: nothing
    fad.UserSetPosition(50);   // beyond the top: the top
    fad.UserSetPosition(-1);
    EXPECT_EQ(seen, (QList<double>{10, 42, 0}));
}

TEST(iSlider, MouseAndKeysAreUserMoves)
{
    TiSlider fad(nullptr, "fad1");
    // 110 pixels high gives rows 0 to 109, so y = 109 below is the last row and stands for the
    // minimum.
    fad.resize(30, 110);
    fad.SetMax(42);
    int user = 0;
    fad.OnPositionChangeUser = [&](QObject*) { ++user; };

    Press(&fad, {15, 0});   // top of a vertical fader is the maximum
    EXPECT_DOUBLE_EQ(fad.Position(), 42);
    Move(&fad, {15, 0});    // same place: no change
    Move(&fad, {15, 109});  // dragged to the bottom
    EXPECT_DOUBLE_EQ(fad.Position(), 0);
    Release(&fad, {15, 109});
    Move(&fad, {15, 50});   // not dragging any more
    EXPECT_DOUBLE_EQ(fad.Position(), 0);
    // One for the press that jumped to 42 and one for the drag to 0; the repeated move and the
    // move after the release add none.
    EXPECT_EQ(user, 2);

    Key(&fad, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(fad.Position(), 1);
    EXPECT_EQ(user, 3);
    // User positions are whole steps.
    Press(&fad, {15, 60});
    EXPECT_EQ(fad.Position(), std::floor(fad.Position()));
}

TEST(iSlider, HorizontalFaderGrowsToTheRight)
{
    TiSlider bus(nullptr, "bus_sd1");
    bus.SetOrientation(TOrientation::Horizontal);
    bus.resize(110, 20);
    bus.SetMax(42);
    // The last of 110 columns is the maximum and column 0 the minimum, while a vertical fader has
    // its maximum at coordinate 0.
    Press(&bus, {109, 10});
    EXPECT_DOUBLE_EQ(bus.Position(), 42);
    Move(&bus, {0, 10});
    EXPECT_DOUBLE_EQ(bus.Position(), 0);
}

TEST(iLedBar, PositionStaysInRangeAndSectionsAreKept)
{
    TiLedBar led(nullptr, "led1");
    led.SetMax(15);
    led.SetSectionEnds(12, 14);
    led.SetPosition(9);
    EXPECT_DOUBLE_EQ(led.Position(), 9);
    led.SetPosition(200);   // a level byte past the scale shows full, nothing more
    EXPECT_DOUBLE_EQ(led.Position(), 15);
    // Clamping the position leaves the section limits where they were set.
    EXPECT_DOUBLE_EQ(led.SectionEnd1(), 12);
    EXPECT_DOUBLE_EQ(led.SectionEnd2(), 14);
    led.SetSectionColor(3, clRed);
    EXPECT_EQ(led.SectionColor(3), clRed);
    // A section that was given no colour answers clNone, so setting section 3 must not spill into
    // its neighbour.
    EXPECT_EQ(led.SectionColor(4), clNone);
    led.resize(10, 150);
    EXPECT_FALSE(led.grab().isNull());
}

// Records both events of an up-down in one list, so their order can be checked. The handlers keep
// a pointer to this log, which must therefore be alive whenever the bound control raises an event.
struct UpDownLog {
    QStringList events;
    void bind(TUpDown& u, bool allow = true)
    {
        u.OnChangingEx = [this, allow](QObject* s, bool& ok, int v, TUpDownDirection d) {
            events << QString("changing %1 %2 %3").arg(s->objectName()).arg(v).arg(d == TUpDownDirection::updUp ? "up" : "down");
            // The argument is a reference, so this is the answer the control acts on: false
            // refuses the step.
            ok = allow;
        };
        u.OnClick = [this](QObject* s, TUDBtnType b) {
            // The position is read at the moment of the click, which shows whether the step was
            // applied before the event.
            events << QString("click %1 %2 at %3").arg(s->objectName())
                          .arg(b == TUDBtnType::btNext ? "next" : "prev")
                          .arg(static_cast<TUpDown*>(s)->Position());
        };
    }
};

TEST(UpDown, CodeSetsRaiseNothingAndClamp)
{
    TUpDown u(nullptr, "aux1_bus1");
    UpDownLog log;
    log.bind(u);
    u.SetMax(42);
    u.SetPosition(50);
    EXPECT_EQ(u.Position(), 42);
    // Lowering the maximum pulls the position from 42 to 24 at once, without a further
    // SetPosition.
    u.SetMax(24);
    EXPECT_EQ(u.Position(), 24);
    u.SetPosition(-3);
    EXPECT_EQ(u.Position(), 0);
    EXPECT_TRUE(log.events.isEmpty());
}

TEST(UpDown, UserStepAsksFirstThenClicksWithTheNewPosition)
{
    TUpDown u(nullptr, "up1_type3_par0");
    u.SetMax(120);
    u.SetPosition(24);
    UpDownLog log;
    log.bind(u);
    u.UserClick(TUDBtnType::btNext);
    u.UserClick(TUDBtnType::btPrev);
    // From 24, the step up asks about 25 and then clicks at 25; the step back asks about 24 and
    // clicks at 24.
    EXPECT_EQ(log.events, (QStringList{"changing up1_type3_par0 25 up", "click up1_type3_par0 next at 25",
                                       "changing up1_type3_par0 24 down", "click up1_type3_par0 prev at 24"}));
}

TEST(UpDown, RefusedStepAndStepAtALimitChangeNothing)
{
    TUpDown refused(nullptr, "r");
    UpDownLog log;
    log.bind(refused, false);
    refused.UserClick(TUDBtnType::btNext);
    EXPECT_EQ(refused.Position(), 0);
    // The question carries the proposed value 1, and after the refusal no click follows.
    EXPECT_EQ(log.events, QStringList{"changing r 1 up"});

    TUpDown top(nullptr, "t");
    top.SetMax(15);
    top.SetPosition(15);
    UpDownLog atLimit;
    atLimit.bind(top);
    top.UserClick(TUDBtnType::btNext);
    EXPECT_EQ(top.Position(), 15);
    // At the limit the control still asks, but with the clamped value 15 and not 16; as nothing
    // changes, no click follows.
    EXPECT_EQ(atLimit.events, QStringList{"changing t 15 up"});
}

TEST(UpDown, ArrowPressesAreUserSteps)
{
    for (TOrientation o : {TOrientation::Vertical, TOrientation::Horizontal}) {
        TUpDown u(nullptr, "upPan");
        u.SetMin(-12);
        u.SetMax(12);
        u.SetOrientation(o);
        u.resize(o == TOrientation::Vertical ? QSize(17, 30) : QSize(34, 17));
        // childAt finds visible children only, so the control is shown before its arrows are
        // looked up.
        u.show();
        int clicks = 0;
        u.OnClick = [&](QObject*, TUDBtnType) { ++clicks; };
        // Up is the top arrow standing, the right arrow lying.
        const QPoint upArrow = o == TOrientation::Vertical ? QPoint(8, 3) : QPoint(30, 8);
        const QPoint downArrow = o == TOrientation::Vertical ? QPoint(8, 27) : QPoint(3, 8);
        QWidget* up = u.childAt(upArrow);
        QWidget* down = u.childAt(downArrow);
        ASSERT_TRUE(up && down);
        Click(up);
        Click(up);
        // No OnChangingEx handler is set here, so steps go through unasked: two up from 0 give 2.
        EXPECT_EQ(u.Position(), 2);
        Click(down);
        EXPECT_EQ(u.Position(), 1);
        EXPECT_EQ(clicks, 3);
    }
}

// An up-down on a page not yet open, set up while hidden, gets its arrows where its
// orientation and size put them once the page opens, and they follow a later resize.
TEST(UpDown, SetUpWhileHiddenItsArrowsStandRightWhenShown)
{
    QWidget page;
    page.resize(100, 100);
    page.show();
    auto* u = new TUpDown(&page, "upHidden");
    u->hide();
    u->SetOrientation(TOrientation::Horizontal);
    u->setGeometry(10, 10, 34, 17);
    u->SetMax(5);
    int clicks = 0;
    u->OnClick = [&](QObject*, TUDBtnType) { ++clicks; };
    u->show();
    QWidget* right = u->childAt(30, 8);
    QWidget* left = u->childAt(3, 8);
    // Two different children are required, since one child covering both points would also be
    // found twice.
    ASSERT_TRUE(right && left && right != left);
    Click(right);
    EXPECT_EQ(u->Position(), 1);
    // The size changes before the orientation, so the arrows have to end up right after both
    // calls.
    u->resize(17, 30);
    u->SetOrientation(TOrientation::Vertical);
    ASSERT_TRUE(u->childAt(8, 3) && u->childAt(8, 27));
    Click(u->childAt(8, 27));
    EXPECT_EQ(u->Position(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(SpinEdit, ButtonsRaiseTheirEventsAndLeaveTheText)
{
    TsSpinEdit spin(nullptr, "ed_upAsign");
    spin.resize(80, 22);
    spin.show();
    spin.SetReadOnly(true);
    spin.SetText("N/A");
    QStringList seen;
    spin.OnUpClick = [&](QObject* s) { seen << "up " + s->objectName(); };
    spin.OnDownClick = [&](QObject* s) { seen << "down " + s->objectName(); };
    // In an 80 x 22 control, x = 75 lies on the buttons at the right edge: y = 3 is the upper one
    // and y = 19 the lower.
    Click(spin.childAt(75, 3));
    Click(spin.childAt(75, 19));
    spin.UserClickUp();
    // The buttons report even though the edit is read-only and its text is no number, and
    // UserClickUp raises the same event as a real click.
    EXPECT_EQ(seen, (QStringList{"up ed_upAsign", "down ed_upAsign", "up ed_upAsign"}));
    EXPECT_EQ(spin.Text(), "N/A");
    EXPECT_TRUE(spin.ReadOnly());
}

}
