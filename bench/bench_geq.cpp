// The cost of the graphic-EQ page in the real main window, shown offscreen on the 48 kHz page.
//
// Targets: one mouse move of an offline band drag (fader, model, band and gain texts, and
// the repaint of that one fader) under 0.2 ms; ShowAllGeqSliders with every band's value
// changed, including the repaint of the shown page, under 5 ms.
#include "console/Lxover.h"
#include "controls/TSlider.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include "WindowBench.h"

namespace {

TFmain* g_window = nullptr;

void SendMouse(QWidget* w, QEvent::Type type, int y)
{
    const QPointF at(8, y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void OpenThe48kHzPage()
{
    g_system.sampleRate = 1;
    g_window->Find<TButton>("geqbtn")->Click();
    QCoreApplication::processEvents();
}

void BM_GeqDragMove(benchmark::State& state)
{
    OpenThe48kHzPage();
    TSlider* fader = g_window->Find<TSlider>("zgeq1fd16");
    fader->SetPos(24);
    QCoreApplication::processEvents();
    SendMouse(fader, QEvent::MouseButtonPress, 60);
    int y = 60;
    for (auto _ : state) {
        y = y == 60 ? 40 : 60;   // every move changes the band
        SendMouse(fader, QEvent::MouseMove, y);
        QCoreApplication::processEvents();   // and the fader's repaint
    }
    SendMouse(fader, QEvent::MouseButtonRelease, y);
}
BENCHMARK(BM_GeqDragMove)->Unit(benchmark::kMicrosecond);

void BM_ShowAllGeqSliders(benchmark::State& state)
{
    OpenThe48kHzPage();
    int shift = 0;
    for (auto _ : state) {
        shift = shift ? 0 : 1;
        for (int r = 0; r < kGeqRowCount; ++r)
            for (int b = 0; b < kGeqBandCount; ++b)
                g_mixer.geq[r].band[b] = uint8_t((r + b) % 40 + shift * 5);
        g_window->ShowAllGeqSliders();
        QCoreApplication::processEvents();   // the repaint of the shown page
    }
}
BENCHMARK(BM_ShowAllGeqSliders)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
