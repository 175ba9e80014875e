/*
 * Points a sprite at a new image by name, and registers that function as the setter for
 * TextureFrame.
 */
#include "engine/scene/TimelineTextureHook.h"

#include <string>

#include "engine/actions/timeline/Frame.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {

void setSpriteImage(Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || name.empty()) return;
    // The cache is asked first, so a cached frame wins over an image file of the same name.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        sprite->setSpriteFrame(frame);
        return;
    }
    if (!Files::getInstance().exists(name)) {
        logf(kLogError, "Timeline", "texture frame: no sprite frame or image named %s", name.c_str());
        return;
    }
    Texture* texture = TextureCache::getInstance().load(name);  // logs when it does not decode
    if (!texture) return;
    sprite->setTexture(texture);
    // Replacing the texture is not enough: an earlier frame may have left its own rectangle and
    // trim offset, so both are reset to show the whole image.
    sprite->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    sprite->setOffsetFromCenter(Vec2::ZERO);
}

}  // namespace

void installTimelineTextureHook() { TextureFrame::setTextureSetter(setSpriteImage); }

}  // namespace engine
