/*
 * Turns scene positions in points into Box2D bodies in metres and copies the simulated motion back
 * onto nodes. The factories create the world first and then, if asked, a static ground. The
 * methods that add bodies go through makeBody, which ties node and body together, and then hang
 * fixtures on the result; update steps the world and follows those links back to the nodes. The
 * default constructor leaves the world null, so bodies can be added only to a wrapper that a
 * factory made.
 */
#include "spare/SimpleBox2d.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "framework/physics/PhysicsLoader.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"

using engine::Vec2;

namespace {
constexpr int kRingEdges = 16;
constexpr float kRingStep = 0.3926991f;  // 22.5 degrees
// In metres per second squared: at 32 points per metre the pull is 3200 points per second squared,
// downwards because y grows upwards.
constexpr float kGravityY = -100.0f;
// Category 1 with a full mask and group 0 equals Box2D's default filter, so these fixtures also
// collide with the ground edges, whose definition sets no filter.
constexpr uint16_t kCategory = 1;
constexpr uint16_t kMaskAll = 0xFFFF;

b2Vec2 metres(const Vec2& points) {
    return b2Vec2(points.x / SimpleBox2d::kPointsPerMetre, points.y / SimpleBox2d::kPointsPerMetre);
}

void addFixture(b2Body* body, const b2Shape& shape, float density, float friction, float restitution) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.filter.categoryBits = kCategory;
    def.filter.maskBits = kMaskAll;
    def.filter.groupIndex = 0;
    // CreateFixture clones the shape, so callers may pass one that lives on their stack.
    body->CreateFixture(&def);
}

void addCircle(b2Body* body, float radiusPoints, float density, float friction, float restitution) {
    b2CircleShape circle;
    circle.m_radius = radiusPoints / SimpleBox2d::kPointsPerMetre;
    addFixture(body, circle, density, friction, restitution);
}
}  // namespace

SimpleBox2d::SimpleBox2d() = default;

SimpleBox2d::~SimpleBox2d() {
    PhysicsLoader::getInstance()->reset();
    for (auto& link : m_links) {
        engine::Node* node = link.second.get();
        // Cleared only while it still is this body: a node that has since been given another body
        // or other data keeps it.
        if (node && node->getUserData() == link.first) node->setUserData(nullptr);
    }
    m_links.clear();
    m_world.reset();
}

void SimpleBox2d::initBox2dWorld() {
    m_world = std::make_unique<b2World>(b2Vec2(0, kGravityY));
    m_world->SetAllowSleeping(true);
    m_world->SetContinuousPhysics(true);
}

// A node's position is in its parent's space, so the parent converts it; without a parent the
// position is taken as world space already. A node should therefore have its parent before a body
// is made for it.
Vec2 SimpleBox2d::worldPosition(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void SimpleBox2d::addEdge(b2Body* body, const Vec2& a, const Vec2& b) {
    b2EdgeShape edge;
    edge.SetTwoSided(metres(a), metres(b));
    b2FixtureDef def;
    def.shape = &edge;
    def.density = 0;
    body->CreateFixture(&def);
}

SimpleBox2d* SimpleBox2d::creatSimpleBox2d(const Vec2& centre, float radius) {
    auto* box = new SimpleBox2d();
    box->initBox2dWorld();
    b2BodyDef def;
    def.position.Set(0, 0);
    box->m_ground = box->m_world->CreateBody(&def);
    auto point = [&](int k) {
        // The remainder makes point(16) equal point(0) exactly, so the last edge closes the ring.
        // For centre (1080, 340) and radius 110, point(0) is (1190, 340) and point(4), a quarter
        // turn on, is about (1080, 450).
        const float a = static_cast<float>(k % kRingEdges) * kRingStep;
        return centre + Vec2(std::cos(a), std::sin(a)) * radius;
    };
    for (int i = 0; i < kRingEdges; ++i) box->addEdge(box->m_ground, point(i), point(i + 1));
    return box;
}

SimpleBox2d* SimpleBox2d::creatSimpleBox2d(const engine::Rect& rect, bool withGround, float rotation) {
    auto* box = new SimpleBox2d();
    box->m_rotation = rotation;
    box->initBox2dWorld();
    if (!withGround) return box;
    engine::Rect area = rect;
    if (area.equals(engine::Rect(0, 0, 0, 0))) {
        const Vec2 origin = Common::getVisibleOrigin();
        const engine::Size size = Common::getVisibleSize();
        area = engine::Rect(origin.x, origin.y, size.width, size.height);
    }
    const Vec2 c(area.getMidX(), area.getMidY());
    Vec2 c1, c2, c3, c4;
    GameUtils::GetRotatePos(Vec2(area.getMinX(), area.getMinY()), c, -rotation, c1);
    GameUtils::GetRotatePos(Vec2(area.getMaxX(), area.getMinY()), c, -rotation, c2);
    GameUtils::GetRotatePos(Vec2(area.getMaxX(), area.getMaxY()), c, -rotation, c3);
    GameUtils::GetRotatePos(Vec2(area.getMinX(), area.getMaxY()), c, -rotation, c4);
    b2BodyDef def;
    box->m_ground = box->m_world->CreateBody(&def);
    box->addEdge(box->m_ground, c1, c2);
    box->addEdge(box->m_ground, c1, c4);
    box->addEdge(box->m_ground, c4, c3);
    box->addEdge(box->m_ground, c2, c3);
    return box;
}

SimpleBox2d* SimpleBox2d::creatSimpleBox2d(engine::Node* node, const std::string& plistFile,
                                           const std::string& shapeName) {
    auto* box = new SimpleBox2d();
    box->initBox2dWorld();
    if (!node) return box;
    b2BodyDef def;
    def.position = metres(worldPosition(node));
    box->m_ground = box->m_world->CreateBody(&def);
    // The body's own user data stays 0 and no link is stored, so update passes over this ground
    // and nodeOf answers null for it.
    node->setUserData(box->m_ground);
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    if (loader->addShapesWithFile(plistFile))
        loader->addFixturesToBody(box->m_ground, shapeName, kCategory, kMaskAll, 0);
    return box;
}

b2Body* SimpleBox2d::makeBody(engine::Node* node, b2BodyType type, const Vec2& pointsPosition, float angle) {
    b2BodyDef def;
    def.type = type;
    def.position = metres(pointsPosition);
    def.angle = angle;
    // update uses this pointer only as a non-zero mark; the node itself is fetched through
    // m_links, whose weak link goes null with the node.
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = m_world->CreateBody(&def);
    node->setUserData(body);
    m_links[body] = engine::WeakPtr<engine::Node>(node);
    return body;
}

engine::Node* SimpleBox2d::nodeOf(b2Body* body) const {
    auto it = m_links.find(body);
    return it == m_links.end() ? nullptr : it->second.get();
}

b2Body* SimpleBox2d::addBoxBody(engine::Node* node, float angle) {
    if (!node) return nullptr;
    b2Body* body = makeBody(node, b2_dynamicBody, worldPosition(node), angle);
    const engine::Size size = node->getContentSize();
    b2PolygonShape shape;
    // SetAsBox takes half extents: a node of 64 x 32 points gives 1 x 0.5 metres.
    shape.SetAsBox(size.width / 2 / kPointsPerMetre, size.height / 2 / kPointsPerMetre);
    addFixture(body, shape, 1.0f, 0.3f, 0.0f);
    return body;
}

b2Body* SimpleBox2d::addCircleBody(engine::Node* node, float radius, const Vec2& offset) {
    if (!node) return nullptr;
    // The circle is centred on the body's origin, so the offset moves the whole body; the next
    // update puts the node there too, offset included.
    b2Body* body = makeBody(node, b2_dynamicBody, worldPosition(node) + offset, 0);
    addCircle(body, radius > 0 ? radius : node->getContentSize().width / 2, 1.0f, 1.0f, 0.0f);
    return body;
}

b2Body* SimpleBox2d::addCircleBody(engine::Node* node, float density, float friction, float restitution, float radius,
                                   float linearDamping, float angularDamping, float angle) {
    if (!node) return nullptr;
    // update changes the sign again, so an angle of 0.5 gives a body at -0.5 radians and a node
    // turned about 28.6 degrees clockwise.
    b2Body* body = makeBody(node, b2_dynamicBody, worldPosition(node), -angle);
    body->SetLinearDamping(linearDamping);
    body->SetAngularDamping(angularDamping);
    addCircle(body, radius > 0 ? radius : node->getContentSize().width / 2, density, friction, restitution);
    return body;
}

b2Body* SimpleBox2d::addBodyByPlist(engine::Node* node, b2BodyType type, const std::string& plistFile,
                                    const std::string& shapeName, float angle) {
    if (!node) return nullptr;
    b2Body* body = makeBody(node, type, worldPosition(node), angle);
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    if (loader->addShapesWithFile(plistFile)) {
        loader->addFixturesToBody(body, shapeName, kCategory, kMaskAll, 0);
        // update sets the node's position to the body's origin, so the anchor decides which point
        // of the picture lies there.
        node->setAnchorPoint(loader->getAnchorPointForShape(shapeName));
    }
    // Added whether or not the file was read, so the body has at least this 1 x 1 metre fixture,
    // and with it a mass if it is dynamic.
    b2PolygonShape square;
    square.SetAsBox(0.5f, 0.5f);
    addFixture(body, square, 1.0f, 1.0f, 1.0f);
    return body;
}

void SimpleBox2d::update(float dt) {
    if (!m_world) return;
    m_world->Step(dt, 8, 1);
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled() || body->GetUserData().pointer == 0) continue;
        engine::Node* node = nodeOf(body);
        if (!node) continue;
        const b2Vec2 p = body->GetPosition();
        const Vec2 world(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
        node->setPosition(node->getParent() ? node->getParent()->convertToNodeSpace(world) : world);
        node->setRotation(-(body->GetAngle() * kRadiansToDegrees));
    }
}

void SimpleBox2d::draw(engine::Renderer*, engine::Node*) {}

void SimpleBox2d::setBox2dGravity(const b2Vec2& gravity) {
    if (m_world) m_world->SetGravity(gravity);
}

void SimpleBox2d::setWorldAllowSleeping(bool allow) {
    if (m_world) m_world->SetAllowSleeping(allow);
}
