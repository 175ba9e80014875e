// DogFixture: the dog scene (created through its registry record) running in a headless GL app
// with a scripted player; shared by the dog's journey and its scene tests. The dog's own moves
// (the shaving regions' box, the scissors' regions, the perm button) are DogPlay's. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/DogPlay.h"
#include "engine/scene/Node.h"
#include "grooming/P004.h"
#include "support/GroomingFixture.h"

class DogFixture : public GroomingFixture<P004> {
protected:
    explicit DogFixture(const std::string& references = "") : GroomingFixture<P004>(game_number::kDog, references) {}

    // The four shaving regions' boxes joined.
    engine::Rect legsBox() { return DogPlay::legsBoxOf(scene); }
    // The scissors held over the three regions in turn (see DogPlay::cutRegions).
    void cutRegions(engine::Node* scissors, bool holdLast) { DogPlay::cutRegions(*this, scissors, holdLast); }
    // Waits for the perm button to be tappable and taps it.
    void tapPermButton() { DogPlay::tapPermButton(*this); }
};
