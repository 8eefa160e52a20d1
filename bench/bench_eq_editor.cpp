// The EQ and gate editors as the user works them, in the real main window offscreen, over
// a transport that takes every frame and drops it.
//
// Targets: one drag move of a picked band end to end (a mouse move event on the plot, model,
// frame written, the band's curve recomputed and the plot shown redrawn) under 2 ms, so a
// 60 Hz drag never lags;
// a pick-up move (the point search alone) and one gate up-down step without its pause
// well under that.
#include "console/Client.h"
#include "console/Lxover.h"
#include "controls/LFFt.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include "WindowBench.h"

namespace {

class DiscardingClient : public Client {
public:
    void SetTarget(const QString&) override {}
    QString GetTarget() const override { return {}; }
    void Open() override {}
    void Close() override {}
    int Write(const uint8_t*, int count) override
    {
        ++writes;
        return count;
    }
    int Read(uint8_t*, int) override { return 0; }
    bool IsOpen() const override { return true; }
    int Available() const override { return 0; }
    int64_t writes = 0;
};

TFmain* g_window = nullptr;
DiscardingClient g_client;

LFFt* Prepare()
{
    g_window->Find<TPageControl>("eqpg")->SetActivePageIndex(3);
    g_window->m_xover->SelectChannel(0);
    g_window->Sync()->ShowSelectedChannel(0);
    QCoreApplication::processEvents();
    if (!g_window->IsEqOn())
        g_window->Find<TCnButton>("EQPowerBtn")->Click();
    g_window->m_client = &g_client;
    g_window->m_xover->m_online = 1;
    return g_window->Find<LFFt>("LFFt1");
}

QPoint Inside(LFFt* plot, int step)
{
    return QPoint(plot->GetPlotLeft() + 20 + step % 200, plot->GetPlotTop() + 20 + step % 60);
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The pixel of point i's marker on the plot.
QPoint MarkerPixel(LFFt* plot, int i)
{
    const TFFtBlock& b = plot->Block(i);
    return QPoint(plot->GetPlotLeft() + int(plot->ScreenX(b.x)), plot->GetPlotTop() + int(plot->ScreenY(b.y)));
}

// As the user drags: band 2's point picked with a left press on its marker, then one mouse
// move with the button held per iteration.
void BM_DragMove(benchmark::State& state)
{
    LFFt* plot = Prepare();
    g_window->m_xover->SetEqBandGain(24, EqBand{1}, 0);
    g_window->Sync()->ShowEqBandCurve(1, 0);
    QCoreApplication::processEvents();
    SendMouse(plot, QEvent::MouseButtonPress, MarkerPixel(plot, 2));
    if (g_window->m_dragPoint != 2) {
        state.SkipWithError("the press did not pick band 2's point");
        SendMouse(plot, QEvent::MouseButtonRelease, MarkerPixel(plot, 2));
        return;
    }
    int step = 0;
    QPoint p;
    const int64_t writes = g_client.writes;
    for (auto _ : state) {
        p = Inside(plot, ++step);
        SendMouse(plot, QEvent::MouseMove, p);
        QCoreApplication::processEvents();   // and the repaint
    }
    SendMouse(plot, QEvent::MouseButtonRelease, p);
    state.counters["frames_per_move"] = double(g_client.writes - writes) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

void BM_PickUpMove(benchmark::State& state)
{
    LFFt* plot = Prepare();
    int step = 0;
    for (auto _ : state) {
        g_window->m_eqMouseHeld = 1;
        g_window->m_dragPoint = -1;
        const QPoint p = Inside(plot, ++step);
        g_window->LFFt1MouseMove(plot, ssLeft, p.x(), p.y());
    }
    g_window->ReleaseEqDrag();
}
BENCHMARK(BM_PickUpMove)->Unit(benchmark::kMicrosecond);

void BM_GateUpDownStep(benchmark::State& state)
{
    Prepare();
    g_window->Find<TPageControl>("eqpg")->SetActivePageIndex(1);
    auto* u = g_window->Find<TUpDown>("bigThresUp");
    u->SetEnabled(true);
    int step = 0;
    for (auto _ : state) {
        u->SetPosition(++step % 24);
        g_window->bigThresUpClick(u);
    }
}
BENCHMARK(BM_GateUpDownStep)->Unit(benchmark::kMicrosecond);

}   // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv, g_window, [](TFmain& w) { w.resize(1225, 741); },
        [](TFmain& w) { w.m_client = nullptr; });   // the window never owns the discarding transport
}
