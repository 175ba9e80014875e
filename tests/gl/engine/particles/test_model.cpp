/*
 * Checks loading OBJ models, the boxes around their meshes, picking by ray through the default
 * camera, and the model animation. Loading is tested on sound and broken files, the broken ones
 * giving null and one log line. Picking joins several parts: the camera turns a window point into
 * a near and a far point, these make a ray, and the ray is tested against the model's box moved
 * into world space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite3D.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

// Joined by the compiler from adjacent literals, so the macro must expand to a string literal.
const std::string kData = PETSALON_TEST_DATA "/particles/";

HeadlessApp::Options glOptions() {
    HeadlessApp::Options o;
    o.frame = Size(64, 64);
    o.design = Size(64, 64);
    o.withGL = true;
    return o;
}

// Compares without tolerance, which suits corners that are small whole numbers and so exact as
// floats.
bool sameBox(const AABB& a, const AABB& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

TEST(Model, AnObjBoxLoadsWithItsMeshesAndBoxes) {
    HeadlessApp app(glOptions());
    Sprite3D* model = Sprite3D::create(kData + "box.obj", kData + "spark.png");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(app.logLines().empty());
    ASSERT_EQ(model->getMeshCount(), 2u);
    Mesh* box = model->getMeshByName("box");
    Mesh* lid = model->getMeshByName("lid");
    ASSERT_TRUE(box && lid);
    // 12 triangles of 3 vertices each: vertices are stored per triangle corner and not shared.
    EXPECT_EQ(box->getVertices().size(), 36u);
    EXPECT_TRUE(sameBox(box->getAABB(), AABB(Vec3(0, -1, -3), Vec3(2, 1, 3))));
    EXPECT_TRUE(sameBox(lid->getAABB(), AABB(Vec3(0, 5, 0), Vec3(2, 6, 0))));
    // The union of both meshes: the lid raises the top from 1 to 6, and the box gives the other
    // limits.
    EXPECT_TRUE(sameBox(model->getAABB(), AABB(Vec3(0, -1, -3), Vec3(2, 6, 3))));
    lid->setVisible(false);
    EXPECT_TRUE(sameBox(model->getAABB(), box->getAABB())) << "only visible meshes count";
    // Texture coordinates: OBJ's v = 0 is the image bottom.
    EXPECT_FLOAT_EQ(box->getVertices()[0].v, 1.f);

    // Drawn through the node's transform: the box scaled 10 at (20, 30) covers x 20..40, y 20..40.
    model->setPosition(20, 30);
    model->setScale(10);
    Scene* scene = Scene::create();
    scene->addChild(model);
    app.director()->runWithScene(scene);
    app.step();
    // pixelAt() counts rows from the top, hence 64 - 30. The second point, x = 45, lies past the
    // box's right side at 40.
    EXPECT_EQ(app.pixelAt(30, 64 - 30), Color4B(255, 255, 255, 255));
    EXPECT_EQ(app.pixelAt(45, 64 - 30), Color4B(0, 0, 0, 255));
}

TEST(Model, MalformedObjFilesGiveNullAndOneLogLine) {
    HeadlessApp app(glOptions());
    // Four positions and one texture coordinate. That puts position 5, relative index -5 and
    // texture index 2 just outside. The rows that add a bad "v" line in front still have valid
    // face indices, so the bad line is their one fault.
    const std::string v = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\n";
    struct Row {
        const char* what;
        std::string text;
    };
    const Row rows[] = {
        {"empty", ""},
        {"no faces", v},
        {"a quad", v + "f 1 2 4 3\n"},
        {"a position index past the end", v + "f 1 2 5\n"},
        {"a position index of zero", v + "f 0 1 2\n"},
        {"a relative index before the start", v + "f -1 -2 -5\n"},
        {"a texture index past the end", v + "f 1/1 2/2 3/1\n"},
        {"a word for a coordinate", "v 0 zero 0\n" + v + "f 1 2 3\n"},
        {"a position with two numbers", "v 0 0\n" + v + "f 2 3 4\n"},
    };
    int i = 0;
    for (const Row& r : rows) {
        // The counter gives each row a file of its own, so no row reads the text of another.
        const std::string path = app.writableFolder() + "bad" + std::to_string(i++) + ".obj";
        ASSERT_TRUE(Files::getInstance().writeFileAtomic(path, std::vector<uint8_t>(r.text.begin(), r.text.end())));
        // Cleared after the write, so the count of one covers just this load.
        app.logSink().clear();
        EXPECT_EQ(Sprite3D::create(path), nullptr) << r.what;
        EXPECT_EQ(app.logLines().size(), 1u) << r.what;
    }
    app.logSink().clear();
    EXPECT_EQ(Sprite3D::create(kData + "no-such.obj"), nullptr);
    EXPECT_EQ(app.logLines().size(), 1u);
}

// The default camera looks at the window orthographically, depth -1024 (far) to 1024 (near):
// the ray under a window point runs straight into the screen.
TEST(Model, DefaultCameraUnprojectsAndRaysMeetBoxes) {
    HeadlessApp app(glOptions());
    Camera* camera = Camera::getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    // Depth 0 is the near plane and 1 the far one. The view is orthographic, so x and y are the
    // same at both and z alone differs.
    const Vec3 near = camera->unproject(Vec2(10, 20), 0), far = camera->unproject(Vec2(10, 20), 1);
    EXPECT_NEAR(near.x, 10, 1e-3);
    EXPECT_NEAR(near.y, 20, 1e-3);
    EXPECT_NEAR(near.z, 1024, 1e-2);
    EXPECT_NEAR(far.x, 10, 1e-3);
    EXPECT_NEAR(far.z, -1024, 1e-2);

    // The box model scaled 10 at (20, 30): x 20..40, y 20..40 and (a node scales x and y only)
    // z -3..3 in world space.
    Sprite3D* model = Sprite3D::create(kData + "box.obj");
    ASSERT_NE(model, nullptr);
    // The box is taken over visible meshes. With the lid it would reach up to y = 30 + 6 * 10 =
    // 90, and the point (30, 41) would hit.
    model->getMeshByName("lid")->setVisible(false);
    model->setPosition(20, 30);
    model->setScale(10);
    const AABB world = model->getAABB().transformed(model->getNodeToWorldTransform());
    struct Row {
        Vec2 point;
        bool hit;
    };
    // (20, 40) lies on the box's corner, and the edge counts as a hit. The misses are one unit
    // outside, to the left and above.
    for (const Row& r : {Row{{30, 30}, true}, Row{{20, 40}, true}, Row{{19, 30}, false}, Row{{30, 41}, false}}) {
        // The direction is normalised, so the distance comes out in world units: from z = 1024 to
        // the front face at z = 3 is 1021.
        const Vec3 from = camera->unproject(r.point, 0), to = camera->unproject(r.point, 1);
        float distance = -1;
        EXPECT_EQ(Ray(from, (to - from).normalized()).intersects(world, &distance), r.hit)
            << r.point.x << ", " << r.point.y;
        if (r.hit) {
            EXPECT_NEAR(distance, 1024 - 3, 0.1);
        }
    }
    // Rays along an axis, pointing away, starting inside, and degenerate ones.
    const AABB unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
    float d = -1;
    EXPECT_TRUE(Ray(Vec3(0.5f, 0.5f, 0.5f), Vec3(1, 0, 0)).intersects(unit, &d));
    // A ray that starts inside has already met the box, so the distance is 0 and not that to the
    // far side.
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(Ray(Vec3(2, 0.5f, 0.5f), Vec3(1, 0, 0)).intersects(unit));
    EXPECT_TRUE(Ray(Vec3(2, 0.5f, 0.5f), Vec3(-1, 0, 0)).intersects(unit));
    // Runs along x at y = 2, beside the box, so it can never enter.
    EXPECT_FALSE(Ray(Vec3(2, 2, 0.5f), Vec3(-1, 0, 0)).intersects(unit));
    // A ray without direction hits nothing, even from inside the box. A default-made box is not
    // hit either.
    EXPECT_FALSE(Ray(Vec3(0.5f, 0.5f, 0.5f), Vec3(0, 0, 0)).intersects(unit));
    EXPECT_FALSE(Ray(Vec3(0, 0, 0), Vec3(1, 0, 0)).intersects(AABB()));
}

TEST(Model, ModelAnimationTakesItsDurationAndChangesNothing) {
    HeadlessApp app(glOptions());
    Sprite3D* model = Sprite3D::create(kData + "box.obj");
    ASSERT_NE(model, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(model);
    app.director()->runWithScene(scene);
    app.step();
    ModelAnimation* animation = ModelAnimation::create(0.5f, 1);
    EXPECT_EQ(animation->getFrom(), 0.5f);
    model->runAction(animation);
    // One second is 60 frames: after 59 the action still runs, and the next frame ends and removes
    // it.
    app.step(59);
    EXPECT_EQ(model->getNumberOfRunningActions(), 1u);
    app.step();
    EXPECT_EQ(model->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(model->getPosition(), Vec2::ZERO);
    // The duration is checked on the clone, so cloning has to carry it over.
    EXPECT_EQ(ModelAnimation::create(0, 2)->clone()->getDuration(), 2);
}
