// MaskRenderUtils: the drawing and measuring behind every grooming step. It draws an XFCanvas's
// strokes, an XFSprite, or a sprite masked by a canvas's strokes into a render texture at once
// (the renderer's queue is executed before it returns), and counts the pixels of a render texture
// or sprite that are not fully transparent (any of the four bytes non-zero).
//
// Placement rectangle: a rectangle in the drawn node's parent space whose origin is the render
// texture's lower-left corner (callers pass the target's bounding box, and the texture has its
// size). Every node drawn is left with its visibility, position and (masked draw) blend function
// as it was found; only the render texture changes.
//
// Counts answer -1 when they cannot be measured (no texture, a size below one pixel, a failed
// read-back). measureProgress turns counts into a step's progress and answers -1 for every
// measurement that must not finish a step (a failed count, an initial count of 0).
//
// Relies on XFCanvas, XFSprite, XFBase (saved visibility and position), engine/render
// (RenderTexture, Renderer, Image) and engine/director. GL thread only, outside a frame's drawing
// (touch handlers, timers).
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Image;
class Node;
class RenderTexture;
}  // namespace engine

class XFCanvas;
class XFSprite;

class MaskRenderUtils {
public:
    // Blend of the masked draw: the sprite's pixel times the alpha the texture already holds.
    static constexpr uint32_t kMaskBlendSrc = engine::kGL_DST_ALPHA;
    static constexpr uint32_t kMaskBlendDst = engine::kGL_ZERO;

    // Saves the visibility and position of a framework layer or sprite (nothing for other nodes),
    // shows it, moves it to its position minus the rectangle's origin (or to `point`) and visits it
    // into the render texture that is open now.
    static void visitNode(engine::Node* node, const engine::Rect& rect);
    static void visitNode(engine::Node* node, const engine::Vec2& point);

    // Draws the sprite (or the canvas with its canvas sprite's own blend) into the texture at
    // once, over what it holds. Null arguments draw nothing.
    static void RQrender(engine::RenderTexture* texture, XFSprite* sprite, const engine::Rect& rect);
    // The sprite's own bounding box as the rectangle.
    static void RQrender(engine::RenderTexture* texture, XFSprite* sprite);
    static void RQrender(engine::RenderTexture* texture, XFCanvas* canvas, const engine::Rect& rect);
    // The canvas, then the sprite masked by what the texture then holds: inside the sprite's quad
    // every pixel becomes the sprite's pixel times that alpha, so nothing outside the strokes (or
    // outside the sprite's shape) survives and painting the same place twice changes nothing.
    static void RQrender(engine::RenderTexture* texture, XFCanvas* canvas, XFSprite* sprite,
                         const engine::Rect& rect);
    // Draws the source texture's sprite into the destination at the sprite's offset from its
    // bounding box; afterwards the source's sprite is hidden when `hide` is set.
    static void RQrender(engine::RenderTexture* source, engine::RenderTexture* destination, XFSprite* sprite,
                         bool hide);

    // Pixels with any byte non-zero, the image taken as 4 bytes a pixel; -1 for a null image.
    static int traverseNotAlphaPixel(const engine::Image* image);
    // Reads the texture back and counts it; -1 when it cannot be read.
    static int getNotAlphaPixelCount(engine::RenderTexture* texture);
    // Draws the sprite alone (at its scale and rotation, hidden or not) into a new texture of its
    // bounding box's whole-pixel size and counts that; -1 for a box below one pixel.
    static int getNotAlphaPixelCount(XFSprite* sprite);

    // The progress of a step from its counts, in single precision: erase steps 1 - count /
    // initial, paint steps count / initial. -1 when either count failed or the initial count is
    // 0: such a measurement never finishes a step.
    static float measureProgress(int count, int initial, bool erase);
    // Whether a progress reaches the threshold (never for -1).
    static bool isProgressReached(float progress, float threshold) { return progress >= 0 && progress >= threshold; }
};
