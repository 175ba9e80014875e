// Texture atlases for skeletons: the page-and-region text that goes with a skeleton file (read
// from a file or from text built in memory), the pages with their textures and the regions with
// their page coordinates.
// Relies on engine/io/Files for reading, engine/base for logging and reference counting. The
// page texture comes from a hook the texture glue installs (SkeletonTextures.h), so this file
// never touches GL.
// Threads: atlases may be made, read and destroyed on any thread. The hook is process-wide:
// set it on the GL thread before workers make atlases (tests replace it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct AtlasPage {
    std::string name;  // as written in the text
    std::string path;  // folder + name: what the texture hook is asked for
    std::string format = "RGBA8888";
    std::string minFilter = "Nearest";
    std::string magFilter = "Nearest";
    std::string repeat = "none";
    bool premultiplied = false;  // only the newer format says so ("pma")
    // Pixel size: the texture's when there is one, else the "size" line.
    int width = 0;
    int height = 0;
    Texture* texture = nullptr;  // retained by the atlas; null without a texture
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0;                            // top-left corner in the page, y down
    int width = 0, height = 0;                   // packed size, unrotated orientation
    int originalWidth = 0, originalHeight = 0;   // may be negative (a flipped image)
    int offsetX = 0, offsetY = 0;                // stripped from the left and the bottom
    bool rotate = false;                         // stored turned 90 degrees counter-clockwise
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;          // page coordinates, v down
};

class Atlas {
public:
    // Answers the texture for a page path with one reference for the caller (the atlas releases
    // it with the page), or null.
    using PageTextureHook = std::function<Texture*(const std::string& path)>;

    // Replaces the process-wide hook; an empty function restores the glue's default (slot
    // texture map, then the texture cache). Answers nothing; thread-safe.
    static void setPageTextureHook(PageTextureHook hook);

    // Reads the atlas file (through Files); the page images are relative to its folder.
    // Null with a reason in `error` (optional) when the file is missing or malformed; no log
    // line: the caller names the files in its own.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path, std::string* error = nullptr);
    // Parses atlas text; page images are relative to `folder` ("" or ending in '/').
    static std::unique_ptr<Atlas> createFromText(const std::string& text, const std::string& folder,
                                                 std::string* error = nullptr);

    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    // Releases the page textures.
    ~Atlas();

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return m_pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& regions() const { return m_regions; }
    // The first region of that exact name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    bool parse(const std::string& text, const std::string& folder, std::string* error);

    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<std::unique_ptr<AtlasRegion>> m_regions;
};

}  // namespace engine
