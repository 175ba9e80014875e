// The generated asset pack's layouts with every node kind read: no node is left out except the
// editor-only ones, and a screen of labels and buttons draws as its reference image.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/layout/XFLayerJson2x.h"

using engine::HeadlessApp;
using engine::JsonValue;

namespace {

HeadlessApp::Options options() {
    HeadlessApp::Options o;
    // A quarter of the design size: layout space maps onto the window.
    o.frame = engine::Size(341, 192);
    o.withGL = true;
    o.referenceFolder = PETSALON_TEST_DATA "/layoutkinds/";
    return o;
}

// The nodes a layout registers: every node object under the root with a known kind, except
// editor-only ones and their subtrees.
int expectedNodes(const JsonValue& object, bool isRoot) {
    if (!isRoot) {
        if (XFLayerJson2x::getNodeKind(object) == kJsonNodeNone || object.getBool("EditorOnly", false)) return 0;
    }
    int n = isRoot ? 0 : 1;
    if (const JsonValue* children = object.find("Children"))
        for (size_t i = 0; i < children->size(); ++i)
            if (children->at(i)->isObject()) n += expectedNodes(*children->at(i), false);
    return n;
}

using LayoutKindsPack = GameFixture;

TEST_F(LayoutKindsPack, NoGameLayoutLeavesANodeOut) {
    HeadlessApp app(options());
    ASSERT_TRUE(app.hasGL());
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    app.director()->runWithScene(scene.get());
    app.step();

    const std::string folder = engine::Files::getInstance().fullPath("game/json");
    ASSERT_FALSE(folder.empty());
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = "game/json/" + entry.path().filename().string();
        std::unique_ptr<engine::JsonDocument> document = XFLayerJson::readJsonFromFile(name);
        ASSERT_NE(document, nullptr) << name;
        const JsonValue* content = document->root().find("Content");
        content = content ? content->find("Content") : nullptr;
        const JsonValue* root = content ? content->find("ObjectData") : nullptr;
        ASSERT_NE(root, nullptr) << name;

        XFLayerJson* layout = XFLayerJson::create(name);
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_EQ(layout->getSubNodeCount(), expectedNodes(*root, true)) << name;
        for (int i = 0; i < layout->getSubNodeCount(); ++i)
            EXPECT_NE(layout->getSubNodeByIndex(i), nullptr) << name << " " << layout->getSubKeyByIndex(i);
        ++layouts;
    }
    EXPECT_GT(layouts, 0);
}

TEST_F(LayoutKindsPack, LabelsAndButtonsDraw) {
    HeadlessApp app(options());
    ASSERT_TRUE(app.hasGL());
    engine::Files::getInstance().addSearchPath(PETSALON_TEST_DATA "/layoutkinds/", true);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    app.director()->runWithScene(scene.get());
    app.step();

    XFLayerJson* screen = XFLayerJson::create("screen.json");
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    app.step();
    EXPECT_TRUE(app.compareReference("labels-buttons", app.screenImage(), 2)) << "see the diff folder";
}

}  // namespace
