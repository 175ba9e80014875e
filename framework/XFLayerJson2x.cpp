/*
 * Builds a node tree from a JSON layout and plays the animations stored with it. initFromJson
 * walks the object tree: readJsonNode applies the options of one node and calls
 * createAndReadJsonNode for each child object, which calls back into readJsonNode. A timeline made
 * from the same content is then kept in m_actionTimeline as a template. The play methods clone
 * that template, run the clone on this layer or on a target node and then start the wanted frames;
 * they return null while there is no template.
 */
#include "framework/XFLayerJson2x.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Sprite.h"
#include "framework/XFSprite.h"

using engine::Color3B;
using engine::JsonDocument;
using engine::JsonValue;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

void logLine(const char* function, const std::string& message) {
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", function, message.c_str());
}

// The layout files being read, outermost first, so a layout nested in itself is refused.
std::vector<std::string>& readingChain() {
    // One list shared by all layers, so a nested layout sees the keys of the layouts that are
    // reading it.
    static std::vector<std::string> chain;
    return chain;
}

// Keeps a key on the chain for the lifetime of the object, so early returns remove it too. The
// destructor pops the last entry whatever it is, which requires guards to end in reverse order of
// creation; copying is disabled because a copy would pop a second time.
class ReadingGuard {
public:
    explicit ReadingGuard(std::string key) : m_key(std::move(key)) { readingChain().push_back(m_key); }
    ~ReadingGuard() { readingChain().pop_back(); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

private:
    std::string m_key;
};

// Comparing full paths lets two spellings that resolve to the same file match. A path that does
// not resolve is used as it stands.
std::string chainKey(const std::string& path) {
    const std::string full = engine::Files::getInstance().fullPath(path);
    return full.empty() ? path : full;
}

// A member that is an object, else null (a member of another kind counts as missing).
const JsonValue* objectMember(const JsonValue& object, const char* key) {
    const JsonValue* v = object.find(key);
    return v && v->isObject() ? v : nullptr;
}

const JsonValue* arrayMember(const JsonValue& object, const char* key) {
    const JsonValue* v = object.find(key);
    return v && v->isArray() ? v : nullptr;
}

// Layout numbers go through this cut, and so does the default when the member is missing.
float cut(const JsonValue& object, const char* key, float def) {
    return XFLayerJson2x::cutTo2Decimals(object.getFloat(key, def));
}

// The % operator keeps the sign of its left side, so 256 is added before the second modulo: -1
// becomes 255 and 300 becomes 44.
uint8_t modulo256(int value) { return static_cast<uint8_t>(((value % 256) + 256) % 256); }

// {"X", "Y"}, cut; `present` tells whether the object was there.
Vec2 readPoint(const JsonValue& object, const char* key, bool* present = nullptr) {
    const JsonValue* p = objectMember(object, key);
    if (present) *present = p != nullptr;
    if (!p) return Vec2();
    return Vec2(cut(*p, "X", 0), cut(*p, "Y", 0));
}

// {"ScaleX", "ScaleY"}, cut.
Vec2 readScalePair(const JsonValue& object, const char* key, float def) {
    const JsonValue* p = objectMember(object, key);
    // The default serves both a missing object and a single missing component: {"ScaleX": 2} with
    // default 1 reads as (2, 1).
    if (!p) return Vec2(def, def);
    return Vec2(cut(*p, "ScaleX", def), cut(*p, "ScaleY", def));
}

Color3B readColor(const JsonValue& object, const char* key) {
    const JsonValue* c = objectMember(object, key);
    // A missing colour, like a missing channel, reads as full white.
    if (!c) return Color3B(255, 255, 255);
    return Color3B(modulo256(c->getInt("R", 255)), modulo256(c->getInt("G", 255)), modulo256(c->getInt("B", 255)));
}

// {"Path": string}; "" for no file.
std::string readFilePath(const JsonValue& object, const char* key) {
    const JsonValue* f = objectMember(object, key);
    return f ? f->getString("Path") : std::string();
}

int kindOfCtype(const std::string& ctype) {
    static const struct {
        const char* ctype;
        int kind;
    } kTable[] = {
        {"SpriteObjectData", kJsonNodeSprite},
        {"TQSpriteObjectData", kJsonNodeSprite},
        {"ImageViewObjectData", kJsonNodeImageView},
        {"PanelObjectData", kJsonNodeLayer},
        {"LayerObjectData", kJsonNodeLayer},
        {"SingleNodeObjectData", kJsonNodeLayer},
        {"TQSpineObjectData", kJsonNodeSkeleton},
        {"ButtonObjectData", kJsonNodeButton},
        {"TextObjectData", kJsonNodeLabel},
        {"TextBMFontObjectData", kJsonNodeBMFontLabel},
        {"ListViewObjectData", kJsonNodeListView},
        {"ScrollViewObjectData", kJsonNodeScrollView},
        {"PageViewObjectData", kJsonNodePageView},
        {"ParticleObjectData", kJsonNodeParticle},
        {"ProjectNodeObjectData", kJsonNodeProjectNode},
        {"GameMapObjectData", kJsonNodeTileMap},
    };
    // Names must match exactly, and several of them share one kind. An unlisted name gives
    // kJsonNodeNone, which makes createAndReadJsonNode leave out that node and everything below
    // it.
    for (const auto& row : kTable)
        if (ctype == row.ctype) return row.kind;
    return kJsonNodeNone;
}

void logMissingClass(const char* function, const std::string& name) {
    logLine(function, "no node class for \"" + name + "\" yet, left out");
}

}  // namespace

// ------------------------------------------------------------------------------- creation

XFLayerJson2x* XFLayerJson2x::create(const std::string& path) {
    auto* layer = new XFLayerJson2x();
    // Initialised before autorelease, so a layer that fails to load is still owned here alone and
    // can be deleted directly.
    if (!layer->initFromJsonFile(path)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

XFLayerJson2x::~XFLayerJson2x() = default;

// Cuts towards zero instead of rounding: 1.239 becomes 1.23 and -1.239 becomes -1.23.
float XFLayerJson2x::cutTo2Decimals(float value) { return std::trunc(value * 100.0f) / 100.0f; }

int XFLayerJson2x::getNodeKind(const JsonValue& object) { return kindOfCtype(object.getString("ctype")); }

bool XFLayerJson2x::initFromJsonFile(const std::string& path) {
    std::unique_ptr<JsonDocument> document = readJsonFromFile(path);
    if (!document) {
        logLine("XFLayerJson2x::initFromJsonFile", "cannot read layout " + path);
        return false;
    }
    return initFromJson(*document, path);
}

bool XFLayerJson2x::initFromJson(const JsonDocument& document, const std::string& path) {
    const std::string key = chainKey(path);
    const std::vector<std::string>& chain = readingChain();
    // Tested before the guard adds the key, since otherwise each layout would find itself. Only
    // layouts still being read are on the chain, so the same file may appear twice side by side,
    // but not inside itself.
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
        logLine("XFLayerJson2x::initFromJson", "layout nests itself, left out: " + path);
        return false;
    }
    // Stays in force until this method returns, and therefore covers the project nodes loaded
    // while the tree is read.
    ReadingGuard guard(key);

    if (!XFLayer::init() || !XFLayerJson::initFromJson(document, path)) return false;
    // Forgets the timeline of an earlier read, so that a new layout without one does not play old
    // animations.
    m_actionTimeline = nullptr;

    // Stands in for a missing "Content" object, so such a file still loads as a layer without
    // children. It is static so that the pointer to it stays valid.
    static const JsonValue kEmpty;
    const JsonValue* outer = objectMember(document.root(), "Content");
    const JsonValue* content = outer ? objectMember(*outer, "Content") : nullptr;
    if (!content) content = &kEmpty;
    if (const JsonValue* root = objectMember(*content, "ObjectData")) readJsonNode(*root, this, true);

    // Created after the tree has been read, so gotoFrame meets the finished nodes. This instance
    // remains the template; startCopy and playAnimationRelative run clones of it.
    if (XFActionTimeline* timeline = XFActionTimeline::createActionTimeline(*content)) {
        timeline->setTag(kXFActionTimelineTag);
        m_actionTimeline = timeline;
        timeline->gotoFrame(this);
    }
    return true;
}

// ------------------------------------------------------------------------------- factory

Node* XFLayerJson2x::createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                          const std::string& secondFile, bool flag) {
    Node* node = nullptr;
    switch (kind) {
        case kJsonNodeImageView:
        case kJsonNodeParticle:
        case kJsonNodeTileMap:
            // Node classes this library does not have yet: the node is skipped with its subtree.
            engine::logf(engine::kLogDebug, "XFUtils", "%s: %s %d", "createJsonNodeByType", "no node class for kind",
                         kind);
            return nullptr;
        case kJsonNodeProjectNode: {
            auto* layout = new XFLayerJson2x();
            // Only the plain layer part is initialised here. The nested file is loaded later by
            // readProjectNodeOptions, which knows its path.
            if (!layout->XFLayer::init()) {
                delete layout;
                return nullptr;
            }
            layout->autorelease();
            node = layout;
            break;
        }
        default:
            node = XFLayerJson::createJsonNodeByType(name, kind, file, secondFile, flag);
            break;
    }
    if (node) {
        // Lets the opacity and colour of a parent reach the children of this node.
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

// ------------------------------------------------------------------------------- node reading

Node* XFLayerJson2x::readJsonNode(const JsonValue& object, Node* node, bool isRoot) {
    // Takes the node made by the factory, or null for kinds built by their reader. The option
    // reader may return a different node or null, so everything after it works on the returned
    // one; null drops the node and its whole subtree.
    const int kind = getNodeKind(object);
    const std::string name = object.getString("Name");

    // A root of unknown kind skips its own options, but its children are still read into the
    // layer.
    if (!(isRoot && kind == kJsonNodeNone)) {
        if (isRoot) {
            // The layout layer itself takes the layer options whatever kind its root names.
            node = readLayerOptions(object, node);
        } else {
            node = readJsonNodeOptions(object, node, kind, name);
        }
        if (!node) return nullptr;
        node->setName(name);
        // Runs after the kind's reader because it uses the content size that reader may have set,
        // for example by loading an image.
        readGeneralOptions(object, node, isRoot ? kJsonNodeLayer : kind);
        // The root is this layer itself, so it is not registered among its own named nodes.
        if (!isRoot) addSubNode(name, node);
    }

    const JsonValue* children = arrayMember(object, "Children");
    if (!children) return node;
    // Later siblings are drawn above earlier ones: z runs 10, 20, 30. It advances only when a
    // child is added, so a skipped child leaves no gap.
    int z = 10;
    for (size_t i = 0; i < children->size(); ++i) {
        const JsonValue* childObject = children->at(i);
        if (!childObject->isObject()) continue;
        // The child comes back with its own subtree already attached.
        Node* child = createAndReadJsonNode(*childObject);
        if (!child) continue;
        node->addChild(child, z);
        z += 10;
        // Done once the child has its layout values and its parent, so what is saved is the state
        // the layout describes.
        if (XFBase* base = XFBase::convertToXFBase(child)) base->saveCurrentProperties();
    }
    return node;
}

Node* XFLayerJson2x::createAndReadJsonNode(const JsonValue& object) {
    const int kind = getNodeKind(object);
    if (kind == kJsonNodeNone) return nullptr;
    const std::string name = object.getString("Name");
    Node* node = nullptr;
    switch (kind) {
        // For these kinds node stays null, and their readers get the object and the name instead.
        case kJsonNodeSkeleton:
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView:
        case kJsonNodeParticle:
        case kJsonNodeTileMap:
            break;  // their readers build them
        default:
            node = createJsonNodeByType(name, kind, std::string(), std::string(), false);
            if (!node) return nullptr;
            break;
    }
    node = readJsonNode(object, node, false);
    // Called after the node's children have been read, but before the node is added to its parent.
    if (node) readJsonNodeCompleted(name, node);
    return node;
}

Node* XFLayerJson2x::readJsonNodeOptions(const JsonValue& object, Node* node, int kind, const std::string& name) {
    // A null result makes readJsonNode stop before it looks at the children, so this choice also
    // decides whether the subtree is kept.
    switch (kind) {
        case kJsonNodeLayer:
            return readLayerOptions(object, node);
        case kJsonNodeSprite:
            return readSpriteOptions(object, node);
        case kJsonNodeImageView:
            return readImageViewOptions(object, node);
        case kJsonNodeButton:
            return readButtonOptions(object, node);
        case kJsonNodeLabel:
            return readLabelOptions(object, node);
        case kJsonNodeBMFontLabel:
            return readBMFontLabelOptions(object, node);
        case kJsonNodeSkeleton:
            return readSkeletonOptions(object, name);
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView:
            return readScrollViewOptions(object, name, kind);
        case kJsonNodeParticle:
            return readParticleOptions(object, name);
        case kJsonNodeProjectNode:
            return readProjectNodeOptions(object, node);
        case kJsonNodeTileMap:
            return readTileMapOptions(object, name);
        default:
            return nullptr;
    }
}

// ------------------------------------------------------------------------------- kind readers

Node* XFLayerJson2x::readLayerOptions(const JsonValue& object, Node* node) {
    if (!node) return nullptr;
    bool hasSize = false;
    const Vec2 size = readPoint(object, "Size", &hasSize);
    // Without a "Size" object the node keeps the size it already has.
    if (hasSize) node->setContentSize(Size(size.x, size.y));

    // Clipping and backgrounds need an XFLayer; another node type takes just the size.
    auto* layer = dynamic_cast<XFLayer*>(node);
    if (layer && object.getBool("ClipAble", false))
        layer->setClipArea(engine::Rect(0, 0, hasSize ? size.x : 0, hasSize ? size.y : 0), false);

    // Backgrounds sit centred on the layer's protected node.
    const int fill = object.getInt("ComboBoxIndex", 0);
    if (fill == 1 || fill == 2) {
        // The colour and gradient layers are not in the engine yet: no fill.
        logLine("XFLayerJson2x::readLayerOptions",
                "no colour layer for the background of \"" + object.getString("Name") + "\"");
    }
    const std::string image = readFilePath(object, "FileData");
    if (!image.empty() && layer) {
        if (object.getBool("Scale9Enable", false)) {
            logLine("XFLayerJson2x::readLayerOptions", "no nine-slice sprite for the background " + image);
        } else if (engine::Sprite* background = engine::Sprite::create(image)) {
            background->setAnchorPoint(Vec2(0.5f, 0.5f));
            background->setIgnoreAnchorPointForPosition(false);
            // The middle of the size read above: a 200x100 layer places its background at (100,
            // 50).
            background->setPosition(Vec2(size.x / 2, size.y / 2));
            // Going through the protected node keeps the background out of the child loops of
            // XFLayer, so it does not widen the content rectangle and is not reached by the
            // texture calls.
            layer->getProtectedNode()->addChild(background, 0, kXFLayerJsonBackgroundTag);
        }
    }
    return node;
}

Node* XFLayerJson2x::readSpriteOptions(const JsonValue& object, Node* node) {
    // Returning null leaves out the sprite together with its children.
    if (object.getBool("EditorOnly", false)) return nullptr;
    // A layout-only sprite becomes a plain node that keeps its place and its children but draws no
    // image. It bypasses the factory, so the cascade flags have to be set here.
    if (object.getBool("LayoutOnly", false)) {
        Node* plain = Node::create();
        if (plain) {
            plain->setCascadeColorEnabled(true);
            plain->setCascadeOpacityEnabled(true);
        }
        return plain;
    }
    // This test comes after the layout-only branch on purpose: readSkeletonOptions passes null and
    // relies on getting the plain node.
    if (!node) return nullptr;
    const std::string file = readFilePath(object, "FileData");
    if (auto* sprite = dynamic_cast<XFSprite*>(node)) {
        // The image is loaded before the flips and the blend function are set, so loading cannot
        // override them.
        if (!file.empty()) sprite->initWithFile(file, true);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setFlippedX(object.getBool("FlipX", false));
        sprite->setFlippedY(object.getBool("FlipY", false));
        engine::BlendFunc blend;
        // The fallback numbers apply only inside an existing "BlendFunc" object: {"Src": 770}
        // gives 770 and 771. Without the object, the default-constructed blend is used.
        if (const JsonValue* b = objectMember(object, "BlendFunc")) {
            blend.src = static_cast<uint32_t>(b->getInt("Src", 1));
            blend.dst = static_cast<uint32_t>(b->getInt("Dst", 771));
        }
        sprite->setBlendFunc(blend);
    }
    return node;
}

// The kinds below need node classes that are not in this library yet; their nodes are never
// made by the factory, so these readers only leave them out.
Node* XFLayerJson2x::readImageViewOptions(const JsonValue& object, Node* node) {
    return readSpriteOptions(object, node);
}

Node* XFLayerJson2x::readButtonOptions(const JsonValue& object, Node* node) {
    // Ends up in readSpriteOptions, so the editor-only and layout-only flags, the flips and the
    // blend function are treated as they are for sprites.
    return readImageViewOptions(object, node);
}

Node* XFLayerJson2x::readLabelOptions(const JsonValue&, Node* node) { return node; }

Node* XFLayerJson2x::readBMFontLabelOptions(const JsonValue&, Node* node) { return node; }

Node* XFLayerJson2x::readSkeletonOptions(const JsonValue& object, const std::string& name) {
    if (object.getBool("EditorOnly", false)) return nullptr;
    // No node was made for this kind, hence the null; the layout-only branch returns before it
    // would need one.
    if (object.getBool("LayoutOnly", false)) return readSpriteOptions(object, nullptr);
    logMissingClass("XFLayerJson2x::readSkeletonOptions", name);
    return nullptr;
}

Node* XFLayerJson2x::readScrollViewOptions(const JsonValue&, const std::string& name, int) {
    logMissingClass("XFLayerJson2x::readScrollViewOptions", name);
    return nullptr;
}

Node* XFLayerJson2x::readParticleOptions(const JsonValue&, const std::string& name) {
    logMissingClass("XFLayerJson2x::readParticleOptions", name);
    return nullptr;
}

Node* XFLayerJson2x::readTileMapOptions(const JsonValue&, const std::string& name) {
    logMissingClass("XFLayerJson2x::readTileMapOptions", name);
    return nullptr;
}

Node* XFLayerJson2x::readProjectNodeOptions(const JsonValue& object, Node* node) {
    auto* nested = dynamic_cast<XFLayerJson2x*>(node);
    if (!nested) return node;
    const std::string path = readFilePath(object, "FileData");
    // An unreadable file, or one already on the reading chain, drops this node. An empty path
    // keeps the empty layer.
    if (!path.empty() && !nested->initFromJsonFile(path)) return nullptr;
    // The nested root has already set its own position, scale and colour. readJsonNode next calls
    // readGeneralOptions with the outer object, so the values of the outer layout win.
    return node;
}

void XFLayerJson2x::readGeneralOptions(const JsonValue& object, Node* node, int kind) {
    XFBase* base = XFBase::convertToXFBase(node);

    // Missing members are not skipped but written with their defaults, such as tag -1, scale 1 and
    // opacity 255.
    node->setTag(object.getInt("Tag", -1));
    const Vec2 anchor = readScalePair(object, "AnchorPoint", 0);
    node->setAnchorPoint(anchor);
    // A layer with a non-zero anchor must stop ignoring it, or the anchor would not affect its
    // position. A zero anchor leaves the flag as it was.
    if (kind == kJsonNodeLayer && (anchor.x != 0 || anchor.y != 0)) node->setIgnoreAnchorPointForPosition(false);
    node->setPosition(readPoint(object, "Position"));
    const Vec2 scale = readScalePair(object, "Scale", 1);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);

    const float rotation = cut(object, "Rotation", 0);
    node->setRotation(rotation);
    // A file that gives only "Rotation" keeps it: missing skews default to the rotation read.
    const float skewX = cut(object, "RotationSkewX", rotation);
    float skewY = cut(object, "RotationSkewY", rotation);
    // Nearly equal skews count as a plain rotation: 30 and 30.2 both become 30, while 30 and 30.5
    // stay apart.
    if (std::fabs(skewX - skewY) < 0.25f) skewY = skewX;
    // Set after setRotation, so that separate skews have the last word.
    node->setRotationSkewX(skewX);
    node->setRotationSkewY(skewY);

    // Labels are left out, so "CColor" does not replace the colour they already have.
    if (kind != kJsonNodeLabel) node->setColor(readColor(object, "CColor"));
    node->setVisible(object.getBool("VisibleForFrame", true));
    // Values wrap instead of clamping: 256 gives opacity 0.
    node->setOpacity(modulo256(object.getInt("Alpha", 255)));

    const int actionTag = object.getInt("ActionTag", 0);
    if (base) {
        base->setUserString(object.getString("UserData"));
        base->setAnimationActionTag(actionTag);
        const JsonValue* callback = object.find("CallBackName");
        // The presence of the string is what makes the node clickable; its text is not used here.
        if (callback && callback->isString()) {
            base->setTouchSwallowsTouches(true);
            base->setClickAble(true);
            base->noClickMoveEffect();
            const Size& size = node->getContentSize();
            // Covers the whole node, using the content size known at this point.
            base->setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
        }
    } else {
        engine::ActionTimeline::setNodeActionTag(node, actionTag);
    }
}

// ------------------------------------------------------------------------------- animations

bool XFLayerJson2x::checkRange(const char* function, const std::string& name) const {
    // Reads m_actionTimeline without a test, so callers must check it for null first, as their ||
    // conditions do.
    if (m_actionTimeline->hasRange(name)) return true;
    logLine(function, "no animation named \"" + name + "\" in " + m_jsonFileName);
    return false;
}

XFActionTimeline* XFLayerJson2x::startCopy(bool stopOthers, Node* target, const XFActionTimelineCallback& onCreated,
                                           const std::string& trimName, bool trim, bool removeFrames) {
    // Stops the copies running on this layer even when the new one is meant for another node.
    if (stopOthers) {
        stopAllAnimation();
        m_actionTimeline->stopAllNodeAction(this);
    }
    // Needs a non-null m_actionTimeline. The RefPtr holds the copy through runAction and the
    // callback, and the callers take their own reference to the result before they start it.
    engine::RefPtr<XFActionTimeline> copy = m_actionTimeline->clone();
    copy->setTag(kXFActionTimelineTag);
    // Trims the clone before it runs, so the work is not done on the template itself.
    if (trim) copy->removeOtherAnimationTimeline(trimName, removeFrames);
    if (target) {
        copy->setAnimationTarget(target);
        target->runAction(copy.get());
    } else {
        runAction(copy.get());
    }
    // The copy is already attached to its node here, but the caller has not yet chosen its frames
    // with play or playFrames.
    if (onCreated) onCreated(copy.get());
    return copy.get();
}

XFActionTimeline* XFLayerJson2x::playAllAnimation(bool stopOthers, bool loop, Node* target,
                                                  const XFActionTimelineCallback& onCreated) {
    if (!m_actionTimeline) return nullptr;
    engine::RefPtr<XFActionTimeline> copy = startCopy(stopOthers, target, onCreated, std::string(), false, false);
    copy->playFrames(0, loop);
    return copy.get();
}

XFActionTimeline* XFLayerJson2x::playAnimation(const std::string& name, bool stopOthers, bool loop, Node* target,
                                               const XFActionTimelineCallback& onCreated) {
    // An empty name stands for the whole timeline, started at frame 0, so no range is looked up.
    if (name.empty()) return playAllAnimation(stopOthers, loop, target, XFActionTimelineCallback());
    if (!m_actionTimeline || !checkRange("XFLayerJson2x::playAnimation", name)) return nullptr;
    engine::RefPtr<XFActionTimeline> copy = startCopy(stopOthers, target, onCreated, std::string(), false, false);
    copy->play(name, loop);
    return copy.get();
}

XFActionTimeline* XFLayerJson2x::playAnimationOnly(const std::string& name, bool stopOthers, bool loop, Node* target,
                                                   const XFActionTimelineCallback& onCreated) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, onCreated, false);
}

XFActionTimeline* XFLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                         Node* target, const XFActionTimelineCallback& onCreated) {
    // The sixth argument selects the overload below, which does the work. playAnimationOnly uses
    // it too, with false, so the two differ only in the removeFrames flag passed to the trimming.
    return playAnimationFramesOnly(name, stopOthers, loop, target, onCreated, true);
}

XFActionTimeline* XFLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                         Node* target, const XFActionTimelineCallback& onCreated,
                                                         bool removeFrames) {
    // An unknown name is refused before startCopy, so a failed request does not stop animations
    // that are already running.
    if (!m_actionTimeline || !checkRange("XFLayerJson2x::playAnimationFramesOnly", name)) return nullptr;
    engine::RefPtr<XFActionTimeline> copy = startCopy(stopOthers, target, onCreated, name, true, removeFrames);
    copy->play(name, loop);
    return copy.get();
}

XFActionTimeline* XFLayerJson2x::playAnimationRelative(Node* target, const std::string& name, bool stopTargetActions,
                                                       bool loop, const XFActionTimelineCallback& onCreated) {
    if (!m_actionTimeline || !target) return nullptr;
    if (!name.empty() && !checkRange("XFLayerJson2x::playAnimationRelative", name)) return nullptr;
    // Wider than the stopOthers option of the other play methods: it ends all actions of the
    // target, whatever their tag, but does not stop this layer's own.
    if (stopTargetActions) target->stopAllActions();
    engine::RefPtr<XFActionTimeline> copy = m_actionTimeline->clone();
    copy->setTag(kXFActionTimelineTag);
    if (!name.empty()) copy->removeOtherAnimationTimeline(name, true);
    copy->setAnimationTarget(target);
    // Set up after trimming and before runAction, so the copy is complete when the target starts
    // running it.
    copy->setPositionFrameRelative(target);
    target->runAction(copy.get());
    if (onCreated) onCreated(copy.get());
    // The frames are chosen after the callback, the same order as in the methods that use
    // startCopy.
    if (name.empty()) {
        copy->playFrames(0, loop);
    } else {
        copy->play(name, loop);
    }
    return copy.get();
}

// Reaches only actions run by this layer; copies started on a separate target belong to that node
// and are not found here.
void XFLayerJson2x::stopAllAnimation() { stopAllActionsByTag(kXFActionTimelineTag); }

float XFLayerJson2x::getAnimationDuration(const std::string& name) {
    // Gives 0 without a timeline. The name is passed on without checkRange, so nothing is logged
    // here for an unknown one.
    return m_actionTimeline ? m_actionTimeline->getAnimationDuration(name) : 0.0f;
}
