// The graphic-EQ faders over a live link to the fake console: an online drag sends one
// exact band frame per move and leaves the fader to the console's echo.
#include "../platform/WidgetInput.h"
#include "LinkWindowTest.h"
#include "controls/TSlider.h"
#include "platform/Seams.h"

using namespace WidgetInput;

namespace {

class GeqConsoleTest : public FreshConsoleWindowTest {
protected:
    TSlider* Fader(const char* name) { return w->Find<TSlider>(name); }
    QString Text(const char* name) { return w->Find<TLabel>(name)->Caption(); }
};

TEST_F(GeqConsoleTest, OnlineDragSendsPerMoveAndTheEchoMovesTheFader)
{
    struct Case {
        uint8_t rate;
        const char *pages, *fader, *gainText;
        int tab;
        const char *first, *second;   // the frames of the two moves
    };
    // At 96 kHz the SUB row carries its assignment (3 here); at 48 kHz every row sends 1.
    const Case cases[] = {
        {0, "pgGEQ3", "geq2fd5", "gdbNum2", 1, "0120030b6d0102042203" "40", "0120030b6d0102042703" "40"},
        {1, "pgGEQ4", "zgeq2fd5", "zgdbNum2", 1, "0120030b6d0102042201" "40", "0120030b6d0102042701" "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fader);
        const MixerModel fresh = g_mixer;
        g_mixer.geq[1].assign = 3;
        g_system.sampleRate = c.rate;
        console.setFullState(MakeFullState());
        g_mixer = fresh;
        FoundTcp();
        ASSERT_TRUE(ConnectAndWaitReady());
        ASSERT_EQ(g_system.sampleRate, c.rate);
        w->Find<TPageControl>(c.pages)->SetActivePageIndex(c.tab);
        TSlider* f = Fader(c.fader);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->Position(), 24);
        const QString gainBefore = Text(c.gainText);
        console.clearReceived();

        // Grabbed at 60 (offset 12), moved to 40 and 30: values 34 and 39.
        Press(f, QPoint(8, 60));
        Move(f, QPoint(8, 40));
        Move(f, QPoint(8, 30));
        ASSERT_TRUE(console.waitForCommand(Cmd::GeqBand, 3000, 2));
        EXPECT_EQ(console.frames(Cmd::GeqBand), (QList<QByteArray>{QByteArray::fromHex(c.first), QByteArray::fromHex(c.second)}));
        // Nothing moves before the console answers.
        EXPECT_EQ(f->Position(), 24);
        EXPECT_EQ(g_mixer.geq[1].band[4], 24);
        EXPECT_EQ(Text(c.gainText), gainBefore);

        console.sendTcp(MakeConsoleFrame(Cmd::GeqBand, {2, 4, 39, 3}, kFrameKindSingle));
        ASSERT_TRUE(WaitUntil([&] { return f->Position() == 9; }));
        EXPECT_EQ(g_mixer.geq[1].band[4], 39);
        EXPECT_EQ(Text(c.gainText), "+15dB");
        Release(f, QPoint(8, 30));
        EXPECT_EQ(w->m_geqDragging, 0);
        EXPECT_EQ(console.count(Cmd::GeqBand), 2);

        w->CloseAllLinks();
        MakeWindow();
    }
}

}
