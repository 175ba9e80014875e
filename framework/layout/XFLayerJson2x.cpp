#include "framework/layout/XFLayerJson2x.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "framework/nodes/XFButton.h"
#include "framework/layout/XFLayerJsonMembers.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/nodes/XFSprite.h"
#include "framework/nodes/XFSpriteImageView.h"

using engine::Color3B;
using engine::Color4B;
using engine::JsonDocument;
using engine::JsonValue;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

using xflayout::logLine;
using xflayout::objectMember;
using xflayout::stringMember;
using xflayout::arrayMember;
using xflayout::modulo256;
using xflayout::cut;

// The layout files being read, outermost first, so a layout nested in itself is refused.
std::vector<std::string>& readingChain() {
    static std::vector<std::string> chain;
    return chain;
}

class ReadingGuard {
public:
    explicit ReadingGuard(std::string key) : m_key(std::move(key)) { readingChain().push_back(m_key); }
    ~ReadingGuard() { readingChain().pop_back(); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

private:
    std::string m_key;
};

std::string chainKey(const std::string& path) {
    const std::string full = engine::Files::getInstance().fullPath(path);
    return full.empty() ? path : full;
}

// A member that is an object, else null (a member of another kind counts as missing).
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
    if (!p) return Vec2(def, def);
    return Vec2(cut(*p, "ScaleX", def), cut(*p, "ScaleY", def));
}

Color3B readColor(const JsonValue& object, const char* key) {
    const JsonValue* c = objectMember(object, key);
    if (!c) return Color3B(255, 255, 255);
    return Color3B(modulo256(c->getInt("R", 255)), modulo256(c->getInt("G", 255)), modulo256(c->getInt("B", 255)));
}

// {"Path": string}; "" for no file.
std::string readFilePath(const JsonValue& object, const char* key) {
    const JsonValue* f = objectMember(object, key);
    return f ? f->getString("Path") : std::string();
}

// {"Src", "Dst"}; premultiplied alpha (1, 771) when missing.
engine::BlendFunc readBlend(const JsonValue& object) {
    engine::BlendFunc blend = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    if (const JsonValue* b = objectMember(object, "BlendFunc")) {
        blend.src = static_cast<uint32_t>(b->getInt("Src", static_cast<int>(blend.src)));
        blend.dst = static_cast<uint32_t>(b->getInt("Dst", static_cast<int>(blend.dst)));
    }
    return blend;
}

// Cap insets from "Scale9OriginX", "Scale9OriginY", "Scale9Width", "Scale9Height" (not cut).
engine::Rect readCapInsets(const JsonValue& object) {
    return engine::Rect(object.getFloat("Scale9OriginX", 0), object.getFloat("Scale9OriginY", 0),
                        object.getFloat("Scale9Width", 0), object.getFloat("Scale9Height", 0));
}

Color4B opaque(const Color3B& c) { return Color4B(c.r, c.g, c.b, 255); }

bool isScrollKind(int kind) {
    return kind == kJsonNodeScrollView || kind == kJsonNodeListView || kind == kJsonNodePageView;
}

// Centres a layer background on the size read and puts it on the layer's protected node.
void addBackground(XFLayer* layer, Node* background, const Vec2& size) {
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    background->setIgnoreAnchorPointForPosition(false);
    background->setPosition(Vec2(size.x / 2, size.y / 2));
    layer->getProtectedNode()->addChild(background, 0, kXFLayerJsonBackgroundTag);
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
    for (const auto& row : kTable)
        if (ctype == row.ctype) return row.kind;
    return kJsonNodeNone;
}

}  // namespace

// ------------------------------------------------------------------------------- creation

XFLayerJson2x* XFLayerJson2x::create(const std::string& path) {
    return engine::createAutoreleasedWith(new XFLayerJson2x(),
                                          [&](XFLayerJson2x* object) { return object->initFromJsonFile(path); });
}

XFLayerJson2x::~XFLayerJson2x() = default;

float XFLayerJson2x::cutTo2Decimals(float value) { return xflayout::cutTo2Decimals(value); }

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
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
        logLine("XFLayerJson2x::initFromJson", "layout nests itself, left out: " + path);
        return false;
    }
    ReadingGuard guard(key);

    if (!XFLayer::init() || !XFLayerJson::initFromJson(document, path)) return false;
    m_actionTimeline = nullptr;

    static const JsonValue kEmpty;
    const JsonValue* outer = objectMember(document.root(), "Content");
    const JsonValue* content = outer ? objectMember(*outer, "Content") : nullptr;
    if (!content) content = &kEmpty;
    if (const JsonValue* root = objectMember(*content, "ObjectData")) readJsonNode(*root, this, true);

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
            node = XFSpriteImageView::create();
            break;
        case kJsonNodeParticle:
            // The particle system logs a file it cannot read.
            node = file.empty() ? nullptr : engine::ParticleSystemQuad::create(file);
            if (!node && file.empty()) logLine("XFLayerJson2x::createJsonNodeByType", "particle system without file");
            break;
        case kJsonNodeTileMap:
            node = file.empty() ? nullptr : engine::TileMap::create(file);
            if (!node && file.empty()) logLine("XFLayerJson2x::createJsonNodeByType", "tile map without file");
            break;
        case kJsonNodeProjectNode: {
            auto* layout = new XFLayerJson2x();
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
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

// ------------------------------------------------------------------------------- node reading

Node* XFLayerJson2x::readJsonNode(const JsonValue& object, Node* node, bool isRoot) {
    const int kind = getNodeKind(object);
    const std::string name = object.getString("Name");

    if (!(isRoot && kind == kJsonNodeNone)) {
        if (isRoot) {
            // The layout layer itself takes the layer options whatever kind its root names.
            node = readLayerOptions(object, node);
        } else {
            node = readJsonNodeOptions(object, node, kind, name);
        }
        if (!node) return nullptr;
        node->setName(name);
        readGeneralOptions(object, node, isRoot ? kJsonNodeLayer : kind);
        if (!isRoot) addSubNode(name, node);
    }

    const JsonValue* children = arrayMember(object, "Children");
    if (!children) return node;
    std::vector<Node*> added;
    int z = 10;
    for (size_t i = 0; i < children->size(); ++i) {
        const JsonValue* childObject = children->at(i);
        if (!childObject->isObject()) continue;
        Node* child = createAndReadJsonNode(*childObject);
        if (!child) continue;
        node->addChild(child, z);
        z += 10;
        added.push_back(child);
        if (XFBase* base = XFBase::convertToXFBase(child)) base->saveCurrentProperties();
        if (isScrollKind(getNodeKind(*childObject))) {
            if (auto* scroll = dynamic_cast<XFScrollLayer*>(child)) scroll->initWithSubNodes(scroll->isClipAreaEnabled());
        }
    }

    if (!isRoot && kind == kJsonNodeListView) startListAtTop(node, added);
    return node;
}

Node* XFLayerJson2x::createAndReadJsonNode(const JsonValue& object) {
    const int kind = getNodeKind(object);
    if (kind == kJsonNodeNone) return nullptr;
    const std::string name = object.getString("Name");
    Node* node = nullptr;
    switch (kind) {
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
    if (node) readJsonNodeCompleted(name, node);
    return node;
}

Node* XFLayerJson2x::readJsonNodeOptions(const JsonValue& object, Node* node, int kind, const std::string& name) {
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
    if (hasSize) node->setContentSize(Size(size.x, size.y));

    auto* layer = dynamic_cast<XFLayer*>(node);
    if (layer && object.getBool("ClipAble", false))
        layer->setClipArea(engine::Rect(0, 0, hasSize ? size.x : 0, hasSize ? size.y : 0), false);

    // Backgrounds sit centred on the layer's protected node.
    const int fill = object.getInt("ComboBoxIndex", 0);
    if (layer && (fill == 1 || fill == 2)) {
        const uint8_t alpha = modulo256(object.getInt("BackColorAlpha", 255));
        engine::LayerColor* background = nullptr;
        if (fill == 1) {
            const Color3B c = readColor(object, "SingleColor");
            background = engine::LayerColor::create(Color4B(c.r, c.g, c.b, alpha), size.x, size.y);
        } else {
            const Color3B a = readColor(object, "FirstColor");
            const Color3B b = readColor(object, "EndColor");
            background = engine::LayerGradient::create(Color4B(a.r, a.g, a.b, alpha), Color4B(b.r, b.g, b.b, alpha),
                                                       readScalePair(object, "ColorVector", 1));
            if (background) background->changeWidthAndHeight(size.x, size.y);
        }
        if (background) addBackground(layer, background, size);
    }
    const std::string image = readFilePath(object, "FileData");
    if (!image.empty() && layer) {
        Node* background = nullptr;
        if (object.getBool("Scale9Enable", false)) {
            if (engine::NineSliceSprite* nine = engine::NineSliceSprite::create(image, readCapInsets(object))) {
                nine->setScale9Enabled(true);
                nine->setContentSize(Size(size.x, size.y));
                background = nine;
            }
        } else {
            background = engine::Sprite::create(image);
        }
        if (background) addBackground(layer, background, size);
    }
    return node;
}

Node* XFLayerJson2x::readSpriteOptions(const JsonValue& object, Node* node) {
    if (object.getBool("EditorOnly", false)) return nullptr;
    if (object.getBool("LayoutOnly", false)) {
        Node* plain = Node::create();
        if (plain) {
            plain->setCascadeColorEnabled(true);
            plain->setCascadeOpacityEnabled(true);
        }
        return plain;
    }
    if (!node) return nullptr;
    const std::string file = readFilePath(object, "FileData");
    if (auto* sprite = dynamic_cast<XFSprite*>(node)) {
        if (!file.empty()) sprite->initWithFile(file, true);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setFlippedX(object.getBool("FlipX", false));
        sprite->setFlippedY(object.getBool("FlipY", false));
        // An image view draws through its nine-slice sprite, which takes the blend.
        if (auto* view = dynamic_cast<XFSpriteImageView*>(node)) {
            view->setBlendFunc(readBlend(object));
        } else {
            sprite->setBlendFunc(readBlend(object));
        }
    }
    return node;
}

Node* XFLayerJson2x::readImageViewOptions(const JsonValue& object, Node* node) {
    node = readSpriteOptions(object, node);
    auto* view = dynamic_cast<XFSpriteImageView*>(node);
    if (!view) return node;
    bool hasSize = false;
    const Vec2 size = readPoint(object, "Size", &hasSize);
    if (hasSize) view->setContentSize(Size(size.x, size.y));
    if (object.getBool("Scale9Enable", false)) {
        view->setCapInsets(readCapInsets(object));
        view->setScale9Enabled(true);
    }
    return node;
}

Node* XFLayerJson2x::readButtonOptions(const JsonValue& object, Node* node) {
    node = readImageViewOptions(object, node);
    auto* button = dynamic_cast<XFButton*>(node);
    if (!button) return node;

    const std::string normal = readFilePath(object, "NormalFileData");
    if (!normal.empty()) {
        button->initWithFile(normal, true);
        button->setNormalFileName(normal);
    }
    const std::string disabled = readFilePath(object, "DisabledFileData");
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    const std::string pressed = readFilePath(object, "PressedFileData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        if (!normal.empty() && normal != pressed) button->noClickMoveEffect();
    }

    const std::string text = object.getString("ButtonText");
    const std::string font = readFilePath(object, "FontResource");
    const Color3B color = readColor(object, "TextColor");
    const int fontSize = object.getInt("FontSize", 14);
    if (!font.empty()) {
        button->setTitle(text, font, static_cast<float>(fontSize), color);
    } else {
        button->setTitle(text);
        button->setTitleFontSize(static_cast<float>(fontSize));
        button->setTitleColor(color);
    }
    button->setEnabled(object.getBool("DisplayState", true), true);
    return node;
}

Node* XFLayerJson2x::readLabelOptions(const JsonValue& object, Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return node;

    bool hasSize = false;
    const Vec2 size = readPoint(object, "Size", &hasSize);
    if (object.getBool("IsCustomSize", false) && hasSize) label->setDimensions(size.x, size.y);

    const JsonValue* h = stringMember(object, "HorizontalAlignmentType");
    if (!h) {
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    } else {
        label->setHorizontalAlignment(h->asString() == "HT_Center" ? engine::TextHAlignment::CENTER
                                                                   : engine::TextHAlignment::RIGHT);
    }
    const JsonValue* v = stringMember(object, "VerticalAlignmentType");
    if (!v) {
        label->setVerticalAlignment(engine::TextVAlignment::TOP);
    } else {
        label->setVerticalAlignment(v->asString() == "VT_Center" ? engine::TextVAlignment::CENTER
                                                                 : engine::TextVAlignment::BOTTOM);
    }

    const float fontSize = static_cast<float>(object.getInt("FontSize", 14));
    const std::string font = readFilePath(object, "FontResource");
    bool trueType = false;
    if (!font.empty()) {
        engine::FontConfig config = label->getFontConfig();
        config.fontFilePath = font;
        config.fontSize = fontSize;
        trueType = label->setFontConfig(config);
        // A font that does not open (logged by the label) leaves the system font, at the size
        // asked for.
        if (!trueType) label->setSystemFontSize(fontSize);
    } else {
        label->setSystemFontSize(fontSize);
    }
    if (trueType && object.getBool("OutlineEnabled", false))
        label->enableOutline(opaque(readColor(object, "OutlineColor")), object.getInt("OutlineSize", 1));

    if (object.getBool("ShadowEnabled", false)) {
        label->enableShadow(opaque(readColor(object, "ShadowColor")),
                            Size(static_cast<float>(object.getInt("ShadowOffsetX", 2)),
                                 static_cast<float>(object.getInt("ShadowOffsetY", -2))),
                            0);
    }
    label->setTextColor(opaque(readColor(object, "CColor")));
    if (const JsonValue* text = stringMember(object, "LabelText")) label->setString(text->asString());
    return node;
}

Node* XFLayerJson2x::readBMFontLabelOptions(const JsonValue& object, Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return node;
    const std::string font = readFilePath(object, "LabelBMFontFile_CNB");
    if (!font.empty()) label->setBMFontFilePath(font, Vec2(0, 0));
    if (const JsonValue* text = stringMember(object, "LabelText")) label->setString(text->asString());
    return node;
}

Node* XFLayerJson2x::readSkeletonOptions(const JsonValue& object, const std::string& name) {
    if (object.getBool("EditorOnly", false)) return nullptr;
    if (object.getBool("LayoutOnly", false)) return readSpriteOptions(object, nullptr);
    const std::string json = readFilePath(object, "JsonFile");
    std::string atlas = json;
    const size_t dot = atlas.find(".json");
    if (dot != std::string::npos) atlas.replace(dot, 5, ".atlas");
    // Skeletons that cannot be read (logged by the cache) are left out.
    auto* skeleton = dynamic_cast<XFSkeletonAnimation*>(createJsonNodeByType(name, kJsonNodeSkeleton, json, atlas, false));
    if (!skeleton) return nullptr;
    const std::string skin = object.getString("Skin");
    if (!skin.empty()) skeleton->setSkin(skin);
    const std::string animation = object.getString("Animation");
    if (object.getBool("AutoPlay", true) && !animation.empty())
        skeleton->playAnimation(animation, object.getBool("Loop", true), 0);
    return skeleton;
}

Node* XFLayerJson2x::readScrollViewOptions(const JsonValue& object, const std::string& name, int kind) {
    const std::string direction =
        object.getString(kind == kJsonNodeScrollView ? "ScrollDirectionType" : "DirectionType");
    Node* node = createJsonNodeByType(name, kind, std::string(), std::string(), direction != "Vertical");
    auto* scroll = dynamic_cast<XFScrollLayer*>(node);
    if (!scroll) return nullptr;
    readLayerOptions(object, scroll);
    if (scroll->hasProtectedNode() && scroll->getProtectedNode()->getChildByTag(kXFLayerJsonBackgroundTag))
        scroll->lockLayerJsonBackground();
    scroll->setPageMode(kind == kJsonNodePageView);
    return scroll;
}

Node* XFLayerJson2x::readParticleOptions(const JsonValue& object, const std::string& name) {
    Node* node = createJsonNodeByType(name, kJsonNodeParticle, readFilePath(object, "FileData"), std::string(), false);
    auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(node);
    if (!particles) return nullptr;
    particles->setBlendFunc(readBlend(object));
    return particles;
}

Node* XFLayerJson2x::readTileMapOptions(const JsonValue& object, const std::string& name) {
    Node* node = createJsonNodeByType(name, kJsonNodeTileMap, readFilePath(object, "FileData"), std::string(), false);
    return dynamic_cast<engine::TileMap*>(node);
}

Node* XFLayerJson2x::readProjectNodeOptions(const JsonValue& object, Node* node) {
    auto* nested = dynamic_cast<XFLayerJson2x*>(node);
    if (!nested) return node;
    const std::string path = readFilePath(object, "FileData");
    if (!path.empty() && !nested->initFromJsonFile(path)) return nullptr;
    return node;
}

void XFLayerJson2x::readGeneralOptions(const JsonValue& object, Node* node, int kind) {
    XFBase* base = XFBase::convertToXFBase(node);

    node->setTag(object.getInt("Tag", -1));
    const Vec2 anchor = readScalePair(object, "AnchorPoint", 0);
    node->setAnchorPoint(anchor);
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
    if (std::fabs(skewX - skewY) < 0.25f) skewY = skewX;
    node->setRotationSkewX(skewX);
    node->setRotationSkewY(skewY);

    if (kind != kJsonNodeLabel) node->setColor(readColor(object, "CColor"));
    node->setVisible(object.getBool("VisibleForFrame", true));
    node->setOpacity(modulo256(object.getInt("Alpha", 255)));

    const int actionTag = object.getInt("ActionTag", 0);
    if (base) {
        base->setUserString(object.getString("UserData"));
        base->setAnimationActionTag(actionTag);
        const JsonValue* callback = object.find("CallBackName");
        if (callback && callback->isString()) {
            base->setTouchSwallowsTouches(true);
            base->setClickAble(true);
            base->noClickMoveEffect();
            const Size& size = node->getContentSize();
            base->setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
        }
    } else {
        engine::ActionTimeline::setNodeActionTag(node, actionTag);
    }
}

// ------------------------------------------------------------------------------- animations

bool XFLayerJson2x::checkRange(const char* function, const std::string& name) const {
    if (m_actionTimeline->hasRange(name)) return true;
    logLine(function, "no animation named \"" + name + "\" in " + m_jsonFileName);
    return false;
}

XFActionTimeline* XFLayerJson2x::startCopy(bool stopOthers, Node* target, const XFActionTimelineCallback& onCreated,
                                           const std::string& trimName, bool trim, bool removeFrames) {
    if (stopOthers) {
        stopAllAnimation();
        m_actionTimeline->stopAllNodeAction(this);
    }
    engine::RefPtr<XFActionTimeline> copy = m_actionTimeline->clone();
    copy->setTag(kXFActionTimelineTag);
    if (trim) copy->removeOtherAnimationTimeline(trimName, removeFrames);
    if (target) {
        copy->setAnimationTarget(target);
        target->runAction(copy.get());
    } else {
        runAction(copy.get());
    }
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
    return playAnimationFramesOnly(name, stopOthers, loop, target, onCreated, true);
}

XFActionTimeline* XFLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                         Node* target, const XFActionTimelineCallback& onCreated,
                                                         bool removeFrames) {
    if (!m_actionTimeline || !checkRange("XFLayerJson2x::playAnimationFramesOnly", name)) return nullptr;
    engine::RefPtr<XFActionTimeline> copy = startCopy(stopOthers, target, onCreated, name, true, removeFrames);
    copy->play(name, loop);
    return copy.get();
}

XFActionTimeline* XFLayerJson2x::playAnimationRelative(Node* target, const std::string& name, bool stopTargetActions,
                                                       bool loop, const XFActionTimelineCallback& onCreated) {
    if (!m_actionTimeline || !target) return nullptr;
    if (!name.empty() && !checkRange("XFLayerJson2x::playAnimationRelative", name)) return nullptr;
    if (stopTargetActions) target->stopAllActions();
    engine::RefPtr<XFActionTimeline> copy = m_actionTimeline->clone();
    copy->setTag(kXFActionTimelineTag);
    if (!name.empty()) copy->removeOtherAnimationTimeline(name, true);
    copy->setAnimationTarget(target);
    copy->setPositionFrameRelative(target);
    target->runAction(copy.get());
    if (onCreated) onCreated(copy.get());
    if (name.empty()) {
        copy->playFrames(0, loop);
    } else {
        copy->play(name, loop);
    }
    return copy.get();
}

void XFLayerJson2x::stopAllAnimation() { stopAllActionsByTag(kXFActionTimelineTag); }

float XFLayerJson2x::getAnimationDuration(const std::string& name) {
    return m_actionTimeline ? m_actionTimeline->getAnimationDuration(name) : 0.0f;
}
