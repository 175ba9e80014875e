// What the dog's scene shows: the perm machine's button and its lamp stand beside the dog, in the
// window, where a child reaches them without touching the dog.
#include <gtest/gtest.h>

#include "e2e/grooming/DogFixture.h"

namespace {

class DogLooks : public DogFixture {};

TEST_F(DogLooks, ThePermButtonAndItsLampStandBesideTheDog) {
    startAt(6);
    ASSERT_TRUE(DogPlay::waitPermButton(*this));
    const engine::Rect visible = scene->visibleRect();
    for (const char* part : {"machine_button", "red"}) {
        const engine::Rect box = scripted::worldBox(scene->node(part));
        SCOPED_TRACE(part);
        EXPECT_TRUE(visible.containsPoint(box.origin) &&
                    visible.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())))
            << "in the window";
        for (const char* dog : {"deco_body", "deco_head", "deco_ear_l", "deco_ear_r", "deco_muzzle"})
            EXPECT_FALSE(box.intersectsRect(scripted::worldBox(scene->node(dog)))) << "clear of " << dog;
    }
}

}  // namespace
