/*
 * Turns atlas text into pages and named regions with texture coordinates. createFromFile finds and
 * reads the file, createFromText builds the atlas, and parse does the work in three passes: the
 * lines, then the page textures, then the coordinates. That order matters, because a loaded
 * texture's real size replaces the one in the text before coordinates are divided by it. Regions
 * hold plain pointers to pages owned by the same atlas, so they must not outlive it.
 */
#include "engine/skeleton/Atlas.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonTextures.h"

namespace engine {

namespace {

std::mutex s_hookMutex;
Atlas::PageTextureHook s_hook;

// Trimming also removes the carriage return left by Windows line ends. The casts are needed
// because isspace is undefined for negative char values.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// "key: values" with a key of two or more letters (so "D:\x" stays a name).
bool splitProperty(const std::string& line, std::string& key, std::vector<std::string>& values) {
    // Splits "size: 64, 32" into the key "size" and the values "64" and "32". A digit, space or
    // other non-letter before the colon makes the line a name. On success values holds at least
    // one string, possibly empty, so parse can read values[0] without a check.
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        if (!std::isalpha(static_cast<unsigned char>(line[i]))) return false;
    }
    key = line.substr(0, colon);
    values.clear();
    const std::string rest = line.substr(colon + 1);
    size_t start = 0;
    while (true) {
        const size_t comma = rest.find(',', start);
        values.push_back(trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// Decimal number (our own atlas text prints "%f"), rounded to the nearest int and clamped.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The whole string must be a number: "64.000000" gives 64, while "12px" is refused, as are
    // infinity and NaN. Clamping comes before the cast because converting an out-of-range double
    // to int is undefined.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return false;
    const double r = std::round(d);
    out = r >= double(INT_MAX) ? INT_MAX : r <= double(INT_MIN) ? INT_MIN : int(r);
    return true;
}

// Extra values are ignored. On failure out may be partly written; parse gives up at that point and
// does not use it.
bool ints(const std::vector<std::string>& values, size_t count, int* out) {
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!toInt(values[i], out[i])) return false;
    }
    return true;
}

// Only the first string is lowered, so b must be given in lower case. Both must end together, so
// "tru" does not match "true".
bool lowerEquals(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

Texture* pageTexture(const std::string& path) {
    Atlas::PageTextureHook hook;
    {
        // The hook is copied under the lock and called outside it. Otherwise a hook that sets a
        // new hook would deadlock, and a slow texture load would block other threads here.
        std::lock_guard<std::mutex> lock(s_hookMutex);
        hook = s_hook;
    }
    return hook ? hook(path) : defaultSkeletonPageTexture(path);
}

}  // namespace

// An empty function brings back the default loader. Atlases already parsed keep their textures,
// since the hook is asked only during parse.
void Atlas::setPageTextureHook(PageTextureHook hook) {
    std::lock_guard<std::mutex> lock(s_hookMutex);
    s_hook = std::move(hook);
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path, std::string* error) {
    Files& files = Files::getInstance();
    const std::string full = files.fullPath(path);
    if (full.empty()) {
        if (error) *error = "atlas file not found: " + path;
        return nullptr;
    }
    const std::string text = files.readText(full);
    if (text.empty()) {
        if (error) *error = "atlas file empty or unreadable: " + path;
        return nullptr;
    }
    // The folder keeps its trailing slash, so "anim/hero.atlas" gives "anim/" and a page name can
    // be appended directly. Page images are therefore looked for beside the atlas file.
    const size_t slash = full.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    return createFromText(text, folder, error);
}

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& folder, std::string* error) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    // parse writes through its error pointer unchecked, so it gets a local string here; the
    // caller's pointer may be null. After a failure the half-built atlas is destroyed.
    std::string why;
    if (!atlas->parse(text, folder, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    return atlas;
}

Atlas::~Atlas() {
    for (auto& page : m_pages) {
        // Gives back the texture obtained in parse, one release per page; a page whose texture did
        // not load has none.
        if (page->texture) page->texture->release();
    }
}

// A linear search with an exact, case-sensitive match. When several regions share a name, for
// instance with different index values, the first in the text is returned.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& region : m_regions) {
        if (region->name == name) return region.get();
    }
    return nullptr;
}

// The meaning of a line depends on what came before it. A name opens a page if none is open, else
// a region in that page; a property belongs to the open region, or to the page while it has no
// region yet. Unknown keys are skipped, but a bad value in a key that is read stops the parse with
// the line number.
bool Atlas::parse(const std::string& text, const std::string& folder, std::string* error) {
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool sizeSet = false, origSet = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        *error = "atlas line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    // Region defaults that depend on the size: orig = size when the text gives none.
    auto finishRegion = [&]() {
        if (region && !origSet && sizeSet) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        region = nullptr;
        sizeSet = origSet = false;
    };

    size_t pos = 0;
    // A text that ends in a newline gives one last empty line here, which merely closes the
    // region. Moving pos past the end of the text then stops the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        ++lineNumber;

        if (line.empty()) {
            finishRegion();
            page = nullptr;  // a blank line ends the page
            continue;
        }
        std::string key;
        std::vector<std::string> values;
        const bool isProperty = splitProperty(line, key, values);
        if (!isProperty) {
            finishRegion();
            if (!page) {
                auto p = std::make_unique<AtlasPage>();
                p->name = line;
                p->path = folder + line;
                page = p.get();
                m_pages.push_back(std::move(p));
            } else {
                auto r = std::make_unique<AtlasRegion>();
                r->name = line;
                r->page = page;
                region = r.get();
                m_regions.push_back(std::move(r));
            }
            continue;
        }
        if (!page) return fail("property before a page name");
        int n[4] = {0, 0, 0, 0};
        if (!region) {
            if (key == "size") {
                if (!ints(values, 2, n)) return fail("bad page size");
                page->width = n[0];
                page->height = n[1];
            } else if (key == "format") {
                page->format = values[0];
            } else if (key == "filter") {
                page->minFilter = values[0];
                page->magFilter = values.size() > 1 ? values[1] : values[0];
            } else if (key == "repeat") {
                page->repeat = values[0];
            } else if (key == "pma") {
                page->premultiplied = lowerEquals(values[0], "true");
            }
            continue;  // other page keys are not needed
        }
        if (key == "rotate") {
            if (lowerEquals(values[0], "true")) {
                region->rotate = true;
            } else if (lowerEquals(values[0], "false")) {
                region->rotate = false;
            } else if (toInt(values[0], n[0])) {
                region->rotate = n[0] == 90;  // newer exports give degrees
            } else {
                return fail("bad rotate value");
            }
        } else if (key == "xy") {
            if (!ints(values, 2, n)) return fail("bad xy");
            region->x = n[0];
            region->y = n[1];
        } else if (key == "size") {
            if (!ints(values, 2, n)) return fail("bad region size");
            region->width = n[0];
            region->height = n[1];
            sizeSet = true;
        } else if (key == "bounds") {
            if (!ints(values, 4, n)) return fail("bad bounds");
            region->x = n[0];
            region->y = n[1];
            region->width = n[2];
            region->height = n[3];
            sizeSet = true;
        } else if (key == "orig") {
            if (!ints(values, 2, n)) return fail("bad orig");
            region->originalWidth = n[0];
            region->originalHeight = n[1];
            origSet = true;
        } else if (key == "offset") {
            if (!ints(values, 2, n)) return fail("bad offset");
            region->offsetX = n[0];
            region->offsetY = n[1];
        } else if (key == "offsets") {
            if (!ints(values, 4, n)) return fail("bad offsets");
            region->offsetX = n[0];
            region->offsetY = n[1];
            region->originalWidth = n[2];
            region->originalHeight = n[3];
            origSet = true;
        } else if (key == "index") {
            if (!ints(values, 1, n)) return fail("bad index");
            region->index = n[0];
        }
        // split, pad and custom values are not used by skeletons
    }
    finishRegion();

    // Textures are requested only after the whole text has parsed, so a malformed atlas loads
    // none. Without a texture the size from the text stays and coordinates can still be computed.
    for (auto& p : m_pages) {
        p->texture = pageTexture(p->path);
        if (p->texture) {
            p->width = p->texture->pixelsWide();
            p->height = p->texture->pixelsHigh();
        }
    }
    for (auto& r : m_regions) {
        const float pw = r->page->width > 0 ? float(r->page->width) : 0.0f;
        const float ph = r->page->height > 0 ? float(r->page->height) : 0.0f;
        // A rotated region lies on its side in the page, so its width and height swap. A 64 x 32
        // region at x 128, y 0 on a 256 x 256 page covers 32 across and 64 down: u 0.5, u2 0.625,
        // v 0, v2 0.25.
        const double w = r->rotate ? r->height : r->width;
        const double h = r->rotate ? r->width : r->height;
        // A page with no usable size would mean dividing by zero, so its regions keep their
        // initial coordinates. The sums are done in double because x and width can each be as
        // large as INT_MAX and would overflow as ints.
        if (pw > 0 && ph > 0) {
            r->u = float(r->x / double(pw));
            r->v = float(r->y / double(ph));
            r->u2 = float((r->x + w) / double(pw));
            r->v2 = float((r->y + h) / double(ph));
        }
    }
    return true;
}

}  // namespace engine
