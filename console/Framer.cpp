#include "console/Framer.h"
#include "console/Commands.h"
#include <algorithm>
#include <cstring>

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

int LFramer::OnReceiveBytes(const uint8_t* data, int count, const std::function<bool()>& goOn)
{
    if (!data || count <= 0 || (goOn && !goOn()))
        return 0;
    int i = 0;
    while (i < count) {
        // Read afresh each turn: a handler may have fed bytes or cleared the buffer.
        const int held = int(m_buffer.size());
        if (held == 0) {
            // Nothing but the header's first byte starts a frame.
            const void* start = std::memchr(data + i, kHeader[0], size_t(count - i));
            if (!start)
                return count;
            i = int(static_cast<const uint8_t*>(start) - data);
            // A whole frame in the run goes out without passing through the buffer.
            if (count - i >= kMinFrameLength && std::memcmp(data + i, kHeader, 4) == 0) {
                const int need = FrameLength(data[i + 6], data[i + 4]);
                if (need < kMinFrameLength) {
                    i += kMinFrameLength;   // given up at its command byte, as byte by byte
                    continue;
                }
                if (need <= count - i) {
                    const QByteArray frame(reinterpret_cast<const char*>(data + i), need);
                    i += need;
                    if (m_onFrame)
                        m_onFrame(frame);
                    if (goOn && !goOn())
                        return i;
                    continue;
                }
            }
        }
        if (held < 4) {
            // The header is gathered a byte at a time, skipping what does not fit.
            if (data[i] == kHeader[held])
                m_buffer.append(char(data[i]));
            ++i;
            continue;
        }
        if (held < kMinFrameLength) {
            const int take = std::min(kMinFrameLength - held, count - i);
            m_buffer.append(reinterpret_cast<const char*>(data + i), take);
            i += take;
            if (held + take < kMinFrameLength)
                break;
        }
        const int n = int(m_buffer.size());
        const int need = FrameLength(uint8_t(m_buffer[6]), uint8_t(m_buffer[4]));
        if (need < kMinFrameLength) {
            m_buffer.resize(0);
            continue;
        }
        if (n < need) {
            const int take = std::min(need - n, count - i);
            m_buffer.append(reinterpret_cast<const char*>(data + i), take);
            i += take;
            if (n + take < need)
                break;
        }
        const QByteArray frame(m_buffer.constData(), need);
        m_buffer.resize(0);
        if (m_onFrame)
            m_onFrame(frame);
        if (goOn && !goOn())
            return i;
    }
    return count;
}

void LFramer::Clear()
{
    m_buffer.resize(0);
}
