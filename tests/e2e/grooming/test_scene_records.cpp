// The six grooming scenes as the scene switcher finds them: each game number's registry record
// makes that pet's scene class and preloads the layout of the rabbit, the poodle and the cat only;
// a scene whose layout is missing from the pack answers false from its initialisation.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "grooming/P001.h"
#include "grooming/P002.h"
#include "grooming/P003.h"
#include "grooming/P004.h"
#include "grooming/P005.h"
#include "grooming/P006.h"
#include "scene/switcher/PLoader.h"

namespace {

struct Pet {
    GameNumber game;
    bool preloads;
    // The class's own factory and preload, by their names.
    PLoaderCreateSceneFunc factory;
    PLoaderAsyncLoadFunc preload;
    // Whether the node is the pet's own scene class.
    std::function<bool(engine::Node*)> isScene;
    // A fresh scene of the class, initialised: what its init answered.
    std::function<bool()> initAnswer;
};

template <class Scene>
Pet pet(GameNumber game, bool preloads) {
    return {game, preloads, &Scene::createSceneNode, &Scene::asyncLoadSceneResource, [](engine::Node* n) { return dynamic_cast<Scene*>(n) != nullptr; },
            [] {
                auto* scene = new Scene();
                scene->autorelease();
                return scene->init();
            }};
}

const Pet kPets[] = {
    pet<P001>(game_number::kRabbit, true),  pet<P002>(game_number::kPoodle, true),
    pet<P003>(game_number::kParrot, false), pet<P004>(game_number::kDog, false),
    pet<P005>(game_number::kCat, true),     pet<P006>(game_number::kPanda, false),
};

class SceneRecords : public GameFixture {
protected:
    explicit SceneRecords(const std::string& resourceRoot = "") : app(options(resourceRoot)) {}
    static engine::HeadlessApp::Options options(const std::string& resourceRoot) {
        engine::HeadlessApp::Options o = glOptions();
        o.resourceRoot = resourceRoot;
        return o;
    }
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(app.hasGL());
        startBridge();
        app.director()->runWithScene(engine::Scene::create());
        app.step();
    }
    engine::HeadlessApp app;
};

// A pack with nothing in it.
std::string emptyPack() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "petsalon-empty-pack";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

class SceneRecordsWithoutLayouts : public SceneRecords {
protected:
    SceneRecordsWithoutLayouts() : SceneRecords(emptyPack()) {}
};

TEST_F(SceneRecords, EachPetsRecordMakesItsSceneAndOnlyTheRabbitPoodleAndCatPreload) {
    for (const Pet& p : kPets) {
        SCOPED_TRACE("game " + std::to_string(p.game));
        PLoader* loader = PLoader::getLoader(p.game);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->getCreateSceneSelector(), p.factory) << "the record holds the class's createSceneNode";
        EXPECT_EQ(loader->getAsyncLoadSceneSelector(), p.preloads ? p.preload : nullptr)
            << "the record holds the class's asyncLoadSceneResource, or no preload";
        engine::Node* made = loader->getCreateSceneSelector()(nullptr);
        EXPECT_TRUE(p.isScene(made));
        EXPECT_TRUE(p.initAnswer()) << "the scene starts with its layout";
    }
}

TEST_F(SceneRecordsWithoutLayouts, EveryPetsInitAnswersFalseWithoutItsLayout) {
    for (const Pet& p : kPets) {
        SCOPED_TRACE("game " + std::to_string(p.game));
        EXPECT_FALSE(p.initAnswer());
    }
}

}  // namespace
