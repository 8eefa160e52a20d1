#pragma once
// Colours as the class library numbers them: 0x00BBGGRR, with the system colours
// above 0xFF000000. Code keeps and compares these numbers; Qt colours are made
// from them only where something is painted.
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

using TColor = uint32_t;

constexpr TColor clSystemColor = 0xFF000000u;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The state colours of the on/off buttons.
constexpr TColor ColorOn = 0xF0631E;
constexpr TColor ColorSolo = 0x1B87E5;

// The one conversion to a Qt colour, for painting. System colours take the
// classic desktop defaults, so the look does not depend on the Qt style;
// clNone is transparent.
QColor ToQColor(TColor c);

// A font for a family named by the window design ("MS Sans Serif", "Arial",
// "Verdana", ...): the family itself when installed, else the nearest installed one.
QString InstalledFontFamily(const QString& designFamily);
QFont MakeFont(const QString& designFamily, int pointSize = 8);
