#pragma once
// The tables the main window's strips and control families are built from. The window
// builds from them, binds the families' handlers from them, and the tests check the
// built window against the same tables. Strip controls are rows of the page tables'
// kind and go through the same builder.
#include "ui/PageTables.h"
#include <QList>
#include <QString>
#include <vector>

class QObject;
class TFmain;

namespace FmainLayout {

using Kind = PageTables::Kind;

// Where a channel strip lives.
enum class StripHome { Inputs, RightStrips, AuxStrips };

struct StripRow {
    int ch;                 // channel index (the strip's controls carry ch + 1)
    const char* caption;    // caption of the strip's group box
    StripHome home;
    int page;               // page of Inpg / auxpg (0 on the right panel)
    int slot;               // position on that page, from the left
    const char* meter;      // name of the strip's level bar
    int paintBox;           // number of the fader-scale paint box ("PaintBox" + n)
    bool solo, mute;
    int post;               // AuxPost number (aux row + 1), 0 for none
};

// The 43 strips: channel indexes 0-38 and 41-44 (39 and 40 have none).
const std::vector<StripRow>& Strips();
// The strip of a channel index, or null.
const StripRow* StripOf(int ch);
// The controls inside a strip's group box, in build order.
std::vector<PageTables::ControlRow> StripControls(const StripRow& strip);

// The window's handler of a family: a click for buttons, a user move for faders.
using FamilyHandler = void (TFmain::*)(QObject* sender);

// A family: prefix + number. Tag, when kept, is the number minus 1; a range, when kept,
// is that of the slider or bar. The strip families take their numbers from the strips.
struct Family {
    QString prefix;
    QList<int> numbers;
    Kind kind;
    bool tagIsIndex;
    bool hasRange;
    double min, max;
    FamilyHandler handler = nullptr;
};

// Every family this window builds itself (strips, input buttons, page buttons).
const std::vector<Family>& Families();

// The numbers 1..n and lo..hi joined.
QList<int> Range(int lo, int hi);

// Ranges of the strip controls.
constexpr double kFaderMax = 42;   // fad: 0-42
constexpr double kMeterMax = 15;   // led: 0-15, sections ending at 12, 14, 15
constexpr int kNameLength = 8;     // sEdit: 8 characters

// Page controls and their pages (object name, caption), in page order.
struct PageRow {
    const char* name;
    const char* caption;
};
struct PageControlRow {
    const char* control;
    std::vector<PageRow> pages;
};
const std::vector<PageControlRow>& PageControls();

// The notebook's six pages (object name = caption).
const std::vector<const char*>& NotebookPages();

// Status bar panel widths.
const std::vector<int>& StatusPanelWidths();

// Memo caps: mo and mcb 100 lines, lineM 500.
constexpr int kAckLogCap = 100, kEventLogCap = 100, kDiscoveryLogCap = 500;

// The window's sizes: full width with the device panel, narrow without; height when
// built and when shown.
constexpr int kWideWidth = 1225, kNarrowWidth = 1025, kCreateHeight = 737, kShowHeight = 741;
constexpr int kDevicePanelWidth = 201, kRightPanelWidth = 344;

}
