/*
 * Lets a test read what the model asked of the platform, and compare received state byte by byte.
 * SetUp installs the recording hooks and then builds the model; TearDown undoes this in reverse. A
 * test takes a ReceivedState, feeds the model a frame and asks SameAs whether the globals and the
 * model's tables still match.
 */
#pragma once
// A fresh model for the received-frame tests. Sleeps, message boxes and the
// program exit are recorded, not done.
#include "ModelFixture.h"
#include "platform/Seams.h"
#include "support/ConsoleFrames.h"

#include <QList>
#include <QStringList>
#include <cstring>
#include <memory>

class FrameFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        // Starting from the current hooks keeps those that are not replaced here.
        Seams::Hooks h = Seams::Current();
        h.sleep = [this](int ms) { sleeps << ms; };
        h.messageBox = [this](const QString& text, const QString&, Seams::Buttons) {
            messages << text;
            return Seams::Answer::Ok;
        };
        h.exitProgram = [this](int code) { exits << code; };
        m_hooks = std::make_unique<Seams::ScopedHooks>(h);
        ModelFixture::SetUp();
        // Sleeps made while the model was being built do not count for the test.
        sleeps.clear();
    }
    void TearDown() override
    {
        // The model goes first, so that its destruction still runs under the recording hooks.
        ModelFixture::TearDown();
        m_hooks.reset();
    }

    QList<int> sleeps;
    QStringList messages;
    QList<int> exits;

private:
    std::unique_ptr<Seams::ScopedHooks> m_hooks;
};

// A byte copy of the console state and of the model's received tables, so a test
// can say "nothing changed".
struct ReceivedState {
    MixerModel mixer;
    SystemSettings system;
    uint8_t meters[kMeterCount], gate[kMeterBlocks], comp[kMeterBlocks], acks[kUploadMarkCount];
    uint8_t pending;

    static ReceivedState Take(const LXover& m)
    {
        ReceivedState s;
        // memcpy takes the padding bytes along as well, so memcmp in SameAs finds them equal while
        // nothing is written.
        std::memcpy(&s.mixer, &g_mixer, sizeof g_mixer);
        std::memcpy(&s.system, &g_system, sizeof g_system);
        std::memcpy(s.meters, m.m_meters, sizeof s.meters);
        std::memcpy(s.gate, m.m_gateActivity, sizeof s.gate);
        std::memcpy(s.comp, m.m_compActivity, sizeof s.comp);
        std::memcpy(s.acks, m.m_uploadAck, sizeof s.acks);
        s.pending = m.m_geqUploadPending;
        return s;
    }
    bool SameAs(const LXover& m) const
    {
        return std::memcmp(&mixer, &g_mixer, sizeof g_mixer) == 0
            && std::memcmp(&system, &g_system, sizeof g_system) == 0
            && std::memcmp(meters, m.m_meters, sizeof meters) == 0
            && std::memcmp(gate, m.m_gateActivity, sizeof gate) == 0
            && std::memcmp(comp, m.m_compActivity, sizeof comp) == 0
            && std::memcmp(acks, m.m_uploadAck, sizeof acks) == 0
            && pending == m.m_geqUploadPending;
    }
};
