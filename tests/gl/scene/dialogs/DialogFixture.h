// A running scene on the headless screen for the game's dialogs, with fresh key-repeat and
// debounce records, the sound controller emptied and sounds on, and helpers to tap a node of a layout and to read back
// a label's letter colours.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/touch/XFBase.h"
#include "services/Common.h"

class DialogFixture : public GameFixture {
protected:
    DialogFixture() : m_app(glOptions()) {}

    void SetUp() override {
        GameFixture::SetUp();
        XFUtils::setIsEffectMute(false);
        // The effect player forgot its files; the sound controller must register them again.
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    void tap(const engine::Vec2& p) {
        m_app.touchDown(1, p);
        m_app.touchUp(1);
    }

    // Taps the middle of the named node of the layout, where it is on screen now.
    void tapNode(XFLayerJson* layout, const std::string& name) {
        engine::Node* node = layout->getSubNode(name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // The back key after a second of quiet (so no repeat filter swallows it).
    void back() {
        m_app.advanceClock(1000);
        m_app.keyBack();
    }

    // One character per letter of the label: 'w' white, 'r' red, 'g' green, '-' no letter
    // sprite (spaces), '?' any other colour.
    static std::string letterColours(engine::Label* label) {
        std::string out;
        for (int i = 0; i < label->getStringLength(); ++i) {
            engine::Sprite* letter = label->getLetter(i);
            if (!letter) {
                out += '-';
                continue;
            }
            const engine::Color3B c = letter->getColor();
            if (c == engine::Color3B(255, 255, 255)) {
                out += 'w';
            } else if (c == engine::Color3B(255, 0, 0)) {
                out += 'r';
            } else if (c == engine::Color3B(0, 255, 0)) {
                out += 'g';
            } else {
                out += '?';
            }
        }
        return out;
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;
