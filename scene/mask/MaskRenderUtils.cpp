/*
 * Draws sprites and canvases into render textures outside the normal frame and measures how much
 * of a picture is left. Each draw follows one order: begin the texture, visit the nodes at a
 * shifted position, end it, run the renderer's queue, then put the nodes back. The counting
 * functions read a texture into a shared buffer and count its non-zero pixels, and measureProgress
 * turns two such counts into a share. A result of -1 means that nothing could be measured, as
 * opposed to a count of 0.
 */
#include "scene/mask/MaskRenderUtils.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/nodes/XFSprite.h"

using engine::Node;
using engine::Rect;
using engine::RenderTexture;
using engine::Vec2;

namespace {

// The type is tested before the conversion. For any other node the result is null, and its
// visibility and position are then neither saved nor restored.
XFBase* savingPart(Node* node) {
    const int type = XFBase::nodeXFInstanceType(node);
    if (type != XFBase::kXFTypeLayer && type != XFBase::kXFTypeSprite) return nullptr;
    return XFBase::convertToXFBase(node);
}

void restore(Node* node) {
    if (XFBase* base = savingPart(node)) {
        base->restoreSavedVisible();
        base->restoreSavedPosition(0);
    }
}

// Runs the drawing that the visits have queued, so the texture is filled when the caller goes on.
// Without a director or renderer it does nothing.
void executeQueue() {
    if (engine::Director* director = engine::Director::peekInstance()) {
        if (engine::Renderer* renderer = director->getRenderer()) renderer->render();
    }
}

// Word-wise: a pixel counts when its 32 bits are not all zero.
int countPixels(const uint8_t* rgba, size_t pixels) {
    size_t count = 0;
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t word;
        // memcpy reads the four bytes without requiring the data to be aligned for a 32-bit
        // access.
        std::memcpy(&word, rgba + i * 4, 4);
        count += word != 0;
    }
    return static_cast<int>(count);
}

// The read-back buffer, kept between counts so a count does not allocate and clear a whole
// picture every second. GL thread only, like every caller.
engine::Image* scratchImage(int width, int height) {
    // The static reference owns the image. The returned pointer holds until a call with another
    // size replaces it, so callers must not keep it.
    static engine::RefPtr<engine::Image> s_image;
    if (!s_image || s_image->width() != width || s_image->height() != height) {
        s_image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
        if (!s_image->initWithRawData(width, height, nullptr, true)) {
            // Dropping the failed image makes the next call try again instead of returning an
            // unusable buffer.
            s_image = nullptr;
            return nullptr;
        }
    }
    return s_image.get();
}

}  // namespace

void MaskRenderUtils::visitNode(Node* node, const Rect& rect) {
    if (!node) return;
    const Vec2 p = node->getPosition();
    // Moves the rectangle's lower left corner to the texture's origin: a node at (100, 80) with a
    // rectangle starting at (60, 50) is drawn at (40, 30).
    visitNode(node, Vec2(p.x - rect.getMinX(), p.y - rect.getMinY()));
}

// Leaves the node visible and moved; the caller has to call restore once the queue has run.
void MaskRenderUtils::visitNode(Node* node, const Vec2& point) {
    if (!node) return;
    if (XFBase* base = savingPart(node)) {
        base->saveCurrentVisible();
        base->saveCurrentPosition();
    }
    node->setVisible(true);
    node->setPosition(point);
    node->visit();
}

void MaskRenderUtils::RQrender(RenderTexture* texture, XFSprite* sprite, const Rect& rect) {
    if (!texture || !sprite) return;
    texture->begin();
    visitNode(sprite, rect);
    texture->end();
    // Must come after end() and before restore, so that the node is still in its drawing state
    // when the queue runs.
    executeQueue();
    restore(sprite);
}

void MaskRenderUtils::RQrender(RenderTexture* texture, XFSprite* sprite) {
    if (!sprite) return;
    RQrender(texture, sprite, sprite->getBoundingBox());
}

void MaskRenderUtils::RQrender(RenderTexture* texture, XFCanvas* canvas, const Rect& rect) {
    if (!texture || !canvas) return;
    texture->begin();
    visitNode(canvas, rect);
    texture->end();
    executeQueue();
    restore(canvas);
}

void MaskRenderUtils::RQrender(RenderTexture* texture, XFCanvas* canvas, XFSprite* sprite, const Rect& rect) {
    if (!texture || !canvas || !sprite) return;
    texture->begin();
    visitNode(canvas, rect);
    // The canvas is drawn first with its own blending, then the sprite is combined with it through
    // the mask factors. The sprite's own blend function returns only after the queue has run.
    const engine::BlendFunc saved = sprite->getBlendFunc();
    sprite->setBlendFunc(engine::BlendFunc{kMaskBlendSrc, kMaskBlendDst});
    visitNode(sprite, rect);
    texture->end();
    executeQueue();
    sprite->setBlendFunc(saved);
    restore(canvas);
    restore(sprite);
}

void MaskRenderUtils::RQrender(RenderTexture* source, RenderTexture* destination, XFSprite* sprite, bool hide) {
    if (!source || !destination || !sprite) return;
    engine::Sprite* picture = source->sprite();
    // Leaves before begin(), so begin and end stay paired.
    if (!picture) return;
    destination->begin();
    const Rect box = sprite->getBoundingBox();
    // The sprite is only measured, not drawn. The source picture goes where the sprite's position
    // lies within its bounding box, which lines the two up in the destination.
    const Vec2 offset(sprite->getPositionX() - box.getMinX(), sprite->getPositionY() - box.getMinY());
    const Vec2 remembered = picture->getPosition();
    picture->setVisible(true);
    picture->setPosition(offset);
    picture->visit();
    destination->end();
    executeQueue();
    // The final visibility follows the argument alone, whatever it was before; the position does
    // return to its earlier value.
    picture->setVisible(!hide);
    picture->setPosition(remembered);
}

int MaskRenderUtils::traverseNotAlphaPixel(const engine::Image* image) {
    if (!image) return -1;
    const size_t pixels = static_cast<size_t>(image->width()) * static_cast<size_t>(image->height());
    // Protects the loop from reading past the data: a 100 by 50 image needs 20000 bytes.
    if (image->dataLength() < pixels * 4) return -1;
    return countPixels(image->data(), pixels);
}

int MaskRenderUtils::getNotAlphaPixelCount(RenderTexture* texture) {
    if (!texture || !texture->texture()) return -1;
    engine::Image* image = scratchImage(texture->width(), texture->height());
    if (!image) return -1;
    // Errors left by others are not this read's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (!texture->readImage(image) || glGetError() != GL_NO_ERROR) return -1;
    return traverseNotAlphaPixel(image);
}

int MaskRenderUtils::getNotAlphaPixelCount(XFSprite* sprite) {
    if (!sprite) return -1;
    const Rect box = sprite->getBoundingBox();
    // Fractions are cut off, so a box 99.6 wide is measured as 99, and one below 1 in either
    // direction gives -1.
    const int width = static_cast<int>(box.size.width), height = static_cast<int>(box.size.height);
    if (width < 1 || height < 1) return -1;
    engine::RefPtr<RenderTexture> texture = RenderTexture::create(width, height);
    if (!texture) return -1;
    RQrender(texture.get(), sprite, box);
    return getNotAlphaPixelCount(texture.get());
}

// With 250 of 1000 pixels left, erasing gives 0.75 and the other mode 0.25. Without erase the
// share is not capped, so 1200 of 1000 gives 1.2. A failed count of -1 stays -1, and the test on
// initial also prevents a division by zero.
float MaskRenderUtils::measureProgress(int count, int initial, bool erase) {
    if (count < 0 || initial <= 0) return -1;
    const float share = static_cast<float>(count) / static_cast<float>(initial);
    // More than the initial count left is no progress (and never reads as a failure).
    if (erase) return share >= 1.0f ? 0.0f : 1.0f - share;
    return share;
}
