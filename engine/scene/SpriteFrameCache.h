// The sprite-frame cache: frames of packed sheet textures by name, read from sheet property
// lists (frame key layouts 0 to 3: rectangle, rotation, trim offset, original size; aliases of
// layout 3), looked up by exact name, dropped when nothing else uses them.
// Relies on io/ (Files, the plist reader), render/ (TextureCache) and scene/SpriteFrame.
// Threads: GL thread only.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Texture;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a sheet plist and adds its frames. The page image is `textureFile` when given (a
    // sheet pair names its image), else the metadata's textureFileName next to the plist.
    // False, with one log line, when the plist cannot be read or has no frames dict, its format
    // is not 0 to 3, or the page image does not load. A frame whose keys are missing or malformed,
    // or whose rectangle leaves the page, is skipped; a name already cached is replaced by the new
    // frame; both are noted in one log line per sheet. An original size smaller than the packed
    // size is raised to it.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);

    // Adds or replaces one frame under the name (a null frame changes nothing).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that exact name, or null. Owned by the cache (retain it to keep it).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Drops the frames that only the cache holds; answers how many names were dropped.
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    size_t size() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    bool addFromDictionary(const std::string& plist, const ValueMap& root, Texture* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
};

}  // namespace engine
