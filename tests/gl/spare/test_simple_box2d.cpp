// The physics world wrapper: the ring, rectangle and shape-file grounds, a box dropped in the ring
// coming to rest with its node following it, circle radii, shape-file bodies with their extra
// square, and nodes destroyed before their bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/physics/PhysicsLoader.h"
#include "gl/spare/SpareTestSupport.h"
#include "services/Common.h"
#include "spare/SimpleBox2d.h"

using engine::Vec2;

namespace {

const std::string kShapes = PETSALON_TEST_DATA "/physics/shapes.plist";

// In the order they were made (Box2D keeps the newest first).
std::vector<b2Fixture*> fixturesOf(b2Body* body) {
    std::vector<b2Fixture*> out;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);
    return out;
}

// The edge endpoints of a ground, in points.
std::vector<std::pair<Vec2, Vec2>> edgesOf(b2Body* body) {
    std::vector<std::pair<Vec2, Vec2>> out;
    for (b2Fixture* f : fixturesOf(body)) {
        if (f->GetType() != b2Shape::e_edge) continue;
        const auto* e = static_cast<const b2EdgeShape*>(f->GetShape());
        out.emplace_back(Vec2(e->m_vertex1.x, e->m_vertex1.y) * 32, Vec2(e->m_vertex2.x, e->m_vertex2.y) * 32);
    }
    return out;
}

class SimpleBox2dTest : public sparetest::SpareGL {
protected:
    engine::Node* node(float w, float h, const Vec2& at) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(w, h));
        n->setPosition(at);
        m_scene->addChild(n);
        return n;
    }
    static void expectNear(const Vec2& a, const Vec2& b, float tolerance = 0.01f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
};

TEST_F(SimpleBox2dTest, ABoxDroppedInARingComesToRest) {
    const Vec2 centre(680, 384);
    std::unique_ptr<SimpleBox2d> world(SimpleBox2d::creatSimpleBox2d(centre, 300));
    const auto edges = edgesOf(world->getBodyGround());
    ASSERT_EQ(edges.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        const float a = i * 0.3926991f, b = (i + 1) * 0.3926991f;
        expectNear(edges[i].first, centre + Vec2(std::cos(a), std::sin(a)) * 300, 0.05f);
        expectNear(edges[i].second, centre + Vec2(std::cos(b), std::sin(b)) * 300, 0.05f);
    }
    EXPECT_EQ(world->getWorld()->GetGravity().y, -100);

    engine::Node* crate = node(64, 64, centre + Vec2(40, 100));
    b2Body* body = world->addBoxBody(crate, 0.3f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(crate->getUserData(), body);
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(crate));
    EXPECT_NEAR(body->GetAngle(), 0.3f, 1e-6f);
    for (int i = 0; i < 600 && body->IsAwake(); ++i) world->update(1.0f / 60);
    // At rest against the lower part of the ring (Box2D's own numbers: tolerances only).
    EXPECT_LT(body->GetLinearVelocity().Length(), 0.05f);
    const Vec2 at = crate->getPosition();
    EXPECT_LT(at.y, centre.y - 200);
    EXPECT_LT(at.distance(centre), 300.0f);
    EXPECT_GT(at.distance(centre), 300.0f - 64);
    // The node sits at the body's position at 32 points a metre, turned the other way in degrees.
    expectNear(at, Vec2(body->GetPosition().x, body->GetPosition().y) * 32);
    EXPECT_NEAR(crate->getRotation(), -body->GetAngle() * 57.29578f, 1e-3f);
}

TEST_F(SimpleBox2dTest, RectangleGroundsFromTheVisibleAreaAndRotated) {
    std::unique_ptr<SimpleBox2d> visible(SimpleBox2d::creatSimpleBox2d(engine::Rect(0, 0, 0, 0), true, 0));
    const Vec2 o = Common::getVisibleOrigin();
    const engine::Size s = Common::getVisibleSize();
    const auto edges = edgesOf(visible->getBodyGround());
    ASSERT_EQ(edges.size(), 4u);
    // C1-C2, C1-C4, C4-C3, C2-C3.
    const Vec2 c1 = o, c2 = o + Vec2(s.width, 0), c3 = o + Vec2(s.width, s.height), c4 = o + Vec2(0, s.height);
    const std::pair<Vec2, Vec2> want[] = {{c1, c2}, {c1, c4}, {c4, c3}, {c2, c3}};
    for (int i = 0; i < 4; ++i) {
        expectNear(edges[i].first, want[i].first, 0.05f);
        expectNear(edges[i].second, want[i].second, 0.05f);
    }

    // A quarter turn clockwise about the centre: the bottom left corner goes to the top left.
    std::unique_ptr<SimpleBox2d> turned(SimpleBox2d::creatSimpleBox2d(engine::Rect(100, 100, 200, 100), true, 90));
    const auto t = edgesOf(turned->getBodyGround());
    ASSERT_EQ(t.size(), 4u);
    expectNear(t[0].first, Vec2(150, 250), 0.05f);  // C1 (100, 100)
    expectNear(t[0].second, Vec2(150, 50), 0.05f);  // C2 (300, 100)
    expectNear(t[2].second, Vec2(250, 50), 0.05f);  // C3 (300, 200)
    EXPECT_FLOAT_EQ(turned->getRotation(), 90);

    std::unique_ptr<SimpleBox2d> bare(SimpleBox2d::creatSimpleBox2d(engine::Rect(0, 0, 10, 10), false, 0));
    EXPECT_EQ(bare->getBodyGround(), nullptr);
}

TEST_F(SimpleBox2dTest, CircleRadiiAndAngles) {
    std::unique_ptr<SimpleBox2d> world(SimpleBox2d::creatSimpleBox2d(engine::Rect(0, 0, 0, 0), true, 0));
    b2Body* byWidth = world->addCircleBody(node(64, 40, Vec2(300, 300)), 0, Vec2(10, 0));
    ASSERT_NE(byWidth, nullptr);
    EXPECT_FLOAT_EQ(byWidth->GetFixtureList()->GetShape()->m_radius, 1.0f);
    EXPECT_NEAR(byWidth->GetPosition().x * 32, 310, 1e-3f);
    EXPECT_FLOAT_EQ(byWidth->GetFixtureList()->GetFriction(), 1.0f);
    b2Body* given = world->addCircleBody(node(64, 64, Vec2(500, 300)), 2, 0.5f, 0.25f, 48, 0.1f, 0.2f, 1.5f);
    EXPECT_FLOAT_EQ(given->GetFixtureList()->GetShape()->m_radius, 1.5f);
    EXPECT_FLOAT_EQ(given->GetAngle(), -1.5f);
    EXPECT_FLOAT_EQ(given->GetFixtureList()->GetDensity(), 2);
    EXPECT_FLOAT_EQ(given->GetLinearDamping(), 0.1f);
    EXPECT_EQ(world->addBoxBody(nullptr, 0), nullptr);
}

TEST_F(SimpleBox2dTest, ShapeFileBodiesGroundsAndTheirSquare) {
    std::unique_ptr<SimpleBox2d> world(SimpleBox2d::creatSimpleBox2d(engine::Rect(0, 0, 0, 0), true, 0));
    engine::Node* ball = node(32, 32, Vec2(400, 400));
    b2Body* body = world->addBodyByPlist(ball, b2_dynamicBody, kShapes, "ball", 0.5f);
    ASSERT_NE(body, nullptr);
    const auto fixtures = fixturesOf(body);
    ASSERT_EQ(fixtures.size(), 2u);  // the file's circle and the 32-point square
    int circles = 0, squares = 0;
    for (b2Fixture* f : fixtures) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
        if (f->GetType() == b2Shape::e_circle) ++circles;
        if (f->GetType() == b2Shape::e_polygon) {
            ++squares;
            EXPECT_FLOAT_EQ(f->GetRestitution(), 1.0f);
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 1.0f, 0.02f);
        }
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(squares, 1);
    EXPECT_EQ(ball->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.5f);

    // A shape-file ground at a node: the node holds the ground; the ground does not move it.
    engine::Node* anchor = node(10, 10, Vec2(200, 100));
    std::unique_ptr<SimpleBox2d> shaped(SimpleBox2d::creatSimpleBox2d(anchor, kShapes, "bone"));
    ASSERT_NE(shaped->getBodyGround(), nullptr);
    EXPECT_EQ(anchor->getUserData(), shaped->getBodyGround());
    EXPECT_EQ(shaped->getBodyGround()->GetUserData().pointer, 0u);
    EXPECT_GE(fixturesOf(shaped->getBodyGround()).size(), 2u);
    shaped->update(1.0f / 60);
    EXPECT_EQ(anchor->getPosition(), Vec2(200, 100));

    // Destruction forgets the loaded shapes and unlinks the nodes still alive.
    shaped.reset();
    world.reset();
    EXPECT_EQ(PhysicsLoader::getInstance()->bodyDef("ball"), nullptr);
    EXPECT_EQ(ball->getUserData(), nullptr);
}

TEST_F(SimpleBox2dTest, ANodeDestroyedBeforeItsBodyIsSkipped) {
    std::unique_ptr<SimpleBox2d> world(SimpleBox2d::creatSimpleBox2d(Vec2(400, 400), 200));
    engine::Node* gone = node(32, 32, Vec2(400, 400));
    b2Body* body = world->addBoxBody(gone, 0);
    gone->removeFromParent();
    m_app.step();  // the pool drains: the node is destroyed
    EXPECT_EQ(world->nodeOf(body), nullptr);
    for (int i = 0; i < 10; ++i) world->update(1.0f / 60);  // no write to the freed node (ASan)
    EXPECT_LT(body->GetPosition().y * 32, 400);
}

}  // namespace

namespace {

// A frame twice as wide as high: the game works in the centred 1363 x 768 area.
class SimpleBox2dWide : public sparetest::SpareGL {
protected:
    SimpleBox2dWide() : SpareGL(engine::Size(1536, 768)) {}
};

TEST_F(SimpleBox2dWide, TheVisibleAreaGroundEnclosesTheCentredDesignArea) {
    std::unique_ptr<SimpleBox2d> world(SimpleBox2d::creatSimpleBox2d(engine::Rect(0, 0, 0, 0), true, 0));
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& edge : edgesOf(world->getBodyGround())) {
        for (const Vec2& p : {edge.first, edge.second}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const float winWidth = m_app.director()->getWinSize().width;
    EXPECT_NEAR(maxX - minX, 1363, 0.05f);
    EXPECT_NEAR(maxY - minY, 768, 0.05f);
    EXPECT_NEAR(minX, (winWidth - 1363) / 2, 0.05f);
    EXPECT_NEAR(minY, 0, 0.05f);
}

}  // namespace
