// XFLayerJson: a layer built from an editor layout file. It builds the node tree the file
// describes under itself, keeps a registry from node name to node for the typed look-ups the
// scenes use (getSubLayer, getSubSprite, ...), and plays the layout's animations. Each file
// version has its reader class (XFLayerJson1x for files whose root has the key "widgetTree",
// XFLayerJson2x for the others); create picks one from the file's content.
// This header holds the common base: creation, the registry and its look-ups, the node factory
// the readers share, the animation interface and the JSON helpers of the readers.
// Relies on engine/io (Files, Json), XFLayer, XFSprite and XFBase. GL thread only, except the
// static JSON helpers, which any thread may call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"

namespace engine {
class JsonDocument;
class JsonValue;
class Node;
}  // namespace engine

class XFActionTimeline;
class XFButton;
class XFScrollLayer;
class XFSkeletonAnimation;
class XFSprite;
class XFSpriteImageView;
namespace engine {
class Label;
class ParticleSystemQuad;
class TileMap;
}  // namespace engine

// Node kinds shared by both readers and the node factory.
enum JsonNodeType {
    kJsonNodeNone = 0,
    kJsonNodeLayer = 1,
    kJsonNodeSprite = 2,
    kJsonNodeButton = 3,
    kJsonNodeLabel = 4,
    kJsonNodeSkeleton = 5,
    kJsonNodeBMFontLabel = 6,
    kJsonNodeScrollView = 7,
    kJsonNodeListView = 8,
    kJsonNodePageView = 9,
    kJsonNodeImageView = 10,
    kJsonNodeParticle = 11,
    kJsonNodeProjectNode = 12,
    kJsonNodeTileMap = 13,
};

// Called with the timeline a play started; may be empty.
using XFActionTimelineCallback = std::function<void(XFActionTimeline*)>;

class XFLayerJson : public XFLayer {
public:
    // Reads the file and builds the layer with the reader its version needs. Autoreleased, or
    // null (one log line) when the file is missing or not JSON, or the reader refuses it.
    static XFLayerJson* create(const std::string& path);

    ~XFLayerJson() override;

    const std::string& getJsonFileName() const { return m_jsonFileName; }

    // ---- JSON helpers (any thread)
    // The bytes of the file at the engine's full path for `path`; empty when missing.
    static std::string readJsonFileData(const std::string& path);
    // The parsed file; null (nothing logged) when the text is missing or not JSON.
    static std::unique_ptr<engine::JsonDocument> readJsonFromFile(const std::string& path);
    // True when the root object has the key "widgetTree" (the older format).
    static bool isJson1x(const engine::JsonDocument& document);
    // The index-th child of an object or array; null past the end.
    static const engine::JsonValue* Json_getItemAt(const engine::JsonValue* item, int index);
    // The default when the key is absent, else true exactly for the JSON literal true.
    static bool Json_getBool(const engine::JsonValue* item, const char* key, bool def);

    // ---- registry look-ups: exact names, the first entry in registry order wins. A missing
    // name, a node of another type or a node that is gone answers null, silently.
    engine::Node* getSubNode(const std::string& name) const;
    XFSprite* getSubSprite(const std::string& name) const;
    XFLayer* getSubLayer(const std::string& name) const;
    XFLayerJson* getSubLayerJson(const std::string& name) const;
    XFBase* getSubBase(const std::string& name) const;
    // The typed look-up of any node class.
    template <class T>
    T* getSubNodeAs(const std::string& name) const {
        return dynamic_cast<T*>(getSubNode(name));
    }
    // Look-ups of the node classes that live in their own headers: the caller includes the
    // class's header.
    template <class T = XFButton>
    T* getSubButton(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }
    template <class T = XFSkeletonAnimation>
    T* getSubSkeleton(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }
    template <class T = XFScrollLayer>
    T* getSubScrollLayer(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }
    template <class T = XFSpriteImageView>
    T* getSubImageView(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }
    template <class T = engine::Label>
    T* getSubLabel(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }
    template <class T = engine::ParticleSystemQuad>
    T* getSubParticle(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }
    template <class T = engine::TileMap>
    T* getSubTMXTiledMap(const std::string& name) const {
        return getSubNodeAs<T>(name);
    }

    int getSubNodeCount() const { return static_cast<int>(m_subNames.size()); }
    // Null when i is negative or not below the count.
    engine::Node* getSubNodeByIndex(int i) const;
    // Callers stay below the count; "" outside it.
    const std::string& getSubKeyByIndex(int i) const;
    // -1 when absent.
    int getSubNodeIndexByKey(const std::string& name) const;
    // The name of the first entry holding the node; null when none.
    const std::string* getSubKeyByNode(const engine::Node* node) const;

    // ---- registry editing (the scene graph is not touched unless said)
    // Appends an entry; duplicates are allowed.
    void addSubNode(const std::string& name, engine::Node* node);
    // Replaces the node of the first entry with the name, or appends.
    void setSubNode(const std::string& name, engine::Node* node);
    // Removes the node from its parent and the entry from the registry, when found.
    void removeSubNode(const std::string& name, bool cleanup);
    // Puts newNode in the old node's place in the scene graph (parent, local z, tag, name and,
    // with copyProperties, position, scale, rotation, opacity and colour) and in the registry.
    void replaceSubNode(const std::string& name, engine::Node* newNode, bool copyProperties);

    // Sets the named node's click callback, pressed effect (0 off, 1 default on, other values
    // leave it), swallowing and touch priority. Null, changing nothing, without a framework node.
    XFBase* setSubNodeOnClick(const std::string& name, const XFTouchCallback& onClick, int effect, int touchPriority,
                              bool swallow);

    // ---- node factory and reading hooks
    // A new node of the kind (autoreleased), or null for a kind this layer cannot make. Layers,
    // sprites, buttons and labels (kinds 4 and 6: an empty label) are made here; a skeleton
    // (kind 5) comes from the skeleton data cache's entry for `file` when there is one (the node
    // then records `file` and `secondFile` as its file names), else from the two files, read and
    // cached now (null, logged by the cache, when they cannot be read); the scroll kinds 7 to 9
    // give a horizontal scroll layer when `flag` is set, else a vertical one. `name` is not used
    // here.
    virtual engine::Node* createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                               const std::string& secondFile, bool flag);
    // Called after each node has been read with its subtree.
    virtual void readJsonNodeCompleted(const std::string& name, engine::Node* node);

    // ---- animations: each play answers the started timeline copy, or null when nothing started.
    virtual XFActionTimeline* playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                               const XFActionTimelineCallback& onCreated) = 0;
    virtual XFActionTimeline* playAnimation(const std::string& name, bool stopOthers, bool loop, engine::Node* target,
                                            const XFActionTimelineCallback& onCreated) = 0;
    virtual XFActionTimeline* playAnimationOnly(const std::string& name, bool stopOthers, bool loop,
                                                engine::Node* target, const XFActionTimelineCallback& onCreated);
    virtual XFActionTimeline* playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                      engine::Node* target, const XFActionTimelineCallback& onCreated);
    virtual XFActionTimeline* playAnimationRelative(engine::Node* target, const std::string& name,
                                                    bool stopTargetActions, bool loop,
                                                    const XFActionTimelineCallback& onCreated);
    virtual void stopAllAnimation() = 0;
    // Seconds.
    virtual float getAnimationDuration(const std::string& name) = 0;
    // The layout's own timeline (the template every play clones); null here.
    virtual XFActionTimeline* getActionTimeline() { return nullptr; }

    // Stores the path, removes every child with cleanup and clears the registry. True.
    virtual bool initFromJson(const engine::JsonDocument& document, const std::string& path);

protected:
    XFLayerJson() = default;

    // A vertical list read from a file starts with its first entry at its top edge: when that
    // entry reaches above the list, every entry read into it moves down by the difference (and
    // keeps that as its saved position). Nothing for other nodes or without entries.
    static void startListAtTop(engine::Node* list, const std::vector<engine::Node*>& entries);

    std::string m_jsonFileName;
    // Parallel lists; the nodes are held weakly (the scene graph owns them).
    std::vector<std::string> m_subNames;
    std::vector<engine::WeakPtr<engine::Node>> m_subNodes;
};
