// XFSkeletonAnimation: the framework's skeleton node: the engine skeleton node with the XFBase
// touch behaviour. On top of the runtime it adds creation through the shared skeleton data cache,
// track helpers that remember which animation last started on each track, reverse play, slot
// images replaced by any image file or texture (through a one-region atlas built in memory),
// image pixels written into an attachment's atlas region, nodes bound to bones and slot
// attachments, per-slot opacity fades, and bounds and hit tests that hold for mirrored skeletons.
// Relies on engine/skeleton (SkeletonAnimation, Atlas, attachments), engine/render (textures,
// images), XFBase and XFSkeletonDataCache. GL thread only.
//
// Ownership: a node made from cache data retains its XFSkeletonData; a node made from raw data
// neither owns nor retains it (the data must outlive the node). Bound nodes are held weakly: a
// binding whose node was destroyed is skipped. Replacement slot attachments live until replaced,
// cleared or the node is destroyed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/touch/XFBase.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

namespace engine {
class Image;
class Texture;
class Touch;
}  // namespace engine

class XFSkeletonAnimation : public engine::SkeletonAnimation, public XFBase {
public:
    // The name under which setSlotTexture(slot, texture, flipped) briefly registers its texture.
    static constexpr const char* kSlotTextureKey = "_slotTextureKey_";
    // The region name of every replacement slot image.
    static constexpr const char* kSlotAttachmentName = "xfattachment";

    // ---- creation (each answers an autoreleased node, or null) ----
    // baseName + ".json" and baseName + ".atlas". The scale is not used.
    static XFSkeletonAnimation* createWithFile(const std::string& baseName, float scale = 1);
    // Through the cache (parsed once per JSON path); null when the files cannot be read (the
    // cache logs why). The node's file names stay empty. The scale is not used.
    static XFSkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale);
    // On cache data: the node retains the holder. Null for null.
    static XFSkeletonAnimation* createWithData(XFSkeletonData* data);
    // On raw data: neither owned nor retained. Null for null.
    static XFSkeletonAnimation* createWithData(const engine::SkeletonData* data);
    // The node reads the files itself and owns the data; it records both names.
    static XFSkeletonAnimation* createOwningFile(const std::string& jsonFile, const std::string& atlasFile);

    XFSkeletonAnimation();
    ~XFSkeletonAnimation() override;

    int getXFInstanceType() const override { return kXFTypeSkeleton; }
    bool isOwnsSkeletonData() const { return ownsSkeletonData(); }
    XFSkeletonData* getSkeletonDataHolder() const { return m_holder.get(); }

    void setSkeletonDataFile(const std::string& path) { m_skeletonDataFile = path; }
    void setAtlasFile(const std::string& path) { m_atlasFile = path; }
    const std::string& getSkeletonDataFile() const { return m_skeletonDataFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }

    // ---- animation tracks ----
    // Turns a negative node time scale positive first (so play after reverse play runs forward).
    // Null for an unknown animation.
    engine::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
    engine::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
    // Plays on track 0 from its end backwards at normal speed (node time scale -1).
    engine::TrackEntry* playAnimationReverse(const std::string& name, bool loop);
    void stopAnimation(int track = 0);
    void stopAllAnimation();
    const engine::Animation* getAnimation(const std::string& name) const;
    const engine::EventData* getEvent(const std::string& name) const;
    // Seconds of the first key of `event` (with that string value when `stringValue` is not
    // empty) in the animation, in every event timeline (timelineIndex -1) or only the given one;
    // -1 when nothing matches.
    float getAnimationEventTime(const std::string& animation, const std::string& event,
                                const std::string& stringValue = "", int timelineIndex = -1) const;
    // The current entry's animation name; "" when none.
    std::string getPlayingAnimationName(int track = 0) const;
    // The animation that last started on the track (kept after the track is cleared); "".
    std::string getAnimationName(int track = 0) const;
    bool isSkeletonAniCompleted(int track = 0) const;
    bool isAnimationLoop(int track = 0) const;
    void setAnimationMix(const std::string& from, const std::string& to, float duration, bool ignored = false);
    // The mix for every ordered pair of different names among the first `count`.
    void setAnimationMix(const std::string* names, int count, float duration, bool ignored = false);
    void pauseAllAnimation() { setTimeScale(0); }
    void resumeAllAnimation(float timeScale = 1) { setTimeScale(timeScale); }
    static void pauseAnimation(engine::TrackEntry* entry);
    static void resumeAnimation(engine::TrackEntry* entry, float timeScale = 1);
    static void seekAnimation(engine::TrackEntry* entry, float time);

    // ---- slot images ----
    // Shows the whole image in the slot, in the box of the slot's setup (else current) region
    // attachment. The image is the slot texture map's entry for `imageFile`, else the texture
    // cache's. Nothing (one log line) for an unknown slot, a slot without a region attachment to
    // take the box from, or an image that cannot be loaded. Any earlier replacement goes first.
    void setSlotTexture(const std::string& slotName, const std::string& imageFile,
                        const std::string& format = "RGBA8888", bool flipped = false);
    // The same for a texture that need not be in the texture cache (null: nothing).
    void setSlotTexture(const std::string& slotName, engine::Texture* texture, bool flipped = false);
    // Disposes the slot's replacement (when it shows one) and leaves the slot empty.
    void clearSlotTexture(const std::string& slotName);
    // When the slot shows one of this node's replacements: empties the slot and disposes it.
    void disposeSlotAttachment(engine::Slot* slot);
    // Writes the image's pixels into the attachment's region of its atlas page texture (the
    // named attachment, else the slot's current one, else its setup one). False for an unknown
    // slot or attachment, an attachment without a region, a rotated region, or an image that is
    // not exactly the region's size. A null image writes transparent black.
    bool setSlotAttachmentTexture(const std::string& slotName, const std::string& imageFile);
    bool setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                  const std::string& imageFile);
    bool setSlotAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                  engine::Image* image);

    // ---- slots and bones (node space unless named world) ----
    engine::Vec2 getSlotAnchorPoint(const std::string& slotName);
    bool getSlotInfo(const std::string& slotName, engine::Vec2* anchor, engine::Vec2* position, engine::Size* size,
                     float* rotation);
    engine::Vec2 getSlotPosition(const std::string& slotName);
    engine::Vec2 getBonePosition(const std::string& boneName);
    engine::Vec2 getSlotWorldPosition(const std::string& slotName);
    engine::Vec2 getBoneWorldPosition(const std::string& boneName);

    // ---- binding nodes (the bound node must have a parent; it is moved in that space) ----
    // False for an unknown bone. A node may be bound more than once.
    bool bindNodeToBone(engine::Node* node, const std::string& boneName, const engine::Vec2& offset = engine::Vec2(),
                        bool followRotation = false, float rotationOffset = 0, bool followScale = false,
                        float scaleFactor = 1);
    // Binds to the slot's bone through a region attachment (the named one, else the slot's
    // current one, else its setup one); false when there is none.
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName, const std::string& attachmentName,
                                  bool followRotation = false, bool followScale = false,
                                  const engine::Vec2& offset = engine::Vec2(), float rotationOffset = 0,
                                  float scaleFactor = 1);
    bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName, bool followRotation = false,
                                  bool followScale = false, const engine::Vec2& offset = engine::Vec2(),
                                  float rotationOffset = 0, float scaleFactor = 1);
    // Deletes the first binding of the node.
    void removeBindNode(engine::Node* node);

    // ---- slot opacity (0..255) ----
    void setSlotOpacity(const std::string& slotName, uint8_t alpha);
    // 255 for an unknown slot.
    uint8_t getSlotOpacity(const std::string& slotName) const;
    // Nothing for an unknown slot, a duration not above 0, or a slot already at `alpha`.
    void slotFadeTo(const std::string& slotName, float duration, uint8_t alpha);
    void slotFadeIn(const std::string& slotName, float duration) { slotFadeTo(slotName, duration, 255); }
    void slotFadeOut(const std::string& slotName, float duration) { slotFadeTo(slotName, duration, 0); }
    void stopSlotFadeTo(const std::string& slotName);
    void clearSlotFadeTo() { m_fades.clear(); }
    size_t slotFadeCount() const { return m_fades.size(); }

    // ---- touch and bounds ----
    // A touch rectangle of that size around the anchor, in node space.
    void setTouchAbleSize(const engine::Size& size);
    bool containsTouchLocation(engine::Touch* touch) override;
    // The runtime's box brought back into node space (mirrored skeletons included).
    engine::Rect getSpContentRectInNode() const;
    engine::Rect getContentRectInNode() override { return getSpContentRectInNode(); }
    engine::Rect getBoundingBox() const override;
    engine::Size getContentScaleSize() override;
    engine::Rect getContentRectInWorld() override;

    // ---- framework node ----
    // A skeleton has no image of its own to load or swap.
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}
    // A node on the same data (holder, owned files or raw data), framework properties, colour,
    // opacity and the children cloned. Null when it cannot be made.
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;
    // A node on the same raw data (neither owned nor retained, so this node's data must outlive
    // it) with the file names; with copyAll also the properties, colour and opacity. No children.
    XFSkeletonAnimation* cloneWithSkeletonData(bool copyAll, bool withCallbacks);

    // ---- engine hooks ----
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onAnimationStateEvent(int trackIndex, engine::AnimationEventType type, const engine::SkeletonEvent* event,
                               int loopCount) override;

private:
    struct SlotTextureRecord {
        std::unique_ptr<engine::Atlas> atlas;
        std::unique_ptr<engine::AttachmentLoader> loader;
        std::unique_ptr<engine::RegionAttachment> attachment;
    };
    struct BoneBinding {
        engine::WeakPtr<engine::Node> node;
        engine::Bone* bone = nullptr;
        engine::Vec2 offset;
        bool followRotation = false;
        float rotationOffset = 0;
        bool followScale = false;
        float scaleFactor = 1;
        const engine::RegionAttachment* attachment = nullptr;
    };
    struct SlotFade {
        engine::Slot* slot = nullptr;
        float speed = 0;   // alpha per second
        float target = 0;  // 0..1
    };

    void updateBindings();
    void updateFades(float dt);
    const engine::Attachment* findSlotAttachment(engine::Slot* slot, const std::string& attachmentName) const;
    bool bindRecord(engine::Node* node, engine::Bone* bone, const engine::Vec2& offset, bool followRotation,
                    float rotationOffset, bool followScale, float scaleFactor,
                    const engine::RegionAttachment* attachment);

    engine::RefPtr<XFSkeletonData> m_holder;
    std::vector<SlotTextureRecord> m_slotTextures;
    std::vector<BoneBinding> m_bindings;
    std::vector<SlotFade> m_fades;
    std::map<int, std::string> m_animationNames;
    std::string m_skeletonDataFile;
    std::string m_atlasFile;
};
