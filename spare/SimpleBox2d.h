// SimpleBox2d: one Box2D world for a scene: built with a fixed ground (a ring of edges, a
// possibly rotated rectangle, or a shape from a physics-shape file), bodies added for nodes
// (boxes, circles, shapes from a file), stepped by the owner, with the nodes moved after their
// bodies. Relies on Box2D 2.4, PhysicsLoader, Common (the visible area) and GameUtils (rotating
// points). GL thread only; the wrapper schedules nothing itself.
//
// Units: 32 points per metre; angles go back from radians to degrees (x 57.29578) with a change
// of sign (Box2D turns counter-clockwise, nodes clockwise).
// Links: a body made for a node has the node as its user data, and the node's user data is the
// body. The wrapper also keeps a weak link to each node, so a node destroyed before its body is
// skipped by update instead of being written to.
// Ownership: the factories answer a new wrapper that the caller deletes. Destruction forgets every
// shape the shape loader holds, clears the user data of the linked nodes still alive and destroys
// the world with its bodies.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

class SimpleBox2d {
public:
    static constexpr float kPointsPerMetre = 32.0f;
    static constexpr float kRadiansToDegrees = 57.29578f;

    // A ring ground: 16 edges joining points every 22.5 degrees on the circle.
    static SimpleBox2d* creatSimpleBox2d(const engine::Vec2& centre, float radius);
    // With withGround, a rectangle ground (a rectangle of zeros stands for the game's visible
    // area) turned `rotation` degrees clockwise about its centre.
    static SimpleBox2d* creatSimpleBox2d(const engine::Rect& rect, bool withGround, float rotation);
    // A static ground at the node's world position with the fixtures of the named shape of the
    // file; the node's user data becomes the ground (the ground does not move the node).
    static SimpleBox2d* creatSimpleBox2d(engine::Node* node, const std::string& plistFile,
                                         const std::string& shapeName);

    SimpleBox2d();
    ~SimpleBox2d();
    SimpleBox2d(const SimpleBox2d&) = delete;
    SimpleBox2d& operator=(const SimpleBox2d&) = delete;

    // Steps the world (8 velocity and 1 position iterations), then places every node linked to an
    // enabled body at the body's position and turns it by the body's angle.
    void update(float dt);
    // Draws nothing.
    void draw(engine::Renderer* renderer, engine::Node* node);

    // Each answers the new dynamic body linked to the node, or null for a null node.
    b2Body* addBoxBody(engine::Node* node, float angle);
    // A radius of 0 or less takes half the node's content width.
    b2Body* addCircleBody(engine::Node* node, float radius, const engine::Vec2& offset);
    // The body angle is minus `angle`, as passed.
    b2Body* addCircleBody(engine::Node* node, float density, float friction, float restitution, float radius,
                          float linearDamping, float angularDamping, float angle);
    // A body of the type with the named shape's fixtures and a 32-point square at its origin; the
    // node's anchor becomes the shape's. Null for a null node.
    b2Body* addBodyByPlist(engine::Node* node, b2BodyType type, const std::string& plistFile,
                           const std::string& shapeName, float angle);

    void setBox2dGravity(const b2Vec2& gravity);
    void setWorldAllowSleeping(bool allow);
    b2World* getWorld() const { return m_world.get(); }
    b2Body* getBodyGround() const { return m_ground; }
    float getRotation() const { return m_rotation; }
    // The linked node of a body (null when none or destroyed).
    engine::Node* nodeOf(b2Body* body) const;

private:
    void initBox2dWorld();
    b2Body* makeBody(engine::Node* node, b2BodyType type, const engine::Vec2& pointsPosition, float angle);
    void addEdge(b2Body* body, const engine::Vec2& a, const engine::Vec2& b);
    static engine::Vec2 worldPosition(engine::Node* node);

    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;  // owned by the world
    float m_rotation = 0;
    std::map<b2Body*, engine::WeakPtr<engine::Node>> m_links;
};
