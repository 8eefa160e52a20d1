// What a channel-strip frame repaints in the shown window: the controls that changed and
// the scale under a moved fader, never the strip's group box, the panels, the pages or the
// window behind them; and what the screen then shows is the window as a whole repaint draws it.
#include "SyncWindowFixture.h"
#include "ui/FrmainLayout.h"
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QSet>
#include <ostream>

namespace {

// The widgets that got a paint event while it was installed.
struct PaintLog : QObject {
    QSet<QString> painted;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            painted << QString("%1 %2").arg(o->metaObject()->className(), o->objectName());
        return false;
    }
};

struct RepaintCase {
    const char* name;
    int selected;     // channel selected before the frames
    bool linked;      // channels 3 and 4 (indexes 2 and 3) are a linked pair
    int frameCh;      // the channel of the strip frames, wire numbering
    QSet<QString> allowed;   // widgets that may repaint
};
void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

class StripRepaint : public WindowTest, public ::testing::WithParamInterface<RepaintCase> {};

QImage OnScreen(QWidget* w)
{
    return QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_P(StripRepaint, RepaintsOnlyWhatChanged)
{
    const RepaintCase& c = GetParam();
    for (int ch = 0; ch < kChannelCount; ++ch)
        g_mixer.ch[ch].fader = uint8_t(ch % 43);
    X().SetLinkFlag(2, c.linked ? 1 : 0);
    w->resize(1225, 741);
    w->show();
    S().ShowSelectedChannel(c.selected);
    Drain();
    // The frame as the console sends it for a fader move (link, polarity, fader, mute,
    // pan, solo, digital input, delay 1200 on).
    auto frame = [&](int fader) {
        return MakeConsoleFrame(Cmd::ChannelStrip, {c.frameCh, c.linked ? 1 : 0, 0, fader, 0, 12, 0, 0, 12, 0, 0});
    };
    w->DispatchFrame(frame(20));   // the first frame may still settle the strip's other controls
    Drain();

    PaintLog log;
    qApp->installEventFilter(&log);
    for (int fader : {21, 25, 30}) {
        w->DispatchFrame(frame(fader));
        Drain();
    }
    qApp->removeEventFilter(&log);
    EXPECT_FALSE(log.painted.isEmpty()) << "the window is shown, a moved fader is repainted";
    for (const QString& p : log.painted)
        EXPECT_TRUE(c.allowed.contains(p)) << "repainted: " << p.toStdString();
    // The pieces repainted add up to the picture of the whole window.
    EXPECT_EQ(OnScreen(w.get()), w->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(
    Strips, StripRepaint,
    ::testing::Values(RepaintCase{"PlainStrip", 0, false, 4, {"TiSlider fad4", "TPaintBox PaintBox6"}},
                      RepaintCase{"SelectedStrip", 3, false, 4, {"TiSlider fad4", "TPaintBox PaintBox6"}},
                      RepaintCase{"LinkedPair", 2, true, 3,
                                  {"TiSlider fad3", "TPaintBox PaintBox5", "TiSlider fad4", "TPaintBox PaintBox6"}}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });

}
