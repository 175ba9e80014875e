// XFBase, state-and-actions half: colour pass-down, canned actions, saved properties, enable and
// grey modes, following, space conversions and cloning.
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/touch/XFActions.h"
#include "framework/touch/XFBase.h"
#include "framework/drawing/XFSpriteFilter.h"
#include "framework/bridge/XFUtils.h"

using engine::Action;
using engine::FiniteTimeAction;
using engine::Node;
using engine::Vec2;

namespace {

// The key of the per-frame follow timer; kept apart from the node's own update.
const char* const kFollowKey = "XFBaseFollowNode";

bool isLayer(const XFBase* base) { return base->getXFInstanceType() == XFBase::kXFTypeLayer; }

// Values past either end are pinned, so 300 becomes 255 and -5 becomes 0. In fadeNodeTo the
// negative codes also come out as 0 here, and that 0 is replaced before the fade is built.
uint8_t clampOpacity(int value) { return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

// The fade of one node on its own: optional stop, then delay, show (or an empty step), fade-to.
// A code (below 0) first sets the node transparent and fades to its current opacity (-1) or its
// saved one (-2; 255 for plain nodes).
void fadeNodeTo(Node* node, float duration, int opacity, float delay, bool show, bool stopActions) {
    // This has to come before runAction, or it would remove the fade started below. It drops the
    // node's other actions as well, including moves and waiting runActionDelay callbacks.
    if (stopActions) node->stopAllActions();
    uint8_t target = clampOpacity(opacity);
    if (opacity < 0) {
        XFBase* base = XFBase::convertToXFBase(node);
        if (opacity == XFBase::kFadeToCurrentOpacity) {
            // The opacity is read before the node is made transparent below; the other way round
            // the target would be 0. A node caught halfway through another fade, say at 120, gets
            // 120 as its target.
            target = node->getOpacity();
        } else {
            // Codes other than kFadeToCurrentOpacity land here, so any further negative value acts
            // like the saved-opacity code.
            target = base ? base->getSavedOpacity() : 255;
        }
        node->setOpacity(0);
    }
    FiniteTimeAction* middle = show ? static_cast<FiniteTimeAction*>(engine::Show::create())
                                    : static_cast<FiniteTimeAction*>(engine::Delay::create(0));
    // The target is fixed when the sequence is built, so opacity changes made during the delay do
    // not alter where the fade ends.
    node->runAction(
        engine::Sequence::create({engine::Delay::create(delay), middle, engine::FadeTo::create(duration, target)}));
}

void fadeNodeOut(Node* node, float duration, float delay, bool hide, bool stopActions) {
    if (stopActions) node->stopAllActions();
    std::vector<FiniteTimeAction*> parts{engine::Delay::create(delay), engine::FadeOut::create(duration)};
    // Hide goes last so that the node stays visible while it fades. Its opacity is then still 0,
    // so showing it again later also needs an opacity change.
    if (hide) parts.push_back(engine::Hide::create());
    node->runAction(engine::Sequence::create(parts));
}

// A node's position is expressed in its parent's space, so the parent does the conversion. Without
// a parent the position is taken as a world point already. The node itself must not be null.
engine::Vec2 parentToWorld(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

// ------------------------------------------------------------------------------- colour

void XFBase::setOpacityAndChildren(uint8_t opacity) {
    Node* node = nodeInstance();
    node->setOpacity(opacity);
    // A cascading node hands its opacity down by itself, so the walk ends here; setting the
    // children too would dim them twice.
    if (node->isCascadeOpacityEnabled()) return;
    for (Node* child : node->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) {
            base->setOpacityAndChildren(opacity);
        } else {
            // A plain child gets the value itself, but the walk does not go on to that child's own
            // children.
            child->setOpacity(opacity);
        }
    }
}

void XFBase::setColorAndChildren(const engine::Color3B& color) {
    Node* node = nodeInstance();
    node->setColor(color);
    // The same stop as for opacity: with cascading on, the children already take the tint from
    // this node.
    if (node->isCascadeColorEnabled()) return;
    for (Node* child : node->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) {
            base->setColorAndChildren(color);
        } else {
            child->setColor(color);
        }
    }
}

// ------------------------------------------------------------------------------- fades

void XFBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int depth, bool stopActions) {
    // Fades this node and then walks down until it meets a cascading node, which carries its
    // children along. The fade ignores depth, which limits showing alone: with depth 1 and show
    // set, this node and its direct children are shown, while grandchildren fade without being
    // made visible.
    Node* node = nodeInstance();
    const bool cascades = node->isCascadeOpacityEnabled();
    if (!isLayer(this) || cascades) {
        fadeNodeTo(node, duration, opacity, delay, show, stopActions);
    } else if (show && !node->isVisible()) {
        // A layer that does not cascade has nothing of its own to fade: only show it.
        node->runAction(engine::Sequence::create({engine::Delay::create(delay), engine::Show::create()}));
    }
    if (cascades) return;
    // The loop walks its own copy of the child list, so changes to the node's children during the
    // walk cannot upset the iteration.
    const auto children = node->getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) {
            // The opacity code is passed on unresolved, so each child works out its own target:
            // with the current-opacity code, children at 100 and 255 fade back to 100 and 255, not
            // to one shared value.
            base->runActionFadeTo(duration, opacity, delay, depth > 0 ? show : false, depth - 1, stopActions);
        } else {
            fadeNodeTo(child, duration, opacity, delay, show && depth > 0, stopActions);
        }
    }
}

void XFBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) {
    // A target of 255 is no code, so fadeNodeTo would start from the present opacity; the subtree
    // is therefore made transparent first. Nodes that were half transparent before end at 255 as
    // well.
    setOpacityAndChildren(0);
    runActionFadeTo(duration, 255, delay, show, depth, stopActions);
}

void XFBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth, bool stopActions) {
    // Nothing is cleared beforehand here, unlike in runActionFadeIn: fadeNodeTo must still find
    // the old opacity in order to use it as the target.
    runActionFadeTo(duration, kFadeToCurrentOpacity, delay, show, depth, stopActions);
}

void XFBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth, bool stopActions) {
    // The target is whatever saveCurrentOpacity last stored in each framework node, so save before
    // changing the opacities.
    runActionFadeTo(duration, kFadeToSavedOpacity, delay, show, depth, stopActions);
}

void XFBase::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) {
    Node* node = nodeInstance();
    const bool cascades = node->isCascadeOpacityEnabled();
    if (!isLayer(this) || cascades) {
        fadeNodeOut(node, duration, delay, hide, stopActions);
    } else if (hide) {
        // This layer has no fade of its own but must stay visible until its children have finished
        // theirs. With a delay of 0.5 and a duration of 0.3 it hides after 0.8 seconds.
        node->runAction(engine::Sequence::create({engine::Delay::create(delay + duration), engine::Hide::create()}));
    }
    if (cascades) return;
    const auto children = node->getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) {
            // For framework children the hide step reaches as many levels down as depth says;
            // deeper ones still fade to 0 but keep their visible flag.
            base->runActionFadeOut(duration, delay, depth > 0 ? hide : false, depth - 1, stopActions);
        } else if (child->isVisible()) {
            fadeNodeOut(child, duration, delay, hide, stopActions);
        }
    }
}

// ------------------------------------------------------------------------------- moves, delays

void XFBase::runActionMoveTo(float duration, const Vec2& position, float delay) {
    Node* node = nodeInstance();
    // A zero or negative delay starts the move directly, without a sequence around it.
    if (delay > 0) {
        node->runAction(
            engine::Sequence::create({engine::Delay::create(delay), engine::MoveTo::create(duration, position)}));
    } else {
        node->runAction(engine::MoveTo::create(duration, position));
    }
}

void XFBase::runActionMoveIn(float duration, const Vec2& offset, float delay) {
    Node* node = nodeInstance();
    // The present position is taken as the destination, so call this while the node rests at its
    // final place; during another move an in-between point would become home. With home (100, 50)
    // and offset (0, -200) the node starts at (100, -150) and ends at (100, 50).
    const Vec2 home = node->getPosition();
    node->setPosition(home + offset);
    // Hidden at once, so the node is not seen waiting at the displaced point during the delay; the
    // Show step brings it back just before it moves.
    node->setVisible(false);
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::Show::create(), engine::MoveTo::create(duration, home)}));
}

void XFBase::runActionMoveOut(float duration, const Vec2& offset, float delay) {
    Node* node = nodeInstance();
    const Vec2 home = node->getPosition();
    // The zero-length move comes after Hide, so the jump back is not seen. The node ends invisible
    // at its starting position, ready to be shown or moved in again.
    node->runAction(
        engine::Sequence::create({engine::Delay::create(delay), engine::MoveTo::create(duration, home + offset),
                                  engine::Hide::create(), engine::MoveTo::create(0, home)}));
}

void XFBase::runActionDelayRemoveSelf(float delay) {
    // The true argument asks for clean-up on removal. Once removed, the node is no longer kept by
    // its parent, so callers should not rely on their pointer after the delay.
    nodeInstance()->runAction(
        engine::Sequence::create({engine::Delay::create(delay), engine::RemoveSelf::create(true)}));
}

Action* XFBase::runActionDelay(float delay, std::function<void()> callback) {
    // The callback belongs to the node's running actions: stopping them all, as a fade with
    // stopActions does, drops it before it fires.
    return nodeInstance()->runAction(
        engine::Sequence::create({engine::Delay::create(delay), engine::CallFunction::create(std::move(callback))}));
}

Action* XFBase::runActionRepeat(float interval, unsigned int times, std::function<void()> callback) {
    // The delay comes first in each round, so the first call happens after one interval and not
    // immediately. An interval of 2 with 3 times calls back at about 2, 4 and 6 seconds.
    auto* once =
        engine::Sequence::create({engine::Delay::create(interval), engine::CallFunction::create(std::move(callback))});
    return nodeInstance()->runAction(engine::Repeat::create(once, times));
}

// Uses the same round as runActionRepeat but has no end of its own; it runs until the action or
// the node's actions are stopped.
Action* XFBase::runActionRepeatForever(float interval, std::function<void()> callback) {
    auto* once =
        engine::Sequence::create({engine::Delay::create(interval), engine::CallFunction::create(std::move(callback))});
    return nodeInstance()->runAction(engine::RepeatForever::create(once));
}

// ------------------------------------------------------------------------------- saved properties

void XFBase::saveCurrentPosition() { m_savedPosition = nodeInstance()->getPosition(); }
void XFBase::saveCurrentScale() {
    m_savedScaleX = nodeInstance()->getScaleX();
    m_savedScaleY = nodeInstance()->getScaleY();
}
// Only the X skew is kept. It stands for the whole rotation as long as the X and Y skews are
// equal, which is also how restoreSavedRotation applies it.
void XFBase::saveCurrentRotation() { m_savedRotation = nodeInstance()->getRotationSkewX(); }
void XFBase::saveCurrentZOrder() { m_savedZOrder = nodeInstance()->getLocalZOrder(); }
// The cast drops the fraction, so a global z of 2.7 is saved and later restored as 2.
void XFBase::saveCurrentGlobalZOrder() { m_savedGlobalZOrder = static_cast<int>(nodeInstance()->getGlobalZOrder()); }
void XFBase::saveCurrentVisible() { m_savedVisible = nodeInstance()->isVisible(); }
void XFBase::saveCurrentOpacity() { m_savedOpacity = nodeInstance()->getOpacity(); }

// Each framework node stores its own flag in its own slot, so a mixed subtree can be restored
// exactly. The walk passes through framework children only; nodes beneath a plain child are not
// reached.
void XFBase::saveCurrentEnabled(bool withChildren) {
    m_savedEnabled = m_enabled;
    if (!withChildren) return;
    for (Node* child : nodeInstance()->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) base->saveCurrentEnabled(true);
    }
}

void XFBase::saveCurrentProperties() {
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    // Only this node's flag is saved here. Children keep their earlier saved flags, so call
    // saveCurrentEnabled(true) where the whole subtree is to be restored.
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}

// A positive duration animates to the saved value through an action; zero or less writes it
// immediately. The scale, rotation and opacity versions below follow the same rule.
void XFBase::restoreSavedPosition(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(engine::MoveTo::create(duration, m_savedPosition));
    } else {
        nodeInstance()->setPosition(m_savedPosition);
    }
}

void XFBase::restoreSavedScale(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(engine::ScaleTo::create(duration, m_savedScaleX, m_savedScaleY));
    } else {
        nodeInstance()->setScale(m_savedScaleX, m_savedScaleY);
    }
}

void XFBase::restoreSavedRotation(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(engine::RotateTo::create(duration, m_savedRotation));
    } else {
        nodeInstance()->setRotation(m_savedRotation);
    }
}

void XFBase::restoreSavedOpacity(float duration) {
    if (duration > 0) {
        nodeInstance()->runAction(engine::FadeTo::create(duration, m_savedOpacity));
    } else {
        nodeInstance()->setOpacity(m_savedOpacity);
    }
}

void XFBase::restoreSavedPosition(float duration, bool enabledBefore, bool enabledAfter, bool withChildren, float delay,
                                  std::function<void()> callback) {
    // The steps run in order: set enabledBefore, wait, move, set enabledAfter, call back. Passing
    // false and then true blocks the node while it travels. If the node's actions are stopped
    // midway, the last two steps do not run and the node stays in its enabledBefore state.
    nodeInstance()->runAction(engine::Sequence::create(
        {XFActionSetEnabled::create(enabledBefore, withChildren), engine::Delay::create(delay),
         engine::MoveTo::create(duration, m_savedPosition), XFActionSetEnabled::create(enabledAfter, withChildren),
         engine::CallFunction::create(std::move(callback))}));
}

void XFBase::restoreSavedZOrder() { nodeInstance()->setLocalZOrder(m_savedZOrder); }
void XFBase::restoreSavedGlobalZOrder() { nodeInstance()->setGlobalZOrder(static_cast<float>(m_savedGlobalZOrder)); }
void XFBase::restoreSavedVisible() { nodeInstance()->setVisible(m_savedVisible); }

void XFBase::restoreSavedEnabled(bool withChildren) {
    // The false keeps this call to the node's own flag, so a restore without children leaves
    // theirs alone; with children, each takes its own saved flag below.
    setEnabled(m_savedEnabled, false);
    if (!withChildren) return;
    for (Node* child : nodeInstance()->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) base->restoreSavedEnabled(true);
    }
}

void XFBase::setSavedEnabled(bool enabled, bool withChildren) {
    // Only the stored flag changes; the node's present enabled state stays as it is until
    // restoreSavedEnabled applies the stored one.
    m_savedEnabled = enabled;
    if (!withChildren) return;
    for (Node* child : nodeInstance()->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) base->setSavedEnabled(enabled, false);
    }
}

// ------------------------------------------------------------------------------- modes

void XFBase::setEnabled(bool enabled, bool withChildren) {
    m_enabled = enabled;
    if (!withChildren) return;
    const auto children = nodeInstance()->getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) base->setEnabled(enabled, true);
    }
}

// Grey drawing for sprites: the grey filter's program on, the standard textured program off.
// Other node kinds draw nothing of their own to turn grey.
static void applyGrayProgram(Node* node, bool gray) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    // Turning grey off installs the standard program, not whichever program the sprite used before
    // it went grey.
    engine::ProgramState* state =
        gray ? engine::ProgramState::create(XFSpriteShaderGray::getShader())
             : engine::ProgramState::forProgram(engine::programs::kPositionTextureColorNoMvp);
    // Without a program state the sprite simply keeps the one it has.
    if (state) sprite->setProgramState(state);
}

void XFBase::setGrayEnabled(bool gray, bool withChildren) {
    // The flag avoids building a new program state when this node already has the wanted mode. The
    // children are walked regardless, since one added later may still be in the other mode;
    // calling again with the same value brings it into line.
    if (gray != m_grayEnabled) {
        m_grayEnabled = gray;
        applyGrayProgram(nodeInstance(), gray);
    }
    if (!withChildren) return;
    for (Node* child : nodeInstance()->getChildren()) {
        if (XFBase* base = convertToXFBase(child)) {
            base->setGrayEnabled(gray, true);
        } else {
            // Plain nodes have no flag to compare, so their program is set again on every call.
            applyGrayProgram(child, gray);
        }
    }
}

// ------------------------------------------------------------------------------- following

void XFBase::followNode(Node* node, const Vec2& offset, bool followScale, bool followRotation) {
    Node* self = nodeInstance();
    // The flag allows one timer at most. Changing from one followed node to another keeps the
    // running timer and swaps just the target and options below; passing null removes the timer.
    if (node && !m_followScheduled) {
        // An interval of 0 means every frame. The lambda holds a bare this pointer, so the timer
        // must not outlive this object.
        self->schedule([this](float) { followUpdate(); }, 0, kFollowKey);
        m_followScheduled = true;
    } else if (!node && m_followScheduled) {
        self->unschedule(kFollowKey);
        m_followScheduled = false;
    }
    m_following = node;
    m_followOffset = offset;
    m_followScale = followScale;
    m_followRotation = followRotation;
}

// Gives null when nothing is followed or when the followed node no longer exists.
Node* XFBase::getFollowingNode() const { return m_following.get(); }

void XFBase::followUpdate() {
    Node* self = nodeInstance();
    Node* followed = m_following.get();
    if (!followed) {
        // The followed node is gone: following ends.
        self->unschedule(kFollowKey);
        // Cleared together with the timer. If it stayed true, the next followNode would believe a
        // timer was running and schedule none.
        m_followScheduled = false;
        return;
    }
    // While either node is off the running scene this frame is skipped but the timer stays, so
    // following resumes when both are back.
    if (!followed->isRunning() || !self->isRunning()) return;
    // The offset is added after conversion, so it counts in this node's parent space. With the
    // followed node at world (300, 200), an unscaled, unrotated parent at (100, 100) and offset
    // (0, 20), the target is (200, 120).
    const Vec2 target = getPositionFromNode(followed) + m_followOffset;
    // The setters here and below run only when a value differs, so a followed node that stands
    // still causes no position, scale or rotation writes.
    if (target != self->getPosition()) self->setPosition(target);
    if (m_followScale) {
        const Vec2 s = getScaleFromNode(followed);
        if (s.x != self->getScaleX() || s.y != self->getScaleY()) self->setScale(s.x, s.y);
    }
    if (m_followRotation) {
        const Vec2 r = getRotationFromNodeXY(followed);
        if (r.x != self->getRotationSkewX()) self->setRotationSkewX(r.x);
        if (r.y != self->getRotationSkewY()) self->setRotationSkewY(r.y);
    }
}

// ------------------------------------------------------------------------------- spaces

void XFBase::setPositionWorld(const Vec2& world) {
    Node* parent = nodeInstance()->getParent();
    // Without a parent there is no space to convert into, and the position is left unchanged.
    if (parent) nodeInstance()->setPosition(parent->convertToNodeSpace(world));
}

void XFBase::setPositionFromNode(Node* other) {
    // A node without a parent has no place in a scene to copy, so the call then does nothing.
    if (other && other->getParent()) setPositionWorld(parentToWorld(other));
}

Vec2 XFBase::getPositionWorld() const { return parentToWorld(nodeInstance()); }

Vec2 XFBase::getPositionInNode(Node* other) const {
    // The result is in the other node's own space, as for a child of it; a null node means world
    // space.
    return other ? other->convertToNodeSpace(getPositionWorld()) : getPositionWorld();
}

// The reverse direction of getPositionInNode: where the other node stands, told in this node's
// parent space, so the result can go straight to setPosition. A null node gives (0, 0).
Vec2 XFBase::getPositionFromNode(Node* other) const {
    if (!other) return Vec2();
    const Vec2 world = parentToWorld(other);
    Node* parent = nodeInstance()->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

// The scale this node needs under its parent to look as large as the other one. With the other at
// world scale 2 and the parent at 0.5, the result is 4, since 4 times 0.5 is 2. The parent's world
// scale is the divisor and must not be zero on either axis.
Vec2 XFBase::getScaleFromNode(Node* other) const {
    const Vec2 o = XFUtils::getNodeToWorldScale(other);
    const Vec2 p = XFUtils::getNodeToWorldScale(nodeInstance()->getParent());
    return Vec2(o.x / p.x, o.y / p.y);
}

// The scale this node would need as a child of the other to keep its present size: world scale 3
// inside a node of world scale 1.5 gives 2. The other node's scale must not be zero.
Vec2 XFBase::getScaleInNode(Node* other) const {
    const Vec2 s = XFUtils::getNodeToWorldScale(nodeInstance());
    const Vec2 o = XFUtils::getNodeToWorldScale(other);
    return Vec2(s.x / o.x, s.y / o.y);
}

float XFBase::getRotationFromNode(Node* other) const { return getRotationFromNodeXY(other).x; }

Vec2 XFBase::getRotationFromNodeXY(Node* other) const {
    // Subtracting the parent's world angle leaves the local angle: 90 for the other and 30 for the
    // parent give 60. The difference is not wrapped, so 10 minus 350 gives -340.
    return XFUtils::getNodeToWorldRotationXY(other) - XFUtils::getNodeToWorldRotationXY(nodeInstance()->getParent());
}

float XFBase::getRotationInNode(Node* other) const { return getRotationInNodeXY(other).x; }

// The counterpart of getScaleInNode for angles: the rotation that keeps this node's world angle
// once it is a child of the other.
Vec2 XFBase::getRotationInNodeXY(Node* other) const {
    return XFUtils::getNodeToWorldRotationXY(nodeInstance()) - XFUtils::getNodeToWorldRotationXY(other);
}

// ------------------------------------------------------------------------------- cloning

namespace {

// A copy of a plain node of a kind that can be copied, or null for other kinds.
Node* clonePlainNode(Node* node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        engine::Sprite* copy = engine::Sprite::create();
        if (!copy) return nullptr;
        // The texture rectangle and its rotation come along, so a sheet frame stays that frame.
        if (engine::Texture* texture = sprite->getTexture()) {
            copy->initWithTexture(texture, sprite->getTextureRect(), sprite->isTextureRectRotated());
            // The content size is passed separately because it can differ from the rectangle, as
            // with a sheet frame whose empty border was trimmed. The offset set next then puts the
            // trimmed picture in its place within that size.
            copy->setTextureRect(sprite->getTextureRect(), sprite->isTextureRectRotated(), sprite->getContentSize());
            copy->setOffsetFromCenter(sprite->getOffsetFromCenter());
        }
        copy->setBlendFunc(sprite->getBlendFunc());
        return copy;
    }
    // Tested before LayerColor: a gradient that is also a LayerColor would otherwise match there
    // and be copied as one flat colour.
    if (auto* gradient = dynamic_cast<engine::LayerGradient*>(node)) {
        engine::LayerGradient* copy = engine::LayerGradient::create();
        if (!copy) return nullptr;
        copy->setContentSize(gradient->getContentSize());
        copy->setStartColor(gradient->getStartColor());
        copy->setEndColor(gradient->getEndColor());
        copy->setStartOpacity(gradient->getStartOpacity());
        copy->setEndOpacity(gradient->getEndOpacity());
        copy->setVector(gradient->getVector());
        return copy;
    }
    if (auto* layer = dynamic_cast<engine::LayerColor*>(node)) {
        const engine::Color3B c = layer->getColor();
        // The colour has three channels only, so the layer's opacity fills the fourth.
        return engine::LayerColor::create(engine::Color4B(c.r, c.g, c.b, layer->getOpacity()),
                                          layer->getContentSize().width, layer->getContentSize().height);
    }
    if (auto* nine = dynamic_cast<engine::NineSliceSprite*>(node)) {
        engine::Sprite* inner = nine->getSprite();
        // The picture and its rectangle come from the inner sprite, while the cap insets come from
        // the nine-slice itself. With no inner texture an empty nine-slice is made, which still
        // receives the size and scale mode below.
        engine::NineSliceSprite* copy =
            inner && inner->getTexture()
                ? engine::NineSliceSprite::createWithTexture(inner->getTexture(), inner->getTextureRect(),
                                                             inner->isTextureRectRotated(), nine->getCapInsets())
                : engine::NineSliceSprite::create();
        if (!copy) return nullptr;
        copy->setContentSize(nine->getContentSize());
        copy->setScale9Enabled(nine->isScale9Enabled());
        return copy;
    }
    return nullptr;
}

}  // namespace

// Copies the transform, name, touch area, selection and state flags in every case, and the
// callbacks, gestures and touch effects only when withCallbacks is set. Grey mode, following, z
// orders and the saved values are not carried over.
void XFBase::copyProperties(XFBase* from, XFBase* to, bool withCallbacks) {
    if (!from || !to) return;
    Node* src = from->nodeInstance();
    Node* dst = to->nodeInstance();
    if (withCallbacks) {
        to->setOnTouchAble(from->m_onTouchAble);
        to->setOnClick(from->m_onClick);
        to->setOnDoubleClick(from->m_onDoubleClick);
        to->setOnMoveEnded(from->m_onMoveEnded);
        to->setOnTouchEnded(from->m_onTouchEnded);
        to->setOnMoving(from->m_onMoving);
        to->setOnWillMoveTo(from->m_onWillMoveTo);
    }
    // An empty user string is not copied, so the target keeps the one it has.
    if (!from->m_userString.empty()) to->m_userString = from->m_userString;
    dst->setScaleX(src->getScaleX());
    dst->setScaleY(src->getScaleY());
    dst->setRotationSkewX(src->getRotationSkewX());
    dst->setRotationSkewY(src->getRotationSkewY());
    dst->setAnchorPoint(src->getAnchorPoint());
    dst->setPosition(src->getPosition());
    dst->setVisible(src->isVisible());
    dst->setName(src->getName());
    if (withCallbacks) {
        to->setMoveAble(from->m_moveAble);
        to->m_horizontalMove = from->m_horizontalMove;
        to->m_verticalMove = from->m_verticalMove;
        to->setClickAble(from->m_clickAble);
        to->setTouchPriority(from->m_touchPriority);
        to->setTouchSwallowsTouches(from->m_swallowTouches);
        to->m_moveEffect = from->m_moveEffect;
        to->m_clickEffect = from->m_clickEffect;
        to->m_effectColor = from->m_effectColor;
        to->m_effectOpacity = from->m_effectOpacity;
        to->m_effectColorEnabled = from->m_effectColorEnabled;
        to->m_effectOpacityEnabled = from->m_effectOpacityEnabled;
    }
    if (from->m_customTouchRectOn) to->setCustomizeTouchRect(from->m_customTouchRect, from->m_customTouchRectInNode);
    // The suffix is set before the selected state, so that setIsSelected finds it already in
    // place.
    to->setSelectedSpriteSuffix(from->m_selectedSeparator, from->m_selectedSuffix, false);
    to->setIsSelected(from->m_selected);
    if (withCallbacks) {
        // Zoom and rotation are only ever switched on here: a target that already has them keeps
        // them even when the source does not.
        if (from->m_zoomAble) to->setZoomAble(true, from->m_pinchReanchor);
        if (from->m_rotateAble) to->setRotateAble(true, from->m_pinchReanchor);
        to->m_zoomMinScale = from->m_zoomMinScale;
        to->m_zoomMaxScale = from->m_zoomMaxScale;
        // Installed after setIsSelected above, so copying the selected state cannot trigger the
        // callback being copied.
        to->setOnSelected(from->m_onSelected);
    }
    to->m_enabled = from->m_enabled;
    to->m_invisibleTouchAble = from->m_invisibleTouchAble;
    to->m_relativeMove = from->m_relativeMove;
    to->m_userTag = from->m_userTag;
}

void XFBase::cloneSubNodes(Node* from, Node* to, bool withCallbacks, bool clonePlainNodes) {
    if (!from || !to) return;
    // Walking a copy of the list also keeps the loop finite when from and to are the same node,
    // because the children added below are not visited.
    const auto children = from->getChildren();
    for (Node* child : children) {
        if (XFBase* base = convertToXFBase(child)) {
            XFBase* copy = base->clone(withCallbacks, clonePlainNodes);
            // The local z and tag are given here because copyProperties does not carry them. A
            // child whose clone fails is left out and the rest go on.
            if (copy) to->addChild(copy->nodeInstance(), child->getLocalZOrder(), child->getTag());
            continue;
        }
        if (!clonePlainNodes) continue;
        // This copies the node alone: children of a plain node are not visited, and a kind that
        // clonePlainNode does not know is skipped.
        Node* copy = clonePlainNode(child);
        if (!copy) continue;
        copy->setPosition(child->getPosition());
        copy->setScale(child->getScale());
        copy->setRotationSkewX(child->getRotationSkewX());
        copy->setRotationSkewY(child->getRotationSkewY());
        copy->setVisible(child->isVisible());
        copy->setAnchorPoint(child->getAnchorPoint());
        // A layout's background is placed by its centre: without this its copy would stand half
        // its size up and to the right of the layer it fills.
        copy->setIgnoreAnchorPointForPosition(child->isIgnoreAnchorPointForPosition());
        to->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

XFBase* XFBase::cloneToNode(Node* target, int localZ, bool withCallbacks, bool clonePlainNodes) {
    if (!target) return nullptr;
    XFBase* copy = clone(withCallbacks, clonePlainNodes);
    if (!copy) return nullptr;
    Node* node = copy->nodeInstance();
    // Position, rotation and scale are worked out from this node, not from the copy, and replace
    // the local values so that the copy appears where the original stands. A node of world scale 2
    // placed in a target of world scale 4 gets scale 0.5.
    node->setPosition(getPositionInNode(target));
    node->setRotation(getRotationInNode(target));
    const Vec2 scale = getScaleInNode(target);
    node->setScale(scale.x, scale.y);
    // kCloneKeepLocalZ is a marker, not a z order: it makes the copy take this node's own local z.
    // From here the target holds the copy as its child.
    target->addChild(node, localZ == kCloneKeepLocalZ ? nodeInstance()->getLocalZOrder() : localZ);
    return copy;
}
