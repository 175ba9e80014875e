/*
 * Turns sheet plists into frames kept in a map by name. The file-based loaders find the plist and
 * its page image and load the texture; they and the loader given a texture then meet in
 * addFromDictionary, which settles the key layout, reads and checks each entry and stores the
 * frame under its name and aliases. A problem with the sheet as a whole fails before the map is
 * touched, while a bad entry is only skipped and counted for one summary log line. Each name holds
 * a reference to its frame, and the removal of unused frames depends on that count.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PlistFile.h"

namespace engine {

namespace {

const char* kTag = "SpriteFrameCache";

// Reads numbers out of "{a,b}" or "{{a,b},{c,d}}" with optional spaces; `count` numbers exactly.
bool parseBraced(const std::string& text, float* values, int count) {
    // Numbers are collected here first, so `values` stays untouched when the text is rejected.
    std::vector<float> found;
    const char* p = text.c_str();
    int depth = 0;
    // True at the start and after "{" or ",", where a number or a nested brace has to follow. This
    // is what rejects "{}", "{1,}" and "{,1}".
    bool expectNumber = true;
    while (*p) {
        const char c = *p;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++p;
        } else if (c == '{') {
            ++depth;
            expectNumber = true;
            ++p;
        } else if (c == '}') {
            // Fails on a closing brace without an opening one, and on one that follows a comma
            // directly.
            if (--depth < 0 || expectNumber) return false;
            ++p;
        } else if (c == ',') {
            if (expectNumber || depth == 0) return false;
            expectNumber = true;
            ++p;
        } else {
            // Two numbers need a comma between them, so "{1 2}" fails, as does any number outside
            // the braces.
            if (!expectNumber || depth == 0) return false;
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            if (end == p || !std::isfinite(v)) return false;
            found.push_back(static_cast<float>(v));
            expectNumber = false;
            // Continues where strtod stopped; the next character must then be a space, comma or
            // brace to be accepted.
            p = end;
        }
    }
    if (depth != 0 || static_cast<int>(found.size()) != count) return false;
    for (int i = 0; i < count; ++i) values[i] = found[size_t(i)];
    return true;
}

bool parsePoint(const Value& v, Vec2& out) {
    float n[2];
    if (v.type() != Value::Type::String || !parseBraced(v.asString(), n, 2)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool parseRect(const Value& v, Rect& out) {
    float n[4];
    if (v.type() != Value::Type::String || !parseBraced(v.asString(), n, 4)) return false;
    // Shape check: exactly two nested pairs, "{{x,y},{w,h}}".
    const std::string& s = v.asString();
    // parseBraced would also pass the flat "{1,2,3,4}" with its four numbers. Counting the opening
    // braces tells them apart: one there, three in "{{1,2},{3,4}}".
    size_t opens = 0;
    for (char c : s) opens += c == '{';
    if (opens != 3) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Also takes numbers written as strings or booleans. NaN must not get through: every comparison
// with it is false, so it would slip past the later size and page checks.
bool finiteNumber(const Value& v, float& out) {
    if (!v.isNumber() && v.type() != Value::Type::String && v.type() != Value::Type::Bool) return false;
    const double d = v.asDouble();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

std::string folderOf(const std::string& path) {
    // Keeps the slash so a file name can be appended: "ui/a.plist" gives "ui/", and "a.plist"
    // gives an empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One frame of the given key layout; false with the reason when a key is missing or malformed.
bool readFrame(const ValueMap& f, int format, Rect& rect, bool& rotated, Vec2& offset, Size& original,
               std::vector<std::string>& aliases, std::string& why) {
    // Null means the key is absent, which lets optional keys be skipped while a malformed value
    // still fails the frame.
    auto get = [&](const char* key) -> const Value* {
        auto it = f.find(key);
        return it == f.end() ? nullptr : &it->second;
    };
    rotated = false;
    offset = Vec2::ZERO;
    // Layout 0 stores each number under its own key and has no rotation. The other layouts use
    // brace strings.
    if (format == 0) {
        float x, y, w, h, ox = 0, oy = 0, ow = 0, oh = 0;
        for (auto [key, dst] : {std::pair<const char*, float*>{"x", &x}, {"y", &y}, {"width", &w}, {"height", &h}}) {
            const Value* v = get(key);
            if (!v || !finiteNumber(*v, *dst)) {
                why = std::string("bad or missing ") + key;
                return false;
            }
        }
        for (auto [key, dst] : {std::pair<const char*, float*>{"offsetX", &ox},
                                {"offsetY", &oy},
                                {"originalWidth", &ow},
                                {"originalHeight", &oh}}) {
            const Value* v = get(key);
            if (v && !finiteNumber(*v, *dst)) {
                why = std::string("bad ") + key;
                return false;
            }
        }
        rect = Rect(x, y, w, h);
        offset = Vec2(ox, oy);
        // Some writers store negative original sizes.
        original = Size(std::fabs(ow), std::fabs(oh));
        // Without an original size the image counts as untrimmed, and the packed size is used for
        // that side.
        if (!get("originalWidth")) original.width = w;
        if (!get("originalHeight")) original.height = h;
    } else {
        // Layouts 1 and 2 share their key names; layout 3 has its own.
        const char* rectKey = format == 3 ? "textureRect" : "frame";
        const char* offsetKey = format == 3 ? "spriteOffset" : "offset";
        const char* sizeKey = format == 3 ? "spriteSourceSize" : "sourceSize";
        const Value* r = get(rectKey);
        if (!r || !parseRect(*r, rect)) {
            why = std::string("bad or missing ") + rectKey;
            return false;
        }
        if (const Value* o = get(offsetKey)) {
            if (!parsePoint(*o, offset)) {
                why = std::string("bad ") + offsetKey;
                return false;
            }
        }
        // Default for an untrimmed image, overwritten below when the entry gives a source size.
        original = rect.size;
        if (const Value* s = get(sizeKey)) {
            Vec2 p;
            if (!parsePoint(*s, p)) {
                why = std::string("bad ") + sizeKey;
                return false;
            }
            original = Size(std::fabs(p.x), std::fabs(p.y));
        }
        // Layout 1 does not look for rotation, so its frames stay upright.
        if (format >= 2) {
            if (const Value* rot = get(format == 3 ? "textureRotated" : "rotated")) rotated = rot->asBool();
        }
        if (format == 3) {
            if (const Value* a = get("aliases")) {
                // Aliases are optional extras: a wrong type, or an empty or non-string name, is
                // ignored without failing the frame.
                if (a->type() == Value::Type::Vector) {
                    for (const Value& name : a->asValueVector())
                        if (name.type() == Value::Type::String && !name.asString().empty())
                            aliases.push_back(name.asString());
                }
            }
        }
    }
    // Sizes are whole pixels.
    rect.size = Size(std::round(rect.size.width), std::round(rect.size.height));
    original = Size(std::round(original.width), std::round(original.height));
    // Tested after rounding, so a width of 0.4 has become 0 and is refused here.
    if (rect.size.width <= 0 || rect.size.height <= 0) {
        why = "empty rectangle";
        return false;
    }
    return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache s_instance;
    return s_instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    const std::string full = Files::getInstance().fullPath(plist);
    if (full.empty()) {
        logf(kLogError, kTag, "%s: no such sheet", plist.c_str());
        return false;
    }
    ValueMap root;
    if (!readPlistDict(full, kTag, root)) return false;
    auto framesIt = root.find("frames");
    // Checked before the page is loaded, so a plist without frames costs no texture.
    // addFromDictionary tests it again for the loader that goes there directly.
    if (framesIt == root.end() || framesIt->second.type() != Value::Type::Map) {
        logf(kLogError, kTag, "%s: no frames dict", plist.c_str());
        return false;
    }
    auto metaIt = root.find("metadata");
    // A page given by the caller wins over the one named in the metadata.
    std::string page = textureFile;
    if (page.empty() && metaIt != root.end() && metaIt->second.type() == Value::Type::Map) {
        const Value& name = metaIt->second["textureFileName"];
        // The name is relative to the plist's resolved folder: "ui/a.plist" naming "a.png" loads
        // "ui/a.png".
        if (name.type() == Value::Type::String && !name.asString().empty()) page = folderOf(full) + name.asString();
    }
    if (page.empty()) {
        logf(kLogError, kTag, "%s: names no page image", plist.c_str());
        return false;
    }
    if (!Files::getInstance().exists(page)) {
        logf(kLogError, kTag, "%s: page image %s not found", plist.c_str(), page.c_str());
        return false;
    }
    // The texture has to exist before the frames are read, because they are checked against its
    // pixel size.
    Texture* texture = TextureCache::getInstance().load(page);
    if (!texture) {
        logf(kLogError, kTag, "%s: page image %s does not load", plist.c_str(), page.c_str());
        return false;
    }
    return addFromDictionary(plist, root, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    // Without a texture, falls back to the page named in the sheet's metadata. With one, that name
    // is not consulted.
    if (!texture) return addSpriteFramesWithFile(plist);
    ValueMap root;
    if (!readPlistDict(plist, kTag, root)) return false;
    return addFromDictionary(plist, root, texture);
}

bool SpriteFrameCache::addFromDictionary(const std::string& plist, const ValueMap& root, Texture* texture) {
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.type() != Value::Type::Map) {
        logf(kLogError, kTag, "%s: no frames dict", plist.c_str());
        return false;
    }
    // Sheets without metadata or without a format value are read as layout 0.
    int format = 0;
    auto metaIt = root.find("metadata");
    if (metaIt != root.end() && metaIt->second.type() == Value::Type::Map) {
        const Value& f = metaIt->second["format"];
        if (!f.isNull()) {
            const double d = f.asDouble();
            // The range test is written as a negation so that NaN fails it too. The floor test
            // turns away fractions such as 2.5.
            if (!(d >= 0 && d <= 3) || d != std::floor(d)) {
                logf(kLogError, kTag, "%s: unknown sheet format %s", plist.c_str(), f.asString().c_str());
                return false;
            }
            format = static_cast<int>(d);
        }
    }

    const float pageW = float(texture->pixelsWide()), pageH = float(texture->pixelsHigh());
    int skipped = 0, replaced = 0, adjusted = 0;
    std::string firstSkip;
    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        std::vector<std::string> aliases;
        std::string why;
        bool ok = value.type() == Value::Type::Map;
        if (!ok) why = "not a dict";
        // The `&&` keeps asValueMap() from being called on a value that is not a dict.
        ok = ok && readFrame(value.asValueMap(), format, rect, rotated, offset, original, aliases, why);
        if (ok) {
            // The frame must lie on the page (a rotated one covers h x w pixels there).
            const float w = rotated ? rect.size.height : rect.size.width;
            const float h = rotated ? rect.size.width : rect.size.height;
            // A rotated 40x20 frame covers 20x40 page pixels: at x = 490 on a page 512 wide it
            // ends at 510 and fits, while upright it would reach 530 and be skipped. Touching the
            // page edge exactly is allowed.
            if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + w > pageW || rect.origin.y + h > pageH) {
                ok = false;
                why = "rectangle leaves the page";
            }
        }
        if (!ok) {
            // Only the first reason is kept, so a broken sheet gives one log line rather than one
            // per frame.
            if (skipped++ == 0) firstSkip = name + ": " + why;
            continue;
        }
        // The original image can't be smaller than its packed part. Each side is raised on its
        // own: 0x50 with a packed 32x32 becomes 32x50.
        if (original.width < rect.size.width || original.height < rect.size.height) {
            original = Size(std::max(original.width, rect.size.width), std::max(original.height, rect.size.height));
            ++adjusted;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        // The entry's own name goes first and is then stored the same way as the aliases, all
        // pointing to one shared frame object.
        aliases.insert(aliases.begin(), name);
        for (const std::string& n : aliases) {
            auto it = m_frames.find(n);
            if (it != m_frames.end()) {
                ++replaced;
                // The last frame stored under a name wins, also within one sheet. The map gives up
                // only its own reference, so a holder of the old frame keeps it.
                it->second = frame;
            } else {
                m_frames.emplace(n, frame);
            }
        }
    }
    if (skipped || replaced || adjusted) {
        std::string note;
        if (skipped) note += std::to_string(skipped) + " frames skipped (first " + firstSkip + ")";
        if (replaced) note += std::string(note.empty() ? "" : "; ") + std::to_string(replaced) + " names replaced";
        if (adjusted)
            note += std::string(note.empty() ? "" : "; ") + std::to_string(adjusted) +
                    " original sizes raised to the packed size";
        // Skipped frames make it a warning; replaced names and raised sizes alone are only
        // information.
        logf(skipped ? kLogWarn : kLogInfo, kTag, "%s: %s", plist.c_str(), note.c_str());
    }
    // Still true when some or even all entries were skipped; callers that need a certain frame
    // must look it up.
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored, so an existing entry under that name stays.
    if (frame) m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    // The caller gets no reference of its own and must retain the frame to keep it past a removal
    // or replacement.
    return it == m_frames.end() ? nullptr : it->second.get();
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame listed under several names (aliases) holds one reference per name.
    std::unordered_map<SpriteFrame*, int> names;
    // Counted before anything is erased: a frame under three names with a count of 3 is held by
    // the map alone, and a count of 4 means someone else uses it.
    for (const auto& kv : m_frames) ++names[kv.second.get()];
    size_t removed = 0;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // The count drops with each erased name while the tally stays: 3, 2 and 1 are all <= 3, so
        // every alias goes. Testing for equality would stop after the first.
        if (it->second->referenceCount() <= names[it->second.get()]) {
            it = m_frames.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    // Counts names, not frames, so a frame with two aliases adds three.
    return removed;
}

// Takes away this one name; aliases of the same frame stay, and an unknown name does nothing.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

}  // namespace engine
