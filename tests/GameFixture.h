// The shared fixture of the game's tests: every singleton and static of the game (whatever
// registered with the game reset, framework/reset/GameReset.h) is put back to its launch state
// before and after each test, so that the tests of one program pass together, in any order.
// The engine's own state is the harness's (engine::HeadlessApp): a suite keeps its harness as a
// member, made before SetUp and destroyed after TearDown, so the resets run while its director
// lives. A suite that overrides SetUp or TearDown calls GameFixture::SetUp() first and
// GameFixture::TearDown() last.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/reset/GameReset.h"

class GameFixture : public testing::Test {
protected:
    void SetUp() override { game_reset::resetAll(); }
    void TearDown() override { game_reset::resetAll(); }

    // The bridge started as at launch, and the host's temporary folder made (the phone's always
    // exists; the scripted host's must be made). For scene suites, after GameFixture::SetUp().
    static void startBridge() {
        XFUtils::start();
        std::error_code ignored;
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
    }

    // Harness options of a suite that draws: the process's headless GL context.
    static engine::HeadlessApp::Options glOptions() {
        engine::HeadlessApp::Options options;
        options.withGL = true;
        return options;
    }
};
