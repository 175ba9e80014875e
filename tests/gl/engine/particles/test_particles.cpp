/*
 * Checks particle systems loaded from plist files: repeatable drawing, batching, life cycle,
 * embedded textures, blending, reloading and refusal of broken files. Most tests create a system,
 * put it into a running scene with show() and step frames until the particles of interest exist.
 * Time is counted in frames, 60 to the second. The failure tests clear the log sink before each
 * attempt, since the number of lines logged is part of what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

const std::string kData = PETSALON_TEST_DATA "/particles/";
const Color4B kBlack(0, 0, 0, 255), kWhite(255, 255, 255, 255);

HeadlessApp::Options glOptions() {
    HeadlessApp::Options o;
    o.frame = Size(64, 64);
    o.design = Size(64, 64);
    o.withGL = true;
    return o;
}

// Steps one frame after starting the scene, so what follows begins one frame in: app.step(10)
// after show() ends at frame 11.
Scene* show(HeadlessApp& app, Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    app.director()->runWithScene(scene);
    app.step();
    return scene;
}

// Walks RGBA pixels and leaves out alpha, which is 255 on the black background too. The length
// must be a multiple of 4.
bool anyLit(const std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] || rgba[i + 1] || rgba[i + 2]) return true;
    return false;
}

// The screen after `steps` frames of a system from the file at (32, 32), random engine seeded.
// The game's lrand48 sequence is read once the harness has reset it, and checked after the run:
// particles draw from their own engine and never move it.
std::vector<uint8_t> run(const std::string& file, uint64_t seed, int steps) {
    HeadlessApp app(glOptions());
    // Seeded before the system is created, so numbers drawn while it loads or starts belong to the
    // repeatable sequence as well.
    seedRandom01(seed);
    const uint64_t lrandBefore = rand48().state();
    ParticleSystemQuad* p = ParticleSystemQuad::create(kData + file);
    // An empty result marks a file that did not load; the caller has to check for it before
    // comparing runs.
    if (!p) return {};
    p->setPosition(32, 32);
    show(app, p);
    app.step(steps);
    EXPECT_EQ(rand48().state(), lrandBefore) << file << ": the game's lrand48 sequence is untouched";
    return app.screenPixels();
}

}  // namespace

TEST(Particles, SeededRunsGiveIdenticalPixels) {
    for (const char* file : {"fountain.plist", "radial.plist"}) {
        const std::vector<uint8_t> first = run(file, 7, 40);
        const std::vector<uint8_t> second = run(file, 7, 40);
        const std::vector<uint8_t> other = run(file, 8, 40);
        // Two failed runs would be equal, and so would two black screens, so the first run must
        // hold pixels and some of them must be lit before equality means anything.
        ASSERT_FALSE(first.empty()) << file;
        EXPECT_TRUE(anyLit(first)) << file;
        EXPECT_TRUE(first == second) << file << ": the same seed draws the same pixels";
        EXPECT_FALSE(first == other) << file << ": another seed draws others";
    }
}

TEST(Particles, AllParticlesAreOneDrawCall) {
    HeadlessApp app(glOptions());
    ParticleSystemQuad* p = ParticleSystemQuad::create(kData + "fountain.plist");
    ASSERT_NE(p, nullptr);
    p->setPosition(32, 32);
    show(app, p);
    app.step(30);
    // With more than 10 live particles, a single draw call shows that they are batched. With one
    // particle it would prove nothing.
    ASSERT_GT(p->getParticleCount(), 10);
    EXPECT_LE(p->getParticleCount(), p->getTotalParticles());
    // Reset after the warm-up frames, so the count belongs to the one frame stepped next.
    Renderer::getInstance()->resetCounters();
    app.step();
    EXPECT_EQ(Renderer::getInstance()->drawCalls(), 1u);
}

// A 0.25 s burst of 0.5 s particles: emission ends after 15 frames, the last particles die by
// 45 frames; only then does an auto-removing system leave its parent.
TEST(Particles, AutoRemovalAfterTheDurationAndTheLastParticle) {
    HeadlessApp app(glOptions());
    Node* root = Node::create();
    ParticleSystemQuad* removing = ParticleSystemQuad::create(kData + "burst.plist");
    ParticleSystemQuad* staying = ParticleSystemQuad::create(kData + "burst.plist");
    ParticleSystemQuad* endless = ParticleSystemQuad::create(kData + "fountain.plist");
    ParticleSystemQuad* stopped = ParticleSystemQuad::create(kData + "fountain.plist");
    ASSERT_TRUE(removing && staying && endless && stopped);
    removing->setAutoRemoveOnFinish(true);
    endless->setAutoRemoveOnFinish(true);
    stopped->setAutoRemoveOnFinish(true);
    // Stopped by hand before its first frame, with no particles at all. It must still stay: a
    // manual stop is not the end of a duration, even with auto-removal on.
    stopped->stopSystem();
    for (Node* n : {static_cast<Node*>(removing), static_cast<Node*>(staying), static_cast<Node*>(endless),
                    static_cast<Node*>(stopped)})
        root->addChild(n);
    show(app, root);
    // Does not keep the system alive, so it can show when the system is released. The raw pointer
    // must not be used once the 40-frame step below may have removed it.
    WeakPtr<ParticleSystemQuad> weak(removing);

    // Frame 11 is inside the 15 frames of emission. Frame 21 is past them but before 45, when the
    // last particles die, so the system is inactive and still has its parent.
    app.step(10);
    EXPECT_TRUE(removing->isActive());
    EXPECT_GT(removing->getParticleCount(), 0);
    app.step(10);
    EXPECT_FALSE(removing->isActive()) << "the duration is over";
    EXPECT_EQ(removing->getParent(), root) << "particles still live";
    // Frame 61, past the last death. The burst without auto-removal is empty but stays, and the
    // root has lost one of its four children.
    app.step(40);
    EXPECT_EQ(staying->getParticleCount(), 0);
    EXPECT_EQ(staying->getParent(), root);
    EXPECT_EQ(endless->getParent(), root);
    EXPECT_EQ(stopped->getParent(), root);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    // The release is checked one frame after the removal has been seen.
    app.step();
    EXPECT_TRUE(weak.expired()) << "removed with cleanup and released";
}

TEST(Particles, StopEndsEmissionAndResetStartsAgain) {
    HeadlessApp app(glOptions());
    ParticleSystemQuad* p = ParticleSystemQuad::create(kData + "fountain.plist");
    ASSERT_NE(p, nullptr);
    show(app, p);
    app.step(20);
    // The bound for the next check: once emission has stopped, the count can stay or fall but not
    // rise.
    const int alive = p->getParticleCount();
    ASSERT_GT(alive, 0);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    app.step();
    EXPECT_LE(p->getParticleCount(), alive) << "no births after the stop";
    // Two seconds, long enough for the particles still alive at the stop to die.
    app.step(120);
    EXPECT_EQ(p->getParticleCount(), 0);
    // A stopped system can be used again: the reset makes it active, and births show within 10
    // frames.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    app.step(10);
    EXPECT_GT(p->getParticleCount(), 0);
}

// Still particles born at (20, 20): moving the emitter afterwards leaves them where they were.
TEST(Particles, ParticlesStayInWorldSpaceWhenTheEmitterMoves) {
    HeadlessApp app(glOptions());
    Node* parent = Node::create();
    parent->setPosition(4, 4);
    ParticleSystemQuad* p = ParticleSystemQuad::create(kData + "still.plist");
    ASSERT_NE(p, nullptr);
    // Added to the parent's (4, 4) this puts the emitter at (20, 20) in the world.
    p->setPosition(16, 16);
    parent->addChild(p);
    show(app, parent);
    ASSERT_TRUE(app.runUntil([&] { return p->getParticleCount() > 0; }, 5));
    // No new particle may be born after the move, or one would light the emitter's new place,
    // which is checked to be black.
    p->stopSystem();
    app.step();
    EXPECT_EQ(app.pixelAt(20, 64 - 20), kWhite);
    p->setPosition(40, 40);
    // Both the emitter and its parent move, so neither change may carry the old particles along.
    // The emitter now stands at (40, 40).
    parent->setPosition(0, 0);
    app.step();
    EXPECT_EQ(app.pixelAt(20, 64 - 20), kWhite);
    EXPECT_EQ(app.pixelAt(40, 64 - 40), kBlack);
}

TEST(Particles, EmbeddedTexturesLoadFromGzipAndZlibData) {
    HeadlessApp app(glOptions());
    for (const char* file : {"embedded-gzip.plist", "embedded-zlib.plist"}) {
        // Both files share one app, so lines logged for the first must not count for the second.
        app.logSink().clear();
        ParticleSystemQuad* p = ParticleSystemQuad::create(kData + file);
        ASSERT_NE(p, nullptr) << file;
        ASSERT_NE(p->getTexture(), nullptr) << file;
        EXPECT_EQ(p->getTexture()->pixelsWide(), 4) << file;
        // The cache key begins with the full path of the plist, which keeps pictures of the same
        // name embedded in different files apart.
        EXPECT_TRUE(
            TextureCache::getInstance().contains(Files::getInstance().fullPath(kData + file) + "/embedded-green.png"))
            << file;
        EXPECT_TRUE(app.logLines().empty()) << file;
        p->setPosition(32, 32);
        show(app, p);
        // Waits at most 5 frames for the first birth. The assert stops the test here if none
        // comes, since the pixel check would then mean nothing.
        ASSERT_TRUE(app.runUntil([&] { return p->getParticleCount() > 0; }, 5)) << file;
        app.step();
        EXPECT_EQ(app.pixelAt(32, 32), Color4B(0, 255, 0, 255)) << file;
    }
}

// An 8 x 8 LZW TIFF with straight alpha (split-lzw.tif), as particle editors embed it: the top half red, the
// bottom half blue, the left column half-transparent green. One still particle of size 32 (the
// first comes after a second) shows it.
TEST(Particles, EmbeddedTiffTexturesDecodeFromGzipAndZlibData) {
    HeadlessApp::Options options = glOptions();
    options.referenceFolder = kData;
    for (const char* file : {"embedded-tiff-gzip.plist", "embedded-tiff-zlib.plist"}) {
        // A new app for each file, so the second decodes in a fresh window; both must match the
        // same reference picture.
        HeadlessApp app(options);
        ParticleSystemQuad* p = ParticleSystemQuad::create(kData + file);
        ASSERT_NE(p, nullptr) << file;
        ASSERT_NE(p->getTexture(), nullptr) << file;
        EXPECT_EQ(p->getTexture()->pixelsWide(), 8) << file;
        // The TIFF holds straight alpha, so the load has multiplied the colours.
        EXPECT_TRUE(p->getTexture()->hasPremultipliedAlpha()) << file;
        EXPECT_TRUE(app.logLines().empty()) << file;
        p->setPosition(32, 32);
        show(app, p);
        // The first birth comes after 60 frames, so the limit of 90 leaves half a second to spare.
        ASSERT_TRUE(app.runUntil([&] { return p->getParticleCount() > 0; }, 90)) << file;
        app.step();
        EXPECT_TRUE(app.compareReference("embedded-tiff", app.screenImage())) << file;
        // The particle covers pixels 16 to 47 both ways, 4 for each texel. Pixel (40, 24) is texel
        // (6, 2) in the red half and (40, 40) is texel (6, 6) in the blue half. Both are clear of
        // the green left column, so a swap of the two means the picture is upside down.
        EXPECT_EQ(app.pixelAt(40, 24), Color4B(255, 0, 0, 255)) << file << ": the top half is red, upright";
        EXPECT_EQ(app.pixelAt(40, 40), Color4B(0, 0, 255, 255)) << file;
    }
}

// Damaged TIFF data gives no texture and one line naming why; nothing crashes.
TEST(Particles, DamagedEmbeddedTiffIsRefused) {
    HeadlessApp app(glOptions());
    const std::vector<uint8_t> tiff = Files::getInstance().readBytes(kData + "split-lzw.tif");
    // The edits below take the first 12 bytes and write to bytes 4 and 5, so the file must be
    // longer than that.
    ASSERT_GT(tiff.size(), 16u);
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // A TIFF header is 8 bytes long, so this cut leaves the header whole and the data behind it
    // missing.
    std::vector<uint8_t> truncated(tiff.begin(), tiff.begin() + 12);
    std::vector<uint8_t> badOffset = tiff;
    badOffset[4] = 0xff;  // the first directory far past the end
    badOffset[5] = 0xff;
    const Row rows[] = {{"a header alone", {'I', 'I', 42, 0}}, {"truncated", truncated}, {"a bad offset", badOffset}};
    for (const Row& r : rows) {
        // A fresh image for each row, so isEmpty() cannot reflect an earlier one.
        Image image;
        app.logSink().clear();
        EXPECT_FALSE(image.initWithTiffData(r.bytes.data(), r.bytes.size(), true)) << r.what;
        EXPECT_TRUE(image.isEmpty()) << r.what;
        EXPECT_EQ(app.logLines().size(), 1u) << r.what;
    }
    Image good;
    ASSERT_TRUE(good.initWithTiffData(tiff.data(), tiff.size(), false));
    EXPECT_EQ(good.fileFormat(), Image::Format::Tiff);
    const uint8_t* px = good.data();
    // The first pixel is in the half-transparent green column. Premultiplied it would read 0, 128,
    // 0, 128.
    EXPECT_EQ((std::vector<uint8_t>(px, px + 4)), (std::vector<uint8_t>{0, 255, 0, 128})) << "straight alpha kept";
}

TEST(Particles, BlendComesFromTheFileAdjustedForPremultipliedTextures) {
    HeadlessApp app(glOptions());
    ParticleSystemQuad* normal = ParticleSystemQuad::create(kData + "fountain.plist");  // (770, 771)
    ParticleSystemQuad* glow = ParticleSystemQuad::create(kData + "radial.plist");      // (770, 1)
    ASSERT_TRUE(normal && glow);
    ASSERT_TRUE(normal->getTexture()->hasPremultipliedAlpha());
    // A premultiplied texture already carries its alpha in the colours, so the source factor 770
    // (source alpha) becomes 1; kept as it is, it would apply the alpha twice. The destination
    // factor stays as in the file: 771 here and 1 for the glow.
    EXPECT_EQ(normal->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(glow->getBlendFunc(), (BlendFunc{kGL_ONE, kGL_ONE}));
    // The adjustment belongs to loading. A blend set afterwards is kept unchanged.
    normal->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(normal->getBlendFunc(), BlendFunc::ADDITIVE) << "set as given";
}

// A tool's trail is made anew many times a stroke: an unchanged file is read once, a file
// written again (here of the same length, renamed into place) gives its new settings, and a
// refused one is read and logged at every attempt.
TEST(Particles, AFileIsReadAgainOnlyOnceItChanged) {
    HeadlessApp app(glOptions());
    const std::string path = app.writableFolder() + "trail.plist";
    // The counts used here, 16, 32 and -1, are all two characters long, so the file size stays the
    // same and cannot give the change away.
    auto write = [&](const char* count) {
        const std::string text = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") +
                                 "<key>maxParticles</key><integer>" + count + "</integer></dict></plist>";
        return Files::getInstance().writeFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()));
    };
    ASSERT_TRUE(write("16"));
    ParticleSystemQuad* first = ParticleSystemQuad::create(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 16);
    // The baseline for the counts below: the second load adds no read, the changed file adds one,
    // and the two refused attempts add two more, three in all.
    const uint64_t reads = Files::getInstance().readCount();
    ParticleSystemQuad* again = ParticleSystemQuad::create(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTotalParticles(), 16);
    EXPECT_EQ(Files::getInstance().readCount(), reads);

    ASSERT_TRUE(write("32"));
    ParticleSystemQuad* changed = ParticleSystemQuad::create(path);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->getTotalParticles(), 32);
    EXPECT_EQ(Files::getInstance().readCount(), reads + 1);

    // Refused settings are not kept: each attempt reads the file and says why.
    ASSERT_TRUE(write("-1"));
    // Two attempts, because a refusal kept from the first would let the second return null without
    // reading or logging.
    for (int attempt = 0; attempt < 2; ++attempt) {
        app.logSink().clear();
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr);
        EXPECT_EQ(app.logLines().size(), 1u);
    }
    EXPECT_EQ(Files::getInstance().readCount(), reads + 3);
}

TEST(Particles, MalformedFilesGiveNullAndOneLogLine) {
    HeadlessApp app(glOptions());
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // Wraps keys into a complete plist, so that a row differs from a valid file by its one fault.
    auto dict = [&](const std::string& keys) { return head + "<dict>" + keys + "</dict></plist>"; };
    // The one key a system cannot do without. Rows that test another key add it, or they would
    // fail for want of maxParticles instead.
    const std::string ok = "<key>maxParticles</key><integer>5</integer>";
    struct Row {
        const char* what;
        std::string text;
    };
    const Row rows[] = {
        {"empty file", ""},
        {"not XML", "emitterType = 0"},
        {"not a property list", "<html><body/></html>"},
        {"an array at the top", head + "<array><integer>1</integer></array></plist>"},
        {"a key without a value", dict(ok + "<key>angle</key>")},
        {"emitter type 2", dict(ok + "<key>emitterType</key><integer>2</integer>")},
        {"no particles", dict("<key>maxParticles</key><real>0</real>")},
        {"no maxParticles key", dict("<key>angle</key><real>3</real>")},
        {"negative particles", dict("<key>maxParticles</key><integer>-4</integer>")},
        {"far too many particles", dict("<key>maxParticles</key><real>1e9</real>")},
        {"a lifespan that is not a number", dict(ok + "<key>particleLifespan</key><real>nan</real>")},
        {"an infinite speed", dict(ok + "<key>speed</key><string>inf</string>")},
    };
    // Runs on into the second group, so each file written in this test gets its own number.
    int i = 0;
    for (const Row& r : rows) {
        const std::string path = app.writableFolder() + "bad" + std::to_string(i++) + ".plist";
        ASSERT_TRUE(Files::getInstance().writeFileAtomic(path, std::vector<uint8_t>(r.text.begin(), r.text.end())));
        // Cleared for each row: a refusal must log exactly one line, neither silent nor repeated
        // by several layers of the loader.
        app.logSink().clear();
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr) << r.what;
        EXPECT_EQ(app.logLines().size(), 1u) << r.what;
    }
    app.logSink().clear();
    EXPECT_EQ(ParticleSystemQuad::create(kData + "no-such.plist"), nullptr);
    EXPECT_EQ(app.logLines().size(), 1u);

    // Recoverable faults still make a system, with one line: unknown blend factors, a texture that
    // is missing or embedded data that is not an image.
    const Row soft[] = {
        {"unknown blend factors", dict(ok + "<key>blendFuncSource</key><integer>5</integer>")},
        {"missing texture", dict(ok + "<key>textureFileName</key><string>gone.png</string>")},
        {"embedded text that is not base64", dict(ok + "<key>textureImageData</key><string>*not*</string>")},
        {"embedded bytes that are no image", dict(ok + "<key>textureImageData</key><string>aGVsbG8=</string>")},
        {"truncated zlib data", dict(ok + "<key>textureImageData</key><string>eJzrDPBz5+WS4mJg</string>")},
    };
    for (const Row& r : soft) {
        const std::string path = app.writableFolder() + "soft" + std::to_string(i++) + ".plist";
        ASSERT_TRUE(Files::getInstance().writeFileAtomic(path, std::vector<uint8_t>(r.text.begin(), r.text.end())));
        app.logSink().clear();
        ParticleSystemQuad* p = ParticleSystemQuad::create(path);
        // These faults cost the texture or the blend but not the system, so null would be wrong
        // here; the one log line is still required.
        ASSERT_NE(p, nullptr) << r.what;
        EXPECT_EQ(app.logLines().size(), 1u) << r.what;
        // Just the source factor is unknown, yet the whole pair falls back to the default. With no
        // texture loaded, there is no premultiplied alpha to adjust it for.
        if (std::string(r.what) == "unknown blend factors") {
            EXPECT_EQ(p->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED) << r.what;
        }
        // Holds for the blend row too, since its file names no texture.
        EXPECT_EQ(p->getTexture(), nullptr) << r.what;
    }
}
