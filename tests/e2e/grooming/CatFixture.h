// CatFixture: the cat scene (created through its registry record) running in a headless GL app
// with a scripted player, and the cat's own moves: the popup's paws as one box, a drag out of a
// sidebar that carries the copy onto a place, a lens dropped on a pupil, a sidebar waited for (all
// but the carry are CatPlay's). Shared by the cat's journey and its scene tests. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/grooming/CatPlay.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/P005.h"
#include "support/GroomingFixture.h"

class CatFixture : public GroomingFixture<P005> {
protected:
    explicit CatFixture(const std::string& references = "", const engine::Size& frame = engine::Size(1363, 768))
        : GroomingFixture<P005>(game_number::kCat, references, frame) {}

    // Both paws of the popup (the file's sweep).
    engine::Rect pawsBox() { return CatPlay::pawsBoxOf(scene); }
    // Presses a sidebar item, drags it out to the left and carries the finger to `to` (world).
    void carryItem(engine::Node* item, const engine::Vec2& to) {
        dragItem(item);
        player.maxStep = 16;
        player.moveFingerTo(to);
        run(0.1);
    }
    // A lens item of the lens sidebar dropped on a pupil.
    void dropLens(const char* item, const char* eye) { CatPlay::dropLensBy(*this, item, eye); }
    // Waits for a sidebar to arrive and its scroll view to settle.
    bool waitSidebar(const char* name) { return CatPlay::waitSidebarBy(*this, name); }
};
