/*
 * Maps string keys to shared textures and fills the map from the GL thread, one loader thread or a
 * calling worker. The file loads share a shape: resolve the key, look it up, decode on the current
 * thread, then run uploadAndInsert on the GL thread, where insert settles races by keeping the
 * entry that came first. m_mutex guards the map; m_loaderMutex guards the request queue, the
 * pending-upload counts and the in-flight count.
 */
#include "engine/render/TextureCache.h"

#include <future>

#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
const char* kTag = "TextureCache";
// No path contains a NUL byte, so a straight-alpha key never equals a path.
const std::string kStraightMarker("\0straight", 9);
}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache s_cache;
    return s_cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    {
        // m_stop is set under the mutex the loader waits with, so the wake-up cannot fall between
        // its check and its sleep. Queued requests are dropped without callbacks, and join waits
        // for a decode in progress.
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_stop = true;
        m_requests.clear();
    }
    m_loaderWake.notify_all();
    if (m_loader.joinable()) m_loader.join();
}

std::string TextureCache::keyFor(const std::string& name) { return keyFor(name, Image::premultiplyOnThisThread()); }

// With premultiply off, /a/b.png gets the key /a/b.png followed by the NUL marker, so both
// variants can be cached side by side.
std::string TextureCache::keyFor(const std::string& name, bool premultiply) {
    const std::string full = Files::getInstance().fullPath(name);
    if (full.empty()) return "";
    return premultiply ? full : full + kStraightMarker;
}

// Lets add() take names that are not files: an unresolved key is used unchanged, while a resolved
// one becomes the full path that a premultiplied load() looks up.
std::string TextureCache::normalise(const std::string& key) const {
    const std::string full = Files::getInstance().fullPath(key);
    return full.empty() ? key : full;
}

RefPtr<Texture> TextureCache::find(const std::string& key) const {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_textures.find(key);
        if (it != m_textures.end()) return it->second;
    }
    // A key with a NUL is already a complete straight-alpha key, so there is nothing to resolve.
    // For others the path is resolved with the lock released, and the map is locked again just for
    // the second lookup.
    if (key.find('\0') != std::string::npos) return nullptr;
    const std::string full = Files::getInstance().fullPath(key);
    if (full.empty() || full == key) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_textures.find(full);
    return it == m_textures.end() ? nullptr : it->second;
}

RefPtr<Texture> TextureCache::insert(const std::string& key, Texture* texture) {
    if (!texture || key.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    // emplace leaves an existing entry alone, so when two threads load one key, the later one gets
    // the earlier texture and its own goes away with its last reference.
    auto result = m_textures.emplace(key, texture);
    return result.first->second;
}

RefPtr<Texture> TextureCache::uploadAndInsert(Image* image, const std::string& key) {
    ENGINE_ASSERT_GL_THREAD();
    // Looks again because the key may have been cached between the caller's lookup and this run on
    // the GL thread; that saves a second upload.
    if (RefPtr<Texture> existing = find(key)) return existing;
    RefPtr<Texture> texture = RefPtr<Texture>::adopt(new Texture());
    if (!texture->initWithImage(image)) return nullptr;
    return insert(key, texture.get());
}

Texture* TextureCache::load(const std::string& path) {
    ENGINE_ASSERT_GL_THREAD();
    const bool premultiply = Image::premultiplyOnThisThread();
    const std::string key = keyFor(path, premultiply);
    if (key.empty()) {
        logf(kLogError, kTag, "no file \"%s\"", path.c_str());
        return nullptr;
    }
    // The map holds its own reference, so the raw pointer stays valid after the local one ends,
    // until the entry is dropped.
    if (RefPtr<Texture> cached = find(key)) return cached.get();
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    if (!image->initWithImageFile(Files::getInstance().fullPath(path), premultiply)) return nullptr;
    return uploadAndInsert(image.get(), key).get();
}

Texture* TextureCache::add(Image* image, const std::string& key) {
    ENGINE_ASSERT_GL_THREAD();
    if (!image || image->isEmpty() || key.empty()) {
        logf(kLogError, kTag, "nothing to add under \"%s\"", key.c_str());
        return nullptr;
    }
    return uploadAndInsert(image, normalise(key)).get();
}

void TextureCache::remove(Texture* texture) {
    if (!texture) return;
    // Declared before the lock, so destroyed after it: if this is the last reference, ~Texture
    // runs with m_mutex free. The loop goes on after a match because one texture may be cached
    // under several keys.
    RefPtr<Texture> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture) {
            dropped = std::move(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeKey(const std::string& key) {
    RefPtr<Texture> dropped;
    const std::string normalised = normalise(key);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& k : {key, normalised}) {
        auto it = m_textures.find(k);
        if (it != m_textures.end()) {
            dropped = std::move(it->second);
            m_textures.erase(it);
        }
    }
}

size_t TextureCache::removeUnused() {
    std::vector<RefPtr<Texture>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            // A count of 1 means the map's own reference is the last. It moves to the vector,
            // which is destroyed after the scoped lock ends.
            if (it->second->referenceCount() == 1) {
                dropped.push_back(std::move(it->second));
                it = m_textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    return dropped.size();
}

void TextureCache::removeAll() {
    std::unordered_map<std::string, RefPtr<Texture>> dropped;
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_textures);
}

size_t TextureCache::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_textures.size();
}

void TextureCache::loadAsync(const std::string& path, std::function<void(Texture*)> loaded,
                             std::function<void()> failed) {
    ENGINE_ASSERT_GL_THREAD();
    // The switch belongs to the calling thread, so its value is read here and travels in the
    // request; the loader thread would see its own.
    const bool premultiply = Image::premultiplyOnThisThread();
    const std::string key = keyFor(path, premultiply);
    if (key.empty()) {
        logf(kLogError, kTag, "no file \"%s\"", path.c_str());
        if (failed) failed();
        return;
    }
    if (RefPtr<Texture> cached = find(key)) {
        if (loaded) loaded(cached.get());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        if (m_stop) return;
        m_requests.push_back({Files::getInstance().fullPath(path), key, premultiply, std::move(loaded),
                              std::move(failed)});
        ++m_inFlight;
        if (!m_loader.joinable()) m_loader = std::thread([this] { loaderLoop(); });
    }
    m_loaderWake.notify_one();
}

bool TextureCache::isLoading() const {
    std::lock_guard<std::mutex> lock(m_loaderMutex);
    return m_inFlight > 0;
}

void TextureCache::loaderLoop() {
    for (;;) {
        Request request;
        bool uploadPending = false;
        {
            std::unique_lock<std::mutex> lock(m_loaderMutex);
            m_loaderWake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop) return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
            // Must be read before the find() below. The upload task caches its texture before
            // lowering the count, so once a successful upload no longer shows here, find() can
            // already see the result.
            uploadPending = m_uploadsPending.count(request.key) > 0;
        }
        // An earlier request for the key is on its way to the cache (its upload runs first, the
        // GL queue keeping order), or the key is cached already: answer from the cache.
        auto finishLookup = [this](Request& r) {
            auto loaded = std::move(r.loaded);
            auto failed = std::move(r.failed);
            const std::string key = r.key;
            postToGLThread([this, key, loaded, failed] {
                RefPtr<Texture> texture = find(key);
                if (texture) {
                    if (loaded) loaded(texture.get());
                } else if (failed) {
                    failed();
                }
                // Lowered after the callback, so isLoading() is still true inside it. The mutex is
                // not held during the callback, which may therefore call loadAsync again.
                std::lock_guard<std::mutex> lock(m_loaderMutex);
                --m_inFlight;
            });
        };
        if (uploadPending || find(request.key)) {
            finishLookup(request);
            continue;
        }
        RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
        const bool decoded = image->initWithImageFile(request.path, request.premultiply);
        auto loaded = std::move(request.loaded);
        auto failed = std::move(request.failed);
        const std::string key = request.key;
        if (!decoded) {
            postToGLThread([this, failed] {
                if (failed) failed();
                std::lock_guard<std::mutex> lock(m_loaderMutex);
                --m_inFlight;
            });
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(m_loaderMutex);
            // Counted before posting, so the next request for this key sees the upload as pending.
            // Three requests for one new, decodable path decode it once: the first raises the
            // count to 1, the others meet that count or the cached texture.
            ++m_uploadsPending[key];
        }
        postToGLThread([this, key, image, loaded, failed] {
            RefPtr<Texture> texture = uploadAndInsert(image.get(), key);
            {
                std::lock_guard<std::mutex> lock(m_loaderMutex);
                if (--m_uploadsPending[key] <= 0) m_uploadsPending.erase(key);
            }
            if (texture) {
                if (loaded) loaded(texture.get());
            } else if (failed) {
                failed();
            }
            std::lock_guard<std::mutex> lock(m_loaderMutex);
            --m_inFlight;
        });
    }
}

RefPtr<Texture> TextureCache::loadFromWorker(const std::string& path) { return loadFromWorkerAsync(path).get(); }

std::future<RefPtr<Texture>> TextureCache::loadFromWorkerAsync(const std::string& path) {
    auto result = std::make_shared<std::promise<RefPtr<Texture>>>();
    std::future<RefPtr<Texture>> done = result->get_future();
    auto answer = [&result, &done](RefPtr<Texture> texture) {
        result->set_value(std::move(texture));
        return std::move(done);
    };
    // Waiting on the GL thread for the posted upload would block the very thread that has to run
    // it, so it loads directly.
    if (isGLThread()) return answer(RefPtr<Texture>(load(path)));
    const bool premultiply = Image::premultiplyOnThisThread();
    const std::string key = keyFor(path, premultiply);
    if (key.empty()) {
        logf(kLogError, kTag, "no file \"%s\"", path.c_str());
        return answer(nullptr);
    }
    if (RefPtr<Texture> cached = find(key)) return answer(cached);
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    if (!image->initWithImageFile(Files::getInstance().fullPath(path), premultiply)) return answer(nullptr);
    // The task shares ownership of the promise, which stays alive until the upload has run even if
    // the caller has dropped the future.
    postToGLThread([this, key, image, result] { result->set_value(uploadAndInsert(image.get(), key)); });
    return done;
}

}  // namespace engine
