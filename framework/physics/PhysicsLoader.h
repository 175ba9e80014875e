// PhysicsLoader: reads physics-shape property lists (bodies with an anchor point and polygon or
// circle fixtures, lengths in pixels with a pixels-per-meter ratio) into a table of body
// definitions, and attaches the described fixtures to Box2D bodies by body name.
// Relies on engine/io (Files, the property-list reader), engine/base (Value, Geometry, Log) and
// Box2D 2.4. GL thread only (the singleton keeps no lock).
//
// What a file must hold: "metadata" (a dict) with "ptm_ratio" above 0, "bodies" (a dict), every
// body's "fixtures" (an array), "polygons" (an array) for a "POLYGON" fixture and "circle" (a
// dict) for a "CIRCLE" fixture. A file missing any of these, or holding a point text that is not
// "{x,y}" or a group index outside 16 signed bits, is refused as a whole: one log line, and
// neither the table nor the ratio changes.
//
// Box2D's polygon set-up aborts on degenerate input, so every polygon is checked first. Points
// closer than half Box2D's linear slop are welded; a polygon left with fewer than 3 points, or
// whose points are (nearly) collinear, adds no fixture and logs one line; the rest of the file
// still loads. A polygon of more than 8 points is split into a fan of pieces of at most 8 points
// sharing its first point when it is convex, and skipped with a log line when it is not. A
// circle needs a finite radius above 0. A fixture whose density or friction is negative or not
// finite, or a shape so far from the body's origin for its size that Box2D's float arithmetic
// would lose its rotational inertia (and abort), is likewise skipped with a log line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

// One fixture of a body definition; the records of a body form a singly linked list in file order.
class FixtureDef {
public:
    FixtureDef() = default;
    // Destroys the rest of the list (without recursion, so a long list cannot exhaust the stack)
    // and the shape.
    ~FixtureDef();
    FixtureDef(const FixtureDef&) = delete;
    FixtureDef& operator=(const FixtureDef&) = delete;

    std::unique_ptr<FixtureDef> next;
    // The Box2D definition; `fixture.shape` points at `shape`, user data is 0.
    b2FixtureDef fixture;
    // Owned shape the definition points at.
    std::unique_ptr<b2Shape> shape;
    // Read from the file and kept with the definition; nothing applies it.
    int callbackData = 0;
};

class BodyDef {
public:
    // First fixture record; null for a body without fixtures.
    std::unique_ptr<FixtureDef> fixtures;
    // As written in the file.
    engine::Vec2 anchorPoint;
};

class PhysicsLoader {
public:
    // Pixels per meter before any file has been read.
    static constexpr float kDefaultPtmRatio = 32.0f;

    // Created on first use, never destroyed before exit.
    static PhysicsLoader* getInstance();

    // Reads the file (through the engine's path look-up) into the table: each body replaces a body
    // of the same name, and the file's ratio becomes the loader's. False, with one log line and
    // nothing changed, when the file cannot be read or is refused (see the top of this header).
    bool addShapesWithFile(const std::string& file);
    // The same from a dictionary already read; `source` names it in log lines.
    bool addShapesWithDictionary(const engine::ValueMap& dict, const std::string& source);

    // For every fixture definition of the named body, in order: the stored filter becomes the
    // given one (and stays so for later calls), then a fixture is made on `body`. Answers the
    // number of fixtures made: 0, with one log line, for a null body, a body whose world is in
    // the middle of a step, or a name not in the table.
    int addFixturesToBody(b2Body* body, const std::string& name, uint16_t categoryBits, uint16_t maskBits,
                          int16_t groupIndex);
    // Makes the named body's fixtures with their stored filters; same answers as above.
    int addFixturesToBodyWithFilter(b2Body* body, const std::string& name);

    // The anchor point as written; (0, 0) with one log line for a name not in the table.
    engine::Vec2 getAnchorPointForShape(const std::string& name) const;
    float getPtmRatio() const { return m_ptmRatio; }
    // Destroys every body definition; the ratio stays.
    void reset();

    // The stored definition of a body, null when absent. Owned by the loader; valid until the body
    // is replaced or reset() runs.
    const BodyDef* bodyDef(const std::string& name) const;

private:
    PhysicsLoader() = default;

    using Table = std::map<std::string, std::unique_ptr<BodyDef>>;
    Table m_bodies;
    float m_ptmRatio = kDefaultPtmRatio;
};
