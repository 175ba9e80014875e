// XFLayerJson1x: the reader of the older editor layout format. The root object holds optional
// sprite-sheet pairs ("textures" and "texturesPng"), the node tree under "widgetTree" (each node
// naming its kind in "classname", its values in "options" and its subtree in "children") and
// named animations under "animation" / "actionlist", played as ordinary engine actions
// (XFJsonAnimation). Keys match without regard to letter case, the first matching member
// counting; a member of the wrong JSON type reads as the key's default; numbers are read as they
// stand. File positions are relative to the parent's anchor point.
// A node that cannot be made (an unknown class, a skeleton without its files or data) is left out
// with its subtree; a missing "textures", "children" or "actionlist" counts as empty.
// Relies on XFLayerJson, XFJsonAnimation, the framework node classes, engine/io/Json and the
// engine's sprite-frame cache. GL thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/layout/XFJsonAnimation.h"
#include "framework/layout/XFLayerJson.h"

namespace engine {
class JsonValue;
}

class XFLayerJson1x : public XFLayerJson {
public:
    // Reads the file with this reader. Autoreleased, or null (one log line) when the file is
    // missing or not JSON.
    static XFLayerJson1x* create(const std::string& path);
    XFLayerJson1x() = default;
    ~XFLayerJson1x() override;

    bool initFromJsonFile(const std::string& path);
    // Loads the sheets, reads "widgetTree" into this layer and builds the animations. False only
    // when the layer cannot be initialised.
    bool initFromJson(const engine::JsonDocument& document, const std::string& path) override;

    // The base's node with colour and opacity cascading on.
    engine::Node* createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                       const std::string& secondFile, bool flag) override;

    // The kind named by a "classname" (compared exactly; 0 for any other).
    static int getNodeKind(const std::string& classname);
    // The length in seconds of the action built from a frame list: the sum of the frame
    // durations (frameid - previous frameid) x unittime, each at least 0.
    static float getFramesDuration(const engine::JsonValue& frameList, float unittime);

    // True when the file's sprite sheets were loaded: sprites and buttons then take their images
    // as sprite-frame names.
    bool hasTextureSheets() const { return m_textureSheets; }

    // ---- animations by name; an unknown name does nothing and answers false or 0. Every play
    // answers null (nothing of this format is a timeline); loop, target and onCreated are not
    // used.
    // Every animation in name order, each with stopAll = stopOthers.
    XFActionTimeline* playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                       const XFActionTimelineCallback& onCreated) override;
    XFActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop, engine::Node* target,
                                    const XFActionTimelineCallback& onCreated) override;
    void stopAllAnimation() override;
    // The animation's length in seconds; 0 for an empty or unknown name.
    float getAnimationDuration(const std::string& name) override;
    void stopAnimation(const std::string& name);
    bool isAnimationPlaying(const std::string& name) const;
    bool isAnimationLoop(const std::string& name) const;
    // The named animation (owned by this layer), or null.
    XFJsonAnimation* getAnimation(const std::string& name) const;

protected:
    // Applies the options of `object` to `node` and reads its children; answers the node kept,
    // or null when it is left out. `isRoot` marks this layer itself.
    engine::Node* readJsonNode(const engine::JsonValue& object, engine::Node* node, int kind, bool isRoot);
    // Builds a child node object with its subtree; null when it is left out.
    engine::Node* createAndReadJsonNode(const engine::JsonValue& object);
    // The kind's options, then those of every node; null leaves the node out.
    engine::Node* readJsonNodeOptions(const engine::JsonValue& options, engine::Node* node, int kind, bool isRoot);
    engine::Node* readPanelOptions(const engine::JsonValue& options, engine::Node* node);
    engine::Node* readSpriteOptions(const engine::JsonValue& options, engine::Node* node);
    engine::Node* readButtonOptions(const engine::JsonValue& options, engine::Node* node);
    engine::Node* readLabelOptions(const engine::JsonValue& options, engine::Node* node);
    engine::Node* readSkeletonOptions(const engine::JsonValue& options, const std::string& name);
    engine::Node* readBMFontLabelOptions(const engine::JsonValue& options, engine::Node* node);
    engine::Node* readScrollViewOptions(const engine::JsonValue& options, const std::string& name, int kind);
    void readGeneralOptions(const engine::JsonValue& options, engine::Node* node);
    void readJsonAnimation(const engine::JsonValue& animation);

    bool m_textureSheets = false;
    std::map<std::string, std::unique_ptr<XFJsonAnimation>> m_animations;
};
