// Skeleton files: what the reader makes of them, how it fails, and the poses that come out
// (checked against values worked out by hand for the pet fixture).
#include <cmath>

#include <gtest/gtest.h>

#include "unit/engine/skeleton/SkeletonFixture.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using skeleton_test::PetFixture;

namespace {

// Reads skeleton JSON, from the pet fixture or from inline strings, and checks the data, the
// resulting poses and the error messages. Inline files go through Read, which pairs the one-region
// atlas built here with a reader; their attachments refer to that region as "box". Pose tests
// build a Skeleton over the data, apply an animation or set flips where needed, and call
// updateWorldTransform before they look at world values. The data has to outlive each Skeleton
// made from it, so the fixture or Read object is declared first.
std::unique_ptr<Atlas> smallAtlas() {
    skeleton_test::noPageTextures();
    return Atlas::createFromText("\np.png\nsize: 64,64\nbox\n  xy: 0, 0\n  size: 10, 10\n", "");
}

// The order of the members matters: they are initialised from top to bottom, and loader takes its
// pointer from atlas. They are destroyed in reverse, so data goes before the loader and atlas it
// was read with.
struct Read {
    std::unique_ptr<Atlas> atlas = smallAtlas();
    AttachmentLoader loader{atlas.get()};
    std::unique_ptr<SkeletonData> data;
    std::string error;
    explicit Read(const std::string& json) {
        SkeletonJsonReader reader(&loader);
        // The second argument names the source in messages. BadFilesGiveNullAndAReason relies on
        // errors starting with it, and the log test looks for it too.
        data = reader.readText(json, "inline.json");
        // The message is copied out because the reader ends with this constructor, while tests
        // look at the error afterwards.
        error = reader.error();
    }
};

// Takes a pointer to the x of an x, y pair, so vertex n of a flat array is passed as array + 2 *
// n.
void expectPoint(const float* xy, float x, float y) {
    EXPECT_NEAR(xy[0], x, 1e-4f);
    EXPECT_NEAR(xy[1], y, 1e-4f);
}

}  // namespace

TEST(SkeletonData, ReadsTheFixture) {
    PetFixture pet;
    ASSERT_TRUE(pet.data);
    const SkeletonData& d = *pet.data;
    EXPECT_EQ(d.version, "3.7.94");
    EXPECT_EQ(d.bones.size(), 5u);
    EXPECT_EQ(d.slots.size(), 5u);
    EXPECT_EQ(d.skins.size(), 3u);
    ASSERT_TRUE(d.defaultSkin);
    EXPECT_EQ(d.findBone("tail")->transformMode, TransformMode::NoScale);
    EXPECT_EQ(d.findBone("tag")->transformMode, TransformMode::OnlyTranslation);
    EXPECT_EQ(d.findSlot("hat")->blendMode, BlendMode::Additive);
    // The colour is stored as a byte in the file and as a fraction here: 128 becomes 128 / 255,
    // about 0.502.
    EXPECT_NEAR(d.findSlot("head")->color.a, 128.0f / 255, 1e-6f);
    EXPECT_EQ(d.findEvent("bark")->stringValue, "woof");
    EXPECT_FLOAT_EQ(d.findAnimation("walk")->duration(), 1.0f);
    EXPECT_FLOAT_EQ(d.findAnimation("stub")->duration(), 0.0f);

    // The linked mesh in a later skin shares the mesh's geometry.
    const Attachment* linked = d.findSkin("red")->getAttachment(d.findSlotIndex("tail"), "tail2");
    ASSERT_TRUE(linked);
    // The type is asserted before the static_cast below, which does no check of its own. A region
    // here would otherwise be read as a mesh.
    ASSERT_EQ(linked->type(), AttachmentType::Mesh);
    const auto* mesh = static_cast<const MeshAttachment*>(linked);
    // Three indices make one triangle.
    EXPECT_EQ(mesh->triangles.size(), 3u);
    EXPECT_TRUE(mesh->isWeighted());
}

TEST(SkeletonData, SetupPoseInheritsRotationAndScaleByMode) {
    PetFixture pet;
    ASSERT_TRUE(pet.data);
    Skeleton sk(*pet.data);
    sk.updateWorldTransform();
    // body: rotation 90, scaleX 2 -> X axis (0, 2), Y axis (-1, 0), at (10, 20).
    const Bone& body = *sk.findBone("body");
    // The X axis is the pair (a, c) and the Y axis the pair (b, d), so the checks run column by
    // column.
    EXPECT_NEAR(body.a, 0, 1e-5f);
    EXPECT_NEAR(body.c, 2, 1e-5f);
    EXPECT_NEAR(body.b, -1, 1e-5f);
    EXPECT_NEAR(body.d, 0, 1e-5f);
    // head (normal) at body-space (5, 0): inherits rotation and scale.
    const Bone& head = *sk.findBone("head");
    // Body's origin (10, 20) plus 5 times its X axis (0, 2) gives (10, 30); without the inherited
    // scale y would be 25.
    EXPECT_NEAR(head.worldX, 10, 1e-4f);
    EXPECT_NEAR(head.worldY, 30, 1e-4f);
    EXPECT_NEAR(head.worldRotationX(), 90, 1e-3f);
    EXPECT_NEAR(head.worldScaleX(), 2, 1e-5f);
    // tail (noScale): the parent's rotation without its scale.
    const Bone& tail = *sk.findBone("tail");
    EXPECT_NEAR(tail.worldRotationX(), 90, 1e-3f);
    EXPECT_NEAR(tail.worldScaleX(), 1, 1e-5f);
    EXPECT_NEAR(tail.worldScaleY(), 1, 1e-5f);
    // tag (both old flags false = onlyTranslation): neither.
    const Bone& tag = *sk.findBone("tag");
    EXPECT_NEAR(tag.a, 1, 1e-5f);
    EXPECT_NEAR(tag.d, 1, 1e-5f);
    // The mode drops the parent's rotation and scale from the axes, but the bone still moves with
    // its parent: body is at x 10 as well.
    EXPECT_NEAR(tag.worldX, 10, 1e-4f);
}

TEST(SkeletonData, InheritModesUnderSkeletonFlips) {
    // Parent rotated 30 degrees with scale (2, 3); children of every mode; all four flips.
    Read r(R"({"bones":[{"name":"root","rotation":30,"scaleX":2,"scaleY":3},
        {"name":"n","parent":"root","x":1,"rotation":10},
        {"name":"t","parent":"root","rotation":10,"transform":"onlyTranslation"},
        {"name":"r","parent":"root","rotation":10,"transform":"noRotationOrReflection"},
        {"name":"s","parent":"root","rotation":10,"transform":"noScale"},
        {"name":"q","parent":"root","rotation":10,"transform":"noScaleOrReflection"}]})");
    ASSERT_TRUE(r.data) << r.error;
    for (float fx : {1.0f, -1.0f}) {
        for (float fy : {1.0f, -1.0f}) {
            // A new skeleton for each pair of flips, so that no pose carries over. The flips are
            // set before updateWorldTransform, which works them into the world values.
            Skeleton sk(*r.data);
            sk.scaleX = fx;
            sk.scaleY = fy;
            sk.updateWorldTransform();
            // Multiplying by the same signs again undoes the flip, since -1 * -1 is 1. One set of
            // expected angles then serves the four combinations.
            auto angle = [](const Bone& b, float fx_, float fy_) {  // unflipped world angle of X
                return std::atan2(b.c * fy_, b.a * fx_) * 180 / 3.14159265f;
            };
            SCOPED_TRACE(testing::Message() << "flip " << fx << "," << fy);
            // The X axis R(30) diag(2, 3) (cos 10, sin 10) points at 30 + 14.81494 degrees.
            const Bone& n = *sk.findBone("n");
            EXPECT_NEAR(angle(n, fx, fy), 44.81494f, 1e-3f);
            // n sits 1 along the root's X axis, which has length 2 and points at 30 degrees: x is
            // 2 * cos 30, about 1.732, and changes sign with fx.
            EXPECT_NEAR(n.worldX, fx * 2 * std::cos(30 * 3.14159265f / 180), 1e-4f);
            const Bone& t = *sk.findBone("t");
            EXPECT_NEAR(angle(t, fx, fy), 10, 1e-3f);
            EXPECT_NEAR(t.worldScaleX(), 1, 1e-5f);
            const Bone& s = *sk.findBone("s");
            // Removing scale resets the length of the axes, not their direction. The angle is
            // still the 44.81 that the uneven parent scale produces, not the plain sum 30 + 10 =
            // 40.
            EXPECT_NEAR(angle(s, fx, fy), 44.81494f, 1e-3f);
            EXPECT_NEAR(s.worldScaleX(), 1, 1e-5f);
            EXPECT_NEAR(s.worldScaleY(), 1, 1e-5f);
            const Bone& q = *sk.findBone("q");
            EXPECT_NEAR(angle(q, fx, fy), 44.81494f, 1e-3f);
            // noRotationOrReflection: R(30) diag(2, 3) R(-30) R(10), worked out by hand.
            const Bone& rb = *sk.findBone("r");
            // In steps: R(-30) R(10) turns the X axis to -20 degrees, (0.9397, -0.3420). Scaling
            // by (2, 3) gives (1.8794, -1.0261), which has length 2.14124 and points at -28.63
            // degrees, and R(30) brings that to 1.367.
            EXPECT_NEAR(angle(rb, fx, fy), 1.36743f, 1e-3f);
            EXPECT_NEAR(rb.worldScaleX(), 2.14124f, 1e-4f);
            // The Y axis takes the same path: (0.3420, 0.9397) becomes (0.6840, 2.8191), of length
            // 2.90088.
            EXPECT_NEAR(rb.worldScaleY(), 2.90088f, 1e-4f);
        }
    }
}

TEST(SkeletonData, RegionAndWeightedMeshWorldVertices) {
    PetFixture pet;
    ASSERT_TRUE(pet.data);
    Skeleton sk(*pet.data);
    sk.updateWorldTransform();

    // Head: 24 x 30 box, packed 20 x 30 from offset (2, 0), on a bone at (10, 30) whose X axis
    // is (0, 2) and Y axis (-1, 0).
    const Slot& headSlot = *sk.findSlot("head");
    ASSERT_TRUE(headSlot.attachment());
    const auto* head = static_cast<const RegionAttachment*>(headSlot.attachment());
    float quad[8];
    head->computeWorldVertices(headSlot.bone(), quad);
    // The 24 x 30 box is centred on the bone, so it starts at (-12, -15), and the offset of 2
    // moves the packed corner to (-10, -15). In the world that is (10, 30) - 10 * (0, 2) - 15 *
    // (-1, 0) = (25, 10).
    expectPoint(quad + 0, 25, 10);   // bottom-left
    expectPoint(quad + 2, -5, 10);   // top-left
    expectPoint(quad + 4, -5, 50);   // top-right
    expectPoint(quad + 6, 25, 50);   // bottom-right
    // A rotated region: bottom-left shows (u2, v2), top-left (u, v2).
    EXPECT_FLOAT_EQ(head->uvs()[0], 70.0f / 128);
    EXPECT_FLOAT_EQ(head->uvs()[1], 20.0f / 64);
    EXPECT_FLOAT_EQ(head->uvs()[2], 40.0f / 128);
    EXPECT_FLOAT_EQ(head->uvs()[3], 20.0f / 64);

    // Weighted mesh: root (0, 0); half body (10, 0) + half tag (10, 0); tail (0, 10).
    const Slot& tailSlot = *sk.findSlot("tail");
    const auto* mesh = static_cast<const MeshAttachment*>(tailSlot.attachment());
    ASSERT_TRUE(mesh);
    // The length counts floats, two for each of three vertices, and has to match the buffer below
    // before the mesh writes into it.
    ASSERT_EQ(mesh->worldVerticesLength, 6);
    float v[6];
    mesh->computeWorldVertices(sk, tailSlot, v);
    expectPoint(v + 0, 0, 0);
    // Body takes (10, 0) to (10, 40) and the unrotated, unscaled tag takes it to (20, 20). Half of
    // each adds up to (15, 30).
    expectPoint(v + 2, 15, 30);
    // Tail is at (10, 20) with Y axis (-1, 0), so 10 units along it end at (0, 20).
    expectPoint(v + 4, 0, 20);
    // Mesh uvs map into the region's page rectangle.
    EXPECT_FLOAT_EQ(mesh->uvs()[2], 32.0f / 128);
    EXPECT_FLOAT_EQ(mesh->uvs()[1], 32.0f / 64);

    SkeletonBounds bounds;
    bounds.update(sk);
    ASSERT_EQ(bounds.polygons().size(), 1u);
    // The box runs from -5 to 5 on both axes, which puts (1, 1) inside and (6, 0) past the right
    // edge.
    EXPECT_EQ(bounds.aabb(), Rect(-5, -5, 10, 10));
    EXPECT_TRUE(bounds.containsPoint(1, 1));
    EXPECT_FALSE(bounds.containsPoint(6, 0));
}

TEST(SkeletonData, TrimmedRegionLandsWhereItSatUntrimmed) {
    skeleton_test::noPageTextures();
    // 40 x 30 image packed as 36 x 30 from offset (3, 0), attachment at x 10: x from -7 to 29.
    auto atlas = Atlas::createFromText("\np.png\nsize: 64,64\nr\n  xy: 0, 0\n  size: 36, 30\n  orig: 40, 30\n"
                                       "  offset: 3, 0\n", "");
    AttachmentLoader loader(atlas.get());
    auto a = loader.newRegionAttachment("r", "r", nullptr);
    ASSERT_TRUE(a);
    a->x = 10;
    a->width = 40;
    a->height = 30;
    // The corner offsets are worked out from the fields set above, so this call has to come after
    // them and again after any later change.
    a->updateOffset();
    // A 40 wide box centred on x 10 starts at -10. Skipping the 3 trimmed units gives -7, and 36
    // packed units end at 29, one short of the box's right edge at 30.
    expectPoint(a->offsets() + 0, -7, -15);
    expectPoint(a->offsets() + 4, 29, 15);
}

TEST(SkeletonData, SkinsAndAttachmentsByName) {
    PetFixture pet;
    ASSERT_TRUE(pet.data);
    Skeleton sk(*pet.data);
    Slot& hat = *sk.findSlot("hat");
    EXPECT_EQ(hat.attachment(), nullptr);  // only the named skins have a hat
    EXPECT_TRUE(sk.setSkin("red"));
    ASSERT_TRUE(hat.attachment());
    EXPECT_EQ(hat.attachment()->name(), "hat/red");
    EXPECT_TRUE(sk.setSkin("blue"));  // the red skin's hat is replaced by the blue one's
    EXPECT_EQ(hat.attachment()->name(), "hat/blue");
    // An unknown skin is refused and the current one stays, as the next check shows.
    EXPECT_FALSE(sk.setSkin("green"));
    EXPECT_EQ(sk.skin()->name(), "blue");

    EXPECT_TRUE(sk.setAttachment("head", ""));
    EXPECT_EQ(sk.findSlot("head")->attachment(), nullptr);
    // The skin in use is still "blue", so a name it lacks has to be looked up in the default skin
    // as well.
    EXPECT_TRUE(sk.setAttachment("head", "head"));  // from the default skin
    // A failed look-up reports false and leaves the slot's attachment in place instead of clearing
    // it.
    EXPECT_FALSE(sk.setAttachment("head", "nothing"));
    EXPECT_NE(sk.findSlot("head")->attachment(), nullptr);
    EXPECT_FALSE(sk.setAttachment("nobody", "head"));
}

TEST(SkeletonData, ListSkinsAndNewCurveNotationRead) {
    // Skins come as a list here, and the curve has its numbers in separate fields with two of them
    // left out. Their defaults must give a symmetric curve for the half-way check below to hold. A
    // key without a time counts as time 0.
    Read r(R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"box"}],
      "skins":[{"name":"default","attachments":{"s":{"box":{"width":10,"height":10}}}},
               {"name":"other","bones":[],"attachments":{}}],
      "animations":{"a":{"bones":{"root":{"rotate":[{"angle":0,"curve":0.25,"c3":0.75},{"time":0.5,"angle":8},{"time":1}]}}}}})");
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->skins.size(), 2u);
    Skeleton sk(*r.data);
    EXPECT_TRUE(sk.findSlot("s")->attachment());
    const Animation* a = r.data->findAnimation("a");
    ASSERT_TRUE(a);
    a->apply(sk, 0.25, false, 1);
    EXPECT_NEAR(sk.bones()[0].rotation, 4, 1e-3f);  // symmetric ease: half way at half time
    // The last key has no angle, which reads as 0, so the bone returns to its setup rotation.
    a->apply(sk, 1.0, false, 1);
    EXPECT_NEAR(sk.bones()[0].rotation, 0, 1e-4f);
}

TEST(SkeletonData, TimelinesPoseTheFixture) {
    PetFixture pet;
    ASSERT_TRUE(pet.data);
    Skeleton sk(*pet.data);
    const SkeletonData& d = *pet.data;

    d.findAnimation("walk")->apply(sk, 0.5, false, 1);
    sk.updateWorldTransform();
    EXPECT_NEAR(sk.findBone("body")->rotation, 90 + 45, 1e-4f);

    // Bezier (0.25, 0, 0.75, 1) at an eighth of the way: 0.182356 of the change.
    sk.setBonesToSetupPose();
    d.findAnimation("jump")->apply(sk, 0.125, false, 1);
    // The whole change is 10 units, so 0.182356 of it lifts y by 1.82356 from its setup value of
    // 20.
    EXPECT_NEAR(sk.findBone("body")->y, 20 + 1.82356f, 1e-3f);

    // Stepped colour, attachment keys and draw order.
    Skeleton s2(*pet.data);
    const Animation& blink = *d.findAnimation("blink");
    blink.apply(s2, 0.6, false, 1);
    // The reference is kept across the second apply, so the later checks see the new state of the
    // same slot.
    const Slot& head = *s2.findSlot("head");
    EXPECT_FLOAT_EQ(head.color.g, 0.0f);
    EXPECT_EQ(head.attachment(), nullptr);  // cleared at 0.25
    EXPECT_EQ(s2.drawOrder()[2]->data().name, "body");  // moved two places
    // With body moved from place 0 to place 2, the slots it passed close up and head is now drawn
    // first.
    EXPECT_EQ(s2.drawOrder()[0]->data().name, "head");
    blink.apply(s2, 1.0, false, 1);
    EXPECT_NE(head.attachment(), nullptr);
    EXPECT_EQ(s2.drawOrder()[0]->data().name, "body");  // a key without offsets: setup order
    EXPECT_FLOAT_EQ(head.color.g, 1.0f);
}

TEST(SkeletonData, BadFilesGiveNullAndAReason) {
    // A valid slot list, spliced into the cases that need one, so that each file fails for the
    // reason under test and not for a missing slot.
    const std::string slot = R"("slots":[{"name":"s","bone":"root"}])";
    // The range cases miss by a countable amount: triangle index 3 with three vertices (0 to 2),
    // bone index 7 with one bone, a vertex claiming nine bones with too few numbers after it, and
    // a draw order offset of 1 with a single slot, whose one place is 0.
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {R"({"bones":[{"name":"root"}],"slo)", "not JSON"},  // truncated
        {R"({"bones":[{"name":"root"}],)" + slot + R"(,"skins":{"default":{"s":{"x":{"type":"sphere"}}}}})",
         "unknown type sphere"},
        {R"({"bones":[{"name":"root"}],)" + slot + R"(,"skins":{"default":{"s":{"hat":{"width":1,"height":1}}}}})",
         "region not found in atlas: hat (attachment hat)"},
        {R"({"slots":[]})", "no bones"},
        {R"({"bones":[{"name":"a","parent":"b"}]})", "parent b not found"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"x"}]})", "bone x not found"},
        {R"({"bones":[{"name":"root"}],)" + slot +
             R"(,"skins":{"default":{"s":{"m":{"type":"mesh","path":"box","uvs":[0,0,1,0,0,1],"triangles":[0,1,3],"vertices":[0,0,1,0,0,1]}}}}})",
         "triangle index out of range"},
        {R"({"bones":[{"name":"root"}],)" + slot +
             R"(,"skins":{"default":{"s":{"m":{"type":"mesh","path":"box","uvs":[0,0,1,0],"triangles":[],"vertices":[9,0,0,0,1,1,0,0,0,1]}}}}})",
         "bad bone count"},
        {R"({"bones":[{"name":"root"}],)" + slot +
             R"(,"skins":{"default":{"s":{"m":{"type":"mesh","path":"box","uvs":[0,0,1,0],"triangles":[],"vertices":[1,7,0,0,1,1,0,0,0,1]}}}}})",
         "bone index out of range"},
        {R"({"bones":[{"name":"root"}],)" + slot +
             R"(,"skins":{"default":{"s":{"l":{"type":"linkedmesh","parent":"none","path":"box"}}}}})",
         "parent mesh none not found"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "back in time"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"events":[{"name":"nope"}]}}})", "event nope not defined"},
        {R"({"bones":[{"name":"root"}],)" + slot + R"(,"animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":1}]}]}}})",
         "bad place"},
        {R"([1,2])", "not an object"},
    };
    for (const auto& c : cases) {
        Read r(c.json);
        EXPECT_FALSE(r.data) << c.json;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.json << "\n-> " << r.error;
        // rfind with start 0 can match at the very beginning and nowhere else, so this checks that
        // the message starts with the file name.
        EXPECT_EQ(r.error.rfind("inline.json", 0), 0u) << r.error;
    }
}

TEST(SkeletonData, SkippedFeaturesLoggedOncePerFile) {
    CapturingLogSink sink;
    // The sink is shared by the whole program, so the old one is kept to be put back.
    LogSink* previous = setLogSink(&sink);
    Read r(R"({"bones":[{"name":"root"},{"name":"b","parent":"root"}],"slots":[{"name":"s","bone":"root"}],
      "ik":[{"name":"k","bones":["b"],"target":"root"}],
      "skins":{"default":{"s":{"p":{"type":"point"},"c":{"type":"clipping","end":"s","vertexCount":0}}}},
      "animations":{"a":{"deform":{},"ik":{"k":[]}},"b":{"deform":{}}}})");
    // Restored before the assertions, because a failing ASSERT leaves the function at once and the
    // global pointer would then refer to a destroyed local sink.
    setLogSink(previous);
    ASSERT_TRUE(r.data) << r.error;
    // Unsupported parts do not make the read fail. The deform timelines occur in two animations,
    // yet the file yields a single line that names the kinds together.
    ASSERT_EQ(sink.lines().size(), 1u);
    const std::string line = sink.lines()[0].text;
    for (const char* kind : {"inline.json", "ik constraints", "deform timelines", "point attachments", "clipping"}) {
        EXPECT_NE(line.find(kind), std::string::npos) << line;
    }
}
