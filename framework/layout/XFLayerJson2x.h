// XFLayerJson2x: the reader of the newer editor layout format. The node tree sits under
// "Content" / "Content" / "ObjectData", each node naming its kind in "ctype"; the layout's
// animation is one editor timeline (XFActionTimeline). Nested layouts ("ProjectNodeObjectData")
// are read with this reader into layers of their own, with their own registry and timeline.
// Keys match without regard to letter case, the first matching member counting; positions,
// sizes, scales, anchors, rotations and skews are cut to two decimals (in single precision).
// A node that cannot be made is left out with its subtree, and so is a nested layout that is
// already being read further up the same chain (one log line each).
// Every node kind is built: layers (with colour, gradient or image backgrounds), sprites, image
// views, buttons, text and bitmap-font labels, skeletons, scroll, list and page views, particle
// systems, nested layouts and tile maps.
// Relies on XFLayerJson, XFActionTimeline, XFLayer, XFSprite, XFSpriteImageView, XFButton,
// XFSkeletonAnimation, XFScrollLayer, engine/scene (Label, LayerColor, NineSliceSprite,
// ParticleSystem, TileMap) and engine/io/Json. GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/layout/XFActionTimeline.h"
#include "framework/layout/XFLayerJson.h"

namespace engine {
class JsonValue;
}

// Engine tag of a layer's background (fill or image) on its protected node.
constexpr int kXFLayerJsonBackgroundTag = 32020;

class XFLayerJson2x : public XFLayerJson {
public:
    // Reads the file with this reader. Autoreleased, or null when it cannot be read.
    static XFLayerJson2x* create(const std::string& path);
    XFLayerJson2x() = default;
    ~XFLayerJson2x() override;

    // Reads the file into this layer. False (one log line) when the file is missing or not
    // JSON, or when it is already being read further up the same chain of nested layouts.
    bool initFromJsonFile(const std::string& path);
    bool initFromJson(const engine::JsonDocument& document, const std::string& path) override;

    // Kinds 10 (image view), 11 (particles from `file`), 12 (nested layout, initialised only as
    // a layer) and 13 (tile map from `file`) here, the others in the base. A particle or tile map
    // file that is missing or refused gives null (one log line). Colour and opacity cascading are
    // on for every node made.
    engine::Node* createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                       const std::string& secondFile, bool flag) override;

    // The kind named by a node object's "ctype" (0 for unknown or missing ones).
    static int getNodeKind(const engine::JsonValue& object);
    // Read as a single-precision float, times 100, truncated toward zero, divided by 100.
    static float cutTo2Decimals(float value);

    // ---- animations (see XFLayerJson); every play answers null without a timeline
    // The whole timeline from frame 0.
    XFActionTimeline* playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                       const XFActionTimelineCallback& onCreated) override;
    // The named range; an empty name plays all (without calling onCreated). A name without
    // range logs one line, starts nothing and answers null.
    XFActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop, engine::Node* target,
                                    const XFActionTimelineCallback& onCreated) override;
    // As playAnimation, with the timelines that have no frame in the range left out of the copy.
    XFActionTimeline* playAnimationOnly(const std::string& name, bool stopOthers, bool loop, engine::Node* target,
                                        const XFActionTimelineCallback& onCreated) override;
    // As playAnimationOnly, and the frames outside the range left out as well.
    XFActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop, engine::Node* target,
                                              const XFActionTimelineCallback& onCreated) override;
    XFActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop, engine::Node* target,
                                              const XFActionTimelineCallback& onCreated, bool removeFrames);
    // Plays on `target` with every position key frame moved by the target's current position.
    XFActionTimeline* playAnimationRelative(engine::Node* target, const std::string& name, bool stopTargetActions,
                                            bool loop, const XFActionTimelineCallback& onCreated) override;
    // Stops the timeline copies this layer runs itself (copies run by other targets go on).
    void stopAllAnimation() override;
    float getAnimationDuration(const std::string& name) override;
    XFActionTimeline* getActionTimeline() override { return m_actionTimeline.get(); }

    // ---- node-option readers: each gets the node built so far and answers the node to keep,
    // or null when the node is to be left out with its subtree. The skeleton, scroll, particle
    // and tile map readers build their node themselves through createJsonNodeByType; a node of
    // another class than the kind's is kept as it is, with only the options it can take.
    engine::Node* readLayerOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readSpriteOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readImageViewOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readButtonOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readLabelOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readBMFontLabelOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readSkeletonOptions(const engine::JsonValue& object, const std::string& name);
    engine::Node* readScrollViewOptions(const engine::JsonValue& object, const std::string& name, int kind);
    engine::Node* readParticleOptions(const engine::JsonValue& object, const std::string& name);
    engine::Node* readProjectNodeOptions(const engine::JsonValue& object, engine::Node* node);
    engine::Node* readTileMapOptions(const engine::JsonValue& object, const std::string& name);
    void readGeneralOptions(const engine::JsonValue& object, engine::Node* node, int kind);

protected:
    // Reads a node object into `node` (null for the kinds whose reader builds the node) and its
    // children; answers the node kept, or null.
    engine::Node* readJsonNode(const engine::JsonValue& object, engine::Node* node, bool isRoot);
    engine::Node* createAndReadJsonNode(const engine::JsonValue& object);
    // The kind's reader; null leaves the node out.
    engine::Node* readJsonNodeOptions(const engine::JsonValue& object, engine::Node* node, int kind,
                                      const std::string& name);
    // Steps shared by the named plays: stop others, clone, trim, run, report.
    XFActionTimeline* startCopy(bool stopOthers, engine::Node* target, const XFActionTimelineCallback& onCreated,
                                const std::string& trimName, bool trim, bool removeFrames);
    bool checkRange(const char* function, const std::string& name) const;

    engine::RefPtr<XFActionTimeline> m_actionTimeline;
};
