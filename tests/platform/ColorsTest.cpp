/*
 * Follows a TColor from the setter to the screen: controls must hand back the exact number they
 * were given, ToQColor turns it into a Qt colour, and a grabbed button must show that colour. The
 * number itself matters because handlers compare it to learn a control's state. Font mapping is
 * checked here too, from design names to installed families.
 */
#include "platform/widgets/Widgets.h"
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

// The numbers the handlers compare, read back from every control that keeps a colour.
const TColor kStateColours[] = {clBtnFace, clRed, ColorOn, ColorSolo, clLime, 0x005500, clWhite, clBlack, clYellow};

TEST(Colors, EveryColouredControlReadsBackTheExactNumber)
{
    TCnButton button;
    TEdit edit;
    TPanel panel;
    TListBox list;
    TAdvProgress progress;
    // A control that kept only the converted colour would fail on clBtnFace, since the system bits
    // in its high byte would be lost.
    for (TColor c : kStateColours) {
        button.SetColor(c);
        edit.SetColor(c);
        panel.SetColor(c);
        list.SetColor(c);
        progress.SetColor(c);
        EXPECT_EQ(button.Color(), c);
        EXPECT_EQ(edit.Color(), c);
        EXPECT_EQ(panel.Color(), c);
        EXPECT_EQ(list.Color(), c);
        EXPECT_EQ(progress.Color(), c);
    }
}

TEST(Colors, ButtonFaceIsASystemNumberNoPlainColourEquals)
{
    // Handlers tell off from on by comparing with clBtnFace; a painted grey must never pass for it.
    EXPECT_EQ(clBtnFace & 0xFF000000u, clSystemColor);
    for (TColor c : {TColor(0xF0F0F0), TColor(0xC0C0C0), clRed, ColorOn, ColorSolo})
        EXPECT_NE(c, clBtnFace);
    TCnButton b;
    EXPECT_EQ(b.Color(), clBtnFace) << "a new colour button is off";
}

TEST(Colors, ConversionReadsBlueInTheHighByte)
{
    // For example 0x29180C has 0C in the low byte, 18 in the middle and 29 in the high one, giving
    // red 0x0C, green 0x18 and blue 0x29.
    struct Case { TColor in; QColor out; };
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x00FF00, QColor(0, 255, 0)},
        {ColorOn, QColor(0x1E, 0x63, 0xF0)},
        {ColorSolo, QColor(0xE5, 0x87, 0x1B)},
        {0x29180C, QColor(0x0C, 0x18, 0x29)},
        {clWhite, QColor(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToQColor(c.in), c.out) << std::hex << c.in;
    EXPECT_TRUE(ToQColor(clBtnFace).isValid());
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
}

TEST(Colors, ButtonIsPaintedInItsColour)
{
    TCnButton b;
    b.resize(60, 30);
    for (TColor c : {clRed, ColorOn, ColorSolo, clBtnFace}) {
        b.SetColor(c);
        // grab() renders the widget without it being shown.
        const QImage shot = b.grab().toImage();
        // A corner inside the border, away from the caption.
        EXPECT_EQ(QColor(shot.pixel(4, 4)), ToQColor(c)) << std::hex << c;
    }
}

TEST(Colors, DesignFontsMapToInstalledFamilies)
{
    const QStringList installed = QFontDatabase::families();
    // With no fonts installed the family checks below could not pass, so the test stops here with
    // a clear cause.
    ASSERT_FALSE(installed.isEmpty());
    for (const char* design : {"MS Sans Serif", "Arial", "Verdana", "Tahoma"}) {
        const QString family = InstalledFontFamily(design);
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << design << " -> " << family.toStdString();
        EXPECT_EQ(MakeFont(design, 10).family(), family);
        EXPECT_EQ(MakeFont(design, 10).pointSize(), 10);
    }
}

}
