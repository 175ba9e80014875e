// GroomingScene: the frame the six grooming scenes share, between PBase and each scene class.
// A scene derives from it, builds its stage from its layout and its tools with the parking and
// wiring helpers, and writes its own step machine (`nextStep`, `checkFinishState`, the per-frame
// hook) with the helpers below, so that no mechanic is written twice:
//   - the registry record every scene defines once (`GroomingRegistration`: the factory
//     `createSceneNode` and, where the scene registers one, the preload of its `kLayout`,
//     `asyncLoadSceneResource`, both given to the scene class by `GroomingEntries`),
//   - entering (step 1 started, the coverage check every 1.0 s, the per-frame hook) and leaving
//     (both unscheduled),
//   - the steps: a zoom onto an anchor, a cross-fade through black to another stage, tools and
//     sidebars sliding in from and out past the visible right edge,
//   - a tool's handlers wired to the scene's member functions (`wireTool`),
//   - the common tool handlers: the grab (sound, eyes, swing stopped, touch kept, 1.1 times and
//     under the finger in 0.1 s), the release of an unfinished step (back in 0.1 s, swing 3 s
//     later) and of a finished one (disabled, sent out, nextStep after a delay),
//   - the success of a step, once (done flag, "particles/step04.plist", hearts),
//   - the eye blink and the eyes that follow the finger,
//   - the show stage, the dress-up (wardrobe, drop area, narrator every fourth choice, item 0
//     hides the category), the album's buttons and the clothes saved without unpaid priced items.
// A scene names its layout `kLayout` (a public constant of its class) and answers false from init
// when the layout cannot be made.
// The step kinds (erase, paint, timed, soap and rinse, comb, choice, tap) are classes of their own
// in this folder; the scene owns one per step.
// Relies on scene/ (PBase, GameUtils, Interaction, ItemsUtilLayer), framework/ (XFLayerJson,
// XFSkeletonAnimation) and services/ (the sound controller). GL thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "scene/base/PBase.h"
#include "scene/switcher/PLoader.h"

class ItemsUtilLayer;
class XFButton;
class XFLayer;
class XFSkeletonAnimation;

namespace grooming_detail {
// The type itself, in a place where a template argument is not deduced from it (a null member
// pointer then converts to it).
template <class T>
struct SameType {
    using type = T;
};
}  // namespace grooming_detail

class GroomingScene : public PBase {
public:
    // Where tools park: this far past the visible right edge (or above the visible top).
    static constexpr float kParkDistance = 200.0f;
    // Tools and sidebars arrive this far left of the visible right edge.
    static constexpr float kArrivalInset = 200.0f;
    // How far past the visible right edge a finished tool is sent (`sendToolOut`).
    static constexpr float kOutNear = 200.0f;
    static constexpr float kOutFar = 300.0f;
    static constexpr float kCheckInterval = 1.0f;
    static constexpr int kWardrobeZ = 999;
    static constexpr int kParticleZ = 999999;
    static constexpr const char* kStepParticle = "particles/step04.plist";

    GroomingScene();
    ~GroomingScene() override;

    // ---- life cycle
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // ---- the step machine, written by each scene
    // Starts the step in m_step. At entry the kit sets step 1 (when the scene is still at 0), runs
    // `beforeFirstStep` and calls it once.
    virtual void nextStep() = 0;
    // The scene's own work as its first step starts at entry (the eyes shown, blinking restarted).
    virtual void beforeFirstStep() {}
    // The coverage check, every 1.0 s while the scene runs.
    virtual void checkFinishState(float) {}
    // The per-frame work of timed steps; only called when hasFrameHook() answers true.
    virtual void updateFrame(float) {}
    virtual bool hasFrameHook() const { return false; }
    // Blinking from the start ("aniBlink1" at entry).
    virtual bool blinksFromStart() const { return true; }

    int getStep() const { return m_step; }
    void setStep(int step) { m_step = step; }

    // ---- stage
    // The node of that name anywhere in the layout (null without a layout).
    engine::Node* node(const std::string& name) const;
    XFSprite* sprite(const std::string& name) const;
    XFLayer* layer(const std::string& name) const;
    XFSkeletonAnimation* skeleton(const std::string& name) const;
    // The tool's working point: its descendant "touch_node", or the tool itself.
    static engine::Node* workingPoint(engine::Node* tool);
    static engine::Vec2 worldPosition(engine::Node* node);
    // The world position of the tool's working point, where its step's strokes go.
    static engine::Vec2 workWorld(engine::Node* tool) { return worldPosition(workingPoint(tool)); }
    // The touch's location in world space ((0, 0) without a touch).
    static engine::Vec2 touchWorld(XFTouchEvent* event);
    // The finger hint from the sidebar's item `firstItem` (its saved place) to the target, 3 s
    // first and between runs, `count` runs (0: forever), 500 points a second. Answers whether it
    // played (not without the sidebar, the item's saved place or the target).
    bool playSidebarFingerTip(engine::Node* sidebar, const char* firstItem, engine::Node* target, int count);
    // A touch at a world point (id 0), as a canvas stroke takes it.
    engine::Touch* touchAt(const engine::Vec2& world);
    // The visible rectangle in world space.
    engine::Rect visibleRect() const;

    // ---- tools and sidebars
    // Parks the tool at x = visible right + kParkDistance (or, `fromAbove`, y = visible top +
    // `distance`), saves that position, switches the pressed effects off and wires the handlers.
    void parkTool(engine::Node* tool, bool fromAbove = false, float distance = kParkDistance);
    // Wires the tool's three handlers to member functions of the scene; a null `willMoveTo` lets
    // the tool follow the finger with no work of its own. Every tool and sidebar item of a scene is
    // wired this way.
    template <class Scene>
    void wireTool(engine::Node* tool, bool (Scene::*touchAble)(engine::Node*, XFTouchEvent*),
                  typename grooming_detail::SameType<bool (Scene::*)(engine::Node*, XFTouchEvent*)>::type willMoveTo,
                  typename grooming_detail::SameType<void (Scene::*)(engine::Node*, XFTouchEvent*)>::type touchEnded) {
        auto* scene = static_cast<Scene*>(this);
        wireTool(
            tool, [scene, touchAble](engine::Node* n, XFTouchEvent* e) { return (scene->*touchAble)(n, e); },
            [scene, willMoveTo](engine::Node* n, XFTouchEvent* e) {
                return willMoveTo ? (scene->*willMoveTo)(n, e) : true;
            },
            [scene, touchEnded](engine::Node* n, XFTouchEvent* e) { (scene->*touchEnded)(n, e); });
    }
    // The handlers as functions, for a handler that takes more than the node and the event (the
    // kind of make-up it paints) or a button that is only tapped.
    void wireTool(engine::Node* tool, std::function<bool(engine::Node*, XFTouchEvent*)> touchAble,
                  std::function<bool(engine::Node*, XFTouchEvent*)> willMoveTo,
                  std::function<void(engine::Node*, XFTouchEvent*)> touchEnded);
    // Zooms "layer_bg" onto the anchor (0.5 s after `delay`, "Common:movein"), then `then`.
    void zoomStep(const std::string& anchor, float delay, std::function<void()> then);
    // A tool step's opening: the zoom onto the anchor, then the tool comes in (bringToolIn with
    // sound kind 0).
    void zoomToolIn(const std::string& anchor, float delay, engine::Node* tool, bool swingFirst,
                    std::function<void()> arrived = nullptr);
    // PBase::layerZoomAndMoveTo onto `zoomLanding`: every zoom of a grooming scene goes through it.
    void zoomOnto(engine::Node* background, engine::Node* anchor, float duration, float delay,
                  engine::CallFunction* then, bool withSound);
    // Where the anchor lands when `background` zooms onto it: the work area's centre, moved only as
    // far as needed so that the zoomed layer still covers the whole work area (no uncovered band at
    // an edge) and then so that the top of what shows of the animal stays kZoomHeadroom below the
    // area's top (no head cut off). Covering wins where both cannot hold.
    static constexpr float kZoomHeadroom = 20.0f;
    engine::Vec2 zoomLanding(engine::Node* background, engine::Node* anchor) const;
    // Dips through black (1 s each way, after `delay`): `middle` while black, `end` when clear.
    void stageStep(float delay, std::function<void()> middle, std::function<void()> end);
    // Re-parents the animal layer into `stage` keeping its world place, then puts it at the
    // anchor's position (converted into the stage) with the anchor's scale; z when not kKeepZ.
    static constexpr int kKeepZ = -99999;
    void moveAnimalTo(engine::Node* stage, engine::Node* anchor, int z = kKeepZ);
    // Back into "layer_bg" with the layout's z, position and scale.
    void moveAnimalHome();
    // The tool comes in: disabled, shown, from its parked position to (visible right − inset,
    // its y) after 0.5 s in 0.5 s, sound kind 0 or 1. On arrival its position is saved, it is
    // enabled and `arrived` runs. Its idle swing starts just before the move with `swingFirst`,
    // otherwise on arrival (before `arrived`).
    void bringToolIn(engine::Node* tool, int soundKind, bool swingFirst, std::function<void()> arrived);
    // As bringToolIn for a vertical arrival (a nozzle): to (its x, y).
    void bringToolDown(engine::Node* tool, float y, int soundKind, std::function<void()> arrived);
    // The sidebar comes in to (visible right − half its panel's width, its y), kind 1.
    void bringSidebarIn(engine::Node* sidebar, const std::string& panel, std::function<void()> arrived);
    // The sidebar goes back to its saved (parked) position.
    void sendSidebarOut(engine::Node* sidebar, std::function<void()> left);

    // ---- the common tool handlers
    struct GrabOptions {
        const char* sound = "Common:itemGrab";  // null: none
        bool followEyes = true;
        bool moveToFinger = true;
        bool disable = false;
        float grow = 1.1f;  // the scale the tool grows to, times its own
        // The grab that also disables the tool until the step lets it go.
        static GrabOptions disabling() {
            GrabOptions options;
            options.disable = true;
            return options;
        }
    };
    // The grab: answers true (the touch may start).
    bool grabTool(engine::Node* tool, XFTouchEvent* event, const GrabOptions& options);
    bool grabTool(engine::Node* tool, XFTouchEvent* event) { return grabTool(tool, event, GrabOptions()); }
    // The release of a step that is not done: back to the saved scale and place in 0.1 s (enabled
    // on arrival), the idle swing 3 s later.
    void returnTool(engine::Node* tool);
    // The release of a finished step: the touch handed back, the tool disabled and sent past the
    // visible right edge by `extra` (kOutNear or kOutFar); `left` runs when it has gone, then nextStep
    // after `delay` (no nextStep when negative).
    void sendToolOut(engine::Node* tool, float extra, float delay, std::function<void()> left = nullptr);
    // Sends the tool upwards to the visible top + `distance`, then nextStep after `delay`.
    void sendToolUp(engine::Node* tool, float distance, float delay, std::function<void()> left = nullptr);
    // The touch kept by the grab, ended from code (nothing when none is kept).
    void endKeptTouch(engine::Node* tool);
    // The touch kept by the grab forgotten, as its release ends it (nothing for a plain node).
    static void dropKeptTouch(engine::Node* tool);

    // ---- success of a step, once
    // When `done` is still false: sets it, plays the step particle on the animal layer (unless
    // `particle` is false) and pays the hearts of `step` at `heartAt`'s world position. Answers
    // whether it paid now.
    bool succeedOnce(bool& done, engine::Node* heartAt, int step, bool particle = true);
    void playStepParticle();
    engine::Node* getAnimalLayer() const { return m_animal; }
    void setAnimalLayer(engine::Node* animal);

    // ---- eyes
    void setEyeSkeleton(XFSkeletonAnimation* eyes);
    XFSkeletonAnimation* getEyeSkeleton() const { return m_eyes; }
    void startBlinking();
    void stopBlinking();
    bool isBlinking() const { return m_blinking; }
    // The eye skeleton's completion: re-arms "aniBlink1" 3.0 to 4.9 s later while blinking.
    void setEyeCompleteListener(int trackIndex, int loopCount);

    // ---- show stage and dress-up
    // The wardrobe at (0, 0), z 999, with the two callbacks; the clothing nodes hidden; one "0"
    // per category in the choices.
    void initSideLayer(const std::vector<std::string>& clothingNodes);
    ItemsUtilLayer* getWardrobe() const { return m_wardrobe; }
    // The drop area that a dragged item must overlap (null until the dress-up view).
    void setClothDropArea(engine::Node* area, const engine::Vec2& factor = engine::Vec2(1, 1)) {
        m_dropArea = area;
        m_dropFactor = factor;
    }
    engine::Node* getClothDropArea() const { return m_dropArea; }
    // The common choice: counts (narrator on every fourth), the "cloth" particle, the scene's
    // applyCloth, then the choice stored as "%d".
    void checkClothIsDone(int category, int item);
    virtual void applyCloth(int, int) {}
    virtual bool isClothItemMoveRight(engine::Node* item, XFTouchEvent* event);
    virtual void isClothItemClicked(engine::Node* item, XFTouchEvent* event);
    const std::vector<std::string>& getClothChoices() const { return m_clothChoices; }
    // The choices as the look is saved: a priced item not paid for is "0".
    std::vector<std::string> clothesToSave() const;

    // ---- the album
    // The album's button of that name ("next", "back"), null while there is no album.
    XFSprite* albumButton(const char* name) const;
    // The dress-up's camera button (it opens the album), null without the camera layout.
    XFButton* albumCameraButton() const;

    struct ShowStage {
        std::string stage = "layer_bg_show";
        std::string showNode = "node_show";
        std::string light = "ani_light_up";
        std::string clothNode = "node_cloth";
        bool zoomSound = false;
        // Runs when the dress-up view is clear (the scene's drop area, narrator, extras).
        std::function<void()> dressed;
        // Run while the screen is black: after the animal is on the stage (its show look), and
        // after it is back home (the show look undone).
        std::function<void()> onStage;
        std::function<void()> offStage;
        // Runs when the stage is clear, as the show's sounds start (the pet's show animation).
        std::function<void()> onShow;
    };
    // The show: black, 2 s on the stage with "Common:show" and "show:001", black, the dress-up
    // view with the wardrobe sliding in and the camera button.
    void runShowStage(const ShowStage& show);

protected:
    template <class Scene>
    friend engine::Node* createGroomingScene(void* data);
    void setSceneData(void* data) { m_sceneData = data; }

    int m_step = 0;
    void* m_sceneData = nullptr;
    engine::Node* m_animal = nullptr;
    engine::Node* m_animalHomeParent = nullptr;
    int m_animalHomeZ = 0;
    engine::Vec2 m_animalHomePosition;
    engine::Vec2 m_animalHomeScale = engine::Vec2(1, 1);
    XFSkeletonAnimation* m_eyes = nullptr;
    bool m_blinking = false;
    ItemsUtilLayer* m_wardrobe = nullptr;
    engine::Node* m_dropArea = nullptr;
    engine::Vec2 m_dropFactor = engine::Vec2(1, 1);
    std::vector<std::string> m_clothNodes;
    std::vector<std::string> m_clothChoices;
    int m_clothCount = 0;
    engine::RefPtr<engine::Touch> m_touch;
};

// The factory every grooming scene registers: constructs, stores the data pointer, hands the scene
// to the autorelease pool, initialises it and answers it whatever its initialisation answered.
template <class Scene>
engine::Node* createGroomingScene(void* data) {
    auto* scene = new Scene();
    scene->setSceneData(data);
    scene->autorelease();
    scene->init();
    return scene;
}

// Asks the layout preloader for the scene's layout (no node, no completion work).
void preloadGroomingLayout(const char* layoutFile);

// The two static operations every grooming scene class has (`P001::createSceneNode`, ...): its
// factory, createGroomingScene, and the preload of its `kLayout`, which only the scenes whose
// record says so register. A scene class derives from GroomingEntries<itself>.
template <class Scene>
struct GroomingEntries {
    static engine::Node* createSceneNode(void* data) { return createGroomingScene<Scene>(data); }
    static void asyncLoadSceneResource() { preloadGroomingLayout(Scene::kLayout); }
};

// Whether the scene switcher preloads a scene's layout before making it.
enum class LayoutPreload { Registered, None };

// The scene registry record of a grooming scene: each scene's source defines one, file-static,
// built when the library loads: the game number, the factory `Scene::createSceneNode` and, with
// LayoutPreload::Registered, the preload `Scene::asyncLoadSceneResource` (otherwise none).
template <class Scene>
class GroomingRegistration : public PLoader {
public:
    GroomingRegistration(GameNumber number, LayoutPreload preload)
        : PLoader(number, &Scene::createSceneNode,
                  preload == LayoutPreload::Registered ? &Scene::asyncLoadSceneResource : nullptr) {}
};
