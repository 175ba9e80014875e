// Capturing a node into an image: the node is drawn on its own (by its local transform, its
// parent ignored) into a new render texture with a depth-stencil buffer, so clipping nodes work
// inside it, and read back top row first, premultiplied.
// For the time of the drawing the node's anchor becomes (0, 0) and its position (-x, -y) of the
// rectangle, so the rectangle's lower-left corner lands on the first pixel; with `pixels` set the
// rectangle's size and the node's scales are multiplied by the view's scales (a capture at the
// frame's resolution). The parallax visit offset is minus that temporary position meanwhile, so
// parallax layers inside lay out as on screen. Anchor, position, scales and the offset are
// restored after.
// Relies on render/ (RenderTexture, Renderer, Image), scene/Node and scene/ParallaxNode, the
// director (its renderer and view). Threads: GL thread only, never during a visit: the renderer
// executes everything queued so far.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Image;
class Node;

// The rectangle is in the node's parent units relative to the node's origin: (0, 0, content
// width x scale, content height x scale) is the whole node. A rectangle of zero width stands
// for the director's visible rectangle (visible origin and size). Answers an autoreleased image
// of the (truncated) rectangle size, or null (logged) for a null node, a size below one pixel or
// when the render texture cannot be made.
Image* captureNode(Node* node, const Rect& rect, bool pixels);

// The node's temporary position while captureNode draws it: (-x, -y) of the rectangle, times
// the view's scales with `pixels` set. Code that keeps capture state of its own reads it here.
Vec2 captureNodePosition(const Rect& rect, bool pixels);

}  // namespace engine
