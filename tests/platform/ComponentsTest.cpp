/*
 * Checks the plainer components by setting a value from code and reading it back, or by grabbing
 * the widget and looking at single pixels. Values outside a range are pulled in or give an empty
 * result, such as a null panel or picture. Event handlers are tested on menu items and timers,
 * where the handler's own effect is part of what is checked.
 */
#include "WidgetInput.h"
#include "platform/widgets/Widgets.h"
#include <QAction>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

TEST(Control, VisibleAndEnabledAreTheControlsOwnFlags)
{
    // The window is declared first so that it is destroyed last; a parent going first would try to
    // delete its children, which live on the stack.
    QWidget window;
    TPanel panel(&window, "devPanel");
    TCnButton button(&panel, "connectButton");
    // Before the window shows, and inside a disabled or hidden parent, a control keeps its own flags.
    EXPECT_TRUE(button.Visible());
    panel.SetEnabled(false);
    panel.SetVisible(false);
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.Visible());
    // Qt's isEnabled() takes the parents into account, so it is false under the disabled panel
    // while Enabled() still gives the button's own flag.
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(panel.Enabled());
    EXPECT_FALSE(panel.Visible());
    button.SetVisible(false);
    EXPECT_FALSE(button.Visible());
    button.SetBounds(10, 20, 30, 40);
    EXPECT_EQ(QRect(button.Left(), button.Top(), button.Width(), button.Height()), QRect(10, 20, 30, 40));
    button.SetWidth(-5);
    EXPECT_EQ(button.Width(), 0);
}

TEST(StatusBar, EightPanelsWithControlsLaidOver)
{
    TStatusBar bar(nullptr, "stBar");
    for (int w : {50, 50, 50, 90, 5, 240, 185, 50})
        bar.AddPanel(w);
    EXPECT_EQ(bar.PanelCount(), 8);
    // A panel starts where the widths before it end: 50+50+50 = 150 for panel 3, and
    // 150+90+5+240+185 = 670 for panel 7.
    EXPECT_EQ(bar.PanelLeft(3), 150);
    EXPECT_EQ(bar.PanelLeft(7), 670);
    EXPECT_EQ(bar.Panels(8), nullptr);
    EXPECT_EQ(bar.Panels(-1), nullptr);
    bar.Panels(1)->SetText("Off");
    bar.Panels(1)->SetAlignment(TAlignment::taCenter);
    bar.Panels(1)->SetBevel(TBevel::bvNone);
    bar.Panels(5)->SetText("Monitor Resolution:1225*741");
    EXPECT_EQ(bar.Panels(1)->Text(), "Off");
    EXPECT_EQ(bar.Panels(3)->Width(), 90);

    TStaticText status(&bar, "statusText");
    // The bar only reports the place; the text is an ordinary child laid over panel 3, at left 150
    // and 90 wide.
    status.SetBounds(bar.PanelLeft(3), 1, bar.Panels(3)->Width(), bar.Height() - 2);
    EXPECT_EQ(status.Left(), 150);
    bar.resize(900, 19);
    EXPECT_FALSE(bar.grab().isNull());
}

TEST(Progress, PositionStaysWithinZeroAndTheMaximum)
{
    TAdvProgressBar prb(nullptr, "prb");
    prb.SetMax(14);
    struct Case { int set; int shown; };
    for (const Case& c : {Case{5, 5}, Case{14, 14}, Case{20, 14}, Case{-1, 0}}) {
        prb.SetPosition(c.set);
        EXPECT_EQ(prb.Position(), c.shown) << c.set;
    }
    prb.SetPosition(14);
    // Lowering the maximum below the position pulls the position along, here from 14 to 5.
    prb.SetMax(5);
    EXPECT_EQ(prb.Position(), 5);
    prb.SetLevelColor(1, clLime);
    EXPECT_EQ(prb.LevelColor(1), clLime);
    EXPECT_EQ(prb.LevelColor(4), clNone);

    TAdvProgress bar(nullptr, "progress");
    bar.SetColor(0x29180C);
    bar.SetBarColor(clRed);
    bar.SetMax(50);
    // 25 of 50 fills half of the 100 pixels, so x 10 lies in the bar and x 90 in the background.
    bar.SetPosition(25);
    bar.resize(100, 10);
    const QImage shot = bar.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(10, 5)), ToQColor(clRed));
    EXPECT_EQ(QColor(shot.pixel(90, 5)), ToQColor(0x29180C));
}

TEST(Menu, ClicksRaiseOnClickAndLeaveTheMarkToTheProgram)
{
    TMainMenu menu(nullptr, "MainMenu1");
    auto* view = new TMenuItem(&menu, "View1", "View");
    auto* bar = new TMenuItem(&menu, "StatusBar1", "Status Bar");
    view->Add(bar);
    menu.Add(view);
    bar->SetChecked(true);
    QStringList clicks;
    bar->OnClick = [&](QObject* s) {
        clicks << s->objectName();
        auto* item = static_cast<TMenuItem*>(s);
        item->SetChecked(!item->Checked());   // the handler toggles its own mark
    };
    // The mark starts checked and the handler flips it once. If the item also toggled itself, the
    // two flips would cancel out and Checked() would still be true.
    bar->Action()->trigger();   // as the user picks it
    EXPECT_FALSE(bar->Checked());
    bar->Action()->trigger();
    EXPECT_TRUE(bar->Checked());
    // Click() from code runs the handler as well, which makes the third entry in the list.
    bar->Click();
    EXPECT_EQ(clicks, (QStringList{"StatusBar1", "StatusBar1", "StatusBar1"}));
    EXPECT_EQ(view->Count(), 1);
    EXPECT_EQ(menu.Items(0), view);

    bar->SetVisible(false);
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->Visible());
    EXPECT_FALSE(bar->Enabled());
    bar->SetCaption("Barra Status");
    EXPECT_EQ(bar->Caption(), "Barra Status");
}

TEST(Timer, TicksOnlyWhileEnabled)
{
    TTimer t(nullptr, "polltimer");
    int ticks = 0;
    t.OnTimer = [&](QObject* s) { EXPECT_EQ(s, &t); ++ticks; };
    t.SetEnabled(false);
    EXPECT_FALSE(t.Tick());
    t.SetEnabled(true);
    EXPECT_TRUE(t.Tick());
    // An interval of 0 stops the timer although it is still enabled, so Tick() returns false and
    // the count stays at the one tick made above.
    t.SetInterval(0);
    EXPECT_FALSE(t.Running());
    EXPECT_FALSE(t.Tick());
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, RealTicksArriveFromTheEventLoop)
{
    TTimer t(nullptr, "IPSearchTimer");
    int ticks = 0;
    t.OnTimer = [&](QObject*) { ++ticks; };
    t.SetInterval(5);
    QElapsedTimer clock;
    clock.start();
    // The time limit makes a timer that never fires fail the check below instead of hanging the
    // test.
    while (ticks < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(ticks, 2);
    t.SetEnabled(false);
    const int before = ticks;
    clock.restart();
    // 30 ms spans several 5 ms intervals, so a timer still running would add to the count.
    while (clock.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, before);
}

TEST(ImageList, PicturesOfTheListsSizeByIndex)
{
    TImageList logos(nullptr, "logimglist", 76, 76);
    QPixmap big(100, 50);
    big.fill(Qt::red);
    // Add returns the index of the new picture. The 100x50 source comes back as 76x76, the size
    // given to the list.
    EXPECT_EQ(logos.Add(big), 0);
    EXPECT_EQ(logos.Add(QPixmap(76, 76)), 1);
    EXPECT_EQ(logos.Count(), 2);
    EXPECT_EQ(logos.Image(0).size(), QSize(76, 76));
    EXPECT_TRUE(logos.Image(2).isNull());
    EXPECT_TRUE(logos.Image(-1).isNull());
}

TEST(Shape, FormsAndColours)
{
    TShape s(nullptr, "lamp");
    s.resize(30, 20);
    s.SetBrushColor(0x005500);
    s.SetShape(TShapeType::stRectangle);
    const QImage shot = s.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(15, 10)), ToQColor(0x005500));
    s.SetShape(TShapeType::stEllipse);
    const QImage round = s.grab().toImage();
    // Pixel (1,1) is well outside the ellipse inscribed in 30x20: measured from the centre
    // (15,10), (14/15)² + (9/10)² is about 1.68, and inside it would be at most 1.
    EXPECT_NE(QColor(round.pixel(1, 1)), ToQColor(0x005500)) << "an ellipse leaves the corners";
    EXPECT_EQ(QColor(round.pixel(15, 10)), ToQColor(0x005500));
}

}
