/*
 * Checks textures and the shared texture cache on a real GL context, by reading texels back
 * through a framebuffer and asking GL whether a texture name still exists. Async loads deliver
 * their results as posted functions, which run here only when the test pumps them with drain() or
 * runPostedFunctions(); callbacks seen before that were answered inside the call. The cache, the
 * resource root, the premultiplication switch and the log sink are global, so whatever a test
 * changes it also puts back.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "unit/engine/io/TempFolder.h"

using namespace engine;
using testgl::Pixel;

namespace {

const std::string kData = PETSALON_TEST_DATA "/render/";

// Texture row `row` read back through a framebuffer object.
Pixel texel(Texture* t, int x, int row) {
    // Attaching the texture makes its rows the framebuffer's rows, so `row` reaches the texture's
    // storage directly, with no flip between top and bottom. The closing screen() call goes back
    // to the test screen, because the framebuffer binding was changed here.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name(), 0);
    const Pixel p = testgl::readPixel(x, row);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    testgl::screen();
    return p;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testgl::screen(), nullptr);
        // Remembered before it is replaced, so that TearDown can restore it for tests outside this
        // fixture.
        m_previousRoot = Files::getInstance().resourceRoot();
        Files::getInstance().setResourceRoot(kData);
        TextureCache::getInstance().removeAll();
    }
    void TearDown() override {
        // Waiting comes first: a load that finished after removeAll() would put its texture back
        // into the cache and carry it into the next test.
        drain();
        TextureCache::getInstance().removeAll();
        Files::getInstance().setResourceRoot(m_previousRoot);
        AutoreleasePool::drain();
    }
    // Runs posted results until the loader is idle (a few seconds at most).
    void drain() {
        // The deadline turns a stuck loader into a failed test instead of a hang. Both conditions
        // are needed, since a result may be posted and not yet run. The short sleep leaves the
        // worker time to decode.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((TextureCache::getInstance().isLoading() || pendingPostedFunctions() > 0) &&
               std::chrono::steady_clock::now() < until) {
            runPostedFunctions();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion returns only from drain() itself; the calling test is marked as failed
        // but carries on.
        ASSERT_FALSE(TextureCache::getInstance().isLoading());
    }
    std::string m_previousRoot;
};

}  // namespace

TEST(Texture, FirstImageRowIsTextureRowZero) {
    ASSERT_NE(testgl::screen(), nullptr);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(kData + "orientation.png"));
    Texture t;
    ASSERT_TRUE(t.initWithImage(&image));
    EXPECT_EQ(t.pixelsWide(), 4);
    EXPECT_EQ(t.getContentSize(), Size(4, 4));
    EXPECT_TRUE(t.hasPremultipliedAlpha());
    EXPECT_EQ(texel(&t, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(texel(&t, 0, 3), (Pixel{0, 0, 255, 255}));
}

TEST(Texture, UpdateReplaceAndRefusals) {
    ASSERT_NE(testgl::screen(), nullptr);
    Texture* t = testgl::solidTexture({0, 0, 0, 255}, true, 4, 4);
    ASSERT_NE(t, nullptr);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Arguments are x, y, width, height, so exactly the texel at column 3, row 2 turns white.
    EXPECT_TRUE(t->updateWithData(3, 2, 1, 1, white));
    EXPECT_EQ(texel(t, 3, 2), (Pixel{255, 255, 255, 255}));
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    // On the 4x4 texture these start past the right edge, are too wide, start at a negative
    // column, run over the bottom (rows 3 and 4), and have no width. `white` holds a single pixel,
    // so a refusal has to come before any data is read for the larger ones.
    const int outside[][4] = {{4, 0, 1, 1}, {0, 0, 5, 1}, {-1, 0, 1, 1}, {0, 3, 1, 2}, {0, 0, 0, 1}};
    for (const auto& r : outside) EXPECT_FALSE(t->updateWithData(r[0], r[1], r[2], r[3], white));
    EXPECT_FALSE(t->initWithImage(nullptr));
    EXPECT_FALSE(t->xf_replaceTextureFromImage(nullptr));

    // Replacing from a picture of another size keeps the recorded size and logs the mismatch once.
    const uint32_t oldName = t->name();
    Image red;
    const uint8_t redPixels[8] = {255, 0, 0, 255, 255, 0, 0, 255};
    ASSERT_TRUE(red.initWithRawData(2, 1, redPixels, false));
    // Drops the lines logged by the refusals above, so that the count below covers only the two
    // replacements.
    sink.clear();
    EXPECT_TRUE(t->xf_replaceTextureFromImage(&red));
    EXPECT_TRUE(t->xf_replaceTextureFromImage(&red));
    setLogSink(previous);
    EXPECT_EQ(sink.lines().size(), 1u);
    EXPECT_NE(t->name(), 0u);
    EXPECT_NE(t->name(), oldName);
    // Width and premultiplied flag are still those of the first texture, although the new picture
    // is 2x1 and was made as not premultiplied. Only the GL texture behind the object has changed,
    // and the old name is deleted.
    EXPECT_EQ(t->pixelsWide(), 4);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_EQ(texel(t, 1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(glIsTexture(oldName), GL_FALSE);
    t->release();
}

TEST(Texture, ReleasedOffTheGLThreadIsDeletedOnIt) {
    ASSERT_NE(testgl::screen(), nullptr);
    Texture* t = testgl::solidTexture({1, 2, 3, 4}, true);
    // Copied beforehand, because the object must not be touched once the thread has released it.
    const GLuint name = t->name();
    std::thread([t] { t->release(); }).join();
    EXPECT_EQ(glIsTexture(name), GL_TRUE) << "not deleted off the GL thread";
    // GL calls need the thread that owns the context, so the last release elsewhere only posts the
    // deletion. The name stays valid until the GL thread runs what was posted.
    runPostedFunctions();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

TEST_F(TextureCacheTest, RelativeAndFullSpellingsShareOneEntryAndStraightLoadsAreKeptApart) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* relative = cache.load("alpha.png");
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(cache.load(kData + "alpha.png"), relative);
    EXPECT_EQ(cache.find("alpha.png").get(), relative);
    EXPECT_EQ(cache.find(kData + "alpha.png").get(), relative);
    EXPECT_TRUE(relative->hasPremultipliedAlpha());

    // The switch is global and is turned back on right after the load, before any assertion can
    // leave the test and pass the wrong setting on to others.
    Image::setPremultipliedAlphaEnabled(false);
    Texture* straight = cache.load("alpha.png");
    Image::setPremultipliedAlphaEnabled(true);
    ASSERT_NE(straight, nullptr);
    EXPECT_NE(straight, relative);
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    EXPECT_EQ(cache.load("alpha.png"), relative) << "a straight load does not poison the premultiplied entry";
    // One path, two entries: the premultiplied texture and the straight one. The failed loads
    // below must not add a third.
    EXPECT_EQ(cache.size(), 2u);

    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    EXPECT_EQ(cache.load("no-such.png"), nullptr);
    EXPECT_EQ(cache.load("corrupt.png"), nullptr);
    setLogSink(previous);
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, AddFindRemoveAndRemoveUnused) {
    TextureCache& cache = TextureCache::getInstance();
    Image image;
    const uint8_t px[4] = {9, 9, 9, 255};
    ASSERT_TRUE(image.initWithRawData(1, 1, px, true));
    Texture* shot = cache.add(&image, "_K_XF_SC");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(cache.add(&image, "_K_XF_SC"), shot) << "an existing entry is kept";
    EXPECT_EQ(cache.find("_K_XF_SC").get(), shot);

    RefPtr<Texture> used = cache.load("orientation.png");
    cache.load("opaque.png");
    EXPECT_EQ(cache.size(), 3u);
    // `used` holds a second reference to its texture, so that one stays. The other two are held by
    // the cache alone and go; `shot` must not be used after this.
    EXPECT_EQ(cache.removeUnused(), 2u);
    EXPECT_EQ(cache.find("orientation.png"), used);
    EXPECT_FALSE(cache.contains("opaque.png"));
    EXPECT_FALSE(cache.contains("_K_XF_SC"));

    cache.removeKey("orientation.png");
    EXPECT_FALSE(cache.contains(kData + "orientation.png"));
    // The cache has dropped its reference and only `used` remains. Loading the path again
    // therefore makes a new entry, which is then removed by texture instead of by key.
    EXPECT_EQ(used->referenceCount(), 1) << "the user's reference survives removal";
    Texture* again = cache.load("orientation.png");
    cache.remove(again);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteInRequestOrderOnTheGLThread) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::string> events;
    auto loaded = [&](const char* what) {
        // `what` is captured by value because it is a parameter of the outer lambda and is gone
        // when the callback runs; `events` outlives the callbacks and is shared by reference.
        return [&events, what](Texture* t) { events.push_back(std::string(what) + (t ? " loaded" : " null")); };
    };
    auto failed = [&](const char* what) { return [&events, what] { events.push_back(std::string(what) + " failed"); }; };

    cache.loadAsync("orientation.png", loaded("a"), failed("a"));
    cache.loadAsync("corrupt.png", loaded("b"), failed("b"));
    cache.loadAsync("alpha.png", loaded("c"), failed("c"));
    // The same path as the first request, which is still pending. It waits its turn behind "c" and
    // then gets the texture made for "a".
    cache.loadAsync("orientation.png", loaded("d"), failed("d"));
    cache.loadAsync("missing.png", loaded("e"), failed("e"));
    EXPECT_EQ(events, (std::vector<std::string>{"e failed"})) << "a missing path fails inside the call";
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"e failed", "a loaded", "b failed", "c loaded", "d loaded"}));
    EXPECT_FALSE(cache.contains("corrupt.png")) << "a failed decode caches nothing";
    EXPECT_EQ(cache.size(), 2u) << "two requests for one path share one texture";

    events.clear();
    cache.loadAsync("alpha.png", loaded("cached"), failed("cached"));
    EXPECT_EQ(events, (std::vector<std::string>{"cached loaded"})) << "a cached path succeeds inside the call";

    // A retry after the file is repaired works.
    testio::TempFolder folder;
    folder.write("late.png", "not an image");
    events.clear();
    cache.loadAsync(folder / "late.png", loaded("late"), failed("late"));
    drain();
    // The failed decode left nothing behind, so the second request reads the file again and finds
    // the repaired content.
    folder.write("late.png", testio::slurp(kData + "alpha.png"));
    cache.loadAsync(folder / "late.png", loaded("retry"), failed("retry"));
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"late failed", "retry loaded"}));
}

TEST_F(TextureCacheTest, AsyncRequestsCarryTheRequestersPremultiplication) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* straight = nullptr;
    Texture* premultiplied = nullptr;
    Image::setPremultipliedAlphaEnabled(false);
    cache.loadAsync("alpha.png", [&](Texture* t) { straight = t; }, nullptr);
    // By the time drain() delivers the results the switch is on for both. The first texture can
    // come out straight only if the setting was recorded when the load was requested.
    Image::setPremultipliedAlphaEnabled(true);
    cache.loadAsync("alpha.png", [&](Texture* t) { premultiplied = t; }, nullptr);
    drain();
    ASSERT_TRUE(straight && premultiplied);
    EXPECT_NE(straight, premultiplied);
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
}
