// The controls of the editor pages (EQ, dynamics, effects, aux sends, graphic EQ, memories,
// copy, system), built from the page tables into the sheets and panels the layout made.
#include "controls/LFFt.h"
#include "controls/LGeqPanel.h"
#include "controls/TSlider.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/PageTables.h"
#include <QHash>
#include <QPainter>
#include <QPixmap>

using namespace PageTables;

namespace {

// Turns the rows of the page tables into widgets and hangs them in the layout. BuildPages walks
// the single rows and then the families, looks up each row's parent by name in an index, and has
// BuildControl make the widget. Create picks the class from the row's kind and applies the
// settings particular to it, while BuildControl adds what all kinds share. Since each new widget
// joins the index only once it is built, a row for a container must come before the rows placed in
// it.
TOrientation OrientationOf(const ControlRow& s)
{
    return (s.flags & Horizontal) ? TOrientation::Horizontal : TOrientation::Vertical;
}

// One control as its row describes it; returns its control side for the common settings.
TControl* Create(const ControlRow& s, QWidget* parent)
{
    switch (s.kind) {
    case Kind::UpDown: {
        auto* u = new TUpDown(parent, s.name);
        u->SetOrientation(OrientationOf(s));
        // The range goes in before the position, so that the position is taken against the row's
        // own limits and not the widget's initial ones. The sliders and bars below keep the same
        // order.
        u->SetMin(s.min);
        u->SetMax(s.max);
        u->SetPosition(s.position);
        return u;
    }
    case Kind::Edit:
    case Kind::LabeledEdit: {
        TEdit* e = s.kind == Kind::Edit ? new TEdit(parent, s.name) : new TLabeledEdit(parent, s.name);
        // The caption lands in different places: a labelled edit shows it on the attached label
        // and gets no text from the row, while a plain edit takes it as its text. The cast holds
        // because the kind chose the class just above.
        if (s.kind == Kind::LabeledEdit)
            static_cast<TLabeledEdit*>(e)->EditLabel()->SetCaption(s.caption);
        else
            e->SetText(s.caption);
        e->SetReadOnly(s.flags & ReadOnly);
        e->SetMaxLength(s.maxLength);
        // kNoColor means the row has no opinion, and the widget keeps the colour it was
        // constructed with. The same test guards each colour below.
        if (s.color != kNoColor)
            e->SetColor(s.color);
        if (s.flags & Centered)
            e->setAlignment(Qt::AlignCenter);
        return e;
    }
    case Kind::CnButton: {
        auto* b = new TCnButton(parent, s.name);
        b->SetCaption(s.caption);
        return b;
    }
    case Kind::Button: {
        auto* b = new TButton(parent, s.name);
        b->SetCaption(s.caption);
        return b;
    }
    case Kind::Label:
    case Kind::StaticText: {
        TLabel* l = s.kind == Kind::Label ? new TLabel(parent, s.name) : new TStaticText(parent, s.name);
        l->SetCaption(s.caption);
        if (s.kind == Kind::StaticText) {
            static_cast<TStaticText*>(l)->SetSunken(true);
            l->SetAlignment(TAlignment::taCenter);
        }
        if (s.fontColor != kNoColor)
            l->SetFontColor(s.fontColor);
        return l;
    }
    case Kind::Slider: {
        auto* sl = new TiSlider(parent, s.name);
        sl->SetOrientation(OrientationOf(s));
        sl->SetMin(s.min);
        sl->SetMax(s.max);
        sl->SetPosition(s.position);
        return sl;
    }
    case Kind::LedBar: {
        auto* bar = new TiLedBar(parent, s.name);
        bar->SetOrientation(OrientationOf(s));
        bar->SetMin(s.min);
        bar->SetMax(s.max);
        // The section ends are fixed numbers, not derived from min and max, so a row with this
        // flag needs a range that suits them.
        if (s.flags & MeterSections)
            bar->SetSectionEnds(12, 14);
        bar->SetPosition(s.position);
        return bar;
    }
    case Kind::Panel: {
        auto* p = new TPanel(parent, s.name);
        p->SetBevelOuter(TBevel::bvLowered);
        if (s.color != kNoColor)
            p->SetColor(s.color);
        return p;
    }
    case Kind::GroupBox: {
        auto* g = new TGroupBox(parent, s.name);
        g->SetCaption(s.caption);
        return g;
    }
    case Kind::ListBox:
    case Kind::CheckListBox: {
        TListBox* l = s.kind == Kind::ListBox ? new TListBox(parent, s.name) : new TCheckListBox(parent, s.name);
        for (const QString& item : s.items)
            l->Add(item);
        l->SetColumns(s.columns);
        if (s.color != kNoColor)
            l->SetColor(s.color);
        if (s.fontColor != kNoColor)
            l->SetFontColor(s.fontColor);
        return l;
    }
    case Kind::ComboBox: {
        auto* c = new TComboBox(parent, s.name);
        // The items go in first because the index refers to them.
        c->SetItems(s.items);
        c->SetItemIndex(s.itemIndex);
        return c;
    }
    case Kind::RadioGroup: {
        auto* g = new TRadioGroup(parent, s.name);
        g->SetCaption(s.caption);
        g->SetColumns(s.columns);
        g->SetItems(s.items);
        g->SetItemIndex(s.itemIndex);
        return g;
    }
    case Kind::RadioButton: {
        auto* r = new TRadioButton(parent, s.name);
        r->SetCaption(s.caption);
        r->SetChecked(s.flags & Checked);
        return r;
    }
    case Kind::Image: {
        auto* img = new TImage(parent, s.name);
        // A picture is made only when there is a colour and an area to fill; a QPixmap of empty
        // size is null and cannot be painted. Otherwise the image starts without one.
        if (s.color != kNoColor && !s.bounds.isEmpty()) {
            QPixmap blank(s.bounds.size());
            blank.fill(ToQColor(s.color));
            img->SetPicture(blank);
        }
        return img;
    }
    case Kind::PageControl: {
        auto* pc = new TPageControl(parent, s.name);
        // The loop runs over the captions; value(i) gives an empty name when pageNames is shorter,
        // where plain indexing would run off its end.
        for (int i = 0; i < s.items.size(); ++i)
            pc->AddPage(s.pageNames.value(i), s.items[i]);
        if (s.flags & Tabless) {
            pc->SetTabWidth(1);
            pc->SetTabHeight(1);
        }
        return pc;
    }
    case Kind::Plot:
        return new LFFt(parent, s.name);
    case Kind::Notebook: {
        auto* nb = new TNotebook(parent, s.name);
        for (const QString& caption : s.items)
            nb->AddPage(caption);
        return nb;
    }
    case Kind::PaintBox:
        return new TPaintBox(parent, s.name);
    case Kind::GeqPanel: {
        auto* g = new LGeqPanel(parent, s.name);
        g->SetCaption(s.caption);
        return g;
    }
    case Kind::GeqFader: {
        // The travel is 96 pixels whatever the range.
        auto* f = new TSlider(parent, s.name);
        f->SetMin(s.min);
        f->SetMax(s.max);
        // Pixels per step: a max of 24 gives 96 / 24 = 4.0, a max of 48 gives 2.0. A max of zero
        // or less takes the fixed 2.0, which also avoids dividing by zero.
        f->SetRatio(s.max > 0 ? 96.0 / s.max : 2.0);
        f->SetPos(s.position);
        return f;
    }
    }
    // Reached by a kind without a case above; BuildControl hands the null on and BuildPages leaves
    // the row out.
    return nullptr;
}

// The two thumb pictures of the graphic-EQ band faders (16 by 30): image 0 while a
// fader is held, image 1 at rest.
void AddFaderThumbs(TImageList* list)
{
    // The order of this list fixes the image numbers: swapping it would make BuildPages put the
    // held picture on resting faders.
    for (bool held : {true, false}) {
        QPixmap thumb(list->Width(), list->Height());
        thumb.fill(Qt::transparent);
        QPainter p(&thumb);
        p.setPen(QColor(40, 40, 40));
        p.setBrush(held ? QColor(230, 120, 30) : QColor(190, 190, 190));
        // The half-pixel inset runs the outline through the middle of the outermost pixels, so it
        // is not cut at the edge: for 16 by 30 it spans 0.5 to 15.5 and 0.5 to 29.5.
        p.drawRoundedRect(QRectF(0.5, 0.5, list->Width() - 1.0, list->Height() - 1.0), 2, 2);
        p.setPen(held ? Qt::white : Qt::black);
        p.drawLine(2, list->Height() / 2, list->Width() - 3, list->Height() / 2);
        // Painting must end before the pixmap is handed over, as a QPixmap should not be copied
        // while a painter is active on it.
        p.end();
        list->Add(thumb);
    }
}

}   // namespace

TControl* PageTables::BuildControl(const ControlRow& s, QWidget* parent)
{
    // Without a parent nothing is created, so no stray top-level widget appears.
    TControl* c = parent ? Create(s, parent) : nullptr;
    if (!c)
        return nullptr;
    c->SetTag(s.tag);
    c->SetBounds(s.bounds.x(), s.bounds.y(), s.bounds.width(), s.bounds.height());
    // The flags only switch off; a row without them leaves the widget's initial state alone.
    if (s.flags & Disabled)
        c->SetEnabled(false);
    if (s.flags & Hidden)
        c->SetVisible(false);
    return c;
}

void TFmain::BuildPages()
{
    // Containers are found through an index of the named widgets, which grows with every
    // control built; the window's own name index is built only after this.
    ParentIndex containers(this);
    auto* thumbs = new TImageList(this, "ThumbImageList", 16, 30);
    AddFaderThumbs(thumbs);
    const QPixmap released = thumbs->Image(1);
    // A container the layout does not have: its controls are left out.
    auto build = [&](const ControlRow& s) {
        TControl* c = BuildControl(s, containers.Resolve(s.parent));
        if (c)
            containers.Add(c->AsWidget());
        return c;
    };
    for (const ControlRow& s : Singles())
        build(s);
    // The cast is null both for a row that was left out and for any control that is not a TSlider,
    // so only the band faders get the resting picture.
    for (const Family& f : Families())
        for (const ControlRow& s : f.members)
            if (auto* fader = dynamic_cast<TSlider*>(build(s)))
                fader->SetImage(released);
}
