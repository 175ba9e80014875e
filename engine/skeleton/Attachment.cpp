/*
 * Turns attachment data into points to draw or hit-test, with atlas regions supplying the page
 * coordinates. The loader creates an attachment and hands it its region. Whoever fills in the
 * remaining fields must then run the matching update step, because drawing reads the stored corner
 * and page arrays, not the fields behind them. World positions are computed on request from the
 * bones' current world transforms, which nothing here refreshes.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// ---- RegionAttachment ----

void RegionAttachment::setRegion(const AtlasRegion* region) {
    m_region = region;
    // Null drops the region but leaves the page coordinates as they were; on a new attachment
    // those are the defaults spanning 0 to 1.
    if (!region) return;
    // Corners: bottom-left, top-left, top-right, bottom-right; v runs down the page.
    if (region->rotate) {
        // Turning the image counter-clockwise moves its bottom-left corner to the bottom right of
        // the packed rectangle, so the list starts at (u2, v2).
        const float uv[8] = {region->u2, region->v2, region->u, region->v2, region->u, region->v, region->u2, region->v};
        for (int i = 0; i < 8; ++i) m_uvs[i] = uv[i];
    } else {
        const float uv[8] = {region->u, region->v2, region->u, region->v, region->u2, region->v, region->u2, region->v2};
        for (int i = 0; i < 8; ++i) m_uvs[i] = uv[i];
    }
}

void RegionAttachment::updateOffset() {
    float left = -width / 2, bottom = -height / 2, right = width / 2, top = height / 2;
    // A zero original size would divide by zero below, so such a region gets the plain centred
    // quad.
    if (m_region && m_region->originalWidth != 0 && m_region->originalHeight != 0) {
        const float kx = width / float(m_region->originalWidth);
        const float ky = height / float(m_region->originalHeight);
        // Stripped margins stay empty: with width 100, originalWidth 200, offsetX 20 and a packed
        // width of 120, kx is 0.5, left is -40 and right is 20.
        left = -width / 2 + float(m_region->offsetX) * kx;
        bottom = -height / 2 + float(m_region->offsetY) * ky;
        right = left + float(m_region->width) * kx;
        top = bottom + float(m_region->height) * ky;
    }
    // Scale comes before rotation and translation, so it acts along the attachment's own axes and
    // does not move its x, y position.
    left *= scaleX;
    right *= scaleX;
    bottom *= scaleY;
    top *= scaleY;
    const float r = rotation * 3.14159265358979323846f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        m_offset[i] = corners[i] * cs - corners[i + 1] * sn + x;
        m_offset[i + 1] = corners[i] * sn + corners[i + 1] * cs + y;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
    // Reads the corners cached by updateOffset, so a field changed since then has no effect here.
    for (int i = 0; i < 8; i += 2) {
        const Vec2 w = bone.localToWorld(Vec2(m_offset[i], m_offset[i + 1]));
        out[i] = w.x;
        out[i + 1] = w.y;
    }
}

// ---- VertexAttachment ----

void VertexAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const {
    if (bones.empty()) {
        const Bone& bone = slot.bone();
        for (int i = 0; i + 1 < worldVerticesLength; i += 2) {
            const Vec2 w = bone.localToWorld(Vec2(vertices[size_t(i)], vertices[size_t(i) + 1]));
            out[i] = w.x;
            out[i + 1] = w.y;
        }
        return;
    }
    // The reader checked every count and bone index; a skeleton of other data is refused here.
    const std::vector<Bone>& skeletonBones = skeleton.bones();
    size_t b = 0, v = 0;
    for (int i = 0; i + 1 < worldVerticesLength; i += 2) {
        float wx = 0, wy = 0;
        // Each vertex takes its count, then that many indices: bones {2, 0, 3, 1, 0} describes one
        // vertex on bones 0 and 3 and a second on bone 0, using nine floats of vertices.
        const int n = b < bones.size() ? bones[b++] : 0;
        for (int k = 0; k < n && b < bones.size(); ++k, ++b, v += 3) {
            // A negative index becomes a huge size_t here, so the single upper-bound test catches
            // it too.
            const size_t bi = size_t(bones[b]);
            if (bi >= skeletonBones.size() || v + 2 >= vertices.size()) break;
            const Bone& bone = skeletonBones[bi];
            const float weight = vertices[v + 2];
            const Vec2 p = bone.localToWorld(Vec2(vertices[v], vertices[v + 1]));
            // Weights are not normalised: bone results of 10 and 20 with weights 0.75 and 0.25
            // give 12.5.
            wx += p.x * weight;
            wy += p.y * weight;
        }
        out[i] = wx;
        out[i + 1] = wy;
    }
}

// ---- MeshAttachment ----

void MeshAttachment::updateUVs() {
    m_uvs.assign(regionUVs.size(), 0.0f);
    float u = 0, v = 0, du = 1, dv = 1;
    bool rotate = false;
    // Without a region the identity values above stay, and the page coordinates equal regionUVs.
    if (m_region) {
        u = m_region->u;
        v = m_region->v;
        du = m_region->u2 - m_region->u;
        dv = m_region->v2 - m_region->v;
        rotate = m_region->rotate;
    }
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        const float s = regionUVs[i], t = regionUVs[i + 1];
        if (rotate) {
            // Same turn as for quads: with u 0.5 to 0.75 and v 0.25 to 0.5, the bottom-left point
            // s = 0, t = 1 lands on (0.75, 0.5), which is (u2, v2).
            m_uvs[i] = u + t * du;
            m_uvs[i + 1] = v + (1 - s) * dv;
        } else {
            m_uvs[i] = u + s * du;
            m_uvs[i + 1] = v + t * dv;
        }
    }
}

void MeshAttachment::copyGeometry(const MeshAttachment& parent) {
    // The arrays are copied, so later edits to the parent do not arrive here, while the pointer
    // requires the parent to stay alive. Path, colour, size and region remain this mesh's own.
    parentMesh = &parent;
    bones = parent.bones;
    vertices = parent.vertices;
    worldVerticesLength = parent.worldVerticesLength;
    regionUVs = parent.regionUVs;
    triangles = parent.triangles;
    hullLength = parent.hullLength;
    // Uses this mesh's region, so set that first; a linked mesh can then show a different image on
    // the same geometry.
    updateUVs();
}

// ---- AttachmentLoader ----

const AtlasRegion* AttachmentLoader::findRegion(const std::string& name, const std::string& path,
                                                std::string* error) const {
    // Needs a non-null atlas, which textured checks before calling.
    const AtlasRegion* region = m_atlas->findRegion(path);
    if (!region && error) *error = "region not found in atlas: " + path + " (attachment " + name + ")";
    return region;
}

// Region and mesh attachments alike: the path, and the region when there is an atlas.
template <class T>
std::unique_ptr<T> AttachmentLoader::textured(const std::string& name, const std::string& path, std::string* error) const {
    auto attachment = std::make_unique<T>(name);
    attachment->path = path;
    if (m_atlas) {
        const AtlasRegion* region = findRegion(name, path, error);
        // Returning here destroys the half-made attachment, so a caller gets either a complete
        // region link or null.
        if (!region) return nullptr;
        attachment->setRegion(region);
    }
    return attachment;
}

std::unique_ptr<RegionAttachment> AttachmentLoader::newRegionAttachment(const std::string& name,
                                                                        const std::string& path, std::string* error) {
    // The size is still zero at this point; updateOffset has to follow once the caller has set the
    // placement fields.
    return textured<RegionAttachment>(name, path, error);
}

std::unique_ptr<MeshAttachment> AttachmentLoader::newMeshAttachment(const std::string& name, const std::string& path,
                                                                    std::string* error) {
    // Page coordinates stay empty until regionUVs is filled and updateUVs or copyGeometry runs.
    return textured<MeshAttachment>(name, path, error);
}

std::unique_ptr<BoundingBoxAttachment> AttachmentLoader::newBoundingBoxAttachment(const std::string& name) {
    return std::make_unique<BoundingBoxAttachment>(name);
}

}  // namespace engine
