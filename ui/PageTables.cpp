// The tables of the editor pages. Single controls are listed row by row; families are
// expanded from a prefix, their numbers and a placing rule.
#include "ui/PageTables.h"
#include "console/Channels.h"
#include "console/MixerModel.h"
#include "console/NameTables.h"
#include "platform/widgets/Widgets.h"

namespace PageTables {

// The text returned is a class name as the framework spells it, and it does not always follow the
// enumerator: a Slider is "TiSlider" while a GeqFader is "TSlider", and a Plot is "LFFt". The
// switch has no default, so a Kind without a case falls through to the empty string; a new Kind
// needs its line here.
const char* ClassName(Kind kind)
{
    switch (kind) {
    case Kind::UpDown: return "TUpDown";
    case Kind::Edit: return "TEdit";
    case Kind::LabeledEdit: return "TLabeledEdit";
    case Kind::CnButton: return "TCnButton";
    case Kind::Button: return "TButton";
    case Kind::Label: return "TLabel";
    case Kind::StaticText: return "TStaticText";
    case Kind::Slider: return "TiSlider";
    case Kind::LedBar: return "TiLedBar";
    case Kind::Panel: return "TPanel";
    case Kind::GroupBox: return "TGroupBox";
    case Kind::ListBox: return "TListBox";
    case Kind::CheckListBox: return "TCheckListBox";
    case Kind::ComboBox: return "TComboBox";
    case Kind::RadioGroup: return "TRadioGroup";
    case Kind::RadioButton: return "TRadioButton";
    case Kind::Image: return "TImage";
    case Kind::PageControl: return "TPageControl";
    case Kind::Notebook: return "TNotebook";
    case Kind::Plot: return "LFFt";
    case Kind::PaintBox: return "TPaintBox";
    case Kind::GeqPanel: return "LGeqPanel";
    case Kind::GeqFader: return "TSlider";
    }
    return "";
}

namespace {

// INT_MIN serves as a marker because no control range in the tables reaches it; 0 could not, since
// 0 is a real starting position for the pan control, whose range is -12 to 12.
constexpr int kKeepMin = INT_MIN;   // design position: the range's minimum

// One row of the single-control tables.
struct Row {
    // The initialisers are positional, and the columns after the caption may be left off only from
    // the right. A read-only edit therefore writes out three zeros for min, max and tag before it
    // can give RO.
    const char* name;
    Kind kind;
    const char* parent;
    int x, y, w, h;
    const char* caption;
    // These count only for the kinds that IsRanged accepts; FromRow drops them for the others.
    int min = 0, max = 0;
    int tag = 0;
    unsigned flags = 0;
    // Also read for ranged kinds alone. A row that leaves it out starts at its minimum; upPan
    // gives 0 to start in the middle of its range, upgateLP gives 72 to start at the top.
    int position = kKeepMin;
};

// Decides whether FromRow carries a row's min, max and position into the result. A new kind with a
// range has to be added here, or the numbers in its table rows are silently ignored.
bool IsRanged(Kind k)
{
    return k == Kind::UpDown || k == Kind::Slider || k == Kind::LedBar || k == Kind::GeqFader;
}

// Shared by the tables and the families. It sets only the fields common to all kinds; tag, items,
// colours, range and page names keep their ControlRow defaults until the caller fills them in.
ControlRow Control(const QString& name, Kind kind, const QString& parent, const QRect& r, const QString& caption = {},
                   unsigned flags = 0)
{
    ControlRow s;
    s.name = name;
    s.kind = kind;
    s.parent = parent;
    s.bounds = r;
    s.caption = caption;
    s.flags = flags;
    return s;
}

// Works on its own copy of the row, so it can wrap a call to Control directly and keeps a tag or
// flags set earlier. The limits are taken as given, with no check that position lies between them.
ControlRow Ranged(ControlRow s, int min, int max, int position = kKeepMin)
{
    s.ranged = true;
    s.min = min;
    s.max = max;
    // With 0, 48, 24 the position is 24; with 1, 99 and no position it is 1, the minimum.
    s.position = position == kKeepMin ? min : position;
    return s;
}

// Turns a plain table row into the same form the families use. Names and captions are read as
// Latin-1, so a table text with characters outside that set would come out wrong.
ControlRow FromRow(const Row& r)
{
    ControlRow s = Control(QString::fromLatin1(r.name), r.kind, QString::fromLatin1(r.parent), QRect(r.x, r.y, r.w, r.h),
                           QString::fromLatin1(r.caption), r.flags);
    s.tag = r.tag;
    if (IsRanged(r.kind))
        s = Ranged(s, r.min, r.max, r.position);
    return s;
}

// Captions the code never reads: unnamed labels beside the controls.
ControlRow Caption(const QString& parent, int x, int y, const QString& text, int w = 80)
{
    // The empty name matters: ParentIndex skips nameless widgets, and the name matching in
    // BuildSingles cannot hit them, so any number of captions can exist without clashing.
    return Control(QString(), Kind::Label, parent, QRect(x, y, w, 14), text);
}

// Short forms for the flags column of the tables, which keep a row on one line.
constexpr unsigned RO = ReadOnly;
constexpr unsigned D = Disabled;
constexpr unsigned H = Horizontal;

// --- Home page (eqpg page 0): summaries of gate, compressor and EQ, pan, delay, polarity,
// bus assignment, the effect type of an FX return, and the aux mix faders (a family).
const Row kHome[] = {
    {"gategpx", Kind::GroupBox, "homeSheet", 4, 2, 116, 182, "Gate"},
    {"zGateBtn", Kind::CnButton, "gategpx", 8, 18, 50, 21, "OFF"},
    {"gatekbed", Kind::Edit, "gategpx", 8, 46, 76, 21, "", 0, 0, 0, RO},
    {"smallThresUp", Kind::UpDown, "gategpx", 86, 46, 17, 21, "", 0, 24, 0, D},
    {"gimg", Kind::Image, "gategpx", 10, 76, 96, 96, ""},
    {"dyngpx", Kind::GroupBox, "homeSheet", 124, 2, 122, 182, "Compressor"},
    {"zcompBtn", Kind::CnButton, "dyngpx", 8, 18, 50, 21, "OFF", 0, 0, 0},
    {"dedt", Kind::Edit, "dyngpx", 8, 46, 76, 21, "", 0, 0, 0, RO},
    {"zThres", Kind::UpDown, "dyngpx", 86, 46, 17, 21, "", 0, 50, 0, D},
    {"dimg", Kind::Image, "dyngpx", 10, 74, 100, 100, ""},
    {"homeEqGpx", Kind::GroupBox, "homeSheet", 250, 2, 234, 182, "EQ"},
    {"zEQPowerBtn", Kind::CnButton, "homeEqGpx", 8, 18, 50, 21, "OFF", 0, 0, 0},
    {"zbtnEqFlat", Kind::Button, "homeEqGpx", 62, 18, 60, 21, "Flat"},
    {"Gft", Kind::Plot, "homeEqGpx", 8, 46, 218, 128, ""},
    {"panDelaygpx", Kind::GroupBox, "homeSheet", 4, 188, 300, 150, "Pan / Delay / Polarity"},
    {"ppanel", Kind::Panel, "panDelaygpx", 6, 16, 92, 128, ""},
    {"ltbar", Kind::LedBar, "ppanel", 4, 26, 40, 14, "", 0, 12, 0, H},
    {"rtbar", Kind::LedBar, "ppanel", 48, 26, 40, 14, "", 0, 12, 0, H},
    {"upPan", Kind::UpDown, "ppanel", 26, 50, 40, 22, "", -12, 12, 0, H, 0},
    {"delaygpx", Kind::GroupBox, "panDelaygpx", 102, 12, 122, 132, "Delay"},
    {"delayBtn", Kind::CnButton, "delaygpx", 8, 18, 50, 21, "OFF"},
    {"eddelay", Kind::Edit, "delaygpx", 8, 48, 82, 21, "0ms", 0, 0, 0, RO},
    {"updelay", Kind::UpDown, "delaygpx", 92, 48, 17, 21, "", 0, 2400},
    {"delaysd", Kind::Slider, "delaygpx", 6, 80, 110, 26, "", 0, 2400, 0, H},
    {"polgpx", Kind::GroupBox, "panDelaygpx", 228, 12, 66, 132, "Polarity"},
    {"PolarityBtn", Kind::CnButton, "polgpx", 7, 18, 52, 21, "OFF"},
    {"edPolarity", Kind::Edit, "polgpx", 7, 48, 52, 21, "   0  ", 0, 0, 0, RO},
    {"asignGpx", Kind::GroupBox, "homeSheet", 308, 188, 176, 150, "Bus Assign"},
    {"btnLink", Kind::CnButton, "asignGpx", 90, 20, 78, 24, "Link"},
    // Shown instead of the pan/delay group for the effect returns.
    {"dfxTypePanel", Kind::Panel, "homeSheet", 4, 188, 300, 150, "", 0, 0, 0, Hidden},
    {"lbfxtype", Kind::Label, "dfxTypePanel", 12, 44, 276, 30, "Hall"},
    {"busGPX", Kind::GroupBox, "homeSheet", 488, 2, 184, 336, "Aux Mix"},
    {"fxlb1", Kind::Label, "busGPX", 8, 20 + 8 * 31 + 5, 34, 14, "FX1"},
    {"fxlb2", Kind::Label, "busGPX", 8, 20 + 9 * 31 + 5, 34, 14, "FX2"},
};

// --- Gate page (eqpg page 1); the lamp panel gpanel is the window's, at its top left.
const Row kGate[] = {
    {"GateBtn", Kind::CnButton, "gateSheet", 76, 6, 60, 21, "OFF"},
    {"cmimg", Kind::Image, "gateSheet", 8, 34, 192, 192, ""},
    {"edcmgt", Kind::Edit, "gateSheet", 214, 54, 80, 21, "", 0, 0, 0, RO},
    {"bigThresUp", Kind::UpDown, "gateSheet", 296, 54, 17, 21, "", 0, 24, 0, D},
    {"edupgateAttack", Kind::Edit, "gateSheet", 214, 100, 80, 21, "", 0, 0, 0, RO},
    {"upgateAttack", Kind::UpDown, "gateSheet", 296, 100, 17, 21, "", 0, 24, 0, D},
    {"edupGateReleases", Kind::Edit, "gateSheet", 214, 146, 80, 21, "", 0, 0, 0, RO},
    {"upGateReleases", Kind::UpDown, "gateSheet", 296, 146, 17, 21, "", 0, 24, 0, D},
};

// --- Compressor page (eqpg page 2); the lamp panel cmpanel is the window's.
const Row kDyn[] = {
    {"compBtn", Kind::CnButton, "dynSheet", 76, 6, 60, 21, "OFF", 0, 0, 1},
    {"Panel50", Kind::Panel, "dynSheet", 8, 34, 208, 208, ""},
    {"ttimg", Kind::Image, "Panel50", 4, 4, 200, 200, ""},
    {"edthres", Kind::Edit, "dynSheet", 230, 54, 80, 21, "", 0, 0, 0, RO},
    {"upthres", Kind::UpDown, "dynSheet", 312, 54, 17, 21, "", 0, 50, 0, D},
    {"edupatta", Kind::Edit, "dynSheet", 230, 100, 80, 21, "", 0, 0, 0, RO},
    {"upattack", Kind::UpDown, "dynSheet", 312, 100, 17, 21, "", 0, 24, 0, D},
    {"edupres", Kind::Edit, "dynSheet", 230, 146, 80, 21, "", 0, 0, 0, RO},
    {"upRelse", Kind::UpDown, "dynSheet", 312, 146, 17, 21, "", 0, 24, 0, D},
    {"edtrtspin", Kind::Edit, "dynSheet", 350, 54, 80, 21, "", 0, 0, 0, RO},
    {"upratio", Kind::UpDown, "dynSheet", 432, 54, 17, 21, "", 0, 24, 0, D},
    {"edtgtspin", Kind::Edit, "dynSheet", 350, 100, 80, 21, "", 0, 0, 0, RO},
    {"upgain", Kind::UpDown, "dynSheet", 432, 100, 17, 21, "", 0, 24, 0, D},
};

// --- EQ page (eqpg page 3): the channel plot, the four bands (families), the filters.
const Row kEq[] = {
    {"LFFt1", Kind::Plot, "eqSheet", 4, 4, 360, 330, ""},
    {"EQPowerBtn", Kind::CnButton, "eqSheet", 372, 4, 56, 21, "OFF", 0, 0, 1},
    {"btnEqFlat", Kind::Button, "eqSheet", 432, 4, 60, 21, "Flat"},
    {"btnSH1", Kind::CnButton, "eqSheet", 404, 136, 64, 21, "Shelf", 0, 0, 0},
    {"btnSH4", Kind::CnButton, "eqSheet", 404 + 3 * 66, 136, 64, 21, "Shelf", 0, 0, 3},
    {"gateHLPanel", Kind::Panel, "eqSheet", 370, 170, 300, 36, ""},
    {"edupgateHP", Kind::Edit, "gateHLPanel", 34, 7, 60, 21, "OFF", 0, 0, 0, RO},
    {"upgateHP", Kind::UpDown, "gateHLPanel", 96, 7, 16, 21, "", 0, 72},
    {"edupgateLP", Kind::Edit, "gateHLPanel", 184, 7, 60, 21, "OFF", 0, 0, 0, RO},
    {"upgateLP", Kind::UpDown, "gateHLPanel", 246, 7, 16, 21, "", 0, 72, 0, 0, 72},
};

// --- Scratch plot page and enhancer page (tabs hidden).
const Row kHidden[] = {
    // The model's scratch curve hides its plot as it is made.
    {"tempFFt", Kind::Plot, "tempSheet", 4, 4, 240, 160, "", 0, 0, 0, Hidden},
    {"zorvoPP", Kind::Panel, "zorvoSheet", 8, 8, 260, 120, ""},
    {"EdUpProcess", Kind::Edit, "zorvoPP", 80, 12, 40, 21, "00", 0, 0, 0, RO},
    {"UpProcess", Kind::UpDown, "zorvoPP", 122, 12, 16, 21, "", 0, 10},
    {"EdupContuor", Kind::Edit, "zorvoPP", 80, 44, 40, 21, "00", 0, 0, 0, RO},
    {"upContuor", Kind::UpDown, "zorvoPP", 122, 44, 16, 21, "", 0, 10},
    {"zorvoPower", Kind::CnButton, "zorvoPP", 80, 80, 60, 24, "OFF"},
};

// --- Memories (systemPG page 0).
const Row kMemories[] = {
    {"presetList", Kind::GroupBox, "loadSaveSheet", 4, 2, 664, 330, "Memories"},
    {"cngpx", Kind::RadioGroup, "presetList", 8, 16, 400, 46, ""},
    {"loadrd0", Kind::RadioButton, "presetList", 420, 22, 140, 18, "Device"},
    {"loadrd1", Kind::RadioButton, "presetList", 420, 42, 140, 18, "Local PC", 0, 0, 0, Checked},
    {"nbload", Kind::Notebook, "presetList", 8, 68, 400, 254, ""},
    {"enterPresetLabel", Kind::Label, "presetList", 420, 76, 200, 14, "Preset Name", 0, 0, 0, Hidden},
    {"ed_prestName", Kind::Edit, "presetList", 420, 92, 180, 21, "", 0, 0, 0, Hidden},
    {"LoadB", Kind::Button, "presetList", 420, 130, 100, 26, "Load"},
    {"btnsavego", Kind::Button, "presetList", 420, 162, 100, 26, "Save"},
    {"btnDelete", Kind::Button, "presetList", 420, 194, 100, 26, "Delete"},
};

// --- Copy (systemPG page 1).
const Row kCopy[] = {
    {"cpyBX", Kind::GroupBox, "copySheet", 4, 2, 220, 56, "From"},
    {"fcbx", Kind::ComboBox, "cpyBX", 10, 22, 200, 22, ""},
    {"lbCpy", Kind::Label, "copySheet", 6, 66, 200, 14, "Copy to:"},
    {"cbxListAll", Kind::CheckListBox, "copySheet", 4, 84, 540, 206, ""},
    {"btnSelectAll", Kind::Button, "copySheet", 554, 84, 112, 26, "Select All"},
    {"copyGo", Kind::Button, "copySheet", 554, 118, 112, 26, "Copy"},
};

// --- System (systemPG page 2), with the branding of the edition on the right.
const Row kSystem[] = {
    {"sysSetGpx", Kind::GroupBox, "systemSheet", 4, 2, 380, 250, "System"},
    {"sampcbx", Kind::ComboBox, "sysSetGpx", 112, 22, 160, 22, "", 0, 0, 0, D},
    {"lbLCD", Kind::Label, "sysSetGpx", 10, 60, 100, 14, "LCD Brightness"},
    {"lcdUP", Kind::UpDown, "sysSetGpx", 112, 56, 40, 22, "", 0, 15, 0, H},
    {"lcdEd", Kind::Edit, "sysSetGpx", 156, 56, 40, 22, "1", 0, 0, 0, RO},
    {"sysLedCD", Kind::LedBar, "sysSetGpx", 204, 60, 160, 14, "", 0, 15, 0, H},
    {"cbxAes", Kind::ComboBox, "sysSetGpx", 112, 90, 160, 22, ""},
    {"edfader", Kind::Edit, "sysSetGpx", 112, 124, 100, 21, "Activo", 0, 0, 0, RO},
    {"resetLB", Kind::Label, "sysSetGpx", 10, 164, 100, 14, "Reset"},
    {"btnReset", Kind::Button, "sysSetGpx", 112, 158, 160, 26, "Factory Settings", 0, 0, 0, D},
    {"verLab", Kind::Label, "sysSetGpx", 10, 200, 100, 14, "Version"},
    {"hardVLb", Kind::Label, "sysSetGpx", 112, 200, 200, 14, ""},
    {"sysImge", Kind::Image, "systemSheet", 400, 10, 76, 76, ""},
    {"prodNameLabel", Kind::Label, "systemSheet", 400, 96, 268, 16, ""},
    {"compLabel", Kind::Label, "systemSheet", 400, 116, 268, 16, ""},
    {"compTelLabel", Kind::Label, "systemSheet", 400, 136, 268, 16, ""},
    {"netAddrLabel", Kind::Label, "systemSheet", 400, 156, 268, 16, ""},
};

// Items, columns and first index of the lists and radio groups above.
struct Items {
    // Must equal the name of a row in the single-control tables; BuildSingles joins the two by
    // this text, and an entry that matches nothing has no effect. Families set their items
    // themselves.
    const char* name;
    QStringList items;
    int columns;
    // -1 leaves nothing selected, as for the check list of copy targets; 0 selects the first item.
    int itemIndex;
};

// The 45 channels as the copy lists name them: the inputs as "<prefix>NN", then the
// buses and the places after MAIN, which differ between the two lists.
QStringList CopyItems(const char* inputPrefix, const QStringList& afterMain)
{
    // Both lists follow one channel order, so an index means the same channel in either. That
    // holds only while the two callers pass the same number of names in afterMain, which is now
    // eight; with SUB1-4, AUX1-8 and MAIN they make 21 places after the inputs.
    QStringList s;
    // The number is padded to two digits with a zero: prefix "CH-" and n = 7 give "CH-07", prefix
    // "CH" gives "CH07".
    for (int n = 1; n <= kInputCount; ++n)
        s << QString("%1%2").arg(QLatin1String(inputPrefix)).arg(n, 2, 10, QChar('0'));
    s << "SUB1" << "SUB2" << "SUB3" << "SUB4";
    for (int n = 1; n <= 8; ++n)
        s << QString("AUX%1").arg(n);
    s << "MAIN" << afterMain;
    return s;
}

// The eight names after MAIN have to stay in step, place by place, with those in CopyTargetItems:
// "AuxIn1" here and "RTN1" there are the same position.
QStringList CopySourceItems()
{
    return CopyItems("CH-", {"AuxIn1", "AuxIn2", "NC1", "NC2", "TAPE IN", "TALK BACK", "FX1", "FX2"});
}

QStringList CopyTargetItems()
{
    return CopyItems("CH", {"RTN1", "RTN2", "NC1", "NC2", "TAPE IN", "TALKBACK", "FX1", "FX2"});
}

// Built on the first call and kept, so the loop in BuildSingles, which asks for it once per
// control, does not rebuild the lists. The four nbload entries line up with pages 0 to 3, on which
// MemoryLists places its lists.
const std::vector<Items>& ItemTable()
{
    static const std::vector<Items> items = {
        {"cngpx", {"DSP Channel", "GEQ", "Effect", "Scene"}, 4, 0},
        {"fcbx", CopySourceItems(), 0, 0},
        {"cbxListAll", CopyTargetItems(), 4, -1},
        {"sampcbx", {"96 KHZ/24bit", "48 KHZ/24bit"}, 0, 0},
        {"cbxAes", {"MAIN L/R", "SUB 1/2", "SUB 3/4", "AUX 1/2", "AUX 3/4", "AUX 5/6", "AUX 7/8"}, 0, 0},
        {"nbload", {"DSP", "GEQ", "DFX", "Scene"}, 0, -1},
    };
    return items;
}

// Colours of the curve images and the effect type label.
struct Colour {
    // A match in BuildSingles overwrites both colours, so the one that is not wanted has to be
    // given as kNoColor rather than left out.
    const char* name;
    TColor color, fontColor;
};
const Colour kColours[] = {
    // The curve images show black until the first curve is drawn.
    {"gimg", clBlack, kNoColor},
    {"dimg", clBlack, kNoColor},
    {"cmimg", clBlack, kNoColor},
    {"ttimg", clBlack, kNoColor},
    {"lbfxtype", kNoColor, clNavy},
};

// Captions beside the single controls.
std::vector<ControlRow> SingleCaptions()
{
    // These labels are placed by hand next to controls from the tables and families. Moving a
    // control does not move its caption, so both places have to be changed together.
    std::vector<ControlRow> c;
    c.push_back(Caption("gategpx", 62, 22, "Thres", 48));
    c.push_back(Caption("dyngpx", 62, 22, "Thres", 48));
    c.push_back(Caption("ppanel", 4, 6, "Pan"));
    c.push_back(Caption("ppanel", 6, 76, "L", 12));
    c.push_back(Caption("ppanel", 76, 76, "R", 12));
    c.push_back(Caption("dfxTypePanel", 12, 16, "Effect Type", 120));
    c.push_back(Caption("gateSheet", 214, 38, "Threshold"));
    c.push_back(Caption("gateSheet", 214, 84, "Attack"));
    c.push_back(Caption("gateSheet", 214, 130, "Release"));
    c.push_back(Caption("dynSheet", 230, 38, "Threshold"));
    c.push_back(Caption("dynSheet", 230, 84, "Attack"));
    c.push_back(Caption("dynSheet", 230, 130, "Release"));
    c.push_back(Caption("dynSheet", 350, 38, "Ratio"));
    c.push_back(Caption("dynSheet", 350, 84, "Gain"));
    c.push_back(Caption("gateHLPanel", 6, 10, "HPF", 26));
    c.push_back(Caption("gateHLPanel", 156, 10, "LPF", 26));
    c.push_back(Caption("zorvoPP", 10, 16, "Process", 66));
    c.push_back(Caption("zorvoPP", 10, 48, "Contour", 66));
    c.push_back(Caption("sysSetGpx", 10, 26, "Sample Rate", 100));
    c.push_back(Caption("sysSetGpx", 10, 94, "AES Output", 100));
    c.push_back(Caption("sysSetGpx", 10, 128, "Faders", 100));
    static const char* const bands[4] = {"Low", "L-Mid", "H-Mid", "High"};
    // The column step of 66 from x = 404 is the one EqBands uses: b = 3 gives 602, the x of the
    // fourth band's edits. The Shelf buttons in kEq use the same step.
    for (int b = 0; b < 4; ++b)
        c.push_back(Caption("eqSheet", 404 + b * 66, 34, bands[b], 60));
    static const char* const eqRows[3] = {"Freq", "Q", "Gain"};
    // Gives y = 54, 82 and 110, two pixels below the tops of the edits that EqBands puts at 52, 80
    // and 108.
    for (int r = 0; r < 3; ++r)
        c.push_back(Caption("eqSheet", 370, 54 + r * 28, eqRows[r], 32));
    // Only eight rows are labelled here although AuxMixFaders makes ten; rows nine and ten carry
    // the named labels fxlb1 and fxlb2 from kHome, which use the same formula with 8 and 9.
    for (int row = 0; row < 8; ++row)
        c.push_back(Caption("busGPX", 8, 20 + row * 31 + 5, QString("Aux%1").arg(row + 1), 34));
    return c;
}

// The array is taken by reference so that its length N is deduced; rows can be added to a table
// without keeping a count anywhere.
template <size_t N>
void AddRows(std::vector<ControlRow>& out, const Row (&rows)[N])
{
    for (const Row& r : rows)
        out.push_back(FromRow(r));
}

// Works in three steps: the tables are flattened into one list, then items, colours and the length
// limit are patched in by name, then the captions are appended. Within the tables a group or panel
// stands before the controls that name it as parent, so a reader who creates them in order finds
// the parent already there; keep that when adding rows.
std::vector<ControlRow> BuildSingles()
{
    std::vector<ControlRow> s;
    AddRows(s, kHome);
    AddRows(s, kGate);
    AddRows(s, kDyn);
    AddRows(s, kEq);
    AddRows(s, kHidden);
    AddRows(s, kMemories);
    AddRows(s, kCopy);
    AddRows(s, kSystem);
    // Compares each control with each entry of both small tables. Singles keeps the result, so
    // this cost is paid once.
    for (ControlRow& c : s) {
        // There is no break after a match, so if two entries had the same name the later one would
        // win.
        for (const Items& it : ItemTable())
            if (c.name == QLatin1String(it.name)) {
                c.items = it.items;
                c.columns = it.columns;
                c.itemIndex = it.itemIndex;
            }
        for (const Colour& col : kColours)
            if (c.name == QLatin1String(col.name)) {
                c.color = col.color;
                c.fontColor = col.fontColor;
            }
        if (c.name == QLatin1String("ed_prestName"))
            c.maxLength = 16;
    }
    // Comes after the patch loop, as the captions have no name to match, and after the tables, as
    // the captions name groups and panels from them as parents.
    for (const ControlRow& c : SingleCaptions())
        s.push_back(c);
    return s;
}

// --- Families.

// Effects (effectpg): per processor a type selector, a tabless page control of the twelve
// types, and on each type page a labelled edit and an up-down per parameter.
Family EffectSelectors()
{
    // The tag holds the processor counted from 0 while the names count from 1: efgpx2 has tag 1.
    // Twelve types in six columns give two lines of buttons.
    Family f{"effect type selectors", {}};
    for (int fx = 1; fx <= 2; ++fx) {
        ControlRow s = Control(QString("efgpx%1").arg(fx), Kind::RadioGroup, QString("fx%1Sheet").arg(fx),
                             QRect(4, 2, 664, 72), "Effect");
        s.tag = fx - 1;
        s.items = EffectTypeItems();
        s.columns = 6;
        s.itemIndex = 0;
        f.members.push_back(s);
    }
    return f;
}

Family EffectCaptions()
{
    Family f{"effect parameter captions", {}};
    for (int fx = 1; fx <= 2; ++fx)
        f.members.push_back(Control(QString("fxparLB%1").arg(fx), Kind::Label, QString("fx%1Sheet").arg(fx),
                                 QRect(8, 78, 160, 14), "Parameter"));
    return f;
}

Family EffectPageControls()
{
    // Children reach a type page through the form "FX1PGEFT#3", page control and page index, which
    // ResolveParent takes apart; the page names set here are separate from that.
    Family f{"effect type pages", {}};
    for (int fx = 1; fx <= 2; ++fx) {
        ControlRow s = Control(QString("FX%1PGEFT").arg(fx), Kind::PageControl, QString("fx%1Sheet").arg(fx),
                             QRect(4, 96, 664, 240), QString(), Tabless);
        s.items = EffectTypeItems();
        // Twelve is also the length of EffectTypeItems and EffectParams. The three change
        // together, with the same count in EffectUpDowns and EffectEdits.
        for (int t = 0; t < 12; ++t)
            s.pageNames << QString("fx%1Type%2Sheet").arg(fx).arg(t);
        f.members.push_back(s);
    }
    return f;
}

// The processor counts from 1, type and parameter from 0: the first parameter of Delay on the
// second processor is "up2_type3_par0". Reordering the types or parameters therefore renames
// controls.
QString EffectUpDownName(int fx, int type, int p) { return QString("up%1_type%2_par%3").arg(fx).arg(type).arg(p); }

QRect EffectCell(int p, bool edit)
{
    const int x = 12 + (p % 6) * 108, y = 34 + (p / 6) * 74;
    return edit ? QRect(x, y, 66, 21) : QRect(x + 68, y, 17, 21);
}

// Must come after EffectPageControls, whose pages are the parents. Each up-down starts at its own
// minimum, so one with the range 1-99 starts at 1, not 0.
Family EffectUpDowns()
{
    Family f{"effect parameter up-downs", {}};
    for (int fx = 1; fx <= 2; ++fx)
        for (int t = 0; t < 12; ++t) {
            const QString page = QString("FX%1PGEFT#%2").arg(fx).arg(t);
            const auto& params = EffectParams()[size_t(t)];
            for (int p = 0; p < int(params.size()); ++p) {
                const EffectParam& e = params[size_t(p)];
                // The two processors can differ for the same parameter: "Echo F.B" of Delay+Rev
                // runs from 1 to 99 on the first and from 0 to 99 on the second.
                f.members.push_back(Ranged(Control(EffectUpDownName(fx, t, p), Kind::UpDown, page, EffectCell(p, false)),
                                           fx == 1 ? e.min1 : e.min2, fx == 1 ? e.max1 : e.max2));
            }
        }
    return f;
}

// Walks types and parameters exactly as EffectUpDowns does and builds its name from the same
// function, so an edit is always "ed_" plus the name of its up-down. The label comes from the
// parameter table, the value text is not set here.
Family EffectEdits()
{
    Family f{"effect parameter edits", {}};
    for (int fx = 1; fx <= 2; ++fx)
        for (int t = 0; t < 12; ++t) {
            const QString page = QString("FX%1PGEFT#%2").arg(fx).arg(t);
            const auto& params = EffectParams()[size_t(t)];
            for (int p = 0; p < int(params.size()); ++p)
                f.members.push_back(Control("ed_" + EffectUpDownName(fx, t, p), Kind::LabeledEdit, page,
                                         EffectCell(p, true), QString::fromLatin1(params[size_t(p)].label), RO));
        }
    return f;
}

// Aux sends (AuxBuspg): on panel auxp<a>, the up-down aux<a>_bus<n> and its edit, 10 per line.
QRect AuxCell(int i, bool edit, bool caption = false)
{
    const int x = 6 + (i % 10) * 66, y = 8 + (i / 10) * 74;
    if (caption)
        return QRect(x, y, 60, 14);
    return edit ? QRect(x, y + 16, 44, 21) : QRect(x + 45, y + 16, 16, 21);
}

// One walk serves both families, so edits and up-downs cannot drift apart in names or places.
// Up-downs start at 0 and the edits start with the text "OFF".
Family AuxSends(bool edits)
{
    Family f{edits ? "aux send edits" : "aux send up-downs", {}};
    for (int a = 1; a <= 10; ++a) {
        const QList<int> channels = AuxSendChannels(a);
        for (int i = 0; i < channels.size(); ++i) {
            // The name uses the channel number but the cell uses the list index i, so channels
            // that carry no send leave a gap in the names and none on the panel. Code that goes
            // through these controls has to take its numbers from AuxSendChannels, not count up.
            const QString name = QString("aux%1_bus%2").arg(a).arg(channels[i]);
            const QString panel = QString("auxp%1").arg(a);
            if (edits)
                f.members.push_back(Control("ed_" + name, Kind::Edit, panel, AuxCell(i, true), "OFF", RO));
            else
                f.members.push_back(Ranged(Control(name, Kind::UpDown, panel, AuxCell(i, false)), 0, 42));
        }
    }
    return f;
}

// Uses the list and index of AuxSends, which puts each caption over its own pair. The channel
// numbers start at 1 and the name table is read from 0, hence the minus one.
Family AuxSendCaptions()
{
    Family f{"aux send captions", {}};
    for (int a = 1; a <= 10; ++a) {
        const QList<int> channels = AuxSendChannels(a);
        for (int i = 0; i < channels.size(); ++i)
            f.members.push_back(Control(QString(), Kind::Label, QString("auxp%1").arg(a), AuxCell(i, false, true),
                                     ChannelNameTable.At(channels[i] - 1)));
    }
    return f;
}

// The aux mix faders of the Home page: the selected channel's send into rows 1-10.
Family AuxMixFaders()
{
    // Rows are 31 apart, starting at y = 20, to match the captions in SingleCaptions and kHome.
    // The range 0-42 is the same as that of the aux send up-downs.
    Family f{"aux mix faders", {}};
    for (int n = 1; n <= 10; ++n)
        f.members.push_back(Ranged(Control(QString("bus_sd%1").arg(n), Kind::Slider, "busGPX",
                                        QRect(44, 20 + (n - 1) * 31, 132, 24), QString(), Horizontal),
                                   0, 42));
    return f;
}

// EQ bands: frequency, Q and gain up-downs with their "ed_" edits, one column per band.
Family EqBands(const QString& prefix, int row, int max, bool edits)
{
    // The argument row picks the line on the page (0 frequency, 1 Q, 2 gain), not a band; max
    // matters only for the up-downs. For "ga_up_freq3" x is 536 and y is 108: the edit goes there
    // and the up-down to x = 585.
    Family f{QString("EQ band %1%2").arg(prefix, edits ? " edits" : ""), {}};
    for (int n = 1; n <= 4; ++n) {
        const int x = 404 + (n - 1) * 66, y = 52 + row * 28;
        const QString name = QString("%1%2").arg(prefix).arg(n);
        if (edits)
            f.members.push_back(Control("ed_" + name, Kind::Edit, "eqSheet", QRect(x, y, 48, 21), QString(), RO));
        else
            f.members.push_back(Ranged(Control(name, Kind::UpDown, "eqSheet", QRect(x + 49, y, 16, 21)), 0, max));
    }
    return f;
}

// Bus assignment of the selected channel: Main and Sub1-Sub4.
Family BusAssign()
{
    // Main stands alone on the top line, left of btnLink from kHome. The subs form a two by two
    // grid below it: k = 2 lands at 90, 54 and k = 3 at 8, 84.
    Family f{"bus assign buttons", {}};
    static const char* const captions[5] = {"Main", "Sub1", "Sub2", "Sub3", "Sub4"};
    f.members.push_back(Control("subAsign0", Kind::CnButton, "asignGpx", QRect(8, 20, 78, 24), captions[0]));
    for (int k = 1; k <= 4; ++k)
        f.members.push_back(Control(QString("subAsign%1").arg(k), Kind::CnButton, "asignGpx",
                                 QRect(8 + ((k - 1) % 2) * 82, 54 + ((k - 1) / 2) * 30, 78, 24), captions[k]));
    return f;
}

// Graphic EQ: per row a scale panel with its 31 band faders, the band and value texts and
// the flat button.
QString GeqSheet(int pageControl, int row) { return QString("geq%1Sheet%2").arg(pageControl).arg(row); }

// The rows of page control 3 are not consecutive, so callers go through the returned values and
// must not use a position in the list as the row number.
QList<int> GeqRows(int pageControl)
{
    if (pageControl == 3)
        return Geq96Rows();
    QList<int> rows;
    for (int r = 1; r <= 13; ++r)
        rows << r;
    return rows;
}

Family GeqPanels()
{
    // Has to stand before GeqFaders in BuildFamilies, as these panels are the parents of the
    // faders. The same caption is given to all of them; only the name tells them apart.
    Family f{"graphic EQ panels", {}};
    for (int pc : {3, 4})
        for (int r : GeqRows(pc))
            f.members.push_back(
                Control(GeqPanelName(pc, r), Kind::GeqPanel, GeqSheet(pc, r), QRect(2, 2, 666, 231), "LGeqPanel1"));
    return f;
}

// The band faders stand under the panel's band numbers, the 0 dB centre level with " 0";
// they start on the fine scale (0-48, centre 24), which the console's version may change.
Family GeqFaders()
{
    Family f{"graphic EQ band faders", {}};
    for (int pc : {3, 4})
        for (int r : GeqRows(pc))
            for (int b = 1; b <= kGeqBandCount; ++b) {
                // Bands are 20 apart: band 1 is at x = 30 and band 31 at x = 630, ending at 647
                // inside the panel's width of 666. The start position 24 has to be passed, since
                // without it the fader would start at 0, the bottom of the scale.
                ControlRow s = Ranged(Control(GeqFaderName(pc, r, b), Kind::GeqFader, GeqPanelName(pc, r),
                                              QRect(20 * b + 10, 37, 17, 126)),
                                      0, 48, 24);
                // The tag counts bands from 0, the number in the name from 1.
                s.tag = b - 1;
                f.members.push_back(s);
            }
    return f;
}

Family GeqTexts(int pageControl)
{
    Family f{QString("graphic EQ texts (pgGEQ%1)").arg(pageControl), {}};
    // Rows 1, 2, 4 and 5 exist on both page controls, so the "z" keeps their names apart: "eqNum1"
    // on the first, "zeqNum1" on the second. GeqFaderName follows the same rule.
    const QString z = pageControl == 3 ? QString() : QString("z");
    for (int r : GeqRows(pageControl)) {
        f.members.push_back(Control(QString("%1eqNum%2").arg(z).arg(r), Kind::StaticText, GeqSheet(pageControl, r),
                                 QRect(44, 240, 70, 18), "20Hz"));
        f.members.push_back(Control(QString("%1gdbNum%2").arg(z).arg(r), Kind::StaticText, GeqSheet(pageControl, r),
                                 QRect(164, 240, 70, 18), "0.0dB"));
    }
    return f;
}

Family GeqCaptions()
{
    Family f{"graphic EQ captions", {}};
    for (int pc : {3, 4})
        for (int r : GeqRows(pc)) {
            f.members.push_back(Caption(GeqSheet(pc, r), 8, 242, "Band", 34));
            f.members.push_back(Caption(GeqSheet(pc, r), 130, 242, "Gain", 32));
        }
    return f;
}

Family GeqFlatButtons()
{
    Family f{"graphic EQ flat buttons", {}};
    // The two page controls use unrelated names for the same button: "geqflat4" for row 4 of page
    // control 3, "CnButton4" for row 4 of page control 4. Code that looks a button up has to make
    // the same choice.
    for (int pc : {3, 4})
        for (int r : GeqRows(pc))
            f.members.push_back(Control(pc == 3 ? QString("geqflat%1").arg(r) : QString("CnButton%1").arg(r),
                                     Kind::CnButton, GeqSheet(pc, r), QRect(574, 238, 92, 24), "FlatGEQ"));
    return f;
}

// Memory lists, one per preset kind, on the pages of nbload.
Family MemoryLists()
{
    // The parent "nbload#2" means page 2 of the notebook from kMemories, so the single controls
    // must exist before these lists can be placed.
    Family f{"memory lists", {}};
    for (int k = 0; k < 4; ++k) {
        ControlRow s = Control(QString("lbx%1").arg(k), Kind::ListBox, QString("nbload#%1").arg(k), QRect(0, 0, 400, 254));
        s.color = clBlack;
        s.fontColor = clWhite;
        f.members.push_back(s);
    }
    return f;
}

std::vector<Family> BuildFamilies()
{
    // The order counts where one family is the parent of another: the effect pages come before the
    // effect up-downs and edits, the graphic EQ panels before their faders. Other parents, such as
    // asignGpx and busGPX, come from the single-control tables.
    std::vector<Family> f;
    f.push_back(EffectSelectors());
    f.push_back(EffectCaptions());
    f.push_back(EffectPageControls());
    f.push_back(EffectUpDowns());
    f.push_back(EffectEdits());
    f.push_back(AuxSendCaptions());
    f.push_back(AuxSends(false));
    f.push_back(AuxSends(true));
    f.push_back(AuxMixFaders());
    f.push_back(EqBands("up_freq", 0, 72, false));
    f.push_back(EqBands("up_freq", 0, 72, true));
    f.push_back(EqBands("q_up_freq", 1, 24, false));
    f.push_back(EqBands("q_up_freq", 1, 24, true));
    f.push_back(EqBands("ga_up_freq", 2, 48, false));
    f.push_back(EqBands("ga_up_freq", 2, 48, true));
    f.push_back(BusAssign());
    f.push_back(GeqPanels());
    f.push_back(GeqFaders());
    f.push_back(GeqTexts(3));
    f.push_back(GeqTexts(4));
    f.push_back(GeqCaptions());
    f.push_back(GeqFlatButtons());
    f.push_back(MemoryLists());
    return f;
}

}   // namespace

// The outer index is the effect type in the order of EffectTypeItems, the inner one the parameter
// number used in control names and places. Within an entry the first pair of numbers is min1 and
// max1, the second min2 and max2.
const std::vector<std::vector<EffectParam>>& EffectParams()
{
    // label, FX1 range, FX2 range
    static const std::vector<EffectParam> hall = {
        {"Pre Delay", 0, 240, 0, 240}, {"Decay", 1, 99, 1, 99}, {"Room Size", 1, 99, 1, 99},
        {"Hi Damp", 1, 99, 1, 99},     {"Efx Out", 0, 99, 0, 99}, {"Dry Out", 0, 99, 0, 99}};
    static const std::vector<EffectParam> room = {
        {"Pre Delay", 0, 240, 0, 240}, {"Decay", 0, 99, 1, 99}, {"Room Size", 0, 99, 1, 99},
        {"Hi Damp", 0, 99, 1, 99},     {"Efx Out", 0, 99, 0, 99}, {"Dry Out", 0, 99, 0, 99}};
    static const std::vector<EffectParam> delay = {
        {"Time", 0, 120, 0, 120}, {"Decay", 1, 99, 1, 99}, {"Hi Damp", 1, 99, 1, 99},
        {"Efx Out", 1, 99, 0, 99}, {"Dry Out", 1, 99, 0, 99}};
    static const std::vector<EffectParam> stdelay = {
        {"L Time", 0, 120, 0, 120}, {"R Time", 0, 120, 0, 120}, {"L Decay", 1, 99, 1, 99}, {"R Decay", 1, 99, 1, 99},
        {"Hi Damp", 1, 99, 1, 99},  {"Efx Out", 0, 99, 0, 99},  {"Dry Out", 0, 99, 0, 99}};
    static const std::vector<EffectParam> modulation = {
        {"Feed Back", 1, 99, 1, 99}, {"Depth", 1, 48, 1, 48}, {"Mod Freq", 1, 99, 1, 99},
        {"Efx Out", 0, 99, 0, 99},   {"Dry Out", 0, 99, 0, 99}};
    static const std::vector<EffectParam> chorus = {
        {"Feed Back", 1, 99, 1, 99}, {"Depth", 1, 48, 1, 48}, {"Mod Freq", 1, 99, 1, 99},
        {"Efx Out", 0, 99, 1, 99},   {"Dry Out", 0, 99, 1, 99}};
    static const std::vector<EffectParam> delayRev = {
        {"Pre Delay", 0, 240, 0, 240}, {"Rev Decay", 1, 99, 1, 99}, {"Room Size", 1, 99, 1, 99},
        {"Rev Hi", 1, 99, 1, 99},      {"Rev Out", 0, 99, 0, 99},   {"Echo Time", 0, 120, 0, 120},
        {"Echo F.B", 1, 99, 0, 99},    {"Echo.Hi", 1, 99, 1, 99},   {"Echo out", 0, 99, 0, 99},
        {"Dry Out", 0, 99, 0, 99}};
    // The longest list, with twelve parameters, which exactly fills the two lines of EffectCell.
    // The limits differ between the processors here: "Rev Decay" is 1-99 on the first and 0-100 on
    // the second.
    static const std::vector<EffectParam> stDelayRev = {
        {"Pre Delay", 0, 240, 0, 240}, {"Rev Decay", 1, 99, 0, 100}, {"Room Size", 1, 99, 0, 100},
        {"Rev Hi", 1, 99, 0, 100},     {"Rev Out", 0, 99, 0, 100},   {"L Time", 0, 120, 0, 120},
        {"R Time", 0, 120, 0, 120},    {"L Decay", 1, 99, 0, 100},   {"R Decay", 1, 99, 0, 100},
        {"Echo Hi", 1, 99, 0, 99},     {"Echo out", 0, 99, 0, 100},  {"Dry Out", 0, 99, 0, 100}};
    static const std::vector<EffectParam> flangerRev = {
        {"Pre Delay", 0, 240, 0, 240}, {"Rev Decay", 1, 99, 1, 99}, {"Room Size", 1, 99, 1, 99},
        {"Rev Hi", 1, 99, 1, 99},      {"Rev Out", 0, 99, 0, 99},   {"ModF.B", 1, 99, 1, 99},
        {"ModDepth", 1, 48, 1, 48},    {"Mod Freq", 1, 99, 1, 99},  {"Mod Out", 0, 99, 0, 99},
        {"Dry Out", 0, 99, 0, 99}};
    // No parameter in this list has the same range on both processors; "Pre Delay" ends at 240 on
    // the first and at 100 on the second, so the pairs cannot be merged.
    static const std::vector<EffectParam> chorusRev = {
        {"Pre Delay", 0, 240, 0, 100}, {"Rev Decay", 1, 99, 0, 100}, {"Room Size", 1, 99, 0, 100},
        {"Rev Hi", 1, 99, 0, 100},     {"Rev Out", 0, 99, 0, 100},   {"ModF.B", 1, 99, 0, 100},
        {"ModDepth", 1, 48, 0, 48},    {"Mod Freq", 1, 99, 0, 100},  {"Mod Out", 0, 99, 0, 100},
        {"Dry Out", 0, 99, 0, 100}};
    // Types that share a layout repeat a list: Plate (2) uses that of Hall, and Tremolo (5) and
    // Flanger (6) both use modulation, so a change to one of these lists changes both types. The
    // family builders index up to 11 without a check, so this must keep twelve entries.
    static const std::vector<std::vector<EffectParam>> types = {
        hall, room, hall, delay, stdelay, modulation, modulation, chorus, delayRev, stDelayRev, flangerRev, chorusRev};
    return types;
}

const QStringList& EffectTypeItems()
{
    // The position in this list is the effect type number, which also selects the entry of
    // EffectParams and the page; a new order here needs the same order there.
    static const QStringList items = {"Hall",    "Room",   "Plate",     "Delay",       "Stdelay",     "Tremolo",
                                      "Flanger", "Chorus", "Delay+Rev", "StDelay+Rev", "Flanger+Rev", "Chorus+Rev"};
    return items;
}

// Takes a row counted from 1 and returns channel numbers counted from 1, in rising order, although
// CarriesSend is asked with both counted from 0. A row that carries nothing gives an empty list,
// and the aux families then get no members for it.
QList<int> AuxSendChannels(int row)
{
    QList<int> channels;
    for (int ch = 0; ch < kChannelCount; ++ch)
        if (CarriesSend(row - 1, ch))
            channels << ch + 1;
    return channels;
}

const QList<int>& Geq96Rows()
{
    // Rows 1, 2, 4 and 5 only; there is no row 3 on page control 3.
    static const QList<int> rows = {1, 2, 4, 5};
    return rows;
}

// Page control 3 keeps the row number, giving panels 1, 2, 4 and 5. The other adds 7, so its rows
// 1 to 13 become LGeqPanel8 to LGeqPanel20 and never meet the first set.
QString GeqPanelName(int pageControl, int row)
{
    return QString("LGeqPanel%1").arg(pageControl == 3 ? row : row + 7);
}

// Row 5, band 1 on page control 3 is "geq5fd1"; row 13, band 31 on page control 4 is "zgeq13fd31".
QString GeqFaderName(int pageControl, int row, int band)
{
    return QString("%1geq%2fd%3").arg(pageControl == 3 ? "" : "z").arg(row).arg(band);
}

// Built on the first call and kept until the program ends, so references to its rows stay valid
// and later calls cost nothing.
const std::vector<Family>& Families()
{
    static const std::vector<Family> families = BuildFamilies();
    return families;
}

const std::vector<ControlRow>& Singles()
{
    static const std::vector<ControlRow> singles = BuildSingles();
    return singles;
}

// The page that "name#page" names in the page control or notebook w, or nullptr.
static QWidget* PageNamedAfterHash(QWidget* w, const QString& parent, int hash)
{
    bool ok = false;
    const int page = parent.mid(hash + 1).toInt(&ok);
    // Covers "nbload#" with nothing after the mark as well as text that is not a number; toInt
    // returns 0 for these, which without the check would pick page 0.
    if (!ok)
        return nullptr;
    if (auto* pc = qobject_cast<TPageControl*>(w))
        return pc->Pages(page);
    if (auto* nb = qobject_cast<TNotebook*>(w))
        return nb->Page(page);
    return nullptr;
}

// The slow but complete way: it searches the whole tree below root at each call. ParentIndex gives
// the quick way and comes back here when it cannot decide.
QWidget* ResolveParent(QObject* root, const QString& parent)
{
    if (!root)
        return nullptr;
    const int hash = parent.indexOf('#');
    const QString name = hash < 0 ? parent : parent.left(hash);
    // Tab sheets are asked first, so when a sheet and another widget have the same name the sheet
    // becomes the parent. ParentIndex::Resolve keeps the same precedence.
    QWidget* w = root->findChild<TTabSheet*>(name);
    if (!w)
        w = root->findChild<QWidget*>(name);
    if (!w || hash < 0)
        return w;
    return PageNamedAfterHash(w, parent, hash);
}

ParentIndex::ParentIndex(QObject* root) : m_root(root)
{
    // Root itself is left out because findChild does not consider it either; with it the index
    // could give a widget that ResolveParent would not. A null root leaves the index empty, and
    // Resolve then ends in nullptr.
    if (root)
        for (QObject* child : root->children())
            Add(child);
}

// A name is either unseen, in one with its single widget, or in shared once two different widgets
// have used it. Shared names lose their widget on purpose: which of them findChild would return
// depends on the tree, so the choice is left to the search.
void ParentIndex::Names::Insert(const QString& name, QWidget* w)
{
    // Without this a third widget of the same name would find no entry in one and be stored as if
    // it were the only one.
    if (shared.contains(name))
        return;
    auto it = one.find(name);
    if (it == one.end()) {
        // Adding the same widget again changes nothing, since the comparison below finds it equal;
        // Add can therefore be repeated over a tree already indexed.
        one.insert(name, w);
    } else if (*it != w) {
        one.erase(it);
        shared.insert(name);
    }
}

// A false known can mean an unseen name or a shared one; a caller that needs the difference has to
// look in shared.
QWidget* ParentIndex::Names::Find(const QString& name, bool& known) const
{
    auto it = one.constFind(name);
    known = it != one.constEnd();
    return known ? *it : nullptr;
}

// Takes in the object and everything below it. The name is read at this moment, so a widget needs
// its object name before it is added, and one renamed later stays filed under the old name.
void ParentIndex::Add(QObject* o)
{
    if (!o)
        return;
    if (auto* w = qobject_cast<QWidget*>(o)) {
        const QString name = w->objectName();
        // Nameless captions are common on these pages; without this test they would all meet under
        // the empty name.
        if (!name.isEmpty()) {
            // A sheet goes into both sets: m_sheets gives it precedence in Resolve, and m_widgets
            // notices when another widget uses the same name.
            if (qobject_cast<TTabSheet*>(w))
                m_sheets.Insert(name, w);
            m_widgets.Insert(name, w);
        }
    }
    // Runs for objects that are not widgets too, so widgets further down are still reached.
    for (QObject* child : o->children())
        Add(child);
}

// Gives the answer of ResolveParent without walking the tree when the name is known to belong to
// one widget, and hands over to ResolveParent otherwise.
QWidget* ParentIndex::Resolve(const QString& parent) const
{
    const int hash = parent.indexOf('#');
    const QString name = hash < 0 ? parent : parent.left(hash);
    bool known = false;
    QWidget* w = m_sheets.Find(name, known);
    if (!known) {
        // Several sheets have this name, so the tree search decides which one counts.
        if (m_sheets.shared.contains(name))
            return ResolveParent(m_root, parent);
        w = m_widgets.Find(name, known);
        // Reached for shared names and for names not yet added. A widget created after the last
        // Add is therefore still found, only more slowly.
        if (!known)
            return ResolveParent(m_root, parent);
    }
    if (hash < 0)
        return w;
    return PageNamedAfterHash(w, parent, hash);
}

}
