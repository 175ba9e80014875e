/*
 * Plays a skeleton's animations on tracks and adds pictures swapped into slots, nodes that follow
 * bones, and slot fades. The creation functions differ in who keeps the skeleton data alive, and
 * clone() chooses its way by that. In update() the engine first poses the bones, then the bound
 * nodes are moved to that pose, then the fades advance. Replacement attachments are owned by
 * m_slotTextures while the slots hold bare pointers to them, so a slot must be emptied before its
 * record is erased.
 */
#include "framework/skeleton/XFSkeletonAnimation.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonTextures.h"
#include "framework/bridge/XFUtils.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr const char* kTag = "XFUtils";

void logFailure(const char* function, const std::string& message) {
    engine::logf(engine::kLogDebug, kTag, "%s: %s", function, message.c_str());
}

std::string printed(const char* format, double a) {
    // A longer result would be cut off but still end in a zero; image sizes come nowhere near the
    // limit.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

std::string printed(const char* format, double a, double b) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// The one-region atlas text that shows a whole texture of w x h; flipped draws it upside down
// (a negative original height). Built in a growable string, so image paths of any length fit.
std::string slotAtlasText(const std::string& imageFile, const std::string& format, float w, float h, bool flipped) {
    // The order of the lines matters: first the page's image name and settings, then the region's
    // name and its indented fields. For a 64 x 32 image the size line reads 64.000000, 32.000000;
    // flipped, the original height and the y offset are both -32.
    std::string text = "\n" + imageFile + "\n";
    text += "format: " + format + "\n";
    text += "filter: Linear,Linear\nrepeat: none\n";
    text += XFSkeletonAnimation::kSlotAttachmentName;
    text += "\n  rotate: false\n  xy: 0, 0\n";
    text += printed("  size: %f, %f\n", w, h);
    if (!flipped) {
        text += printed("  orig: %f, %f\n", w, h);
        text += "  offset: 0, 0\n  index: -1\n";
    } else {
        text += printed("  orig: %f, %f\n", w, -h);
        text += printed("  offset: 0, %f\n", -h);
        text += "  index: -1\n";
    }
    return text;
}

// Meshes count here too, since overwriting pixels needs no more than the region in the page. Code
// that needs a box with position, size and rotation uses asRegion, which gives null for a mesh.
const engine::AtlasRegion* attachmentRegion(const engine::Attachment* a) {
    if (!a) return nullptr;
    if (a->type() == engine::AttachmentType::Region) return static_cast<const engine::RegionAttachment*>(a)->region();
    if (a->type() == engine::AttachmentType::Mesh) return static_cast<const engine::MeshAttachment*>(a)->region();
    return nullptr;
}

const engine::RegionAttachment* asRegion(const engine::Attachment* a) {
    return a && a->type() == engine::AttachmentType::Region ? static_cast<const engine::RegionAttachment*>(a)
                                                             : nullptr;
}

constexpr float kDegreesPerRadian = 57.2957795f;
constexpr float kFadeEpsilon = 1e-5f;

}  // namespace

// ------------------------------------------------------------------------------- creation

XFSkeletonAnimation* XFSkeletonAnimation::createWithFile(const std::string& baseName, float scale) {
    return createWithFile(baseName + ".json", baseName + ".atlas", scale);
}

XFSkeletonAnimation* XFSkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float) {
    return createWithData(XFSkeletonDataCache::getInstance()->addSkeletonData(jsonFile, atlasFile).get());
}

XFSkeletonAnimation* XFSkeletonAnimation::createWithData(XFSkeletonData* data) {
    if (!data) return nullptr;
    auto* node = new XFSkeletonAnimation();
    // The node is not yet in the autorelease pool, so a failed one has to be deleted by hand.
    if (!node->initWithData(data->getSkeletonData())) {
        delete node;
        return nullptr;
    }
    // Keeps the shared data alive as long as the node, and tells clone() to share it again.
    node->m_holder = data;
    node->autorelease();
    return node;
}

// Sets no m_holder, so whoever owns the data has to keep it alive for as long as the node uses it.
XFSkeletonAnimation* XFSkeletonAnimation::createWithData(const engine::SkeletonData* data) {
    if (!data) return nullptr;
    auto* node = new XFSkeletonAnimation();
    if (!node->initWithData(data)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

XFSkeletonAnimation* XFSkeletonAnimation::createOwningFile(const std::string& jsonFile, const std::string& atlasFile) {
    auto* node = new XFSkeletonAnimation();
    if (!node->initWithFile(jsonFile, atlasFile)) {
        delete node;
        return nullptr;
    }
    // Kept because clone() loads the files again for a node that owns its data.
    node->m_skeletonDataFile = jsonFile;
    node->m_atlasFile = atlasFile;
    node->autorelease();
    return node;
}

XFSkeletonAnimation::XFSkeletonAnimation() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

XFSkeletonAnimation::~XFSkeletonAnimation() {
    // The slots may still point at the replacements: empty them before the records go.
    if (engine::Skeleton* skeleton = getSkeleton()) {
        for (engine::Slot& slot : skeleton->slots()) {
            // Compared by address: a slot that shows an attachment of the skeleton data matches no
            // record and keeps it.
            for (const SlotTextureRecord& record : m_slotTextures) {
                if (slot.attachment() == record.attachment.get()) slot.setAttachment(nullptr);
            }
        }
    }
    m_slotTextures.clear();
    m_bindings.clear();
    m_fades.clear();
}

// ------------------------------------------------------------------------------- tracks

engine::TrackEntry* XFSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    // playAnimationReverse leaves the time scale at -1. Turning the sign makes time run forward
    // again at the same speed: -2 becomes 2.
    if (getTimeScale() < 0) setTimeScale(-getTimeScale());
    return setAnimation(track, name, loop);
}

engine::TrackEntry* XFSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
    return engine::SkeletonAnimation::addAnimation(track, name, loop, delay);
}

engine::TrackEntry* XFSkeletonAnimation::playAnimationReverse(const std::string& name, bool loop) {
    engine::TrackEntry* entry = playAnimation(name, loop, 0);
    if (!entry) return nullptr;
    // Run to (just before) the end, then let time run back from there.
    const double duration = entry->animation()->duration();
    // playAnimation keeps the size of the earlier time scale. With 2 left in place, the jump below
    // would go twice as far.
    setTimeScale(1);
    // A loop is run 10000 rounds ahead, so that it has as many to run back through. With a
    // duration of 2 seconds a loop turns round at 19999.99 and a single play at 1.99.
    update(float((loop ? duration * 10000 : duration) - 0.01));
    setTimeScale(-1);
    return entry;
}

void XFSkeletonAnimation::stopAnimation(int track) { clearTrack(track); }

void XFSkeletonAnimation::stopAllAnimation() { clearTracks(); }

const engine::Animation* XFSkeletonAnimation::getAnimation(const std::string& name) const {
    return getSkeletonData()->findAnimation(name);
}

const engine::EventData* XFSkeletonAnimation::getEvent(const std::string& name) const {
    return getSkeletonData()->findEvent(name);
}

float XFSkeletonAnimation::getAnimationEventTime(const std::string& animation, const std::string& event,
                                                 const std::string& stringValue, int timelineIndex) const {
    // Gives the time of the first matching key, searching timeline by timeline, so with several
    // timelines it need not be the earliest. A timelineIndex of -1 searches them all, and an empty
    // stringValue matches any string. The result is -1 when the animation or the event is not
    // found.
    const engine::Animation* a = getAnimation(animation);
    if (!a) return -1.0f;
    const auto& timelines = a->eventTimelines();
    for (size_t i = 0; i < timelines.size(); ++i) {
        if (timelineIndex != -1 && int(i) != timelineIndex) continue;
        for (const engine::SkeletonEvent& key : timelines[i]->events()) {
            if (!key.data || key.data->name != event) continue;
            if (!stringValue.empty() && key.stringValue != stringValue) continue;
            return key.time;
        }
    }
    return -1.0f;
}

std::string XFSkeletonAnimation::getPlayingAnimationName(int track) const {
    // Asks the track itself, so the name is empty once the track has no entry. getAnimationName
    // instead gives the name remembered from the last Start event, which clearing the track does
    // not erase here.
    engine::TrackEntry* entry = getCurrent(track);
    return entry && entry->animation() ? entry->animation()->name() : std::string();
}

std::string XFSkeletonAnimation::getAnimationName(int track) const {
    auto it = m_animationNames.find(track);
    return it == m_animationNames.end() ? std::string() : it->second;
}

bool XFSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    engine::TrackEntry* entry = getCurrent(track);
    // A track with nothing on it counts as completed, so code that waits for the end does not wait
    // for ever.
    if (!entry || !entry->animation()) return true;
    return entry->time() >= entry->animation()->duration();
}

bool XFSkeletonAnimation::isAnimationLoop(int track) const {
    // The range is checked before getCurrent is asked; a track that does not exist is not looping.
    if (track < 0 || track >= getState()->trackCount()) return false;
    engine::TrackEntry* entry = getCurrent(track);
    return entry ? entry->loop() : false;
}

void XFSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration, bool) {
    setMix(from, to, duration);
}

void XFSkeletonAnimation::setAnimationMix(const std::string* names, int count, float duration, bool) {
    if (!names) return;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            // Sets the mix in both directions: three different names give six mixes. Equal names
            // are left out.
            if (i != j && names[i] != names[j]) setMix(names[i], names[j], duration);
        }
    }
}

void XFSkeletonAnimation::pauseAnimation(engine::TrackEntry* entry) {
    // Stops this entry alone. Its former speed is not stored, so resumeAnimation has to be told
    // it.
    if (entry) entry->setTimeScale(0);
}

void XFSkeletonAnimation::resumeAnimation(engine::TrackEntry* entry, float timeScale) {
    if (entry) entry->setTimeScale(timeScale);
}

void XFSkeletonAnimation::seekAnimation(engine::TrackEntry* entry, float time) {
    if (entry) entry->setTime(time);
}

void XFSkeletonAnimation::onAnimationStateEvent(int trackIndex, engine::AnimationEventType type,
                                                const engine::SkeletonEvent* event, int loopCount) {
    engine::RefPtr<XFSkeletonAnimation> hold(this);  // a listener may drop the node
    engine::SkeletonAnimation::onAnimationStateEvent(trackIndex, type, event, loopCount);
    if (type != engine::AnimationEventType::Start) return;
    // Read after the listeners have run: if one of them started another animation on this track,
    // that one's name is recorded, and if one cleared the track, the old name stays.
    engine::TrackEntry* entry = getCurrent(trackIndex);
    if (entry && entry->animation()) m_animationNames[trackIndex] = entry->animation()->name();
}

// ------------------------------------------------------------------------------- slot images

void XFSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& imageFile,
                                         const std::string& format, bool flipped) {
    engine::Skeleton* skeleton = getSkeleton();
    engine::Slot* slot = skeleton->findSlot(slotName);
    if (!slot) return;

    // The box to fill: the setup attachment, else the one shown now. Taken before the old
    // replacement goes, since a replacement carries the box it was given.
    const engine::Attachment* model = nullptr;
    const std::string& setupName = slot->data().attachmentName;
    if (!setupName.empty()) model = skeleton->getAttachment(slot->data().index, setupName);
    if (!model) model = slot->attachment();
    const engine::RegionAttachment* box = asRegion(model);
    // A mesh or an empty slot has no such box, so the call ends here with the slot unchanged.
    if (!box) {
        logFailure("setSlotTexture", "no region attachment to take the box from: " + slotName);
        return;
    }
    // Copied by value, because box may point into the very replacement that the next line
    // destroys.
    const engine::RegionAttachment boxCopy = *box;
    // If a later step fails, a slot that showed a replacement is left empty, while one that showed
    // an attachment of the skeleton data keeps it.
    disposeSlotAttachment(slot);

    // The registered slot textures are asked before the cache, so imageFile can be a key as well
    // as a path.
    engine::RefPtr<engine::Texture> texture(engine::SlotTextureMap::find(imageFile));
    if (!texture) texture = engine::TextureCache::getInstance().load(imageFile);
    if (!texture) {
        logFailure("setSlotTexture", "cannot load image: " + imageFile);
        return;
    }
    const engine::Size size = texture->getContentSize();
    std::string error;
    std::unique_ptr<engine::Atlas> atlas =
        engine::Atlas::createFromText(slotAtlasText(imageFile, format, size.width, size.height, flipped), "", &error);
    if (!atlas) {
        logFailure("setSlotTexture", "cannot make the slot atlas: " + error);
        return;
    }
    auto loader = std::make_unique<engine::AttachmentLoader>(atlas.get());
    std::unique_ptr<engine::RegionAttachment> attachment =
        loader->newRegionAttachment(kSlotAttachmentName, kSlotAttachmentName, &error);
    if (!attachment) {
        logFailure("setSlotTexture", "cannot make the slot attachment: " + error);
        return;
    }
    // The new image is stretched into the old box: a 64 x 64 picture in a 100 x 50 box is drawn
    // 100 x 50. updateOffset() has to come after the fields, as it works out the corners from
    // them.
    attachment->x = boxCopy.x;
    attachment->y = boxCopy.y;
    attachment->scaleX = boxCopy.scaleX;
    attachment->scaleY = boxCopy.scaleY;
    attachment->rotation = boxCopy.rotation;
    attachment->width = boxCopy.width;
    attachment->height = boxCopy.height;
    attachment->updateOffset();
    // The pointer is taken before the move below empties the variable. The attachment itself stays
    // where it is on the heap, so the slot's pointer holds when m_slotTextures grows.
    slot->setAttachment(attachment.get());
    m_slotTextures.push_back(SlotTextureRecord{std::move(atlas), std::move(loader), std::move(attachment)});
}

void XFSkeletonAnimation::setSlotTexture(const std::string& slotName, engine::Texture* texture, bool flipped) {
    if (!texture) return;
    // The texture is registered under the key just for this call, so that the overload taking a
    // name can find it. That overload returns here on failure too, so the key is removed either
    // way.
    XFSkeletonDataCache::_addSlotAttachmentTexture(kSlotTextureKey, texture);
    setSlotTexture(slotName, kSlotTextureKey, "RGBA8888", flipped);
    XFSkeletonDataCache::_removeSlotAttachmentTexture(kSlotTextureKey);
}

void XFSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) return;
    // Frees a replacement if the slot shows one. The next line then empties the slot in any case,
    // so an attachment of the skeleton data disappears as well; the setup attachment is not put
    // back.
    disposeSlotAttachment(slot);
    slot->setAttachment(nullptr);
}

void XFSkeletonAnimation::disposeSlotAttachment(engine::Slot* slot) {
    if (!slot || !slot->attachment()) return;
    for (auto it = m_slotTextures.begin(); it != m_slotTextures.end(); ++it) {
        // An attachment without a record belongs to the skeleton data and is left alone.
        if (it->attachment.get() != slot->attachment()) continue;
        // The slot never keeps pointing at a disposed attachment.
        slot->setAttachment(nullptr);
        m_slotTextures.erase(it);
        return;
    }
}

const engine::Attachment* XFSkeletonAnimation::findSlotAttachment(engine::Slot* slot,
                                                                  const std::string& attachmentName) const {
    const engine::Skeleton* skeleton = getSkeleton();
    const int index = slot->data().index;
    const engine::Attachment* a = nullptr;
    // The named attachment comes first, then the one shown now, then the setup one. A name that is
    // not found therefore falls back to another attachment and does not fail. setSlotTexture
    // searches differently: setup first.
    if (!attachmentName.empty()) a = skeleton->getAttachment(index, attachmentName);
    if (!a) a = slot->attachment();
    if (!a && !slot->data().attachmentName.empty()) a = skeleton->getAttachment(index, slot->data().attachmentName);
    return a;
}

bool XFSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& imageFile) {
    return setSlotAttachmentTexture(slotName, "", imageFile);
}

bool XFSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                                   const std::string& imageFile) {
    // adopt takes over the reference that new created, so the image is freed on each way out of
    // the method.
    engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    if (!image->initWithImageFile(imageFile)) {
        logFailure("setSlotAttachmentTexture", "cannot load image: " + imageFile);
        return false;
    }
    return setSlotAttachmentTexture(slotName, attachmentName, image.get());
}

bool XFSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                                   engine::Image* image) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) return false;
    // The pixels are written into the atlas page itself, so everything drawn from this region of
    // the page changes, not just this slot. A null image blanks the region.
    const engine::AtlasRegion* region = attachmentRegion(findSlotAttachment(slot, attachmentName));
    if (!region || !region->page || !region->page->texture) return false;
    // The bytes are written as one unrotated block of the region's size: anything else would
    // spill into the neighbouring regions of the page.
    if (region->rotate) {
        logFailure("setSlotAttachmentTexture", "rotated region: " + region->name);
        return false;
    }
    engine::Texture* texture = region->page->texture;
    const int width = region->width, height = region->height;
    // The buffer has to hold exactly four bytes a pixel: a 32 x 16 region needs 2048.
    if (image && (image->width() != width || image->height() != height ||
                  image->dataLength() != size_t(width) * size_t(height) * 4)) {
        logFailure("setSlotAttachmentTexture", "image size differs from the region: " + region->name);
        return false;
    }
    // Turns the texture coordinates into the region's corner in pixels: u 0.25 on a page 1024 wide
    // gives 256. Rounding matters, as a product of 255.9999 cut down to 255 would shift the
    // picture by a pixel.
    const int x = int(std::lround(texture->pixelsWide() * region->u));
    const int y = int(std::lround(texture->pixelsHigh() * region->v));
    if (image) return texture->updateWithData(x, y, width, height, image->data());
    const std::vector<uint8_t> clear(size_t(width) * size_t(height) * 4, 0);
    return texture->updateWithData(x, y, width, height, clear.data());
}

// ------------------------------------------------------------------------------- slots and bones

Vec2 XFSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    const engine::RegionAttachment* r = slot ? asRegion(slot->attachment()) : nullptr;
    // A zero width, height or scale would be divided by below; the centre is the answer for these
    // and for a missing slot or region.
    if (!r || r->width == 0 || r->height == 0 || r->scaleX == 0 || r->scaleY == 0) return Vec2(0.5f, 0.5f);
    const float rad = r->rotation / kDegreesPerRadian;
    const float c = std::cos(rad), s = std::sin(rad);
    // Finds the point of the image that lies on the bone, as a fraction of the image. The offset
    // is turned back by the attachment's rotation and divided by the drawn size. Without rotation
    // and with scale 1, an offset of (20, -10) in a 100 x 50 image gives (0.3, 0.7).
    return Vec2(0.5f - (r->x * c + r->y * s) / (r->width * r->scaleX),
                0.5f + (r->x * s - r->y * c) / (r->height * r->scaleY));
}

bool XFSkeletonAnimation::getSlotInfo(const std::string& slotName, Vec2* anchor, Vec2* position, engine::Size* size,
                                      float* rotation) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) return false;
    engine::Bone* root = getSkeleton()->rootBone();
    const engine::Bone& bone = slot->bone();
    // The four outputs are independent, and a null pointer leaves that one out. For an unknown
    // slot none of them is written.
    if (anchor) *anchor = getSlotAnchorPoint(slotName);
    if (position) {
        *position = getPosition() + Vec2(root->worldX + bone.worldX, root->worldY + bone.worldY);
    }
    if (size) {
        // The attachment's own width and height, without any scale; zero when the slot shows no
        // region attachment.
        const engine::RegionAttachment* r = asRegion(slot->attachment());
        *size = r ? engine::Size(r->width, r->height) : engine::Size();
    }
    if (rotation) *rotation = bone.rotation;
    return true;
}

Vec2 XFSkeletonAnimation::getSlotPosition(const std::string& slotName) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    // An unknown name gives (0, 0), which cannot be told from a slot that stands there.
    // getSlotWorldPosition then returns the world position of the node's origin. Bones behave the
    // same way.
    if (!slot) return Vec2();
    const engine::Bone* root = getSkeleton()->rootBone();
    return Vec2(root->worldX + slot->bone().worldX, root->worldY + slot->bone().worldY);
}

Vec2 XFSkeletonAnimation::getBonePosition(const std::string& boneName) {
    engine::Bone* bone = getSkeleton()->findBone(boneName);
    if (!bone) return Vec2();
    const engine::Bone* root = getSkeleton()->rootBone();
    return Vec2(root->worldX + bone->worldX, root->worldY + bone->worldY);
}

Vec2 XFSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) {
    return convertToWorldSpace(getSlotPosition(slotName));
}

Vec2 XFSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) {
    return convertToWorldSpace(getBonePosition(boneName));
}

// ------------------------------------------------------------------------------- bindings

bool XFSkeletonAnimation::bindRecord(Node* node, engine::Bone* bone, const Vec2& offset, bool followRotation,
                                     float rotationOffset, bool followScale, float scaleFactor,
                                     const engine::RegionAttachment* attachment) {
    if (!node || !bone) return false;
    BoneBinding binding;
    // Held weakly: a binding does not keep its node alive, and updateBindings passes over one
    // whose node is gone.
    binding.node = engine::WeakPtr<Node>(node);
    binding.bone = bone;
    binding.offset = offset;
    binding.followRotation = followRotation;
    binding.rotationOffset = rotationOffset;
    binding.followScale = followScale;
    binding.scaleFactor = scaleFactor;
    binding.attachment = attachment;
    // Nothing looks for an earlier binding of the same node. With two, both are applied in turn
    // and the values set by the later one stand.
    m_bindings.push_back(binding);
    return true;
}

bool XFSkeletonAnimation::bindNodeToBone(Node* node, const std::string& boneName, const Vec2& offset,
                                         bool followRotation, float rotationOffset, bool followScale,
                                         float scaleFactor) {
    return bindRecord(node, getSkeleton()->findBone(boneName), offset, followRotation, rotationOffset, followScale,
                      scaleFactor, nullptr);
}

bool XFSkeletonAnimation::bindNodeToSlotAttachment(Node* node, const std::string& slotName,
                                                   const std::string& attachmentName, bool followRotation,
                                                   bool followScale, const Vec2& offset, float rotationOffset,
                                                   float scaleFactor) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) return false;
    // An empty name takes the attachment the slot shows now. A mesh is refused, since the binding
    // needs the attachment's position, rotation and scale.
    const engine::RegionAttachment* region = asRegion(findSlotAttachment(slot, attachmentName));
    if (!region) return false;
    return bindRecord(node, &slot->bone(), offset, followRotation, rotationOffset, followScale, scaleFactor, region);
}

bool XFSkeletonAnimation::bindNodeToSlotAttachment(Node* node, const std::string& slotName, bool followRotation,
                                                   bool followScale, const Vec2& offset, float rotationOffset,
                                                   float scaleFactor) {
    return bindNodeToSlotAttachment(node, slotName, "", followRotation, followScale, offset, rotationOffset,
                                    scaleFactor);
}

void XFSkeletonAnimation::removeBindNode(Node* node) {
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        // Takes away one record, the oldest for this node, so a node bound twice needs two calls.
        if (it->node.get() == node) {
            m_bindings.erase(it);
            return;
        }
    }
}

void XFSkeletonAnimation::updateBindings() {
    if (m_bindings.empty()) return;
    engine::Bone* root = getSkeleton()->rootBone();
    if (!root) return;
    // The node's own world rotation and scale are the same for all bindings, so they are worked
    // out once, and not at all when no binding follows rotation or scale.
    bool chainKnown = false;
    float chainRotation = 0;
    Vec2 chainScale(1, 1);
    // A copy: moving a bound node may run code that changes the bindings.
    const std::vector<BoneBinding> bindings = m_bindings;
    for (const BoneBinding& b : bindings) {
        engine::RefPtr<Node> node = b.node.lock();
        // The result is written in the parent's coordinates, so a node without a parent is passed
        // over; its binding stays for when it has one.
        if (!node || !node->getParent()) continue;
        Node* parent = node->getParent();
        Vec2 local;
        if (b.attachment) {
            // The attachment's place goes through the bone's transform, so the node follows the
            // image as the bone turns and not the bone's own origin.
            local = b.bone->localToWorld(Vec2(b.attachment->x, b.attachment->y)) + Vec2(root->worldX, root->worldY);
        } else {
            local = Vec2(root->worldX + b.bone->worldX, root->worldY + b.bone->worldY);
        }
        // Added after the bone's transform, so the offset keeps to the skeleton's axes and does
        // not turn with the bone.
        local = local + b.offset;
        // Going through world space lets the bound node sit anywhere in the scene, not just below
        // the skeleton.
        node->setPosition(parent->convertToNodeSpace(convertToWorldSpace(local)));

        if (!chainKnown && (b.followRotation || b.followScale)) {
            chainRotation = XFUtils::getNodeToWorldRotationXY(this).x;
            chainScale = XFUtils::getNodeToWorldScale(this);
            chainKnown = true;
        }
        if (b.followRotation) {
            // Bones and nodes turn in opposite senses, hence the minus signs. The parent's world
            // rotation comes off at the end because the node inherits it. With the bone at 30, the
            // attachment at 10, root and offset 0, the skeleton node at 15 and the parent at 5,
            // the result is -40 + 15 - 5 = -30.
            float r = -b.bone->worldRotationX() - root->worldRotationX() + b.rotationOffset;
            if (b.attachment) r -= b.attachment->rotation;
            node->setRotation(r + chainRotation - XFUtils::getNodeToWorldRotationXY(parent).x);
        }
        if (b.followScale) {
            float sx = b.bone->worldScaleX() * root->worldScaleX();
            float sy = b.bone->worldScaleY() * root->worldScaleY();
            if (b.attachment) {
                sx *= b.attachment->scaleX;
                sy *= b.attachment->scaleY;
            }
            const Vec2 parentScale = XFUtils::getNodeToWorldScale(parent);
            // The parent's scale is divided out because the node inherits it, and 0 is taken as 1
            // to avoid dividing by it. A bone scale of 2 on a skeleton scaled 0.5, under a parent
            // scaled 0.25, gives 4.
            const float px = parentScale.x == 0 ? 1 : parentScale.x, py = parentScale.y == 0 ? 1 : parentScale.y;
            node->setScale(sx * chainScale.x / px * b.scaleFactor, sy * chainScale.y / py * b.scaleFactor);
        }
    }
}

// ------------------------------------------------------------------------------- slot opacity

void XFSkeletonAnimation::setSlotOpacity(const std::string& slotName, uint8_t alpha) {
    if (engine::Slot* slot = getSkeleton()->findSlot(slotName)) slot->color.a = alpha / 255.0f;
}

uint8_t XFSkeletonAnimation::getSlotOpacity(const std::string& slotName) const {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) return 255;
    return uint8_t(slot->color.a * 255);
}

void XFSkeletonAnimation::slotFadeTo(const std::string& slotName, float duration, uint8_t alpha) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    // A duration of 0 or less does nothing; it does not jump to the target. A fade already running
    // on the slot also goes on, as it is stopped after this test.
    if (!slot || duration <= 0 || uint8_t(slot->color.a * 255) == alpha) return;
    // Leaves at most one fade per slot, so two speeds never add up.
    stopSlotFadeTo(slotName);
    const float target = alpha / 255.0f;
    // The speed is in alpha per second, with its sign giving the direction: from 1 to 0 in 2
    // seconds is -0.5.
    m_fades.push_back(SlotFade{slot, (target - slot->color.a) / duration, target});
}

void XFSkeletonAnimation::stopSlotFadeTo(const std::string& slotName) {
    engine::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) return;
    for (auto it = m_fades.begin(); it != m_fades.end();) {
        // The slot keeps the alpha it has reached; stopping does not jump to the target. erase
        // already gives the next element, so the iterator moves on by itself just when nothing was
        // erased.
        it = it->slot == slot ? m_fades.erase(it) : it + 1;
    }
}

void XFSkeletonAnimation::updateFades(float dt) {
    if (dt <= 0 || m_fades.empty()) return;
    // Collected first and erased after the loop, since erasing from m_fades inside it would break
    // the iteration.
    std::vector<engine::Slot*> finished;
    for (SlotFade& fade : m_fades) {
        // Steps on from the slot's present alpha, not from a stored start. At speed -0.5, a step
        // of 0.1 seconds takes 1 to 0.95.
        float alpha = fade.slot->color.a + fade.speed * dt;
        // Within rounding of the target counts as there: steps that add up to the duration
        // end the fade on the last of them, not one step later.
        const bool close = std::fabs(alpha - fade.target) <= kFadeEpsilon;
        // The sign of the speed decides which side of the target counts as past it. Setting alpha
        // to the target stops a long step from overshooting.
        if (close || (fade.speed > 0 && alpha >= fade.target) || (fade.speed < 0 && alpha <= fade.target)) {
            alpha = fade.target;
            finished.push_back(fade.slot);
        }
        fade.slot->color.a = alpha;
    }
    for (engine::Slot* slot : finished) {
        for (auto it = m_fades.begin(); it != m_fades.end();) {
            it = it->slot == slot ? m_fades.erase(it) : it + 1;
        }
    }
}

// ------------------------------------------------------------------------------- touch and bounds

void XFSkeletonAnimation::setTouchAbleSize(const engine::Size& size) {
    const Vec2& anchor = getAnchorPoint();
    // Lays the rectangle round the node's origin: 100 x 200 with anchor (0.5, 0) gives (-50, 0,
    // 100, 200). The anchor is read now, so call this again after changing it.
    setCustomizeTouchRect(Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height), true);
}

bool XFSkeletonAnimation::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    // A rectangle set by hand, as by setTouchAbleSize, takes the place of the skeleton's bounds.
    if (hasCustomizeTouchRect()) return XFBase::containsTouchLocation(touch);
    return getContentRectInNode().containsPoint(convertToNodeSpace(touch->getLocation()));
}

Rect XFSkeletonAnimation::getSpContentRectInNode() const {
    // Works back from the box in the parent's space to the node's own by taking off position and
    // scale. The engine's version is named on purpose: this class's getBoundingBox() calls this
    // method when rotated, and the two would call each other without end.
    Rect r = engine::SkeletonAnimation::getBoundingBox();
    const float sx = getScaleX(), sy = getScaleY();
    // With a negative scale the far edge becomes the near one once mirrored. For position 100,
    // scale -2 and a box from 60 to 120, the origin goes 120, 20, -20 and ends at -10, with width
    // 30.
    if (sx < 0) r.origin.x += r.size.width;
    if (sy < 0) r.origin.y += r.size.height;
    r.origin.x -= getPositionX();
    r.origin.y -= getPositionY();
    if (sx < 0) r.origin.x = -r.origin.x;
    if (sy < 0) r.origin.y = -r.origin.y;
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    // An axis scaled to 0 cannot be undone, so its values are left undivided.
    if (ax != 0) {
        r.origin.x /= ax;
        r.size.width /= ax;
    }
    if (ay != 0) {
        r.origin.y /= ay;
        r.size.height /= ay;
    }
    return r;
}

Rect XFSkeletonAnimation::getBoundingBox() const {
    // When rotated, the box is taken back to the node's space and put through the full transform,
    // which gives the upright rectangle round the turned one.
    if (getRotationSkewX() != 0) return engine::rectApplyTransform(getSpContentRectInNode(), getNodeToParentTransform());
    return engine::SkeletonAnimation::getBoundingBox();
}

engine::Size XFSkeletonAnimation::getContentScaleSize() { return getBoundingBox().size; }

Rect XFSkeletonAnimation::getContentRectInWorld() {
    const Rect box = getBoundingBox();
    Node* parent = getParent();
    // getBoundingBox() is already in the parent's space, so the parent's transform is the one to
    // apply; without a parent the box is returned as it is.
    return parent ? engine::rectApplyTransform(box, parent->getNodeToWorldTransform()) : box;
}

// ------------------------------------------------------------------------------- cloning

XFBase* XFSkeletonAnimation::clone(bool withCallbacks, bool clonePlainNodes) {
    XFSkeletonAnimation* copy = nullptr;
    // The holder is tested first, so cached data is shared and kept alive by the copy too. A node
    // that owns its data has it loaded again from its files, because the original frees it.
    // Otherwise the bare pointer is shared, and its owner must outlive both nodes.
    if (m_holder) {
        copy = createWithData(m_holder.get());
    } else if (isOwnsSkeletonData()) {
        copy = createOwningFile(m_skeletonDataFile, m_atlasFile);
    } else {
        copy = createWithData(getSkeletonData());
    }
    if (!copy) return nullptr;
    copy->m_skeletonDataFile = m_skeletonDataFile;
    copy->m_atlasFile = m_atlasFile;
    XFBase::copyProperties(this, copy, withCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    // Child nodes come last, when the copy has its own properties. This method itself carries over
    // no tracks, bindings, fades or slot images.
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    return copy;
}

XFSkeletonAnimation* XFSkeletonAnimation::cloneWithSkeletonData(bool copyAll, bool withCallbacks) {
    // Shares the data without a holder, whichever way this node was made, so the data must be kept
    // alive for as long as the copy is used. Child nodes are not cloned.
    XFSkeletonAnimation* copy = createWithData(getSkeletonData());
    if (!copy) return nullptr;
    copy->m_skeletonDataFile = m_skeletonDataFile;
    copy->m_atlasFile = m_atlasFile;
    // Without copyAll the copy has the data and the file names but default properties.
    if (copyAll) {
        XFBase::copyProperties(this, copy, withCallbacks);
        copy->setOpacity(getOpacity());
        copy->setColor(getColor());
    }
    return copy;
}

// ------------------------------------------------------------------------------- engine hooks

void XFSkeletonAnimation::onEnter() {
    doOnEnter();
    engine::SkeletonAnimation::onEnter();
}

void XFSkeletonAnimation::onExit() {
    doOnExit();
    engine::SkeletonAnimation::onExit();
}

void XFSkeletonAnimation::update(float dt) {
    // Listeners called during the engine's update, or code run by moving a bound node, may release
    // this node; the reference keeps it valid to the end of the method.
    engine::RefPtr<XFSkeletonAnimation> hold(this);
    engine::SkeletonAnimation::update(dt);
    // Must follow the engine's update, or bound nodes would trail the bones by a frame.
    updateBindings();
    // Gets the plain dt, so the animation's time scale does not change how fast a slot fades, and
    // fades go forward while an animation runs in reverse.
    updateFades(dt);
}
