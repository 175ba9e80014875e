// The screen audit of the six pets: each pet's own journey player plays its scene at each of the
// three window sizes while an AuditCamera takes the moments a child sees: the start of every
// step (as the finger comes down on the step's first tool), the show stage, the photo card, and
// the dress-up with each category's list open and after it closed. Every moment is checked by
// the rules of ScreenAudit.h; the pictures and a contact sheet go to
// <build>/audit/<size>/<pet>/.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/audit/AuditCamera.h"
#include "e2e/audit/AuditSizes.h"
#include "e2e/grooming/CatPlay.h"
#include "e2e/grooming/DogPlay.h"
#include "e2e/grooming/PandaPlay.h"
#include "e2e/grooming/ParrotPlay.h"
#include "e2e/grooming/PoodlePlay.h"
#include "e2e/grooming/RabbitJourney.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFButton.h"
#include "grooming/P001.h"
#include "grooming/P002.h"
#include "grooming/P003.h"
#include "grooming/P004.h"
#include "grooming/P005.h"
#include "grooming/P006.h"
#include "scene/looks/ItemsUtilLayer.h"
#include "support/GroomingFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Plays the running grooming scene to the album's "next"; `beforeNext` runs once the dress-up's
// photo is in the album strip.
using Journey = void (*)(engine::HeadlessApp& app, GroomingScene* scene, const std::function<void()>& beforeNext);

template <class Scene, class Play>
void playWith(engine::HeadlessApp& app, GroomingScene* scene, const std::function<void()>& beforeNext) {
    auto* pet = dynamic_cast<Scene*>(scene);
    ASSERT_NE(pet, nullptr);
    Play play(app, pet);
    play.takeShots = false;
    play.journey(beforeNext);
}
void playRabbit(engine::HeadlessApp& app, GroomingScene* scene, const std::function<void()>& beforeNext) {
    auto* rabbit = dynamic_cast<P001*>(scene);
    ASSERT_NE(rabbit, nullptr);
    rabbit::playToSavedLook(app, rabbit, beforeNext);
}
void playPoodle(engine::HeadlessApp& app, GroomingScene* scene, const std::function<void()>& beforeNext) {
    auto* poodle = dynamic_cast<P002*>(scene);
    ASSERT_NE(poodle, nullptr);
    poodle::PoodleMoves<P002> play(app, poodle);
    play.references = false;
    play.journey(beforeNext);
}

struct Pet {
    GameNumber game;
    const char* name;
    Journey journey;
    // The pet's head, which stays whole in the window and uncovered: a layout node (the poodle's
    // eyes), or the top `headShare` of one (the rabbit is one picture from its ears down).
    const char* head;
    float headShare;
};
const Pet kPets[] = {
    {game_number::kRabbit, "rabbit", &playRabbit, "deco_rabbit", 0.4f},
    {game_number::kPoodle, "poodle", &playPoodle, "ani_eye", 1},
    {game_number::kParrot, "parrot", &playWith<P003, ParrotPlay>, "deco_head", 1},
    {game_number::kDog, "dog", &playWith<P004, DogPlay>, "deco_head", 1},
    {game_number::kCat, "cat", &playWith<P005, CatPlay>, "deco_head", 1},
    {game_number::kPanda, "panda", &playWith<P006, PandaPlay>, "deco_head", 1},
};

struct PetCase {
    const Pet* pet;
    audit::WindowSize size;
};
void PrintTo(const PetCase& c, std::ostream* out) { *out << c.pet->name << " at " << c.size.name; }

// Where the part of a tool that works lies in its picture, for the tools whose working point could
// sit on the wrong end of them: the bristles of a brush, the nozzle of a drier, the brush in a
// nail polish's cap. The other tools are only checked to work on (or, emitting, at) themselves.
struct ToolEnd {
    const char* pet;
    const char* tool;
    audit::End end;
};
const ToolEnd kToolEnds[] = {
    {"poodle", "brush01", audit::End::Bottom},        {"poodle", "brush02", audit::End::Bottom},
    {"poodle", "brush03", audit::End::Bottom},        {"poodle", "brush04", audit::End::Bottom},
    {"poodle", "layer_hairdrier", audit::End::Left}, {"rabbit", "layer_hairdrier", audit::End::Left},
    {"parrot", "nail_polish", audit::End::Top},       {"cat", "nail_polish", audit::End::Top},
};

bool shown(Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The tools of the scene in the window: every shown node that holds a working point ("touch_node")
// there.
void collectTools(Node* node, const Rect& window, std::vector<audit::ToolCheck>& out) {
    for (Node* child : node->getChildren()) {
        if (child->getName() == "touch_node" && shown(node) && window.intersectsRect(scripted::worldBox(child))) {
            audit::ToolCheck check;
            check.tool = node;
            check.point = child;
            out.push_back(check);
        }
        collectTools(child, window, out);
    }
}

class PetAudit : public GroomingFixture<GroomingScene>, public ::testing::WithParamInterface<PetCase> {
protected:
    PetAudit() : GroomingFixture<GroomingScene>(GetParam().pet->game, "", GetParam().size.frame) {}

    // What the child sees between frames: the middle of a node's touch area.
    static Vec2 touchPoint(Node* node) {
        XFBase* base = XFBase::convertToXFBase(node);
        if (base && base->hasCustomizeTouchRect()) {
            const Rect r = base->getCustomizeTouchRect();
            return node->convertToWorldSpace(Vec2(r.getMidX(), r.getMidY()));
        }
        const Rect r = base ? base->getContentRectInWorld() : scripted::worldBox(node);
        return Vec2(r.getMidX(), r.getMidY());
    }

    bool dressUpShown() const {
        XFButton* camera = scene ? scene->getGetPhotoButton() : nullptr;
        return camera && shown(camera);
    }
    bool albumShown() const {
        Node* next = scene ? scripted::stripButton(scene, "next") : nullptr;
        return next && shown(next);
    }
    bool onShow() const {
        Node* stage = scene ? scene->node("layer_bg_show") : nullptr;
        return stage && shown(stage);
    }

    // From the photo card back to the dress-up, each category's list opened and closed, and the
    // photo taken again, all by touch.
    void dressUpMoments(audit::AuditCamera& camera) {
        ownMoves = true;
        camera.take("photo-card");
        Node* back = scripted::stripButton(scene, "back");
        ASSERT_NE(back, nullptr) << "the album strip's back";
        player.tap(touchPoint(back));
        ItemsUtilLayer* wardrobe = scene->getWardrobe();
        ASSERT_NE(wardrobe, nullptr);
        ASSERT_TRUE(player.waitUntil([&] { return dressUpShown() && !wardrobe->isBusy(); }, 240, "the dress-up again"));
        run(0.8);
        Node* lid = wardrobe->getLayout()->getSubSprite("openBoxDown");
        ASSERT_NE(lid, nullptr);
        if (wardrobe->getCurrentCategory() != 0) {
            // The player's last list is still open: closed first.
            player.tap(touchPoint(lid));
            ASSERT_TRUE(player.waitUntil([&] { return !wardrobe->isBusy() && wardrobe->getCurrentCategory() == 0; },
                                         300, "the player's list closed"));
            run(0.3);
        }
        camera.take("dress-up");
        for (int category = 1; category <= 4; ++category) {
            Node* box = wardrobe->getLayout()->getSubSprite("item0" + std::to_string(category));
            ASSERT_NE(box, nullptr);
            player.tap(touchPoint(box));
            ASSERT_TRUE(
                player.waitUntil([&] { return !wardrobe->isBusy() && wardrobe->getCurrentCategory() == category; }, 300,
                                 "list " + std::to_string(category) + " open"));
            run(0.3);
            camera.take("list-" + std::to_string(category) + "-open");
            player.tap(touchPoint(lid));
            ASSERT_TRUE(player.waitUntil([&] { return !wardrobe->isBusy() && wardrobe->getCurrentCategory() == 0; },
                                         300, "list " + std::to_string(category) + " closed"));
            run(0.3);
            camera.take("list-" + std::to_string(category) + "-closed");
        }
        Node* cameraLayer = scripted::findByName(scene, "cameraBtnLayer");
        Node* shutter = cameraLayer ? cameraLayer->getChildByName("Button") : nullptr;
        ASSERT_NE(shutter, nullptr) << "the camera's shutter";
        ASSERT_TRUE(
            player.waitUntil([&] { return shown(shutter) && scripted::isEnabled(shutter); }, 240, "the camera"));
        run(0.6);
        player.tap(touchPoint(shutter));
        ASSERT_TRUE(player.waitUntil(
            [&] {
                Node* next = scripted::stripButton(scene, "next");
                return next && shown(next) && scripted::isEnabled(next);
            },
            300, "the album strip again"));
        run(0.9);
        ownMoves = false;
    }

    // True while the audit itself moves through the dress-up (its touches start no step).
    bool ownMoves = false;
};

TEST_P(PetAudit, EveryMomentPassesTheRules) {
    const Pet& pet = *GetParam().pet;
    audit::AuditCamera camera(app, pet.name, GetParam().size.name);
    GroomingScene* const played = scene;
    camera.know.tools = [&] {
        std::vector<audit::ToolCheck> tools;
        if (played == scene && scene) collectTools(scene, audit::visibleWindow(scene), tools);
        for (audit::ToolCheck& tool : tools)
            for (const ToolEnd& known : kToolEnds)
                if (pet.name == std::string(known.pet) && tool.tool->getName() == known.tool) {
                    tool.end = known.end;
                    tool.endKnown = true;
                }
        return tools;
    };
    camera.know.work = [&] {
        std::vector<audit::WorkArea> work;
        Node* head = scene == played && scene ? scene->node(pet.head) : nullptr;
        if (!head || !shown(head) || albumShown()) return work;
        work.push_back(audit::workAreaOf(head, app.director()->getRunningScene()));
        Rect& box = work.back().box;
        box = Rect(box.getMinX(), box.getMaxY() - box.size.height * pet.headShare, box.size.width,
                   box.size.height * pet.headShare);
        return work;
    };
    int showFrames = 0;
    camera.atTouchDown([&]() -> std::string {
        if (ownMoves || !scene || scene != played || onShow() || dressUpShown() || albumShown() || scene->getStep() < 1)
            return "";
        return "step-" + std::to_string(scene->getStep());
    });
    camera.atFrame([&]() -> std::string {
        showFrames = scene == played && onShow() && !dressUpShown() ? showFrames + 1 : 0;
        return showFrames == 72 ? "show" : "";
    });
    pet.journey(app, scene, [&] { dressUpMoments(camera); });
    camera.finish();
    EXPECT_TRUE(camera.has("show")) << "the show stage was seen";
}

std::vector<PetCase> petCases() {
    std::vector<PetCase> cases;
    for (const audit::WindowSize& size : audit::kWindowSizes)
        for (const Pet& pet : kPets) cases.push_back({&pet, size});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pets, PetAudit, ::testing::ValuesIn(petCases()),
                         [](const ::testing::TestParamInfo<PetCase>& info) {
                             return std::string(info.param.pet->name) + "_" + info.param.size.name;
                         });

}  // namespace
