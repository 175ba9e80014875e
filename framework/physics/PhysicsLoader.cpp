#include "framework/physics/PhysicsLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "framework/bridge/XFLog.h"
#include "framework/reset/GameReset.h"

namespace {

// Box2D welds points closer than this (in meters) before building a polygon's hull.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// A polygon counts as collinear when its hull's area (m^2) is below this, or below
// kMinAreaPerExtent times the square of its largest extent (a sliver that float rounding inside
// Box2D could fold flat). Both are well above what Box2D's set-up asserts on and far below anything
// a shape editor draws.
constexpr double kMinPolygonArea = 1e-6;
constexpr double kMinAreaPerExtent = 1e-5;
// Coordinates (m) beyond this are refused: far larger than any world Box2D can simulate, and small
// enough that its float sums of masses and inertias stay finite.
constexpr float kMaxCoordinate = 1e4f;
// Box2D moves a body's rotational inertia from its origin to its centre of mass by a float
// subtraction and aborts when the result is not above 0. A shape far from the origin for its size
// loses its inertia there, so its own inertia about its centre must keep this share of its inertia
// about the origin. (A disc passes up to about 350 radii away.)
constexpr double kMinCentralInertiaShare = 4e-6;
constexpr float kMaxMass = 1e30f;
constexpr double kPi = 3.14159265358979323846;

bool parseNumber(const char*& p, double& out) {
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    out = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    return true;
}

// "{x,y}" with optional spaces inside and around.
bool parsePointText(const std::string& text, engine::Vec2& out) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (*p++ != '{') return false;
    double x = 0, y = 0;
    if (!parseNumber(p, x) || *p++ != ',') return false;
    if (!parseNumber(p, y) || *p++ != '}') return false;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return false;
    out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// An absent value reads as (0, 0); anything else must be point text.
bool readPoint(const engine::Value& value, engine::Vec2& out) {
    if (value.isNull()) {
        out = engine::Vec2();
        return true;
    }
    if (value.type() != engine::Value::Type::String) return false;
    return parsePointText(value.asString(), out);
}

// Filter bits are 16-bit; larger integers keep their low 16 bits.
uint16_t low16(const engine::Value& value) {
    const double d = value.asDouble();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<uint16_t>(static_cast<uint64_t>(static_cast<int64_t>(std::llround(d))) & 0xFFFFu);
}

bool inRange(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate;
}

// Twice the signed area of a polygon given in order.
double signedArea2(const std::vector<b2Vec2>& ps) {
    double a = 0;
    for (size_t i = 0, n = ps.size(); i < n; ++i) {
        const b2Vec2& p = ps[i];
        const b2Vec2& q = ps[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a;
}

double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Drops every point closer than the weld distance to an earlier kept point, as Box2D does.
std::vector<b2Vec2> weld(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> kept;
    for (const b2Vec2& v : points) {
        bool unique = true;
        for (const b2Vec2& k : kept) {
            if (b2DistanceSquared(v, k) < kWeldDistance * kWeldDistance) {
                unique = false;
                break;
            }
        }
        if (unique) kept.push_back(v);
    }
    return kept;
}

// Enough area for Box2D: the convex hull (monotone chain) of at least 3 points, not a sliver.
bool hasArea(std::vector<b2Vec2> ps) {
    if (ps.size() < 3) return false;
    std::sort(ps.begin(), ps.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(2 * ps.size());
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], ps[i]) <= 0) --k;
        hull[k++] = ps[i];
    }
    for (size_t i = ps.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], ps[i - 1]) <= 0) --k;
        hull[k++] = ps[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return false;
    float minX = hull[0].x, maxX = minX, minY = hull[0].y, maxY = minY;
    for (const b2Vec2& p : hull) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double extent = std::max(static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY);
    const double area = std::fabs(signedArea2(hull)) / 2;
    return area >= kMinPolygonArea && area >= kMinAreaPerExtent * extent * extent;
}

// Strictly convex or with straight runs, turning one way only and once around.
bool isConvex(const std::vector<b2Vec2>& ps) {
    const size_t n = ps.size();
    int sign = 0;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = ps[i];
        const b2Vec2& b = ps[(i + 1) % n];
        const b2Vec2& c = ps[(i + 2) % n];
        const double z = cross(a, b, c);
        if (z != 0) {
            const int s = z > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        const double e1x = static_cast<double>(b.x) - a.x, e1y = static_cast<double>(b.y) - a.y;
        const double e2x = static_cast<double>(c.x) - b.x, e2y = static_cast<double>(c.y) - b.y;
        turning += std::atan2(e1x * e2y - e1y * e2x, e1x * e2x + e1y * e2y);
    }
    // A star drawn in one stroke turns one way too, but twice around.
    return sign != 0 && std::fabs(std::fabs(turning) - 2 * kPi) < 1e-3;
}

std::unique_ptr<FixtureDef> makeRecord(const b2FixtureDef& base, int callbackData, std::unique_ptr<b2Shape> shape) {
    auto record = std::make_unique<FixtureDef>();
    record->fixture = base;
    record->shape = std::move(shape);
    record->fixture.shape = record->shape.get();
    record->fixture.userData.pointer = 0;
    record->callbackData = callbackData;
    return record;
}

class FileReader {
public:
    FileReader(const std::string& source, float ptm) : m_source(source), m_ptm(ptm) {}

    // Appends the polygon's fixtures (none when it is skipped, with a log line). False, with the
    // reason in `error`, when the file must be refused.
    bool addPolygon(const engine::ValueVector& texts, const b2FixtureDef& base, int callbackData,
                    const std::string& body, std::vector<std::unique_ptr<FixtureDef>>& out, std::string& error) {
        std::vector<b2Vec2> points;
        points.reserve(texts.size());
        for (const engine::Value& t : texts) {
            engine::Vec2 p;
            if (t.type() != engine::Value::Type::String || !parsePointText(t.asString(), p)) {
                error = "body " + body + ": a polygon point is not {x,y} text";
                return false;
            }
            points.emplace_back(p.x / m_ptm, p.y / m_ptm);
        }
        for (const b2Vec2& p : points) {
            if (!inRange(p)) {
                skipped(body, "a polygon point is not finite or out of range");
                return true;
            }
        }
        std::vector<b2Vec2> welded = weld(points);
        if (welded.size() < 3 || !hasArea(welded)) {
            skipped(body, welded.size() < 3 ? "a polygon has fewer than 3 distinct points" : "a polygon's points are collinear");
            return true;
        }
        if (welded.size() <= b2_maxPolygonVertices) {
            if (auto record = polygonRecord(welded, base, callbackData, body)) out.push_back(std::move(record));
            return true;
        }
        if (!isConvex(welded)) {
            skipped(body, "a polygon of more than 8 points is not convex");
            return true;
        }
        // Fan around the first point: each piece takes up to 7 further points along the outline,
        // sharing its last one with the next piece.
        std::vector<std::unique_ptr<FixtureDef>> pieces;
        for (size_t start = 1; start + 1 < welded.size(); start += b2_maxPolygonVertices - 2) {
            const size_t end = std::min(welded.size(), start + b2_maxPolygonVertices - 1);
            std::vector<b2Vec2> piece{welded[0]};
            piece.insert(piece.end(), welded.begin() + static_cast<long>(start), welded.begin() + static_cast<long>(end));
            if (!hasArea(piece)) continue;  // a sliver along a straight edge
            if (auto record = polygonRecord(piece, base, callbackData, body)) pieces.push_back(std::move(record));
        }
        for (auto& p : pieces) out.push_back(std::move(p));
        return true;
    }

    // As addPolygon.
    bool addCircle(const engine::ValueMap& circle, const b2FixtureDef& base, int callbackData,
                   const std::string& body, std::vector<std::unique_ptr<FixtureDef>>& out, std::string& error) {
        engine::Vec2 position;
        const auto pos = circle.find("position");
        if (!readPoint(pos == circle.end() ? engine::Value::Null : pos->second, position)) {
            error = "body " + body + ": circle position is not {x,y} text";
            return false;
        }
        const auto r = circle.find("radius");
        const float radius = (r == circle.end() ? 0.0f : r->second.asFloat()) / m_ptm;
        const b2Vec2 centre(position.x / m_ptm, position.y / m_ptm);
        if (!std::isfinite(radius) || radius <= 0 || radius > kMaxCoordinate || !inRange(centre)) {
            skipped(body, "a circle needs a radius above 0 and a centre in range");
            return true;
        }
        auto shape = std::make_unique<b2CircleShape>();
        shape->m_radius = radius;
        shape->m_p = centre;
        if (massUsable(*shape, base.density, body)) out.push_back(makeRecord(base, callbackData, std::move(shape)));
        return true;
    }

private:
    // Null (after a log line) when Box2D could not keep the piece's mass.
    std::unique_ptr<FixtureDef> polygonRecord(const std::vector<b2Vec2>& points, const b2FixtureDef& base,
                                              int callbackData, const std::string& body) {
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(points.data(), static_cast<int32>(points.size()));
        if (!massUsable(*shape, base.density, body)) return nullptr;
        return makeRecord(base, callbackData, std::move(shape));
    }

    bool massUsable(const b2Shape& shape, float density, const std::string& body) {
        b2MassData md;
        shape.ComputeMass(&md, density);
        if (!std::isfinite(md.mass) || !std::isfinite(md.I) || md.mass > kMaxMass || md.I > kMaxMass) {
            skipped(body, "a shape's mass is out of range");
            return false;
        }
        if (md.mass > 0) {
            const double aroundOrigin = md.I;
            const double central = aroundOrigin - static_cast<double>(md.mass) * b2Dot(md.center, md.center);
            if (!(central >= kMinCentralInertiaShare * aroundOrigin)) {
                skipped(body, "a shape lies too far from the body's origin for its size");
                return false;
            }
        }
        return true;
    }

    void skipped(const std::string& body, const char* why) {
        xflog::logLine("addShapesWithFile", m_source + ": body " + body + ": " + why + ", no fixture added");
    }

    const std::string& m_source;
    float m_ptm;
};

const engine::ValueMap* mapAt(const engine::ValueMap& dict, const char* key) {
    const auto it = dict.find(key);
    if (it == dict.end() || it->second.type() != engine::Value::Type::Map) return nullptr;
    return &it->second.asValueMap();
}

const engine::ValueVector* vectorAt(const engine::ValueMap& dict, const char* key) {
    const auto it = dict.find(key);
    if (it == dict.end() || it->second.type() != engine::Value::Type::Vector) return nullptr;
    return &it->second.asValueVector();
}

const engine::Value& valueAt(const engine::ValueMap& dict, const char* key) {
    const auto it = dict.find(key);
    return it == dict.end() ? engine::Value::Null : it->second;
}

// Links the records in order; answers the head.
std::unique_ptr<FixtureDef> link(std::vector<std::unique_ptr<FixtureDef>>& records) {
    std::unique_ptr<FixtureDef> head;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        (*it)->next = std::move(head);
        head = std::move(*it);
    }
    return head;
}

}  // namespace

FixtureDef::~FixtureDef() {
    std::unique_ptr<FixtureDef> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

namespace {
const bool s_reset =
    game_reset::add(game_reset::kFramework, "PhysicsLoader", [] { PhysicsLoader::getInstance()->reset(); });
}  // namespace

PhysicsLoader* PhysicsLoader::getInstance() {
    static PhysicsLoader* s_instance = new PhysicsLoader();
    return s_instance;
}

bool PhysicsLoader::addShapesWithFile(const std::string& file) {
    const std::string path = engine::Files::getInstance().fullPath(file);
    if (path.empty()) {
        xflog::logLine("addShapesWithFile", ("no such file " + file));
        return false;
    }
    const engine::ValueMap dict = engine::Files::getInstance().readValueMap(path);
    if (dict.empty()) {
        xflog::logLine("addShapesWithFile", (file + ": not a property-list dict"));
        return false;
    }
    return addShapesWithDictionary(dict, file);
}

namespace {

// Reads one body; false with the reason in `error` when the file must be refused.
bool readBody(FileReader& reader, const std::string& name, const engine::Value& value, BodyDef& body,
              bool& categoryZero, std::string& error) {
    if (value.type() != engine::Value::Type::Map) {
        error = "body " + name + " is not a dict";
        return false;
    }
    const engine::ValueMap& bodyDict = value.asValueMap();
    if (!readPoint(valueAt(bodyDict, "anchorpoint"), body.anchorPoint)) {
        error = "body " + name + ": anchorpoint is not {x,y} text";
        return false;
    }
    const engine::ValueVector* fixtures = vectorAt(bodyDict, "fixtures");
    if (!fixtures) {
        error = "body " + name + ": \"fixtures\" missing";
        return false;
    }
    std::vector<std::unique_ptr<FixtureDef>> records;
    for (const engine::Value& f : *fixtures) {
        if (f.type() != engine::Value::Type::Map) {
            error = "body " + name + ": a fixture is not a dict";
            return false;
        }
        const engine::ValueMap& fd = f.asValueMap();
        b2FixtureDef base;
        base.filter.categoryBits = low16(valueAt(fd, "filter_categoryBits"));
        base.filter.maskBits = low16(valueAt(fd, "filter_maskBits"));
        const double group = valueAt(fd, "filter_groupIndex").asDouble();
        if (!(group >= -32768 && group <= 32767)) {
            error = "body " + name + ": filter_groupIndex outside 16 signed bits";
            return false;
        }
        base.filter.groupIndex = static_cast<int16>(std::lround(group));
        base.friction = valueAt(fd, "friction").asFloat();
        base.density = valueAt(fd, "density").asFloat();
        base.restitution = valueAt(fd, "restitution").asFloat();
        base.isSensor = valueAt(fd, "isSensor").asBool();
        const int callbackData = valueAt(fd, "userdataCbValue").asInt();
        // Box2D mixes frictions by a square root and cannot weigh negative mass.
        if (!std::isfinite(base.density) || base.density < 0 || !std::isfinite(base.friction) || base.friction < 0 ||
            !std::isfinite(base.restitution)) {
            xflog::logLine("addShapesWithFile",
                           ("body " + name + ": density or friction negative or not finite, no fixture added"));
            continue;
        }
        const std::string type = valueAt(fd, "fixture_type").asString();
        const size_t before = records.size();
        if (type == "POLYGON") {
            const engine::ValueVector* polygons = vectorAt(fd, "polygons");
            if (!polygons) {
                error = "body " + name + ": \"polygons\" missing";
                return false;
            }
            for (const engine::Value& polygon : *polygons) {
                if (polygon.type() != engine::Value::Type::Vector) {
                    error = "body " + name + ": a polygon is not an array";
                    return false;
                }
                if (!reader.addPolygon(polygon.asValueVector(), base, callbackData, name, records, error)) return false;
            }
        } else if (type == "CIRCLE") {
            const engine::ValueMap* circle = mapAt(fd, "circle");
            if (!circle) {
                error = "body " + name + ": \"circle\" missing";
                return false;
            }
            if (!reader.addCircle(*circle, base, callbackData, name, records, error)) return false;
        }
        if (records.size() > before && base.filter.categoryBits == 0) categoryZero = true;
    }
    body.fixtures = link(records);
    return true;
}

// Another engine's exporter writes the same top level, without a ratio and with other fixture keys.
bool looksLikeOtherExporter(const engine::ValueMap& dict) {
    const engine::ValueMap* bodies = mapAt(dict, "bodies");
    if (!bodies) return false;
    for (const auto& entry : *bodies) {
        const engine::ValueVector* fx = vectorAt(entry.second.asValueMap(), "fixtures");
        if (fx && !fx->empty() && fx->front().asValueMap().count("category_mask")) return true;
    }
    return false;
}

// The ratio of a usable file, 0 with the reason in `error` otherwise.
float readRatio(const engine::ValueMap& dict, std::string& error) {
    const engine::ValueMap* metadata = mapAt(dict, "metadata");
    if (!metadata) {
        error = "\"metadata\" missing";
        return 0;
    }
    const engine::Value& ratio = valueAt(*metadata, "ptm_ratio");
    const float ptm = ratio.asFloat();
    if (ratio.isNull() || !std::isfinite(ptm) || ptm <= 0) {
        error = "ptm_ratio missing or not above 0";
        if (looksLikeOtherExporter(dict)) error += " (not a Box2D shape file)";
        return 0;
    }
    return ptm;
}

}  // namespace

bool PhysicsLoader::addShapesWithDictionary(const engine::ValueMap& dict, const std::string& source) {
    std::string error;
    Table read;
    bool categoryZero = false;
    const float ptm = readRatio(dict, error);
    const engine::ValueMap* bodies = mapAt(dict, "bodies");
    if (ptm > 0 && !bodies) error = "\"bodies\" missing";
    if (ptm > 0 && bodies) {
        FileReader reader(source, ptm);
        for (const auto& entry : *bodies) {
            auto body = std::make_unique<BodyDef>();
            if (!readBody(reader, entry.first, entry.second, *body, categoryZero, error)) break;
            read[entry.first] = std::move(body);
        }
    }
    if (!error.empty()) {
        xflog::logLine("addShapesWithFile", (source + ": " + error + ", file refused"));
        return false;
    }
    if (categoryZero) {
        xflog::logLine("addShapesWithFile", (source + ": fixtures with category bits 0 collide with nothing"));
    }
    m_ptmRatio = ptm;
    for (auto& entry : read) m_bodies[entry.first] = std::move(entry.second);
    return true;
}

int PhysicsLoader::addFixturesToBody(b2Body* body, const std::string& name, uint16_t categoryBits, uint16_t maskBits,
                                     int16_t groupIndex) {
    const auto it = m_bodies.find(name);
    if (it != m_bodies.end()) {
        for (FixtureDef* f = it->second->fixtures.get(); f; f = f->next.get()) {
            f->fixture.filter.categoryBits = categoryBits;
            f->fixture.filter.maskBits = maskBits;
            f->fixture.filter.groupIndex = groupIndex;
        }
    }
    return addFixturesToBodyWithFilter(body, name);
}

int PhysicsLoader::addFixturesToBodyWithFilter(b2Body* body, const std::string& name) {
    const auto it = m_bodies.find(name);
    const char* why = nullptr;
    if (!body) {
        why = "null body";
    } else if (body->GetWorld()->IsLocked()) {
        why = "the world is stepping";
    } else if (it == m_bodies.end()) {
        why = "no such body";
    }
    if (why) {
        xflog::logLine("addFixturesToBody", (std::string(why) + ": " + name));
        return 0;
    }
    int made = 0;
    for (const FixtureDef* f = it->second->fixtures.get(); f; f = f->next.get()) {
        if (body->CreateFixture(&f->fixture)) ++made;
    }
    return made;
}

engine::Vec2 PhysicsLoader::getAnchorPointForShape(const std::string& name) const {
    const auto it = m_bodies.find(name);
    if (it == m_bodies.end()) {
        xflog::logLine("getAnchorPointForShape", ("no such body: " + name));
        return engine::Vec2();
    }
    return it->second->anchorPoint;
}

void PhysicsLoader::reset() { m_bodies.clear(); }

const BodyDef* PhysicsLoader::bodyDef(const std::string& name) const {
    const auto it = m_bodies.find(name);
    return it == m_bodies.end() ? nullptr : it->second.get();
}
