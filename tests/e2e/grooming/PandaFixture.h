// PandaFixture: the panda scene (created through its registry record) running in a headless GL
// app with a scripted player; shared by the panda's journey and its scene tests. It adds what is
// the panda's own: the boxes of the regions a tool works together, the rubbish tapped piece by
// piece, and a tattoo dragged out of the list onto the panda. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/nodes/XFSprite.h"
#include "grooming/P006.h"
#include "support/GroomingFixture.h"

class PandaFixture : public GroomingFixture<P006> {
protected:
    explicit PandaFixture(const std::string& references = "")
        : GroomingFixture<P006>(game_number::kPanda, references) {}

    // The world boxes of a region set's targets joined.
    static engine::Rect regionsBox(RegionSet& regions) {
        engine::Rect box;
        for (int n = 0; n < regions.size(); ++n) {
            const engine::Rect r = scripted::worldBox(regions.at(n).target());
            box = n == 0 ? r : box.unionWithRect(r);
        }
        return box;
    }
    // Taps the pieces `from` to `to` - 1 of the chosen rubbish layer; answers the world place of
    // the last one as it was tapped.
    engine::Vec2 tapRubbish(int from, int to) {
        engine::Vec2 last;
        for (int n = from; n < to; ++n) {
            engine::Node* piece = scene->pieces()[static_cast<size_t>(n)];
            last = scripted::worldOf(piece);
            player.tap(piece);
            run(0.1);
        }
        return last;
    }
    // Drags tattoo item n out of the list to the left, then to `to` (world), and lets go.
    void dropTattoo(int n, const engine::Vec2& to) {
        dragItem(scene->tattooItem(n));
        player.maxStep = 20;
        player.moveFingerTo(to);
        player.release();
    }
    // Drags hairstyle item n out of its sidebar (the comb appears) and combs until the style is
    // opaque; the finger stays down.
    void combStyle(int n) {
        engine::Node* styles = scene->node("layer_sidebar_hairstyle");
        ASSERT_TRUE(waitReady(styles, "the hairstyle sidebar"));
        run(0.6);
        dragItem(styles->getChildByName("hairstyle0" + std::to_string(n + 1)));
        ASSERT_TRUE(scene->comb()->isVisible());
        engine::Node* style = scene->node("panda_head_hair0" + std::to_string(n + 1));
        for (int i = 0; i < 12 && style->getOpacity() < 255; ++i)
            sweepWith(scene->comb(), scripted::worldBox(style), 20, [&] { return style->getOpacity() == 255; });
    }
    // The middle of the tattoo's drop area.
    engine::Vec2 tattooArea() {
        const engine::Rect box = scripted::worldBox(scene->node("touch_layer_tatoo"));
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
};
