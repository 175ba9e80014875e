// A running scene in a headless app with the layout fixtures on the search path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson.h"

class LayoutFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/layout/", true);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // Loads a fixture into the running scene.
    XFLayerJson* load(const std::string& name) {
        XFLayerJson* layout = XFLayerJson::create(name);
        if (layout) m_scene->addChild(layout);
        return layout;
    }

    int logCount(const std::string& needle) const {
        int n = 0;
        for (const std::string& line : m_app.logLines())
            if (line.find(needle) != std::string::npos) ++n;
        return n;
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};
