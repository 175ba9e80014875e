// The particles subcommand: the emitter settings the particle reader makes of a plist, and where
// its texture would come from (the file beside the plist, or the embedded image).
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/base/Value.h"
#include "engine/io/Files.h"
#include "engine/io/Plist.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace inspect {

namespace {

// Leaves out a zero variance: 10 with 2.5 gives "10+-2.5", 10 with 0 gives "10".
std::string plusMinus(float v, float var) { return var == 0 ? num(v) : num(v) + "+-" + num(var); }

// Each channel carries its own variance, in the order red, green, blue, alpha.
std::string color(const Color4F& c, const Color4F& var) {
    return "(" + plusMinus(c.r, var.r) + ", " + plusMinus(c.g, var.g) + ", " + plusMinus(c.b, var.b) + ", " +
           plusMinus(c.a, var.a) + ")";
}

// "file NAME", "embedded WxH", or "none" with the reason.
std::string textureSource(const ParticleConfig& c, const std::string& plist) {
    // Cuts at either kind of slash, since the stored name may be a path from another system:
    // "art\fx\star.png" becomes "star.png". With no slash the name is used whole.
    const size_t cut = c.textureFileName.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? c.textureFileName : c.textureFileName.substr(cut + 1);
    const size_t slash = plist.find_last_of('/');
    // Keeps the trailing slash so the name can be appended directly; a plist path without a slash
    // gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : plist.substr(0, slash + 1);
    // The file beside the plist wins; embedded data is looked at just when that file does not
    // exist or no name is given.
    if (!name.empty() && Files::getInstance().exists(folder + name)) return "file " + name;
    if (!c.textureImageData.empty()) {
        Image image;
        std::string why;
        // The image is decoded in full to learn its size, which also shows whether the data is
        // usable; on failure the decoder's reason is printed instead.
        if (decodeEmbeddedImage(c.textureImageData, image, &why))
            return "embedded " + std::to_string(image.width()) + "x" + std::to_string(image.height());
        return "none (" + why + ")";
    }
    return name.empty() ? "none" : "none (" + name + " not found)";
}

}  // namespace

int runParticles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: petsalon-inspect particles FILE.plist\n";
        return 2;
    }
    const std::string& file = args[0];
    Value root;
    // The helper has already written its line to err, so nothing is added here. Success also
    // guarantees a map, which asValueMap below depends on.
    if (!readPlistDictFile("particles", file, root, err)) return 1;
    std::string error;
    ParticleConfig c;
    if (!readParticleConfig(root.asValueMap(), c, &error)) {
        err << "petsalon-inspect: cannot read particles " << file << ": " << error << "\n";
        return 1;
    }
    const bool gravity = c.mode == ParticleConfig::Mode::Gravity;
    // Spreads the particles over one lifetime: 100 particles with a life of 2 give 50/s. A life of
    // 0 would divide by zero, so the rate is then printed as "all at once".
    const float rate = c.life > 0 ? c.maxParticles / c.life : 0;
    // textureSource gets the full path rather than the argument as typed, because it searches the
    // folder the plist was found in.
    out << "mode=" << (gravity ? "gravity" : "radius") << " particles=" << c.maxParticles
        << " duration=" << num(c.duration) << " rate=" << (c.life > 0 ? num(rate) + "/s" : std::string("all at once"))
        << " texture=" << textureSource(c, Files::getInstance().fullPath(file)) << "\n";
    out << "life " << plusMinus(c.life, c.lifeVar) << "\n";
    out << "angle " << plusMinus(c.angle, c.angleVar) << "\n";
    out << "source variance " << num(c.sourcePositionVar.x) << ", " << num(c.sourcePositionVar.y) << "\n";
    // Just the settings of the chosen mode are printed; the other mode's values are left out even
    // if the file has them.
    if (gravity) {
        out << "speed " << plusMinus(c.speed, c.speedVar) << "\n";
        out << "gravity " << num(c.gravity.x) << ", " << num(c.gravity.y) << "\n";
        out << "radial acceleration " << plusMinus(c.radialAccel, c.radialAccelVar) << "\n";
        out << "tangential acceleration " << plusMinus(c.tangentialAccel, c.tangentialAccelVar) << "\n";
    } else {
        out << "start radius " << plusMinus(c.startRadius, c.startRadiusVar) << "\n";
        out << "end radius " << plusMinus(c.endRadius, c.endRadiusVar) << "\n";
        out << "rotate per second " << plusMinus(c.rotatePerSecond, c.rotatePerSecondVar) << "\n";
    }
    // An end size of exactly -1 is a marker meaning that the start size is kept, so it is not
    // printed as a number and its variance is dropped.
    out << "size " << plusMinus(c.startSize, c.startSizeVar) << " -> "
        << (c.endSize == -1 ? std::string("start size") : plusMinus(c.endSize, c.endSizeVar)) << "\n";
    out << "colour " << color(c.startColor, c.startColorVar) << " -> " << color(c.endColor, c.endColorVar) << "\n";
    out << "spin " << plusMinus(c.startSpin, c.startSpinVar) << " -> " << plusMinus(c.endSpin, c.endSpinVar) << "\n";
    // Shows the factors in the config after reading; the note tells that they are not the ones
    // written in the file.
    out << "blend " << c.blend.src << ", " << c.blend.dst
        << (c.blendReplaced ? " (the file's factors were not valid)" : "") << "\n";
    return 0;
}

}  // namespace inspect
