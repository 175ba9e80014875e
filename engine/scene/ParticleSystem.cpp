/*
 * Turns a particle dictionary into a checked ParticleConfig, and runs and draws a particle emitter
 * from it. Creation resolves the path, takes the settings from a stamped cache or parses them,
 * finds a texture and schedules update. Each update first emits, then ages and moves the
 * particles, and may finally remove the node from its parent. Drawing builds one quad per living
 * particle from the state update left behind. Particles live in world space from birth, so a
 * moving node leaves them behind as a trail.
 */
#include "engine/scene/ParticleSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/Decode.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PlistFile.h"

namespace engine {

namespace {

const char* kTag = "ParticleSystem";
constexpr size_t kMaxEmbeddedImage = 16u * 1024u * 1024u;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

bool isBlendFactor(int f) { return f == 0 || f == 1 || (f >= 768 && f <= 776); }

// Reads the numbers of one dict, remembering the first key that held no finite number.
class NumberReader {
public:
    // Only a reference is kept, so the dict must outlive the reader.
    explicit NumberReader(const ValueMap& dict) : m_dict(dict) {}

    // A missing key is no error and gives the fallback. A non-finite or huge number also gives the
    // fallback but is remembered, so a caller can read every field first and test firstBadKey()
    // once at the end. The 1e30 limit keeps the cast to float in range.
    float get(const char* key, float fallback) {
        auto it = m_dict.find(key);
        if (it == m_dict.end()) return fallback;
        const Value& v = it->second;
        // Dicts and arrays where a number belongs read as the default.
        if (v.type() == Value::Type::Map || v.type() == Value::Type::Vector || v.isNull()) return fallback;
        const double d = v.asDouble();
        if (!std::isfinite(d) || std::fabs(d) > 1e30) {
            if (m_bad.empty()) m_bad = key;
            return fallback;
        }
        return static_cast<float>(d);
    }
    // Rounds to the nearest whole number, so a stored 0.6 reads as 1.
    int getInt(const char* key, int fallback) { return static_cast<int>(std::lround(get(key, float(fallback)))); }
    // Reads four keys built from the prefix, such as startColorRed. A missing channel is 0, alpha
    // included.
    Color4F color(const std::string& prefix) {
        return Color4F(get((prefix + "Red").c_str(), 0), get((prefix + "Green").c_str(), 0),
                       get((prefix + "Blue").c_str(), 0), get((prefix + "Alpha").c_str(), 0));
    }
    // A value of another type reads as empty, the same as a missing key.
    std::string string(const char* key) const {
        auto it = m_dict.find(key);
        if (it == m_dict.end() || it->second.type() != Value::Type::String) return std::string();
        return it->second.asString();
    }
    const std::string& firstBadKey() const { return m_bad; }

private:
    const ValueMap& m_dict;
    std::string m_bad;
};

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Clamps before scaling, so 1.2 gives 255 rather than wrapping round; 0.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }

// Keeps the trailing slash so that a file name can be appended directly: "fx/a.plist" gives "fx/".
// A path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Files from other machines may name the image by an absolute path, Windows style too.
std::string lastPathPart(const std::string& name) {
    // A name that ends in a separator comes out empty, which the texture lookup treats as no name
    // at all.
    const size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// What tells one version of a file from another: a rewrite changes the size, the modification
// time or (written to a new file and renamed into place) the inode.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
    }
};

// On failure the stamp is left untouched and must not be used; readConfigFile then neither looks
// in its cache nor stores to it.
bool stampOf(const std::string& path, FileStamp& stamp) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    // Whole seconds and the nanosecond rest in one number, so two writes within the same second
    // can still differ.
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// The settings of a particle file, read once for as long as the file stays as it was: a system
// made again from the same file (a tool's trail is made anew each time the last one has ended,
// a step's particle each time a step is done) neither reads nor parses it again. Only accepted
// settings are kept, so a refused file is read, and logged, each time. Keyed by full path.
bool readConfigFile(const std::string& plist, const std::string& full, ParticleConfig& config) {
    struct Entry {
        FileStamp stamp;
        ParticleConfig config;
    };
    // The lock covers only the map, not reading and parsing. Two threads that miss together both
    // parse the file, and the later one simply replaces the entry.
    static std::mutex s_mutex;
    static std::unordered_map<std::string, Entry> s_read;
    FileStamp stamp;
    const bool stamped = stampOf(full, stamp);
    if (stamped) {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto it = s_read.find(full);
        if (it != s_read.end() && it->second.stamp == stamp) {
            // Copied out while the lock is held, since another thread may overwrite the entry
            // afterwards.
            config = it->second.config;
            return true;
        }
    }
    ValueMap dict;
    if (!readPlistDict(full, kTag, dict)) return false;
    std::string why;
    if (!readParticleConfig(dict, config, &why)) {
        logf(kLogError, kTag, "%s: %s", plist.c_str(), why.c_str());
        return false;
    }
    // Stamped before the read: a file changed in between is read again next time.
    if (stamped) {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_read[full] = Entry{stamp, config};
    }
    return true;
}

}  // namespace

// Resets the result first, so nothing of an earlier config survives. On failure the result may be
// partly filled and should be dropped; the error pointer may be null.
bool readParticleConfig(const ValueMap& dict, ParticleConfig& c, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    c = ParticleConfig();
    NumberReader n(dict);
    const int mode = n.getInt("emitterType", 0);
    if (mode != 0 && mode != 1) return fail("emitterType " + std::to_string(mode) + " is neither 0 nor 1");
    c.mode = static_cast<ParticleConfig::Mode>(mode);
    // The range is tested on the float before rounding: 0.5 is accepted and becomes 1, 0.4 is
    // refused, and a value that would round to one above the maximum is refused too. A missing key
    // reads as 0 and so fails here.
    const float maxParticles = n.get("maxParticles", 0);
    if (!(maxParticles >= 0.5f && maxParticles < kParticleMaxCount + 0.5f))
        return fail("maxParticles must be 1 to " + std::to_string(kParticleMaxCount));
    c.maxParticles = static_cast<int>(std::lround(maxParticles));
    // Negative, the default, means emission has no time limit: update() compares the elapsed time
    // only with a duration of 0 or more.
    c.duration = n.get("duration", -1);
    c.life = n.get("particleLifespan", 0);
    c.lifeVar = n.get("particleLifespanVariance", 0);
    c.angle = n.get("angle", 0);
    c.angleVar = n.get("angleVariance", 0);
    c.sourcePosition = Vec2(n.get("sourcePositionx", 0), n.get("sourcePositiony", 0));
    c.sourcePositionVar = Vec2(n.get("sourcePositionVariancex", 0), n.get("sourcePositionVariancey", 0));

    c.gravity = Vec2(n.get("gravityx", 0), n.get("gravityy", 0));
    c.speed = n.get("speed", 0);
    c.speedVar = n.get("speedVariance", 0);
    c.radialAccel = n.get("radialAcceleration", 0);
    c.radialAccelVar = n.get("radialAccelVariance", 0);
    c.tangentialAccel = n.get("tangentialAcceleration", 0);
    c.tangentialAccelVar = n.get("tangentialAccelVariance", 0);

    // The file's maximum radius is where a particle starts and its minimum radius is where it
    // ends, so the usual motion is inward.
    c.startRadius = n.get("maxRadius", 0);
    c.startRadiusVar = n.get("maxRadiusVariance", 0);
    c.endRadius = n.get("minRadius", 0);
    c.endRadiusVar = n.get("minRadiusVariance", 0);
    c.rotatePerSecond = n.get("rotatePerSecond", 0);
    c.rotatePerSecondVar = n.get("rotatePerSecondVariance", 0);

    c.startSize = n.get("startParticleSize", 0);
    c.startSizeVar = n.get("startParticleSizeVariance", 0);
    c.endSize = n.get("finishParticleSize", 0);
    c.endSizeVar = n.get("finishParticleSizeVariance", 0);
    c.startColor = n.color("startColor");
    c.startColorVar = n.color("startColorVariance");
    c.endColor = n.color("finishColor");
    c.endColorVar = n.color("finishColorVariance");
    c.startSpin = n.get("rotationStart", 0);
    c.startSpinVar = n.get("rotationStartVariance", 0);
    c.endSpin = n.get("rotationEnd", 0);
    c.endSpinVar = n.get("rotationEndVariance", 0);

    const int src = n.getInt("blendFuncSource", kGL_SRC_ALPHA);
    const int dst = n.getInt("blendFuncDestination", kGL_ONE_MINUS_SRC_ALPHA);
    // One unknown factor replaces the pair, since half of a pair would blend unpredictably. The
    // config is still accepted, and the flag lets initWithConfig warn about it.
    if (isBlendFactor(src) && isBlendFactor(dst)) {
        c.blend = BlendFunc{uint32_t(src), uint32_t(dst)};
    } else {
        c.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        c.blendReplaced = true;
    }
    // Covers every number read above in one test and names the first bad key in reading order. A
    // non-finite maxParticles does not get this far: its fallback of 0 already fails the range
    // test.
    if (!n.firstBadKey().empty()) return fail(n.firstBadKey() + " is not a finite number");

    c.textureFileName = n.string("textureFileName");
    c.textureImageData = n.string("textureImageData");
    return true;
}

// Undoes the layers in order: base64, then compression if any is detected, then the image format.
// The image is filled only by the last step, and the error pointer may be null.
bool decodeEmbeddedImage(const std::string& base64, Image& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<uint8_t> packed;
    if (!base64Decode(base64, packed) || packed.empty()) return fail("textureImageData is not base64");
    std::vector<uint8_t> inflated;
    const Compression kind = detectCompression(packed.data(), packed.size());
    // Points at whichever buffer holds the final bytes, which avoids a copy. Both vectors live
    // until the function returns.
    const std::vector<uint8_t>* bytes = &packed;
    if (kind != Compression::None) {
        std::string why;
        if (!inflateBytes(packed.data(), packed.size(), kind, kMaxEmbeddedImage, inflated, &why))
            return fail("textureImageData: " + why);
        bytes = &inflated;
    }
    // Only image signatures reach the decoder, which logs its own failures.
    static const uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    // The size tests come first so that short data is never read past its end.
    const bool png = bytes->size() >= 8 && std::memcmp(bytes->data(), kPng, 4) == 0;
    const bool jpeg = bytes->size() >= 3 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8 && (*bytes)[2] == 0xFF;
    const bool tiff = Image::isTiff(bytes->data(), bytes->size());
    if (!png && !jpeg && !tiff) return fail("textureImageData holds no PNG, JPEG or TIFF image");
    const bool decoded = tiff ? image.initWithTiffData(bytes->data(), bytes->size(), true)
                              : image.initWithData(bytes->data(), bytes->size(), true);
    if (!decoded) return fail("the embedded image does not decode");
    return true;
}

// ---- ParticleSystemQuad ----

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    // Every failing path returns before scheduleUpdate(), so a plain delete is enough. On success
    // the reference from new is handed to the autorelease pool, and a caller that wants to keep
    // the system must retain it or add it to a parent.
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plist)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad::ParticleSystemQuad() = default;
ParticleSystemQuad::~ParticleSystemQuad() = default;

bool ParticleSystemQuad::initWithFile(const std::string& plist) {
    // The full path serves three ends: key of the settings cache, source of the folder for the
    // texture, and prefix of the key for an embedded image. The name as given is kept for log
    // lines.
    const std::string full = Files::getInstance().fullPath(plist);
    if (full.empty()) {
        logf(kLogError, kTag, "%s: no such file", plist.c_str());
        return false;
    }
    ParticleConfig config;
    if (!readConfigFile(plist, full, config)) return false;
    m_file = plist;
    return initWithConfig(config, folderOf(full), full);
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, const std::string& folder,
                                        const std::string& cacheKey) {
    if (config.maxParticles < 1 || config.maxParticles > kParticleMaxCount) return false;
    m_config = config;
    m_particles.clear();
    // Emission stops at maxParticles, so with this reserve push_back does not reallocate while the
    // system runs.
    m_particles.reserve(size_t(config.maxParticles));

    // The texture: the file beside the plist, else the embedded image.
    std::string note;
    bool decoderLogged = false;
    Texture* texture = nullptr;
    const std::string name = lastPathPart(config.textureFileName);
    // A file that exists but fails to load leaves the texture null, so the embedded image still
    // gets its turn.
    if (!name.empty() && Files::getInstance().exists(folder + name)) {
        texture = TextureCache::getInstance().load(folder + name);
        decoderLogged = texture == nullptr;  // the cache said why
    }
    if (!texture && !config.textureImageData.empty()) {
        // The plist path is part of the key, as in "fx/a.plist/star.png", so two plists that embed
        // different images under one name do not share a texture.
        const std::string key = cacheKey + "/" + name;
        RefPtr<Texture> cached = TextureCache::getInstance().find(key);
        texture = cached.get();
        if (!texture) {
            Image image;
            std::string why;
            if (decodeEmbeddedImage(config.textureImageData, image, &why)) {
                texture = TextureCache::getInstance().add(&image, key);
            } else {
                note = why;
            }
        }
    }
    // A missing texture does not fail the setup: the system still runs and draw() returns early.
    // The notes are gathered into one warning, and a texture note is dropped when the cache has
    // already logged the reason, unless the blend factors need reporting too.
    if (!texture && note.empty() && !decoderLogged)
        note = name.empty() ? "no texture named" : "texture " + name + " not found";
    if (config.blendReplaced) note += std::string(note.empty() ? "" : "; ") + "unknown blend factors, (770, 771) used";
    if (!note.empty() && !(decoderLogged && !config.blendReplaced))
        logf(kLogWarn, kTag, "%s: %s", m_file.empty() ? cacheKey.c_str() : m_file.c_str(), note.c_str());

    m_texture = texture;
    m_blend = config.blend;
    // makeQuad() multiplies colour by alpha when this is set, which has to agree with the source
    // factor chosen next.
    m_premultipliedColors = texture && texture->hasPremultipliedAlpha();
    // The files are made for straight alpha: on a premultiplied texture the source factor
    // SRC_ALPHA would darken every edge.
    if (m_premultipliedColors && m_blend.src == kGL_SRC_ALPHA) m_blend.src = kGL_ONE;

    m_active = true;
    m_durationOver = false;
    m_elapsed = 0;
    m_emitCounter = 0;
    scheduleUpdate();
    return true;
}

// Null is allowed: colours are then not premultiplied, and draw() returns early until a texture is
// set.
void ParticleSystemQuad::setTexture(Texture* texture) {
    m_texture = texture;
    m_premultipliedColors = texture && texture->hasPremultipliedAlpha();
}

// Ends emission only; living particles play out in update(). m_durationOver is left alone, so a
// stop by hand does not lead to automatic removal, while the end of the duration does.
void ParticleSystemQuad::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

// Starts over from an empty system. It does not schedule update again, so that must still be in
// place from initWithConfig.
void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_durationOver = false;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Maps 0 to -1, 0.5 to 0 and 0.75 to 0.5, so base + variance * r spreads evenly to both sides of
// the base.
float ParticleSystemQuad::randomMinus1To1() { return static_cast<float>(random01() * 2.0 - 1.0); }

bool ParticleSystemQuad::addParticle() {
    const ParticleConfig& c = m_config;
    auto r = randomMinus1To1;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * r());
    // The rates below divide by the lifetime, so it must be above zero. With life 1, variance 2
    // and a draw of -0.75 the sum is -0.5, which is clamped to 0 and refused.
    if (p.timeToLive <= 0) return false;
    const float life = p.timeToLive;

    // The node's origin in world space at the moment of birth. It stays fixed for this particle,
    // and pos is the offset from it that updateParticle() moves.
    p.startPos = convertToWorldSpace(Vec2::ZERO);
    p.pos = Vec2(c.sourcePositionVar.x * r(), c.sourcePositionVar.y * r());

    const Color4F start(
        clamp01(c.startColor.r + c.startColorVar.r * r()), clamp01(c.startColor.g + c.startColorVar.g * r()),
        clamp01(c.startColor.b + c.startColorVar.b * r()), clamp01(c.startColor.a + c.startColorVar.a * r()));
    const Color4F end(clamp01(c.endColor.r + c.endColorVar.r * r()), clamp01(c.endColor.g + c.endColorVar.g * r()),
                      clamp01(c.endColor.b + c.endColorVar.b * r()), clamp01(c.endColor.a + c.endColorVar.a * r()));
    p.color = start;
    // Change per second, so that the end value is reached as the life runs out: alpha from 1 to 0
    // over 2 seconds gives -0.5. Size, rotation and radius work the same way.
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);

    p.size = std::max(0.f, c.startSize + c.startSizeVar * r());
    // An end size of exactly -1 means the size stays as it started: the rate becomes 0 and the end
    // variance is ignored.
    const float endSize = c.endSize == -1 ? p.size : std::max(0.f, c.endSize + c.endSizeVar * r());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = c.startSpin + c.startSpinVar * r();
    const float endSpin = c.endSpin + c.endSpinVar * r();
    p.deltaRotation = (endSpin - p.rotation) / life;

    // Radians, counterclockwise from the x axis: 90 degrees with speed 100 gives a direction of
    // (0, 100), straight up.
    const float angle = (c.angle + c.angleVar * r()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVar * r();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * r();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * r();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * r();
        const float endRadius = c.endRadius + c.endRadiusVar * r();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite the name, because it is converted here;
        // updateParticle() adds it to the angle without converting again.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * r()) * kDegToRad;
        // Replaces the random source offset set above, so source position variance has no effect
        // in this mode.
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    m_particles.push_back(p);
    return true;
}

void ParticleSystemQuad::updateParticle(Particle& p, float dt) {
    if (m_config.mode == ParticleConfig::Mode::Gravity) {
        // Outward from the birth point, with the tangent a quarter turn counterclockwise from it:
        // an offset of (3, 4) gives (0.6, 0.8) and (-0.8, 0.6). The velocity is updated before the
        // position, so the new acceleration already counts in this step.
        const Vec2 radial = p.pos.normalized();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = m_config.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Colour may drift slightly outside 0 to 1 through rounding; makeQuad() clamps it. Size is
    // held at 0 here, since a negative one would flip the quad.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystemQuad::update(float dt) {
    // Written this way round so that NaN is turned away along with negative steps.
    if (!(dt >= 0)) return;
    if (m_active) {
        // Spreads a full set of particles over one base lifetime: life 2 and 100 particles give
        // one birth per 0.02 seconds. A step of 0.05 then makes two and carries 0.01 over. Without
        // a positive base life there is no pacing, and free places are filled at once.
        const double interval = m_config.life > 0 ? double(m_config.life) / m_config.maxParticles : 0;
        const size_t max = size_t(m_config.maxParticles);
        if (m_particles.size() < max) m_emitCounter += dt;
        // A birth may come out with no life and not be kept, so attempts are bounded too.
        for (size_t attempts = 0; m_particles.size() < max && attempts < max; ++attempts) {
            if (interval > 0) {
                if (m_emitCounter < interval) break;
                m_emitCounter -= interval;
            }
            addParticle();
        }
        // Keeps at most one birth in hand after a long step. With an interval of 0.02 and 100
        // particles, a step of 5 seconds uses up 2 and would leave 3 seconds of backlog to burst
        // out later.
        if (interval > 0 && m_emitCounter > interval) m_emitCounter = interval;
        m_elapsed += dt;
        // Tested after emission, so even a duration of 0 gets one round of births. The small
        // tolerance absorbs rounding in the summed steps.
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration - 1e-6) {
            stopSystem();
            m_durationOver = true;
        }
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            updateParticle(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put because the moved particle has not been aged yet. The order of particles, and so
            // of their quads, is not kept.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }

    // Waits until the last particle is gone, so the effect is not cut off. Without a parent there
    // is nothing to be removed from.
    if (m_autoRemove && m_durationOver && m_particles.empty() && m_parent) {
        // Released at the end of the frame, not inside its own update.
        retain();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

// The centre is given in node space. Alpha is scaled by the displayed opacity first, because
// premultiplying must use the faded value: red 1, alpha 0.5 and opacity 128 give alpha 64 and,
// premultiplied, red 64 as bytes.
void ParticleSystemQuad::makeQuad(const Particle& p, const Vec2& local, Quad& q) const {
    Color4F c = p.color;
    c.a = clamp01(c.a) * getDisplayedOpacity() / 255.f;
    if (m_premultipliedColors) {
        c.r = clamp01(c.r) * c.a;
        c.g = clamp01(c.g) * c.a;
        c.b = clamp01(c.b) * c.a;
    }
    const Color4B color(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    const float h = p.size / 2;
    // Spin turns clockwise on screen.
    const float rad = -p.rotation * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Turns the corner offset about the centre and then adds the centre. The texture's v runs
    // downwards, so the top corners take 0.
    auto corner = [&](float dx, float dy, float u, float v) {
        Vertex vx;
        vx.x = local.x + dx * cs - dy * sn;
        vx.y = local.y + dx * sn + dy * cs;
        vx.color = color;
        vx.u = u;
        vx.v = v;
        return vx;
    };
    q.tl = corner(-h, h, 0, 0);
    q.bl = corner(-h, -h, 0, 1);
    q.tr = corner(h, h, 1, 0);
    q.br = corner(h, -h, 1, 1);
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || !m_texture || m_particles.empty()) return;
    // Fetched on the first draw that has something to show and kept for later ones.
    if (!m_state) m_state = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
    if (!m_state) return;
    // Particles are kept in world space: back into node space, then through the draw transform.
    const Mat4 toLocal = getWorldToNodeTransform();
    // The member buffer is reused, so its storage is allocated again only when more particles are
    // drawn than before.
    m_quads.resize(m_particles.size());
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        // The centre keeps its world place however the node has moved since the birth. The corners
        // are offset in node space, so the node's scale and rotation still shape the quad when the
        // draw transform is applied.
        makeQuad(p, toLocal.transformPoint(p.startPos + p.pos), m_quads[i]);
        for (Vertex* v : {&m_quads[i].tl, &m_quads[i].bl, &m_quads[i].tr, &m_quads[i].br}) {
            const Vec3 w = transform.transformPoint(Vec3(v->x, v->y, 0));
            v->x = w.x;
            v->y = w.y;
            v->z = w.z;
        }
    }
    renderer->addQuads(m_globalZOrder, m_texture.get(), m_state.get(), m_blend, m_quads.data(), m_quads.size());
}

}  // namespace engine
