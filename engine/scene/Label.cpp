/*
 * Lays out UTF-8 text with a TrueType atlas or a bitmap font and draws it as textured quads.
 * Setters that change the text, font or dimensions end in relayout, which looks up each code
 * point's glyph, breaks the lines and stores a pen position per code point in node space.
 * Label::draw turns those stored letters into quads in shadow, outline and fill passes, so colours
 * can change without a new layout. Label::getLetter hands out a child sprite for one letter; while
 * it stays a child the label skips that letter and LabelLetter::draw draws it with the label's
 * colours and blending. A new layout or shadow change discards these sprites, so callers must
 * fetch them again.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

#ifndef ENGINE_SYSTEM_FONT_FILE
#define ENGINE_SYSTEM_FONT_FILE ""
#endif

namespace engine {

namespace {

const char* const kTag = "engine";
// The asset pack carries the same face, for machines without the system package.
const char* const kPackSystemFont = "fonts/wqy-microhei.ttc";

constexpr char32_t kReplacement = 0xFFFD;

// One code point per valid sequence; each byte of an invalid, overlong, surrogate or truncated
// sequence becomes U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    // The lead byte gives the sequence length and the smallest value that length may encode. E4 BD
    // A0 starts with 4, becomes 0x13D and then 0x4F60, one code point.
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0, minimum = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Tests that the last byte lies inside the text before the loop reads any continuation
        // byte.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char d = s[i + k];
            if ((d & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (d & 0x3F);
        }
        // Below the minimum is an overlong form: C0 80 decodes to 0. Only one byte is skipped, so
        // the stray 80 is then read as a lead byte of its own and gives a second U+FFFD.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// relayout may break a line before or after any of these characters, without a space. U+3000 falls
// in these ranges as well as in isSpace, so relayout has to test for spaces first.
bool isCJK(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Multiplies two 0..255 values as fractions, rounded: 255 leaves the other value unchanged, and
// 128 by 128 gives 64.
uint8_t mul255(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// A font name that resolves to a file is that file; any other name is the system font.
std::string fontFileForName(const std::string& name) {
    if (!name.empty()) {
        Files& files = Files::getInstance();
        const std::string path = files.fullPath(name);
        if (!path.empty() && !files.isDirectory(path)) return path;
    }
    return Label::systemFontFile();
}

// Transforms the corners on the CPU, as the program used takes no matrix. Node y points up but
// page y points down, so the top corners at y1 take v0, the smaller texture coordinate.
Quad quadOf(const Mat4& transform, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            const Color4B& c) {
    const Vec2 tl = transform.transformPoint(Vec2(x0, y1));
    const Vec2 bl = transform.transformPoint(Vec2(x0, y0));
    const Vec2 tr = transform.transformPoint(Vec2(x1, y1));
    const Vec2 br = transform.transformPoint(Vec2(x1, y0));
    Quad q;
    q.tl = {tl.x, tl.y, 0, c, u0, v0};
    q.bl = {bl.x, bl.y, 0, c, u0, v1};
    q.tr = {tr.x, tr.y, 0, c, u1, v0};
    q.br = {br.x, br.y, 0, c, u1, v1};
    return q;
}

}  // namespace

// --------------------------------------------------------------------------------------- letter

LabelLetter::LabelLetter() = default;

// Null once the letter is detached or has been added to a node that is not a Label; draw then does
// nothing.
Label* LabelLetter::owner() const { return dynamic_cast<Label*>(getParent()); }

// Draws the stored layers in place of the sprite's own quad. Without cascading, the label's colour
// and opacity are multiplied in here; with it they are already included, and a second
// multiplication would darken the letter. The letter's own colour tints just the fill, while
// shadow and outline take the label's.
void LabelLetter::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    Label* label = owner();
    if (!label || !label->m_state) return;
    // A cascading label has already multiplied its values into the letter's displayed ones.
    const Color3B& own = getDisplayedColor();
    const Color3B& labelColor = label->getDisplayedColor();
    const uint8_t opacity = label->isCascadeOpacityEnabled()
                                ? getDisplayedOpacity()
                                : mul255(label->getDisplayedOpacity(), getDisplayedOpacity());
    const Color3B fillTint =
        label->isCascadeColorEnabled()
            ? own
            : Color3B(mul255(own.r, labelColor.r), mul255(own.g, labelColor.g), mul255(own.b, labelColor.b));

    for (const Layer& layer : m_layers) {
        if (!layer.texture) continue;
        Color4B c;
        if (layer.kind == 0)
            c = label->vertexColor(label->m_shadowColor, opacity, labelColor);
        else if (layer.kind == 1)
            c = label->vertexColor(label->m_outlineColor, opacity, labelColor);
        else
            c = label->vertexColor(label->m_textColor, opacity, fillTint);
        const Rect& r = layer.rect;
        const Quad q = quadOf(transform, r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY(), layer.u0, layer.v0,
                              layer.u1, layer.v1, c);
        renderer->addQuads(getGlobalZOrder(), layer.texture, label->m_state.get(), label->m_blend, &q, 1);
    }
}

// ---------------------------------------------------------------------------------------- label

std::string Label::systemFontFile() {
    // Settled on the first call and kept for the process: a configured file that appears later is
    // not picked up.
    static const std::string s_file = [] {
        const std::string configured = ENGINE_SYSTEM_FONT_FILE;
        if (!configured.empty() && Files::getInstance().exists(configured)) return configured;
        return std::string(kPackSystemFont);
    }();
    return s_file;
}

Label::Label() = default;
Label::~Label() = default;

Label* Label::create() { return createAutoreleased<Label>(); }

// Opens the system font first, so a plain label can show text at once. A font that does not open
// is no failure here: the label exists, and a later font setter can still give it one.
bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_kind = Kind::System;
    m_config.fontSize = m_systemFontSize;
    if (!useTrueType(systemFontFile(), m_systemFontSize, 0)) {
        log(kLogError, kTag, "Label: the system font does not open; labels stay empty");
    }
    relayout();
    return true;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    FontConfig config;
    config.fontFilePath = fontFile;
    config.fontSize = fontSize;
    Label* label = create();
    // On failure the label is left to the autorelease pool, which already owns it.
    if (!label->setFontConfig(config)) return nullptr;
    return label->finishCreate(text, dimensions, hAlign, vAlign);
}

Label* Label::createWithTTF(const FontConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    // setFontConfig would read an empty path as a request for the system font, so it is refused
    // before the label is made.
    if (config.fontFilePath.empty()) {
        log(kLogError, kTag, "Label: a TrueType label needs a font file");
        return nullptr;
    }
    Label* label = create();
    if (!label->setFontConfig(config)) return nullptr;
    return label->finishCreate(text, Size(maxLineWidth, 0), hAlign, TextVAlignment::TOP);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    label->m_systemFontName = fontName;
    label->m_systemFontSize = fontSize;
    label->m_config.fontSize = fontSize;
    // Calls useTrueType directly, without a layout; finishCreate lays out once the text is known.
    // The kind is already System from init.
    if (!label->useTrueType(fontFileForName(fontName), fontSize, 0)) return nullptr;
    return label->finishCreate(text, dimensions, hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, const Vec2& imageOffset) {
    Label* label = create();
    if (!label->setBMFontFilePath(fntFile, imageOffset)) return nullptr;
    return label->finishCreate(text, Size(maxLineWidth, 0), hAlign, TextVAlignment::TOP);
}

// Last step of the create functions, after the font is chosen. It assigns the fields directly
// instead of calling the setters, so the text is laid out once rather than once per property.
Label* Label::finishCreate(const std::string& text, const Size& dimensions, TextHAlignment hAlign,
                           TextVAlignment vAlign) {
    m_width = std::max(dimensions.width, 0.0f);
    m_height = std::max(dimensions.height, 0.0f);
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    m_text = text;
    m_codePoints = decodeUtf8(text);
    relayout();
    return this;
}

// ---- text

void Label::setString(const std::string& text) {
    // Unchanged text keeps the layout and the letter sprites already handed out.
    if (text == m_text) return;
    m_text = text;
    m_codePoints = decodeUtf8(text);
    // Lets the new text log its own missing characters; other relayouts of the same text stay
    // quiet.
    m_missingLogged = false;
    relayout();
}

// ---- fonts

bool Label::useTrueType(const std::string& file, float size, int outline) {
    FontAtlas* atlas = FontAtlas::find(file, size, outline);
    if (!atlas) return false;
    m_atlas = atlas;
    m_bitmap = nullptr;
    if (!m_blendSet) m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    return true;
}

bool Label::useBitmap(const std::string& file, const Vec2& offset) {
    BitmapFont* font = BitmapFont::find(file);
    if (!font) return false;
    m_bitmap = font;
    m_atlas = nullptr;
    m_bmOffset = offset;
    // The blending follows how the page stores its alpha, unless setBlendFunc has fixed it. A page
    // that does not load counts as premultiplied.
    if (!m_blendSet) {
        Texture* page = font->texture();
        m_blend = (!page || page->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                           : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    return true;
}

// An empty path selects the system font under the current system font name. The configuration and
// kind are stored after the font opens, so a refused font leaves the label as it was.
bool Label::setFontConfig(const FontConfig& config) {
    const bool system = config.fontFilePath.empty();
    const std::string file = system ? fontFileForName(m_systemFontName) : config.fontFilePath;
    if (!useTrueType(file, config.fontSize, config.outlineSize)) return false;
    m_config = config;
    if (m_config.outlineSize < 0) m_config.outlineSize = 0;
    m_kind = system ? Kind::System : Kind::TrueType;
    if (system) m_systemFontSize = config.fontSize;
    relayout();
    return true;
}

void Label::setSystemFontName(const std::string& name) {
    m_systemFontName = name;
    if (m_kind == Kind::System && useTrueType(fontFileForName(name), m_systemFontSize, m_config.outlineSize)) {
        relayout();
    }
}

// A system label takes the new size once the font opens at it. Other kinds just remember the size
// if it lies within 1 to 1000, with no effect on their layout.
void Label::setSystemFontSize(float size) {
    if (m_kind == Kind::System) {
        if (!useTrueType(fontFileForName(m_systemFontName), size, m_config.outlineSize)) return;
        m_config.fontSize = size;
        m_systemFontSize = size;
        relayout();
    } else if (size >= 1 && size <= 1000) {
        m_systemFontSize = size;
    }
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    if (!useBitmap(fntFile, imageOffset)) return false;
    m_bmFile = fntFile;
    m_kind = Kind::Bitmap;
    relayout();
    return true;
}

// ---- look

void Label::setTextColor(const Color4B& color) { m_textColor = color; }

// Outline images come from an atlas made for that outline width, so a new width needs another
// atlas and a new layout, as the margin changes too. Bitmap fonts have no such images and are
// refused. A width of 0 or less goes back to an atlas without outline.
bool Label::enableOutline(const Color4B& color, int width) {
    if (m_kind == Kind::Bitmap) return false;
    const int outline = std::max(width, 0);
    const std::string file = m_kind == Kind::System ? fontFileForName(m_systemFontName) : m_config.fontFilePath;
    if (!useTrueType(file, m_config.fontSize, outline)) return false;
    m_outlineColor = color;
    m_config.outlineSize = outline;
    relayout();
    return true;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowBlur = blur;
    // Letter sprites copy the shadow layer when they are made, so they must go. The label's own
    // quads read the shadow settings at draw time and need no layout.
    dropLetters();
}

void Label::disableShadow() {
    m_shadow = false;
    dropLetters();
}

void Label::setBlendFunc(const BlendFunc& blend) {
    m_blend = blend;
    // From here on font changes leave the blending alone.
    m_blendSet = true;
}

// ---- layout

void Label::setDimensions(float width, float height) {
    m_width = std::max(width, 0.0f);
    m_height = std::max(height, 0.0f);
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    m_hAlign = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    m_vAlign = alignment;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_hAlign = h;
    m_vAlign = v;
    relayout();
}

// Brings both font sources to one form: a rectangle in a page, plus its left and bottom edges
// relative to the pen on the baseline, y up. A newline or missing character returns with present
// off, and code that draws an image skips it when its page is negative.
Label::Glyph Label::glyphFor(char32_t codePoint) {
    Glyph g;
    if (codePoint == '\n') return g;
    if (m_atlas) {
        const AtlasGlyph* a = m_atlas->glyph(codePoint);
        if (!a) return g;
        g.present = true;
        g.advance = a->advance;
        auto copy = [](const GlyphBitmap& b, Glyph::Image& image) {
            if (b.empty()) return;
            image.page = b.page;
            image.x = b.x;
            image.y = b.y;
            image.width = b.width;
            image.height = b.height;
            image.left = static_cast<float>(b.left);
            // The atlas gives the top edge above the baseline: top 10 and height 13 put the bottom
            // at -3, a descender.
            image.bottom = static_cast<float>(b.top - b.height);
        };
        copy(a->fill, g.fill);
        copy(a->outline, g.outline);
    } else if (m_bitmap) {
        const BitmapFont::Char* c = m_bitmap->character(codePoint);
        if (!c) return g;
        g.present = true;
        g.advance = c->xAdvance;
        if (c->width > 0 && c->height > 0) {
            g.fill.page = 0;
            g.fill.x = c->x + static_cast<int>(m_bmOffset.x);
            g.fill.y = c->y + static_cast<int>(m_bmOffset.y);
            g.fill.width = c->width;
            g.fill.height = c->height;
            g.fill.left = static_cast<float>(c->xOffset);
            // The file measures down from the top of the line, and base is the baseline's distance
            // from there. Base 26, offset 8 and height 24 give 26 - 8 - 24 = -6, six pixels below
            // the baseline.
            g.fill.bottom = static_cast<float>(m_bitmap->base() - c->yOffset - c->height);
            // A rectangle outside the page image draws nothing.
            const Size page = pageSize(0);
            // The glyph stays present and keeps its advance, so the letters after it do not move.
            // A page that has not loaded has width 0 and skips this test; appendLetterQuads then
            // draws nothing from it.
            if (page.width > 0 && (g.fill.x < 0 || g.fill.y < 0 || g.fill.x + g.fill.width > page.width ||
                                   g.fill.y + g.fill.height > page.height)) {
                g.fill = Glyph::Image();
            }
        }
    }
    return g;
}

int Label::kerning(char32_t left, char32_t right) const {
    if (m_atlas) return m_atlas->kerning(left, right);
    if (m_bitmap) return m_bitmap->kerning(left, right);
    return 0;
}

// Rebuilds everything derived from text, font and dimensions. The letter sprites go first, because
// they are keyed by index into the letters replaced here. Without a font the letters stay blank
// and the size is just the set dimensions.
void Label::relayout() {
    dropLetters();
    m_letters.assign(m_codePoints.size(), Letter());
    m_lineCount = 0;
    if (!m_atlas && !m_bitmap) {
        setContentSize(Size(m_width, m_height));
        return;
    }
    const int lineStep = m_atlas ? m_atlas->lineHeight() : m_bitmap->lineHeight();
    const int ascent = m_atlas ? m_atlas->ascender() : m_bitmap->base();
    // The outline reaches beyond the fill on every side, so the margin is kept free at both ends
    // of a line and above and below the text.
    const int margin = m_atlas ? m_atlas->outline() : 0;
    // Zero means no wrapping. A set width narrower than its margins still gives 1, so it is not
    // mistaken for that.
    const float wrap = m_width > 0 ? std::max(1.0f, m_width - 2.0f * margin) : 0.0f;

    const size_t n = m_codePoints.size();
    int missing = 0;
    for (size_t i = 0; i < n; ++i) {
        m_letters[i].codePoint = m_codePoints[i];
        m_letters[i].glyph = glyphFor(m_codePoints[i]);
        if (!m_letters[i].glyph.present && m_codePoints[i] != '\n') ++missing;
    }
    if (missing && !m_missingLogged) {
        m_missingLogged = true;
        logf(kLogWarn, kTag, "Label: %d characters of \"%s\" are not in the font", missing, m_text.c_str());
    }

    // Pass 1: break into lines; pens relative to each line's start, line widths without
    // trailing spaces.
    std::vector<int> lineOf(n, 0);
    std::vector<int> penX(n, 0);
    std::vector<int> lineWidths;
    // pen is where the next glyph starts, visibleEnd where the last visible one ended. Keeping
    // both leaves trailing spaces out of the line width, so they do not shift centred or
    // right-aligned text.
    int line = 0, pen = 0, visibleEnd = 0;
    size_t lineStart = 0;
    bool lineHasInk = false;
    auto endLine = [&](size_t next) {
        lineWidths.push_back(visibleEnd);
        ++line;
        pen = 0;
        visibleEnd = 0;
        lineHasInk = false;
        lineStart = next;
    };
    auto place = [&](size_t k) {
        const Glyph& g = m_letters[k].glyph;
        // The first glyph of a line gets no kerning, since its predecessor stands on the line
        // above.
        const int kern = (k > lineStart && g.present) ? kerning(m_codePoints[k - 1], m_codePoints[k]) : 0;
        lineOf[k] = line;
        penX[k] = pen + kern;
        pen += kern + g.advance;
        if (g.present && !isSpace(m_codePoints[k])) {
            visibleEnd = pen;
            lineHasInk = true;
        }
    };
    size_t i = 0;
    while (i < n) {
        const char32_t c = m_codePoints[i];
        if (c == '\n') {
            lineOf[i] = line;
            penX[i] = pen;
            endLine(i + 1);
            ++i;
            continue;
        }
        // Spaces are placed without a width test, so they may run past the edge but never start a
        // new line themselves.
        if (isSpace(c)) {
            place(i++);
            continue;
        }
        // Takes the run up to the next space, newline or CJK character as one word; a CJK
        // character is a word by itself.
        size_t j = i + 1;
        if (!isCJK(c)) {
            while (j < n && m_codePoints[j] != '\n' && !isSpace(m_codePoints[j]) && !isCJK(m_codePoints[j])) ++j;
        }
        int width = 0;
        for (size_t k = i; k < j; ++k) {
            if (k > lineStart) width += kerning(m_codePoints[k - 1], m_codePoints[k]);
            width += m_letters[k].glyph.advance;
        }
        // With 100 to fill, the pen at 80 and a word of 30, 110 is too wide and the word moves
        // down. A line holding nothing visible is not ended, so leading spaces before a long word
        // leave no blank line.
        if (wrap > 0 && lineHasInk && pen + width > wrap) endLine(i);
        if (wrap > 0 && width > wrap) {
            // A word wider than the line breaks between its letters.
            for (size_t k = i; k < j; ++k) {
                // Eight letters of 30 in a width of 100 fall into lines of 3, 3 and 2. A letter
                // wider than the line is still placed when the line is empty, so the loop always
                // moves on.
                const int advance = m_letters[k].glyph.advance;
                if (lineHasInk && pen + advance > wrap) endLine(k);
                place(k);
            }
        } else {
            for (size_t k = i; k < j; ++k) place(k);
        }
        i = j;
    }
    // The last line has no newline to close it. Empty text therefore counts as one line and keeps
    // that line's height.
    lineWidths.push_back(visibleEnd);
    m_lineCount = static_cast<int>(lineWidths.size());

    // Pass 2: the label's size, then every pen in node space.
    int widest = 0;
    for (int w : lineWidths) widest = std::max(widest, w);
    const float textHeight = static_cast<float>(m_lineCount * lineStep + 2 * margin);
    const float contentWidth = m_width > 0 ? m_width : static_cast<float>(widest + 2 * margin);
    const float contentHeight = m_height > 0 ? m_height : textHeight;

    // Height above the node's bottom at which the text starts. For a content height of 100 and
    // text of 60, top gives 100, centre 80 and bottom 60. Text taller than the label runs out
    // below with top alignment and above with bottom alignment.
    float blockTop = contentHeight;
    if (m_vAlign == TextVAlignment::CENTER)
        blockTop -= std::floor((contentHeight - textHeight) / 2);
    else if (m_vAlign == TextVAlignment::BOTTOM)
        blockTop = textHeight;

    std::vector<float> lineX(lineWidths.size(), 0.0f);
    for (size_t l = 0; l < lineWidths.size(); ++l) {
        // Space left beside the line. A content width of 200, a line of 120 and a margin of 2
        // leave 76; centring adds 38 and the margin puts the line's start at 40. The floor drops
        // the half pixel of an odd remainder.
        const float room = contentWidth - static_cast<float>(lineWidths[l] + 2 * margin);
        float x = 0;
        if (m_hAlign == TextHAlignment::CENTER)
            x = std::floor(room / 2);
        else if (m_hAlign == TextHAlignment::RIGHT)
            x = std::floor(room);
        lineX[l] = x + static_cast<float>(margin);
    }
    for (size_t k = 0; k < n; ++k) {
        const int l = lineOf[k];
        // With the block top at 100, margin 2, ascent 20 and a step of 24, the second line's
        // baseline is 100 - 46 = 54.
        const float baseline = blockTop - static_cast<float>(margin + ascent + l * lineStep);
        m_letters[k].pen = Vec2(lineX[static_cast<size_t>(l)] + static_cast<float>(penX[k]), baseline);
    }
    setContentSize(Size(contentWidth, contentHeight));
}

// A sprite that the caller has moved to another parent is left there; the label just drops its
// reference.
void Label::dropLetters() {
    for (auto& entry : m_letterSprites) {
        if (entry.second->getParent() == this) removeChild(entry.second.get(), true);
    }
    m_letterSprites.clear();
}

Texture* Label::pageTexture(int page) const {
    if (m_atlas) return m_atlas->texture(page);
    if (m_bitmap && page == 0) return m_bitmap->texture();
    return nullptr;
}

Size Label::pageSize(int page) const {
    Texture* texture = pageTexture(page);
    return texture ? texture->getContentSize() : Size();
}

// Opacity scales the alpha first, then the colour is multiplied by the result when
// m_opacityModifyRGB is set, as premultiplied blending expects. White at alpha 128 and full
// opacity becomes 128 in all four channels.
Color4B Label::vertexColor(const Color4B& color, uint8_t opacity, const Color3B& tint) const {
    Color4B c(mul255(color.r, tint.r), mul255(color.g, tint.g), mul255(color.b, tint.b), mul255(color.a, opacity));
    if (m_opacityModifyRGB) {
        c.r = mul255(c.r, c.a);
        c.g = mul255(c.g, c.a);
        c.b = mul255(c.b, c.a);
    }
    return c;
}

// Adds one letter's quad for one pass (0 shadow, 1 outline, 2 fill) to the list of its page. The
// shadow uses the outline image where there is one, so it matches the full shape of the outlined
// letter. Letters without an image, or on a page that is not loaded, add nothing.
void Label::appendLetterQuads(const Letter& letter, const Mat4& transform, const Vec2& origin, const Color3B& tint,
                              uint8_t opacity, int pass, std::map<int, std::vector<Quad>>& out) const {
    const Glyph& g = letter.glyph;
    const Glyph::Image* image = nullptr;
    Color4B color;
    Vec2 at = origin;
    if (pass == 0) {
        image = g.outline.page >= 0 ? &g.outline : &g.fill;
        color = m_shadowColor;
        at = at + Vec2(m_shadowOffset.width, m_shadowOffset.height);
    } else if (pass == 1) {
        image = &g.outline;
        color = m_outlineColor;
    } else {
        image = &g.fill;
        color = m_textColor;
    }
    if (image->page < 0) return;
    const Size page = pageSize(image->page);
    if (page.width <= 0 || page.height <= 0) return;
    const float x0 = at.x + image->left, y0 = at.y + image->bottom;
    const float x1 = x0 + static_cast<float>(image->width), y1 = y0 + static_cast<float>(image->height);
    const float u0 = static_cast<float>(image->x) / page.width, v0 = static_cast<float>(image->y) / page.height;
    const float u1 = static_cast<float>(image->x + image->width) / page.width;
    const float v1 = static_cast<float>(image->y + image->height) / page.height;
    out[image->page].push_back(quadOf(transform, x0, y0, x1, y1, u0, v0, u1, v1, vertexColor(color, opacity, tint)));
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (m_letters.empty() || !renderer) return;
    if (!m_state) {
        m_state = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
        if (!m_state) return;
    }
    const Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    std::map<int, std::vector<Quad>> quads;
    const bool outline = m_atlas && m_atlas->outline() > 0;
    // Going pass by pass over the whole text, rather than letter by letter, keeps one letter's
    // shadow or outline from covering its neighbour's fill on the same page.
    for (int pass = m_shadow ? 0 : 1; pass < 3; ++pass) {
        if (pass == 1 && !outline) continue;
        for (size_t i = 0; i < m_letters.size(); ++i) {
            auto sprite = m_letterSprites.find(static_cast<int>(i));
            // A letter with a live sprite is drawn by that child. Once the sprite is removed from
            // the label, the label draws the letter itself again.
            if (sprite != m_letterSprites.end() && sprite->second->getParent() == this) continue;
            appendLetterQuads(m_letters[i], transform, m_letters[i].pen, tint, opacity, pass, quads);
        }
    }
    // The renderer takes at most 65536 vertices a command: very long texts go in several.
    constexpr size_t kQuadsPerCommand = 65536 / 4;
    for (auto& entry : quads) {
        Texture* texture = pageTexture(entry.first);
        if (!texture) continue;
        for (size_t first = 0; first < entry.second.size(); first += kQuadsPerCommand) {
            const size_t count = std::min(kQuadsPerCommand, entry.second.size() - first);
            renderer->addQuads(getGlobalZOrder(), texture, m_state.get(), m_blend, entry.second.data() + first, count);
        }
    }
}

// Makes the sprite on first request and returns the same one while it stays a child; after it has
// been removed, a new one replaces it. Null for an index out of range and for letters without a
// fill image, such as spaces and newlines. The label and its child list hold the references, so
// the caller owns nothing.
Sprite* Label::getLetter(int index) {
    if (index < 0 || index >= static_cast<int>(m_letters.size())) return nullptr;
    auto found = m_letterSprites.find(index);
    if (found != m_letterSprites.end() && found->second->getParent() == this) return found->second.get();

    const Letter& letter = m_letters[static_cast<size_t>(index)];
    const Glyph& g = letter.glyph;
    if (g.fill.page < 0) return nullptr;
    Texture* fillTexture = pageTexture(g.fill.page);

    RefPtr<LabelLetter> sprite = RefPtr<LabelLetter>::adopt(new LabelLetter());
    const Rect fillRect(static_cast<float>(g.fill.x), static_cast<float>(g.fill.y), static_cast<float>(g.fill.width),
                        static_cast<float>(g.fill.height));
    // A page that is not loaded still gives a sprite, sized like the glyph but with no layers, so
    // callers can position and animate it.
    const bool ready = fillTexture ? sprite->initWithTexture(fillTexture, fillRect) : sprite->init();
    if (!ready) return nullptr;
    sprite->setContentSize(fillRect.size);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));

    // Layers in the letter's node space, whose origin is the fill's bottom-left.
    const Vec2 fillOrigin(letter.pen.x + g.fill.left, letter.pen.y + g.fill.bottom);
    // Places an image relative to the fill: with the fill's left at 1 and the outline's at -1, the
    // outline layer starts at x = -2.
    auto addLayer = [&](const Glyph::Image& image, const Vec2& shift, int kind) {
        if (image.page < 0) return;
        LabelLetter::Layer layer;
        layer.texture = pageTexture(image.page);
        const Size page = pageSize(image.page);
        if (!layer.texture || page.width <= 0) return;
        // The layer holds a plain pointer; this reference keeps the texture alive for the sprite,
        // even if the label changes its font.
        sprite->m_textures.emplace_back(layer.texture);
        layer.rect = Rect(letter.pen.x + image.left - fillOrigin.x + shift.x,
                          letter.pen.y + image.bottom - fillOrigin.y + shift.y, static_cast<float>(image.width),
                          static_cast<float>(image.height));
        layer.u0 = static_cast<float>(image.x) / page.width;
        layer.v0 = static_cast<float>(image.y) / page.height;
        layer.u1 = static_cast<float>(image.x + image.width) / page.width;
        layer.v1 = static_cast<float>(image.y + image.height) / page.height;
        layer.kind = kind;
        sprite->m_layers.push_back(layer);
    };
    // Layers draw in the order they are added, so the shadow goes in first and the fill last.
    if (m_shadow)
        addLayer(g.outline.page >= 0 ? g.outline : g.fill, Vec2(m_shadowOffset.width, m_shadowOffset.height), 0);
    if (m_atlas && m_atlas->outline() > 0) addLayer(g.outline, Vec2(), 1);
    addLayer(g.fill, Vec2(), 2);

    // The anchor is the centre, so half the size is added to leave the letter exactly where the
    // label drew it; scaling and rotation then turn about its middle.
    sprite->setPosition(fillOrigin + Vec2(fillRect.size.width / 2, fillRect.size.height / 2));
    // LabelLetter::draw needs the label's program state, which is not there yet if the label
    // itself has not been drawn.
    if (!m_state) m_state = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
    addChild(sprite.get());
    m_letterSprites[index] = sprite;
    return sprite.get();
}

}  // namespace engine
