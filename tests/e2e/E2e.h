#pragma once
// What the end-to-end tests share: the headless harness on this build's baked assets, and a fresh user
// data folder for every test.
#include <gtest/gtest.h>

#include <string>

#include "G.h"
#include "HeadlessRun.h"
#include "app/Main.h"
#include "framework/scenes/SceneManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneNode.h"
#include "support/TempFolder.h"

namespace e2e {

inline std::string bakedDataFolder() {
    return CINDERHOLD_DATA_DIR;
}

// The game as its executable starts it, on this build's assets.
class App : public headless::HeadlessRun {
public:
    explicit App(int width = 960, int height = 640, std::string dataFolder = bakedDataFolder())
        : HeadlessRun(headless::RunSettings{width, height, 0, std::move(dataFolder)}) {}
};

// A fresh data home (so a fresh save record) for every test.
class FreshHomeTest : public ::testing::Test {
protected:
    void SetUp() override { support::useDataHome(home.path); }
    support::TempFolder home;
};

}  // namespace e2e
