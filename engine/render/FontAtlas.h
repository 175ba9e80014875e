// Glyph atlases for TrueType and OpenType faces (collections too, face 0): one shared atlas per
// (font file, pixel size, outline width), filled on demand. Glyphs are rasterised by FreeType;
// outlines are baked on the CPU with the FreeType stroker into a second bitmap per glyph, which
// the label draws beneath the fill in its outline colour. Pages hold coverage only and upload as
// premultiplied white (c, c, c, c), so vertex colours tint them under the (1, 771) blend.
// Rasterisation is deterministic: the same face, size and text give the same bitmaps.
// Relies on FreeType, engine/io/Files (reading font files) and Texture (GL pages).
// Threads: GL thread only (the FreeType library and the atlas cache are not guarded).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Texture;

// A glyph bitmap in an atlas page. (x, y) is its top-left texel (y down, row 0 the top);
// (left, top) place the bitmap's top-left corner relative to the pen on the baseline, y up.
// An empty bitmap (space) has page -1 and zero size.
struct GlyphBitmap {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
    bool empty() const { return page < 0 || width <= 0 || height <= 0; }
};

struct AtlasGlyph {
    int advance = 0;  // whole pixels
    GlyphBitmap fill;
    GlyphBitmap outline;  // empty without an outline
};

class FontAtlas : public Ref {
public:
    // The shared atlas for the font file (resolved through Files; an absolute path is used as
    // it is), the size in pixels (rounded to 1/64) and the outline width in pixels (0 or less:
    // none). Owned by the cache; never autoreleased, kept for the life of the process. Null,
    // with one log line, when the file is missing or FreeType cannot open it, or for a size
    // outside 1 .. 1000.
    static FontAtlas* find(const std::string& fontFile, float size, int outline);

    ~FontAtlas() override;

    // The glyph of a code point, rasterised on first use. Null when the face has no glyph for
    // it. The pointer stays valid for the atlas's life.
    const AtlasGlyph* glyph(char32_t codePoint);
    // Kerning between two code points in whole pixels (0 when the face has none).
    int kerning(char32_t left, char32_t right) const;

    // Line metrics in whole pixels: ascender above the baseline, descender below it (positive),
    // line height from one baseline to the next.
    int ascender() const { return m_ascender; }
    int descender() const { return m_descender; }
    int lineHeight() const { return m_lineHeight; }
    int outline() const { return m_outline; }
    const std::string& fontPath() const { return m_path; }

    // The page's texture with every glyph rasterised so far uploaded. Null without a GL context
    // or for a page that does not exist. Made again when the GL context was replaced.
    Texture* texture(int page);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Drops the page textures of every cached atlas (the glyphs stay rasterised): the next
    // texture() of a page uploads it whole. The test harness calls it at teardown, so no texture
    // outlives the harness that drew the text.
    static void releaseTextures();
    static constexpr int kPageSize = 1024;

    FontAtlas();

private:
    struct Page {
        std::vector<uint8_t> coverage;  // kPageSize x kPageSize, row 0 the top
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        int dirtyTop = kPageSize, dirtyBottom = 0;  // rows to upload [top, bottom)
        RefPtr<Texture> texture;
        uint64_t epoch = 0;
    };
    bool open(const std::string& path, float size, int outline);
    // Copies a bitmap into a page (1 texel of clear border around it); false when it cannot fit.
    bool place(const uint8_t* rows, int pitch, int width, int height, GlyphBitmap& out);
    bool rasterise(char32_t codePoint, AtlasGlyph& out);

    std::string m_path;
    std::shared_ptr<const std::vector<uint8_t>> m_fileBytes;  // FreeType reads the face from it
    void* m_face = nullptr;                                   // FT_Face
    void* m_stroker = nullptr;                                // FT_Stroker, with an outline
    int m_outline = 0;
    int m_ascender = 0, m_descender = 0, m_lineHeight = 0;
    std::unordered_map<char32_t, std::unique_ptr<AtlasGlyph>> m_glyphs;
    std::unordered_map<char32_t, bool> m_missing;
    std::vector<Page> m_pages;
};

}  // namespace engine
