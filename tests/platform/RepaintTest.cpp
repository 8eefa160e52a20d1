// Which stand-ins repaint, and what beneath them: a setter given the value the control
// already has repaints nothing, and a control that fills itself whole repaints alone.
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Sliders.h"
#include <QApplication>
#include <QPaintEvent>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>

namespace {

// Counts paint events per object. Installed on qApp it sees the events of every widget, so one
// counter covers the control, its siblings and its parents. Reading a widget that never painted
// through operator[] adds an entry of 0, which is what the "no repaint" checks compare with.
struct PaintCounter : QObject {
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints[o];
        // False lets the event travel on; true would swallow it and the widget would never paint.
        return false;
    }
};

// update() only asks for a paint, which comes when events are processed. Several rounds also
// deliver what an earlier round posted, so the first paints after show() are over before counting
// starts.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A shown parent panel holding the control; the parent's own paints are counted too.
struct Shown {
    // Owns the whole tree: the panel and any control made under it go with it, so raw pointers
    // suffice elsewhere. It must stay declared before parent, whose initialiser uses it.
    std::unique_ptr<QWidget> top{new QWidget};
    TPanel* parent = new TPanel(top.get(), "parent");
    Shown()
    {
        top->resize(200, 200);
        parent->setGeometry(0, 0, 200, 200);
    }
};

// The functions take a plain QWidget so that rows for different classes fit one table; each casts
// back to its own class inside.
struct SetterCase {
    const char* name;
    std::function<QWidget*(QWidget*)> make;          // the control, its values set
    std::function<void(QWidget*)> same, changed;     // a setter with the value it has / another
};
// googletest finds this by argument lookup and shows the row's name in a failure instead of its
// raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class Setters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(Setters, RepaintOnlyWhenTheValueChanges)
{
    const SetterCase& c = GetParam();
    Shown s;
    QWidget* w = c.make(s.parent);
    w->setGeometry(10, 10, 60, 60);
    s.top->show();
    Settle();
    PaintCounter count;
    qApp->installEventFilter(&count);
    c.same(w);
    Settle();
    EXPECT_EQ(count.paints[w], 0) << "unchanged";
    c.changed(w);
    Settle();
    // The count was not reset after the unchanged call, so 1 means this call alone painted, and
    // that its update requests merged into a single paint.
    EXPECT_EQ(count.paints[w], 1) << "changed";
    qApp->removeEventFilter(&count);
}

// V can be a reference, as with const QString&, where the caller passes temporaries. Capturing by
// copy stores the string itself in each lambda, so the rows stay valid when the tests run later;
// capturing by reference would leave them dangling.
template <class T, class V> SetterCase Case(const char* name, void (T::*set)(V), V value, V other)
{
    return {name,
            [set, value](QWidget* parent) {
                auto* w = new T(parent);
                (w->*set)(value);
                return w;
            },
            [set, value](QWidget* w) { (static_cast<T*>(w)->*set)(value); },
            [set, other](QWidget* w) { (static_cast<T*>(w)->*set)(other); }};
}

// The last argument turns each row's name into part of its test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    StandIns, Setters,
    ::testing::Values(Case<TPanel, TColor>("PanelColor", &TPanel::SetColor, clRed, clBlue),
                      Case<TPanel, const QString&>("PanelCaption", &TPanel::SetCaption, QString("a"), QString("b")),
                      Case<TGroupBox, TColor>("GroupBoxFontColor", &TGroupBox::SetFontColor, clRed, clBlue),
                      Case<TCnButton, TColor>("ButtonColor", &TCnButton::SetColor, clRed, clBlue),
                      Case<TCnButton, TColor>("ButtonFontColor", &TCnButton::SetFontColor, clRed, clBlue),
                      Case<TCnButton, const QString&>("ButtonCaption", &TCnButton::SetCaption, QString("ON"), QString("OFF")),
                      Case<TiSlider, double>("SliderPosition", &TiSlider::SetPosition, 10.0, 20.0),
                      Case<TiSlider, double>("SliderMax", &TiSlider::SetMax, 42.0, 24.0),
                      Case<TiSlider, double>("SliderMin", &TiSlider::SetMin, 0.0, 2.0),
                      Case<TiLedBar, double>("LedBarPosition", &TiLedBar::SetPosition, 3.0, 5.0),
                      Case<TiLedBar, double>("LedBarMax", &TiLedBar::SetMax, 15.0, 12.0),
                      Case<TPaintBox, TColor>("PaintBoxColor", &TPaintBox::SetColor, clRed, clBlue)),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// A control that fills itself whole repaints without its parent; a paint box with no
// colour shows what lies beneath, so its parent repaints with it.
TEST(Opaque, ControlsThatFillThemselvesRepaintAlone)
{
    struct Row {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        bool parentRepaints;
    };
    const Row rows[] = {
        {"panel", [](QWidget* p) { return new TPanel(p); }, false},
        {"colour button", [](QWidget* p) { return new TCnButton(p); }, false},
        {"coloured paint box",
         [](QWidget* p) {
             auto* b = new TPaintBox(p);
             b->SetColor(clBtnFace);
             return b;
         },
         false},
        {"clear paint box", [](QWidget* p) { return new TPaintBox(p); }, true},
        {"fader", [](QWidget* p) { return new TiSlider(p); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shown s;
        QWidget* w = r.make(s.parent);
        w->setGeometry(10, 10, 60, 60);
        s.top->show();
        Settle();
        PaintCounter count;
        qApp->installEventFilter(&count);
        w->update();
        Settle();
        qApp->removeEventFilter(&count);
        EXPECT_EQ(count.paints[w], 1);
        // Only whether the parent painted matters here, not how often: Qt must redraw what lies
        // behind a control that does not promise to fill itself.
        EXPECT_EQ(count.paints[s.parent] > 0, r.parentRepaints);
    }

    // A fader over a coloured paint box, as on a strip: the box repaints, its parent not.
    Shown s;
    auto* scale = new TPaintBox(s.parent);
    scale->SetColor(clBtnFace);
    scale->setGeometry(10, 10, 60, 150);
    // Made after the scale, so it is stacked above it. It spans x 30 to 43 and y 13 to 154, wholly
    // inside the scale's 10 to 69 and 10 to 159; a fader sticking out would need the parent to
    // paint the rest.
    auto* fader = new TiSlider(s.parent);
    fader->setGeometry(30, 13, 14, 142);
    s.top->show();
    Settle();
    PaintCounter count;
    qApp->installEventFilter(&count);
    fader->SetPosition(40);
    Settle();
    qApp->removeEventFilter(&count);
    EXPECT_EQ(count.paints[fader], 1);
    EXPECT_EQ(count.paints[scale], 1);
    EXPECT_EQ(count.paints[s.parent], 0);
    EXPECT_EQ(count.paints[s.top.get()], 0);
}

}
