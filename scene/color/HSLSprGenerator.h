// HSLSprGenerator: makes plain framework sprites whose texture is a hue-, saturation- and
// lightness-shifted copy of another sprite's image, rendered once into a render texture, and
// keeps such copies in a cache by key. The copy's texture holds the image's top row first (as an
// image file does), so it is upright as a sprite and as a skeleton slot texture.
// Relies on ColorAdjustableSpr, XFSprite, engine/render (RenderTexture, Renderer) and the
// director (its renderer and matrix stacks; a running director is needed to make copies).
// Threads: GL thread only.
#pragma once

#include <map>
#include <string>

#include "scene/utils/Singleton.h"

namespace engine {
class Sprite;
}
class XFSprite;

class HSLSprGenerator {
public:
    // Sets Singleton<HSLSprGenerator>::ms_Singleton to the object being built.
    HSLSprGenerator();
    // Releases every cached sprite while a director is running (at process exit, after the
    // director has ended, they are left alone: no engine call is made then), and clears
    // ms_Singleton when it names this object.
    ~HSLSprGenerator();
    HSLSprGenerator(const HSLSprGenerator&) = delete;
    HSLSprGenerator& operator=(const HSLSprGenerator&) = delete;

    // The process's generator (built when the library loads; ms_Singleton names it unless a
    // later one was built).
    static HSLSprGenerator& getInstance();
    // Empties the cache, releasing each sprite while a director is running (the game reset
    // registry calls it).
    void clear();

    // A new autoreleased framework sprite showing the source's texture with the hue shifted by
    // `hue` degrees and saturation and lightness changed by `saturation` and `lightness`
    // (-100..100), at the source's content size and scale; position, anchor, rotation and parent
    // are the caller's to set. The copy is drawn at once (the renderer executes its queue, so
    // this is never called during a visit). Null for a null source, a source without texture
    // or with an empty content size, or when the shader cannot be built.
    XFSprite* createSprbyHS(engine::Sprite* source, float hue, float saturation, float lightness);
    XFSprite* generateSprbyHS(engine::Sprite* source, float hue, float saturation, float lightness);
    // The same from a new framework sprite of the file; null when the file does not load.
    XFSprite* generateSprbyHS(const std::string& file, float hue, float saturation, float lightness);

    // The cached sprite of the key, or null.
    XFSprite* getGeneratedSprByKey(const std::string& key) const;
    // The cached sprite of the key when there is one, whatever amounts are asked for;
    // otherwise a new copy, retained by the cache under the key. Null (nothing cached) when the
    // copy cannot be made.
    XFSprite* generateSprbyHSInMap(engine::Sprite* source, const std::string& key, float hue, float saturation,
                                   float lightness);
    XFSprite* generateSprbyHSInMap(const std::string& file, const std::string& key, float hue, float saturation,
                                   float lightness);

private:
    XFSprite* store(const std::string& key, XFSprite* sprite);

    std::map<std::string, XFSprite*> m_cache;  // each retained
};
