// What a gate frame repaints in the shown window: the controls whose picture it changes,
// and of the panels and pages behind them only what lies under a changed edit; and what
// the screen then shows is the window as a whole repaint draws it.
#include "SyncWindowFixture.h"
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QSet>
#include <ostream>

namespace {

// Each widget painted while it is installed, with what it painted, on the window.
struct PaintLog : QObject {
    QWidget* window = nullptr;
    QList<QPair<QString, QRect>> painted;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            painted.append({QString("%1 %2").arg(w->metaObject()->className(), w->objectName()),
                            QRect(w->mapTo(window, r.topLeft()), r.size())});
        }
        return false;
    }
};

struct GateCase {
    const char* name;
    int frameCh;                  // wire numbering; channel 1 is selected
    std::vector<int> before;      // threshold, attack, release, low pass, high pass, off
    std::vector<int> after;
    QSet<QString> changed;        // the controls whose picture the frame changes
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateRepaint : public WindowTest, public ::testing::WithParamInterface<GateCase> {};

QImage OnScreen(QWidget* w)
{
    return QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray GateFrame(int ch, const std::vector<int>& v)
{
    QByteArray payload(1, char(ch));
    for (int b : v)
        payload += char(b);
    return MakeConsoleFrame(Cmd::Gate, payload);
}

TEST_P(GateRepaint, RepaintsOnlyWhatChanged)
{
    const GateCase& c = GetParam();
    w->resize(1225, 741);
    w->show();
    S().ShowSelectedChannel(0);
    Drain();
    for (int ch = 1; ch <= 2; ++ch)
        w->DispatchFrame(GateFrame(ch, c.before));
    Drain();

    PaintLog log;
    log.window = w.get();
    qApp->installEventFilter(&log);
    w->DispatchFrame(GateFrame(c.frameCh, c.after));
    Drain();
    qApp->removeEventFilter(&log);

    // An edit's frame has rounded corners, so what lies beneath an edit is painted with it;
    // the plot and the pictures cover their place whole.
    QRegion underEdits;
    for (const QString& entry : c.changed) {
        auto* control = w->findChild<QWidget*>(entry.section(' ', 1));
        ASSERT_TRUE(control) << entry.toStdString();
        if (entry.startsWith("TEdit "))
            underEdits += QRect(control->mapTo(w.get(), QPoint(0, 0)), control->size());
    }
    QSet<QString> painted;
    for (const auto& [who, where] : log.painted) {
        painted << who;
        if (!c.changed.contains(who)) {
            EXPECT_EQ(underEdits & where, QRegion(where)) << who.toStdString() << " repainted, not under a changed edit";
        }
    }
    for (const QString& control : c.changed)
        EXPECT_TRUE(painted.contains(control)) << control.toStdString() << " changed and was not repainted";
    // The pieces repainted add up to the picture of the whole window.
    EXPECT_EQ(OnScreen(w.get()), w->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Both filters off and the gate off, as a console sends them in a stream; then with both on.
const std::vector<int> kOff{3, 4, 5, 72, 0, 1};
const std::vector<int> kFiltersOn{3, 4, 5, 60, 14, 0};

INSTANTIATE_TEST_SUITE_P(
    Frames, GateRepaint,
    ::testing::Values(
        GateCase{"SameValuesAgain", 1, kOff, kOff, {"LFFt Gft"}},
        GateCase{"AnotherChannelWithTheValuesShown", 2, kOff, kOff, {"LFFt Gft"}},
        GateCase{"NewThreshold", 1, kOff, {9, 4, 5, 72, 0, 1}, {"LFFt Gft", "TImage gimg", "TEdit gatekbed"}},
        GateCase{"FiltersOnAgain", 1, kFiltersOn, kFiltersOn, {"LFFt Gft"}},
        GateCase{"FiltersMoved", 1, kFiltersOn, {3, 4, 5, 50, 20, 0}, {"LFFt Gft"}}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

}   // namespace
