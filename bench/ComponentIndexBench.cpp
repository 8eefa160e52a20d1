// Find-by-name over a window-sized index: the handlers build a name and look it up
// on every event, so a look-up must stay well under a microsecond.
#include "platform/widgets/ComponentIndex.h"
#include "platform/widgets/Widgets.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Window {
    QWidget root;
    TComponentIndex index;
    Window()
    {
        // About the main window's count: 2,000 controls of a few classes.
        for (int i = 1; i <= 400; ++i) {
            new TCnButton(&root, "btnch" + QString::number(i));
            new TiSlider(&root, "fad" + QString::number(i));
            new TUpDown(&root, "aux" + QString::number(i % 10 + 1) + "_bus" + QString::number(i));
            new TEdit(&root, "ed_aux" + QString::number(i % 10 + 1) + "_bus" + QString::number(i));
            new TLabel(&root, "lbl" + QString::number(i));
        }
        index.AddTree(&root);
    }
};

Window& window()
{
    static Window w;
    return w;
}

void FindPrebuiltName(benchmark::State& state)
{
    Window& w = window();
    const QString name = QStringLiteral("btnch217");
    for (auto _ : state)
        benchmark::DoNotOptimize(w.index.Find<TCnButton>(name));
}
BENCHMARK(FindPrebuiltName);

void FindWithoutClassTest(benchmark::State& state)
{
    Window& w = window();
    const QString name = QStringLiteral("btnch217");
    for (auto _ : state)
        benchmark::DoNotOptimize(w.index.FindComponent(name));
}
BENCHMARK(FindWithoutClassTest);

// As the handlers do it: the name is built from a prefix and a number first.
void BuildNameAndFind(benchmark::State& state)
{
    Window& w = window();
    int n = 0;
    for (auto _ : state) {
        n = n % 400 + 1;
        benchmark::DoNotOptimize(w.index.Find<TUpDown>(QStringLiteral("aux%1_bus%2").arg(n % 10 + 1).arg(n)));
    }
}
BENCHMARK(BuildNameAndFind);

void FindMissingOrWrongClass(benchmark::State& state)
{
    Window& w = window();
    const QString missing = QStringLiteral("btnch40x"), wrong = QStringLiteral("fad12");
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.index.Find<TCnButton>(missing));
        benchmark::DoNotOptimize(w.index.Find<TCnButton>(wrong));
    }
}
BENCHMARK(FindMissingOrWrongClass);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
