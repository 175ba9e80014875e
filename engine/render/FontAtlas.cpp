/*
 * Turns code points into glyph bitmaps packed in texture pages. find() returns a cached atlas or
 * opens one; glyph() looks a code point up and on a miss runs rasterise(), which hands the outline
 * and fill bitmaps to place() to be copied into a page's CPU coverage. Nothing reaches GL until
 * texture() uploads the rows changed since its last upload, so a caller asks for its glyphs first
 * and for the page texture after. Coverage stays in memory, so a lost texture is rebuilt without
 * rasterising again.
 */
#include "engine/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/io/Files.h"
#include "engine/render/GLState.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

const char* const kTag = "engine";

FT_Library library() {
    static FT_Library s_library = nullptr;
    // Set before the attempt, so a failed start is logged once and later calls just get null.
    static bool s_tried = false;
    if (!s_tried) {
        s_tried = true;
        if (FT_Init_FreeType(&s_library) != 0) {
            log(kLogError, kTag, "FontAtlas: FreeType does not start");
            s_library = nullptr;
        }
    }
    return s_library;
}

using AtlasKey = std::tuple<std::string, long, int>;

// Both caches live for the process: atlases own GL textures, which must never be deleted by
// static destruction after the context is gone.
std::map<AtlasKey, RefPtr<FontAtlas>>& atlasCache() {
    static auto* s_cache = new std::map<AtlasKey, RefPtr<FontAtlas>>();
    return *s_cache;
}
std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>>& fileCache() {
    static auto* s_cache = new std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>>();
    return *s_cache;
}

// FreeType lengths are 26.6 fixed point, 64 units to a pixel. For v = 65, just over one pixel,
// ceilPixels gives 128 >> 6 = 2 and roundPixels 97 >> 6 = 1.
int ceilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int roundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

}  // namespace

FontAtlas* FontAtlas::find(const std::string& fontFile, float size, int outline) {
    ENGINE_ASSERT_GL_THREAD();
    // Written as a negated range so that NaN is refused too.
    if (!(size >= 1.0f && size <= 1000.0f)) {
        logf(kLogError, kTag, "FontAtlas: size %g refused for %s", static_cast<double>(size), fontFile.c_str());
        return nullptr;
    }
    const std::string path = Files::isAbsolutePath(fontFile) ? fontFile : Files::getInstance().fullPath(fontFile);
    if (path.empty()) {
        logf(kLogError, kTag, "FontAtlas: no font file %s", fontFile.c_str());
        return nullptr;
    }
    if (outline < 0) outline = 0;
    // The size is keyed in 1/64 pixel, so sizes that round alike share an atlas: 12.3 becomes 787,
    // and the face opens at 787 / 64 = 12.296875.
    const long size64 = std::lround(size * 64.0f);
    const AtlasKey key(path, size64, outline);
    auto& cache = atlasCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();

    RefPtr<FontAtlas> atlas = RefPtr<FontAtlas>::adopt(new FontAtlas());
    // A failed open is not cached, so the next call with this key tries again.
    if (!atlas->open(path, static_cast<float>(size64) / 64.0f, outline)) return nullptr;
    cache[key] = atlas;
    return atlas.get();
}

FontAtlas::FontAtlas() = default;

// The body runs before the members go, so the face is closed while m_fileBytes still holds the
// bytes FreeType reads.
FontAtlas::~FontAtlas() {
    if (m_stroker) FT_Stroker_Done(static_cast<FT_Stroker>(m_stroker));
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

bool FontAtlas::open(const std::string& path, float size, int outline) {
    FT_Library lib = library();
    if (!lib) return false;
    auto& files = fileCache();
    auto it = files.find(path);
    if (it == files.end()) {
        auto bytes = std::make_shared<const std::vector<uint8_t>>(Files::getInstance().readBytes(path));
        if (bytes->empty()) {
            logf(kLogError, kTag, "FontAtlas: cannot read %s", path.c_str());
            return false;
        }
        it = files.emplace(path, bytes).first;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, it->second->data(), static_cast<FT_Long>(it->second->size()), 0, &face) != 0) {
        logf(kLogError, kTag, "FontAtlas: %s is not a font FreeType reads", path.c_str());
        files.erase(it);
        return false;
    }
    // Stored before the later steps, so the destructor closes the face when one of them fails.
    m_face = face;
    m_fileBytes = it->second;
    m_path = path;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // At 72 dpi a point is a pixel, so the 26.6 size is in pixels; a width of 0 means the same as
    // the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) != 0) {
        logf(kLogError, kTag, "FontAtlas: %s has no size %g", path.c_str(), static_cast<double>(size));
        return false;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_ascender = ceilPixels(metrics.ascender);
    // FreeType's descender is negative below the baseline. The sign is turned before rounding up,
    // so -275 gives 338 >> 6 = 5.
    m_descender = ceilPixels(-metrics.descender);
    // Not less than ascender plus descender, so the rounded-up extents of neighbouring lines do
    // not overlap.
    m_lineHeight = std::max(roundPixels(metrics.height), m_ascender + m_descender);
    if (outline > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(lib, &stroker) != 0) {
            log(kLogError, kTag, "FontAtlas: no stroker; outline dropped");
        } else {
            // The radius is in 1/64 pixel. m_outline is set only once the stroker exists, so
            // outline() stays 0 when the outline was dropped.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            m_stroker = stroker;
            m_outline = outline;
        }
    }
    return true;
}

const AtlasGlyph* FontAtlas::glyph(char32_t codePoint) {
    auto it = m_glyphs.find(codePoint);
    if (it != m_glyphs.end()) return it->second.get();
    // Failures are remembered, so a code point that cannot be rasterised is tried once and not at
    // each lookup.
    if (m_missing.count(codePoint)) return nullptr;
    auto g = std::make_unique<AtlasGlyph>();
    if (!rasterise(codePoint, *g)) {
        m_missing[codePoint] = true;
        return nullptr;
    }
    return m_glyphs.emplace(codePoint, std::move(g)).first->second.get();
}

int FontAtlas::kerning(char32_t left, char32_t right) const {
    FT_Face face = static_cast<FT_Face>(m_face);
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{0, 0};
    const FT_UInt a = FT_Get_Char_Index(face, left);
    const FT_UInt b = FT_Get_Char_Index(face, right);
    if (!a || !b || FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return roundPixels(delta.x);
}

namespace {

// Renders a glyph object to an 8-bit bitmap glyph; null when FreeType refuses.
FT_BitmapGlyph toBitmap(FT_Glyph glyph) {
    // The last argument destroys the source glyph on success; on failure it is still owned here
    // and has to be freed.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    return reinterpret_cast<FT_BitmapGlyph>(glyph);
}

}  // namespace

bool FontAtlas::rasterise(char32_t codePoint, AtlasGlyph& out) {
    FT_Face face = static_cast<FT_Face>(m_face);
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (!index) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    out.advance = roundPixels(face->glyph->advance.x);
    // A blank such as a space succeeds with its advance alone, leaving both bitmaps empty.
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) return true;

    FT_Glyph source = nullptr;
    if (FT_Get_Glyph(face->glyph, &source) != 0) return false;

    bool ok = true;
    // Takes ownership of the bitmap and frees it whether or not it was placed; null is ignored. A
    // bitmap that fits no page clears ok, which fails the whole glyph.
    auto store = [&](FT_BitmapGlyph bitmap, GlyphBitmap& target) {
        if (!bitmap) return;
        const FT_Bitmap& b = bitmap->bitmap;
        if (b.pixel_mode == FT_PIXEL_MODE_GRAY && b.width > 0 && b.rows > 0) {
            if (place(b.buffer, b.pitch, static_cast<int>(b.width), static_cast<int>(b.rows), target)) {
                target.left = bitmap->left;
                target.top = bitmap->top;
            } else {
                ok = false;
            }
        }
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(bitmap));
    };

    if (m_stroker) {
        FT_Glyph stroked = nullptr;
        if (FT_Glyph_Copy(source, &stroked) == 0) {
            // The outside border alone: the glyph grown by the outline width, drawn beneath the fill.
            if (FT_Glyph_StrokeBorder(&stroked, static_cast<FT_Stroker>(m_stroker), 0, 1) == 0) {
                store(toBitmap(stroked), out.outline);
            } else {
                FT_Done_Glyph(stroked);
            }
        }
    }
    // Comes last, because toBitmap destroys source, from which the stroked copy is made.
    store(toBitmap(source), out.fill);
    if (!ok) logf(kLogError, kTag, "FontAtlas: glyph U+%04X does not fit a page", static_cast<unsigned>(codePoint));
    return ok;
}

// Packs bitmaps left to right on shelves in the last page; earlier pages are not returned to. In
// an empty page a 20 x 30 bitmap takes a 22 x 32 cell: it lands at (1, 1), shelfX becomes 22,
// shelfHeight 32, and rows 1 to 30 are marked dirty.
bool FontAtlas::place(const uint8_t* rows, int pitch, int width, int height, GlyphBitmap& out) {
    const int w = width + 2, h = height + 2;  // one clear texel around, so linear filtering never bleeds
    if (w > kPageSize || h > kPageSize) return false;
    if (m_pages.empty()) m_pages.emplace_back();
    Page* page = &m_pages.back();
    if (page->shelfX + w > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + h > kPageSize) {
        m_pages.emplace_back();
        // Taken again, since growing m_pages may move its elements.
        page = &m_pages.back();
    }
    if (page->coverage.empty()) page->coverage.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);

    const int x = page->shelfX + 1, y = page->shelfY + 1;
    for (int row = 0; row < height; ++row) {
        // With a negative pitch the rows are taken from the far end of the buffer, so the page
        // still gets the top row first.
        const uint8_t* src = pitch >= 0 ? rows + static_cast<ptrdiff_t>(row) * pitch
                                        : rows + static_cast<ptrdiff_t>(height - 1 - row) * -pitch;
        std::copy(src, src + width, page->coverage.begin() + static_cast<ptrdiff_t>(y + row) * kPageSize + x);
    }
    page->shelfX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    page->dirtyTop = std::min(page->dirtyTop, y);
    page->dirtyBottom = std::max(page->dirtyBottom, y + height);

    out.page = static_cast<int>(m_pages.size()) - 1;
    out.x = x;
    out.y = y;
    out.width = width;
    out.height = height;
    return true;
}

void FontAtlas::releaseTextures() {
    ENGINE_ASSERT_GL_THREAD();
    for (auto& entry : atlasCache()) {
        for (Page& page : entry.second->m_pages) page.texture = nullptr;
    }
}

Texture* FontAtlas::texture(int pageIndex) {
    ENGINE_ASSERT_GL_THREAD();
    if (pageIndex < 0 || pageIndex >= pageCount() || !gl::hasContext()) return nullptr;
    Page& page = m_pages[pageIndex];
    auto toRgba = [&page](int top, int bottom) {
        std::vector<uint8_t> rgba(static_cast<size_t>(bottom - top) * kPageSize * 4);
        const uint8_t* src = page.coverage.data() + static_cast<size_t>(top) * kPageSize;
        for (size_t i = 0, n = rgba.size() / 4; i < n; ++i) {
            rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = src[i];
        }
        return rgba;
    };
    // A changed epoch means the texture belonged to another context. The page is then uploaded
    // whole, which also covers its pending dirty rows.
    if (!page.texture || page.epoch != gl::contextEpoch()) {
        RefPtr<Texture> texture = RefPtr<Texture>::adopt(new Texture());
        const std::vector<uint8_t> rgba = toRgba(0, kPageSize);
        if (!texture->initWithData(rgba.data(), kPageSize, kPageSize, true)) return nullptr;
        page.texture = texture;
        page.epoch = gl::contextEpoch();
        // A top of kPageSize with a bottom of 0 is the empty range, from which the min and max in
        // place() start again.
        page.dirtyTop = kPageSize;
        page.dirtyBottom = 0;
    } else if (page.dirtyTop < page.dirtyBottom) {
        const std::vector<uint8_t> rgba = toRgba(page.dirtyTop, page.dirtyBottom);
        page.texture->updateWithData(0, page.dirtyTop, kPageSize, page.dirtyBottom - page.dirtyTop, rgba.data());
        page.dirtyTop = kPageSize;
        page.dirtyBottom = 0;
    }
    return page.texture.get();
}

}  // namespace engine
