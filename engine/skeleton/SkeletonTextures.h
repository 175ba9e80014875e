// Texture glue of the skeleton runtime: the process-wide slot texture map (a name standing for
// a texture that is not in the texture cache, so an in-memory atlas page can show it) and the
// default page texture look-up the atlases use.
// Relies on engine/render (Texture, TextureCache).
// Threads: every function may be called from any thread; the map has its own lock, held only
// for the map operation itself (never while a texture is loaded).
#pragma once

#include <string>

namespace engine {

class Texture;

class SlotTextureMap {
public:
    // Adds the entry when the name is absent; an existing entry stays unchanged. The texture is
    // not retained: whoever adds it keeps it alive until it removes the entry. Null: nothing.
    static void add(const std::string& name, Texture* texture);
    // Erases the entry when present; the texture is not released.
    static void remove(const std::string& name);
    // The texture or null; not retained.
    static Texture* find(const std::string& name);
    // The texture with one reference for the caller, taken under the lock, or null.
    static Texture* retain(const std::string& name);
    static void clear();
};

// The page texture of an atlas page path, with one reference for the caller: the slot texture
// map's entry for the path first, else the texture cache's texture for it (loaded when missing:
// on the GL thread at once, on a worker decoded there and uploaded on the GL thread, the worker
// waiting); null when neither has it.
Texture* defaultSkeletonPageTexture(const std::string& path);

}  // namespace engine
