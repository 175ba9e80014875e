/*
 * Checks the engine's base types against small known cases: reference counting with the
 * autorelease pool, the rand48 generator, 2D geometry, loosely typed values and clocks. The
 * counting tests share one static counter of destroyed objects, so they zero it before they create
 * anything. The pool and the rand48 state are global too, which is why tests drain or reseed them
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

using namespace engine;

namespace {
// Counts destructions in a static, which can still be read once the object itself is gone. init
// hands back its argument, so a test picks the success or the failure path of creation.
struct Probe : Ref {
    static int destroyed;
    bool init(bool ok) { return ok; }
    ~Probe() override { ++destroyed; }
};
int Probe::destroyed = 0;
}  // namespace

TEST(Ref, CreateIsAutoreleasedAndSurvivesOnlyWhenRetained) {
    AutoreleasePool::drain();
    Probe::destroyed = 0;
    Probe* kept = createAutoreleased<Probe>(true);
    Probe* dropped = createAutoreleased<Probe>(true);
    ASSERT_TRUE(kept && dropped);
    // The count of 1 belongs to the pool; holder then makes it 2. Draining takes one from each
    // object: dropped falls to 0 and dies, kept falls to 1.
    EXPECT_EQ(kept->referenceCount(), 1);
    EXPECT_TRUE(AutoreleasePool::contains(kept));
    RefPtr<Probe> holder(kept);
    EXPECT_EQ(kept->referenceCount(), 2);
    AutoreleasePool::drain();
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1);
    holder.reset();
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST(Ref, FailedInitAnswersNullAndFrees) {
    Probe::destroyed = 0;
    EXPECT_EQ(createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::size(), 0u);
}

TEST(Ref, CreateWithAnyInitCallAutoreleasesOrFrees) {
    AutoreleasePool::drain();
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        Probe::destroyed = 0;
        int calls = 0;
        // The callable's result decides the outcome: true leaves the object in the pool, false
        // frees it at once and gives null.
        Probe* made = createAutoreleasedWith(new Probe(), [&](Probe* object) {
            ++calls;
            return object->init(ok);
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(made != nullptr, ok);
        EXPECT_EQ(Probe::destroyed, ok ? 0 : 1);
        EXPECT_EQ(AutoreleasePool::size(), ok ? 1u : 0u);
        AutoreleasePool::drain();
        // Both rounds end at one destruction: through the drain after success, before it after
        // failure.
        EXPECT_EQ(Probe::destroyed, 1);
    }
}

TEST(Ref, WeakPtrExpiresWithTheLastReference) {
    // adopt takes over the count that new starts with, so strong is the sole owner and the later
    // resets can bring the count to zero.
    RefPtr<Probe> strong = RefPtr<Probe>::adopt(new Probe());
    WeakPtr<Probe> weak(strong.get());
    RefPtr<Probe> second = weak.lock();
    ASSERT_TRUE(second);
    strong.reset();
    EXPECT_FALSE(weak.expired());
    second.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock());
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Random, Rand48MatchesTheCLibrary) {
    for (long seed : {0L, 1L, 42L, 123456789L, -7L}) {
        ::srand48(seed);
        engine::srand48(seed);
        // Both sides draw in the same order, one integer and one double per round, so the two
        // sequences stay in step. The doubles must match exactly.
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(engine::lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
            ASSERT_EQ(engine::drand48(), ::drand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Random, RestoredStateReplays) {
    engine::srand48(99);
    engine::lrand48();
    const uint64_t saved = rand48().state();
    const long a = engine::lrand48(), b = engine::lrand48();
    rand48().setState(saved);
    EXPECT_EQ(engine::lrand48(), a);
    EXPECT_EQ(engine::lrand48(), b);
}

TEST(Random, SharedEngineIsSeparateFromLrand48) {
    engine::srand48(5);
    const long first = engine::lrand48();
    engine::srand48(5);
    // If random01 drew from the rand48 state, these ten draws would push the next lrand48 past the
    // first value of the seed.
    for (int i = 0; i < 10; ++i) {
        const double r = random01();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    EXPECT_EQ(engine::lrand48(), first);
}

TEST(Geometry, RectContainsItsEdgesAndTransformsToTheBoxOfItsCorners) {
    const Rect r(10, 20, 30, 40);
    for (Vec2 p : {Vec2(10, 20), Vec2(40, 60), Vec2(10, 60), Vec2(25, 40)}) EXPECT_TRUE(r.containsPoint(p));
    EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 60)));
    // A quarter turn takes (x, y) to (-y, x), so the corner (10, 20) lands on (-20, 10) and the
    // box runs from (-20, 0) to (0, 10).
    const Rect box = rectApplyTransform(Rect(0, 0, 10, 20), Mat4::rotationZ(degreesToRadians(90)));
    EXPECT_NEAR(box.origin.x, -20, 1e-4);
    EXPECT_NEAR(box.origin.y, 0, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
}

TEST(Geometry, MatrixInverseRoundTrips) {
    const Mat4 m = Mat4::translation(5, -3) * Mat4::rotationZ(0.7f) * Mat4::scaling(2, -0.5f);
    Mat4 inv;
    ASSERT_TRUE(m.inverse(inv));
    const Vec2 p(12.5f, -7.25f);
    const Vec2 back = inv.transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // A zero scale on x loses that coordinate, so no inverse exists and the call answers false.
    Mat4 singular = Mat4::scaling(0, 1);
    EXPECT_FALSE(singular.inverse(inv));
}

TEST(Value, LenientConversions) {
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_EQ(Value(3).asString(), "3");
    EXPECT_EQ(Value(2.5).asString(), "2.5");
    // Fractions are cut toward zero on both sides, and a number beyond the int range stops at the
    // largest int.
    EXPECT_EQ(Value(2.9).asInt(), 2);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    EXPECT_EQ(Value(1e20).asInt(), 2147483647);
    EXPECT_EQ(Value("abc").asInt(), 0);
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value().asBool());
    ValueMap m{{"b", Value(1)}, {"a", Value("x")}};
    Value v(m);
    EXPECT_EQ(v["a"].asString(), "x");
    EXPECT_TRUE(v["missing"].isNull());
    // Keys come out sorted, not in the order they were inserted.
    EXPECT_EQ(v.asValueMap().begin()->first, "a");
    EXPECT_TRUE(Value(5).asValueVector().empty());
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock c;
    const int64_t start = c.nowMs();
    EXPECT_GT(start, 1000000000000LL);
    // A step is 16.67 ms. Cutting each to whole milliseconds would add up to 960, not the 1000
    // expected below, so fractions have to carry over.
    for (int i = 0; i < 60; ++i) c.advanceSeconds(1.0 / 60);
    EXPECT_NEAR(c.nowSeconds() - start / 1000.0, 1.0, 1e-6);
    const double wall = c.wallSeconds();
    // Shifting the wall time must leave nowMs alone, as the last check shows.
    c.shiftWallSeconds(-3600);
    EXPECT_NEAR(c.wallSeconds(), wall - 3600, 1e-6);
    EXPECT_EQ(c.nowMs(), start + 1000);
}

TEST(Clock, SystemClockStartsNearTheEpochValue) {
    SystemClock c;
    EXPECT_NEAR(static_cast<double>(c.nowMs()) / 1000.0, c.wallSeconds(), 5.0);
}
