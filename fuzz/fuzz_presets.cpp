// Arbitrary bytes loaded as a preset or scene file of each kind: through the file checks
// and, when they pass, into the model and out to a transport, as the Load button does.
// Nothing may read past the file's buffer or index past a table of the model.
#include "console/Lxover.h"
#include "console/PresetFile.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"
#include "support/FakeClient.h"
#include "support/RecordingWindow.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
bool g_answerYes = false;

void InstallQuietSeams()
{
    Seams::Hooks h;
    h.sleep = [](int) {};
    h.waitAndProcess = [](int) {};
    h.processMessages = [] {};
    h.messageBox = [](const QString&, const QString&, Seams::Buttons) {
        return g_answerYes ? Seams::Answer::Yes : Seams::Answer::No;
    };
    h.exitProgram = [](int) {};
    h.now = [] { return qint64(0); };
    Seams::Install(h);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool seamsInstalled = (InstallQuietSeams(), true);
    (void)seamsInstalled;
    if (size < 3)
        return 0;

    // Two bytes of window state, then the file. The file is prefixed with the kind's
    // header when the first bit asks, so the payload paths run and not only the checks.
    const uint8_t a = data[0], b = data[1];
    const QByteArray raw(reinterpret_cast<const char*>(data + 2), int(size - 2));

    std::memset(&g_mixer, 0, sizeof g_mixer);
    std::memset(&g_system, 0, sizeof g_system);
    RecordingWindow window;
    window.geqRow = int(b % 15) - 1;            // -1 .. 13: none, every row, one past
    window.effectProcessor = int(b >> 4) % 4 - 1;   // -1 .. 2
    window.effectTypeIndex = int(a >> 3) % 14 - 1;  // -1 .. 12
    window.effectGroupExists = (a & 4) == 0;
    g_answerYes = (a & 2) != 0;
    LXover model(&window);
    if (a & 64)
        model.SelectChannel((b * 7) % kChannelCount);
    else
        std::memset(model.m_selection, 0, sizeof model.m_selection);

    FakeClient client;
    client.open = (a & 128) != 0;
    int uploads = 0;
    client.onWrite = [&](const QByteArray& f) {
        if (f.size() > 9 && uint8_t(f[4]) == 0x7E && uint8_t(f[6]) == 4 && (uploads++ % 3) != 1)
            model.OnUploadAckFrame(QByteArray::fromHex("100230040b017e00") + f.mid(7, 3));
    };

    for (int kind = 0; kind < 4; ++kind) {
        const QByteArray content = (a & 1) ? PresetFile::Header(kind) + raw : raw;
        QByteArray buffer;
        if (PresetFile::Check(content, kind, &buffer) != PresetFile::ReadResult::Ok)
            continue;
        if (buffer.size() != PresetFile::BufferSize)
            __builtin_trap();
        model.ApplyPresetData(kind, &client, buffer);
        // What was stored builds a file of its own kind again.
        const QByteArray rebuilt = model.BuildPresetData(kind);
        if (rebuilt.size() > PresetFile::PayloadSize(kind))
            __builtin_trap();
    }
    // Whatever the file held, the stored effect types still index their tables.
    for (const EffectProcessor& fx : g_mixer.fx)
        if (fx.type >= kEffectTypeCount)
            __builtin_trap();
    return 0;
}
