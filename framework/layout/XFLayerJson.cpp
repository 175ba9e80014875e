/*
 * Creates a layout layer from a JSON file and keeps a registry of its nodes by name. create parses
 * the file, picks the 1x or 2x class from the content and hands the document to initFromJson. The
 * registry is two parallel lists, names and weak node references, so entries are added and erased
 * in both together, and an entry can outlast its node. Registering a node does not by itself add
 * it to the scene tree. The animation methods at the end play nothing here and return null.
 */
#include "framework/layout/XFLayerJson.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "framework/nodes/XFButton.h"
#include "framework/layout/XFLayerJson1x.h"
#include "framework/layout/XFLayerJson2x.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "framework/nodes/XFSprite.h"

using engine::JsonDocument;
using engine::JsonValue;
using engine::Node;

namespace {

void logLine(const char* function, const std::string& message) {
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", function, message.c_str());
}

}  // namespace

XFLayerJson::~XFLayerJson() = default;

// ------------------------------------------------------------------------------- creation

XFLayerJson* XFLayerJson::create(const std::string& path) {
    std::unique_ptr<JsonDocument> document = readJsonFromFile(path);
    if (!document) {
        logLine("XFLayerJson::create", "cannot read layout " + path);
        return nullptr;
    }
    XFLayerJson* layer = nullptr;
    if (isJson1x(*document)) {
        layer = new XFLayerJson1x();
    } else {
        layer = new XFLayerJson2x();
    }
    if (!layer->initFromJson(*document, path)) {
        // The layer is autoreleased only after a successful init, so a failed one is still owned
        // here and has to be deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool XFLayerJson::initFromJson(const JsonDocument&, const std::string& path) {
    m_jsonFileName = path;
    // Children and registry are cleared together, so a repeated init does not keep names that
    // belong to the earlier layout.
    removeAllChildrenWithCleanup(true);
    m_subNames.clear();
    m_subNodes.clear();
    return true;
}

// ------------------------------------------------------------------------------- JSON helpers

std::string XFLayerJson::readJsonFileData(const std::string& path) {
    const std::vector<uint8_t> bytes = engine::Files::getInstance().readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::unique_ptr<JsonDocument> XFLayerJson::readJsonFromFile(const std::string& path) {
    const std::string text = readJsonFileData(path);
    if (text.empty()) return nullptr;
    return JsonDocument::parse(text);
}

// A root key "widgetTree" marks the 1x format; any other document is taken as 2x, even one with
// the keys of neither.
bool XFLayerJson::isJson1x(const JsonDocument& document) { return document.root().find("widgetTree") != nullptr; }

const JsonValue* XFLayerJson::Json_getItemAt(const JsonValue* item, int index) {
    // The sign is checked before the cast, since -1 as size_t would become a huge index.
    if (!item || index < 0) return nullptr;
    return item->at(static_cast<size_t>(index));
}

bool XFLayerJson::Json_getBool(const JsonValue* item, const char* key, bool def) {
    return item ? item->getBool(key, def) : def;
}

// ------------------------------------------------------------------------------- registry

Node* XFLayerJson::getSubNode(const std::string& name) const {
    const int i = getSubNodeIndexByKey(name);
    return i < 0 ? nullptr : m_subNodes[static_cast<size_t>(i)].get();
}

XFSprite* XFLayerJson::getSubSprite(const std::string& name) const { return getSubNodeAs<XFSprite>(name); }
XFLayer* XFLayerJson::getSubLayer(const std::string& name) const { return getSubNodeAs<XFLayer>(name); }
XFLayerJson* XFLayerJson::getSubLayerJson(const std::string& name) const { return getSubNodeAs<XFLayerJson>(name); }
XFBase* XFLayerJson::getSubBase(const std::string& name) const { return getSubNodeAs<XFBase>(name); }

Node* XFLayerJson::getSubNodeByIndex(int i) const {
    if (i < 0 || i >= getSubNodeCount()) return nullptr;
    return m_subNodes[static_cast<size_t>(i)].get();
}

const std::string& XFLayerJson::getSubKeyByIndex(int i) const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::string kNone;
    if (i < 0 || i >= getSubNodeCount()) return kNone;
    return m_subNames[static_cast<size_t>(i)];
}

// The search stops at the first match, so when a name is registered twice, lookups by name see the
// earlier entry.
int XFLayerJson::getSubNodeIndexByKey(const std::string& name) const {
    for (size_t i = 0; i < m_subNames.size(); ++i)
        if (m_subNames[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string* XFLayerJson::getSubKeyByNode(const Node* node) const {
    // Without this check a null argument would match the first entry whose node is gone. The
    // pointer returned below aims into m_subNames and holds only until the registry changes.
    if (!node) return nullptr;
    for (size_t i = 0; i < m_subNodes.size(); ++i)
        if (m_subNodes[i].get() == node) return &m_subNames[i];
    return nullptr;
}

void XFLayerJson::addSubNode(const std::string& name, Node* node) {
    // A name already present is not checked for: the duplicate is appended and stays reachable by
    // index. setSubNode is the method that replaces.
    m_subNames.push_back(name);
    m_subNodes.emplace_back(node);
}

void XFLayerJson::setSubNode(const std::string& name, Node* node) {
    const int i = getSubNodeIndexByKey(name);
    if (i < 0) {
        addSubNode(name, node);
        return;
    }
    // Just the reference changes; the former node stays where it is in the scene tree, unlike in
    // replaceSubNode.
    m_subNodes[static_cast<size_t>(i)] = node;
}

void XFLayerJson::removeSubNode(const std::string& name, bool cleanup) {
    const int i = getSubNodeIndexByKey(name);
    if (i < 0) return;
    Node* node = m_subNodes[static_cast<size_t>(i)].get();
    if (!node) return;
    // The node leaves the tree before its entry is erased. Both lists then lose the same index, so
    // later names still match their nodes.
    node->removeFromParentAndCleanup(cleanup);
    m_subNames.erase(m_subNames.begin() + i);
    m_subNodes.erase(m_subNodes.begin() + i);
}

void XFLayerJson::replaceSubNode(const std::string& name, Node* newNode, bool copyProperties) {
    const int i = getSubNodeIndexByKey(name);
    if (i < 0 || !newNode) return;
    // The registry holds the node weakly, so this strong reference keeps it alive past its removal
    // from the parent.
    engine::RefPtr<Node> old = m_subNodes[static_cast<size_t>(i)].lock();
    // Replacing a node by itself stops here; going on would take that very node out of its parent.
    if (old.get() == newNode) return;
    // If the old node is gone, the new one is just registered, with no parent to join. If it still
    // exists, its name is carried over even without copyProperties.
    if (old) {
        newNode->setName(old->getName());
        if (copyProperties) {
            newNode->setPosition(old->getPosition());
            newNode->setScale(old->getScale());
            newNode->setRotation(old->getRotation());
            newNode->setOpacity(old->getOpacity());
            newNode->setColor(old->getColor());
        }
        if (Node* parent = old->getParent()) {
            parent->addChild(newNode, old->getLocalZOrder(), old->getTag());
            old->removeFromParentAndCleanup(true);
        }
    }
    m_subNodes[static_cast<size_t>(i)] = newNode;
}

XFBase* XFLayerJson::setSubNodeOnClick(const std::string& name, const XFTouchCallback& onClick, int effect,
                                       int touchPriority, bool swallow) {
    XFBase* base = getSubBase(name);
    if (!base) return nullptr;
    base->setOnClick(onClick);
    // Values other than 0 and 1 leave the click effect as it was.
    if (effect == 0) {
        base->noClickMoveEffect();
    } else if (effect == 1) {
        base->defaultClickMoveEffect();
    }
    base->setTouchSwallowsTouches(swallow);
    base->setTouchPriority(touchPriority);
    return base;
}

// ------------------------------------------------------------------------------- factory

Node* XFLayerJson::createJsonNodeByType(const std::string&, int kind, const std::string& file,
                                        const std::string& secondFile, bool flag) {
    // The file names matter to the skeleton kind only, and the flag to the three scrolling kinds
    // only. An unknown kind gives null, so callers have to check the result.
    switch (kind) {
        case kJsonNodeLayer:
            return XFLayer::create();
        case kJsonNodeSprite:
            return XFSprite::create();
        case kJsonNodeButton:
            return XFButton::create();
        case kJsonNodeLabel:
        case kJsonNodeBMFontLabel:
            return engine::Label::create();
        case kJsonNodeSkeleton: {
            // Data the cache already holds is shared; otherwise the files are read and cached now.
            if (engine::RefPtr<XFSkeletonData> data = XFSkeletonDataCache::getInstance()->getSkeletonData(file)) {
                XFSkeletonAnimation* skeleton = XFSkeletonAnimation::createWithData(data.get());
                if (skeleton) {
                    // createWithData is given no file names, so they are recorded here.
                    skeleton->setSkeletonDataFile(file);
                    skeleton->setAtlasFile(secondFile);
                }
                return skeleton;
            }
            return XFSkeletonAnimation::createWithFile(file, secondFile, 1.0f);
        }
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView:
            if (flag) return XFHScrollLayer::create();
            return XFVScrollLayer::create();
        default:
            return nullptr;
    }
}

// Empty in this class, so a completed node is left as it is.
void XFLayerJson::readJsonNodeCompleted(const std::string&, Node*) {}

// ------------------------------------------------------------------------------- animations

XFActionTimeline* XFLayerJson::playAnimationOnly(const std::string&, bool, bool, Node*,
                                                 const XFActionTimelineCallback&) {
    return nullptr;
}

XFActionTimeline* XFLayerJson::playAnimationFramesOnly(const std::string&, bool, bool, Node*,
                                                       const XFActionTimelineCallback&) {
    return nullptr;
}

XFActionTimeline* XFLayerJson::playAnimationRelative(Node*, const std::string&, bool, bool,
                                                     const XFActionTimelineCallback&) {
    return nullptr;
}
