/*
 * Finds parts of the skeleton data by exact name or by skin key. Names are searched by walking the
 * lists, so callers that look up often should keep the result, while skin attachments come from an
 * ordered map.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

void Skin::addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment) {
    // Assigning over an existing key destroys the earlier attachment, so pointers obtained to it
    // become invalid.
    m_entries[{slotIndex, key}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& key) const {
    // Uses find because operator[] would insert an empty entry for a missing key.
    auto it = m_entries.find({slotIndex, key});
    return it == m_entries.end() ? nullptr : it->second.get();
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& key) {
    auto it = m_entries.find({slotIndex, key});
    return it == m_entries.end() ? nullptr : it->second.get();
}

namespace {
// The first match wins when names repeat.
template <class T>
const T* byName(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
    for (const auto& item : list) {
        if (item->name == name) return item.get();
    }
    return nullptr;
}
}  // namespace

const BoneData* SkeletonData::findBone(const std::string& name) const { return byName(bones, name); }
int SkeletonData::findBoneIndex(const std::string& name) const {
    const BoneData* b = findBone(name);
    return b ? b->index : -1;
}
const SlotData* SkeletonData::findSlot(const std::string& name) const { return byName(slots, name); }
int SkeletonData::findSlotIndex(const std::string& name) const {
    const SlotData* s = findSlot(name);
    return s ? s->index : -1;
}
const EventData* SkeletonData::findEvent(const std::string& name) const { return byName(events, name); }

// Has its own loop because byName() reads a `name` field, while skins and animations offer an
// accessor.
const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins) {
        if (skin->name() == name) return skin.get();
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations) {
        if (animation->name() == name) return animation.get();
    }
    return nullptr;
}

}  // namespace engine
