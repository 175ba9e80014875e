// XFSkeletonDataCache: skeleton files parsed once and shared. One XFSkeletonData (skeleton data
// with its atlas and attachment loader) per skeleton JSON path; nodes hold a reference to the
// entry they were made from, so removing unused entries never frees data still on screen.
// Also the framework's names for the skeleton glue's slot texture map: a name standing for a
// texture that is not in the texture cache, which in-memory atlas pages take as their texture.
// Relies on engine/skeleton (Atlas, AttachmentLoader, SkeletonJsonReader, SlotTextureMap),
// engine/base (Ref, Log). The asynchronous add is the layout preloader's work and is defined
// with it (framework/layout/XFLayerJsonPreload.cpp), so this module includes nothing of layout/.
// Threads: every cache operation but addSkeletonDataAsync may be called from any thread (the
// GL thread and the layout preloader's workers). One mutex guards the map; it is held only for
// a look-up, an insertion, a removal pass or a clear, never while files are parsed. An entry
// handed out is retained for the caller while that lock is held, so a removal on another thread
// cannot free it before the caller is done with it. The slot texture map has a lock of its own
// (see engine/skeleton/SkeletonTextures.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Atlas;
class AttachmentLoader;
class SkeletonData;
class Texture;
}  // namespace engine

// Parsed skeleton data with the atlas and loader its attachments point into; all three are
// destroyed with the holder. Immutable once made, so it may be shared across threads.
class XFSkeletonData : public engine::Ref {
public:
    // Takes ownership of the three parts; none may be null.
    XFSkeletonData(std::unique_ptr<engine::SkeletonData> data, std::unique_ptr<engine::Atlas> atlas,
                   std::unique_ptr<engine::AttachmentLoader> loader);
    ~XFSkeletonData() override;

    const engine::SkeletonData* getSkeletonData() const { return m_data.get(); }
    const engine::Atlas* getAtlas() const { return m_atlas.get(); }
    const engine::AttachmentLoader* getAttachmentLoader() const { return m_loader.get(); }

private:
    // Destroyed in reverse: the data first (its attachments refer to the atlas), then the loader
    // and the atlas (which releases the page textures).
    std::unique_ptr<engine::Atlas> m_atlas;
    std::unique_ptr<engine::AttachmentLoader> m_loader;
    std::unique_ptr<engine::SkeletonData> m_data;
};

// Called on the GL thread once an asynchronous add has ended, with the paths it was given.
using XFSkeletonDataAsyncCallback =
    std::function<void(const std::string& jsonPath, const std::string& atlasPath, void* userData)>;

class XFSkeletonDataCache {
public:
    // The process-long cache, made on first use.
    static XFSkeletonDataCache* getInstance();

    XFSkeletonDataCache() = default;
    // Removes the entries nobody else uses (as removeUnusedSkeletonData).
    ~XFSkeletonDataCache();
    XFSkeletonDataCache(const XFSkeletonDataCache&) = delete;
    XFSkeletonDataCache& operator=(const XFSkeletonDataCache&) = delete;

    // The entry or null, held for the caller by a reference taken under the lock: it stays
    // alive while the caller keeps the answer, whatever other threads remove meanwhile. A node
    // made from it takes a reference of its own.
    engine::RefPtr<XFSkeletonData> getSkeletonData(const std::string& jsonPath);
    // The entry for `jsonPath`, parsed from the two files when absent (outside the lock), and
    // held for the caller as getSkeletonData's answer is. Null with one log line naming both
    // files when the atlas or the skeleton cannot be read. When two threads parse the same path
    // at once, the first stored entry wins and the other thread's data is destroyed; both
    // answer the stored entry.
    engine::RefPtr<XFSkeletonData> addSkeletonData(const std::string& jsonPath, const std::string& atlasPath);
    // GL thread. Has the layout preloader make the entry on a worker (the atlas page images
    // first loaded into the texture cache), then calls `done(jsonPath, atlasPath, userData)` on
    // the GL thread; `done` may be empty. The entry is absent afterwards when the files cannot
    // be read. The preloader's start and completion events go out as for any of its requests.
    void addSkeletonDataAsync(const std::string& jsonPath, const std::string& atlasPath, void* userData,
                              const XFSkeletonDataAsyncCallback& done);
    // Releases and erases the entry, if any (nodes made from it keep it alive).
    void removeSkeletonData(const std::string& jsonPath);
    // Releases and erases every entry that only the cache holds.
    void removeUnusedSkeletonData();
    // Releases and erases every entry.
    void removeAllSkeletonData();
    size_t size();

    // ---- the slot texture map (not retained: whoever adds an entry keeps the texture alive
    // and removes the entry) ----
    // Adds the entry when the name is absent; an existing entry stays unchanged.
    static void _addSlotAttachmentTexture(const std::string& name, engine::Texture* texture);
    // Erases the entry when present; the texture is not released.
    static void _removeSlotAttachmentTexture(const std::string& name);
    // The texture or null.
    static engine::Texture* _getSlotAttachmentTexture(const std::string& name);
    static void _clearSlotAttachmentTexture();

private:
    std::mutex m_mutex;
    std::map<std::string, XFSkeletonData*> m_entries;  // one reference each
};
