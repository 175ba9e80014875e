/*
 * Provides scenes with static helpers for geometry, pixel reading, particles, tagged animations,
 * random values, stored lists and sound. Hit tests first bring both operands into one coordinate
 * space, usually that of the other node's parent, and then compare plain rectangles or distances.
 * An animation started with a delay waits under one tag and runs under another, so its stop
 * function has to handle both. Pixel tests draw the node into a texture through
 * createImageFromNode and read the alpha bytes. List edits load the whole list, change that copy
 * and write it back.
 */
#include "scene/utils/GameUtils.h"
#include "scene/utils/GameUtilsInternal.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "framework/touch/XFBase.h"
#include "framework/bridge/XFUtils.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "services/Common.h"
#include "services/GameSaveData.h"

using namespace engine;
using namespace gameutils_detail;

namespace {

constexpr const char* kLogTag = "GameUtils";
constexpr float kDegToRad = 0.017453292f;
constexpr float kSwingSeconds = 0.7f;
constexpr float kSwingDegrees = 20.0f;
constexpr int kBubbleThreshold = 50;

// Runs `action` on `node` at once, or after `delay` seconds through a waiting action tagged
// `waitTag` that keeps `action` alive until it starts it.
void runNowOrLater(Node* node, Action* action, float delay, int waitTag) {
    if (delay <= 0) {
        node->runAction(action);
        return;
    }
    // The waiting action only refers to `action` through this lambda, so the reference must be
    // held here or the action could be released before the delay ends. Stopping the wait drops the
    // reference too, and the action then never starts.
    RefPtr<Action> held(action);
    Action* wait = Sequence::create(
        {Delay::create(delay), CallFunction::create([node, held]() { node->runAction(held.get()); })});
    wait->setTag(waitTag);
    node->runAction(wait);
}

// The answer tells the caller whether anything was stopped; the blink and the finger use it to
// change the opacity only when they had really been active.
bool stopTag(Node* node, int tag) {
    if (!node->getActionByTag(tag)) return false;
    node->stopAllActionsByTag(tag);
    return true;
}

void runFinger(Node* finger, FiniteTimeAction* cycle, float firstDelay, float pause, bool forever, int count) {
    // Stopping comes first so that a second call replaces the earlier finger, whether it was
    // running or still waiting, instead of running both.
    GameUtils::stopFingerTip(finger);
    finger->setVisible(true);
    // The finger stays transparent during firstDelay; the fade-in of the cycle is what reveals it.
    finger->setOpacity(0);
    FiniteTimeAction* cycles = Repeat::create(cycle, static_cast<unsigned int>(count < 1 ? 3 : count));
    // The pause follows the whole group of cycles, not each one. With playFingerTip's cycle of
    // 0.15 + 0.7 + 0.15 = 1 s, a count of 2 and a pause of 1.5 s, the pattern repeats every 3.5 s.
    Action* action = forever ? static_cast<Action*>(RepeatForever::create(Sequence::create({cycles, Delay::create(pause)})))
                             : static_cast<Action*>(cycles);
    action->setTag(kGameUtilsFinger);
    runNowOrLater(finger, action, firstDelay, kGameUtilsFingerDelay);
}

void saveList(const std::string& key, const std::vector<int>& list) { GameUtils::saveListByKey(key, list); }

}  // namespace

// ================================================================ re-parenting and geometry

void GameUtils::layerChange(Node* node, Node* parent, float delay) {
    if (!node || !parent) return;
    // Keeps the new parent alive until a delayed move has run.
    RefPtr<Node> target(parent);
    auto move = [node, target]() {
        // Leaving the old parent gives up that parent's reference, which may be the last one, so
        // the node is held until the new parent has taken it.
        RefPtr<Node> hold(node);
        // Has to be read before the removal, since the position only has a meaning in the old
        // parent's space. In a delayed move it is the place at the end of the delay, not at the
        // time of the call.
        const Vec2 world = toWorld(node, node->getPosition());
        node->removeFromParentAndCleanup(false);
        target->addChild(node);
        node->setPosition(target->convertToNodeSpace(world));
    };
    if (delay > 0) {
        node->runAction(Sequence::create({Delay::create(delay), CallFunction::create(move)}));
        return;
    }
    move();
}

void GameUtils::GetRotatePos(const Vec2& point, const Vec2& centre, float degrees, Vec2& out) {
    const float r = degrees * kDegToRad;
    // Turning (3, 1) about (1, 1) by 90 degrees gives dx = 2 and dy = 0, hence (1, 3). Both
    // differences are taken before `out` is written, so `out` may be the same vector as `point`.
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    out.x = dx * std::cos(r) - dy * std::sin(r) + centre.x;
    out.y = dy * std::cos(r) + dx * std::sin(r) + centre.y;
}

Vec2 GameUtils::getPositionWorld(Node* node, int type) {
    const Rect b = worldBox(node);
    switch (type) {
        case 1: return Vec2(b.getMinX(), b.getMidY());
        case 2: return Vec2(b.getMidX(), b.getMaxY());
        case 3: return Vec2(b.getMaxX(), b.getMidY());
        case 4: return Vec2(b.getMidX(), b.getMinY());
        case 5: return Vec2(b.getMinX(), b.getMaxY());
        case 6: return Vec2(b.getMaxX(), b.getMaxY());
        case 7: return Vec2(b.getMaxX(), b.getMinY());
        case 8: return Vec2(b.getMinX(), b.getMinY());
        default: return Vec2(b.getMidX(), b.getMidY());
    }
}

// Type 0 falls to the default case of getPositionWorld, the centre of the box.
float GameUtils::GetDistance(Node* a, Node* b) { return getPositionWorld(a, 0).distance(getPositionWorld(b, 0)); }

// ================================================================ hit and collision tests

Rect GameUtils::getCollideRectInNode(Node* node, Node* inNode, const Vec2& factor) {
    if (!node) return Rect();
    Rect r;
    if (XFBase* base = XFBase::convertToXFBase(node)) {
        r = base->getContentRectInWorld();
    } else {
        Node* parent = node->getParent();
        // A bounding box is expressed in the parent's space, so the parent's transform, not the
        // node's own, takes it to world space. A node without a parent has its box used as it is.
        r = parent ? rectApplyTransform(node->getBoundingBox(), parent->getNodeToWorldTransform()) : node->getBoundingBox();
    }
    if (inNode) r.origin = inNode->convertToNodeSpace(r.origin);
    // The origin moves before the size changes because the shift needs the unscaled size. With
    // width 100 and factor 0.5 the origin moves by 25 and the width becomes 50, so the centre
    // stays at 50; a factor above 1 moves the origin outwards.
    r.origin.x += r.size.width * (1 - factor.x) / 2;
    r.origin.y += r.size.height * (1 - factor.y) / 2;
    r.size.width *= factor.x;
    r.size.height *= factor.y;
    return r;
}

bool GameUtils::isNodeInsideOtherNode(Node* node, Node* other, const Vec2& factor) {
    // Only the node's position point is tested, not its extent. It goes through world space into
    // the other's parent space, the same space the rectangle below is asked for.
    const Vec2 p = worldToParent(other, toWorld(node, node->getPosition()));
    return getCollideRectInNode(other, other->getParent(), factor).containsPoint(p);
}

bool GameUtils::isNodeIntersectOtherNode(Node* node, Node* other, const Vec2& factor, const Vec2& otherFactor) {
    Node* space = other->getParent();
    return getCollideRectInNode(node, space, factor).intersectsRect(getCollideRectInNode(other, space, otherFactor));
}

bool GameUtils::isNodeIntersectOtherNode2(Node* node, Node* other, const Vec2& factor) {
    // The other's bounding box is already in its parent's space, so it needs no conversion and
    // takes no factor.
    return getCollideRectInNode(node, other->getParent(), factor).intersectsRect(other->getBoundingBox());
}

bool GameUtils::isPointInsideNode(const Vec2& point, Node* node, const Size&) {
    return node->getBoundingBox().containsPoint(point);
}

bool GameUtils::isTouchInsideNode(Touch* touch, Node* node, const Size& size) {
    if (!touch) return false;
    // The touch location is in world space, while isPointInsideNode expects the node's parent
    // space.
    return isPointInsideNode(worldToParent(node, touch->getLocation()), node, size);
}

bool GameUtils::isPointCloseToPoint(const Vec2& a, const Vec2& b, float distance) { return a.distance(b) <= distance; }

bool GameUtils::isPointInsideCircle(const Vec2& world, Node* node, float radius) {
    if (!node || radius < 0) return false;
    // The node's position lives in its parent's space, so the world point is converted there and
    // the radius is measured in that space's units. A point exactly on the circle counts as
    // inside.
    return worldToParent(node, world).distance(node->getPosition()) <= radius;
}

bool GameUtils::isPointInOtherPointCircle(const Vec2& a, const Vec2& b, float radius) {
    return radius >= 0 && a.distance(b) <= radius;
}

// ================================================================ pixel tests

RefPtr<Image> GameUtils::createImageFromNode(Node* node, const Vec2& scale) {
    if (!node) return nullptr;
    // The size is measured at the node's current scale, before the requested scale is applied, so
    // a larger `scale` draws beyond the image and is cut off. Fractions are dropped: a box 10.9
    // wide gives 10 pixels.
    const Size size = node->getBoundingBox().size;
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    if (w < 1 || h < 1) {
        logf(kLogWarn, kLogTag, "createImageFromNode: box %dx%d has no pixel", w, h);
        return nullptr;
    }
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    const Vec2 position = node->getPosition();
    const Vec2 anchor = node->getAnchorPoint();
    // Position and anchor at zero put the node's lower-left corner on the texture's origin;
    // elsewhere part of the drawing would miss the texture.
    node->setScale(scale.x, scale.y);
    node->setPosition(Vec2());
    node->setAnchorPoint(Vec2());

    RefPtr<Image> image;
    RefPtr<RenderTexture> texture(RenderTexture::create(w, h));
    if (texture) {
        texture->beginWithClear(0, 0, 0, 0);
        node->visit();
        texture->end();
        if (Director* director = Director::peekInstance()) {
            // Rendering has to happen before newImage, which reads back the pixels drawn into the
            // texture.
            if (Renderer* renderer = director->getRenderer()) renderer->render();
        }
        image = texture->newImage(true);
    }

    // Reached even when the texture could not be made, so every path that altered the node also
    // restores it. The x and y scales are put back separately because they may differ.
    node->setScale(scaleX, scaleY);
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    if (!image) logf(kLogWarn, kLogTag, "createImageFromNode: read-back of %dx%d failed", w, h);
    return image;
}

int GameUtils::isTransparentPoint(const Image* image, Vec2& point, int threshold) {
    if (!image || image->isEmpty()) return -1;
    const int w = image->width();
    const int h = image->height();
    if (point.x < 0 || point.y < 0 || point.x >= w || point.y >= h) return -1;
    // Flips the caller's point in place, so passing the same variable again would test the
    // mirrored row. In a 10 x 20 image, (3, 4) becomes row 20 - 4 - 1 = 15, and its alpha is byte
    // (15 * 10 + 3) * 4 + 3 = 615.
    point.y = h - point.y - 1;
    const int x = static_cast<int>(point.x);
    const int row = static_cast<int>(point.y);
    const uint8_t alpha = image->data()[(static_cast<size_t>(row) * w + x) * 4 + 3];
    return alpha <= threshold ? 1 : 0;
}

void GameUtils::initBubble(Node* node, int columns, int rows, std::vector<int>& grid, bool visibleAfter) {
    grid.clear();
    if (!node) return;
    // A hidden or faded node would be drawn with missing or weakened alpha, so it is made fully
    // visible before its image is taken.
    node->setVisible(true);
    node->setOpacity(255);
    const Size box = node->getBoundingBox().size;
    RefPtr<Image> image = createImageFromNode(node, Vec2(node->getScaleX(), node->getScaleY()));
    if (columns > 0 && rows > 0) {
        const float cw = box.width / columns;
        const float ch = box.height / rows;
        for (int i = 0; i < columns * rows; ++i) {
            // For a 100 x 60 box with 4 columns and 3 rows the cells are 25 x 20; i = 6 is column
            // 2, row 1, centred at (62.5, 30). A fresh vector per cell matters because
            // isTransparentPoint changes the point it gets.
            Vec2 centre(cw / 2 + (i % columns) * cw, ch / 2 + (i / columns) * ch);
            // Only the answer 1 marks a cell as empty. The -1 for a missing image also gives 0, so
            // when the image could not be made every cell counts as filled.
            grid.push_back(isTransparentPoint(image.get(), centre, kBubbleThreshold) == 1 ? -1 : 0);
        }
    }
    node->setVisible(visibleAfter);
}

// ================================================================ particles

ParticleSystemQuadEx* GameUtils::playParticle(Node* node, const std::string& file, const Vec2& offset, int z,
                                              bool withSound) {
    if (!node) return nullptr;
    Node* parent = node->getParent();
    if (!parent) {
        logf(kLogWarn, kLogTag, "playParticle: %s on a node without parent", file.c_str());
        return nullptr;
    }
    // The sound starts before the particle is created, so it is heard even when the creation
    // fails.
    if (file == "particles/step04.plist") Common::sound.play("narrator:girl");
    ParticleSystemQuadEx* particle = ParticleSystemQuadEx::create(file, withSound);
    if (!particle) return nullptr;
    particle->setPosition(node->getPosition() + offset);
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, z);
    // Cancels the parent's scale: under a parent at 0.5 the particle gets 2 and keeps its own
    // size. The x scale serves both axes.
    particle->setScale(1 / parent->getScaleX());
    return particle;
}

void GameUtils::onPlayParticle2(Node* node, const std::string& name, const Vec2& point, const std::string& childName,
                                int z, float scale) {
    if (!node) return;
    // While the effect is still attached, repeated calls only move it, and name, z and scale have
    // no effect. Once it has finished and removed itself, the next call makes a new one.
    if (Node* child = node->getChildByName(childName)) {
        child->setPosition(point);
        return;
    }
    std::string file = "particles/%s.plist";
    file.replace(file.find("%s"), 2, name);
    ParticleSystemQuadEx* particle = ParticleSystemQuadEx::create(file, true);
    if (!particle) return;
    particle->setPosition(point);
    particle->setName(childName);
    particle->setScale(scale);
    particle->setAutoRemoveOnFinish(true);
    Node* parent = node->getParent();
    // Offsets the turn inherited from the node's parent: a parent at 30 degrees gives the particle
    // -30.
    particle->setRotation(parent ? -parent->getRotation() : 0);
    node->addChild(particle, z);
}

void GameUtils::onPlayParticle(Node* node, const std::string&, const Vec2& point, const std::string& childName, int) {
    if (!node) return;
    auto* particle = dynamic_cast<ParticleSystemQuad*>(node->getChildByName(childName));
    if (!particle) return;
    // An effect that is still emitting is not restarted, so this can be called repeatedly to make
    // it follow a point.
    if (!particle->isActive()) particle->resetSystem();
    particle->setPosition(point);
}

void GameUtils::pauseParticle(Node* node, const std::string& childName) {
    if (!node) return;
    // The cast also yields null for a missing child or one that is not a particle system. The
    // child is not removed here, so onPlayParticle can restart it while it stays attached.
    if (auto* particle = dynamic_cast<ParticleSystemQuad*>(node->getChildByName(childName))) particle->stopSystem();
}

void GameUtils::updateParticlePostion(Node* node, const Vec2& point, const std::string& childName) {
    if (!node) return;
    if (Node* child = node->getChildByName(childName)) child->setPosition(point);
}

void GameUtils::removeParticle(Node* node, const std::string& childName) {
    if (!node) return;
    if (Node* child = node->getChildByName(childName)) node->removeChild(child, true);
}

// ================================================================ staged animations

void GameUtils::playToolAnimation(Node* node, float delay) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return;
    // Besides ending an earlier swing, this puts the node back at its saved rotation, so each
    // start begins from the same angle.
    stopToolAnimation(node);
    const float s = base->getSavedRotation();
    auto sway = [](float angle) { return EaseSineInOut::create(RotateTo::create(kSwingSeconds, angle)); };
    // With a saved rotation of 10 the node first turns to -10, then swings between 30 and -10, 0.7
    // s each way. The repeat is the last step of a sequence, which needs steps of finite length,
    // so the largest 32-bit count stands in for an endless loop.
    auto* swing = Sequence::create(
        {sway(s - kSwingDegrees),
         Repeat::create(Sequence::create({sway(s + kSwingDegrees), sway(s - kSwingDegrees)}), 4294967295u)});
    swing->setTag(kGameUtilsToolSwing);
    runNowOrLater(node, swing, delay, kGameUtilsToolSwingDelay);
}

void GameUtils::stopToolAnimation(Node* node) {
    XFBase* base = XFBase::convertToXFBase(node);
    if (!base) return;
    stopTag(node, kGameUtilsToolSwing);
    stopTag(node, kGameUtilsToolSwingDelay);
    // Runs even when no swing was found, so a rotation set by other code is replaced by the saved
    // one as well.
    node->setRotation(base->getSavedRotation());
}

void GameUtils::spriteFadeInOut(Node* node, float delay) {
    if (!node) return;
    stopTag(node, kGameUtilsBlink);
    stopTag(node, kGameUtilsBlinkDelay);
    node->stopAllActions();
    node->setOpacity(0);
    // Show is part of the cycle, so a hidden node becomes visible only when the blink begins,
    // after any delay. One cycle lasts 1 s.
    Action* blink = RepeatForever::create(Sequence::create({Show::create(), FadeIn::create(0.5f), FadeOut::create(0.5f)}));
    blink->setTag(kGameUtilsBlink);
    runNowOrLater(node, blink, delay, kGameUtilsBlinkDelay);
}

void GameUtils::spriteStopFadeInOut(Node* node) {
    if (!node) return;
    XFBase* base = XFBase::convertToXFBase(node);
    for (int tag : {kGameUtilsBlink, kGameUtilsBlinkDelay}) {
        // stopTag is evaluated first, so the blink ends on plain nodes too; without a framework
        // part they keep the opacity they had at that moment.
        if (stopTag(node, tag) && base) base->runActionFadeTo(0.5f, 0, 0, false, 0, false);
    }
}

void GameUtils::playFingerTip(Node* finger, const Vec2& from, const Vec2& to, float firstDelay, float pause,
                              bool forever, int count, float) {
    if (!finger) return;
    auto* cycle = Sequence::create(
        {Place::create(from), FadeIn::create(0.15f), MoveTo::create(0.7f, to), FadeOut::create(0.15f)});
    runFinger(finger, cycle, firstDelay, pause, forever, count);
}

void GameUtils::playFingerTipRound(Node* finger, const Vec2& from, const Vec2& to, float firstDelay, float pause,
                                   bool forever, int count, float speed) {
    if (!finger) return;
    // Speed is in points per second: 300 points at 150 take 2 s each way, so one cycle with both
    // fades lasts 4.2 s. The check also avoids a division by zero.
    const float seconds = speed > 0 ? from.distance(to) / speed : 0;
    auto* cycle = Sequence::create({Place::create(from), FadeIn::create(0.1f),
                                    EaseQuadraticOut::create(MoveTo::create(seconds, to)),
                                    EaseQuadraticOut::create(MoveTo::create(seconds, from)), FadeOut::create(0.1f)});
    runFinger(finger, cycle, firstDelay, pause, forever, count);
}

void GameUtils::stopFingerTip(Node* finger) {
    if (!finger) return;
    stopTag(finger, kGameUtilsFingerDelay);
    // A finger still waiting needs no change, as runFinger already made it transparent.
    if (stopTag(finger, kGameUtilsFinger)) finger->setOpacity(0);
}

// ================================================================ random values

bool GameUtils::randomBool() { return XFUtils::randomInt(2) == 1; }

int GameUtils::randomInt(int n) {
    const bool positive = randomBool();
    const int r = XFUtils::randomInt(n);
    return positive ? r : -r;
}

Vec2 GameUtils::randomPostion(int a, int b) {
    // Both offsets are drawn before the two signs, so each axis is mirrored independently. For a =
    // 10 and b = 30, offsets 5 and 12 give (15, 22), and a negative x sign turns that into (-15,
    // 22).
    const int r1 = XFUtils::randomInt(b - a);
    const int r2 = XFUtils::randomInt(b - a);
    Vec2 p(static_cast<float>(a + r1), static_cast<float>(a + r2));
    if (!randomBool()) p.x = -p.x;
    if (!randomBool()) p.y = -p.y;
    return p;
}

// ================================================================ saved lists and strings

std::vector<int> GameUtils::getListByKey(const std::string& key) { return GameSaveData::getInstance()->getIntList(key); }

std::vector<int> GameUtils::getListByString(const std::string& text, bool shuffle) {
    std::vector<int> list;
    XFUtils::parseIntString(text, list);
    if (shuffle) {
        // Each element swaps with one at a random index from 0 to i, possibly itself; at i = 2 the
        // choice is among 0, 1 and 2. Lists of fewer than two entries are left alone.
        for (size_t i = 1; i < list.size(); ++i) std::swap(list[i], list[engine::lrand48() % (i + 1)]);
    }
    return list;
}

void GameUtils::saveListByKey(const std::string& key, const std::vector<int>& list) {
    GameSaveData::getInstance()->setIntList(key, list);
}

void GameUtils::updateListByKey(const std::string& key, int index, int value, bool add) {
    std::vector<int> list = getListByKey(key);
    if (list.empty()) return;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        logf(kLogWarn, kLogTag, "updateListByKey: index %d outside the %zu entries of %s", index, list.size(),
             key.c_str());
        return;
    }
    // For the list 4, 7, 9 with index 1 and value 3, the middle entry becomes 10 with `add` and 3
    // without.
    list[index] = add ? list[index] + value : value;
    saveList(key, list);
}

void GameUtils::removeDataFromListByKey(const std::string& key, int index) {
    std::vector<int> list = getListByKey(key);
    // Must precede the clamping below, which would turn the index into -1 on an empty list.
    if (list.empty()) return;
    if (index < 0) index = 0;
    if (index >= static_cast<int>(list.size())) index = static_cast<int>(list.size()) - 1;
    list.erase(list.begin() + index);
    saveList(key, list);
}

void GameUtils::addDataToListByKey(const std::string& key, int value, int index) {
    std::vector<int> list = getListByKey(key);
    // An index equal to the size also appends, and so does any index on an empty list, which is
    // how a new key gets its first entry. Inserting 9 at index 1 of 4, 7 gives 4, 9, 7.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(value);
    } else {
        list.insert(list.begin() + index, value);
    }
    saveList(key, list);
}

std::string GameUtils::getStringFromVector(const std::vector<int>& list) {
    std::string text;
    // The list 3, -1, 12 becomes "3|-1|12|"; getVectorFromString reads this form back to the same
    // list.
    for (int v : list) text += std::to_string(v) + "|";
    return text;
}

std::vector<int> GameUtils::getVectorFromString(const std::string& text) {
    std::vector<int> list;
    size_t start = 0;
    while (start < text.size()) {
        size_t bar = text.find('|', start);
        // A last piece without a closing bar still counts. "5||x|8" gives 5, 0, 0, 8, while "3|4|"
        // ends the loop right after the 4 because start then equals the text's size.
        if (bar == std::string::npos) bar = text.size();
        list.push_back(std::atoi(text.substr(start, bar - start).c_str()));
        start = bar + 1;
    }
    return list;
}

// ================================================================ sound

void GameUtils::playSound(const std::string& key) {
    TQAudioControllerT<SoundTemplate>& sound = Common::sound;
    if (const ConParam* record = sound.findConParam(key)) {
        // A timed record is judged by its own paused flag, any other by asking whether its effect
        // is still playing. A paused timed sound therefore counts as not playing and is started
        // again, as is a key with no record yet.
        const bool playing = record->state == TQAudioControllerT<SoundTemplate>::kTimed
                                 ? !record->paused
                                 : XFUtils::isEffectPlaying(record->effectId);
        if (playing) return;
    }
    sound.play(key);
}
