// The shared fixture of the game's tests: every singleton and static of the game (whatever
// registered with the game reset, framework/reset/GameReset.h) is put back to its launch state
// before and after each test, so that the tests of one program pass together, in any order.
// The engine's own state is the harness's (engine::HeadlessApp): a suite keeps its harness as a
// member, made before SetUp and destroyed after TearDown, so the resets run while its director
// lives. A suite that overrides SetUp or TearDown calls GameFixture::SetUp() first and
// GameFixture::TearDown() last.
#pragma once

#include <gtest/gtest.h>

#include "engine/testing/HeadlessApp.h"
#include "framework/reset/GameReset.h"

class GameFixture : public testing::Test {
protected:
    void SetUp() override { game_reset::resetAll(); }
    void TearDown() override { game_reset::resetAll(); }

    // Harness options of a suite that draws: the process's headless GL context.
    static engine::HeadlessApp::Options glOptions() {
        engine::HeadlessApp::Options options;
        options.withGL = true;
        return options;
    }
};
