// Feeds arbitrary bytes through the property-list reader into the physics-shape loader, puts
// every body it accepted on a Box2D body and steps the world once: Box2D's live assertions abort
// on any polygon the loader lets through unchecked.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/Plist.h"
#include "framework/physics/PhysicsLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const engine::Value value = engine::parsePlist(reinterpret_cast<const char*>(data), size);
    if (value.type() != engine::Value::Type::Map) return 0;
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    loader->reset();
    if (!loader->addShapesWithDictionary(value.asValueMap(), "fuzz")) return 0;
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    for (const auto& entry : value["bodies"].asValueMap()) {
        b2Body* body = world.CreateBody(&def);
        loader->addFixturesToBodyWithFilter(body, entry.first);
        (void)loader->getAnchorPointForShape(entry.first);
    }
    world.Step(1.0f / 60, 8, 3);
    return 0;
}
