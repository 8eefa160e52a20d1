#pragma once
// A fresh console model on a recording window. The console state is process-wide,
// so every test starts it from zero before the model is built.
#include "console/Lxover.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>
#include <cstring>
#include <memory>

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_mixer, 0, sizeof g_mixer);
        std::memset(&g_system, 0, sizeof g_system);
        model = std::make_unique<LXover>(&window);
        window.clear();
    }
    void TearDown() override { model.reset(); }

    RecordingWindow window;
    std::unique_ptr<LXover> model;
};
