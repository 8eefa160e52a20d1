// Arbitrary bytes loaded as a preset or scene file through the real Load button of the
// memories page, offscreen: the file dialog answers with a file of the kind's extension
// that holds the input, which then goes through the read, the checks, the store into the
// model, the uploads to a stand-in console and the window's refresh. A refused file
// changes nothing; an accepted one changes only what its kind covers; the window is
// usable again afterwards and nothing indexes past a table.
#include "console/Lxover.h"
#include "console/MixerModel.h"
#include "console/PresetFile.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "support/FakeClient.h"
#include "SandboxedApp.h"
#include "support/TestSandbox.h"
#include "ui/Frmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The input: two bytes that set the scene, then the file's bytes.
//   byte 0: bits 0-1 the kind; bit 2 the kind's header is put before the file's bytes, so
//           the payload paths run and not only the checks; bit 3 the link is open; bit 4
//           every question is answered Yes; bit 5 no channel is selected; bit 6 the console
//           is silent (no ready answers, no acknowledgements); bit 7 the console runs at
//           48 kHz (else 96 kHz)
//   byte 1: bits 0-3 the graphic-EQ tab shown (some past the last tab); bit 4 the effect
//           processor shown; bits 5-7 the type that processor's group shows; the whole
//           byte, modulo 45, the selected channel
namespace {

struct Harness {
    QApplication* app = nullptr;
    TFmain* window = nullptr;
    FakeClient* console = nullptr;
    QTemporaryDir* dir = nullptr;
    QString startFolder;
};

struct Run {
    bool answerYes = false;
    bool silent = false;
};
Run g_run;

// The console's answers, given at once: a ready frame for every ping and, unless every
// third block is lost, the acknowledgement of every upload block.
void Answer(TFmain& w, const QByteArray& f)
{
    if (g_run.silent || f.size() < 5)
        return;
    static int uploads = 0;
    switch (uint8_t(f[4])) {
    case 0x81:
        w.DispatchFrame(QByteArray::fromHex("10023004070181"));
        break;
    case 0x7E:
        if (f.size() > 9 && uint8_t(f[6]) == 4 && (uploads++ % 3) != 1)
            w.DispatchFrame(QByteArray::fromHex("100230040b017e00") + f.mid(7, 3));
        break;
    default:
        break;
    }
}

Harness& Setup()
{
    static Harness h = [] {
        Harness made;
        made.app = StartSandboxedApplication("fuzz_presets");
        made.dir = new QTemporaryDir;
        made.startFolder = QDir::currentPath();
        Seams::Hooks hooks = Seams::Current();
        hooks.waitAndProcess = [](int) { QCoreApplication::sendPostedEvents(); };
        hooks.messageBox = [](const QString&, const QString&, Seams::Buttons b) {
            if (b == Seams::Buttons::Ok)
                return Seams::Answer::Ok;
            return g_run.answerYes ? Seams::Answer::Yes : Seams::Answer::No;
        };
        Seams::Install(hooks);
        CloseEveryModalAtOnce(made.app);
        made.window = new TFmain;
        made.window->show();
        made.console = new FakeClient;
        TFmain* w = made.window;
        made.console->onWrite = [w](const QByteArray& f) { Answer(*w, f); };
        return made;
    }();
    return h;
}

void Serve()
{
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Every record of a table but the one at skip (-1: none) is as it was.
template <typename T, size_t N>
bool SameBut(const T (&now)[N], const T (&was)[N], int skip)
{
    for (size_t i = 0; i < N; ++i)
        if (int(i) != skip && !SameBytes(&now[i], &was[i], sizeof now[i]))
            return false;
    return true;
}

// Everything but what the kind's load may change is as it was.
bool OnlyTargetChanged(int kind, int ch, int geqRow, int fx, const MixerModel& before)
{
    if (kind != PresetDsp && kind != PresetGeq && kind != PresetDfx)
        return true;
    return SameBut(g_mixer.ch, before.ch, kind == PresetDsp ? ch : -1)
           && SameBut(g_mixer.geq, before.geq, kind == PresetGeq ? geqRow : -1)
           && SameBut(g_mixer.fx, before.fx, kind == PresetDfx ? fx : -1)
           && SameBytes(g_mixer.aux, before.aux, sizeof before.aux);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness& h = Setup();
    if (size < 2)
        return 0;
    TFmain& w = *h.window;
    const uint8_t a = data[0], b = data[1];
    const int kind = a & 3;
    g_run.answerYes = (a & 16) != 0;
    g_run.silent = (a & 64) != 0;

    std::memset(&g_mixer, 0, sizeof g_mixer);
    std::memset(&g_system, 0, sizeof g_system);
    g_system.sampleRate = (a >> 7) & 1;
    // The pages that name the GEQ row and the effect processor.
    if (auto* geq = qobject_cast<TPageControl*>(w.FindGeqPageControl()))
        geq->SetActivePageIndex(b & 15);
    if (auto* fx = w.Find<TPageControl>("effectpg"))
        fx->SetActivePageIndex((b >> 4) & 1);
    if (auto* group = w.Find<TRadioGroup>(QString("efgpx%1").arg(((b >> 4) & 1) + 1)))
        group->SetItemIndex(b >> 5);
    if (a & 32)
        std::memset(w.m_xover->m_selection, 0, sizeof w.m_xover->m_selection);
    else
        w.m_xover->SelectChannel(b % kChannelCount);

    h.console->open = (a & 8) != 0;
    h.console->clear();
    w.m_client = h.console;
    w.setEnabled(true);

    QByteArray content(reinterpret_cast<const char*>(data + 2), int(size - 2));
    if (a & 4)
        content.prepend(PresetFile::Header(kind));
    const QString path = h.dir->filePath("input" + PresetFile::Extension(kind));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
            return 0;
    }
    auto hooks = Seams::Current();
    hooks.fileDialog = [path](Seams::FileDialogKind, const QString&, const QString&) { return path; };
    Seams::ScopedHooks answerDialog(hooks);

    const int ch = w.m_xover->GetCurrentChannel();
    const int geqRow = w.ShownGeqRow();
    const int fx = w.ShownEffectProcessor();
    const MixerModel before = g_mixer;
    const SystemSettings beforeSystem = g_system;

    w.Find<TRadioGroup>("cngpx")->SetItemIndex(kind);
    w.Find<TRadioButton>("loadrd1")->SetChecked(true);
    w.Find<TButton>("LoadB")->Click();
    // The load moves the current folder to the program's; the fuzzer's corpus folders
    // may be named relative to where it was started.
    QDir::setCurrent(h.startFolder);

    const bool busy = h.console->open && g_run.silent;
    const bool refused = busy || PresetFile::Check(content, kind, nullptr) != PresetFile::ReadResult::Ok;
    if (refused && !(SameBytes(&g_mixer, &before, sizeof before) && SameBytes(&g_system, &beforeSystem, sizeof g_system)))
        __builtin_trap();
    if (!refused && !OnlyTargetChanged(kind, ch, geqRow, fx, before))
        __builtin_trap();
    // The window takes clicks again, and nothing went out over a closed link.
    if (!w.isEnabled() || (!h.console->open && !h.console->writes.isEmpty()))
        __builtin_trap();

    Serve();
    for (const EffectProcessor& p : g_mixer.fx)
        if (p.type >= kEffectTypeCount)
            __builtin_trap();
    const int shown = w.m_xover->GetCurrentChannel();
    if (shown < -1 || shown >= kChannelCount)
        __builtin_trap();
    w.m_client = nullptr;
    return 0;
}
