// A posed skeleton: bones with world transforms, slots with their attachment and colour, the
// draw order and the active skin, on shared skeleton data; and SkeletonBounds, the world-space
// bounding-box polygons for hit tests.
// Relies on SkeletonData.h.
// Threads: a skeleton belongs to one thread at a time (the GL thread for skeletons on screen).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);
    const BoneData& data() const { return m_data; }
    Bone* parent() const { return m_parent; }

    // Local pose (animations write these).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    void setToSetupPose();

    // World transform after Skeleton::updateWorldTransform: (a, c) is the bone's X axis and
    // (b, d) its Y axis in skeleton space; (worldX, worldY) its origin.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    void updateWorldTransform();

    float worldRotationX() const;  // degrees, counter-clockwise
    float worldScaleX() const;
    float worldScaleY() const;
    Vec2 localToWorld(const Vec2& local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }

private:
    const BoneData& m_data;
    Skeleton& m_skeleton;
    Bone* m_parent;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone);
    const SlotData& data() const { return m_data; }
    Bone& bone() const { return m_bone; }

    Color4F color;
    // The shown attachment (not owned: skins or the caller own it), or null.
    const Attachment* attachment() const { return m_attachment; }
    void setAttachment(const Attachment* attachment) { m_attachment = attachment; }

private:
    const SlotData& m_data;
    Bone& m_bone;
    const Attachment* m_attachment = nullptr;
};

class Skeleton {
public:
    // The data is not owned and must outlive the skeleton. Starts in the setup pose with the
    // default skin's setup attachments.
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    // Slots in drawing order (pointers into slots()).
    std::vector<Slot*>& drawOrder() { return m_drawOrder; }
    const std::vector<Slot*>& drawOrder() const { return m_drawOrder; }
    Bone* rootBone() { return m_bones.empty() ? nullptr : &m_bones[0]; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    // Skeleton tint, position and flip (scale 1 or -1 per axis).
    Color4F color;
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    const Skin* skin() const { return m_skin; }
    // Activates the named skin. Slots showing an attachment of the previous skin get the new
    // skin's attachment of the same key (or keep theirs when it has none); without a previous
    // skin, slots get their setup attachments from the new skin. False (no change) for an
    // unknown name.
    bool setSkin(const std::string& name);
    void setSkin(const Skin* skin);
    // The attachment for a slot and key: the active skin's, else the default skin's; null.
    const Attachment* getAttachment(int slotIndex, const std::string& key) const;
    // Shows the attachment under `key` in the slot; "" clears it. False for an unknown slot or
    // key (no change).
    bool setAttachment(const std::string& slotName, const std::string& key);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // World transforms of all bones, parents first.
    void updateWorldTransform();

private:
    const SkeletonData& m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<Slot*> m_drawOrder;
    const Skin* m_skin = nullptr;
};

// Bounding-box attachments of a skeleton in skeleton space, for hit tests.
class SkeletonBounds {
public:
    // Collects the polygons of every slot showing a bounding box (after updateWorldTransform).
    void update(const Skeleton& skeleton);
    const std::vector<std::vector<float>>& polygons() const { return m_polygons; }
    const std::vector<const BoundingBoxAttachment*>& boxes() const { return m_boxes; }
    // The box around all polygons; zero when there are none.
    Rect aabb() const { return m_aabb; }
    // The first bounding box whose polygon contains the point, or null.
    const BoundingBoxAttachment* containsPoint(float x, float y) const;

private:
    std::vector<std::vector<float>> m_polygons;
    std::vector<const BoundingBoxAttachment*> m_boxes;
    Rect m_aabb;
};

}  // namespace engine
