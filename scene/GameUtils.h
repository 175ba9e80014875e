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

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Image;
class Label;
class Node;
class Touch;
}  // namespace engine

class ParticleSystemQuadEx;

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
    // When `node` has a child label called `name`: a new label of the same name, anchor, scale,
    // position, local z, alignments, font, text and system font name and size, in `color`, is
    // added to `target` and answered (owned by `target`). Null when either node is null or
    // there is no such label.
    static engine::Label* copyLabel(engine::Node* node, engine::Node* target, const std::string& name,
                                    const engine::Color3B& color);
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
    static bool isPointCloseToPoint(const engine::Vec2& a, const engine::Vec2& b, float distance);
    // False for a null node or a negative radius.
    static bool isPointInsideCircle(const engine::Vec2& world, engine::Node* node, float radius);
    // False for a negative radius.
    static bool isPointInOtherPointCircle(const engine::Vec2& a, const engine::Vec2& b, float radius);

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
