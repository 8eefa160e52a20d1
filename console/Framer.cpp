#include "console/Framer.h"
#include "console/Commands.h"
#include <algorithm>

namespace {
constexpr uint8_t kHeader[4] = {0x10, 0x02, 0x30, 0x04};
}

LFramer::LFramer(FrameHandler onFrame, int dumpLength)
    : m_onFrame(std::move(onFrame)), m_dumpLength(std::max(dumpLength, kMinFrameLength))
{
    m_buffer.reserve(std::max(m_dumpLength, kLongestNamesFrame));
}

int LFramer::FrameLength(uint8_t command, uint8_t lengthByte) const
{
    // The full state's length is the window's to set.
    if (Cmd(command) == Cmd::FullState)
        return m_dumpLength;
    const int fixed = FixedFrameLength(Cmd(command));
    return fixed ? fixed : lengthByte;
}

void LFramer::OnReceiveByte(uint8_t b)
{
    const int held = int(m_buffer.size());
    if (held < 4) {
        // The header is gathered by skipping every byte that does not fit it.
        if (b == kHeader[held])
            m_buffer.append(char(b));
        return;
    }
    m_buffer.append(char(b));
    const int n = held + 1;
    if (n < kMinFrameLength)
        return;
    const int need = FrameLength(uint8_t(m_buffer[6]), uint8_t(m_buffer[4]));
    if (need < kMinFrameLength) {
        // A LEN below 7 could never be reached: give the frame up at its command byte and seek the next header.
        m_buffer.resize(0);
        return;
    }
    if (n < need)
        return;
    // Emptied before the hand-over, so a handler that serves events meanwhile
    // (a modal notice) can already feed the next frame.
    const QByteArray frame(m_buffer.constData(), n);
    m_buffer.resize(0);   // keeps the capacity
    if (m_onFrame)
        m_onFrame(frame);
}

void LFramer::Clear()
{
    m_buffer.resize(0);
}
