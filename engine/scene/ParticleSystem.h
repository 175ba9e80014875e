// Particle systems read from particle-designer property lists: the settings reader (no GL, any
// thread; also used by the fuzz target and the inspect tool) and ParticleSystemQuad, the node that
// emits, moves and draws textured square particles.
//
// Emission runs at maxParticles / particleLifespan particles a second (a lifespan of 0 fills up
// to maxParticles at once), for `duration` seconds or forever (-1). Particles live in world space:
// each remembers where the emitter was at its birth, so moving the emitter leaves them where they
// are. Randomness comes from engine::random01 (seedable with seedRandom01), never from lrand48.
// All particles draw as one batched command. Blend factors come from the file; source SRC_ALPHA on
// a premultiplied texture becomes ONE, and vertex colours are then premultiplied too.
//
// Relies on io/ (the plist reader, Decode), render/ (Image, Texture, TextureCache, Renderer) and
// scene/Node. Threads: readParticleConfig and decodeEmbeddedImage on any thread; the node on the
// GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class ProgramState;
class Texture;

// Most particles one system may hold (a file asking for more is refused).
constexpr int kParticleMaxCount = 10000;

// The settings of one emitter, as the file gives them (units: pixels, seconds, degrees; colours
// 0..1 before clamping at birth).
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = -1;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 sourcePosition, sourcePositionVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode: from startRadius (the file's maxRadius) to endRadius (minRadius).
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // endSize -1: the start size
    Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;

    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // True when the file's factors were not GL blend factors and (770, 771) took their place.
    bool blendReplaced = false;

    std::string textureFileName;   // as written (may be a foreign absolute path)
    std::string textureImageData;  // base64 text, "" when none
};

// Reads the settings from a particle plist's dict. False, with the reason in `error` when given,
// when emitterType is not 0 or 1, maxParticles is not 1 to kParticleMaxCount, or a number is not
// finite. Absent keys take their defaults; numbers may be written as integers, reals or strings.
bool readParticleConfig(const ValueMap& dict, ParticleConfig& config, std::string* error = nullptr);

// The image embedded in textureImageData: base64 of gzip or zlib data (or of the image file
// itself), inflated to at most 16 MB and decoded as PNG, JPEG or TIFF, premultiplied. False with the
// reason when any step fails.
bool decodeEmbeddedImage(const std::string& base64, Image& image, std::string* error = nullptr);

// The particle node. Subclasses may override the init, update and drawing hooks; create() is the
// usual two-phase constructor for this class.
class ParticleSystemQuad : public Node {
public:
    // Autoreleased; null, after one log line, when the file cannot be read or its settings are
    // refused (readParticleConfig). A texture that cannot be found or decoded is logged and the
    // system is made without one (it draws nothing).
    static ParticleSystemQuad* create(const std::string& plist);

    ParticleSystemQuad();
    ~ParticleSystemQuad() override;

    // Texture: textureFileName's last path part next to the plist; when that file is missing or
    // does not decode, the embedded image, cached under the plist's path plus "/" plus the file
    // name. The system starts active. A file's accepted settings are kept by its full path and
    // used again while the file has the same inode, size and modification time; a refused file
    // is read (and logged) again each time.
    virtual bool initWithFile(const std::string& plist);
    // The same from settings already read; `folder` is where textureFileName is looked for.
    virtual bool initWithConfig(const ParticleConfig& config, const std::string& folder, const std::string& cacheKey);

    const ParticleConfig& getConfig() const { return m_config; }
    const std::string& getFile() const { return m_file; }

    // Replaces the texture; the blend is left as it is.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // Used as given (no premultiplied adjustment).
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // When on, the system removes itself from its parent (with cleanup) once its duration is over
    // and no particle is alive. An endless system, or one stopped with stopSystem, stays.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // Stops emission; live particles finish their lives.
    virtual void stopSystem();
    // Removes every particle and starts emitting again from the start of the duration.
    virtual void resetSystem();
    // True while emitting.
    bool isActive() const { return m_active; }

    float getDuration() const { return m_config.duration; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    int getTotalParticles() const { return m_config.maxParticles; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    struct Particle {
        Vec2 pos;       // relative to startPos
        Vec2 startPos;  // the emitter's world position at birth
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode (radians).
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // One birth at the emitter's current world position; false when the particle's life came out
    // as 0 (it is not kept).
    virtual bool addParticle();
    // Moves one live particle by dt.
    virtual void updateParticle(Particle& p, float dt);
    // The particle's quad in node space (size, spin, colour).
    virtual void makeQuad(const Particle& p, const Vec2& local, Quad& quad) const;

    // A random number in [-1, 1) from the shared engine.
    static float randomMinus1To1();

    ParticleConfig m_config;
    std::string m_file;
    std::vector<Particle> m_particles;
    RefPtr<Texture> m_texture;
    mutable RefPtr<ProgramState> m_state;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool m_premultipliedColors = false;
    bool m_active = true;
    bool m_durationOver = false;
    bool m_autoRemove = false;
    double m_elapsed = 0;
    double m_emitCounter = 0;
    std::vector<Quad> m_quads;
};

}  // namespace engine
