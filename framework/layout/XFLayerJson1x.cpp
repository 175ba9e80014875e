/*
 * Turns a layout file of the "widgetTree" kind into live nodes under this layer and into actions
 * that animate them. Control runs from the file through initFromJson, which loads sprite sheets,
 * walks the widget tree depth first, and only then reads the animations. That order matters: image
 * names are resolved against the loaded sheets, and animation entries find their nodes by name in
 * the registry the walk has filled. For each tree entry a node is made, its class's options are
 * read, then the general ones, then its children. A reader that answers null drops the node with
 * its whole subtree, and reading goes on with the next sibling.
 */
#include "framework/layout/XFLayerJson1x.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Tween.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/nodes/XFButton.h"
#include "framework/layout/XFLayerJsonMembers.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/nodes/XFSprite.h"

using engine::Color3B;
using engine::JsonDocument;
using engine::JsonValue;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

using xflayout::logLine;
using xflayout::objectMember;
using xflayout::stringMember;
using xflayout::arrayMember;
using xflayout::modulo256;

// One static value shared by every caller, so the reference stays valid after the return. It
// stands in for a node's missing "options", and the option readers then fall back to their
// defaults.
const JsonValue& emptyObject() {
    static const JsonValue kEmpty;
    return kEmpty;
}

// A boolean member: its value when it is true or false, the default when absent or of another kind.
bool readBool(const JsonValue& object, const char* key, bool def) {
    const JsonValue* v = object.find(key);
    return v && v->isBool() ? v->asBool() : def;
}

// An absent channel counts as 255, so options without colour keys give white, which leaves an
// image untinted.
Color3B readColor(const JsonValue& options) {
    return Color3B(modulo256(options.getInt("colorR", 255)), modulo256(options.getInt("colorG", 255)),
                   modulo256(options.getInt("colorB", 255)));
}

// A file reference: {"path": string}; "" for none.
std::string readFilePath(const JsonValue& options, const char* key) {
    const JsonValue* f = objectMember(options, key);
    return f ? f->getString("path") : std::string();
}

// An absent key means true: "width" and "height" count for sprites, buttons, skeletons and bitmap
// labels only when the file says false outright.
bool ignoresSize(const JsonValue& options) { return readBool(options, "ignoreSize", true); }

Size readSize(const JsonValue& options) { return Size(options.getFloat("width", 0), options.getFloat("height", 0)); }

// Frame lengths never run backwards: a frame numbered below the one before it takes no time.
double frameDuration(int frameid, int previous, float unittime) {
    // Both ids are widened before the subtraction, so far-apart values cannot overflow an int.
    // With a unittime of 0.1, going from frame 4 to frame 10 takes about 0.6 seconds, and going
    // from 10 back to 4 takes 0.
    const double d = (static_cast<double>(frameid) - static_cast<double>(previous)) * static_cast<double>(unittime);
    return d > 0 ? d : 0.0;
}

}  // namespace

// ------------------------------------------------------------------------------- creation

XFLayerJson1x* XFLayerJson1x::create(const std::string& path) {
    return engine::createAutoreleasedWith(new XFLayerJson1x(),
                                          [&](XFLayerJson1x* object) { return object->initFromJsonFile(path); });
}

XFLayerJson1x::~XFLayerJson1x() = default;

// The match is exact. A class outside the table gives kJsonNodeNone, on which
// createAndReadJsonNode skips the entry and everything below it.
int XFLayerJson1x::getNodeKind(const std::string& classname) {
    static const struct {
        const char* classname;
        int kind;
    } kTable[] = {
        {"Panel", kJsonNodeLayer},           {"ImageView", kJsonNodeSprite},     {"Button", kJsonNodeButton},
        {"Label", kJsonNodeLabel},           {"TQSpineView", kJsonNodeSkeleton}, {"LabelBMFont", kJsonNodeBMFontLabel},
        {"ScrollView", kJsonNodeScrollView}, {"ListView", kJsonNodeListView},    {"PageView", kJsonNodePageView},
    };
    for (const auto& row : kTable)
        if (classname == row.classname) return row.kind;
    return kJsonNodeNone;
}

// Adds up frame lengths by the same rule readJsonAnimation uses for its steps, so the total
// matches the built sequence. Ids 0, 10, 5, 8 at 0.1 give 0 + 1.0 + 0 + 0.3, about 1.3 seconds:
// after a backward jump the next gap is counted from the lower id. The sum is kept in double and
// rounded once at the end.
float XFLayerJson1x::getFramesDuration(const JsonValue& frameList, float unittime) {
    double total = 0;
    // Starting at 0 makes the first frame's own id count as time: a list that begins at frame 5
    // has five units of lead-in.
    int previous = 0;
    for (size_t i = 0; i < frameList.size(); ++i) {
        const int frameid = frameList.at(i)->getInt("frameid", 0);
        total += frameDuration(frameid, previous, unittime);
        previous = frameid;
    }
    return static_cast<float>(total);
}

bool XFLayerJson1x::initFromJsonFile(const std::string& path) {
    // The document lives only until this method returns, so no reader may keep a JsonValue pointer
    // or reference in a member.
    std::unique_ptr<JsonDocument> document = readJsonFromFile(path);
    if (!document) {
        // readJsonFromFile fails silently, so the one log line is written here.
        logLine("XFLayerJson1x::initFromJsonFile", "cannot read layout " + path);
        return false;
    }
    return initFromJson(*document, path);
}

bool XFLayerJson1x::initFromJson(const JsonDocument& document, const std::string& path) {
    // The base call removes old children and empties the registry, and the lines after it reset
    // this class's own state, so a layer that is initialised again starts empty.
    if (!XFLayer::init() || !XFLayerJson::initFromJson(document, path)) return false;
    m_animations.clear();
    m_textureSheets = false;
    const JsonValue& root = document.root();

    const JsonValue* textures = arrayMember(root, "textures");
    const JsonValue* images = arrayMember(root, "texturesPng");
    // The two lists are paired by index, sheet i with image i. When one is missing, empty or of
    // another length, no sheet is loaded and image names are taken as file paths.
    if (textures && images && textures->size() > 0 && textures->size() == images->size()) {
        m_textureSheets = true;
        // Sheet names are relative to the layout's folder: "ui/main/a.json" gives "ui/main/". A
        // path without a slash gives an empty folder, and the names are used as they are.
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        for (size_t i = 0; i < textures->size(); ++i) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(folder + textures->at(i)->asString(),
                                                                            folder + images->at(i)->asString());
        }
    }

    // The layer itself serves as the root node, so nothing is created for it and it gets no
    // registry entry. Without a tree the layer stays empty, which is not a failure.
    if (const JsonValue* tree = objectMember(root, "widgetTree")) readJsonNode(*tree, this, kJsonNodeLayer, true);

    // This has to follow the tree: readJsonAnimation skips entries whose node is not in the
    // registry yet.
    if (const JsonValue* animation = objectMember(root, "animation")) {
        if (const JsonValue* list = arrayMember(*animation, "actionlist")) {
            for (size_t i = 0; i < list->size(); ++i) readJsonAnimation(*list->at(i));
        }
    }
    return true;
}

// ------------------------------------------------------------------------------- factory

Node* XFLayerJson1x::createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                          const std::string& secondFile, bool flag) {
    Node* node = XFLayerJson::createJsonNodeByType(name, kind, file, secondFile, flag);
    if (node) {
        // With both cascades on, a colour or opacity set on a parent, such as the fade of an
        // animated panel, also reaches its children.
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

// ------------------------------------------------------------------------------- node reading

Node* XFLayerJson1x::readJsonNode(const JsonValue& object, Node* node, int kind, bool isRoot) {
    const JsonValue* found = objectMember(object, "options");
    const JsonValue& options = found ? *found : emptyObject();
    const std::string name = options.getString("name");

    node = readJsonNodeOptions(options, node, kind, isRoot);
    if (!node) return nullptr;
    // Saved after all options are applied, but with the position as the file gives it. The
    // parent's loop below moves the node afterwards and saves the position again.
    if (XFBase* base = XFBase::convertToXFBase(node)) base->saveCurrentProperties();
    if (!isRoot) {
        // A node is registered before its children, so registry order is parent first, depth
        // first. When a name occurs twice, look-ups find the outer or earlier node.
        addSubNode(name, node);
        node->setName(name);
    }

    const JsonValue* children = arrayMember(object, "children");
    if (!children) return node;
    std::vector<Node*> added;
    for (size_t i = 0; i < children->size(); ++i) {
        const JsonValue* childObject = children->at(i);
        if (!childObject->isObject()) continue;
        Node* child = createAndReadJsonNode(*childObject);
        if (!child) continue;
        // The z order was already set from "ZOrder" by the general options, so it is handed on to
        // addChild to keep it.
        node->addChild(child, child->getLocalZOrder());
        // File positions are relative to the parent's anchor point.
        const Vec2& anchor = node->getAnchorPoint();
        // The node's own size and anchor are final here, because its options were read before its
        // children. In a 200 x 100 parent with anchor (0.5, 0.5), a child at (-30, 10) lands at
        // (70, 60).
        const Size& size = node->getContentSize();
        child->setPosition(child->getPosition() + Vec2(anchor.x * size.width, anchor.y * size.height));
        // Replaces the unshifted position saved while the child was being read. Without it, going
        // back to the saved position would put the child off by the parent's anchor offset.
        if (XFBase* base = XFBase::convertToXFBase(child)) base->saveCurrentPosition();
        // A scroll layer is set up only now, when its entries have been read and it sits at its
        // final place. Its present clip state is passed along so that the setup keeps it.
        if (auto* scroll = dynamic_cast<XFScrollLayer*>(child)) scroll->initWithSubNodes(scroll->isClipAreaEnabled());
        added.push_back(child);
    }

    // Runs once all entries are in, and before the parent's loop calls initWithSubNodes on this
    // list, so the scroll setup sees the shifted entries.
    if (kind == kJsonNodeListView && !isRoot) startListAtTop(node, added);
    return node;
}

// Makes the node for one child entry and reads it with its subtree. The result has no parent yet;
// the caller attaches it.
Node* XFLayerJson1x::createAndReadJsonNode(const JsonValue& object) {
    const int kind = getNodeKind(object.getString("classname"));
    if (kind == kJsonNodeNone) return nullptr;
    const JsonValue* options = objectMember(object, "options");
    const std::string name = options ? options->getString("name") : std::string();
    Node* node = nullptr;
    switch (kind) {
        // Skeletons need the file names and scroll views the direction from their options, so
        // these kinds go into readJsonNode with a null node.
        case kJsonNodeSkeleton:
        case kJsonNodeScrollView:
        case kJsonNodeListView:
        case kJsonNodePageView:
            break;  // their option readers build them
        default:
            node = createJsonNodeByType(name, kind, std::string(), std::string(), false);
            if (!node) return nullptr;
            break;
    }
    node = readJsonNode(object, node, kind, false);
    // The hook runs after the node's subtree is complete, so children are reported before their
    // parent. The node itself is not attached yet: its position is still the one from the file,
    // and the shift by the parent's anchor comes later.
    if (node) readJsonNodeCompleted(name, node);
    return node;
}

// Applies the class's options first and the general ones second, so the general ones land on the
// node the class reader returned, which for skeletons and scroll views is a new one.
Node* XFLayerJson1x::readJsonNodeOptions(const JsonValue& options, Node* node, int kind, bool isRoot) {
    if (isRoot) {
        // The layout layer itself takes the panel options whatever class its root names.
        node = readPanelOptions(options, node);
    } else {
        const std::string name = options.getString("name");
        switch (kind) {
            case kJsonNodeLayer:
                node = readPanelOptions(options, node);
                break;
            case kJsonNodeSprite:
                node = readSpriteOptions(options, node);
                break;
            case kJsonNodeButton:
                node = readButtonOptions(options, node);
                break;
            case kJsonNodeLabel:
                node = readLabelOptions(options, node);
                break;
            case kJsonNodeSkeleton:
                node = readSkeletonOptions(options, name);
                break;
            case kJsonNodeBMFontLabel:
                node = readBMFontLabelOptions(options, node);
                break;
            case kJsonNodeScrollView:
            case kJsonNodeListView:
            case kJsonNodePageView:
                node = readScrollViewOptions(options, name, kind);
                break;
            default:
                // Kinds without a reader here are refused, which leaves the node out.
                node = nullptr;
                break;
        }
    }
    if (!node) return nullptr;
    // Applied to the root as well, so the file also sets the layer's own position, scale, anchor,
    // tag and visibility.
    readGeneralOptions(options, node);
    return node;
}

Node* XFLayerJson1x::readPanelOptions(const JsonValue& options, Node* node) {
    if (!node) return nullptr;
    // Panels do not look at "ignoreSize": the file's width and height are always set, and an
    // absent one becomes 0. The clip area uses the same size.
    const Size size = readSize(options);
    node->setContentSize(size);
    auto* layer = dynamic_cast<XFLayer*>(node);
    if (layer && readBool(options, "clipAble", false)) layer->setClipArea(Rect(0, 0, size.width, size.height), false);
    return node;
}

namespace {

// The image of a sprite or button: a sprite-frame name when the file's sheets were loaded, else a
// file. False when the frame is not in the cache.
bool setSpriteImage(XFSprite* sprite, const std::string& path, bool fromSheets) {
    // No image is not an error: the sprite stays blank but keeps its place, its children and its
    // name in the registry.
    if (path.empty()) return true;
    if (fromSheets) return sprite->initWithSpriteFrameName(path);
    sprite->initWithFile(path, true);
    return true;
}

// Colour, opacity, flips and the explicit size, for sprites and buttons.
void readSpriteLook(const JsonValue& options, XFSprite* sprite) {
    sprite->setColor(readColor(options));
    sprite->setOpacity(modulo256(options.getInt("opacity", 255)));
    sprite->setFlippedX(readBool(options, "flipX", false));
    sprite->setFlippedY(readBool(options, "flipY", false));
    // The size comes last, and callers set the image before calling this, so that a size taken
    // from the image does not replace the one in the file.
    if (!ignoresSize(options)) sprite->setContentSize(readSize(options));
}

}  // namespace

Node* XFLayerJson1x::readSpriteOptions(const JsonValue& options, Node* node) {
    // The cast turns both a null node and a node of another class into a refusal.
    auto* sprite = dynamic_cast<XFSprite*>(node);
    if (!sprite) return nullptr;
    const std::string path = readFilePath(options, "fileNameData");
    if (!setSpriteImage(sprite, path, m_textureSheets)) {
        logLine("XFLayerJson1x::readSpriteOptions", "no sprite frame \"" + path + "\", left out");
        // The sprite was never registered or attached, so returning null is enough to leave it
        // out, along with its children.
        return nullptr;
    }
    readSpriteLook(options, sprite);
    return node;
}

Node* XFLayerJson1x::readButtonOptions(const JsonValue& options, Node* node) {
    auto* button = dynamic_cast<XFButton*>(node);
    if (!button) return nullptr;
    const std::string normal = readFilePath(options, "normalData");
    if (!normal.empty()) {
        button->setNormalFileName(normal);
        if (!setSpriteImage(button, normal, m_textureSheets)) {
            logLine("XFLayerJson1x::readButtonOptions", "no sprite frame \"" + normal + "\", left out");
            return nullptr;
        }
    }
    const std::string pressed = readFilePath(options, "pressedData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        // A button with its own pressed image gives up the move effect on a click; one without the
        // image keeps the default.
        button->noClickMoveEffect();
    }
    const std::string disabled = readFilePath(options, "disabledData");
    if (!disabled.empty()) button->setDisabledFileName(disabled);

    const JsonValue* text = stringMember(options, "text");
    const JsonValue* font = stringMember(options, "fontName");
    // A title needs both strings; with only one of them the button gets none. The title has its
    // own "textColor" keys, while the "color" keys go to the button through readSpriteLook.
    if (text && font) {
        const Color3B color(modulo256(options.getInt("textColorR", 255)), modulo256(options.getInt("textColorG", 255)),
                            modulo256(options.getInt("textColorB", 255)));
        button->setTitle(text->asString(), font->asString(), options.getFloat("fontSize", 20), color);
    }
    readSpriteLook(options, button);
    return node;
}

Node* XFLayerJson1x::readLabelOptions(const JsonValue& options, Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return nullptr;
    const float areaWidth = options.getFloat("areaWidth", 0);
    const float areaHeight = options.getFloat("areaHeight", 0);
    // A fixed text area needs both sides non-zero, and fractions are cut off: 120.7 x 40.9 becomes
    // 120 x 40. If either side is 0, no dimensions are set.
    if (areaWidth != 0 && areaHeight != 0) label->setDimensions(std::trunc(areaWidth), std::trunc(areaHeight));
    // The colour goes into the text colour with full alpha; transparency comes only from the
    // opacity set next.
    label->setTextColor(engine::Color4B(modulo256(options.getInt("colorR", 255)),
                                        modulo256(options.getInt("colorG", 255)),
                                        modulo256(options.getInt("colorB", 255)), 255));
    label->setOpacity(modulo256(options.getInt("opacity", 255)));
    // Alignments outside the three of each axis leave that axis as it is.
    const int h = options.getInt("hAlignment", 1);
    if (h >= 0 && h <= 2) label->setHorizontalAlignment(static_cast<engine::TextHAlignment>(h));
    const int v = options.getInt("vAlignment", 1);
    if (v >= 0 && v <= 2) label->setVerticalAlignment(static_cast<engine::TextVAlignment>(v));
    if (const JsonValue* text = stringMember(options, "text")) label->setString(text->asString());
    engine::FontConfig config;
    config.fontFilePath = options.getString("fontName");
    config.fontSize = static_cast<float>(options.getInt("fontSize", 20));
    label->setFontConfig(config);
    return node;
}

Node* XFLayerJson1x::readSkeletonOptions(const JsonValue& options, const std::string& name) {
    const JsonValue* property = stringMember(options, "customProperty");
    // "customProperty" is a string that itself holds JSON. The member pointers below point into
    // this parsed document, so it has to stay alive until the end of the method.
    std::unique_ptr<JsonDocument> document = property ? JsonDocument::parse(property->asString()) : nullptr;
    const JsonValue* jsonFile = document ? stringMember(document->root(), "JsonFile") : nullptr;
    const JsonValue* atlasFile = document ? stringMember(document->root(), "AtlasFile") : nullptr;
    // One check covers every way to fail: no property, text that is not JSON, or either file name
    // missing.
    if (!jsonFile || !atlasFile) {
        logLine("XFLayerJson1x::readSkeletonOptions",
                "skeleton \"" + name + "\" names no skeleton and atlas file, left out");
        return nullptr;
    }
    Node* node = createJsonNodeByType(name, kJsonNodeSkeleton, jsonFile->asString(), atlasFile->asString(), false);
    auto* skeleton = dynamic_cast<XFSkeletonAnimation*>(node);
    if (!skeleton) return nullptr;  // the cache has logged why
    const JsonValue& custom = document->root();
    // Skin and animation are optional; without "AniLoop" the animation plays once.
    if (const JsonValue* skin = stringMember(custom, "Skin")) skeleton->setSkin(skin->asString());
    if (const JsonValue* animation = stringMember(custom, "Animation"))
        skeleton->playAnimation(animation->asString(), readBool(custom, "AniLoop", false), 0);
    // For a skeleton the file's size sets the touchable area, not the content size.
    if (!ignoresSize(options)) skeleton->setTouchAbleSize(readSize(options));
    return node;
}

Node* XFLayerJson1x::readBMFontLabelOptions(const JsonValue& options, Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return nullptr;
    // Unlike readLabelOptions, this tints with setColor and sets the text in every case, so an
    // absent "text" gives an empty string.
    label->setColor(readColor(options));
    label->setOpacity(modulo256(options.getInt("opacity", 255)));
    const std::string font = readFilePath(options, "fileNameData");
    if (!font.empty()) label->setBMFontFilePath(font, Vec2(0, 0));
    label->setString(options.getString("text"));
    if (!ignoresSize(options)) label->setContentSize(readSize(options));
    return node;
}

Node* XFLayerJson1x::readScrollViewOptions(const JsonValue& options, const std::string& name, int kind) {
    // Only the value 1 means vertical. An absent key counts as 2, so a view without "direction"
    // scrolls horizontally.
    const bool horizontal = options.getInt("direction", 2) != 1;
    auto* scroll =
        dynamic_cast<XFScrollLayer*>(createJsonNodeByType(name, kind, std::string(), std::string(), horizontal));
    if (!scroll) return nullptr;
    scroll->setContentSize(readSize(options));
    if (readBool(options, "editorClipAble", false)) scroll->setClipArea(Rect(), false);
    // The three scroll kinds share one node class; paging is what sets a page view apart here.
    scroll->setPageMode(kind == kJsonNodePageView);
    return scroll;
}

// Absent keys still write their defaults, so values the node had before are overwritten. A node
// without anchor keys is anchored at its centre, and readJsonNode then offsets its children by
// half its size.
void XFLayerJson1x::readGeneralOptions(const JsonValue& options, Node* node) {
    node->setLocalZOrder(options.getInt("ZOrder", 0));
    node->setPosition(Vec2(options.getFloat("x", 0), options.getFloat("y", 0)));
    node->setScaleX(options.getFloat("scaleX", 1));
    node->setScaleY(options.getFloat("scaleY", 1));
    node->setAnchorPoint(Vec2(options.getFloat("anchorPointX", 0.5f), options.getFloat("anchorPointY", 0.5f)));
    node->setRotation(options.getFloat("rotation", 0));
    node->setTag(options.getInt("tag", 0));
    node->setVisible(readBool(options, "visible", true));
}

// ------------------------------------------------------------------------------- animations

void XFLayerJson1x::readJsonAnimation(const JsonValue& animation) {
    const std::string name = animation.getString("name");
    const JsonValue* nodeList = arrayMember(animation, "actionnodelist");
    if (name.empty() || !nodeList) return;
    const float unittime = animation.getFloat("unittime", 0.1f);
    auto result = std::make_unique<XFJsonAnimation>(name, readBool(animation, "loop", false));

    float duration = 0;
    for (size_t i = 0; i < nodeList->size(); ++i) {
        const JsonValue& entry = *nodeList->at(i);
        // Takes the first registry entry with the name. The layout layer is not in the registry,
        // so an animation cannot address the root this way.
        Node* node = getSubNode(entry.getString("name"));
        const JsonValue* frames = arrayMember(entry, "actionframelist");
        if (!node || !frames || frames->size() == 0) continue;

        // Frame positions are relative to the parent's anchor point, as the node positions are.
        Vec2 offset;
        // The offset is worked out once, at load time: a parent that is resized or re-anchored
        // later does not move the key positions. In a 200 x 100 parent with anchor (0.5, 0.5), a
        // frame at (0, 0) moves the node to (100, 50).
        if (const Node* parent = node->getParent()) {
            offset = Vec2(parent->getAnchorPoint().x * parent->getContentSize().width,
                          parent->getAnchorPoint().y * parent->getContentSize().height);
        }
        std::vector<engine::FiniteTimeAction*> steps;
        // A first frame numbered 0 therefore takes no time and puts the node straight into its
        // starting pose. A first frame numbered 5 at 0.1 blends from the node's current pose over
        // half a second.
        int previous = 0;
        for (size_t f = 0; f < frames->size(); ++f) {
            const JsonValue& frame = *frames->at(f);
            const int frameid = frame.getInt("frameid", 0);
            const float d = static_cast<float>(frameDuration(frameid, previous, unittime));
            previous = frameid;
            // Each part carries the frame's easing (the same curve over the same time as easing
            // the whole spawn), so curves that overshoot or turn back reach the values.
            const int ease = XFJsonAnimation::tweenTypeToEase(frame.getInt("tweenType", 0));
            auto eased = [ease](engine::IntervalAction* part) -> engine::FiniteTimeAction* {
                // Linear parts need no wrapper, and a part that could not be created is passed on
                // as null rather than wrapped.
                if (!part || ease == engine::kTweenLinear) return part;
                return engine::EaseAction::create(part, ease);
            };
            // A frame is a full pose, not a change to the one before. Keys it lacks take the
            // defaults, so a frame with only "opacity" also turns the node back to rotation 0 and
            // scale 1 and moves it to the parent's anchor point. All parts share the duration d
            // and so end together.
            engine::IntervalAction* spawn = engine::Spawn::create({
                eased(engine::MoveTo::create(
                    d, Vec2(frame.getFloat("positionx", 0), frame.getFloat("positiony", 0)) + offset)),
                eased(engine::RotateTo::create(d, frame.getFloat("rotation", 0))),
                eased(engine::ScaleTo::create(d, frame.getFloat("scalex", 1), frame.getFloat("scaley", 1))),
                eased(engine::FadeTo::create(d, modulo256(frame.getInt("opacity", 255)))),
            });
            if (spawn) steps.push_back(spawn);
        }
        engine::Sequence* sequence = steps.empty() ? nullptr : engine::Sequence::create(steps);
        engine::Action* action = sequence;
        // Each node's sequence repeats by itself, so in a looping animation nodes with sequences
        // of 1.0 and 1.5 seconds drift apart after the first pass.
        if (sequence && result->isLoop()) action = engine::RepeatForever::create(sequence);
        if (!action) continue;
        // The tag goes on the outermost action, the repeater when looping, because that is the one
        // handed over to be run.
        action->setTag(entry.getInt("ActionTag", 0));
        result->addNodeAction(node, action);
        // The animation lasts as long as its longest node sequence. For a looping one this is the
        // length of a single pass.
        duration = std::max(duration, getFramesDuration(*frames, unittime));
    }
    result->setDuration(duration);
    // Stored even when no entry gave an action; such an animation can be found by name and has
    // duration 0.
    m_animations[name] = std::move(result);
}

// The map keeps ownership. The pointer is good until the layer is initialised again or an
// animation of the same name is read.
XFJsonAnimation* XFLayerJson1x::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

// Animations of this format are plain actions without a timeline, so the answer is null even when
// something started. The loop argument, target and callback are ignored; looping is decided by the
// file's "loop" flag.
XFActionTimeline* XFLayerJson1x::playAllAnimation(bool stopOthers, bool, Node*, const XFActionTimelineCallback&) {
    for (auto& entry : m_animations) entry.second->play(stopOthers);
    return nullptr;
}

XFActionTimeline* XFLayerJson1x::playAnimation(const std::string& name, bool stopOthers, bool, Node*,
                                               const XFActionTimelineCallback&) {
    // An unknown name does nothing, and the null answer does not tell the two cases apart. Callers
    // can ask isAnimationPlaying instead.
    if (XFJsonAnimation* animation = getAnimation(name)) animation->play(stopOthers);
    return nullptr;
}

void XFLayerJson1x::stopAllAnimation() {
    for (auto& entry : m_animations) entry.second->stop();
}

float XFLayerJson1x::getAnimationDuration(const std::string& name) {
    const XFJsonAnimation* animation = getAnimation(name);
    // 0 stands both for an unknown name and for an animation without timed frames.
    return animation ? animation->getDuration() : 0.0f;
}

void XFLayerJson1x::stopAnimation(const std::string& name) {
    if (XFJsonAnimation* animation = getAnimation(name)) animation->stop();
}

bool XFLayerJson1x::isAnimationPlaying(const std::string& name) const {
    const XFJsonAnimation* animation = getAnimation(name);
    return animation && animation->isPlaying();
}

// Tells the flag read from the file, whether or not the animation is running; an unknown name
// gives false.
bool XFLayerJson1x::isAnimationLoop(const std::string& name) const {
    const XFJsonAnimation* animation = getAnimation(name);
    return animation && animation->isLoop();
}
