// Start-up and shutdown of the editor: the whole program from its start until its main
// window is shown (target: under 0.5 s) and from there, the window closed at once, until
// the process has ended (target: under 20 ms); the program from its start to its window's
// first paint against a bare window of the same size (target: at most 2.5 times as long);
// the window's own share of that in-process;
// and one find-by-name on the real window's index (target: under 1 us; the index on its own
// is measured in ComponentIndexBench).
//
// The program runs offscreen from a copy with a name of its own: on quitting it ends every
// process of its own executable name, so the copy ends nothing but itself. It is asked to
// close its window once shown with SARONEL_QUIT_AFTER_SHOW=1 (which also keeps its discovery
// on loopback), which it reports with the line "saronel: shown" on its standard output, and
// to probe no serial port.
#include "support/TestSandbox.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {


QString ProgramPath()
{
    if (qEnvironmentVariableIsSet("SARONEL_EXE"))
        return qEnvironmentVariable("SARONEL_EXE");
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../saronel");
}

void ProgramStartAndQuit(benchmark::State& state)
{
    const QString program = ProgramPath();
    if (!QFileInfo::exists(program)) {
        state.SkipWithError(("no program at " + program + " (set SARONEL_EXE)").toStdString().c_str());
        return;
    }
    // A program without the hook would run its real discovery until it is ended: do not start it.
    QFile exe(program);
    if (!exe.open(QIODevice::ReadOnly) || !exe.readAll().contains("SARONEL_QUIT_AFTER_SHOW")) {
        state.SkipWithError("the program does not read SARONEL_QUIT_AFTER_SHOW");
        return;
    }
    exe.close();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QString("saronel-bench-%1").arg(QCoreApplication::applicationPid()));
    if (!dir.isValid() || !QFile::copy(program, copy)) {
        state.SkipWithError("cannot copy the program");
        return;
    }
    QFile::setPermissions(copy, QFile::permissions(program));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SARONEL_QUIT_AFTER_SHOW", "1");
    env.insert("SARONEL_SERIAL_PORTS", "");
    env.insert("XDG_RUNTIME_DIR", dir.path());
    double startupMs = 0, shutdownMs = 0, worstShutdownMs = 0;
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer t;
        t.start();
        p.start(copy, {});
        if (!p.waitForStarted(5000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        QByteArray out;
        qint64 shownNs = -1;
        while (shownNs < 0 && p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
            p.waitForReadyRead(50);
            out += p.readAllStandardOutput();
            if (out.contains("saronel: shown"))
                shownNs = t.nsecsElapsed();
        }
        if (!p.waitForFinished(10000)) {
            // Our own child, ended by its id: the program lacks the quit-after-show hook.
            p.kill();
            p.waitForFinished(2000);
            state.SkipWithError("the program did not quit after show (SARONEL_QUIT_AFTER_SHOW not read)");
            return;
        }
        const qint64 endNs = t.nsecsElapsed();
        if (shownNs < 0) {
            state.SkipWithError("the program did not report its window shown");
            return;
        }
        startupMs += shownNs / 1e6;
        shutdownMs += (endNs - shownNs) / 1e6;
        worstShutdownMs = std::max(worstShutdownMs, (endNs - shownNs) / 1e6);
        state.SetIterationTime(endNs / 1e9);
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["startup_ms"] = startupMs / n;
    state.counters["shutdown_ms"] = shutdownMs / n;
    state.counters["shutdown_worst_ms"] = worstShutdownMs;
}
BENCHMARK(ProgramStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Runs program until it writes line (nanoseconds from its start to that line in lineNs)
// and has ended. False when it did not start, write the line or end in time.
bool RunUntilLine(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                  const QString& dir, const QByteArray& line, qint64& lineNs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return false;
    QByteArray out;
    lineNs = -1;
    while (lineNs < 0 && p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
        p.waitForReadyRead(20);
        out += p.readAllStandardOutput();
        if (out.contains(line))
            lineNs = t.nsecsElapsed();
    }
    if (!p.waitForFinished(10000)) {
        // Our own child, ended by its id.
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    return lineNs >= 0;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Start-up to the first paint of the window against a bare QWidget window of the same
// size (1225 x 741), each a program of its own, in turn in the same run, on the platform
// this benchmark runs on (offscreen unless QT_QPA_PLATFORM says otherwise; xvfb-run with
// QT_QPA_PLATFORM=xcb for a real display). Both report their first paint the same way.
// Target: ratio (editor / bare, medians) at most 2.5.
void StartUpToFirstPaintAgainstBareWindow(benchmark::State& state)
{
    const QString program = ProgramPath();
    QFile exe(program);
    if (!QFileInfo::exists(program) || !exe.open(QIODevice::ReadOnly) || !exe.readAll().contains("SARONEL_QUIT_AFTER_PAINT")) {
        state.SkipWithError(("no program reading SARONEL_QUIT_AFTER_PAINT at " + program).toStdString().c_str());
        return;
    }
    exe.close();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QString("saronel-paint-%1").arg(QCoreApplication::applicationPid()));
    if (!dir.isValid() || !QFile::copy(program, copy)) {
        state.SkipWithError("cannot copy the program");
        return;
    }
    QFile::setPermissions(copy, QFile::permissions(program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SARONEL_QUIT_AFTER_PAINT", "1");
    env.insert("SARONEL_SERIAL_PORTS", "");
    env.insert("XDG_RUNTIME_DIR", dir.path());
    std::vector<double> bare, editor;
    for (auto _ : state) {
        qint64 bareNs = 0, editorNs = 0;
        if (!RunUntilLine(QCoreApplication::applicationFilePath(), {"--bare-window"}, env, dir.path(),
                          "bare: painted", bareNs)) {
            state.SkipWithError("the bare window did not paint");
            return;
        }
        if (!RunUntilLine(copy, {}, env, dir.path(), "saronel: painted", editorNs)) {
            state.SkipWithError("the editor did not report its first paint");
            return;
        }
        bare.push_back(bareNs / 1e6);
        editor.push_back(editorNs / 1e6);
        state.SetIterationTime(editorNs / 1e9);
    }
    const double b = Median(bare), e = Median(editor);
    state.counters["bare_ms"] = b;
    state.counters["editor_ms"] = e;
    state.counters["ratio"] = b > 0 ? e / b : 0;
}
BENCHMARK(StartUpToFirstPaintAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The window's own part: construct, create, show, close and destroy, in this process.
// Close and destroy together are the shutdown of the program, less its exit.
void WindowStartUpInProcess(benchmark::State& state)
{
    double phases[5] = {};   // construct, create, show, close, destroy (ms, summed)
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<TFmain>();
        phases[0] += t.nsecsElapsed() / 1e6;
        t.restart();
        w->FormCreate();
        phases[1] += t.nsecsElapsed() / 1e6;
        t.restart();
        w->show();
        w->FormShow();
        QCoreApplication::processEvents();
        phases[2] += t.nsecsElapsed() / 1e6;
        t.restart();
        w->FormClose();
        phases[3] += t.nsecsElapsed() / 1e6;
        t.restart();
        w.reset();
        phases[4] += t.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["construct_ms"] = phases[0] / n;
    state.counters["create_ms"] = phases[1] / n;
    state.counters["show_ms"] = phases[2] / n;
    state.counters["close_ms"] = phases[3] / n;
    state.counters["destroy_ms"] = phases[4] / n;
}
BENCHMARK(WindowStartUpInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// One window for the look-ups, made on first use and freed before the application goes.
std::unique_ptr<TFmain> g_window;

TFmain& Window()
{
    if (!g_window)
        g_window = std::make_unique<TFmain>();
    return *g_window;
}

// As the handlers look up a control: a built name, a class test.
void FindOnMainWindow(benchmark::State& state)
{
    TFmain& w = Window();
    const QString names[] = {"btnMut18", "fad45", "dc48v24", "sEdit7", "AuxPost10", "led48", "btnch1", "nbook"};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.Find<TCnButton>(names[i]));
        i = (i + 1) & 7;
    }
    state.counters["components"] = w.Components().Count();
}
BENCHMARK(FindOnMainWindow);

void BuildNameAndFindOnMainWindow(benchmark::State& state)
{
    TFmain& w = Window();
    int n = 0;
    for (auto _ : state) {
        n = n % 45 + 1;
        benchmark::DoNotOptimize(w.Find<TCnButton>(QStringLiteral("btnch%1").arg(n)));
    }
}
BENCHMARK(BuildNameAndFindOnMainWindow);

}

// The bare window of the comparison: a QWidget of the editor's size, shown until its first
// paint.
int RunBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1225, 741);
    ReportFirstPaint(&window, "bare: painted");
    window.show();
    return app.exec();
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--bare-window") == 0)
        return RunBareWindow(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SARONEL_SERIAL_PORTS", "");
    QApplication app(argc, argv);
    EmptyProcessTable table;
    InstallProcessTable(&table);
    Seams::Hooks hooks;
    hooks.exitProgram = [](int) {};
    hooks.messageBox = [](const QString&, const QString&, Seams::Buttons) { return Seams::Answer::Ok; };
    Seams::Install(hooks);
    // The in-process windows discover on loopback only.
    DiscoveryConfig& d = TFmain::DiscoverySettings();
    d.broadcastAddress = d.bindAddress = QStringLiteral("127.0.0.1");
    d.requestBindPort = d.moduleBindPort = 0;
    d.requestDestPort = d.moduleDestPort = 9;
    d.portLister = [] { return QStringList(); };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
