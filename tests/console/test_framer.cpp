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

// ---------------------------------------------------------------------------------------------
// The run path against the byte path: the same streams, cut into the same runs, with a
// handler that may switch reception off, feed bytes of its own while it runs (a modal
// notice serving events) or clear the buffer (a new link), must give the same frames,
// take the same bytes and leave the same half frame behind.

// What the frame handler does at the n-th frame it is given (counted from 1; 0 never).
struct HandlerScript {
    int receptionOffAt = 0;   // reception goes off; the run that is being read ends there
    int nestAt = 0;           // feeds `nested` through the same path before returning
    QByteArray nested;
    int clearAt = 0;          // forgets the half frame held
};

struct Outcome {
    QList<QByteArray> frames;
    QList<int> taken;   // bytes taken from each run; -1 for a run not read at all
    int buffered = 0;
    bool operator==(const Outcome& o) const
    {
        return frames == o.frames && taken == o.taken && buffered == o.buffered;
    }
};

// Runs are read as the receive handlers read them: not at all while reception is off,
// which it is for the one run after it went off; then it comes back on.
Outcome Receive(bool runs, const QByteArray& stream, const QList<int>& cuts, const HandlerScript& script = {},
                int dumpLength = LFramer::kDefaultDumpLength)
{
    Outcome out;
    bool receiving = true;
    LFramer* self = nullptr;
    auto feed = [&](const QByteArray& bytes) -> int {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        if (runs)
            return self->OnReceiveBytes(data, int(bytes.size()), [&] { return receiving; });
        int i = 0;
        for (; i < bytes.size() && receiving; ++i)
            self->OnReceiveByte(data[i]);
        return i;
    };
    LFramer framer(
        [&](const QByteArray& f) {
            out.frames << f;
            const int n = int(out.frames.size());
            if (n == script.receptionOffAt)
                receiving = false;
            if (n == script.nestAt)
                feed(script.nested);
            if (n == script.clearAt)
                self->Clear();
        },
        dumpLength);
    self = &framer;
    int pos = 0;
    bool skipNext = false;
    for (int i = 0; i <= cuts.size(); ++i) {
        const int end = i < cuts.size() ? cuts[i] : int(stream.size());
        const QByteArray run = stream.mid(pos, end - pos);
        pos = end;
        if (skipNext) {
            out.taken << -1;
            skipNext = false;
            receiving = true;
            continue;
        }
        out.taken << feed(run);
        if (!receiving)
            skipNext = true;
    }
    out.buffered = framer.Buffered();
    return out;
}

void ExpectSamePaths(const QByteArray& stream, const QList<int>& cuts, const HandlerScript& script = {},
                     int dumpLength = LFramer::kDefaultDumpLength)
{
    const Outcome bytes = Receive(false, stream, cuts, script, dumpLength);
    const Outcome runs = Receive(true, stream, cuts, script, dumpLength);
    EXPECT_EQ(runs.frames.size(), bytes.frames.size());
    EXPECT_TRUE(runs == bytes) << "cut at " << ::testing::PrintToString(cuts);
}

QList<int> RandomCuts(std::mt19937& rng, int size, int most)
{
    QList<int> cuts;
    for (int at = 0;;) {
        at += 1 + int(rng() % uint32_t(most));
        if (at >= size)
            return cuts;
        cuts << at;
    }
}

// Well-formed frames of every kind the console sends, with noise between some of them.
QByteArray ConsoleStream(std::mt19937& rng, int frames)
{
    QByteArray s;
    for (int k = 0; k < frames; ++k) {
        switch (rng() % 8) {
        case 0: s += MakeConsoleFrame(Cmd::ChannelStrip, {int(rng() % 45) + 1, 0, 0, 30, 0, 12, 0, 0, 0, 0, 1}); break;
        case 1: s += MakeConsoleFrame(Cmd::Meters, {1, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0}); break;
        case 2: s += MakeConsoleFrame(Cmd::Ack, QByteArray()); break;
        case 3: s += MakeConsoleFrame(Cmd::EqBand, {1, 2, 1, 6, 11, 24, 0}); break;
        case 4: s += MakeConsoleFrame(Cmd::SceneNames, QByteArray(300, 'a')); break;
        case 5: s += MakeConsoleFrame(Cmd::FullState, QByteArray(100, '\x10')); break;
        case 6: s += Bytes({0x55, 0x10, 0x99, 0x02, 0x30, 0x04, 0x10}); break;   // noise and a stray header
        default: s += MakeConsoleFrame(Cmd::Gate, {3, 3, 4, 5, 72, 0, 1}); break;
        }
    }
    return s;
}

// What no console sends: header bytes everywhere, lengths below 7 and above the frame,
// fixed-length commands with any length byte, lost and doubled bytes.
QByteArray HostileStream(std::mt19937& rng, int size)
{
    const uint8_t likely[] = {0x10, 0x02, 0x30, 0x04, 0x65, 0x78, 0x7A, 0x94, 0x86, 0x00, 0x06, 0x07, 0x08};
    QByteArray s;
    while (s.size() < size) {
        const uint32_t r = rng();
        switch (r % 5) {
        case 0: s += Bytes({0x10, 0x02, 0x30, 0x04, int(r >> 8) % 12, 1}); break;     // short LEN
        case 1: s += Bytes({0x10, 0x10, 0x02, 0x99, 0x30, 0x04}); break;                // a header apart
        case 2: s += MakeConsoleFrame(Cmd::Ack, QByteArray()).left(int(r >> 8) % 8); break;   // cut short
        default: s += char(r % 3 == 0 ? likely[(r >> 8) % sizeof likely] : uint8_t(r >> 16)); break;
        }
    }
    return s;
}

TEST(FramerRuns, GiveTheFramesOfTheBytePathCutAnywhere)
{
    std::mt19937 rng(2024);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const bool hostile = round % 2 == 1;
        const QByteArray stream = hostile ? HostileStream(rng, 6000) : ConsoleStream(rng, 60);
        // Runs from single bytes to more than a whole frame.
        const int most = round % 4 == 0 ? 3 : round % 4 == 1 ? 40 : 700;
        ExpectSamePaths(stream, RandomCuts(rng, int(stream.size()), most));
        // A small full state makes fixed-length frames end inside hostile runs too.
        if (hostile)
            ExpectSamePaths(stream, RandomCuts(rng, int(stream.size()), most), {}, 12);
    }
}

TEST(FramerRuns, RunsEndingInsideTheHeaderOrTheFrameResumeWithTheNext)
{
    // Noise, a frame, a header gathered apart with a LEN below 7, a frame of fixed length.
    const QByteArray stream = Bytes({0x55, 0x10}) + MakeConsoleFrame(Cmd::Routing, {5, 1, 0, 1, 0, 1}) +
                              Bytes({0x10, 0x77, 0x02, 0x30, 0x30, 0x04, 3, 1, 0x65, 0x10, 0x02}) +
                              MakeConsoleFrame(Cmd::SceneNames, QByteArray(20, '\x04')) +
                              MakeConsoleFrame(Cmd::Ack, QByteArray());
    for (int a = 1; a < stream.size(); ++a) {
        ExpectSamePaths(stream, {a});
        // And a second cut a little further on, inside the next header or frame.
        for (int b : {a + 1, a + 3, a + 7, a + 331})
            if (b < stream.size())
                ExpectSamePaths(stream, {a, b});
    }
    EXPECT_EQ(Receive(true, stream, {}).frames.size(), 3);
}

TEST(FramerRuns, HandlerThatStopsFeedsOrClearsMidRunActsAsOnTheBytePath)
{
    std::mt19937 rng(99);
    const QByteArray nestedFrame = MakeConsoleFrame(Cmd::Phantom, {4, 1});
    const HandlerScript scripts[] = {
        {2, 0, {}, 0},                                   // reception off after the second frame
        {1, 0, {}, 0},                                   // ... after the first
        {0, 3, nestedFrame, 0},                          // a whole frame fed meanwhile
        {0, 2, nestedFrame.left(5), 0},                  // a half header and LEN fed meanwhile
        {0, 1, Bytes({0x10, 0x02}), 2},                  // half a header, then a clear
        {3, 3, nestedFrame.left(9), 0},                  // fed, and then reception off
        {0, 0, {}, 4},                                   // a clear with nothing held
    };
    for (const HandlerScript& script : scripts) {
        SCOPED_TRACE(::testing::Message() << "off " << script.receptionOffAt << " nest " << script.nestAt
                                          << " clear " << script.clearAt);
        for (int round = 0; round < 30; ++round) {
            const bool hostile = round % 3 == 2;
            const QByteArray stream = hostile ? HostileStream(rng, 3000) : ConsoleStream(rng, 12);
            ExpectSamePaths(stream, RandomCuts(rng, int(stream.size()), round % 2 ? 9 : 400), script);
        }
    }

    // Reception off inside a run: the rest of that run is left untaken.
    const QByteArray ack = MakeConsoleFrame(Cmd::Ack, QByteArray());
    const Outcome off = Receive(true, ack + ack + ack, {}, {1, 0, {}, 0});
    EXPECT_EQ(off.frames.size(), 1);
    EXPECT_EQ(off.taken, QList<int>{int(ack.size())});
}

}
