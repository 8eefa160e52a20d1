// The containers, strips and control families of the main window, as the form
// resource streams them. Families are built from tables, never a block per control.
//
// Containers built here that the editor pages are placed into (find them by name):
//   notebook nbook, pages (object names) NBEQ, NBEffects, AuxBus, NBGEQ96K, NBGEQ48K, NBSystem
//   eqpg      (on NBEQ):      homeSheet "Home", gateSheet "Gate", dynSheet "Compressor",
//                             eqSheet "EQ", tempSheet "temp" (tab hidden), zorvoSheet "ZORVO Function"
//   effectpg  (on NBEffects): fx1Sheet "FX1", fx2Sheet "FX2"
//   AuxBuspg  (on AuxBus):    auxBusSheet1-auxBusSheet10 "Aux1".."Aux8", "FX1 ", "FX2 ",
//                             each filled by the panel auxp1-auxp10
//   pgGEQ3    (on NBGEQ96K):  geq3Sheet1-geq3Sheet5 "Main", "SUB", "HidenGEQPage" (tab hidden), "Aux1", "Aux2";
//                             above it the panel geqAssignPanel with the static text asignLb and the
//                             spin edit ed_upAsign (both hidden at start)
//   pgGEQ4    (on NBGEQ48K):  geq4Sheet1-geq4Sheet13 "Main", "SUB1".."SUB4", "Aux1".."Aux8"
//   systemPG  (on NBSystem):  loadSaveSheet "Load &&Save", copySheet "Copy", systemSheet "System"
//   gpanel on gateSheet and cmpanel on dynSheet (the activity lamps; 60 x 17 at (8, 8), the pages
//   may move them), the hidden memo mo on homeSheet.
// Shown, the sheets are about 680 x 366 pixels (those of pgGEQ3 680 x 340); until a page is first
// shown Qt reports a default size, so place controls by fixed coordinates.
// Strip pages: Inpg pages inSheet1-inSheet3, auxpg pages auxSheet1-auxSheet5 (mcb on the last),
// tagpg pages tagSheet1, tagSheet2. A strip is the group box stripgpx<n> (n = channel index + 1).
// Buttons built here: on uptoppanel the push buttons (TButton) homebtn, btnMixer, geqbtn, sysbtn,
// fxbtn0, fxbtn1 and the master meter box toprightgpx; on the button column virpanel the colour
// buttons (TCnButton) chpageBtn1, AdvGlowButton72, AdvGlowButton73, btnsysMainSolo, btnsysPFL and the
// push buttons btnLoad, btnSave, btnCopy, btnSoloClear; on the talkback strip the colour button
// sysTalkOnOf; beside auxpg (panel auxPagPanel) the push buttons auxPagbtn1-auxPagbtn4.
#include "ui/FrmainLayout.h"
#include "console/Channels.h"
#include "console/NameTables.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>

using namespace FmainLayout;

// ---------------------------------------------------------------------------------------------
// The tables.

namespace FmainLayout {

QList<int> Range(int lo, int hi)
{
    QList<int> out;
    for (int n = lo; n <= hi; ++n)
        out << n;
    return out;
}

const std::vector<StripRow>& Strips()
{
    // ch, caption, home, page, slot, meter, paint box, solo, mute, post
    static const std::vector<StripRow> strips = [] {
        std::vector<StripRow> s;
        static const char* const inputCaptions[24] = {
            "CH1",  "CH2",  "CH3",  "CH4",  "CH5",  "CH6",  "CH7",  "CH8",  "CH9",  "CH10", "CH11", "CH12",
            "CH13", "CH14", "CH15", "CH16", "CH17", "CH18", "CH19", "CH20", "CH21", "CH22", "CH23", "CH24"};
        static const char* const inputMeters[24] = {
            "led1",  "led2",  "led3",  "led4",  "led5",  "led6",  "led7",  "led8",  "led9",  "led10", "led11", "led12",
            "led13", "led14", "led15", "led16", "led17", "led18", "led19", "led20", "led21", "led22", "led23", "led24"};
        for (int ch = 0; ch < kInputCount; ++ch)
            s.push_back({ch, inputCaptions[ch], StripHome::Inputs, ch / 8, ch % 8, inputMeters[ch], ch + 3, true, true, 0});
        // SUB1-SUB4 and MAIN on the right panel (meters as the meter frame numbers them).
        s.push_back({24, "SUB1", StripHome::RightStrips, 0, 0, "led27", 27, true, true, 0});
        s.push_back({25, "SUB2", StripHome::RightStrips, 0, 1, "led28", 28, true, true, 0});
        s.push_back({26, "SUB3", StripHome::RightStrips, 0, 2, "led29", 29, true, true, 0});
        s.push_back({27, "SUB4", StripHome::RightStrips, 0, 3, "led30", 30, true, true, 0});
        static const char* const auxMeters[8] = {"led33", "led34", "led35", "led36", "led37", "led38", "led39", "led40"};
        static const char* const auxCaptions[8] = {"Aux1", "Aux2", "Aux3", "Aux4", "Aux5", "Aux6", "Aux7", "Aux8"};
        for (int a = 0; a < 8; ++a)
            s.push_back({28 + a, auxCaptions[a], StripHome::AuxStrips, a / 4, a % 4, auxMeters[a], 31 + a, true, false, a + 1});
        s.push_back({36, "MAIN", StripHome::RightStrips, 0, 4, "ledMain", 39, false, true, 0});
        s.push_back({37, "Aux In 1", StripHome::AuxStrips, 2, 0, "led41", 40, false, false, 0});
        s.push_back({38, "Aux In 2", StripHome::AuxStrips, 2, 1, "led42", 41, false, false, 0});
        s.push_back({41, "Tape In", StripHome::AuxStrips, 2, 2, "led45", 43, true, false, 0});
        s.push_back({42, "Talk Back", StripHome::AuxStrips, 2, 3, "led46", 45, false, false, 0});
        s.push_back({43, "FX1", StripHome::AuxStrips, 3, 0, "led47", 46, false, true, 9});
        s.push_back({44, "FX2", StripHome::AuxStrips, 3, 1, "led48", 47, false, true, 10});
        return s;
    }();
    return strips;
}

const StripRow* StripOf(int ch)
{
    for (const StripRow& s : Strips())
        if (s.ch == ch)
            return &s;
    return nullptr;
}

const std::vector<Family>& Families()
{
    static const std::vector<Family> families = [] {
        // The strip families are numbered by the strips that carry them.
        QList<int> strips, solos, mutes, posts, scales, inputs;
        for (const StripRow& s : Strips()) {
            strips << s.ch + 1;
            if (s.solo)
                solos << s.ch + 1;
            if (s.mute)
                mutes << s.ch + 1;
            if (s.post)
                posts << s.post;
            scales << s.paintBox;
        }
        for (int ch = 0; ch < kChannelCount; ++ch)
            if (CapsOf(ch).inputButtons)
                inputs << ch + 1;
        std::vector<Family> f;
        f.push_back({"btnch", strips, Kind::CnButton, true, false, 0, 0, &TFmain::btnch1Click});
        f.push_back({"btnSolo", solos, Kind::CnButton, true, false, 0, 0, &TFmain::btnSolo1Click});
        f.push_back({"btnMut", mutes, Kind::CnButton, false, false, 0, 0, &TFmain::btnMut18Click});
        f.push_back({"fad", strips, Kind::Slider, false, true, 0, kFaderMax, &TFmain::fad1PositionChangeUse});
        f.push_back({"sEdit", strips, Kind::Edit, true, false, 0, 0});
        f.push_back({"AuxPost", posts, Kind::CnButton, false, false, 0, 0});
        f.push_back({"dgt", inputs, Kind::CnButton, false, false, 0, 0, &TFmain::dgt1Click});
        f.push_back({"dc48v", inputs, Kind::CnButton, false, false, 0, 0, &TFmain::dc48v1Click});
        f.push_back({"led", Range(1, 42) + Range(45, 48), Kind::LedBar, false, true, 0, kMeterMax});
        f.push_back({"zled", Range(27, 30), Kind::LedBar, false, true, 0, kMeterMax});
        // Fader scales of the strips, then the scales of the master meters.
        f.push_back({"PaintBox", scales + QList<int>{1, 2, 42}, Kind::PaintBox, false, false, 0, 0});
        f.push_back({"inputBtn", Range(0, 1), Kind::CnButton, false, false, 0, 0});
        f.push_back({"auxPagbtn", Range(1, 4), Kind::Button, false, false, 0, 0});
        f.push_back({"fxbtn", Range(0, 1), Kind::Button, false, false, 0, 0});
        return f;
    }();
    return families;
}

const std::vector<PageControlRow>& PageControls()
{
    static const std::vector<PageControlRow> controls = {
        {"eqpg",
         {{"homeSheet", "Home"}, {"gateSheet", "Gate"}, {"dynSheet", "Compressor"}, {"eqSheet", "EQ"},
          {"tempSheet", "temp"}, {"zorvoSheet", "ZORVO Function"}}},
        {"effectpg", {{"fx1Sheet", "FX1"}, {"fx2Sheet", "FX2"}}},
        {"AuxBuspg",
         {{"auxBusSheet1", "Aux1"}, {"auxBusSheet2", "Aux2"}, {"auxBusSheet3", "Aux3"}, {"auxBusSheet4", "Aux4"},
          {"auxBusSheet5", "Aux5"}, {"auxBusSheet6", "Aux6"}, {"auxBusSheet7", "Aux7"}, {"auxBusSheet8", "Aux8"},
          {"auxBusSheet9", "FX1 "}, {"auxBusSheet10", "FX2 "}}},
        {"pgGEQ3",
         {{"geq3Sheet1", "Main"}, {"geq3Sheet2", "SUB"}, {"geq3Sheet3", "HidenGEQPage"}, {"geq3Sheet4", "Aux1"},
          {"geq3Sheet5", "Aux2"}}},
        {"pgGEQ4",
         {{"geq4Sheet1", "Main"}, {"geq4Sheet2", "SUB1"}, {"geq4Sheet3", "SUB2"}, {"geq4Sheet4", "SUB3"},
          {"geq4Sheet5", "SUB4"}, {"geq4Sheet6", "Aux1"}, {"geq4Sheet7", "Aux2"}, {"geq4Sheet8", "Aux3"},
          {"geq4Sheet9", "Aux4"}, {"geq4Sheet10", "Aux5"}, {"geq4Sheet11", "Aux6"}, {"geq4Sheet12", "Aux7"},
          {"geq4Sheet13", "Aux8"}}},
        {"systemPG", {{"loadSaveSheet", "Load &&Save"}, {"copySheet", "Copy"}, {"systemSheet", "System"}}},
        {"Inpg", {{"inSheet1", "CH(1-9)"}, {"inSheet2", "CH(10-18)"}, {"inSheet3", "CH(19-24)"}}},
        {"auxpg",
         {{"auxSheet1", "Aux(1-4)"}, {"auxSheet2", "Aux(5-8)"}, {"auxSheet3", "Aux In"}, {"auxSheet4", "FX"},
          {"auxSheet5", "Log"}}},
        {"tagpg", {{"tagSheet1", "CH1-12"}, {"tagSheet2", "CH13-24"}}},
    };
    return controls;
}

const std::vector<const char*>& NotebookPages()
{
    static const std::vector<const char*> pages = {"NBEQ", "NBEffects", "AuxBus", "NBGEQ96K", "NBGEQ48K", "NBSystem"};
    return pages;
}

const std::vector<int>& StatusPanelWidths()
{
    static const std::vector<int> widths = {50, 50, 50, 90, 5, 240, 185, 50};
    return widths;
}

}

// ---------------------------------------------------------------------------------------------
// Alignment as the class library does it: top, bottom, left and right children take their
// edge in that order, the client child takes what is left. Changing a child's width (the
// device panel) re-flows its siblings, so the window can narrow without losing the right edge.

namespace {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const char* const kAlignProperty = "saronelAlign";

class LAligner : public QObject {
public:
    explicit LAligner(QWidget* parent) : QObject(parent), m_parent(parent) { parent->installEventFilter(this); }

    void Watch(QWidget* child) { child->installEventFilter(this); }

    void Realign()
    {
        if (m_busy)
            return;
        m_busy = true;
        QRect r = m_parent->contentsRect();
        const QList<QWidget*> kids = m_parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
            for (QWidget* w : kids) {
                if (w->isHidden() || TAlign(w->property(kAlignProperty).toInt()) != pass)
                    continue;
                switch (pass) {
                case TAlign::alTop:
                    w->setGeometry(r.left(), r.top(), r.width(), w->height());
                    r.setTop(r.top() + w->height());
                    break;
                case TAlign::alBottom:
                    w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
                    r.setBottom(r.bottom() - w->height());
                    break;
                case TAlign::alLeft:
                    w->setGeometry(r.left(), r.top(), w->width(), r.height());
                    r.setLeft(r.left() + w->width());
                    break;
                case TAlign::alRight:
                    w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), r.height());
                    r.setRight(r.right() - w->width());
                    break;
                default:
                    w->setGeometry(r.left(), r.top(), qMax(0, r.width()), qMax(0, r.height()));
                    break;
                }
            }
        }
        m_busy = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched == m_parent || watched->parent() == m_parent)
                Realign();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_parent;
    bool m_busy = false;
};

// Sets a child's alignment; its extent across the edge comes from its current size.
void Align(QWidget* child, TAlign align, int extent = -1)
{
    QWidget* parent = child->parentWidget();
    LAligner* aligner = nullptr;
    for (QObject* o : parent->children())
        if ((aligner = dynamic_cast<LAligner*>(o)))
            break;
    if (!aligner)
        aligner = new LAligner(parent);
    if (extent >= 0) {
        if (align == TAlign::alLeft || align == TAlign::alRight)
            child->resize(extent, child->height());
        else
            child->resize(child->width(), extent);
    }
    child->setProperty(kAlignProperty, int(align));
    aligner->Watch(child);
    aligner->Realign();
}

// A panel without bevel: the window's panels are plain grey areas.
TPanel* Panel(QWidget* parent, const QString& name, TAlign align = TAlign::alNone, int extent = -1)
{
    auto* p = new TPanel(parent, name);
    p->SetBevelOuter(TBevel::bvNone);
    if (align != TAlign::alNone)
        Align(p, align, extent);
    return p;
}

// A page control whose pages come from the table; tabless ones get 1-pixel tabs.
TPageControl* PageControl(QWidget* parent, const QString& name, bool tabless)
{
    auto* pc = new TPageControl(parent, name);
    for (const PageControlRow& spec : PageControls()) {
        if (name != QLatin1String(spec.control))
            continue;
        for (const PageRow& page : spec.pages)
            pc->AddPage(page.name, page.caption);
    }
    if (tabless) {
        pc->SetTabWidth(1);
        pc->SetTabHeight(1);
    }
    return pc;
}

// The page control fills its parent.
TPageControl* FillingPageControl(QWidget* parent, const QString& name, bool tabless)
{
    TPageControl* pc = PageControl(parent, name, tabless);
    Align(pc, TAlign::alClient);
    return pc;
}

// Single controls go through the tables' builder as rows of their own.
PageTables::ControlRow Row(const QString& name, Kind kind, const QRect& r, const QString& caption = {})
{
    PageTables::ControlRow row;
    row.name = name;
    row.kind = kind;
    row.bounds = r;
    row.caption = caption;
    return row;
}

TCnButton* CnButton(QWidget* parent, const QString& name, const QString& caption, const QRect& r)
{
    return dynamic_cast<TCnButton*>(PageTables::BuildControl(Row(name, Kind::CnButton, r, caption), parent));
}

TButton* PushButton(QWidget* parent, const QString& name, const QString& caption, const QRect& r)
{
    return dynamic_cast<TButton*>(PageTables::BuildControl(Row(name, Kind::Button, r, caption), parent));
}

// Strip geometry.
constexpr int kStripWidth = 68, kStripHeight = 246;
constexpr int kScaleTop = 36, kScaleWidth = 56, kScaleHeight = 146;
constexpr int kButtonTop = 185, kButtonHeight = 19, kButtonStep = 20;

// A level bar as the meters show it: 0-15, sections ending at 12 and 14.
PageTables::ControlRow LevelBarRow(const QString& name, const QRect& r)
{
    PageTables::ControlRow row = Row(name, Kind::LedBar, r);
    row.ranged = true;
    row.min = row.position = 0;
    row.max = int(kMeterMax);
    row.flags = PageTables::MeterSections;
    return row;
}

}

namespace FmainLayout {

std::vector<PageTables::ControlRow> StripControls(const StripRow& s)
{
    using PageTables::ControlRow;
    const QString num = QString::number(s.ch + 1);
    std::vector<ControlRow> rows;

    ControlRow name = Row("sEdit" + num, Kind::Edit, QRect(4, 16, kStripWidth - 8, 18), ChannelNameTable.At(s.ch));
    name.color = clYellow;
    name.flags = PageTables::ReadOnly | PageTables::Centered;
    name.maxLength = kNameLength;
    name.tag = s.ch;
    rows.push_back(name);

    rows.push_back(Row("PaintBox" + QString::number(s.paintBox), Kind::PaintBox,
                       QRect(2, kScaleTop, kScaleWidth, kScaleHeight)));
    // The fader runs over the middle of its scale: position 42 at the "10" mark, 0 at infinity.
    ControlRow fader = Row("fad" + num, Kind::Slider, QRect(22, kScaleTop + 3, 14, 142));
    fader.ranged = true;
    fader.max = int(kFaderMax);
    rows.push_back(fader);
    rows.push_back(LevelBarRow(s.meter, QRect(kScaleWidth + 3, kScaleTop + 4, 7, kScaleHeight - 8)));

    int slot = 0;
    auto button = [&](const QString& bname, const QString& caption, int tag = 0) {
        ControlRow b = Row(bname, Kind::CnButton,
                           QRect(4, kButtonTop + kButtonStep * slot++, kStripWidth - 8, kButtonHeight), caption);
        b.tag = tag;
        rows.push_back(b);
    };
    button("btnch" + num, ChannelNameTable.At(s.ch), s.ch);
    if (s.solo)
        button("btnSolo" + num, "SOLO", s.ch);
    if (s.mute)
        button("btnMut" + num, "MUTE");
    if (s.post)
        button("AuxPost" + QString::number(s.post), "Post");
    if (s.ch == ChannelIndex::TalkBack)
        button("sysTalkOnOf", "Active");

    for (ControlRow& r : rows)
        r.parent = "stripgpx" + num;
    return rows;
}

}

// ---------------------------------------------------------------------------------------------
// One channel strip: name edit, fader over its scale, level bar, and the strip's buttons.

namespace {

using PaintHandler = std::function<void(QObject*, QPainter&)>;

TGroupBox* BuildStrip(QWidget* parent, const StripRow& s, int x, int y, const PaintHandler& scalePaint)
{
    auto* box = new TGroupBox(parent, "stripgpx" + QString::number(s.ch + 1));
    box->SetCaption(s.caption);
    box->SetBounds(x, y, kStripWidth, kStripHeight);
    for (const PageTables::ControlRow& row : StripControls(s)) {
        TControl* c = PageTables::BuildControl(row, box);
        if (auto* scale = dynamic_cast<TPaintBox*>(c)) {
            scale->SetColor(clBtnFace);
            scale->OnPaint = scalePaint;
        }
    }
    return box;
}

// The master meter box: "Main" pair, the four subgroups, "Solo" pair, each column with its scale.
void BuildMasterMeters(QWidget* box, const PaintHandler& meterPaint)
{
    struct Column {
        const char* scale;       // paint box on the left of the bars, or null
        const char* label;
        QList<const char*> bars;
    };
    const Column columns[] = {
        {"pbx", "Main", {"led26", "led25"}},
        {"PaintBox1", "SUB", {"zled27", "zled28", "zled29", "zled30"}},
        {"PaintBox2", "Solo", {"led32", "led31"}},
    };
    constexpr int kTop = 25, kBarWidth = 8, kScaleBoxWidth = 20, kScaleBoxHeight = 170;
    int x = 4;
    for (const Column& c : columns) {
        auto* scale = new TPaintBox(box, c.scale);
        scale->SetBounds(x, kTop, kScaleBoxWidth, kScaleBoxHeight);
        scale->SetColor(clBlack);
        scale->OnPaint = meterPaint;
        x += kScaleBoxWidth + 1;
        auto* label = new TLabel(box);
        label->SetCaption(c.label);
        label->SetAlignment(TAlignment::taCenter);
        label->SetBounds(x - 2, kTop - 13, int(c.bars.size()) * (kBarWidth + 2) + 4, 12);
        for (const char* bar : c.bars) {
            PageTables::BuildControl(LevelBarRow(bar, QRect(x, kTop + 2, kBarWidth, kScaleBoxHeight - 12)), box);
            x += kBarWidth + 2;
        }
        x += 3;
    }
    auto* last = new TPaintBox(box, "PaintBox42");
    last->SetBounds(x, kTop, kScaleBoxWidth, kScaleBoxHeight);
    last->SetColor(clBlack);
    last->OnPaint = meterPaint;
}

}

// ---------------------------------------------------------------------------------------------

void TFmain::BuildWindow()
{
    setFont(MakeFont("MS Sans Serif", 8));
    auto* client = new QWidget(this);
    client->setObjectName("FmainClient");
    setCentralWidget(client);

    BuildMenus();

    // Left edge: the device panel and the discovery log.
    auto* left = Panel(client, "aLeftPanel", TAlign::alLeft, kDevicePanelWidth);
    auto* devLb = new TLabel(left, "devLB");
    devLb->SetCaption("Device List");
    devLb->SetBounds(6, 4, 190, 18);
    auto* dev = new TPanel(left, "devPanel");
    dev->SetBevelOuter(TBevel::bvLowered);
    dev->SetBounds(4, 24, 193, 90);
    dev->SetEnabled(false);   // until a device is found
    auto* type = new TLabel(dev, "concTypeLb");
    type->SetCaption("Device");
    type->SetBounds(6, 6, 180, 18);
    auto* ip = new TLabel(dev, "ipLabel");
    ip->SetBounds(6, 28, 180, 18);
    PushButton(dev, "connectButton", "Connect", QRect(6, 54, 180, 28));
    PushButton(left, "refleshBtn", "Reflesh", QRect(4, 120, 193, 28));
    auto* lineM = new TMemo(left, "lineM");
    lineM->SetMaxLines(kDiscoveryLogCap);
    lineM->SetReadOnly(true);
    lineM->SetBounds(4, 154, 193, 480);

    // Right edge first, so the centre takes what is left between the two edges.
    auto* right = Panel(client, "rightPanel", TAlign::alRight, kRightPanelWidth);
    auto* up = Panel(client, "upPanel", TAlign::alClient);
    BuildCentre(up);
    BuildRightPanel(right);

    BuildStatusBar();
    BindLayoutHandlers();
    BuildPages();
}

void TFmain::BuildMenus()
{
    auto* menu = new TMainMenu(this, "MainMenu1");
    setMenuBar(menu);
    auto* file = new TMenuItem(this, "File1", "File");
    file->Add(new TMenuItem(this, "Exit1", "Exit"));
    auto* view = new TMenuItem(this, "View1", "View");
    auto* statusItem = new TMenuItem(this, "StatusBar1", "StatusBar");
    statusItem->SetChecked(true);
    view->Add(statusItem);
    auto* help = new TMenuItem(this, "Help1", "Help");
    help->Add(new TMenuItem(this, "AboutSaronel1", "Version"));
    menu->Add(file);
    menu->Add(view);
    menu->Add(new TMenuItem(this, "btncon", "Connect"));
    menu->Add(help);
}

void TFmain::BuildCentre(QWidget* up)
{
    auto* leftUp = Panel(up, "leftUpPanel", TAlign::alClient);
    const PaintHandler scalePaint = [this](QObject* s, QPainter& c) { shtpbxPaint(s, c); };

    // Top: page buttons, the input buttons of 12 channels per page, the link lamp.
    auto* dgtop = Panel(leftUp, "dgtopPanel", TAlign::alTop, 58);
    CnButton(dgtop, "inputBtn0", "1-12", QRect(3, 4, 50, 24));
    CnButton(dgtop, "inputBtn1", "13-24", QRect(3, 30, 50, 24));
    auto* tagpg = PageControl(dgtop, "tagpg", true);
    tagpg->SetBounds(56, 1, 12 * 46 + 4, 56);
    for (int page = 0; page < 2; ++page) {
        TTabSheet* sheet = tagpg->Pages(page);
        for (int k = 0; k < 12; ++k) {
            const QString num = QString::number(page * 12 + k + 1);
            auto* label = new TLabel(sheet);
            label->SetCaption(num);
            label->SetAlignment(TAlignment::taCenter);
            label->SetBounds(2 + k * 46, 0, 44, 13);
            CnButton(sheet, "dgt" + num, "DIG", QRect(2 + k * 46, 13, 44, 19));
            CnButton(sheet, "dc48v" + num, "48V", QRect(2 + k * 46, 34, 44, 19));
        }
    }
    auto* linkLb = new TLabel(dgtop);
    linkLb->SetCaption("Link");
    linkLb->SetBounds(618, 6, 50, 14);
    auto* stp = Panel(dgtop, "stp");
    stp->SetBounds(618, 22, 32, 18);

    // Bottom: eight input strips per page, and the button column.
    auto* bot = Panel(leftUp, "botPanel", TAlign::alBottom, kStripHeight + 4);
    auto* inpg = PageControl(bot, "Inpg", true);
    Align(inpg, TAlign::alLeft, 8 * kStripWidth + 6);
    for (const StripRow& s : Strips())
        if (s.home == StripHome::Inputs)
            BuildStrip(inpg->Pages(s.page), s, 2 + s.slot * kStripWidth, 0, scalePaint);
    auto* vir = Panel(bot, "virpanel", TAlign::alClient);
    vir->SetBevelOuter(TBevel::bvLowered);
    struct Btn {
        const char* name;
        const char* caption;
        bool colour;   // a colour button (its colour is a state), else a push button
        int gapAfter;
    };
    const Btn column[] = {
        {"chpageBtn1", "CH 1-8", true, 3},       {"AdvGlowButton72", "CH 9-16", true, 3},
        {"AdvGlowButton73", "CH 17-24", true, 8}, {"btnLoad", "Load", false, 3},
        {"btnSave", "Save", false, 3},            {"btnCopy", "Copy", false, 8},
        {"btnsysMainSolo", "MainSolo", true, 3},  {"btnsysPFL", "PFL", true, 3},
        {"btnSoloClear", "Solo Clear", false, 3},
    };
    int y = 6;
    for (const Btn& b : column) {
        const QRect r(8, y, 116, 23);
        if (b.colour)
            CnButton(vir, b.name, b.caption, r);
        else
            PushButton(vir, b.name, b.caption, r);
        y += r.height() + b.gapAfter;
    }

    // Middle: the editor notebook.
    auto* nbook = new TNotebook(leftUp, "nbook");
    Align(nbook, TAlign::alClient);
    for (const char* page : NotebookPages())
        nbook->AddPage(page)->setObjectName(page);
    BuildNotebookPages(nbook);
}

void TFmain::BuildNotebookPages(TNotebook* nbook)
{
    // Notebook page 0: the channel sections.
    TPageControl* eqpg = FillingPageControl(nbook->Page(0), "eqpg", false);
    eqpg->Pages(4)->SetTabVisible(false);   // the scratch plot's page
    auto* home = eqpg->Pages(0);
    auto* mo = new TMemo(home, "mo");
    mo->SetMaxLines(kAckLogCap);
    mo->SetReadOnly(true);
    mo->SetBounds(0, 0, 200, 100);
    mo->SetVisible(false);
    mo->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* clearMo = new TMenuItem(mo, "moClear1", "Clear");
    auto* popup = new QMenu(mo);
    popup->setObjectName("PopupMenu1");
    popup->addAction(clearMo->Action());
    connect(mo, &QWidget::customContextMenuRequested, popup,
            [mo, popup](const QPoint& at) { popup->popup(mo->mapToGlobal(at)); });
    Panel(eqpg->Pages(1), "gpanel")->SetBounds(8, 8, 60, 17);
    Panel(eqpg->Pages(2), "cmpanel")->SetBounds(8, 8, 60, 17);

    // Page 1: the two effect processors.
    FillingPageControl(nbook->Page(1), "effectpg", false);

    // Page 2: the aux send rows, one panel per row.
    TPageControl* auxBus = FillingPageControl(nbook->Page(2), "AuxBuspg", false);
    for (int row = 0; row < auxBus->PageCount(); ++row)
        Align(Panel(auxBus->Pages(row), QString("auxp%1").arg(row + 1)), TAlign::alClient);

    // Page 3: graphic equalisers at 96 kHz, with the bus-assignment selector beside the tabs.
    QWidget* geq96 = nbook->Page(3);
    auto* assignBar = Panel(geq96, "geqAssignPanel", TAlign::alTop, 26);
    auto* assignLb = new TStaticText(assignBar, "asignLb");
    assignLb->SetCaption("Assign To:");
    assignLb->SetBounds(420, 4, 70, 18);
    assignLb->SetVisible(false);
    auto* assign = new TsSpinEdit(assignBar, "ed_upAsign");
    assign->SetReadOnly(true);
    assign->SetBounds(494, 2, 90, 22);
    assign->SetVisible(false);
    TPageControl* geq3 = FillingPageControl(geq96, "pgGEQ3", false);
    geq3->Pages(2)->SetTabVisible(false);

    // Page 4: graphic equalisers at 48 kHz.
    FillingPageControl(nbook->Page(4), "pgGEQ4", false);

    // Page 5: memories, copy and system.
    FillingPageControl(nbook->Page(5), "systemPG", false);
}

void TFmain::BuildRightPanel(QWidget* right)
{
    const PaintHandler scalePaint = [this](QObject* s, QPainter& c) { shtpbxPaint(s, c); };
    const PaintHandler meterPaint = [this](QObject* s, QPainter& c) { pbxPaint(s, c); };

    // Bottom: SUB1-SUB4 and MAIN, always visible.
    auto* subMain = Panel(right, "rightsubAndMain_P", TAlign::alBottom, kStripHeight + 4);
    for (const StripRow& s : Strips())
        if (s.home == StripHome::RightStrips)
            BuildStrip(subMain, s, 2 + s.slot * kStripWidth, 2, scalePaint);

    auto* top = Panel(right, "rightTopPanel", TAlign::alClient);
    // Aux strips with their page buttons.
    auto* auxPanel = Panel(top, "AuxPanel", TAlign::alBottom, kStripHeight + 4);
    auto* auxpg = PageControl(auxPanel, "auxpg", true);
    Align(auxpg, TAlign::alLeft, 4 * kStripWidth + 4);
    for (const StripRow& s : Strips())
        if (s.home == StripHome::AuxStrips)
            BuildStrip(auxpg->Pages(s.page), s, 2 + s.slot * kStripWidth, 0, scalePaint);
    auto* mcb = new TMemo(auxpg->Pages(4), "mcb");
    mcb->SetMaxLines(kEventLogCap);
    mcb->SetReadOnly(true);
    Align(mcb, TAlign::alClient);
    auto* pageButtons = Panel(auxPanel, "auxPagPanel", TAlign::alClient);
    const char* const auxCaptions[] = {"Master Aux(1-4)", "Master Aux(5-8)", "Aux In", "Volumen FX"};
    for (int i = 0; i < 4; ++i)
        PushButton(pageButtons, QString("auxPagbtn%1").arg(i + 1), auxCaptions[i], QRect(3, 6 + i * 50, 62, 44));

    // Top: the navigation buttons and the master meters.
    auto* upTop = Panel(top, "uptoppanel", TAlign::alClient);
    struct Nav {
        const char* name;
        const char* caption;
    };
    const Nav nav[] = {{"homebtn", "Home"}, {"btnMixer", "Mixer"}, {"geqbtn", "GEQ"},
                       {"sysbtn", "System"}, {"fxbtn0", "FX1 (editor)"}, {"fxbtn1", "FX2 (editor)"}};
    for (int i = 0; i < 6; ++i)
        PushButton(upTop, nav[i].name, nav[i].caption, QRect(4 + (i % 2) * 74, 8 + (i / 2) * 46, 72, 42));
    auto* meters = new TGroupBox(upTop, "toprightgpx");
    meters->SetCaption("Master");
    meters->SetBounds(154, 0, 186, 199);
    BuildMasterMeters(meters, meterPaint);
}

void TFmain::BuildStatusBar()
{
    auto* bar = new TStatusBar(this, "stBar");
    for (int w : StatusPanelWidths())
        bar->AddPanel(w);
    bar->Panels(0)->SetText("Status");
    bar->Panels(1)->SetText("Off");
    bar->Panels(1)->SetAlignment(TAlignment::taCenter);
    bar->Panels(1)->SetBevel(TBevel::bvNone);
    bar->Panels(2)->SetText("CH");
    // The class library's bar sits in the window's own status area, filling it.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setContentsMargins(0, 0, 0, 0);
    statusBar()->addWidget(bar, 1);
    bar->setMinimumHeight(19);
}

void TFmain::BindLayoutHandlers()
{
    // The window's name index is filled once the whole window stands; the navigation is
    // bound while it is built, through an index of its own.
    TComponentIndex index;
    index.AddTree(this);
    using Handler = void (TFmain::*)(QObject*);
    struct Binding {
        const char* name;
        Handler handler;
    };
    const Binding bindings[] = {
        {"homebtn", &TFmain::homebtnClick},
        {"btnMixer", &TFmain::btnMixerClick},
        {"chpageBtn1", &TFmain::chpageBtn1Click},
        {"AdvGlowButton72", &TFmain::chpageBtn1Click},
        {"AdvGlowButton73", &TFmain::chpageBtn1Click},
        {"auxPagbtn1", &TFmain::auxPagbtn1Click},
        {"auxPagbtn2", &TFmain::auxPagbtn1Click},
        {"auxPagbtn3", &TFmain::auxPagbtn1Click},
        {"auxPagbtn4", &TFmain::auxPagbtn1Click},
        {"inputBtn0", &TFmain::inputBtn0Click},
        {"inputBtn1", &TFmain::inputBtn0Click},
        {"Exit1", &TFmain::Exit1Click},
        {"StatusBar1", &TFmain::StatusBar1Click},
        {"moClear1", &TFmain::moClear1Click},
    };
    for (const Binding& b : bindings) {
        const Handler handler = b.handler;
        auto call = [this, handler](QObject* sender) { (this->*handler)(sender); };
        if (auto* cn = index.Find<TCnButton>(b.name))
            cn->OnClick = call;
        else if (auto* push = index.Find<TButton>(b.name))
            push->OnClick = call;
        else if (auto* item = index.Find<TMenuItem>(b.name))
            item->OnClick = call;
    }
}
