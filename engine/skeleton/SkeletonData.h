// Skeleton data: the setup pose (bones, slots), skins with their attachments, event
// definitions and animations, as read from a skeleton file. One parse is shared by every
// skeleton made from it; nothing here changes after reading.
// Relies on Attachment.h and Animation.h.
// Threads: made on any thread; read-only afterwards, so it may be shared freely. It must
// outlive every Skeleton and AnimationState made on it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    int index = 0;
    std::string name;
    const BoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    int index = 0;
    std::string name;
    const BoneData* bone = nullptr;
    Color4F color;
    std::string attachmentName;  // setup attachment key; "" for none
    BlendMode blendMode = BlendMode::Normal;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

// A skin maps (slot index, attachment key) to an attachment it owns.
class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    // Replaces an earlier attachment under the same key.
    void addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment);
    const Attachment* getAttachment(int slotIndex, const std::string& key) const;
    Attachment* getAttachment(int slotIndex, const std::string& key);
    using Entries = std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>;
    const Entries& entries() const { return m_entries; }

private:
    std::string m_name;
    Entries m_entries;
};

class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::string version;  // the exporter's, for log lines only
    std::string hash;
    float x = 0, y = 0, width = 0, height = 0, fps = 30;

    std::vector<std::unique_ptr<BoneData>> bones;  // parents before children; bones[0] is the root
    std::vector<std::unique_ptr<SlotData>> slots;  // setup draw order
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;             // the skin named "default", if any
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;

    // Look-ups by exact name; null (or -1) when absent.
    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

private:
    LiveCounter<ObjectKind::SkeletonData> m_live;
};

}  // namespace engine
