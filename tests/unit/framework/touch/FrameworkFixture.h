// A running scene in a headless app, framework layers to touch, and a journal of callbacks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFLayer.h"
#include "framework/touch/XFBase.h"

class FrameworkFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // A 100 x 100 layer whose lower-left corner is at `origin` (layers ignore their anchor).
    XFLayer* layerAt(const engine::Vec2& origin, engine::Node* parent = nullptr) {
        XFLayer* layer = XFLayer::create();
        layer->setContentSize(engine::Size(100, 100));
        layer->setPosition(origin);
        (parent ? parent : m_scene.get())->addChild(layer);
        return layer;
    }

    // Click, double click, move ended and touch ended go to the journal under `name`.
    void journalAll(XFBase* base, const std::string& name) {
        base->setOnClick([this, name](engine::Node*, XFTouchEvent*) { journal.push_back(name + " click"); });
        base->setOnMoveEnded([this, name](engine::Node*, XFTouchEvent*) { journal.push_back(name + " moveEnded"); });
        base->setOnTouchEnded([this, name](engine::Node*, XFTouchEvent*) { journal.push_back(name + " ended"); });
    }

    void tap(int id, const engine::Vec2& p) {
        m_app.touchDown(id, p);
        m_app.touchUp(id);
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;
