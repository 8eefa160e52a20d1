// Deferred refreshes run after the asking event, check their arguments and do nothing
// once the window is gone; the window's destroy steps are safe to run twice.
#include "SyncWindowFixture.h"
#include "platform/ProcessTable.h"
#include "ui/RefreshThreads.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace {

class RefreshTest : public WindowTest {};

TEST_F(RefreshTest, TurnChannelRunsOnlyAfterTheAskingEventHasReturned)
{
    X().SelectChannel(0);
    ClearChannelButtons();
    LTurnChannel::Start(5);
    EXPECT_EQ(X().GetSelectedChannel(), 0) << "ran inside the asking event";
    Drain();
    EXPECT_EQ(X().GetSelectedChannel(), 5);
    EXPECT_EQ(C<TCnButton>("btnch6")->Color(), ColorOn);
}

TEST_F(RefreshTest, OutOfRangeArgumentsDoNothing)
{
    X().SelectChannel(2);
    ClearChannelButtons();
    g_mixer.ch[2].bandFreq[1] = 40;
    auto* freq = C<TUpDown>("up_freq2");
    freq->SetPosition(7);
    for (int ch : {-1, 45, 255})
        LTurnChannel::Start(ch), LUpdateGate::Start(ch), LProcLinkSolo::Start(ch), LUpdateEQ::Start(ch, 1);
    LUpdateEQ::Start(2, 4);
    LUpdateEQ::Start(2, -1);
    Drain();
    EXPECT_EQ(X().GetSelectedChannel(), 2);
    EXPECT_EQ(freq->Position(), 7);
    // The same band in range does reach the controls.
    LUpdateEQ::Start(2, 1);
    Drain();
    EXPECT_EQ(freq->Position(), 40);
}

TEST_F(RefreshTest, ARefreshQueuedBeforeTheWindowIsDestroyedDoesNothing)
{
    TFmain* main = w.get();
    X().SelectChannel(0);
    ClearChannelButtons();
    auto* other = new TFmain;   // the refreshes go to the newest window, Fmain
    ASSERT_EQ(Fmain, other);
    LTurnChannel::Start(3);
    LUpdateEQ::Start(3, 0);
    LProcLinkSolo::Start(3);
    delete other;
    EXPECT_EQ(Fmain, nullptr);
    Drain();   // under the sanitizers a late refresh would touch freed memory here
    Fmain = main;
    // Nor did they land on the window that is left.
    EXPECT_EQ(X().GetSelectedChannel(), 0);
    EXPECT_EQ(C<TCnButton>("btnch4")->Color(), clBtnFace);
    // That window still takes a refresh of its own.
    LTurnChannel::Start(3);
    Drain();
    EXPECT_EQ(X().GetSelectedChannel(), 3);
}

// Counts how often the program would end itself; its own process is the only one listed.
class OwnProcessOnly : public ProcessTable {
public:
    QList<ProcessEntry> List() const override
    {
        return {{OwnPid(), OwnUid(), QCoreApplication::applicationFilePath()}};
    }
    bool End(qint64) override { return false; }
    qint64 OwnPid() const override { return 4242; }
    qint64 OwnUid() const override { return 1000; }
};

TEST_F(RefreshTest, DestroyRunsItsStepsOnceEvenWhenCalledTwice)
{
    OwnProcessOnly table;
    ScopedProcessTable keep(&table);
    int exits = 0;
    Seams::Hooks h = Seams::Current();
    h.exitProgram = [&](int code) {
        EXPECT_EQ(code, 0);
        ++exits;
    };
    Seams::ScopedHooks hooks(h);

    w->polltimer->SetEnabled(true);
    w->FormClose();
    w->FormDestroy();
    EXPECT_FALSE(w->polltimer->Running());
    EXPECT_EQ(w->m_xover, nullptr);
    EXPECT_EQ(exits, 1);
    w->FormDestroy();
    EXPECT_EQ(exits, 1);
    // The window side tolerates what the freed model leaves behind.
    w->DispatchFrame(QByteArray::fromHex("1002300407016500"));
    w->TurnChannel(1);
    Drain();
    w.reset();   // the destructor's own destroy run does nothing more
    EXPECT_EQ(exits, 1);
    w = std::make_unique<TFmain>();   // the fixture's tear-down wants a window
}

// A link that fails to close does not spare the other copies of the program.
TEST_F(RefreshTest, DestroyEndsTheProgramEvenWhenClosingTheLinkFails)
{
    struct FailingClose : FakeClient {
        void Close() override { throw std::runtime_error("close failed"); }
    };
    OwnProcessOnly table;
    ScopedProcessTable keep(&table);
    int exits = 0;
    Seams::Hooks h = Seams::Current();
    h.exitProgram = [&](int) { ++exits; };
    Seams::ScopedHooks hooks(h);

    auto* failing = new FailingClose;
    w->m_client = failing;
    EXPECT_NO_THROW(w->FormDestroy());
    EXPECT_EQ(exits, 1);

    // What the failed run left behind.
    w->m_client = nullptr;
    delete failing;
    delete w->m_xover;
    w->m_xover = nullptr;
    w.reset();
    EXPECT_EQ(exits, 1);
    w = std::make_unique<TFmain>();
}

}
