// The wait that serves events until a condition holds: it outlasts events that do not
// make the condition true, serves them meanwhile, and keeps to its bound; and a test's
// hooks answer it.
#include "platform/Seams.h"
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The real wait, whatever the test program installed.
struct RealWaits {
    RealWaits()
    {
        Seams::Hooks h = Seams::Current();
        h.waitUntil = nullptr;
        h.waitAndProcess = nullptr;
        keep = std::make_unique<Seams::ScopedHooks>(h);
    }
    std::unique_ptr<Seams::ScopedHooks> keep;
};

TEST(WaitAndProcessUntil, ServesEventsUntilTheConditionHoldsOrTheBoundPasses)
{
    RealWaits real;
    const struct {
        const char* name;
        int setAfterMs;   // the event that makes the condition hold; -1 none
        int boundMs;
        bool result;
        int atLeastMs;    // the wait lasts at least this long
    } cases[] = {
        {"held at the start", 0, 1000, true, 0},
        {"held after other events", 60, 1000, true, 60},
        {"never held", -1, 150, false, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = c.setAfterMs == 0;
        // Events that come first and change nothing must not end the wait.
        int ticks = 0;
        QTimer ticker;
        ticker.start(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        QTimer setter;
        setter.setSingleShot(true);
        QObject::connect(&setter, &QTimer::timeout, [&] { done = true; });
        if (c.setAfterMs > 0)
            setter.start(c.setAfterMs);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Seams::WaitAndProcessUntil([&] { return done; }, c.boundMs), c.result);
        const qint64 took = clock.elapsed();
        EXPECT_GE(took, c.atLeastMs - 5);
        EXPECT_LT(took, c.boundMs + 2000);
        if (c.atLeastMs > 0) {
            EXPECT_GT(ticks, 1) << "events served meanwhile";
        }
    }
}

TEST(WaitAndProcessUntil, TestHooksAnswerIt)
{
    // A hook of its own gets the condition and the bound.
    int asked = 0;
    Seams::Hooks h = Seams::Current();
    h.waitUntil = [&](const std::function<bool()>& done, int ms) {
        asked = ms;
        return done();
    };
    {
        Seams::ScopedHooks keep(h);
        EXPECT_TRUE(Seams::WaitAndProcessUntil([] { return true; }, 1000));
        EXPECT_EQ(asked, 1000);
    }
    // A test that answers only the single wait answers this one with one such wait,
    // and none when the condition already holds.
    h.waitUntil = nullptr;
    std::vector<int> waits;
    bool done = false;
    h.waitAndProcess = [&](int ms) {
        waits.push_back(ms);
        done = true;
    };
    Seams::ScopedHooks keep(h);
    EXPECT_TRUE(Seams::WaitAndProcessUntil([&] { return done; }, 700));
    EXPECT_TRUE(Seams::WaitAndProcessUntil([&] { return done; }, 700));
    EXPECT_EQ(waits, std::vector<int>{700});
}

}
