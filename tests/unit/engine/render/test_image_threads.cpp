/*
 * Checks that switching premultiplied decoding off affects only the calling thread and holds a
 * lock until that thread switches it on again. The main thread switches off, then starts a second
 * one that decodes, tries its own off and reports its progress through two atomics.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/render/Image.h"

using namespace engine;

namespace {
const std::string kAlpha = PETSALON_TEST_DATA "/render/alpha.png";

// Red of the third pixel, whose alpha is 128: 200 when straight, 100 when premultiplied.
int halfAlphaRed(const Image& image) { return image.data()[2 * 4]; }
}  // namespace

TEST(PremultiplySwitch, OffIsPerThreadHoldsTheLockAndIsIdempotent) {
    Image::setPremultipliedAlphaEnabled(false);
    Image::setPremultipliedAlphaEnabled(false);  // a second off on the same thread must not deadlock
    EXPECT_FALSE(Image::premultiplyOnThisThread());
    Image straight;
    ASSERT_TRUE(straight.initWithImageFile(kAlpha));
    EXPECT_EQ(halfAlphaRed(straight), 200);
    EXPECT_FALSE(straight.hasPremultipliedAlpha());

    // Another thread meanwhile still decodes premultiplied, and its own off waits for our on.
    std::atomic<int> otherRed{-1};
    std::atomic<bool> otherSwitchedOff{false};
    std::thread other([&] {
        Image image;
        if (image.initWithImageFile(kAlpha)) otherRed = halfAlphaRed(image);
        Image::setPremultipliedAlphaEnabled(false);
        otherSwitchedOff = true;
        Image::setPremultipliedAlphaEnabled(true);
    });
    while (otherRed.load() < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(otherRed.load(), 100);
    // Gives the other thread time to reach its own off, which has to block there.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(otherSwitchedOff.load()) << "the lock is held from off until on";

    Image::setPremultipliedAlphaEnabled(true);
    // Joining before the on above would deadlock, as the other thread waits for that lock.
    other.join();
    EXPECT_TRUE(otherSwitchedOff.load());
    Image::setPremultipliedAlphaEnabled(true);  // on while on: nothing to release
    EXPECT_TRUE(Image::premultiplyOnThisThread());
    Image premultiplied;
    ASSERT_TRUE(premultiplied.initWithImageFile(kAlpha));
    EXPECT_EQ(halfAlphaRed(premultiplied), 100);
}
