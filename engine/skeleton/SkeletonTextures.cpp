/*
 * Keeps one process-wide table of named textures behind a single mutex and lets it override the
 * texture cache in page look-ups. The table holds bare pointers, so an entry is usable only while
 * whoever added it keeps the texture alive. A look-up asks the table first and goes to the cache
 * on a miss, with the lock already released.
 */
#include "engine/skeleton/SkeletonTextures.h"

#include <map>
#include <mutex>

#include "engine/base/Threads.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
std::mutex s_mapMutex;
std::map<std::string, Texture*>& slotMap() {
    static std::map<std::string, Texture*> map;
    return map;
}
}  // namespace

void SlotTextureMap::add(const std::string& name, Texture* texture) {
    if (!texture) return;
    std::lock_guard<std::mutex> lock(s_mapMutex);
    slotMap().emplace(name, texture);
}

void SlotTextureMap::remove(const std::string& name) {
    std::lock_guard<std::mutex> lock(s_mapMutex);
    slotMap().erase(name);
}

Texture* SlotTextureMap::find(const std::string& name) {
    std::lock_guard<std::mutex> lock(s_mapMutex);
    auto it = slotMap().find(name);
    return it == slotMap().end() ? nullptr : it->second;
}

Texture* SlotTextureMap::retain(const std::string& name) {
    std::lock_guard<std::mutex> lock(s_mapMutex);
    auto it = slotMap().find(name);
    if (it == slotMap().end()) return nullptr;
    // Counted while the lock is held, so a remove on another thread cannot come between finding
    // and retaining.
    it->second->retain();
    return it->second;
}

void SlotTextureMap::clear() {
    std::lock_guard<std::mutex> lock(s_mapMutex);
    slotMap().clear();
}

Texture* defaultSkeletonPageTexture(const std::string& path) {
    if (Texture* texture = SlotTextureMap::retain(path)) return texture;
    // Workers decode here and have the upload done on the GL thread.
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture> texture = isGLThread() ? RefPtr<Texture>(cache.load(path)) : cache.loadFromWorker(path);
    if (!texture) return nullptr;
    // The local RefPtr drops its own reference on return; this one is the caller's.
    texture->retain();
    return texture.get();
}

}  // namespace engine
