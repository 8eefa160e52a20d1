#pragma once
// The tables the editor pages are built from: every named control of the notebook's
// pages (EQ and dynamics, effects, aux sends, graphic EQ, memories, copy, system) with
// its container, class, place, caption, range and tag. The window builds the pages from
// them and the tests check the built window against the same tables.
#include "platform/widgets/Colors.h"
#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <climits>
#include <vector>

class QObject;
class QWidget;
class TControl;

namespace PageTables {

enum class Kind {
    UpDown, Edit, LabeledEdit, CnButton, Button, Label, StaticText, Slider, LedBar, Panel, GroupBox,
    ListBox, CheckListBox, ComboBox, RadioGroup, RadioButton, Image, PageControl, Notebook, Plot, PaintBox,
    GeqPanel,   // the scale panel of a graphic-EQ page (LGeqPanel)
    GeqFader,   // a graphic-EQ band fader (TSlider): the range is the band's, the tag its band
};

// The class a kind is built as, as the window's look-ups see it.
const char* ClassName(Kind kind);

enum Flag : unsigned {
    Disabled = 1u << 0,
    Hidden = 1u << 1,
    ReadOnly = 1u << 2,
    Horizontal = 1u << 3,   // up-downs, faders and bars lying down
    Checked = 1u << 4,      // radio buttons
    Tabless = 1u << 5,      // page controls whose tabs are a pixel (never seen)
    Centered = 1u << 6,     // edits whose text is centred
    MeterSections = 1u << 7,   // level bars coloured as the meters are (sections ending at 12 and 14)
};

constexpr TColor kNoColor = 0xFFFFFFFFu;

// One control of a page. parent is the object name of its container (a sheet or panel
// of the window, or a container earlier in the tables); "name#n" is page n of the
// notebook or page control of that name.
struct ControlRow {
    QString name;             // empty for a caption the code never looks up
    Kind kind = Kind::Label;
    QString parent;
    QRect bounds;
    QString caption;          // caption, text, or the label of a labelled edit
    bool ranged = false;      // up-downs, faders, bars
    int min = 0, max = 0, position = 0;
    int tag = 0;
    unsigned flags = 0;
    QStringList items;        // items of lists and radio groups; page captions of page controls and notebooks
    QStringList pageNames;    // object names of a page control's pages
    int columns = 0;
    int itemIndex = -1;
    int maxLength = 0;
    TColor color = kNoColor, fontColor = kNoColor;
};

// A numbered family (prefix + numbers) and its members in build order.
struct Family {
    QString title;
    std::vector<ControlRow> members;
};

// The families of the pages, containers before what they hold.
const std::vector<Family>& Families();
// Every other control of the pages: containers, single controls and captions, in build order.
const std::vector<ControlRow>& Singles();

// One parameter of an effect type: its label and its range on each processor.
struct EffectParam {
    const char* label;
    int min1, max1;   // FX1
    int min2, max2;   // FX2
};
// The parameters of each of the twelve effect types (5 to 12 each).
const std::vector<std::vector<EffectParam>>& EffectParams();
// The type selector's items, in type order.
const QStringList& EffectTypeItems();

// The wire numbers of the channels whose send aux row `row` (1-10) carries: 1-24, 38, 39,
// 42-45 for rows 1-8, 1-24 for 9 and 10.
QList<int> AuxSendChannels(int row);
// The graphic-EQ rows with faders at 96 kHz (1, 2, 4, 5) and their scale panels.
const QList<int>& Geq96Rows();
// The scale panel of a graphic-EQ row: page control 3 or 4, row 1-13.
QString GeqPanelName(int pageControl, int row);
// A band fader: "geq" (page control 3) or "zgeq" (4), the row 1-13, "fd" and the band 1-31.
QString GeqFaderName(int pageControl, int row, int band);

// The container a table row names under root: "name" or "name#page"; null when absent.
QWidget* ResolveParent(QObject* root, const QString& parent);

// The same look-up through an index of the named widgets under root, for building many
// rows: the tree is walked once and every control built after is added with Add. A name
// that two widgets share, or one the index does not know, is resolved by ResolveParent,
// so the answer is always ResolveParent's.
class ParentIndex {
public:
    explicit ParentIndex(QObject* root);
    // Adds w and the widgets under it.
    void Add(QObject* w);
    QWidget* Resolve(const QString& parent) const;

private:
    struct Names {
        QHash<QString, QWidget*> one;
        QSet<QString> shared;
        void Insert(const QString& name, QWidget* w);
        // Null with known false when the name is shared or absent.
        QWidget* Find(const QString& name, bool& known) const;
    };
    QObject* m_root;
    Names m_sheets;    // the tab sheets, which ResolveParent prefers
    Names m_widgets;
};

// Builds one control into parent as its row says: class, caption, range, items, bounds,
// tag, enabled and visible. Every table of the window is built through it.
TControl* BuildControl(const ControlRow& row, QWidget* parent);

}
