// The physics subcommand: the body definitions the physics-shape loader makes of a file, with the
// Box2D shapes (in meters) each body would get, and the lines the loader wrote about the parts it
// left out.
#include <box2d/box2d.h>

#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/Files.h"
#include "engine/io/Plist.h"
#include "framework/physics/PhysicsLoader.h"

using namespace engine;

namespace inspect {

namespace {

std::string point(const b2Vec2& p) { return num(p.x) + "," + num(p.y); }

// Starts with a space so that it can be appended straight to a shape's text. The filter is written
// as category/mask/group, so category 1, mask 65535 and group 0 come out as "filter=1/65535/0".
std::string properties(const b2FixtureDef& f) {
    return " density=" + num(f.density) + " friction=" + num(f.friction) + " restitution=" + num(f.restitution) +
           " sensor=" + (f.isSensor ? "1" : "0") + " filter=" + std::to_string(f.filter.categoryBits) + "/" +
           std::to_string(f.filter.maskBits) + "/" + std::to_string(f.filter.groupIndex);
}

// The file's fixture entries of a body.
size_t fixtureEntries(const ValueMap& root, const std::string& body) {
    // The count comes from the file's own dictionary, not from what the loader built, so the
    // report's fixtures figure can differ from polygons plus circles. A missing key or a value of
    // another type at any level gives 0 instead of an error.
    const auto bodies = root.find("bodies");
    if (bodies == root.end() || bodies->second.type() != Value::Type::Map) return 0;
    const ValueMap& map = bodies->second.asValueMap();
    const auto entry = map.find(body);
    if (entry == map.end() || entry->second.type() != Value::Type::Map) return 0;
    const ValueMap& dict = entry->second.asValueMap();
    const auto fixtures = dict.find("fixtures");
    return fixtures != dict.end() && fixtures->second.type() == Value::Type::Vector
               ? fixtures->second.asValueVector().size()
               : 0;
}

}  // namespace

int runPhysics(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: petsalon-inspect physics FILE.plist\n";
        return 2;
    }
    const std::string& file = args[0];
    Value root;
    if (!readPlistDictFile("physics", file, root, err)) return 1;
    // The loader says why it refuses a file, or leaves a part out, in its log lines.
    CapturingLogSink capture;
    // The capturing sink is in place just for the load. The previous one goes back before the
    // result is looked at, so the early return below cannot leave the log pointing at a local that
    // is gone.
    LogSink* previous = setLogSink(&capture);
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    // The loader is a shared instance, so it is reset first to keep bodies from an earlier load
    // out of this report.
    loader->reset();
    const bool accepted = loader->addShapesWithDictionary(root.asValueMap(), file);
    setLogSink(previous);
    // The loader's lines start with its operation and the file, which the report already names.
    std::vector<std::string> notes = capture.texts();
    const std::string prefix = "addShapesWithFile: " + file + ": ";
    // Only a prefix at the very start is cut: with file a.plist, "addShapesWithFile: a.plist: some
    // reason" becomes "some reason". A line that begins otherwise is kept whole.
    for (std::string& note : notes)
        if (note.compare(0, prefix.size(), prefix) == 0) note.erase(0, prefix.size());
    if (!accepted) {
        // The first captured line serves as the reason for the refusal; "refused" stands in when
        // the loader logged nothing.
        err << "petsalon-inspect: cannot read physics " << file << ": "
            << (notes.empty() ? std::string("refused") : notes.front()) << "\n";
        return 1;
    }

    // Relies on the load having been accepted: there is no check here that "bodies" exists or is a
    // dictionary.
    const ValueMap& bodies = root.asValueMap().at("bodies").asValueMap();
    size_t fixtures = 0, polygons = 0, circles = 0, count = 0;
    // The body lines are gathered in a string because the totals, known only after the loop, are
    // printed ahead of them.
    std::string details;
    for (const auto& entry : bodies) {
        const BodyDef* body = loader->bodyDef(entry.first);
        // A body the file lists but the loader has no definition for is skipped, so neither it nor
        // its fixture entries enter the totals.
        if (!body) continue;
        ++count;
        const size_t entries = fixtureEntries(root.asValueMap(), entry.first);
        fixtures += entries;
        details += "body " + entry.first + " anchor=" + num(body->anchorPoint.x) + "," + num(body->anchorPoint.y) +
                   " fixtures=" + std::to_string(entries) + "\n";
        // The fixtures form a linked chain in which each one holds the next; the raw pointers here
        // just borrow from it, and a null next ends the walk.
        for (const FixtureDef* f = body->fixtures.get(); f; f = f->next.get()) {
            if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(f->shape.get())) {
                ++polygons;
                details += "  polygon points=" + std::to_string(polygon->m_count);
                for (int i = 0; i < polygon->m_count; ++i) details += " " + point(polygon->m_vertices[i]);
            } else if (const auto* circle = dynamic_cast<const b2CircleShape*>(f->shape.get())) {
                ++circles;
                details += "  circle radius=" + num(circle->m_radius) + " center=" + point(circle->m_p);
            } else {
                // Shapes other than polygons and circles are neither counted nor printed. Skipping
                // here also keeps their properties from being added without a shape in front.
                continue;
            }
            details += properties(f->fixture) + "\n";
        }
    }
    out << "bodies=" << count << " fixtures=" << fixtures << " polygons=" << polygons << " circles=" << circles << "\n";
    out << "ptm_ratio " << num(loader->getPtmRatio()) << " (shapes in meters)\n";
    out << details;
    for (const std::string& note : notes) out << "note: " << note << "\n";
    // The reset waits until the ratio has been read from the loader and the body definitions have
    // been turned into text.
    loader->reset();
    return 0;
}

}  // namespace inspect
