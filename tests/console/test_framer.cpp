// The framer: header search, fixed and LEN lengths, streams cut anywhere, and
// recovery from frames that could never complete.
#include "console/Framer.h"
#include "support/ConsoleFrames.h"

#include <gtest/gtest.h>
#include <QList>
#include <random>

namespace {

struct Collector {
    QList<QByteArray> frames;
    LFramer framer{[this](const QByteArray& f) { frames << f; }};

    void Feed(const QByteArray& bytes)
    {
        for (char c : bytes)
            framer.OnReceiveByte(uint8_t(c));
    }
};

TEST(Framer, SkipsBytesUntilTheHeaderIsGathered)
{
    Collector c;
    // 55 and 99 do not fit the header and are skipped; the four need not be adjacent.
    c.Feed(Bytes({0x55, 0x10, 0x99, 0x02, 0x30, 0x04, 0x0E, 0x01, 0x65, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(c.frames.size(), 1);
    EXPECT_EQ(c.frames[0], Bytes({0x10, 0x02, 0x30, 0x04, 0x0E, 0x01, 0x65, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(c.framer.Buffered(), 0);
}

TEST(Framer, FixedLengthCommandsIgnoreTheirLengthByte)
{
    const struct { Cmd cmd; int length; } cases[] = {
        {Cmd::SceneNames, 330}, {Cmd::ChannelPresetNames, 970}, {Cmd::EffectPresetNames, 2010},
        {Cmd::GeqPresetNames, 970}, {Cmd::FullState, 3261},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(::testing::PrintToString(tc.cmd));
        Collector c;
        QByteArray f = MakeConsoleFrame(tc.cmd, QByteArray());
        ASSERT_EQ(f.size(), tc.length);
        f[4] = 9;   // a length byte that would cut the frame short
        c.Feed(f.left(tc.length - 1));
        EXPECT_TRUE(c.frames.isEmpty());
        EXPECT_EQ(c.framer.Buffered(), tc.length - 1);
        c.Feed(f.right(1));
        ASSERT_EQ(c.frames.size(), 1);
        EXPECT_EQ(c.frames[0], f);
    }
}

TEST(Framer, FullStateLengthComesFromTheOwner)
{
    QList<QByteArray> frames;
    LFramer framer([&](const QByteArray& f) { frames << f; }, 100);
    QByteArray f = MakeConsoleFrame(Cmd::FullState, QByteArray(93, '\x01')).left(100);
    for (char b : f)
        framer.OnReceiveByte(uint8_t(b));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].size(), 100);
}

TEST(Framer, OtherCommandsEndAtTheirLengthByte)
{
    Collector c;
    // The smallest frame: an acknowledgement of 7 bytes.
    c.Feed(MakeConsoleFrame(Cmd::Ack, QByteArray()).left(6));
    EXPECT_TRUE(c.frames.isEmpty());
    c.Feed(MakeConsoleFrame(Cmd::Ack, QByteArray()).right(1));
    ASSERT_EQ(c.frames.size(), 1);
    EXPECT_EQ(c.frames[0], Bytes({0x10, 0x02, 0x30, 0x04, 7, 1, 0x86}));

    // A LEN of 255 reaches past bytes that look like a header.
    QByteArray body(255 - 7, '\0');
    body.replace(0, 4, Bytes({0x10, 0x02, 0x30, 0x04}));
    c.Feed(MakeConsoleFrame(Cmd(0x99), body));
    ASSERT_EQ(c.frames.size(), 2);
    EXPECT_EQ(c.frames[1].size(), 255);
}

TEST(Framer, JoinedFramesWithNoiseBetweenComeOutWhole)
{
    const QList<QByteArray> sent = {
        MakeConsoleFrame(Cmd::ChannelStrip, {3, 0, 0, 30, 0, 12, 0, 0, 0, 0, 1}),
        MakeConsoleFrame(Cmd::Meters, {1, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0}),
        MakeConsoleFrame(Cmd::SceneNames, QByteArray(300, 'a')),
        MakeConsoleFrame(Cmd::Ack, QByteArray()),
        MakeConsoleFrame(Cmd::FullState, QByteArray()),
        MakeConsoleFrame(Cmd::EqBand, {1, 2, 1, 6, 11, 24, 0}),
    };
    QByteArray stream;
    for (const QByteArray& f : sent)
        stream += f + Bytes({0x00, 0xFF, 0x04});   // noise that holds no 10 between frames

    Collector c;
    // Cut the stream at uneven places, as reads of the port deliver it.
    for (int pos = 0, step = 1; pos < stream.size(); pos += step, step = step * 3 % 17 + 1)
        c.Feed(stream.mid(pos, step));
    EXPECT_EQ(c.frames, sent);
    EXPECT_EQ(c.framer.Buffered(), 0);
}

TEST(Framer, LostByteDamagesOneFrameAndTheSearchResumes)
{
    const QByteArray a = MakeConsoleFrame(Cmd::Compressor, {1, 2, 3, 4, 5, 6, 7});
    const QByteArray b = MakeConsoleFrame(Cmd::Routing, {5, 1, 0, 1, 0, 1});
    const QByteArray c3 = MakeConsoleFrame(Cmd::Phantom, {4, 1});
    QByteArray damaged = a;
    damaged.remove(9, 1);

    Collector c;
    c.Feed(damaged + b + c3);
    // The damaged frame takes b's first byte; b's rest is skipped; c3 comes out intact.
    ASSERT_EQ(c.frames.size(), 2);
    EXPECT_EQ(c.frames[0], damaged + b.left(1));
    EXPECT_EQ(c.frames[1], c3);
}

TEST(Framer, LengthBelowSevenIsGivenUpAtTheCommandByte)
{
    for (int len = 0; len < 7; ++len) {
        SCOPED_TRACE(len);
        Collector c;
        c.Feed(Bytes({0x10, 0x02, 0x30, 0x04, len, 1}));
        EXPECT_EQ(c.framer.Buffered(), 6);
        c.Feed(Bytes({0x65}));
        EXPECT_EQ(c.framer.Buffered(), 0);
        // The next frame is read normally.
        const QByteArray next = MakeConsoleFrame(Cmd::Routing, {2, 1, 0, 0, 0, 0});
        c.Feed(next);
        ASSERT_EQ(c.frames.size(), 1);
        EXPECT_EQ(c.frames[0], next);
    }
}

TEST(Framer, BufferStaysBoundedOnArbitraryBytes)
{
    // Random bytes with many header bytes in them, so frames of every length start.
    std::mt19937 rng(7);
    const uint8_t likely[] = {0x10, 0x02, 0x30, 0x04};
    int frames = 0;
    LFramer framer([&](const QByteArray&) { ++frames; });
    int most = 0;
    for (int k = 0; k < 400000; ++k) {
        const uint32_t r = rng();
        framer.OnReceiveByte(r % 3 == 0 ? likely[(r >> 8) % 4] : uint8_t(r >> 16));
        most = std::max(most, framer.Buffered());
    }
    EXPECT_GT(frames, 0);
    EXPECT_LT(most, 3261);
}

TEST(Framer, ClearForgetsTheFrameBeingGathered)
{
    Collector c;
    const QByteArray f = MakeConsoleFrame(Cmd::ChannelStrip, {3, 0, 0, 30, 0, 12, 0, 0, 0, 0, 1});
    c.Feed(f.left(10));
    c.framer.Clear();
    EXPECT_EQ(c.framer.Buffered(), 0);
    c.Feed(f);
    ASSERT_EQ(c.frames.size(), 1);
    EXPECT_EQ(c.frames[0], f);
}

TEST(Framer, BytesFedWhileAFrameIsHandledStartTheNextFrame)
{
    // A handler that serves events (a modal notice) lets the next bytes in meanwhile.
    const QByteArray first = MakeConsoleFrame(Cmd::SampleRateMismatch, QByteArray());
    const QByteArray second = MakeConsoleFrame(Cmd::Ack, QByteArray());
    QList<QByteArray> frames;
    LFramer* self = nullptr;
    LFramer framer([&](const QByteArray& f) {
        frames << f;
        if (frames.size() == 1)
            for (char b : second)
                self->OnReceiveByte(uint8_t(b));
    });
    self = &framer;
    for (char b : first)
        framer.OnReceiveByte(uint8_t(b));
    EXPECT_EQ(frames, (QList<QByteArray>{first, second}));
    EXPECT_EQ(framer.Buffered(), 0);
}

}
