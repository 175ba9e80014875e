// ParrotFixture: the parrot scene (created through its registry record) running in a headless GL
// app with a scripted player; shared by the parrot's journey and its step tests. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/nodes/XFSprite.h"
#include "grooming/P003.h"
#include "scene/switcher/Loading.h"
#include "scene/switcher/PLoader.h"
#include "e2e/grooming/ParrotPlay.h"
#include "support/GroomingFixture.h"

class ParrotFixture : public GroomingFixture<P003> {
protected:
    explicit ParrotFixture(const std::string& references = "")
        : GroomingFixture<P003>(game_number::kParrot, references) {}

    // The six long claws' boxes joined (the file's and the brush's sweep).
    engine::Rect clawsBox() { return ParrotPlay::clawsBoxOf(scene); }
};
