// Arbitrary console frames through the real main window, offscreen: the framer hands
// every frame to the window's dispatcher, whose window side is TFmain itself, so the
// synchroniser, the page helpers, the deferred refreshes and the painting of what they
// changed all meet hostile values. Nothing may index past a control family, a table
// or a frame, and no notice may stop the run.
#include "console/Framer.h"
#include "console/Lxover.h"
#include "console/MixerModel.h"
#include "platform/widgets/Widgets.h"
#include "SandboxedApp.h"
#include "support/TestSandbox.h"
#include "ui/Frmain.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Harness {
    QApplication* app = nullptr;
    TFmain* window = nullptr;
};

Harness& Setup()
{
    static Harness h = [] {
        Harness made;
        made.app = StartSandboxedApplication("fuzz_window");
        CloseEveryModalAtOnce(made.app);
        // Neither created nor shown through its handlers: no discovery, no links.
        made.window = new TFmain;
        made.window->show();
        return made;
    }();
    return h;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness& h = Setup();
    if (size < 2)
        return 0;
    TFmain& w = *h.window;

    // The first two bytes set the window's state; the rest is the stream. Byte 0: a point
    // dragged, system frames taken, a scene loading, a GEQ upload pending, the solo-selection
    // mark, the dynamics page shown (EQ, Gate, Compressor) and every other pair linked;
    // byte 1 the selected channel.
    std::memset(&g_mixer, 0, sizeof g_mixer);
    std::memset(&g_system, 0, sizeof g_system);
    w.m_dragPoint = (data[0] & 1) ? 1 : -1;
    w.m_systemAccept = (data[0] >> 1) & 1;
    w.m_sceneLoading = (data[0] >> 2) & 1;
    w.m_xover->m_geqUploadPending = (data[0] >> 3) & 1;
    w.m_xover->m_soloSelectionMark = (data[0] >> 4) & 1;
    if (auto* eqpg = w.Find<TPageControl>("eqpg"))
        eqpg->SetActivePageIndex(((data[0] >> 5) & 3) % 3);
    if (data[0] & 0x80)
        for (int c = 0; c < kChannelCount; c += 4)
            g_mixer.ch[c].link = 1;
    w.ReceiveEnabled = 1;
    if (data[1] < kChannelCount)
        w.m_xover->SelectChannel(data[1]);

    LFramer framer([&w](const QByteArray& frame) { w.DispatchFrame(frame); }, w.m_dumpLength);
    for (size_t k = 2; k < size; ++k)
        framer.OnReceiveByte(data[k]);
    // What the frames left for later: refreshes (which may ask for more), notices, repaints.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    if (framer.Buffered() >= framer.DumpLength() && framer.Buffered() >= 2010)
        __builtin_trap();
    // No channel selected (-1) or one of the table.
    const int ch = w.m_xover->GetCurrentChannel();
    if (ch < -1 || ch >= kChannelCount)
        __builtin_trap();
    return 0;
}
