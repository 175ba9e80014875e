/*
 * Keeps parsed skeletons in a map keyed by JSON path, so a path already stored is not parsed
 * again. A look-up miss leads to atlas, loader and data being built in that order, then wrapped in
 * one reference-counted holder. The map owns one reference to each holder and callers get their
 * own, so removing an entry never pulls data from under a caller that still holds it. One mutex
 * guards the map but is not held while files are parsed. The slot texture functions at the end
 * only forward to a separate engine map, which the mutex does not cover.
 */
#include "framework/skeleton/XFSkeletonDataCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonTextures.h"
#include "framework/reset/GameReset.h"

namespace {
constexpr const char* kTag = "XFUtils";
const bool s_reset = game_reset::add(game_reset::kFramework, "XFSkeletonDataCache",
                                     [] { XFSkeletonDataCache::getInstance()->removeAllSkeletonData(); });
}

// Takes all three together because the loader was built on a raw pointer to the atlas, and the
// data was read through that loader.
XFSkeletonData::XFSkeletonData(std::unique_ptr<engine::SkeletonData> data, std::unique_ptr<engine::Atlas> atlas,
                               std::unique_ptr<engine::AttachmentLoader> loader)
    : m_atlas(std::move(atlas)), m_loader(std::move(loader)), m_data(std::move(data)) {}

XFSkeletonData::~XFSkeletonData() = default;

XFSkeletonDataCache* XFSkeletonDataCache::getInstance() {
    // Never destroyed: nodes released during static destruction may still point into entries.
    static XFSkeletonDataCache* s_instance = new XFSkeletonDataCache();
    return s_instance;
}

XFSkeletonDataCache::~XFSkeletonDataCache() { removeUnusedSkeletonData(); }

engine::RefPtr<XFSkeletonData> XFSkeletonDataCache::getSkeletonData(const std::string& jsonPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(jsonPath);
    // Retained before the lock goes: a removal on another thread then only drops the cache's
    // reference.
    return it == m_entries.end() ? nullptr : engine::RefPtr<XFSkeletonData>(it->second);
}

engine::RefPtr<XFSkeletonData> XFSkeletonDataCache::addSkeletonData(const std::string& jsonPath,
                                                                    const std::string& atlasPath) {
    // The look-up takes and frees the non-recursive mutex itself, so it must not be called with
    // the lock held. Only the JSON path is compared: on a hit, a different atlasPath has no
    // effect.
    if (engine::RefPtr<XFSkeletonData> found = getSkeletonData(jsonPath)) return found;

    // Parsing happens without the lock, so look-ups on other threads never wait for it.
    std::unique_ptr<engine::Atlas> atlas = engine::Atlas::createFromFile(atlasPath);
    if (!atlas) {
        engine::logf(engine::kLogDebug, kTag, "create spine atlas failed: %s, %s", jsonPath.c_str(), atlasPath.c_str());
        return nullptr;
    }
    auto loader = std::make_unique<engine::AttachmentLoader>(atlas.get());
    std::unique_ptr<engine::SkeletonData> data;
    {
        engine::SkeletonJsonReader reader(loader.get());
        data = reader.readFile(jsonPath);
        // An error text is only logged here; null data is what ends the call.
        if (!reader.error().empty()) {
            engine::logf(engine::kLogDebug, kTag, "create spine read skeleton data file error: %s, %s, %s",
                         reader.error().c_str(), jsonPath.c_str(), atlasPath.c_str());
        }
    }
    if (!data) {
        engine::logf(engine::kLogDebug, kTag, "create spine data failed: %s, %s", jsonPath.c_str(), atlasPath.c_str());
        return nullptr;
    }

    auto* entry = new XFSkeletonData(std::move(data), std::move(atlas), std::move(loader));
    engine::RefPtr<XFSkeletonData> stored;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // emplace leaves an existing entry in place. For a new one, the map takes over the
        // creation reference and `stored` adds a second, so the count falls back to 1 once callers
        // let go.
        auto inserted = m_entries.emplace(jsonPath, entry);
        stored = inserted.first->second;
    }
    // Another thread stored the same path meanwhile: its entry stays, this parse goes.
    if (stored != entry) entry->release();
    return stored;
}

void XFSkeletonDataCache::removeSkeletonData(const std::string& jsonPath) {
    XFSkeletonData* entry = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries.find(jsonPath);
        if (it == m_entries.end()) return;
        entry = it->second;
        m_entries.erase(it);
    }
    // Released after unlocking, so if this was the last reference the skeleton is torn down
    // without blocking other threads.
    entry->release();
}

void XFSkeletonDataCache::removeUnusedSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> removed;
    for (auto& [path, entry] : m_entries) {
        // A count of 1 means only the map holds it, and no look-up can raise it meanwhile because
        // that needs this lock.
        if (entry->referenceCount() == 1) {
            entry->release();
            removed.push_back(path);
        }
    }
    // Erased in a second pass, since erasing inside the range-for would invalidate its iterator.
    for (const std::string& path : removed) m_entries.erase(path);
}

void XFSkeletonDataCache::removeAllSkeletonData() {
    std::map<std::string, XFSkeletonData*> entries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap empties the cache at once; holders still in use live on until their last user
        // releases them.
        entries.swap(m_entries);
    }
    for (auto& item : entries) item.second->release();
}

size_t XFSkeletonDataCache::size() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void XFSkeletonDataCache::_addSlotAttachmentTexture(const std::string& name, engine::Texture* texture) {
    engine::SlotTextureMap::add(name, texture);
}

void XFSkeletonDataCache::_removeSlotAttachmentTexture(const std::string& name) {
    engine::SlotTextureMap::remove(name);
}

engine::Texture* XFSkeletonDataCache::_getSlotAttachmentTexture(const std::string& name) {
    return engine::SlotTextureMap::find(name);
}

void XFSkeletonDataCache::_clearSlotAttachmentTexture() { engine::SlotTextureMap::clear(); }
