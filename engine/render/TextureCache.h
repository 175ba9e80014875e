// The texture cache: textures by key, where keys are full paths (a relative and a resolved
// spelling of one file share an entry) or free-form names given to add(); synchronous loads,
// asynchronous loads on one loader thread, and loads requested by worker threads.
// Straight-alpha loads (the premultiplication switch off on the requesting thread) are cached
// under their own key, so they are never served to premultiplied users nor the reverse.
// Relies on Image (decoding), Texture, engine/io/Files (name resolution) and
// engine/base/GLThreadQueue (results go to the GL thread).
// Threads: find, insert, contains and the worker loads from any thread; the rest GL thread only.
// One mutex guards the map and is held for map operations only: never while decoding, uploading,
// running callbacks or waiting, and the premultiplication lock is never taken under it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture;

class TextureCache {
public:
    static TextureCache& getInstance();
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The key a load of `name` uses on the calling thread: the full path, marked apart when the
    // thread's premultiplication switch is off; "" when the name does not resolve.
    static std::string keyFor(const std::string& name);
    static std::string keyFor(const std::string& name, bool premultiply);

    // GL thread. The cached texture, or decoded and uploaded now (with the calling thread's
    // premultiplication setting). Owned by the cache; null (logged) for a missing or
    // undecodable file.
    Texture* load(const std::string& path);
    // GL thread. A texture from the image under `key` (kept as given when it resolves to no
    // file). An existing entry is kept and answered. Null for a null or empty image.
    Texture* add(Image* image, const std::string& key);

    // Any thread. The texture under the key (tried as given, then as a resolved path), or null.
    RefPtr<Texture> find(const std::string& key) const;
    bool contains(const std::string& key) const { return static_cast<bool>(find(key)); }
    // Any thread. Caches the texture under the key unless an entry exists; answers the entry.
    RefPtr<Texture> insert(const std::string& key, Texture* texture);

    // GL thread. Drops entries (textures still used elsewhere live on).
    void remove(Texture* texture);
    void removeKey(const std::string& key);
    // Drops the textures that only the cache holds; answers how many.
    size_t removeUnused();
    void removeAll();
    size_t size() const;

    // GL thread. Loads on the loader thread; the callback runs on the GL thread (posted), in
    // request order, with the cached texture. A name that does not resolve fails, and a cached
    // one succeeds, at once inside the call. Requests for a path already being loaded decode it
    // once; every callback runs. A file that does not decode fails and caches nothing.
    void loadAsync(const std::string& path, std::function<void(Texture*)> loaded, std::function<void()> failed);
    // True while requests wait or decode, or their results wait to be posted.
    bool isLoading() const;

    // Any thread except the GL thread (there it is load()). Decodes on the calling thread,
    // posts the upload to the GL thread and waits for it, holding no lock while waiting. Null
    // for a missing or undecodable file.
    RefPtr<Texture> loadFromWorker(const std::string& path);
    // The same without waiting: the answer is ready once the GL thread has uploaded and cached
    // the texture (the functions it runs at the start of a frame), and at once for a cached
    // texture, a missing or an undecodable file, or on the GL thread. A worker decodes several
    // files one after another this way while the GL thread uploads the earlier ones.
    std::future<RefPtr<Texture>> loadFromWorkerAsync(const std::string& path);

private:
    struct Request {
        std::string path;
        std::string key;
        bool premultiply = true;
        std::function<void(Texture*)> loaded;
        std::function<void()> failed;
    };

    // Upload on the GL thread, then cache (keeping an existing entry). Null when it fails.
    RefPtr<Texture> uploadAndInsert(Image* image, const std::string& key);
    std::string normalise(const std::string& key) const;
    void loaderLoop();

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;

    // Loader thread state, under its own mutex (never held with m_mutex).
    mutable std::mutex m_loaderMutex;
    std::condition_variable m_loaderWake;
    std::deque<Request> m_requests;
    std::unordered_map<std::string, int> m_uploadsPending;
    int m_inFlight = 0;  // accepted requests whose callback has not run yet
    bool m_stop = false;
    std::thread m_loader;
};

}  // namespace engine
