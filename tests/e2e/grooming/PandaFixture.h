// PandaFixture: the panda scene (created through its registry record) running in a headless GL
// app with a scripted player; shared by the panda's journey and its scene tests. The panda's own
// moves (the boxes of the regions a tool works together, the rubbish tapped piece by piece, a
// tattoo dragged out of the list onto the panda, a style combed in) are PandaPlay's. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/PandaPlay.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/P006.h"
#include "support/GroomingFixture.h"

class PandaFixture : public GroomingFixture<P006> {
protected:
    explicit PandaFixture(const std::string& references = "")
        : GroomingFixture<P006>(game_number::kPanda, references) {}

    // The panda's own moves, PandaPlay's, played with this fixture's player.
    static engine::Rect regionsBox(RegionSet& regions) { return PandaPlay::regionsBox(regions); }
    engine::Vec2 tapRubbish(int from, int to) { return PandaPlay::tapRubbish(*this, from, to); }
    void dropTattoo(int n, const engine::Vec2& to) { PandaPlay::dropTattoo(*this, n, to); }
    void combStyle(int n) { PandaPlay::combStyle(*this, n); }
    engine::Vec2 tattooArea() { return PandaPlay::tattooArea(scene); }
};
