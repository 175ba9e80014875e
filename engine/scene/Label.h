// Text labels: UTF-8 text laid out in lines and drawn from glyph atlases, either a TrueType or
// OpenType face through FreeType (the system font or a font file) or a bitmap font in the text
// .fnt format. With a width, lines break at spaces and between CJK characters (a word wider than
// the width breaks between its letters); newlines always break. Lines align left, centre or
// right in the label's width, the block top, centre or bottom in its height. The outline is
// baked into the atlas beneath each glyph; the shadow is the glyphs again at an offset in the
// shadow colour. A label draws as one batched quad command (one per atlas page it uses); the
// text colour, the node colour and the opacity multiply.
// Relies on scene/Node and scene/Sprite (letters), render/FontAtlas, scene/FontBitmap, the
// renderer and the sprite program, engine/io/Files (font names that are files).
// Threads: GL thread only. Labels lay out without a GL context (sizes are right); they draw
// only with one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FontBitmap.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A font file, a size in pixels and an outline width in pixels (0 or less: no outline).
// An empty file means the system font.
struct FontConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
};

class Label;

// The sprite standing for one letter of a label (Label::getLetter). It shows its glyph with the
// label's shadow and outline; the label's text colour, colour and opacity multiply its own.
class LabelLetter : public Sprite {
public:
    LabelLetter();
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    friend class Label;
    Label* owner() const;
    struct Layer {
        Texture* texture = nullptr;  // retained by m_textures
        Rect rect;                   // in node space
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int kind = 0;  // 0 shadow, 1 outline, 2 fill
    };
    std::vector<Layer> m_layers;
    std::vector<RefPtr<Texture>> m_textures;
};

class Label : public Node {
public:
    static constexpr float kDefaultSystemFontSize = 24;

    // The system font at size 24, empty text.
    static Label* create();
    // Null (one log line) when the font file does not open.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const FontConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    // Any name that is not a font file means the system font. Null only for a size outside 1..1000.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Null (one log line) when the .fnt file is missing or refused. The image offset moves every
    // character's rectangle in the page.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2());

    // The system font file every font name that is not a file maps to.
    static std::string systemFontFile();

    Label();
    ~Label() override;
    bool init() override;

    // ---- text ----
    // Drops the letter sprites (getLetter). Invalid UTF-8 bytes show as U+FFFD, one each.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Unicode code points of the text (newlines and spaces included).
    int getStringLength() const { return static_cast<int>(m_codePoints.size()); }

    // ---- fonts (each answers false and changes nothing when the font does not open) ----
    // TrueType: an empty file means the system font.
    bool setFontConfig(const FontConfig& config);
    const FontConfig& getFontConfig() const { return m_config; }
    // The system font: the name is kept; a name that is a font file uses that file.
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return m_systemFontName; }
    // With no font file configured this is the size the label uses.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_systemFontSize; }
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2());
    const std::string& getBMFontFilePath() const { return m_bmFile; }
    bool isBitmapFont() const { return m_kind == Kind::Bitmap; }

    // ---- look ----
    // The fill colour of TrueType glyphs (white by default); bitmap glyphs are tinted by it too.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    // Width in pixels; 0 or less turns the outline off. TrueType and system fonts only (false
    // for bitmap fonts or when the outlined atlas cannot be made).
    bool enableOutline(const Color4B& color, int width);
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    // The glyphs again behind the text, moved by the offset. Blur is kept but not applied.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0);
    void disableShadow();
    bool isShadowEnabled() const { return m_shadow; }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // On (the default) the opacity scales the vertex colours' RGB, as premultiplied glyphs need.
    void setOpacityModifyRGB(bool modify) override { m_opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }

    // ---- layout ----
    // A width above 0 wraps lines at it; a height above 0 fixes the label's height (the text
    // block is aligned in it and may stand out of it). Zero: the text's own size.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(m_width, m_height); }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    // Lines laid out for the current text.
    int getStringNumLines() const { return m_lineCount; }

    // A sprite child standing for letter `index` (a code point index), made on first request
    // and drawn in place of the label's own quads for that letter; its colour, opacity,
    // visibility, position and scale show. Null for letters without a glyph bitmap (space,
    // newline, characters the font lacks) and indices out of range. Every change that lays the
    // text out again (text, font, size, outline, dimensions, alignment) or switches the shadow
    // drops the letters; colours (text, outline, shadow) apply to them as they change.
    Sprite* getLetter(int index);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    friend class LabelLetter;
    enum class Kind { System, TrueType, Bitmap };

    struct Glyph {
        // One image of a glyph: its texture page (-1 none), texel rectangle and the rectangle's
        // bottom-left relative to the letter's pen on the baseline, y up.
        struct Image {
            int page = -1;
            int x = 0, y = 0, width = 0, height = 0;
            float left = 0, bottom = 0;
        };
        Image fill, outline;
        int advance = 0;
        bool present = false;
    };
    struct Letter {
        char32_t codePoint = 0;
        Glyph glyph;
        Vec2 pen;  // on the baseline, node space
    };

    // Sets the layout fields and the text of a label being made, then lays it out.
    Label* finishCreate(const std::string& text, const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    bool useTrueType(const std::string& file, float size, int outline);
    bool useBitmap(const std::string& file, const Vec2& offset);
    Glyph glyphFor(char32_t codePoint);
    int kerning(char32_t left, char32_t right) const;
    void relayout();
    void dropLetters();
    Texture* pageTexture(int page) const;
    Size pageSize(int page) const;
    Color4B vertexColor(const Color4B& color, uint8_t opacity, const Color3B& tint) const;
    // Quads of a letter's images into `out` (grouped by page), in node space of `origin`.
    void appendLetterQuads(const Letter& letter, const Mat4& transform, const Vec2& origin, const Color3B& tint,
                           uint8_t opacity, int pass, std::map<int, std::vector<Quad>>& out) const;

    Kind m_kind = Kind::System;
    std::string m_text;
    std::vector<char32_t> m_codePoints;
    FontConfig m_config;
    std::string m_systemFontName;
    float m_systemFontSize = kDefaultSystemFontSize;
    std::string m_bmFile;
    Vec2 m_bmOffset;
    RefPtr<FontAtlas> m_atlas;
    RefPtr<BitmapFont> m_bitmap;

    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::WHITE;
    bool m_shadow = false;
    Color4B m_shadowColor = Color4B::BLACK;
    Size m_shadowOffset;
    int m_shadowBlur = 0;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_blendSet = false;
    bool m_opacityModifyRGB = true;

    float m_width = 0, m_height = 0;
    TextHAlignment m_hAlign = TextHAlignment::LEFT;
    TextVAlignment m_vAlign = TextVAlignment::TOP;
    std::vector<Letter> m_letters;
    int m_lineCount = 0;
    bool m_missingLogged = false;
    std::map<int, RefPtr<LabelLetter>> m_letterSprites;
    RefPtr<ProgramState> m_state;
};

}  // namespace engine
