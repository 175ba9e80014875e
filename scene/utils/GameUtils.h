// GameUtils: static helpers the scene base and every scene share: moving a node under another
// parent without a visible jump, hit and collision tests between nodes, points and touches, pixel
// tests on a node's drawn image, particle effects, the tools' idle swing, the blink of hint
// sprites, the hint finger, random values and integer lists kept in the saved settings.
// No state of its own: running animations stay on their nodes, found again by GameUtilsActionTag.
// Relies on engine/ (nodes, actions, render textures, saved settings), framework/ (XFBase,
// XFUtils), services/ (Common::sound) and scene/ParticleSystemQuadEx. GL thread only.
//
// Null nodes: the particle operations by child name, the tool swing, the blink and
// stopFingerTip do nothing for a null node, isPointInsideCircle answers false and
// getCollideRectInNode the zero rectangle. Other node arguments must exist.
#pragma once

#include <string>
#include <vector>

#include <functional>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Image;
class Label;
class LayerColor;
class Node;
class RenderTexture;
class Texture;
class Touch;
}  // namespace engine

class ParticleSystemQuadEx;
class XFSkeletonAnimation;
class XFSprite;

// Tags of the running actions (signed 32-bit, as the engine's tags are).
enum GameUtilsActionTag : int {
    kGameUtilsToolSwing = -1304411479,        // 0xB24042A9
    kGameUtilsToolSwingDelay = -1304411478,   // 0xB24042AA
    kGameUtilsBlink = -1304410479,            // 0xB2404691
    kGameUtilsBlinkDelay = -1304410478,       // 0xB2404692
    kGameUtilsFinger = 20160601,              // 0x133A059
    kGameUtilsFingerDelay = 20160602,         // 0x133A05A
    kGameUtilsZoomOut = 16324,                // 0x3FC4
};

class GameUtils {
public:
    GameUtils() = delete;

    // ---------------------------------------------------------------- re-parenting and geometry
    // Moves the node under `parent` keeping its world position; it is removed without cleanup,
    // so its actions keep running. With a delay above 0 the move happens in a delayed action of
    // the node. Nothing when either is null.
    static void layerChange(engine::Node* node, engine::Node* parent, float delay);
    // Rotates `point` about `centre` by `degrees` counter-clockwise.
    static void GetRotatePos(const engine::Vec2& point, const engine::Vec2& centre, float degrees, engine::Vec2& out);
    // A point of the node's world box: 1 left middle, 2 top middle, 3 right middle, 4 bottom
    // middle, 5 top left, 6 top right, 7 bottom right, 8 bottom left, anything else the centre.
    static engine::Vec2 getPositionWorld(engine::Node* node, int type);
    // Distance between the centres of the two world boxes.
    static float GetDistance(engine::Node* a, engine::Node* b);

    // ---------------------------------------------------------------- hit and collision tests
    // The node's content rectangle in world space (framework nodes) or its bounding box in world
    // space; with `inNode`, only the origin is converted into that node's space (width and height
    // stay world-sized); then scaled about its centre by factor (x: width, y: height).
    static engine::Rect getCollideRectInNode(engine::Node* node, engine::Node* inNode, const engine::Vec2& factor);
    // The node's position, in the other's parent space, lies in the other's collision rectangle.
    static bool isNodeInsideOtherNode(engine::Node* node, engine::Node* other, const engine::Vec2& factor);
    // Both collision rectangles, in the other's parent space and each with its factor, intersect.
    static bool isNodeIntersectOtherNode(engine::Node* node, engine::Node* other, const engine::Vec2& factor,
                                         const engine::Vec2& otherFactor);
    // The node's collision rectangle (in the other's parent space) meets the other's bounding box.
    static bool isNodeIntersectOtherNode2(engine::Node* node, engine::Node* other, const engine::Vec2& factor);
    // `point` is in the node's parent space; the size is not used.
    static bool isPointInsideNode(const engine::Vec2& point, engine::Node* node, const engine::Size& size);
    static bool isTouchInsideNode(engine::Touch* touch, engine::Node* node, const engine::Size& size);
    // The previous test, and in the node's own space the touch lies within `radius` of the centre
    // of its content size.
    static bool isTouchInsideNode(engine::Touch* touch, engine::Node* node, float radius, const engine::Size& size);
    static bool isPointCloseToPoint(const engine::Vec2& a, const engine::Vec2& b, float distance);
    // False for a null node or a negative radius.
    static bool isPointInsideCircle(const engine::Vec2& world, engine::Node* node, float radius);
    // False for a negative radius.
    static bool isPointInOtherPointCircle(const engine::Vec2& a, const engine::Vec2& b, float radius);
    static bool isTouchInsideCircle(engine::Touch* touch, engine::Node* node, float radius);
    // Both positions in the node's parent space; the squared distance is below distance².
    static bool isNodeCloseToOtherNode(engine::Node* node, engine::Node* other, float distance);
    // The squared distance when below distance², else -1.
    static float getNodeCloseToOtherNode(engine::Node* node, engine::Node* other, float distance);
    // The touch, in the node's own space, lies in (0, 0) .. content size.
    static bool TouchInNode(engine::Node* node, engine::Touch* touch);
    // Distance at most `distance`.
    static bool isOneCollideWithOne(const engine::Vec2& a, const engine::Vec2& b, float distance);
    // Without `byCentres` the world boxes intersect; with it the box centres, each moved by its
    // offset, are at most 20 points apart.
    static bool isOneCollideWithOne(engine::Node* a, engine::Node* b, bool byCentres, const engine::Vec2& offsetA,
                                    const engine::Vec2& offsetB);
    // Without `byArea` the node's world box contains the point; with it the box meets the
    // rectangle of 2 halfWidth x 2 halfHeight centred on the point.
    static bool isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, bool byArea, float halfWidth,
                                    float halfHeight);
    // b's world box, origin moved by (dx, dy) and size grown by (dw, dh), meets a's world box.
    static bool isOneCollideWithOne(engine::Node* a, engine::Node* b, float dx, float dy, float dw, float dh);
    // The node's world box changed as above, tested against the point as in the point form.
    static bool isOneCollideWithOne(const engine::Vec2& point, engine::Node* node, float dx, float dy, float dw,
                                    float dh, bool byArea, float halfWidth, float halfHeight);
    // GetDistance at most `distance`.
    static bool isOneCollideWithAnotherOne(engine::Node* a, engine::Node* b, float distance);
    // Always false.
    static bool isCollideForRotateRect(engine::Node* a, engine::Node* b);
    // The world point, in the skeleton's space, lies in the polygon of the slot's bounding-box
    // attachment. False for a null skeleton, a missing slot or a slot without such an attachment.
    static bool isTouchInSkeletonBox(XFSkeletonAnimation* skeleton, const engine::Vec2& world,
                                     const std::string& slotName);
    // The same for a point already in the skeleton's space.
    static bool isClickInSkeleton(XFSkeletonAnimation* skeleton, const engine::Vec2& point,
                                  const std::string& slotName);
    // Debug view: the node's collision rectangle shown in `inNode` (the node's parent when null) by a
    // colour layer tagged inNode's tag + 100000 (made at z 99999, random primary colour, alpha 50,
    // reused when present). Null when there is no space to show it in.
    static engine::LayerColor* createLayerColor(engine::Node* node, engine::Node* inNode, const engine::Vec2& factor);

    // ---------------------------------------------------------------- pixel tests
    // The node drawn at the given x and y scale from its lower-left corner into an image of its
    // bounding box's size: RGBA, top row first. The node's scale, position and anchor point are
    // put back. Null (one log line) for a null node, a box under one pixel or a failed read-back.
    static engine::RefPtr<engine::Image> createImageFromNode(engine::Node* node, const engine::Vec2& scale);
    // -1 when the point lies outside the image; otherwise `point.y` becomes height - y - 1 (y
    // counts from the bottom, rows are stored from the top) and the answer is 1 when that pixel's
    // alpha is at most `threshold`, else 0. -1 for a null image.
    static int isTransparentPoint(const engine::Image* image, engine::Vec2& point, int threshold);
    // Fills `grid` with columns x rows cells, row by row from the bottom: -1 where the cell centre
    // of the node's image is transparent (alpha 50 or less), 0 elsewhere. The node ends at opacity
    // 255, visible as `visibleAfter` says.
    static void initBubble(engine::Node* node, int columns, int rows, std::vector<int>& grid, bool visibleAfter);
    // Shows the node, reads its image at `scale`, sets its visibility to `visibleAfter`: true only
    // when the pixel at `point` (from the image's lower-left corner) has alpha above 50.
    static bool isOpacityPoint(engine::Node* node, const engine::Vec2& point, const engine::Vec2& scale,
                               bool visibleAfter);
    // Share of pixels with alpha 30 or less, sampled every fourth pixel of every fourth row. 0 for
    // a null or empty image.
    static float getImgBlankspace(const engine::Image* image);
    // The opaque run along the texture's middle row between the sprite's world content minimum
    // and maximum x: from the left edge when opaque there (offset 0), after a transparent lead-in
    // when both edges are transparent (offset the lead-in; 0 and offset untouched without one),
    // else from the right edge going left (negative count, offset width - count). 0 when the
    // texture or the sprite is null or the read-back fails.
    static int getCollideWidth(engine::RenderTexture* texture, XFSprite* sprite, float& offset);

    // ---------------------------------------------------------------- particles
    // A self-removing particle at the node's position plus `offset`, in the node's parent at z,
    // scaled by 1 / the parent's x scale; "particles/step04.plist" first plays "narrator:girl".
    // Null when the node has no parent or the file cannot be read.
    static ParticleSystemQuadEx* playParticle(engine::Node* node, const std::string& file, const engine::Vec2& offset,
                                              int z, bool withSound);
    // The child `childName` of the node is moved to `point`; without one a self-removing
    // "particles/<name>.plist" (with sound) is added there under that name, scaled and turned by
    // minus the rotation of the node's parent.
    static void onPlayParticle2(engine::Node* node, const std::string& name, const engine::Vec2& point,
                                const std::string& childName, int z, float scale);
    // The named particle child restarts when no longer active and moves to the point.
    static void onPlayParticle(engine::Node* node, const std::string& name, const engine::Vec2& point,
                               const std::string& childName, int unused);
    static void pauseParticle(engine::Node* node, const std::string& childName);
    static void updateParticlePostion(engine::Node* node, const engine::Vec2& point, const std::string& childName);
    static void removeParticle(engine::Node* node, const std::string& childName);
    // A self-removing particle added to the node at z, at the world point converted into the
    // node. Null when the file cannot be read.
    static ParticleSystemQuadEx* playParticleToNode(engine::Node* node, const std::string& file,
                                                    const engine::Vec2& world, bool withSound, int z);

    // ---------------------------------------------------------------- staged animations
    // The idle swing about the framework part's saved rotation, after `delay` when above 0.
    // Starting again first stops the running one. Nothing for a plain node.
    static void playToolAnimation(engine::Node* node, float delay);
    // Stops the swing (running or waiting) and puts the saved rotation back.
    static void stopToolAnimation(engine::Node* node);
    // The hint blink (all other actions of the node stop), after `delay` when above 0.
    static void spriteFadeInOut(engine::Node* node, float delay);
    // Stops the blink (running or waiting); each stopped one fades the node to 0 in 0.5 s. A node
    // that does not blink is left as it is.
    static void spriteStopFadeInOut(engine::Node* node);
    // The hint finger from `from` to `to` (parent space): `count` cycles (3 when below 1), then
    // with `forever` a wait of `pause` and again for ever; after `firstDelay` when above 0.
    static void playFingerTip(engine::Node* finger, const engine::Vec2& from, const engine::Vec2& to,
                              float firstDelay, float pause, bool forever, int count, float unused = 0);
    // The same there and back; each way takes its length / `speed` seconds (0 s for a speed not
    // above 0).
    static void playFingerTipRound(engine::Node* finger, const engine::Vec2& from, const engine::Vec2& to,
                                   float firstDelay, float pause, bool forever, int count, float speed);
    // Stops the finger (running or waiting); a running one is made transparent.
    static void stopFingerTip(engine::Node* finger);

    // ---------------------------------------------------------------- staged moves
    // The done actions may be null; they are retained by the sequence that runs them.
    // After `delay` plays the sound key, moves to the target in `duration` with a back-out ease,
    // then runs `done`. Nothing for a null node.
    static void moveInSlaverLayer(engine::Node* node, const engine::Vec2& target, float delay, float duration,
                                  engine::FiniteTimeAction* done, const std::string& sound);
    // After `delay` moves to the target in `duration` with a back-in ease, then runs `done`.
    static void moveOutSlaverLayer(engine::Node* node, const engine::Vec2& target, float delay, float duration,
                                   engine::FiniteTimeAction* done);
    // Out to `out` (0.5 s, back-in), `middle`, 0.5 s wait, back to `in` (0.5 s, back-out), `end`;
    // each move begins with "Common:itemIn" played 0.3 s late.
    static void changeBoardKind(engine::Node* node, const engine::Vec2& in, const engine::Vec2& out,
                                engine::FiniteTimeAction* middle, engine::FiniteTimeAction* end);
    // Every sprite returns to its saved position in 0.3 s; the one at `index` then moves to its
    // saved position + (50, 0) in 0.3 s with a quadratic ease-out. Null entries are passed over.
    static void moveOutSelectItem(int index, const std::vector<XFSprite*>& items);
    // Zooms the framework node about the focus: its saved properties are taken, the old anchor
    // point is kept with the node, the anchor moves to the focus without a visible jump, and it
    // scales to saved scale x factor in 0.5 s (quadratic ease-out when eased), then `done`.
    // Nothing for a node without its framework part or a null focus.
    static void nodeZoomIn(engine::Node* node, engine::Node* focus, engine::FiniteTimeAction* done,
                           const engine::Vec2& factor, bool eased);
    // Back to the saved scale in 0.5 s, then the kept anchor point ((0.5, 0.5) when none was kept)
    // and the saved position are put back at once, then `done`. Nothing while a zoom-out runs.
    static void nodeZoomOut(engine::Node* node, engine::FiniteTimeAction* done, bool eased);
    // The 3-2-1-go count-down at the centre of the visible area, one step a second; `done` runs
    // after 5 s (when set) and the sprite removes itself. Nothing for a null parent.
    static void playBeginNum(engine::Node* parent, std::function<void()> done);

    // ---------------------------------------------------------------- looks, labels and slots
    // Shows the image in the slot when the slot and its setup attachment exist; otherwise one
    // message through XFUtils::showMessage and nothing changes. False in that case.
    static bool setSlotTexture(XFSkeletonAnimation* skeleton, const std::string& slotName, const std::string& file);
    static bool setSlotTexture(XFSkeletonAnimation* skeleton, const std::string& slotName, engine::Texture* texture);
    // The length in seconds of the skeleton's animation: 0 for a null skeleton or a name it lacks.
    static float animationDuration(XFSkeletonAnimation* skeleton, const std::string& name);
    // Sets the opacity and draws the sprite through the cached "shader/black.fsh" program (built
    // and cached on first use). Only the opacity changes when the shader cannot be built.
    static void changeSpriteToBlack(XFSprite* sprite, uint8_t opacity);
    // When the node has a label child named `name`, a copy of it (name, anchor, scale, position,
    // local z, alignments, font, text, system font) in `colour` is added to `target`. Null
    // otherwise.
    static engine::Label* copyLabel(engine::Node* node, engine::Node* target, const std::string& name,
                                    const engine::Color3B& colour);
    // A TrueType copy of the label; with `fromMessages` its text is the message "common:<name>"
    // and it has a white outline (8 "perfect", 6 "great", 5 "good", 4 otherwise). Autoreleased;
    // null for a null label or when the font cannot be used.
    static engine::Label* cloneTTFLabel(engine::Label* label, const std::string& name, bool fromMessages,
                                        const engine::Color3B& unusedColour, int unused);
    // The label's text becomes the message of the key (empty for a missing key).
    static void setLableString(engine::Label* label, const std::string& key);

    // ---------------------------------------------------------------- path and shape files
    // The Bezier segment between the first two path points of the file; the zero config (one log
    // line) when the file holds fewer than two.
    static engine::BezierConfig GetOneBezierConfig(const std::string& file);
    // One list of autoreleased actions per curve, relative to the node's place in its parent.
    static std::vector<std::vector<engine::Action*>> readBezierAction(engine::Node* node, const std::string& file,
                                                                      float duration, bool closed);
    // Appends every polygon of every fixture of every body of the physics-shape file. False (one
    // log line, nothing appended) when the file has no "bodies" map.
    static bool getPhysicalVec2WithFile(const std::string& file, std::vector<std::vector<engine::Vec2>>& out);

    // ---------------------------------------------------------------- random values
    static bool randomBool();
    // ±XFUtils::randomInt(n), the sign drawn first.
    static int randomInt(int n);
    static engine::Vec2 randomPostion(int a, int b);

    // ---------------------------------------------------------------- saved lists and strings
    // The saved comma-joined integer list of the key (absent or empty: the empty list).
    static std::vector<int> getListByKey(const std::string& key);
    // With `shuffle`, each position from the second on swaps with lrand48() % (i + 1).
    static std::vector<int> getListByString(const std::string& text, bool shuffle);
    static void saveListByKey(const std::string& key, const std::vector<int>& list);
    // Sets (or with `add` adds to) the element at index and saves. Nothing on an empty list or
    // for an index outside the list (logged).
    static void updateListByKey(const std::string& key, int index, int value, bool add);
    // Removes the element at index (negative: the first, past the end: the last) and saves.
    // Nothing on an empty list.
    static void removeDataFromListByKey(const std::string& key, int index);
    // Inserts at index (negative or past the end: appends) and saves.
    static void addDataToListByKey(const std::string& key, int value, int index);
    // Each integer followed by "|".
    static std::string getStringFromVector(const std::vector<int>& list);
    // Pieces between "|" read as integers (0 for a piece that does not start with one); the empty
    // piece after the last "|" is not an element.
    static std::vector<int> getVectorFromString(const std::string& text);

    // ---------------------------------------------------------------- sound
    // Plays the key through Common::sound unless it is still playing.
    static void playSound(const std::string& key);
};

// Fades the background-music volume from its value at start to `volume` over the duration
// (XFUtils' background-music volume).
class GameActionBgMusicVolumeTo : public engine::IntervalAction {
public:
    // Autoreleased.
    static GameActionBgMusicVolumeTo* create(float duration, float volume);
    bool init(float duration, float volume);
    GameActionBgMusicVolumeTo* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    float m_from = 0;
    float m_to = 0;
};
