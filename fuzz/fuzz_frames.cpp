// Arbitrary bytes through the framer, the dispatcher and every parser of the
// console's frames. Nothing may read past a frame or index past a table.
#include "console/Dispatcher.h"
#include "console/Framer.h"
#include "console/Lxover.h"
#include "console/WireBlocks.h"
#include "platform/Seams.h"
#include "support/RecordingWindow.h"

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using ParserFn = void (LXover::*)(const QByteArray&);
const ParserFn kParsers[] = {
    &LXover::OnFullDumpFrame, &LXover::OnChannelStripFrame, &LXover::OnRoutingFrame,
    &LXover::OnGateFrame, &LXover::OnCompressorFrame, &LXover::OnEqBandFrame,
    &LXover::OnEffectFrame, &LXover::OnGeqFrame, &LXover::OnSystemFrame,
    &LXover::OnPhantomFrame, &LXover::OnDeviceSelectFrame, &LXover::OnMemoryNamesFrame,
    &LXover::OnMeterFrame, &LXover::OnUploadAckFrame, &LXover::OnAuxBlockFrame,
    &LXover::OnVersionFrame, &LXover::OnEnhancerFrame,
};

void InstallQuietSeams()
{
    Seams::Hooks h;
    h.sleep = [](int) {};
    h.waitAndProcess = [](int) {};
    h.processMessages = [] {};
    h.messageBox = [](const QString&, const QString&, Seams::Buttons) { return Seams::Answer::Ok; };
    h.exitProgram = [](int) {};
    h.now = [] { return qint64(0); };
    Seams::Install(h);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool seamsInstalled = (InstallQuietSeams(), true);
    (void)seamsInstalled;
    if (size < 2)
        return 0;

    // The first two bytes set the window's state; the rest is the stream.
    std::memset(&g_mixer, 0, sizeof g_mixer);
    std::memset(&g_system, 0, sizeof g_system);
    RecordingWindow window;
    window.dragging = data[0] & 1;
    window.systemAccepted = data[0] & 2;
    window.effectGroupExists = !(data[0] & 4);
    LXover model(&window);
    model.m_geqUploadPending = (data[0] >> 3) & 1;
    model.m_soloSelectionMark = (data[0] >> 4) & 1;
    if (data[1] < kChannelCount)
        model.SelectChannel(data[1]);
    // A few link flags, so the linked paths run too.
    for (int c = 0; c < kChannelCount; c += 5)
        g_mixer.ch[c].link = (data[1] >> (c % 8)) & 1;

    LDispatcher dispatcher(model, window);
    std::vector<QByteArray> byByte;
    LFramer framer([&](const QByteArray& f) {
        byByte.push_back(f);
        dispatcher.DispatchFrame(f);
    });
    const uint8_t* stream = data + 2;
    const size_t length = size - 2;
    for (size_t k = 0; k < length; ++k)
        framer.OnReceiveByte(stream[k]);
    // The framer never holds more than its longest frame.
    if (framer.Buffered() >= framer.DumpLength() && framer.Buffered() >= 2010)
        __builtin_trap();

    // The run path, fed in reads of lengths drawn from the state bytes, yields the
    // same frames and keeps the same half frame as the byte path.
    std::vector<QByteArray> byRun;
    LFramer runFramer([&](const QByteArray& f) { byRun.push_back(f); });
    uint32_t draw = (uint32_t(data[0]) << 8 | data[1]) * 2654435761u + 1;
    for (size_t at = 0; at < length;) {
        draw = draw * 1103515245u + 12345u;
        const size_t run = std::min<size_t>(length - at, 1 + (draw >> 16) % 700);
        if (runFramer.OnReceiveBytes(stream + at, int(run)) != int(run))
            __builtin_trap();
        at += run;
    }
    if (byRun != byByte || runFramer.Buffered() != framer.Buffered())
        __builtin_trap();

    // Every parser straight on the bytes, as if the framer had passed them whole.
    const QByteArray frame(reinterpret_cast<const char*>(stream), int(length));
    for (ParserFn parse : kParsers)
        (model.*parse)(frame);
    return 0;
}
