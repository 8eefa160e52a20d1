// The paint box's mouse events, as the plot's owner handles them.
#include "WidgetInput.h"
#include "platform/widgets/Graphics.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// All handlers write to one list, so the final comparison checks the order between different
// events as well as their values.
TEST(PaintBoxMouse, PressMoveAndReleaseReachTheOwnerWithAClickOnlyForALeftReleaseInside)
{
    TPaintBox box(nullptr, "box");
    box.resize(100, 80);
    QStringList seen;
    box.OnMouseDown = [&](QObject* s, TMouseButton b, TShiftState, int x, int y) {
        EXPECT_EQ(s, &box);
        seen << QString("down %1 %2,%3").arg(int(b)).arg(x).arg(y);
    };
    box.OnMouseMove = [&](QObject*, TShiftState shift, int x, int y) {
        // The shift state tells a drag from a plain move: ssLeft is set while the left button is
        // down.
        seen << QString("move %1 %2,%3").arg((shift & ssLeft) ? "held" : "free").arg(x).arg(y);
    };
    box.OnMouseUp = [&](QObject*, TMouseButton b, TShiftState, int x, int y) {
        seen << QString("up %1 %2,%3").arg(int(b)).arg(x).arg(y);
    };
    box.OnClick = [&](QObject*) { seen << "click"; };

    WidgetInput::Press(&box, {10, 20});
    WidgetInput::Move(&box, {30, 40});
    WidgetInput::Release(&box, {31, 41});
    WidgetInput::Press(&box, {10, 20});
    // x 150 is past the box's width of 100, and OnMouseUp still gets it unclamped.
    WidgetInput::Release(&box, {150, 20});   // released outside: no click
    WidgetInput::Click(&box, {5, 5}, Qt::RightButton);
    // On a left release inside, click comes before up. The right button arrives as number 1 and
    // gives down and up without a click.
    EXPECT_EQ(seen, (QStringList{"down 0 10,20", "move held 30,40", "click", "up 0 31,41", "down 0 10,20",
                                 "up 0 150,20", "down 1 5,5", "up 1 5,5"}));
    EXPECT_TRUE(box.hasMouseTracking()) << "moves without a button are reported too";
}

}   // namespace
