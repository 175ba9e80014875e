/*
 * Parses an OBJ text into one triangle list per object and draws those lists through the renderer.
 * Loading gathers positions and texture coordinates in pools for the whole file, copies them into
 * one vertex per face corner, and replaces the sprite's meshes only once the file has passed its
 * checks. Drawing copies each visible mesh, moves the vertices by the node's transform on the CPU
 * and submits them with the model's one texture. The timed action at the end shares no state with
 * the model.
 */
#include "engine/scene/Sprite3D.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

const char* kTag = "Sprite3D";

// Resolves an OBJ index (1-based, or negative counting back from the last) against `count`
// elements; -1 when it refers to none.
long resolveIndex(long index, size_t count) {
    // With count 4, index 1 gives 0, 4 gives 3, -1 gives 3 and -4 gives 0; 0, 5 and -5 give -1.
    if (index > 0 && size_t(index) <= count) return index - 1;
    if (index < 0 && size_t(-index) <= count) return long(count) + index;
    return -1;
}

// Reads up to `count` words. Running out is fine once `required` numbers are in, and the remaining
// outputs keep the caller's values; words after the last wanted number are not looked at.
bool readFloats(std::istringstream& in, float* out, int count, int required) {
    for (int i = 0; i < count; ++i) {
        std::string word;
        if (!(in >> word)) return i >= required;
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so an old value would reject a
        // good number.
        errno = 0;
        const double v = std::strtod(word.c_str(), &end);
        // The whole word must be a number, so "1.5x" fails. strtod also accepts "nan" and "inf",
        // which the last test turns away.
        if (end == word.c_str() || *end || errno == ERANGE || !std::isfinite(v)) return false;
        out[i] = float(v);
    }
    return true;
}

}  // namespace

Sprite3D* Sprite3D::create(const std::string& modelFile) { return create(modelFile, std::string()); }

Sprite3D* Sprite3D::create(const std::string& modelFile, const std::string& textureFile) {
    auto* sprite = new Sprite3D();
    if (!sprite->initWithFile(modelFile, textureFile)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite3D::initWithFile(const std::string& modelFile, const std::string& textureFile) {
    // Logs one line, with the line number unless it is 0, and empties the sprite. A failed load on
    // a live sprite therefore loses its former meshes too, while its texture stays.
    auto fail = [&](size_t line, const std::string& why) {
        if (line)
            logf(kLogError, kTag, "%s: line %zu: %s", modelFile.c_str(), line, why.c_str());
        else
            logf(kLogError, kTag, "%s: %s", modelFile.c_str(), why.c_str());
        m_meshes.clear();
        return false;
    };
    if (!Files::getInstance().exists(modelFile)) return fail(0, "no such file");
    const std::string text = Files::getInstance().readText(modelFile);
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<RefPtr<Mesh>> meshes;
    auto current = [&]() -> Mesh* {
        // Faces that come before the first "o" line go into a mesh without a name.
        if (meshes.empty()) {
            RefPtr<Mesh> mesh(new Mesh());
            // The RefPtr holds its own reference, so the one from `new` is given back and the list
            // becomes the owner.
            mesh->release();
            meshes.push_back(mesh);
        }
        return meshes.back().get();
    };

    std::istringstream lines(text);
    std::string line;
    size_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') continue;
        if (kind == "v") {
            float p[3];
            if (!readFloats(in, p, 3, 3)) return fail(number, "a position needs three numbers");
            positions.emplace_back(p[0], p[1], p[2]);
        } else if (kind == "vt") {
            // The second coordinate is optional: "vt 0.5" reads as (0.5, 0).
            float t[2] = {0, 0};
            if (!readFloats(in, t, 2, 1)) return fail(number, "bad texture coordinates");
            uvs.emplace_back(t[0], t[1]);
        } else if (kind == "o") {
            std::string name;
            // Takes the rest of the line, so a name may contain spaces: "o left arm" is named
            // "left arm".
            std::getline(in >> std::ws, name);
            RefPtr<Mesh> mesh(new Mesh());
            mesh->release();
            mesh->m_name = name;
            // A mesh begun before any face takes the name instead of leaving an empty one.
            if (!meshes.empty() && meshes.back()->m_vertices.empty())
                meshes.back() = mesh;
            else
                meshes.push_back(mesh);
        } else if (kind == "f") {
            std::vector<std::string> corners;
            for (std::string c; in >> c;) corners.push_back(c);
            // Larger polygons are not split; a model with quads must be triangulated before it is
            // loaded.
            if (corners.size() != 3) return fail(number, "a face is not a triangle");
            Mesh* mesh = current();
            for (const std::string& c : corners) {
                // "p", "p/t", "p//n" or "p/t/n".
                char* end = nullptr;
                errno = 0;
                const long p = std::strtol(c.c_str(), &end, 10);
                // Indices resolve against the positions read so far, which is what negative ones
                // count from: after 8 positions, -1 is element 7. A face cannot refer to a
                // position further down the file.
                const long pi = end == c.c_str() || errno ? -1 : resolveIndex(p, positions.size());
                if (pi < 0) return fail(number, "a face refers to a position that does not exist");
                Vertex v;
                const Vec3& pos = positions[size_t(pi)];
                v.x = pos.x;
                v.y = pos.y;
                v.z = pos.z;
                v.color = Color4B(255, 255, 255, 255);
                // "5/2" and "5/2/1" carry texture coordinates; "5" and "5//1" do not and skip this
                // step. The order of the tests matters, since end[1] may only be read when *end is
                // not the terminator.
                if (*end == '/' && end[1] != '/' && end[1] != '\0') {
                    const char* ts = end + 1;
                    const long t = std::strtol(ts, &end, 10);
                    const long ti = end == ts ? -1 : resolveIndex(t, uvs.size());
                    if (ti < 0) return fail(number, "a face refers to texture coordinates that do not exist");
                    // OBJ puts v = 0 at the image's bottom; textures have it at the top.
                    v.u = uvs[size_t(ti)].x;
                    v.v = 1 - uvs[size_t(ti)].y;
                }
                // Corners are never shared: two triangles with a common edge still store six
                // vertices. Drawing relies on this plain order.
                mesh->m_vertices.push_back(v);
                mesh->m_box.merge(pos);
            }
        }
        // Normals, groups, materials, smoothing and the rest do not change what is drawn here.
    }
    // Objects without faces draw nothing and hold no box.
    std::vector<RefPtr<Mesh>> kept;
    // Mesh indices seen by callers therefore count only objects that have faces.
    for (auto& m : meshes)
        if (!m->m_vertices.empty()) kept.push_back(m);
    meshes.swap(kept);
    if (meshes.empty()) return fail(0, "no triangles");
    // draw() numbers a mesh's vertices with 16-bit indices. At three vertices per triangle the
    // limit is 21845 triangles a mesh, and one larger mesh fails the whole model.
    for (const auto& m : meshes)
        if (m->m_vertices.size() > 65535) return fail(0, "a mesh has too many vertices");
    m_meshes = std::move(meshes);

    // An empty name leaves the current texture alone. A missing image sets a null texture, yet the
    // load still succeeds, so boxes and meshes remain usable.
    if (!textureFile.empty()) {
        // The texture cache logs an image that does not decode.
        Texture* texture = nullptr;
        if (Files::getInstance().exists(textureFile))
            texture = TextureCache::getInstance().load(textureFile);
        else
            logf(kLogWarn, kTag, "%s: texture %s not found", modelFile.c_str(), textureFile.c_str());
        setTexture(texture);
    }
    return true;
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
    for (const auto& m : m_meshes)
        if (m->getName() == name) return m.get();
    return nullptr;
}

// Hidden meshes are left out, so the box changes with their visibility; the node's transform is
// not applied.
AABB Sprite3D::getAABB() const {
    AABB box;
    for (const auto& m : m_meshes)
        if (m->isVisible()) box.merge(m->getAABB());
    return box;
}

// Null is allowed and stops drawing. The blend function is chosen on each draw, so nothing else
// needs updating here.
void Sprite3D::setTexture(Texture* texture) { m_texture = texture; }

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || !m_texture) return;
    // Fetched on the first draw and then kept for later ones.
    if (!m_state) m_state = ProgramState::forProgram(programs::kPositionTextureColorNoMvp);
    if (!m_state) return;
    const BlendFunc blend =
        m_texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    for (const auto& m : m_meshes) {
        if (!m->isVisible()) continue;
        // Works on a copy, because the mesh must stay in model space for the next frame's
        // transform.
        vertices = m->getVertices();
        indices.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            Vertex& v = vertices[i];
            const Vec3 p = transform.transformPoint(Vec3(v.x, v.y, v.z));
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
            // Vertices are already in triangle order, so the indices simply count up.
            indices[i] = static_cast<uint16_t>(i);
        }
        // Both buffers are refilled for the next mesh, so the renderer must have finished reading
        // them when this call returns.
        renderer->addTriangles(m_globalZOrder, m_texture.get(), m_state.get(), blend, vertices.data(), vertices.size(),
                               indices.data(), indices.size());
    }
}

// ---- ModelAnimation ----

ModelAnimation* ModelAnimation::create(float from, float duration) {
    return createAutoreleased<ModelAnimation>(from, duration);
}

bool ModelAnimation::init(float from, float duration) {
    // A negative, infinite or NaN start becomes 0.
    m_from = std::isfinite(from) && from > 0 ? from : 0;
    return initWithDuration(std::isfinite(duration) ? duration : 0);
}

// Carries over only the start and the duration, not any progress made.
ModelAnimation* ModelAnimation::clone() const { return create(m_from, float(m_duration)); }

// Leaves the target untouched at each step; the base action's clock alone decides when it ends.
void ModelAnimation::update(float) {}

}  // namespace engine
