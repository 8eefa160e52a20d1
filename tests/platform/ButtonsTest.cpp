/*
 * Checks the button widgets by sending them mouse input and comparing the order of the events they
 * raise, and by reading captions, colours and checked states back after setting them. A log of
 * strings records sender, mouse button and position, so one list comparison covers both order and
 * content.
 */
#include "WidgetInput.h"
#include "platform/widgets/Widgets.h"
#include <QStringList>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

// The handlers bound here capture this log, so it must stay alive and in place as long as the
// button can raise events. Release entries leave out the position, so only press coordinates are
// compared.
struct ButtonLog {
    QStringList events;
    void bind(TCnButton& b)
    {
        b.OnMouseDown = [this](QObject* s, TMouseButton mb, TShiftState, int x, int y) {
            events << QString("down %1 %2 %3,%4").arg(s->objectName()).arg(int(mb)).arg(x).arg(y);
        };
        b.OnClick = [this](QObject* s) { events << "click " + s->objectName(); };
        b.OnMouseUp = [this](QObject* s, TMouseButton mb, TShiftState, int, int) {
            events << QString("up %1 %2").arg(s->objectName()).arg(int(mb));
        };
    }
};

TEST(CnButton, PressAndReleaseInsideRaiseDownClickUpInOrder)
{
    TCnButton b(nullptr, "btnch1");
    b.resize(40, 20);
    ButtonLog log;
    log.bind(b);
    Press(&b, {5, 6});
    Release(&b, {7, 8});
    // The click comes before the mouse-up handler, so code in OnMouseUp runs after OnClick has
    // finished.
    EXPECT_EQ(log.events, (QStringList{"down btnch1 0 5,6", "click btnch1", "up btnch1 0"}));
}

TEST(CnButton, NoClickWhenReleasedOutsideOrWithAnotherButton)
{
    TCnButton b(nullptr, "b");
    b.resize(40, 20);
    ButtonLog log;
    log.bind(b);
    Press(&b, {5, 5});
    // x 100 is outside the 40-pixel width, so the release is reported but no click follows.
    Release(&b, {100, 5});
    Press(&b, {5, 5}, Qt::RightButton);
    Release(&b, {5, 5}, Qt::RightButton);
    // Both mouse events still arrive (the long-press rename takes any button).
    EXPECT_EQ(log.events, (QStringList{"down b 0 5,5", "up b 0", "down b 1 5,5", "up b 1"}));
}

TEST(CnButton, DisabledButtonTakesNoInput)
{
    TCnButton b;
    b.resize(40, 20);
    ButtonLog log;
    log.bind(b);
    b.SetEnabled(false);
    Click(&b);
    EXPECT_TRUE(log.events.isEmpty());
}

TEST(CnButton, StateIsColourAndCaptionReadBackAsSet)
{
    TCnButton b(nullptr, "delayBtn");
    b.SetCaption("FX1\n(editor)");
    b.SetColor(ColorOn);
    EXPECT_EQ(b.Caption(), "FX1\n(editor)");
    EXPECT_EQ(b.Color(), ColorOn);
    // Setting a caption never touches the colour and the other way round.
    b.SetCaption("OFF");
    EXPECT_EQ(b.Color(), ColorOn);
    b.SetColor(clBtnFace);
    EXPECT_EQ(b.Caption(), "OFF");
    EXPECT_EQ(b.Tag(), 0);
    b.SetTag(36);
    EXPECT_EQ(b.Tag(), 36);
}

TEST(PushButton, ClickRaisesOnClickAndMultiLineIsAStyle)
{
    TButton b(nullptr, "auxPagbtn1");
    int clicks = 0;
    // Also checks that the sender handed to the handler is the button itself.
    b.OnClick = [&](QObject* s) { EXPECT_EQ(s, &b); ++clicks; };
    b.resize(60, 30);
    Click(&b);
    EXPECT_EQ(clicks, 1);

    b.SetCaption("Master\nAux(1-4)");
    // Without multi-line the shown text has a space for the line break, while Caption() keeps the
    // string as it was set.
    EXPECT_EQ(b.text(), "Master Aux(1-4)");
    b.SetMultiLine(true);
    EXPECT_EQ(b.text(), "Master\nAux(1-4)");
    EXPECT_EQ(b.Caption(), "Master\nAux(1-4)");
}

TEST(RadioButton, SiblingsExcludeEachOtherAndCheckingRunsOnClick)
{
    QWidget parent;
    TRadioButton device(&parent, "loadrd0"), files(&parent, "loadrd1");
    files.SetChecked(true);   // as the form starts, before the handler is bound
    QStringList clicks;
    for (TRadioButton* r : {&device, &files})
        r->OnClick = [&](QObject* s) { clicks << s->objectName(); };
    device.SetCaption("Console");
    device.resize(80, 20);
    Click(&device, {6, 10});
    EXPECT_TRUE(device.Checked());
    EXPECT_FALSE(files.Checked());
    // Checking from code raises OnClick just as a mouse click does.
    files.SetChecked(true);
    // Each change logs one entry, from the button that became checked; the sibling being unchecked
    // stays silent.
    EXPECT_EQ(clicks, (QStringList{"loadrd0", "loadrd1"}));
    files.SetChecked(true);   // already checked: nothing
    EXPECT_EQ(clicks.size(), 2);
}

}
