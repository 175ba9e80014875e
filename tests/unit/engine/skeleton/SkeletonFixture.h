// Loads the pet fixture (five bones, five slots, region, weighted mesh, linked mesh and
// bounding-box attachments, three skins, two events, four animations) for the skeleton tests.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

// Unit tests have no GL: atlas pages get no texture (the sizes come from the text).
inline void noPageTextures() {
    engine::Atlas::setPageTextureHook([](const std::string&) -> engine::Texture* { return nullptr; });
}

inline std::string dataPath(const std::string& name) { return std::string(PETSALON_TEST_DATA) + "/skeleton/" + name; }

struct PetFixture {
    std::unique_ptr<engine::Atlas> atlas;
    std::unique_ptr<engine::AttachmentLoader> loader;
    std::unique_ptr<engine::SkeletonData> data;

    PetFixture() {
        noPageTextures();
        std::string error;
        atlas = engine::Atlas::createFromFile(dataPath("pet.atlas"), &error);
        EXPECT_TRUE(atlas) << error;
        loader = std::make_unique<engine::AttachmentLoader>(atlas.get());
        engine::SkeletonJsonReader reader(loader.get());
        data = reader.readFile(dataPath("pet.json"));
        EXPECT_TRUE(data) << reader.error();
    }
};

}  // namespace skeleton_test
