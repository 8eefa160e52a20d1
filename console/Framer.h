#pragma once
// Cuts the byte stream from the console into console frames: header 10 02 30 04,
// then the frame by its length byte or by the fixed length of its command.
#include "console/WireBlocks.h"
#include <QByteArray>
#include <cstdint>
#include <functional>

class LFramer {
public:
    using FrameHandler = std::function<void(const QByteArray&)>;

    static constexpr int kDefaultDumpLength = FullState::Length;
    static constexpr int kMinFrameLength = 7;   // head, LEN, kind, command

    explicit LFramer(FrameHandler onFrame, int dumpLength = kDefaultDumpLength);

    // Offers one received byte; a completed frame goes to the handler at once.
    void OnReceiveByte(uint8_t b);
    // Offers a run of received bytes and hands over the same frames, in the same order,
    // as OnReceiveByte would byte by byte, without copying each byte on its own. After
    // every frame handed over, and before the first byte, goOn (when given) is asked
    // whether the rest is still wanted; a no leaves it untaken. Returns the bytes taken.
    int OnReceiveBytes(const uint8_t* data, int count, const std::function<bool()>& goOn = {});
    // Forgets the bytes of the frame being gathered.
    void Clear();
    int Buffered() const { return int(m_buffer.size()); }
    int DumpLength() const { return m_dumpLength; }

    // The length a frame of this command must reach: fixed for the name tables
    // and the full state, the length byte for every other command.
    int FrameLength(uint8_t command, uint8_t lengthByte) const;

private:
    FrameHandler m_onFrame;
    int m_dumpLength;
    QByteArray m_buffer;
};
