// GameUtils, staging: particles on a node, staged board moves, the zoom about a focus, the
// count-down, label copies, slot images and animation lengths, the path and shape files, and the
// background-music fade.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/touch/XFBase.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/nodes/XFSprite.h"
#include "framework/bridge/XFUtils.h"
#include "scene/utils/GameUtils.h"
#include "scene/utils/GameUtilsInternal.h"
#include "scene/utils/Interaction.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/utils/UnionData.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/MessageTemplate.h"
using namespace engine;
using namespace gameutils_detail;

namespace {

constexpr const char* kLogTag = "GameUtils";
// Serves both as the file to read and as the key in the program cache.
constexpr const char* kBlackShader = "shader/black.fsh";
constexpr const char* kZoomSound = "P007:001";
// Shared by nodeZoomIn and nodeZoomOut, so both directions take equally long.
constexpr float kZoomSeconds = 0.5f;

// Stands in for an optional action with an empty callback, so the sequences below can list it
// without a null entry.
FiniteTimeAction* orNothing(FiniteTimeAction* action) { return action ? action : CallFunction::create([] {}); }

void playLater(const std::string& key, float delay) { Common::sound.play(key, 0, delay, false, nullptr, 1.0f); }

struct PathPoint {
    Vec2 anchor;
    Vec2 in;
    Vec2 out;
};

// The "points" list of a path file: each entry three point texts joined by "|" (the point, then
// its two handles).
bool readPathPoints(const std::string& file, std::vector<PathPoint>& points, ValueMap* whole = nullptr) {
    ValueMap map = Files::getInstance().readValueMap(file);
    auto it = map.find("points");
    if (it == map.end() || it->second.type() != Value::Type::Vector) {
        logf(kLogWarn, kLogTag, "path file %s has no points", file.c_str());
        return false;
    }
    for (const Value& entry : it->second.asValueVector()) {
        std::vector<std::string> parts;
        XFUtils::split(entry.asString(), "|", parts);
        PathPoint p;
        Vec2* fields[3] = {&p.anchor, &p.in, &p.out};
        // An entry with fewer than three parts is accepted; the fields without a text keep their
        // default value.
        for (size_t i = 0; i < 3 && i < parts.size(); ++i) XFUtils::parsePositionString(parts[i], fields[i]->x, fields[i]->y);
        points.push_back(p);
    }
    // Moved out last, because the loop above still reads from the map.
    if (whole) *whole = std::move(map);
    return true;
}

}  // namespace
// ================================================================ particles

ParticleSystemQuadEx* GameUtils::playParticleToNode(Node* node, const std::string& file, const Vec2& world,
                                                    bool withSound, int z) {
    if (!node) return nullptr;
    ParticleSystemQuadEx* particle = ParticleSystemQuadEx::create(file, withSound);
    if (!particle) return nullptr;
    // The particle system removes itself when it finishes, so a caller that keeps the returned
    // pointer must not use it after that.
    particle->setAutoRemoveOnFinish(true);
    node->addChild(particle, z);
    // The position is given in world space and converted, because the particle is a child of the
    // node.
    particle->setPosition(node->convertToNodeSpace(world));
    return particle;
}

// ================================================================ staged moves

void GameUtils::moveInSlaverLayer(Node* node, const Vec2& target, float delay, float duration, FiniteTimeAction* done,
                                  const std::string& sound) {
    if (!node) return;
    // The sound starts with the move, after the delay. It is captured by value because the
    // callback runs long after this call has returned. The back-out easing overshoots the target a
    // little and then settles on it.
    node->runAction(Sequence::create({Delay::create(delay), CallFunction::create([sound] { Common::sound.play(sound); }),
                                      EaseBackOut::create(MoveTo::create(duration, target)), orNothing(done)}));
}

void GameUtils::moveOutSlaverLayer(Node* node, const Vec2& target, float delay, float duration,
                                   FiniteTimeAction* done) {
    if (!node) return;
    // The mirror of moveInSlaverLayer, without a sound: the back-in easing first pulls away from
    // the target, then speeds towards it.
    node->runAction(Sequence::create(
        {Delay::create(delay), EaseBackIn::create(MoveTo::create(duration, target)), orNothing(done)}));
}

void GameUtils::changeBoardKind(Node* node, const Vec2& in, const Vec2& out, FiniteTimeAction* middle,
                                FiniteTimeAction* end) {
    if (!node) return;
    // Moves the node out, runs middle while it is at the out position, waits half a second and
    // brings it in. That makes 1.5 seconds plus the lengths of middle and end, so middle is the
    // place to swap the board's content. Each sound is requested as its move starts, with a delay
    // of 0.3 seconds.
    node->runAction(Sequence::create({CallFunction::create([] { playLater("Common:itemIn", 0.3f); }),
                                      EaseBackIn::create(MoveTo::create(0.5f, out)), orNothing(middle),
                                      Delay::create(0.5f),
                                      CallFunction::create([] { playLater("Common:itemIn", 0.3f); }),
                                      EaseBackOut::create(MoveTo::create(0.5f, in)), orNothing(end)}));
}

void GameUtils::moveOutSelectItem(int index, const std::vector<XFSprite*>& items) {
    // Each item is sent back to its saved position first, which also undoes an earlier selection.
    // An index outside the list, such as -1, therefore just deselects.
    for (XFSprite* item : items) {
        if (!item) continue;
        item->stopAllActions();
        item->runAction(MoveTo::create(0.3f, item->getSavedPosition()));
    }
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) return;
    XFSprite* chosen = items[index];
    // Cancels the return move started in the loop; otherwise two moves would pull the chosen item
    // at once.
    chosen->stopAllActions();
    // The target is built from the saved position, not the current one, so choosing the same item
    // again does not push it further right.
    chosen->runAction(EaseQuadraticOut::create(MoveTo::create(0.3f, chosen->getSavedPosition() + Vec2(50, 0))));
}

void GameUtils::nodeZoomIn(Node* node, Node* focus, FiniteTimeAction* done, const Vec2& factor, bool eased) {
    XFBase* base = node ? XFBase::convertToXFBase(node) : nullptr;
    if (!base || !focus) return;
    Common::sound.play(kZoomSound);
    // Must come before the anchor and position change below, because nodeZoomOut returns to the
    // scale and position saved here.
    base->saveCurrentProperties();
    // The anchor kept with the node; an earlier zoom's kept anchor stays the one to go back to.
    if (!node->getUserData()) node->setUserData(UnionData::create(node->getAnchorPoint()));
    const Size content = node->getContentSize();
    const Vec2 focusWorld = toWorld(focus, focus->getPosition());
    const Vec2 inNode = node->convertToNodeSpace(focusWorld);
    // A node without a size would divide by zero here, so it keeps its anchor and scales about
    // that.
    if (content.width > 0 && content.height > 0) {
        // The anchor moves onto the focus so that scaling leaves the focus in place: a focus at
        // (150, 50) in a node of 200 by 100 gives the anchor (0.75, 0.5).
        node->setAnchorPoint(Vec2(inNode.x / content.width, inNode.y / content.height));
        // A new anchor alone would make the node jump, so its position is set to the same focus
        // point, in the parent's space.
        node->setPosition(worldToParent(node, focusWorld));
    }
    node->stopAllActions();
    IntervalAction* scale =
        ScaleTo::create(kZoomSeconds, base->getSavedScaleX() * factor.x, base->getSavedScaleY() * factor.y);
    node->runAction(Sequence::create(
        {eased ? static_cast<FiniteTimeAction*>(EaseQuadraticOut::create(scale)) : scale, orNothing(done)}));
}

void GameUtils::nodeZoomOut(Node* node, FiniteTimeAction* done, bool eased) {
    XFBase* base = node ? XFBase::convertToXFBase(node) : nullptr;
    // The tag covers the whole sequence, done included. A second call during that time returns at
    // once, and its own done action does not run.
    if (!base || node->getActionByTag(kGameUtilsZoomOut)) return;
    Common::sound.play(kZoomSound);
    node->stopAllActions();
    IntervalAction* scale = ScaleTo::create(kZoomSeconds, base->getSavedScaleX(), base->getSavedScaleY());
    Action* action = Sequence::create(
        {eased ? static_cast<FiniteTimeAction*>(EaseQuadraticOut::create(scale)) : scale,
         CallFunction::create([node, base] {
             // The anchor and position go back only once the scale has finished, so the node
             // shrinks about the focus chosen in nodeZoomIn. If the sequence is stopped earlier,
             // the kept anchor stays in the user data for the next zoom.
             auto* kept = static_cast<UnionData*>(node->getUserData());
             // Without a kept anchor the node gets the centre, (0.5, 0.5).
             node->setAnchorPoint(kept && kept->isVec2() ? kept->getVec2() : Vec2(0.5f, 0.5f));
             delete kept;
             // Cleared along with the delete, so that the next nodeZoomIn does not take a dangling
             // pointer for a kept anchor.
             node->setUserData(nullptr);
             node->setPosition(base->getSavedPosition());
         }),
         orNothing(done)});
    action->setTag(kGameUtilsZoomOut);
    node->runAction(action);
}

void GameUtils::playBeginNum(Node* parent, std::function<void()> done) {
    if (!parent) return;
    XFSprite* sprite = XFSprite::create("game/k01_ui/count/num3.png");
    if (!sprite) return;
    Director* director = Director::peekInstance();
    const Vec2 origin = director ? director->getVisibleOrigin() : Vec2();
    const Size size = director ? director->getVisibleSize() : Size();
    sprite->setPosition(Vec2(origin.x + size.width / 2, origin.y + size.height / 2));
    parent->addChild(sprite, 999);
    // Nearly invisible at first; the sprite waits a second in this state before the first step
    // shows it.
    sprite->setScale(0.01f);
    // Builds one beat of the count. The two texts are captured as bare pointers, which holds
    // because the callers pass string literals. The first beat passes no image, since the sprite
    // was created with the 3.
    auto step = [sprite](const char* sound, const char* image) {
        return CallFunction::create([sprite, sound, image] {
            Common::sound.play(sound);
            if (image) {
                // Shrunk again before the texture changes, so the new image does not flash up at
                // the size of the previous one.
                sprite->setScale(0.01f);
                sprite->setTexture(image);
            }
            Interaction::show(sprite, 0, 0, 1, 0.3f);
        });
    };
    // The beats fall at 1, 2, 3 and 4 seconds, and done is called at 5.
    sprite->runAction(Sequence::create({Delay::create(1), step("Common:020", nullptr), Delay::create(1),
                                        step("Common:019", "game/k01_ui/count/num2.png"), Delay::create(1),
                                        step("Common:018", "game/k01_ui/count/num1.png"), Delay::create(1),
                                        step("Common:021", "game/k01_ui/count/go.png"), Delay::create(1),
                                        CallFunction::create([done] {
                                            if (done) done();
                                        }),
                                        RemoveSelf::create()}));
}

// ================================================================ looks, labels and slots

namespace {

// Checks the slot and its setup attachment before a texture is replaced. A missing skeleton fails
// silently, while a missing slot or attachment shows a message naming the skeleton file and the
// slot.
bool slotReady(XFSkeletonAnimation* skeleton, const std::string& slotName) {
    if (!skeleton || !skeleton->getSkeleton()) return false;
    Skeleton* data = skeleton->getSkeleton();
    Slot* slot = data->findSlot(slotName);
    const std::string file = skeleton->getSkeletonDataFile();
    if (!slot) {
        const std::string text =
            "skeleton : [" + file + "] \nslot: [" + slotName + "] \nnot found!";
        XFUtils::showMessage(text.c_str());
        return false;
    }
    // Looks up the attachment named in the slot's setup data, not the one currently shown, so a
    // slot that an animation has emptied can still pass.
    if (!data->getAttachment(slot->data().index, slot->data().attachmentName)) {
        const std::string text =
            "skeleton : [" + file + "] \nspRegionAttachment : [" + slotName + "] \nnot found!";
        XFUtils::showMessage(text.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool GameUtils::setSlotTexture(XFSkeletonAnimation* skeleton, const std::string& slotName, const std::string& file) {
    if (!slotReady(skeleton, slotName)) return false;
    // Clears the slot's earlier replacement before the new one is set; slotReady has to pass
    // first, so a failed call leaves the slot as it was.
    skeleton->clearSlotTexture(slotName);
    skeleton->setSlotTexture(slotName, file, "RGBA8888", false);
    return true;
}

bool GameUtils::setSlotTexture(XFSkeletonAnimation* skeleton, const std::string& slotName, Texture* texture) {
    if (!slotReady(skeleton, slotName)) return false;
    skeleton->clearSlotTexture(slotName);
    skeleton->setSlotTexture(slotName, texture, false);
    return true;
}

float GameUtils::animationDuration(XFSkeletonAnimation* skeleton, const std::string& name) {
    const engine::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
    // An unknown name and a missing skeleton both give 0, so a delay built on this value simply
    // does not wait.
    return animation ? animation->duration() : 0;
}

void GameUtils::changeSpriteToBlack(XFSprite* sprite, uint8_t opacity) {
    if (!sprite) return;
    // Set before the shader is looked up, so the opacity changes even when the shader cannot be
    // loaded.
    sprite->setOpacity(opacity);
    ProgramCache& cache = ProgramCache::getInstance();
    Program* program = cache.get(kBlackShader);
    if (!program) {
        // Reached when the cache has no such program; once built, it is added under the shader's
        // path and later calls skip the file and the compiling.
        const std::string fragment = Files::getInstance().readText(kBlackShader);
        if (fragment.empty()) {
            logf(kLogWarn, kLogTag, "changeSpriteToBlack: %s cannot be read", kBlackShader);
            return;
        }
        program = Program::fromSources(shader::kPositionTextureColorNoMvpVert, fragment);
        if (!program) return;
        cache.add(program, kBlackShader);
    }
    // Each sprite gets its own state over the shared program.
    sprite->setProgramState(ProgramState::create(program));
}

// Builds a new label from the named child and adds it to target. Position, scale and depth are
// taken over as numbers, without conversion, so the copy looks the same only if target's space
// matches the node's. The colour comes from the caller, not from the source.
Label* GameUtils::copyLabel(Node* node, Node* target, const std::string& name, const Color3B& colour) {
    if (!node || !target) return nullptr;
    auto* source = dynamic_cast<Label*>(node->getChildByName(name));
    if (!source) return nullptr;
    Label* copy = Label::create();
    copy->setName(name);
    copy->setAnchorPoint(source->getAnchorPoint());
    copy->setScaleX(source->getScaleX());
    copy->setScaleY(source->getScaleY());
    copy->setPosition(source->getPosition());
    copy->setLocalZOrder(source->getLocalZOrder());
    copy->setAlignment(source->getHorizontalAlignment(), source->getVerticalAlignment());
    // The font settings are copied only when they name a font file; a label using a system font
    // has none to take over.
    if (!source->getFontConfig().fontFilePath.empty()) copy->setFontConfig(source->getFontConfig());
    copy->setSystemFontName(source->getSystemFontName());
    copy->setSystemFontSize(source->getSystemFontSize());
    copy->setString(source->getString());
    copy->setColor(colour);
    target->addChild(copy);
    return copy;
}

// Returns a copy that is in no parent and has no position set, so the caller must place and add
// it. With fromMessages the text comes from the message table instead of the label: name "good"
// looks up "common:good".
Label* GameUtils::cloneTTFLabel(Label* label, const std::string& name, bool fromMessages, const Color3B&, int) {
    if (!label) return nullptr;
    std::string text = label->getString();
    if (fromMessages) {
        const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::Tem("common:" + name);
        // A missing row gives an empty text rather than the original label's.
        text = row ? row->text : "";
    }
    Label* copy = Label::createWithTTF(label->getFontConfig(), text, label->getHorizontalAlignment());
    if (!copy) return nullptr;
    copy->setVerticalAlignment(label->getVerticalAlignment());
    const Size dimensions = label->getDimensions();
    copy->setDimensions(dimensions.width, dimensions.height);
    copy->setTextColor(label->getTextColor());
    int outline = -1;
    // The outline width depends on the name: "perfect" gets 8, "great" 6, "good" 5 and other names
    // 4.
    if (fromMessages) outline = name == "perfect" ? 8 : name == "great" ? 6 : name == "good" ? 5 : 4;
    copy->enableOutline(Color4B::WHITE, outline);
    copy->setOpacity(label->getOpacity());
    copy->setOpacityModifyRGB(label->isOpacityModifyRGB());
    copy->setBlendFunc(label->getBlendFunc());
    copy->setContentSize(label->getContentSize());
    copy->setScaleX(label->getScaleX());
    copy->setScaleY(label->getScaleY());
    copy->setSkewX(label->getSkewX());
    copy->setSkewY(label->getSkewY());
    return copy;
}

void GameUtils::setLableString(Label* label, const std::string& key) {
    if (!label) return;
    const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::Tem(key);
    // An unknown key empties the label, so the old text does not remain.
    label->setString(row ? row->text : "");
}

// ================================================================ path and shape files

BezierConfig GameUtils::GetOneBezierConfig(const std::string& file) {
    std::vector<PathPoint> points;
    BezierConfig config;
    if (!readPathPoints(file, points)) return config;
    if (points.size() < 2) {
        logf(kLogWarn, kLogTag, "path file %s has fewer than two points", file.c_str());
        return config;
    }
    config.controlPoint1 = points[0].out;
    config.controlPoint2 = points[1].in;
    config.endPosition = points[1].anchor;
    return config;
}

// Turns each entry of the file's "curves" into a list of actions: a Place at the first point, then
// one Bézier move per further index. Each move takes the full duration, so four indices give three
// moves and three times the duration. The lists hold plain pointers and retain nothing.
std::vector<std::vector<Action*>> GameUtils::readBezierAction(Node* node, const std::string& file, float duration,
                                                             bool closed) {
    std::vector<std::vector<Action*>> result;
    std::vector<PathPoint> points;
    ValueMap map;
    if (!node || !readPathPoints(file, points, &map) || points.empty()) return result;
    Vec2 parentOrigin;
    if (Node* parent = node->getParent()) {
        const Size s = parent->getContentSize();
        const Vec2 a = parent->getAnchorPoint();
        parentOrigin = Vec2(s.width * a.x, s.height * a.y);
    }
    // Shifts the path so that its first point lands on the node's position plus the parent's
    // anchor point. With a first point (100, 100), a parent of 200 by 100 anchored at its middle
    // and a node at (10, 20), the offset is (-10, 30) and the first point becomes (110, 70).
    const Vec2 offset = points[0].anchor - parentOrigin - node->getPosition();
    for (PathPoint& p : points) {
        // The handles must shift with their point, or the curve would change shape.
        p.anchor = p.anchor - offset;
        p.in = p.in - offset;
        p.out = p.out - offset;
    }
    auto curves = map.find("curves");
    if (curves == map.end() || curves->second.type() != Value::Type::Vector) return result;
    const int count = static_cast<int>(points.size());
    for (const Value& curve : curves->second.asValueVector()) {
        std::vector<int> indices;
        XFUtils::parseIntString(curve.asString(), indices);
        std::vector<Action*> actions;
        for (size_t i = 0; i < indices.size(); ++i) {
            const int k = indices[i];
            // A bad index is logged and left out while the rest of the curve is still built. If it
            // is the first, the list has no Place and starts from wherever the node stands.
            if (k < 0 || k >= count) {
                logf(kLogWarn, kLogTag, "path file %s: index %d outside the points", file.c_str(), k);
                continue;
            }
            if (i == 0) {
                actions.push_back(Place::create(points[k].anchor));
                continue;
            }
            BezierConfig config;
            // On a closed path the last index stands for the segment from the file's last point
            // back to its first. Its value is range-checked but otherwise unused: with three
            // points, the list 0, 1, 2, 0 draws 0 to 1, 1 to 2 and 2 to 0.
            if (closed && i + 1 == indices.size()) {
                config.controlPoint1 = points[count - 1].out;
                config.controlPoint2 = points[0].in;
                config.endPosition = points[0].anchor;
            } else {
                // The leaving handle comes from point k - 1, not from the index listed before, so
                // a curve should list its points in rising order without gaps.
                config.controlPoint1 = points[k > 0 ? k - 1 : 0].out;
                config.controlPoint2 = points[k].in;
                config.endPosition = points[k].anchor;
            }
            actions.push_back(BezierTo::create(duration, config));
        }
        result.push_back(std::move(actions));
    }
    return result;
}

// Walks bodies, fixtures and polygons and appends each polygon's points to out, which is not
// cleared first. The result is one flat list, without the names of the bodies. Entries of the
// wrong type are skipped, so true means that "bodies" was found, not that a polygon was added.
bool GameUtils::getPhysicalVec2WithFile(const std::string& file, std::vector<std::vector<Vec2>>& out) {
    ValueMap map = Files::getInstance().readValueMap(file);
    auto bodies = map.find("bodies");
    if (bodies == map.end() || bodies->second.type() != Value::Type::Map) {
        logf(kLogWarn, kLogTag, "shape file %s has no bodies", file.c_str());
        return false;
    }
    // Returns a pointer into the map, or null when the key is missing or holds no list; the
    // pointer is good only while the map lives.
    auto listOf = [](const ValueMap& m, const char* key) -> const ValueVector* {
        auto it = m.find(key);
        return it != m.end() && it->second.type() == Value::Type::Vector ? &it->second.asValueVector() : nullptr;
    };
    for (const auto& body : bodies->second.asValueMap()) {
        if (body.second.type() != Value::Type::Map) continue;
        const ValueVector* fixtures = listOf(body.second.asValueMap(), "fixtures");
        if (!fixtures) continue;
        for (const Value& fixture : *fixtures) {
            if (fixture.type() != Value::Type::Map) continue;
            const ValueVector* polygons = listOf(fixture.asValueMap(), "polygons");
            if (!polygons) continue;
            for (const Value& polygon : *polygons) {
                if (polygon.type() != Value::Type::Vector) continue;
                std::vector<Vec2> points;
                for (const Value& text : polygon.asValueVector()) {
                    Vec2 p;
                    XFUtils::parsePositionString(text.asString(), p.x, p.y);
                    points.push_back(p);
                }
                out.push_back(std::move(points));
            }
        }
    }
    return true;
}

// ================================================================ background-music fade

GameActionBgMusicVolumeTo* GameActionBgMusicVolumeTo::create(float duration, float volume) {
    return createAutoreleased<GameActionBgMusicVolumeTo>(duration, volume);
}

bool GameActionBgMusicVolumeTo::init(float duration, float volume) {
    m_to = volume;
    return initWithDuration(duration);
}

GameActionBgMusicVolumeTo* GameActionBgMusicVolumeTo::clone() const {
    // The start volume is not passed on, because the copy reads it afresh when it starts.
    return create(static_cast<float>(m_duration), m_to);
}

void GameActionBgMusicVolumeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at the start rather than at creation, so a fade placed late in a sequence begins at the
    // volume of that moment and does not jump.
    m_from = XFUtils::getBackgroundMusicVolume();
}

// Moves in a straight line from the start volume to the target: from 0.8 to 0.2, t 0.5 gives 0.5.
// The volume belongs to the music as a whole, so the target node merely drives the action, and two
// fades running at once would overwrite each other.
void GameActionBgMusicVolumeTo::update(float t) { XFUtils::setBackgroundMusicVolume(m_from + (m_to - m_from) * t); }
