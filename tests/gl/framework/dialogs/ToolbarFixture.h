// A running scene on the headless screen for toolbars, popup menus and dialogs, with a fresh
// key-repeat record and mute switches, and a journal of the clicks they report.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/touch/XFBase.h"

class ToolbarFixture : public GameFixture {
protected:
    ToolbarFixture() : m_app(glOptions()) {}

    void SetUp() override {
        GameFixture::SetUp();
        XFUtils::setIsBGMusicMute(false);
        XFUtils::setIsEffectMute(false);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // A click callback that writes "<name> <tag>" (and " key" for a click without touch event).
    XFTouchCallback journalClicks(const std::string& name) {
        return [this, name](engine::Node* node, XFTouchEvent* event) {
            journal.push_back(name + " " + std::to_string(node ? node->getTag() : -1) + (event ? "" : " key"));
        };
    }

    // Back key after `ms` milliseconds of quiet.
    void backAfter(int64_t ms) {
        m_app.advanceClock(ms);
        m_app.keyBack();
    }

    void tap(const engine::Vec2& p) {
        m_app.touchDown(1, p);
        m_app.touchUp(1);
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;
