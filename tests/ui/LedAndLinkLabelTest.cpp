/*
 * Exercises two small controls without a real browser. An LMyLed never appears on screen itself:
 * it puts a separate shape on the panel it is given, so the lamp tests read place, colour and
 * lifetime from the shape that Lamp() returns. The link label tests put a recorder in place of the
 * shell's opener, then click and look at which addresses arrived. A click runs the label's own
 * handler first and only then reads the address, and the last test depends on that order.
 */
#include "../platform/WidgetInput.h"
#include "controls/LMyLed.h"
#include "controls/UnlURLLabel.h"
#include "platform/widgets/Shell.h"
#include <QPointer>
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

// Only the middle byte is set in each, so the colours read the same in RGB and BGR order.
constexpr TColor kOn = 0x00FF00, kOff = 0x005500;

QRect placeOf(const TShape* s) { return QRect(s->Left(), s->Top(), s->Width(), s->Height()); }

TEST(MyLed, NewLampIsAnOffEllipseOnThePanel)
{
    QWidget panel;
    LMyLed led(&panel, kOn, kOff);
    TShape* lamp = led.Lamp();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->parentWidget(), &panel);
    EXPECT_EQ(placeOf(lamp), QRect(0, 1, 30, 20));
    EXPECT_EQ(lamp->Shape(), TShapeType::stEllipse);
    EXPECT_EQ(lamp->BrushColor(), kOff);
    EXPECT_TRUE(lamp->Visible());
    // The object itself is no part of any window and never shows.
    EXPECT_EQ(led.parentWidget(), nullptr);
    // isVisible() needs the ancestors shown as well, unlike the lamp's own Visible() flag checked
    // above, so the panel has to be up first.
    panel.show();
    EXPECT_FALSE(led.isVisible());
    EXPECT_TRUE(lamp->isVisible());
}

TEST(MyLed, StateChangesOnlyTheColour)
{
    QWidget panel;
    LMyLed led(&panel, kOn, kOff);
    // The status lamp: 15 high; the dynamics lamps: a rectangle as wide as their panel.
    led.SetLedHeight(15);
    led.SetLedWidth(57);
    led.SetLedTop(1);
    led.SetLedShape(TShapeType::stRectangle);
    const QRect place = placeOf(led.Lamp());
    EXPECT_EQ(place, QRect(0, 1, 57, 15));
    led.SetState(true);
    led.SetState(true);
    EXPECT_EQ(led.Lamp()->BrushColor(), kOn);
    EXPECT_EQ(placeOf(led.Lamp()), place);
    EXPECT_EQ(led.Lamp()->Shape(), TShapeType::stRectangle);
    led.SetState(false);
    EXPECT_EQ(led.Lamp()->BrushColor(), kOff);
    // Drawn in the colour it holds.
    led.SetState(true);
    const QImage shot = led.Lamp()->grab().toImage();
    // The middle of the 57 by 15 lamp (57/2 = 28, 15/2 = 7), well away from any outline.
    EXPECT_EQ(QColor(shot.pixel(28, 7)), ToQColor(kOn));
}

TEST(MyLed, FreedLampLeavesThePanelAndAGonePanelTakesTheLampWithIt)
{
    QWidget panel;
    auto* led = new LMyLed(&panel, kOn, kOff);
    QPointer<TShape> lamp = led->Lamp();
    delete led;
    EXPECT_TRUE(lamp.isNull());
    EXPECT_TRUE(panel.findChildren<TShape*>().isEmpty());

    auto* owner = new QWidget;
    // The led has no parent widget, yet it must go when the owner goes. Only the owner is deleted
    // here; the QPointers turn null by themselves.
    QPointer<LMyLed> owned = new LMyLed(owner, kOn, kOff);
    QPointer<TShape> ownedLamp = owned->Lamp();
    delete owner;
    EXPECT_TRUE(owned.isNull());
    EXPECT_TRUE(ownedLamp.isNull());
}

// Collects the addresses for as long as it lives. The callback holds this, so the object must not
// be copied or moved, and keep comes after urls so that it is destroyed before the list it writes
// to.
struct OpenedUrls {
    QStringList urls;
    Shell::ScopedOpener keep{[this](const QUrl& u) {
        urls << u.toString();
        return true;
    }};
};

TEST(UnlURLLabel, LooksLikeALinkWithNoAddress)
{
    TUnlURLLabel link(nullptr, "netul");
    EXPECT_EQ(link.FontColor(), clBlue);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link.URL().isEmpty());
}

TEST(UnlURLLabel, EverySetURLReplacesTheCaption)
{
    TUnlURLLabel link;
    link.SetCaption("Quenby");
    link.SetURL("http://one.example");
    EXPECT_EQ(link.Caption(), "http://one.example");
    link.SetURL("https://two.example/x");
    EXPECT_EQ(link.Caption(), "https://two.example/x");
    EXPECT_EQ(link.URL(), "https://two.example/x");
}

TEST(UnlURLLabel, OnlyWebAddressesReachTheBrowser)
{
    struct Case { const char* url; bool opens; };
    const Case cases[] = {
        {"", false},                       // never set
        {"   ", false},
        {"ftp://files.example/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"C:\\Windows\\notepad.exe", false},
        {"mailto:someone@example.com", false},
        {"http:", false},
        {"http://", false},
        {"http://www.example.com", true},
        {"https://www.example.com/support?x=1", true},
        {"HTTPS://WWW.EXAMPLE.COM", true},
        {" http://www.example.com ", true},
    };
    for (const Case& c : cases) {
        OpenedUrls opened;
        TUnlURLLabel link;
        link.SetURL(c.url);
        int clicks = 0;
        link.OnClick = [&](QObject*) { ++clicks; };
        link.Click();
        // The handler runs once even when the address is refused.
        EXPECT_EQ(clicks, 1) << c.url;
        EXPECT_EQ(opened.urls.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST(UnlURLLabel, ClickHandlerRunsFirstSoTheClickedCaptionOpens)
{
    OpenedUrls opened;
    TUnlURLLabel netul(nullptr, "netul");
    netul.SetCaption("https://www.example.com");
    // The About box's handler: the address is the caption that was clicked.
    netul.OnClick = [&](QObject* s) {
        // The address is still empty when the click comes, so nothing would open if the label read
        // it before calling this handler.
        auto* l = static_cast<TUnlURLLabel*>(s);
        l->SetURL(l->Caption());
    };
    netul.resize(200, 20);
    Click(&netul);
    EXPECT_EQ(opened.urls, QStringList{"https://www.example.com"});
}

}
