// A whole read handed to the window at once: frames that change reception on the way
// decide what of the read is still framed.
#include "SyncWindowFixture.h"
#include "support/ConsoleFrames.h"

namespace {

// A window whose ready frame switches reception off once a given count is reached, as a
// handler that disconnects while a read is being framed would.
class ReceptionOffWindow : public TFmain {
public:
    int offAt = 0;
    void OnReadyFrame() override
    {
        TFmain::OnReadyFrame();
        if (m_readyCount == offAt)
            DisableReceive();
    }
};

void Feed(TFmain* w, const QByteArray& read)
{
    w->OnReceiveBytes(reinterpret_cast<const uint8_t*>(read.constData()), int(read.size()));
}

using ReceiveRunTest = WindowTest;

TEST_F(ReceiveRunTest, ReadStopsAtTheFrameThatSwitchesReceptionOff)
{
    w.reset();
    auto* win = new ReceptionOffWindow;
    w.reset(win);
    const QByteArray ready = MakeConsoleFrame(Cmd::Ready, QByteArray());
    const QByteArray ack = MakeConsoleFrame(Cmd::Ack, QByteArray());
    // Three ready frames, an acknowledgement and the start of a fourth ready in one read.
    const QByteArray read = ready + ready + ready + ack + ready.left(5);
    for (const int offAt : {1, 2, 3}) {
        SCOPED_TRACE(offAt);
        win->m_readyCount = 0;
        win->offAt = offAt;
        win->EnableReceive();
        Feed(win, read);
        EXPECT_EQ(win->m_readyCount, offAt);
        EXPECT_EQ(win->ReceiveEnabled, 0);
        // Nothing of the rest was taken, not even the half frame at the end: its tail,
        // once reception is back, completes nothing.
        win->offAt = 0;
        win->EnableReceive();
        Feed(win, ready.mid(5));
        EXPECT_EQ(win->m_readyCount, offAt);
    }

    // With reception on throughout, the whole read is framed and the half frame waits.
    win->offAt = 0;
    win->m_readyCount = 0;
    win->EnableReceive();
    Feed(win, read);
    EXPECT_EQ(win->m_readyCount, 3);
    Feed(win, ready.mid(5));
    EXPECT_EQ(win->m_readyCount, 4);
}

}
