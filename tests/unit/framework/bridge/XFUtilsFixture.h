// Shared fixture of the XFUtils tests: the headless harness with a running empty scene, and the
// bridge's process-wide state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"

class XFUtilsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        app.director()->runWithScene(engine::Scene::create());
        app.step();
    }

    engine::ScriptedTransport& host() { return app.host(); }

    // Lines of the XFUtils tag that contain `part`.
    int logCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : app.logLines("XFUtils")) n += line.find(part) != std::string::npos;
        return n;
    }

    engine::HeadlessApp app;
};
