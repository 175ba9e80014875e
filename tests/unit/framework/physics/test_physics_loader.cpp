// Physics shapes read from plist fixtures and put on real Box2D bodies.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Log.h"
#include "framework/physics/PhysicsLoader.h"

namespace {

std::string fixture(const std::string& name) { return std::string(PETSALON_TEST_DATA) + "/physics/" + name; }

class PhysicsLoaderTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_previousSink = engine::setLogSink(&m_log);
        loader()->reset();
    }
    void TearDown() override {
        loader()->reset();
        engine::setLogSink(m_previousSink);
        GameFixture::TearDown();
    }

    static PhysicsLoader* loader() { return PhysicsLoader::getInstance(); }

    b2Body* newBody(b2BodyType type = b2_dynamicBody) {
        b2BodyDef def;
        def.type = type;
        return m_world.CreateBody(&def);
    }

    // Box2D lists a body's fixtures newest first; this answers them in creation order.
    static std::vector<b2Fixture*> fixturesOf(b2Body* body) {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);
        return out;
    }

    int logs(const std::string& part) const { return m_log.countContaining(part); }

    engine::CapturingLogSink m_log;
    engine::LogSink* m_previousSink = nullptr;
    b2World m_world{b2Vec2(0, -10)};
};

TEST_F(PhysicsLoaderTest, ValidFileGivesFixturesWithTheFileValuesInMeters) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 32.0f);
    EXPECT_EQ(loader()->getAnchorPointForShape("bone"), engine::Vec2(0.25f, 0.75f));

    // Two polygons of one fixture: two fixtures with the same values; the "CHAIN" fixture adds none.
    b2Body* bone = newBody();
    EXPECT_EQ(loader()->addFixturesToBodyWithFilter(bone, "bone"), 2);
    const std::vector<b2Fixture*> parts = fixturesOf(bone);
    ASSERT_EQ(parts.size(), 2u);
    for (b2Fixture* f : parts) {
        EXPECT_EQ(f->GetType(), b2Shape::e_polygon);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.4f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.25f);
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
        EXPECT_EQ(f->GetUserData().pointer, 0u);
    }
    // 64 x 32 px is 2 x 1 m; the triangle (-32,0) (0,0) (-16,16) px is 0.25 m^2.
    b2MassData mass;
    parts[0]->GetMassData(&mass);
    EXPECT_NEAR(mass.mass, 2.0f * 2.0f, 1e-4);
    parts[1]->GetMassData(&mass);
    EXPECT_NEAR(mass.mass, 2.0f * 0.25f, 1e-4);
    const BodyDef* def = loader()->bodyDef("bone");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->fixtures->callbackData, 7);
    EXPECT_EQ(def->fixtures->next->callbackData, 7);

    // Circle: radius and centre divided by the ratio; mask 65537 keeps its low 16 bits; absent
    // values read as 0.
    b2Body* ball = newBody();
    ASSERT_EQ(loader()->addFixturesToBodyWithFilter(ball, "ball"), 1);
    b2Fixture* circle = ball->GetFixtureList();
    ASSERT_EQ(circle->GetType(), b2Shape::e_circle);
    const auto* shape = static_cast<const b2CircleShape*>(circle->GetShape());
    EXPECT_FLOAT_EQ(shape->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(shape->m_p.x, 0.25f);
    EXPECT_FLOAT_EQ(shape->m_p.y, -0.125f);
    EXPECT_EQ(circle->GetFilterData().categoryBits, 2);
    EXPECT_EQ(circle->GetFilterData().maskBits, 1);
    EXPECT_EQ(circle->GetFilterData().groupIndex, 0);
    EXPECT_FLOAT_EQ(circle->GetRestitution(), 0.0f);
    EXPECT_FALSE(circle->IsSensor());

    // The bodies fall under gravity with their fixtures attached.
    for (int i = 0; i < 30; ++i) m_world.Step(1.0f / 60, 8, 3);
    EXPECT_LT(ball->GetPosition().y, 0.0f);
}

TEST_F(PhysicsLoaderTest, GivenFilterIsStoredForLaterCalls) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    b2Body* first = newBody();
    b2Body* second = newBody();
    EXPECT_EQ(loader()->addFixturesToBody(first, "bone", 2, 4, -1), 2);
    EXPECT_EQ(loader()->addFixturesToBodyWithFilter(second, "bone"), 2);
    for (b2Body* body : {first, second}) {
        for (b2Fixture* f : fixturesOf(body)) {
            EXPECT_EQ(f->GetFilterData().categoryBits, 2);
            EXPECT_EQ(f->GetFilterData().maskBits, 4);
            EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        }
    }
}

TEST_F(PhysicsLoaderTest, ResetKeepsTheRatioAndLaterReadsWorkAsBefore) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    loader()->reset();
    EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 32.0f);
    EXPECT_EQ(loader()->bodyDef("bone"), nullptr);
    EXPECT_EQ(loader()->addFixturesToBodyWithFilter(newBody(), "bone"), 0);

    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    EXPECT_EQ(loader()->getAnchorPointForShape("bone"), engine::Vec2(0.25f, 0.75f));
    EXPECT_EQ(loader()->addFixturesToBodyWithFilter(newBody(), "bone"), 2);
}

TEST_F(PhysicsLoaderTest, LaterFileReplacesBodiesByNameAndTheRatioForLaterReadsOnly) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("polygons.plist")));
    EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 10.0f);
    // "ball" came from the first file and keeps the first file's ratio.
    b2Body* ball = newBody();
    ASSERT_EQ(loader()->addFixturesToBodyWithFilter(ball, "ball"), 1);
    EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetShape()->m_radius, 0.5f);
    EXPECT_EQ(loader()->getAnchorPointForShape("nonagon"), engine::Vec2(0, 0));
}

TEST_F(PhysicsLoaderTest, UnknownNamesAndNullBodiesLogAndAddNothing) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    EXPECT_EQ(loader()->getAnchorPointForShape("nobody"), engine::Vec2(0, 0));
    b2Body* body = newBody();
    EXPECT_EQ(loader()->addFixturesToBody(body, "nobody", 1, 1, 0), 0);
    EXPECT_EQ(loader()->addFixturesToBodyWithFilter(nullptr, "bone"), 0);
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_EQ(logs("no such body"), 2);
    EXPECT_EQ(logs("null body"), 1);
}

// Polygons Box2D cannot take are caught before its asserting set-up; large convex ones are split.
TEST_F(PhysicsLoaderTest, PolygonsAreCheckedWeldedAndSplit) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("polygons.plist")));

    struct Case {
        const char* body;
        int fixtures;
        float area;  // m^2 over all pieces
    };
    // A regular nonagon of radius 10 m (9 points: two pieces); a 4 x 4 m square drawn with 16
    // points, 12 of them on straight edges (its last fan piece lies flat along an edge and is left
    // out); "broken" keeps only its one good triangle.
    const Case cases[] = {{"nonagon", 2, 0.5f * 9 * 100 * std::sin(40.0f * b2_pi / 180)},
                          {"sixteen", 2, 16.0f},
                          {"broken", 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        b2Body* body = newBody();
        EXPECT_EQ(loader()->addFixturesToBodyWithFilter(body, c.body), c.fixtures);
        float area = 0;
        for (b2Fixture* f : fixturesOf(body)) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            EXPECT_LE(poly->m_count, b2_maxPolygonVertices);
            b2MassData mass;
            f->GetMassData(&mass);
            area += mass.mass;  // density 1
        }
        EXPECT_NEAR(area, c.area, 1e-2 * c.area);
    }
    // One line for each refused polygon of "broken".
    EXPECT_EQ(logs("collinear"), 1);
    EXPECT_EQ(logs("fewer than 3 distinct points"), 2);  // 2 points; 3 points two of which weld
    EXPECT_EQ(logs("not convex"), 1);
}

TEST_F(PhysicsLoaderTest, RefusedFilesLeaveTableAndRatioAsTheyWere) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("polygons.plist")));
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {"no_ratio.plist", "ptm_ratio missing"},
        {"ptm_zero.plist", "ptm_ratio missing"},
        {"ptm_negative.plist", "ptm_ratio missing"},
        {"no_metadata.plist", "\"metadata\" missing"},
        {"no_bodies.plist", "\"bodies\" missing"},
        {"no_fixtures.plist", "\"fixtures\" missing"},
        {"no_polygons.plist", "\"polygons\" missing"},
        {"no_circle.plist", "\"circle\" missing"},
        {"bad_point.plist", "anchorpoint is not {x,y}"},
        {"other_exporter.plist", "not a Box2D shape file"},
        {"absent.plist", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_log.clear();
        EXPECT_FALSE(loader()->addShapesWithFile(fixture(c.file)));
        EXPECT_EQ(logs(c.logged), 1);
        EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 10.0f);
        // Every refused file names "bone" (or "aaa"); none of it lands.
        EXPECT_EQ(loader()->bodyDef("bone"), nullptr);
        EXPECT_EQ(loader()->bodyDef("aaa"), nullptr);
        EXPECT_NE(loader()->bodyDef("nonagon"), nullptr);
    }
}

TEST_F(PhysicsLoaderTest, FixturesWithoutCategoryBitsAreReported) {
    // The body "bone" of other files has filters; this one comes from a file without filter keys.
    engine::ValueMap circle{{"radius", engine::Value(4.0)}};
    engine::ValueMap fixtureDict{{"fixture_type", engine::Value("CIRCLE")}, {"circle", engine::Value(circle)}};
    engine::ValueMap body{{"fixtures", engine::Value(engine::ValueVector{engine::Value(fixtureDict)})}};
    engine::ValueMap dict{{"metadata", engine::Value(engine::ValueMap{{"ptm_ratio", engine::Value(4.0)}})},
                          {"bodies", engine::Value(engine::ValueMap{{"dot", engine::Value(body)}})}};
    ASSERT_TRUE(loader()->addShapesWithDictionary(dict, "inline"));
    EXPECT_EQ(logs("category bits 0 collide with nothing"), 1);
    b2Body* b = newBody();
    ASSERT_EQ(loader()->addFixturesToBodyWithFilter(b, "dot"), 1);
    EXPECT_EQ(b->GetFixtureList()->GetFilterData().categoryBits, 0);
}

// Fixtures Box2D would abort on later (when the body's mass is reset) are skipped with a log line;
// the file and its other fixtures still load.
TEST_F(PhysicsLoaderTest, FixturesBox2DCannotWeighAreSkipped) {
    auto polygon = [](double x, double y, double size, double density, double friction) {
        engine::ValueVector points;
        for (const auto& p : {std::make_pair(0.0, 0.0), std::make_pair(size, 0.0), std::make_pair(0.0, size)}) {
            points.emplace_back("{" + std::to_string(x + p.first) + "," + std::to_string(y + p.second) + "}");
        }
        return engine::Value(engine::ValueMap{{"fixture_type", engine::Value("POLYGON")},
                                              {"density", engine::Value(density)},
                                              {"friction", engine::Value(friction)},
                                              {"filter_categoryBits", engine::Value(1)},
                                              {"polygons", engine::Value(engine::ValueVector{engine::Value(points)})}});
    };
    const engine::ValueVector fixtures = {
        polygon(0, 0, 10, 1, 0.5),          // kept
        polygon(5000, 0, 1, 1, 0.5),        // 1 px wide, 5000 px from the origin
        polygon(0, 0, 10, -1, 0.5),         // negative density
        polygon(0, 0, 10, 1, -0.5),         // negative friction
        polygon(0, 0, 10, 1e38, 0.5),       // a mass beyond float range
    };
    engine::ValueMap body{{"fixtures", engine::Value(fixtures)}};
    engine::ValueMap dict{{"metadata", engine::Value(engine::ValueMap{{"ptm_ratio", engine::Value(1.0)}})},
                          {"bodies", engine::Value(engine::ValueMap{{"piece", engine::Value(body)}})}};
    ASSERT_TRUE(loader()->addShapesWithDictionary(dict, "inline"));
    EXPECT_EQ(logs("too far from the body's origin"), 1);
    EXPECT_EQ(logs("density or friction negative"), 2);
    EXPECT_EQ(logs("mass is out of range"), 1);
    b2Body* b = newBody();
    EXPECT_EQ(loader()->addFixturesToBodyWithFilter(b, "piece"), 1);
    m_world.Step(1.0f / 60, 8, 3);
    EXPECT_GT(b->GetInertia(), 0.0f);
}

// Box2D refuses to change fixtures while the world steps; the loader says so instead of aborting.
TEST_F(PhysicsLoaderTest, AddingDuringAWorldStepIsRefused) {
    ASSERT_TRUE(loader()->addShapesWithFile(fixture("shapes.plist")));
    struct Listener : b2ContactListener {
        void BeginContact(b2Contact* contact) override {
            made = PhysicsLoader::getInstance()->addFixturesToBodyWithFilter(contact->GetFixtureA()->GetBody(), "ball");
            called = true;
        }
        int made = -1;
        bool called = false;
    } listener;
    m_world.SetContactListener(&listener);
    b2Body* ground = newBody(b2_staticBody);
    b2Body* ball = newBody();
    loader()->addFixturesToBody(ground, "ball", 1, 0xFFFF, 0);
    loader()->addFixturesToBodyWithFilter(ball, "ball");
    m_world.Step(1.0f / 60, 8, 3);
    m_world.SetContactListener(nullptr);
    ASSERT_TRUE(listener.called);
    EXPECT_EQ(listener.made, 0);
    EXPECT_EQ(logs("the world is stepping"), 1);
}

}  // namespace
